/*
 * Works out what a library export has to keep for chosen objects of one list kind. ExportFilter
 * takes the list section from GetSectionAndKeys and adds, for places, the data section and the
 * keys derived from each name.
 */
#include "datenexport.h"

#include <iterator>

namespace {

constexpr SExportGruppe kGruppen[] = {
    {u"Klimaorte", LIST_KLIMAORTE},
    {u"Tarife", LIST_TARIFE},
    {u"Wärmepumpen", LIST_WPUMPEN},
    {u"Material Absorber", LIST_MATERIALIEN_ABS},
    {u"Frostschutzmittel", LIST_FROSTSCHUTZMITTEL},
    {u"Bodentemperaturen", LIST_BODENORTE},
    {u"Bodenarten", LIST_BODENARTEN},
    {u"Wetterdaten", LIST_WETTERORTE},
    {u"Solaranlagen", LIST_SOLARANLAGEN},
    {u"Solarkollektoren", LIST_SOLARKOLLEKTOREN},
    {u"Sonnenscheindaten", LIST_SONNENORTE},
    {u"PV-Anlagen", LIST_PVANLAGEN},
    {u"PV-Kollektoren", LIST_KOLLEKTOREN_PV},
};

// A climate location keeps its values in "Klimadaten" under its name and under its name followed
// by each of these.
constexpr const char16_t* kKlimaSuffixe[] = {u"nat", u"wlf", u"snk", u"wort", u"bort", u"sort", u"anz"};

// The data section of a place kind; null for the other kinds.
const char16_t* datenSektion(TKorvexListID liste)
{
    // Null also tells ExportFilter to add no derived keys.
    switch (liste) {
    case LIST_KLIMAORTE:
        return u"Klimadaten";
    case LIST_BODENORTE:
        return u"Bodendaten";
    case LIST_WETTERORTE:
        return u"Wetterdaten";
    case LIST_SONNENORTE:
        return u"Sonnendaten";
    default:
        return nullptr;
    }
}

} // namespace

std::span<const SExportGruppe> ExportGruppen()
{
    return kGruppen;
}

// namen must be a different array from the two outputs, which are emptied before it is read.
void ExportFilter(TKorvexListID liste, const CTsmStringArray& namen, CTsmStringArray& sektionen,
                  CTsmStringArray& eintraege)
{
    CTsmString sektion, prefix, useKey;
    GetSectionAndKeys(liste, sektion, prefix, useKey);
    sektionen.clear();
    eintraege.clear();
    sektionen.Add(sektion);
    const char16_t* daten = datenSektion(liste);
    if (daten)
        sektionen.Add(CTsmString(daten));
    for (const CTsmString& name : namen) {
        eintraege.Add(name);
        // A climate place gives eight entries: Bonn, then Bonnnat, Bonnwlf and so on to Bonnanz.
        // Another place kind gives two, Bonn and Bonnanz, and a tariff just its name.
        if (liste == LIST_KLIMAORTE) {
            for (const char16_t* suffix : kKlimaSuffixe)
                eintraege.Add(name + CTsmString(suffix));
        } else if (daten) {
            eintraege.Add(name + CTsmString(u"anz"));
        }
    }
}
