/*
 * Keeps a project's record usable and turns its text fields into numbers and back. Loading goes
 * through init, which takes the record, checks the component names against the stored lists and
 * fills gaps with new objects or program options. After that the getters parse "#"-terminated
 * lists out of m_Werte, and the setters format the whole list and hand it to SaveWert, which
 * updates memory and store together. The public cost and flag methods need an initialised project,
 * and most replace an inner error by one naming the failed task.
 */
#include "projekt2.h"

#include <app/services/fehler.h>
#include <app/services/optionsmanager.h>
#include <app/services/pv.h>
#include <app/services/solar.h>

#include <datalib/texthelpers.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/numbers.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const uint16_t kDatenIDs[] = {
    456, 457, 458, 459, 460, 461, 538, 495, 496, 491, 464, 462, 463, 467, 468, 469, 470, 471, 472, 473, 475,
    474, 477, 478, 479, 485, 481, 482, 483, 484, 486, 487, 488, 489, 514, 490, 511, 512, 513, 515, 516, 517,
    518, 519, 520, 521, 522, 532, 533, 534, 535, 536, 537, 539, 540, 541, 542, 543, 544, 545, 546, 547, 548,
};

// Bounds the index into the four tables below. The tables are plain arrays, so an index from a
// caller has to be compared with this before a lookup.
constexpr unsigned int kHeizsysteme = 6;
// By heating-system index: the project's own additional costs, the options that stand in for
// them, and the option of the yearly maintenance cost.
const TKorvexDatenID kZKostenFeld[kHeizsysteme] = {DID_ZKostenWP,  DID_ZKostenOel, DID_ZKostenGas,
                                                   DID_ZKostenNSp, DID_ZKostenEDi, DID_ZKostenZET};
const uint16_t kZKostenOption[kHeizsysteme] = {1281, 1280, 1278, 1279, 1277, 1299};
const uint16_t kWartungOption[kHeizsysteme] = {1335, 1334, 1332, 1333, 1331, 1336};
// By heating-system index: the position of its flag, which follows the display order.
const int kFlagPosition[kHeizsysteme] = {0, 1, 2, 4, 5, 3};

const char16_t kAlleSysteme[] = u"111111";

// The text before the next "#", which the rest then leaves behind; false when there is none.
bool NaechsteZahl(QStringView& rest, QStringView& zahl)
{
    // A number counts only when its "#" follows: "12#7" yields 12, and the 7 is never delivered.
    const qsizetype pos = rest.indexOf(u'#');
    if (pos < 0)
        return false;
    // Both views point into the caller's text, which must outlive them. The number is cut out
    // before rest moves on, because pos is relative to the old start.
    zahl = rest.first(pos);
    rest = rest.sliced(pos + 1);
    return true;
}

// A stored price; a text that gives no finite float reads as 0.
float Preis(QStringView zahl)
{
    // The finite test follows the narrowing to float, so a double such as 1e39, finite by itself,
    // also ends as 0.
    const float preis = static_cast<float>(fw::toDouble(zahl));
    return std::isfinite(preis) ? preis : 0.0f;
}

// Ends the last number with "#" as well, since NaechsteZahl would otherwise skip it on reading.
void AnhaengenUInt(CTsmString& text, unsigned int zahl)
{
    CTsmString feld;
    feld.Format(txt::FormatUInt, zahl);
    text += feld;
    text += u'#';
}

} // namespace

void CProjekt2::GetDatenIDs(CWordArray& ids)
{
    ids.clear();
    for (uint16_t id : kDatenIDs)
        ids.append(id);
}

void CProjekt2::init(CTsmwerteListe& record)
{
    try {
        if (record.IsEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CProjekt2::init(1)");
        // Must precede the checks, which read and repair the names through m_Werte.
        m_Werte = record;
        PruefeKomponenten();
        PruefeName();
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ObjectNotInitialized, record.getName());
    }
}

// Hands out the stored value itself: assigning to it changes memory only, while SaveWert also
// writes it to the store.
CTsmwert& CProjekt2::getWert(TKorvexDatenID id, bool quiet)
{
    return m_Werte.get(id, quiet);
}

CTsmString CProjekt2::text(TKorvexDatenID id) const
{
    return m_Werte.get(id).GetStringVal();
}

void CProjekt2::Pruefe(const char16_t* label) const
{
    if (!istInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label));
}

void CProjekt2::PruefeName() const
{
    if (getConsumerName().isEmpty())
        ThrowFehler(0);
}

// Tests names, not the records behind them. Solar and photovoltaic systems are optional and do not
// count.
bool CProjekt2::IstVollstaendig() const
{
    if (!istInitialisiert())
        return false;
    for (TKorvexDatenID id : {DID_WQuelle, DID_Haus, DID_WPumpe, DID_Tarif}) {
        if (text(id).isEmpty())
            return false;
    }
    return true;
}

bool CProjekt2::IstAenderbar(bool) const
{
    return true;
}

void CProjekt2::SaveWert(TKorvexDatenID id, const CTsmVariant& value, int flush)
{
    // The list's own entry is changed first and then saved, so memory and store receive the same
    // value.
    CTsmwert& wert = m_Werte.get(id);
    wert = value;
    CTsmdatenProvider::get().save(getConsumerName(), id, wert, flush);
}

// ---- Component check ------------------------------------------------------------------------

void CProjekt2::PruefeKomponenten()
{
    COptionsManager& optionen = *GetOptionsManager();
    // Only an empty field is filled, so the project's own data wins. Once a text has been copied,
    // later changes of the option no longer reach this project.
    const auto ausOption = [&](TKorvexDatenID id, uint16_t option) {
        if (!text(id).isEmpty())
            return;
        CTsmString vorgabe;
        optionen.GetStringOption(option, vorgabe);
        SaveWert(id, CTsmVariant(vorgabe), 1);
    };
    ausOption(DID_Wirtschaft, OPT_Wirtschaft);
    ausOption(DID_BKostenDaten, OPT_BKostenDaten);
    // A list that is too short is replaced as a whole: "10" becomes "111111", and its stored 0 is
    // not kept.
    if (text(DID_HeizsystemJN).size() < 6)
        SaveWert(DID_HeizsystemJN, CTsmVariant(kAlleSysteme), 1);

    // The order matters for each component: the check empties an unknown name, and the creation
    // acts only on an empty field. Swapped, an unknown house would leave the project without one
    // until the next load.
    PruefeInListe(DID_Haus, LIST_HAEUSER);
    ErzeugeKomponente(DID_Haus, 0, u"_HausX");

    // Without the module the stored name is neither checked nor dropped, so it is still there when
    // the module is attached again.
    if (ISolar::IstGeladen()) {
        PruefeInListe(DID_Solar, LIST_SOLARANLAGEN);
        ErzeugeKomponente(DID_Solar, 9, u"_Solar");
    }
    if (IPv::IstGeladen()) {
        PruefeInListe(DID_Photo, LIST_PVANLAGEN);
        ErzeugeKomponente(DID_Photo, 16, u"_PVA");
        if (text(DID_PVBez).isEmpty())
            SaveWert(DID_PVBez, CTsmVariant(u"?"), 1);
    }

    // An unknown tariff falls back to the default of the options; unlike house and heat source, no
    // new record is created for it.
    PruefeInListe(DID_Tarif, LIST_TARIFE);
    ausOption(DID_Tarif, OPT_DefTarif);

    // A heat pump that no longer exists stays unnamed: the project is then not complete.
    PruefeInListe(DID_WPumpe, LIST_WPUMPEN);

    PruefeInListe(DID_WQuelle, LIST_WQUELLEN);
    ErzeugeKomponente(DID_WQuelle, 2, u"_WQX");
}

void CProjekt2::PruefeInListe(TKorvexDatenID id, TKorvexListID liste)
{
    // An empty name is no missing component, so it passes without a message.
    const CTsmString name = text(id);
    if (name.isEmpty())
        return;
    CTsmStringArray namen;
    CTsmdatenProvider::get().getListe(namen, liste, 1, nullptr, 1);
    if (!NameEnthalten(namen, name))
        MeldeFehlendeKomponente(id);
}

void CProjekt2::MeldeFehlendeKomponente(TKorvexDatenID id)
{
    CTsmString meldung;
    // The message has to be built before the field is reset, because it quotes the name that is
    // about to go.
    meldung.Format(txt::ComponentNotFound, text(id));
    MsgBoxTextCaption(meldung, getConsumerName(), fw::MB_ICONINFORMATION);
    // Forgotten in memory only: the file keeps the old name until a new one is saved.
    m_Werte.get(id).defval();
}

void CProjekt2::ErzeugeKomponente(TKorvexDatenID id, unsigned int art, const char16_t* suffix)
{
    if (!text(id).isEmpty())
        return;
    // A project "Test" gets "Test_HausX" as its house. The name is saved only when AddNeuesObjekt
    // accepts it; otherwise the field stays empty and, for house or heat source, IstVollstaendig
    // reports false.
    CTsmString name = getConsumerName();
    name += suffix;
    if (AddNeuesObjekt(art, name))
        SaveWert(id, CTsmVariant(name), 1);
}

// ---- Additional costs -----------------------------------------------------------------------

bool CProjekt2::HatDetaillierteZKosten(unsigned int heizsystem)
{
    if (heizsystem >= kHeizsysteme)
        ThrowFehler(txt::SwitchWrong, u"CProjekt2::HatDetaillierteZKosten");
    // Having a list is what counts, not its amounts: seven stored zeros still override the
    // options.
    return !text(kZKostenFeld[heizsystem]).isEmpty();
}

void CProjekt2::GetZusatzKosten(unsigned int heizsystem, int32_t werte[7])
{
    try {
        // Cleared before the first check, so the caller holds zeros even when the project is not
        // initialised and an error is thrown.
        std::fill_n(werte, 7, 0);
        Pruefe(u"CProjekt2::GetZusatzKosten()");
        // This call also rejects an index out of range, which protects the table lookups in both
        // branches.
        if (HatDetaillierteZKosten(heizsystem)) {
            COptionsManager::ParseZusatzKosten(text(kZKostenFeld[heizsystem]), werte);
        } else {
            COptionsManager& optionen = *GetOptionsManager();
            CTsmString liste;
            optionen.GetStringOption(kZKostenOption[heizsystem], liste);
            COptionsManager::ParseZusatzKosten(liste, werte);
            // Maintenance has an option of its own, so it is written after parsing and replaces
            // the third entry of the option list. The project's own list already carries it.
            werte[2] = optionen.GetLongOption(kWartungOption[heizsystem]);
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Projekt::ZusatzKosten");
    }
}

int32_t CProjekt2::GetZusatzKostenSumme(unsigned int heizsystem)
{
    int32_t werte[7];
    GetZusatzKosten(heizsystem, werte);
    // Summed in 64 bits so that the addition cannot overflow: seven times 2000000000 gives
    // 14000000000, which is then limited to 2147483647.
    int64_t summe = 0;
    for (int32_t wert : werte)
        summe += wert;
    // Seven stored numbers may together leave the range of a long.
    return static_cast<int32_t>(std::clamp<int64_t>(summe, INT32_MIN, INT32_MAX));
}

void CProjekt2::SetZusatzKosten(unsigned int heizsystem, const int32_t werte[7])
{
    try {
        Pruefe(u"CProjekt2::SetZusatzKosten()");
        if (heizsystem >= kHeizsysteme)
            ThrowFehler(txt::SwitchWrong, u"CProjekt2::SetZusatzKosten");
        // Costs of 100, 0, 50 and four zeros become "100#0#50#0#0#0#0#". Once saved, this list
        // makes HatDetaillierteZKosten true and the options stop applying to this heating system.
        CTsmString liste;
        for (int i = 0; i < 7; ++i) {
            CTsmString feld;
            feld.Format(txt::FormatInt, werte[i]);
            liste += feld;
            liste += u'#';
        }
        SaveWert(kZKostenFeld[heizsystem], CTsmVariant(liste), 1);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ComponentSaveError, u"Projekt::ZusatzKosten");
    }
}

// ---- Investment and operating-cost pairs ----------------------------------------------------

void CProjekt2::ParseInvestKosten(const CTsmString& text, unsigned int paare[14][2])
{
    // Cleared first because the loop below stops at the first missing number and leaves the
    // remaining pairs alone.
    for (int i = 0; i < 14; ++i)
        paare[i][0] = paare[i][1] = 0;
    QStringView rest(text);
    QStringView zahl;
    // "5000#20#300#" gives the pairs 5000/20 and 300/0: the second pair finds no life span and
    // keeps its 0, and the third pass ends the loop.
    for (int i = 0; i < 14 && NaechsteZahl(rest, zahl); ++i) {
        paare[i][0] = fw::toULong(zahl);
        if (NaechsteZahl(rest, zahl))
            paare[i][1] = fw::toULong(zahl);
    }
}

void CProjekt2::ParseBKostenDaten(const CTsmString& text, SBetriebsKosten paare[6])
{
    for (int i = 0; i < 6; ++i)
        paare[i] = SBetriebsKosten{};
    QStringView rest(text);
    QStringView zahl;
    for (int i = 0; i < 6 && NaechsteZahl(rest, zahl); ++i) {
        // Price and efficiency alternate in the text, so a price without a following number keeps
        // the default efficiency.
        paare[i].preis = Preis(zahl);
        if (NaechsteZahl(rest, zahl))
            paare[i].wirkungsgrad = static_cast<int>(fw::toULong(zahl));
    }
}

void CProjekt2::FormatInvestKosten(const unsigned int paare[14][2], CTsmString& text)
{
    text.clear();
    // All fourteen pairs are written, zeros included, because an item is recognised by its
    // position alone.
    for (int i = 0; i < 14; ++i) {
        AnhaengenUInt(text, paare[i][0]);
        AnhaengenUInt(text, paare[i][1]);
    }
}

void CProjekt2::FormatBKostenDaten(const SBetriebsKosten paare[6], CTsmString& text)
{
    text.clear();
    for (int i = 0; i < 6; ++i) {
        CTsmString preis;
        // Prices are stored with one decimal: 6.27 is written as 6.3 and comes back as 6.3.
        preis.Format(txt::FormatOneDecimal, paare[i].preis);
        text += preis;
        text += u'#';
        AnhaengenUInt(text, static_cast<unsigned int>(paare[i].wirkungsgrad));
    }
}

void CProjekt2::GetInvestKosten(unsigned int paare[14][2])
{
    try {
        // Throws before anything is parsed, so the caller's pairs stay as they were when the
        // project is not initialised.
        Pruefe(u"CProjekt2::GetInvestKosten()");
        ParseInvestKosten(text(DID_Wirtschaft), paare);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Projekt::InvestKosten");
    }
}

void CProjekt2::SetInvestKosten(const unsigned int paare[14][2])
{
    try {
        Pruefe(u"CProjekt2::SetInvestKosten()");
        CTsmString liste;
        FormatInvestKosten(paare, liste);
        SaveWert(DID_Wirtschaft, CTsmVariant(liste), 1);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ComponentSaveError, u"Projekt::InvestKosten");
    }
}

void CProjekt2::GetBKostenDaten(SBetriebsKosten paare[6])
{
    try {
        Pruefe(u"CProjekt2::GetBKostenDaten()");
        ParseBKostenDaten(text(DID_BKostenDaten), paare);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Projekt::BKostenDaten");
    }
}

void CProjekt2::SetBKostenDaten(const SBetriebsKosten paare[6])
{
    try {
        Pruefe(u"CProjekt2::SetBKostenDaten()");
        CTsmString liste;
        FormatBKostenDaten(paare, liste);
        SaveWert(DID_BKostenDaten, CTsmVariant(liste), 1);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ComponentSaveError, u"Projekt::BKostenDaten");
    }
}

// ---- Heating-system flags -------------------------------------------------------------------

bool CProjekt2::GetHeizsystemJN(unsigned int heizsystem)
{
    // Errors leave this overload unchanged, whereas the one for all six flags turns them into its
    // own "no results" error.
    Pruefe(u"CProjekt2::GetHeizsystemJN(B)");
    if (heizsystem >= kHeizsysteme)
        ThrowFehler(txt::SwitchWrong, u"CProjekt2::GetHeizsystemJN(B)");
    const CTsmString flags = text(DID_HeizsystemJN);
    // Translates the cost index into the display position. With "111101", index 3 (night storage)
    // reads position 4 and is off, while index 5 (user-named carrier) reads position 3 and is on.
    const int pos = kFlagPosition[heizsystem];
    return pos >= flags.size() || flags[pos] == u'1';
}

void CProjekt2::GetHeizsystemJN(bool flags[6])
{
    try {
        Pruefe(u"CProjekt2::GetHeizsystemJN()");
        const CTsmString gespeichert = text(DID_HeizsystemJN);
        // Here i is the display position, not the cost index: flags[3] is the user-named carrier.
        // A position beyond the stored text counts as selected.
        for (int i = 0; i < 6; ++i)
            flags[i] = i >= gespeichert.size() || gespeichert[i] != u'0';
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Projekt::HeizsystemJN");
    }
}

void CProjekt2::SetHeizsystemJN(const bool flags[6])
{
    try {
        Pruefe(u"CProjekt2::SetHeizsystemJN()");
        CTsmString gespeichert;
        // Writes exactly six characters in display order, the length PruefeKomponenten accepts
        // without resetting the flags.
        for (int i = 0; i < 6; ++i)
            gespeichert += flags[i] ? u'1' : u'0';
        SaveWert(DID_HeizsystemJN, CTsmVariant(gespeichert), 1);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ComponentSaveError, u"Projekt::HeizsystemeJaNein");
    }
}

// ---- Saving and reports ---------------------------------------------------------------------

void CProjekt2::SaveAs(const CTsmString& neuerName)
{
    try {
        if (neuerName.isEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CProjekt2::SaveAs");
        // A project that is not initialised has nothing to copy, so this ends quietly with nothing
        // saved; an empty name has already raised an error.
        if (!istInitialisiert())
            return;
        // The copy shares the values but the component names, so the project keeps its own.
        CTsmwerteListe kopie;
        kopie = m_Werte;
        kopie.setName(neuerName);
        const auto benenne = [&](TKorvexDatenID id, const char16_t* suffix) {
            // A fresh value object is needed: writing to the shared one would rename the component
            // in the open project too. SetAt then swaps it into the copy alone.
            auto wert = std::make_shared<CTsmwert>(m_Werte.get(id));
            CTsmString name = neuerName;
            name += suffix;
            *wert = name;
            kopie.SetAt(id, std::move(wert));
        };
        // Heat pump and tariff are not renamed, so the copy refers to the same ones as the
        // original.
        benenne(DID_Haus, u"_HausX");
        benenne(DID_WQuelle, u"_WQX");
        // Without the module the copy keeps the original's solar name; the same holds for
        // photovoltaics below.
        if (ISolar::IstGeladen())
            benenne(DID_Solar, u"_Solar");
        if (IPv::IstGeladen())
            benenne(DID_Photo, u"_PVA");
        CTsmdatenProvider::get().save(kopie, 1);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NameChangeError, neuerName);
    }
}

void CProjekt2::GetProjektReportDaten(TKorvexDatenID id, CTsmVariant& wert)
{
    Pruefe(u"CProjekt2::GetProjektReportDaten");
    // The availability test comes first, so a name left over from a detached module does not
    // appear in the report.
    if (IstReportWertVerfuegbar(id))
        wert = m_Werte.get(id, true);
    else
        wert = GetKeinWertText();
}

bool CProjekt2::IstReportWertVerfuegbar(TKorvexDatenID id)
{
    // Only fields that depend on a module are listed. Any other id counts as available, so a new
    // module field needs a case here.
    switch (id) {
    case DID_Solar:
    case DID_SolarPumpe:
    case DID_SolPumpeLz:
        return ISolar::IstGeladen();
    case DID_Photo:
    case DID_PVBez:
        return IPv::IstGeladen();
    default:
        return true;
    }
}
