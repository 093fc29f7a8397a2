/*
 * Maps a list kind to its three fixed strings, and thins a list down to the elements that an
 * include list also holds. The kind's number is the row index in one constant table, so the rows
 * must stay in the order of the enum's values. Filtering does not use the table: it chooses the
 * comparison by kind and edits the caller's list in place.
 */
#include "korvexlistid.h"

#include "globerror.h"
#include "texthelpers.h"

#include <framework/numbers.h>

#include <algorithm>
#include <iterator>

namespace {

struct ListRow {
    const char16_t* section;
    const char16_t* keyPrefix;
    const char16_t* useKey;
};

// By kind: list section, new-entry key prefix, use key.
constexpr ListRow kLists[] = {
    {u"Projekte", u"Projekt", u"HatKeinenUseKeyZurZeit"},
    {u"Häuser", u"Haus", u"Haus"},
    {u"Klimaorte", u"Ort", u"Klimaort"},
    {u"Tarife", u"Tarif", u"Tarif"},
    {u"WPumpen", u"WPumpe", u"WPumpe"},
    {u"UmhuellungenAbs", u"UmhuellAbs", u"nicht benutzt"},
    {u"MaterialienAbs", u"MaterialAbs", u"AbsMaterial"},
    {u"FrostschutzMittel", u"FSMittel", u"FSMittel"},
    {u"Bodenorte", u"BOrt", u"bort"},
    {u"WQuellen", u"WQuelle", u"WQuelle"},
    {u"BodenArten", u"BodenArt", u"nicht benutzt"},
    {u"Wetterorte", u"WOrt", u"wort"},
    {u"SolarAnlagen", u"Solar", u""},
    {u"SolarKollektoren", u"Kollektor", u"SolKollBez"},
    {u"Sonnenorte", u"SOrt", u"sort"},
    {u"KuehlAnlagen", u"Kuehl", u""},
    {u"AbluftAnlagen", u"Abluft", u""},
    {u"Laender", u"Land", u"HatKeinenUseKeyZurZeit"},
    {u"KollektorenSolar", u"KollSol", u"KollBezSol"},
    {u"PvAnlagen", u"PhotoV", u""},
    {u"KollektorenPv", u"KollPv", u"KollBezPv"},
};

// The numeric code of a country entry "code#name#short code".
int32_t countryCode(const CTsmString& entry)
{
    const qsizetype hash = entry.indexOf(u'#');
    // Without a # the whole entry is taken as the number. For "49#Name#N" hash is 2, so only "49"
    // is converted.
    return fw::toLong(hash < 0 ? QStringView(entry) : QStringView(entry).left(hash));
}

} // namespace

void GetSectionAndKeys(TKorvexListID kind, CTsmString& section, CTsmString& keyPrefix, CTsmString& useKey)
{
    // Must come before the row is taken, since kind indexes the table directly: with 21 rows, 20
    // is the last one accepted.
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kLists)))
        ThrowGlobError(txt::SwitchWrong, u"GetSectionAndKeys");
    const ListRow& row = kLists[kind];
    section = row.section;
    keyPrefix = row.keyPrefix;
    useKey = row.useKey;
}

void FilterListe(TKorvexListID kind, const CTsmStringArray& include, CTsmStringArray& list)
{
    const auto kept = [&](const CTsmString& element) {
        if (kind == LIST_LAENDER) {
            const int32_t code = countryCode(element);
            return std::any_of(include.begin(), include.end(),
                               [&](const CTsmString& in) { return countryCode(in) == code; });
        }
        return NameEnthalten(include, element) != 0;
    };
    // The kept elements move forward in order and erase cuts off the tail. With an empty include
    // list no country is kept.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const CTsmString& e) { return !kept(e); }),
               list.end());
}
