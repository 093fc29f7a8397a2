/*
 * Holds the record of a house and derives heat demand, flow temperature, hot water and the use of
 * solar gains from it. init has to run first: it takes over the record, unpacks the solar targets
 * into three arrays of twelve months and fills the values that depend on the location. The
 * calculations read the climate temperatures from the provider and pass plain numbers to
 * CHausBerechnung. The monthly demand leads to the heating curve, whose flow temperature goes into
 * the hot-water energy. getWert refreshes derived values in the record before it returns one.
 */
#include "haus2.h"

#include "modellwerte.h"
#include "wawadaten.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/modellkontext.h>
#include <app/services/optionsmanager.h>
#include <app/services/pv.h>
#include <app/services/solar.h>
#include <app/services/tsmdatenprovider2.h>

#include <datalib/solaregewinne.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/numbers.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kProTag = 0.033333335f; // 1 / 30 days

// The demand index 237 is read with 238; it belongs to the record as well.
// The demand index 237 is read together with 238, so the record holds it as well.
const uint16_t kDatenIDs[] = {
    173, 171, 172, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 192, 205, 190,
    194, 204, 191, 244, 196, 197, 198, 199, 195, 200, 201, 202, 203, 256, 29,  30,  31,
    206, 208, 209, 215, 216, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 234, 241,
    238, 237, 242, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 213,
};

void Info(unsigned int textId)
{
    MsgBox(textId, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
}

// A whole number of a float, 0 when it is negative or not finite.
unsigned int Abschneiden(float v)
{
    // The limit is the largest float below 2^32, as a cast beyond the range would be undefined.
    // NaN fails both comparisons, and values at or above the limit give 0 as well.
    return (v >= 0.0f && v < 4294967040.0f) ? static_cast<unsigned int>(v) : 0u;
}

} // namespace

CHaus2::CHaus2()
{
    // The parser of the solar targets refuses arrays with fewer than twelve entries, so they get
    // their size before init can run.
    m_SolarWohin1.resize(12);
    m_SolarWohin2.resize(12);
    m_SolarWohin3.resize(12);
}

CHaus2::~CHaus2() = default;

void CHaus2::GetDatenIDs(CWordArray& ids)
{
    // Appends to the list and leaves entries that are already there.
    for (uint16_t id : kDatenIDs)
        ids.append(id);
}

float CHaus2::zahl(TKorvexDatenID id) const
{
    return WertFloat(wert(id));
}

int32_t CHaus2::ganz(TKorvexDatenID id) const
{
    return WertInt(wert(id));
}

bool CHaus2::IstInitialisiert() const
{
    // Both parts are needed: a consumer name and a filled record. A newly built house without a
    // record therefore fails in Pruefe.
    return !GetName().isEmpty() && !m_Werte.IsEmpty();
}

void CHaus2::Pruefe(const char16_t* label) const
{
    if (!IstInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label));
}

CTsmString CHaus2::GetName() const
{
    CTsmString name = getConsumerName();
    // Cuts the name at the marker, so "Muster_HausX1" becomes "Muster". A name that begins with
    // the marker is left whole, since cutting it would leave nothing.
    const qsizetype pos = name.indexOf(u"_HausX");
    if (pos > 0)
        name.truncate(pos);
    return name;
}

void CHaus2::init(CTsmwerteListe& record)
{
    // Every user exception in this block leaves init as one error that carries the record's name.
    try {
        if (record.IsEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::init(1)");
        // The record is taken over first, because the steps below read and change the house's own
        // copy.
        m_Werte = record;
        SetSolarWohin(wert(DID_SolarWohin1).GetStringVal(), m_SolarWohin1);
        SetSolarWohin(wert(DID_SolarWohin2).GetStringVal(), m_SolarWohin2);
        SetSolarWohin(wert(DID_SolarWohin3).GetStringVal(), m_SolarWohin3);

        CTsmdatenProvider2& provider = CTsmdatenProvider2::get();
        CTsmwert& klimaort = wert(DID_Klimaort);
        // Remembered before the default is filled in, as the location is then no longer empty. The
        // flag also forces the three climate values to be read again for the default location.
        const bool ohneKlimaort = klimaort.IsEmptyStr();
        if (ohneKlimaort) {
            CTsmString vorgabe;
            GetOptionsManager()->GetStringOption(OPT_DefKlimaort, vorgabe);
            klimaort.setDefault(CTsmVariant(vorgabe));
            klimaort.init(CTsmVariant(vorgabe));
        }
        const CTsmString ort = klimaort.GetStringVal();
        // A value above 999 marks one that is not set and is replaced by the location's value.
        // Anything else, such as -12, was entered and stays, unless the location itself was
        // missing. The next two values follow the same rule.
        if (ohneKlimaort || zahl(DID_NAT) > 999.0f)
            wert(DID_NAT) = WertFloat(provider.getNormAussenTemp(ort));
        if (ohneKlimaort || zahl(DID_WLF) > 999.0f)
            wert(DID_WLF) = WertFloat(provider.getStandortWLF(ort));
        if (ohneKlimaort || zahl(DID_SNK) > 999.0f)
            wert(DID_SNK) = WertFloat(provider.getStandortSNK(ort));
        // A house without a location has no linked locations; it still loads, and the checks
        // before a calculation tell the user.
        if (IstOrtGesetzt(ort)) {
            // The weather and sunshine locations follow the climate location on each load. Both
            // the default and the current value are overwritten, so a different stored choice does
            // not survive.
            const CTsmVariant wetterort(provider.getWetterort(ort));
            wert(DID_Wetterort).setDefault(wetterort);
            wert(DID_Wetterort) = wetterort;
            const CTsmVariant sonnenort(provider.getSonnenort(ort));
            wert(DID_Sonnenort).setDefault(sonnenort);
            wert(DID_Sonnenort) = sonnenort;
        }

        // Comes last, so that only locations still empty after the lookups get the text for a
        // missing location.
        SetzeVorgaben();
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ObjectNotInitialized, record.getName());
    }
}

void CHaus2::SetzeVorgaben()
{
    for (TKorvexDatenID id : {DID_Klimaort, DID_Wetterort, DID_Sonnenort}) {
        if (wert(id).IsEmptyStr()) {
            CTsmString ohne;
            SetOhneOrt(ohne);
            wert(id) = ohne;
        }
    }
    const int32_t minRuecklauf = ganz(DID_MRU);
    // The minimum return temperature must be at least the room temperature and below the flow
    // temperature. With 20 and 35 °C the values 20 to 34 stay, while 19 or 35 are replaced by the
    // standard value.
    if (!(minRuecklauf >= ganz(DID_MittlRaumTemp) && minRuecklauf < ganz(DID_HeizVorlauf)))
        wert(DID_MRU) = GetStdMinRuecklaufTemp();
}

CTsmwert& CHaus2::getWert(TKorvexDatenID id, bool quiet)
{
    const struct {
        TKorvexDatenID art;
        TKorvexDatenID deckung;
    } arten[] = {{DID_FussbodenHeiz, DID_DeckungFB},
                 {DID_RadiatorenHeiz, DID_DeckungRA},
                 {DID_Wandheizung, DID_DeckungWH}};
    // A heating type that is not installed gets a coverage of 0, whatever was entered for it
    // earlier. This changes the record, even when another value was asked for.
    for (const auto& a : arten) {
        if (!WertGesetzt(wert(a.art)))
            wert(a.deckung) = 0u;
    }
    // With this flag set the daily hot-water amount is calculated, and the result replaces the
    // entered amount in the record.
    if (WertGesetzt(wert(DID_BBK)))
        wert(DID_WWproTag) = GetWWproTag();
    // The design temperatures are copies of the heating temperatures. Reading them by zahl alone
    // could return an outdated copy.
    wert(DID_AuslegungVorlauf) = zahl(DID_HeizVorlauf);
    wert(DID_AuslegungRuecklauf) = zahl(DID_HeizRuecklauf);
    return m_Werte.get(id, quiet);
}

void CHaus2::SaveWert(TKorvexDatenID id, const CTsmVariant& value, int flush)
{
    // A reference into the record, so the house holds the new value and the same entry is then
    // saved under the consumer name.
    CTsmwert& w = m_Werte.get(id);
    w = value;
    CTsmdatenProvider::get().save(getConsumerName(), id, w, flush);
}

void CHaus2::SaveAs(const CTsmString& name)
{
    if (name.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::SaveAs");
    if (!IstInitialisiert())
        return;
    const CTsmString alt = m_Werte.getName();
    // The record carries the new name only while it is being saved. The old name has to return on
    // both paths, or later work on this house would run under the name of the copy.
    m_Werte.setName(name);
    try {
        CTsmdatenProvider::get().save(m_Werte, 1);
    } catch (...) {
        // Catches every exception type, since any of them would otherwise leave the new name in
        // place.
        m_Werte.setName(alt);
        throw;
    }
    m_Werte.setName(alt);
}

bool CHaus2::IstWertRelevant(TKorvexDatenID id)
{
    const bool wwMitWP = ganz(DID_WWmitWP) != 0;
    // Id 193 (reheating needed) is a report id without a value of its own.
    constexpr int kNachheizung = 193;
    // The switch works on int because 193 is handled as a plain number beside the named ids.
    switch (static_cast<int>(id)) {
    case DID_DeckungFB:
    case DID_ExponentFB:
        return WertGesetzt(wert(DID_FussbodenHeiz));
    case DID_DeckungRA:
    case DID_ExponentRA:
        return WertGesetzt(wert(DID_RadiatorenHeiz));
    case DID_DeckungWH:
    case DID_ExponentWH:
        return WertGesetzt(wert(DID_Wandheizung));
    case DID_WWproTag:
    case DID_WWSollTemp:
    case DID_WWSpeicherVolumen:
    case DID_KaltWTemp:
    case kNachheizung:
    case DID_WWSpTyp:
    case DID_WWTVerluste:
    case DID_EintrittsTemp:
    case DID_NHT:
        return wwMitWP;
    case DID_BKZ:
        // Needs both the flag and hot water by the heat pump, unlike the group above, which needs
        // only the latter.
        return WertGesetzt(wert(DID_BBK)) && wwMitWP;
    case DID_HKL:
        return ganz(DID_HOK) == 1;
    case DID_HPV:
        return ganz(DID_HPS) > 0;
    default:
        // An id without a rule counts as relevant, so a new value appears in the report until a
        // case is added for it.
        return true;
    }
}

void CHaus2::GetHausReportDaten(TKorvexDatenID id, CTsmVariant& out)
{
    Pruefe(u"CHaus2::GetHausReportDaten");
    // A relevant value is fetched through getWert, so the report shows the derived values in their
    // current state.
    if (IstWertRelevant(id))
        out = getWert(id, true);
    else
        out = GetKeinWertText();
}

bool CHaus2::DatenOK(bool mitWetter, const CTsmString& solarName, bool zeigen)
{
    Pruefe(u"CHaus2::DatenOK");
    // The checks stop at the first failure, so at most one message appears. zeigen does not
    // silence the location messages; it only reaches the month messages in SolarDatenOK.
    if (!IstOrtGesetzt(wert(DID_Klimaort).GetStringVal())) {
        Info(txt::NoBuildingLocation);
        return false;
    }
    if (mitWetter && !IstOrtGesetzt(wert(DID_Wetterort).GetStringVal())) {
        Info(txt::NoWeatherData);
        return false;
    }
    return SolarDatenOK(solarName, zeigen);
}

bool CHaus2::SolarDatenOK(const CTsmString& solarName, bool zeigen)
{
    Pruefe(u"CHaus2::SolarDatenOK");
    // Without a solar project there is nothing to check, and the house passes.
    if (!IstSolarProjekt(solarName))
        return true;
    if (!IstOrtGesetzt(wert(DID_Sonnenort).GetStringVal())) {
        Info(txt::NoSunshineLocation);
        return false;
    }
    // One set of gains for each target: 1 hot water, 2 heating, 3 ground. They are loaded once
    // here, as the loop below may need any of them for each outlet and month.
    CSolareGewinne gewinne1(1);
    CSolareGewinne gewinne2(1);
    CSolareGewinne gewinne3(1);
    ISolar::GetSolareGewinne(solarName, 1, gewinne1);
    ISolar::GetSolareGewinne(solarName, 2, gewinne2);
    ISolar::GetSolareGewinne(solarName, 3, gewinne3);
    for (uint16_t ausgang = 1; ausgang <= 3; ++ausgang) {
        const CUIntArray& ziele = Ziele(ausgang);
        for (uint16_t m = 0; m < 12; ++m) {
            // Each month's target decides which set must have an entry. If outlet 2 feeds the
            // ground in July, month 6 of gewinne3 must be filled; target 0 needs nothing.
            switch (ziele.value(m)) {
            case 0:
                break;
            case 1:
                if (!gewinne1.IstGewinnEingetragen(m)) {
                    if (zeigen)
                        Info(txt::SolarHotWaterMonthMissing);
                    return false;
                }
                break;
            case 2:
                if (!gewinne2.IstGewinnEingetragen(m)) {
                    if (zeigen)
                        Info(txt::SolarHeatingMonthMissing);
                    return false;
                }
                break;
            case 3:
                // The ground is the only target that needs a temperature besides the gain.
                if (!gewinne3.IstGewinnEingetragen(m) || !gewinne3.IstTempEingetragen(m)) {
                    if (zeigen)
                        Info(txt::SolarGroundMonthMissing);
                    return false;
                }
                break;
            default:
                ThrowFehler(txt::SwitchWrong, u"CHaus2::SolarDatenOK");
            }
        }
    }
    return true;
}

bool CHaus2::PruefeSolarWohin(const CTsmString& solarName, int wpTyp, int wwMitWP, bool)
{
    // A negative value means that the caller leaves the choice to the record.
    if (wwMitWP < 0)
        wwMitWP = ganz(DID_WWmitWP);
    if (!IstSolarProjekt(solarName))
        return true;
    // Both rules are checked even if the first one fails, so the user can see two messages in one
    // call.
    bool ok = true;
    if (wpTyp != 0 && HatSolarWohin(3)) {
        Info(txt::SolarGroundNeedsBrine);
        ok = false;
    }
    if (wwMitWP != 1 && HatSolarWohin(1)) {
        Info(txt::SolarHotWaterNeedsHeatPump);
        ok = false;
    }
    return ok;
}

void CHaus2::GetKlimaMonatsTemps(float temps[12])
{
    Pruefe(u"CHaus2::GetKlimaMonatsTemps");
    CTsmdatenProvider2::get().getKlimaMonatsTemps(wert(DID_Klimaort).GetStringVal(), temps);
}

void CHaus2::GetKlimaMonatsTemp(uint16_t monat, float& out)
{
    Pruefe(u"CHaus2::GetKlimaMonatsTemp");
    out = CTsmdatenProvider2::get().getKlimaMonatsTemp(wert(DID_Klimaort).GetStringVal(), monat);
}

CTsmwert CHaus2::GetNormAussenTemp()
{
    Pruefe(u"CHaus2::GetNormAussenTemp");
    return wert(DID_NAT);
}

void CHaus2::GetSonnenMonatsStd(float stunden[12])
{
    Pruefe(u"CHaus2::GetSonnenMonatsStd");
    CTsmdatenProvider2::get().getSonnenMonatsStd(wert(DID_Sonnenort).GetStringVal(), stunden);
}

float CHaus2::GetSonnenMonatsStd(uint16_t monat)
{
    Pruefe(u"CHaus2::GetSonnenMonatsStd(us)");
    return CTsmdatenProvider2::get().getSonnenMonatsStd(wert(DID_Sonnenort).GetStringVal(), monat);
}

CUIntArray& CHaus2::Ziele(uint16_t ausgang)
{
    // Every number other than 1 and 2 ends at the third array. Callers therefore have to check the
    // range of ausgang themselves before they come here.
    return ausgang == 1 ? m_SolarWohin1 : ausgang == 2 ? m_SolarWohin2 : m_SolarWohin3;
}

unsigned int CHaus2::GetSolarWohin(uint16_t monat, uint16_t ausgang)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::GetSolarWohin(us)");
    if (ausgang < 1 || ausgang > 3)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::GetSolarWohin2(us)");
    return Ziele(ausgang).value(monat);
}

const CUIntArray& CHaus2::GetSolarWohin(uint16_t ausgang)
{
    if (ausgang < 1 || ausgang > 3)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::GetSolarWohin()");
    return Ziele(ausgang);
}

const CUIntArray& CHaus2::GetSolarWohinArray(uint16_t ausgang)
{
    if (ausgang < 1 || ausgang > 3)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::GetSolarWohinArray");
    return Ziele(ausgang);
}

// Stores the targets of one outlet in the array and as text in the record. Each user exception on
// the way is passed on as a save error.
void CHaus2::SetSolarWohin(const CUIntArray& ziele, uint16_t ausgang, int flush)
{
    try {
        if (!IstInitialisiert())
            ThrowFehler(txt::ObjectNotInitialized, u"CHaus2::SetSolarWohin()");
        if (ziele.size() < 12 || ausgang < 1 || ausgang > 3)
            ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::SetSolarWohin()");
        // Results calculated with the old targets no longer hold. This comes after the checks, so
        // a refused call leaves them valid.
        IModellKontext::get(u"CHaus2::SetSolarWohin()").SetAlleUngueltig();
        CUIntArray& eigene = Ziele(ausgang);
        // Only the first twelve entries are taken; a longer input is cut.
        eigene = ziele.mid(0, 12);
        CTsmString format;
        format.LoadStringW(txt::FormatUInt, u"%u");
        CTsmString text;
        for (unsigned int ziel : eigene) {
            CTsmString zahlText;
            zahlText.Format(format, ziel);
            text += zahlText;
            // The separator follows every number, the last one too, because the parser reads a
            // number only when a separator ends it.
            text += QChar(u'#');
        }
        // Relies on the three ids being consecutive: outlet 1 uses the first id, outlet 3 the one
        // two places further.
        SaveWert(toDatenID(DID_SolarWohin1 + ausgang - 1), CTsmVariant(text), flush);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ComponentSaveError, u"Haus2::SetSolarWohin");
    }
}

// Takes the targets of one outlet from text and changes only the array; neither the record nor the
// stored data is touched. A failure goes to FehlerMsg here, not to ThrowFehler.
void CHaus2::SetSolarWohin(const CTsmString& text, uint16_t ausgang)
{
    try {
        if (ausgang < 1 || ausgang > 3)
            ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::SetSolarWohin(s)");
        SetSolarWohin(text, Ziele(ausgang));
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoResults, u"Haus2::SetSolarWohin(s)");
    }
}

void CHaus2::SetSolarWohin(const CTsmString& text, CUIntArray& ziele)
{
    if (ziele.size() < 12)
        ThrowFehler(txt::DataMissingOrWrong, u"SetSolarWohin(static)");
    // Clears old targets first, so that months missing from a short text end up at 0. "1#3#" sets
    // January to 1 and February to 3, and the other ten months stay 0.
    for (int i = 0; i < 12; ++i)
        ziele[i] = 0;
    QStringView rest(text);
    for (int i = 0; i < 12; ++i) {
        const qsizetype pos = rest.indexOf(u'#');
        // Text after the last separator is ignored, and so is everything beyond the twelfth
        // number.
        if (pos < 0)
            break;
        ziele[i] = static_cast<unsigned int>(fw::toULong(rest.left(pos).toString()));
        rest = rest.mid(pos + 1);
    }
}

// True as soon as one outlet has this target in any month.
bool CHaus2::HatSolarWohin(unsigned int ziel)
{
    for (uint16_t ausgang = 1; ausgang <= 3; ++ausgang) {
        if (Ziele(ausgang).contains(ziel))
            return true;
    }
    return false;
}

void CHaus2::GetSolareGewinne(const CTsmString& solarName, uint16_t ziel, float out[12], bool proQm)
{
    Pruefe(u"CHaus2::GetSolareGewinne");
    // The output is cleared before the first return, so a house without a solar project gets
    // twelve zeros.
    for (int m = 0; m < 12; ++m)
        out[m] = 0.0f;
    if (!IstSolarProjekt(solarName))
        return;
    CSolareGewinne gewinne(1);
    ISolar::GetSolareGewinne(solarName, ziel, gewinne);
    for (uint16_t m = 0; m < 12; ++m) {
        // A month counts once if at least one outlet feeds the target, however many do so.
        if (m_SolarWohin1.value(m) == ziel || m_SolarWohin2.value(m) == ziel ||
            m_SolarWohin3.value(m) == ziel)
            out[m] = gewinne.GetGewinnWert(m);
    }
    // The gains are treated as values per square metre and multiplied by the collector area unless
    // proQm is set. A gain of 30 with an area of 6 becomes 180.
    if (!proQm) {
        const float flaeche = WertFloat(ISolar::get(solarName, DID_KFlaeche));
        for (int m = 0; m < 12; ++m)
            out[m] *= flaeche;
    }
}

bool CHaus2::MitSolar()
{
    // Needs both the loaded solar part and the flag in the house's record. MitPv follows the same
    // pattern.
    return ISolar::IstGeladen() && WertGesetzt(wert(DID_ProjMitSolar));
}

bool CHaus2::MitPv()
{
    return IPv::IstGeladen() && WertGesetzt(wert(DID_ProjMitPv));
}

bool CHaus2::IstSolarProjekt(const CTsmString& name)
{
    Pruefe(u"CHaus2::IstSolarProjekt");
    return MitSolar() && !name.isEmpty();
}

bool CHaus2::IstPvProjekt(const CTsmString& name)
{
    Pruefe(u"CHaus2::IstPvProjekt");
    return MitPv() && !name.isEmpty();
}

bool CHaus2::IstKuehlProjekt(const CTsmString&)
{
    Pruefe(u"CHaus2::IstKuehlProjekt");
    // The name plays no part: an initialized house answers no, and any other one throws in the
    // check before. IstAbluftProjekt behaves in the same way.
    return false;
}

bool CHaus2::IstAbluftProjekt(const CTsmString&)
{
    Pruefe(u"CHaus2::IstAbluftProjekt");
    return false;
}

float CHaus2::GetErdEinspeisZuschlag(const CTsmString& solarName)
{
    if (!IstSolarProjekt(solarName))
        return 0.0f;
    CSolareGewinne gewinne(1);
    ISolar::GetSolareGewinne(solarName, 3, gewinne);
    float stunden = 0.0f;
    // Months count from 0, so this runs from May to September. Each month in which the ground
    // receives a gain above 0.05 adds 40 hours, which makes 200 at most.
    for (uint16_t m = 4; m <= 8; ++m) {
        const bool zurErde =
            m_SolarWohin1.value(m) == 3 || m_SolarWohin2.value(m) == 3 || m_SolarWohin3.value(m) == 3;
        if (zurErde && gewinne.GetGewinnWert(m) > 0.05f)
            stunden += 40.0f;
    }
    return stunden;
}

float CHaus2::GetDeckungFlaechenheizung()
{
    // Adds up floor and wall heating only. Radiators are left out, as they are not a surface
    // heating.
    float deckung = 0.0f;
    if (WertGesetzt(wert(DID_FussbodenHeiz)))
        deckung += zahl(DID_DeckungFB);
    if (WertGesetzt(wert(DID_Wandheizung)))
        deckung += zahl(DID_DeckungWH);
    return deckung;
}

float CHaus2::getSolarGewinn(uint16_t monat, int heizMonate)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::getSolarGewinn(1)");
    if (heizMonate > 12 || heizMonate < 1)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::getSolarGewinn(2)");
    float temps[12];
    GetKlimaMonatsTemps(temps);
    // A month too warm for heating gets no share, because the yearly gain is spread over the
    // heating months alone. A gain of 1.2 over 6 heating months gives 0.2 for each of them.
    if (!CHausBerechnung::IstHeizMonat(temps[monat], ganz(DID_MittlRaumTemp), ganz(DID_HeizGrenzTemp)))
        return 0.0f;
    return zahl(DID_GewinnSolar) / static_cast<float>(heizMonate);
}

// No month needs heating: the information once until the evaluation is invalidated.
static void KeinHeizMonat()
{
    COptionsManager& optionen = *GetOptionsManager();
    int32_t warnen = 0;
    if (optionen.GetLongOption(OPT_WarnKeinHeizen, warnen) != 0) {
        Info(txt::NoHeatingMonth);
        optionen.SetLongOption(OPT_WarnKeinHeizen, 0);
    }
}

void CHaus2::MomHeizbedarf(uint16_t monat, float& out, bool mitGewinnen)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::GetMomentanerHeizbedarf(2)");
    float temps[12];
    GetKlimaMonatsTemps(temps);
    const int raum = ganz(DID_MittlRaumTemp);
    const int grenze = ganz(DID_HeizGrenzTemp);
    // The months are counted over the whole year, since the gains are divided by this number. The
    // return for 0 below also prevents a division by zero.
    const int n = CHausBerechnung::AnzahlHeizMonate(temps, raum, grenze);
    if (n == 0) {
        KeinHeizMonat();
        out = 0.0f;
        return;
    }
    float intern = 0.0f;
    float solar = 0.0f;
    if (mitGewinnen) {
        intern = zahl(DID_GewinnIntern) / static_cast<float>(n);
        solar = getSolarGewinn(monat, n);
    }
    CHausBerechnung::MomentanerHeizbedarf(temps[monat], zahl(DID_NormwaermeBedarf), zahl(DID_NAT), raum,
                                          grenze, intern, solar, out);
}

// Works like MomHeizbedarf, but for a given outside temperature instead of a month's mean. Without
// a month there is no test for a heating month, so the solar share is applied directly.
void CHaus2::GetMonatsHeizbedarf(float aussenTemp, float& out, bool mitGewinnen)
{
    float temps[12];
    GetKlimaMonatsTemps(temps);
    const int raum = ganz(DID_MittlRaumTemp);
    const int grenze = ganz(DID_HeizGrenzTemp);
    const int n = CHausBerechnung::AnzahlHeizMonate(temps, raum, grenze);
    if (n == 0) {
        KeinHeizMonat();
        out = 0.0f;
        return;
    }
    float intern = 0.0f;
    float solar = 0.0f;
    if (mitGewinnen) {
        intern = zahl(DID_GewinnIntern) / static_cast<float>(n);
        solar = zahl(DID_GewinnSolar) / static_cast<float>(n);
    }
    CHausBerechnung::MomentanerHeizbedarf(aussenTemp, zahl(DID_NormwaermeBedarf), zahl(DID_NAT), raum, grenze,
                                          intern, solar, out);
}

float CHaus2::GetJahresHeizenergie(bool mitGewinnen)
{
    float summe = 0.0f;
    for (uint16_t m = 0; m < 12; ++m) {
        float bedarf = 0.0f;
        MomHeizbedarf(m, bedarf, mitGewinnen);
        // 720 hours are 30 days of 24 hours, so each month has the same length. A mean demand of 5
        // kW gives 3600 kWh.
        summe += bedarf * 720.0f;
    }
    return summe;
}

// Reverses GetJahresHeizenergie by trial: it looks for the load whose yearly energy reaches the
// given one, first in steps of 1 and then of 0.1. The result is only returned; the record keeps
// its old load, and the caller has to store the new one.
float CHaus2::BerechneNormwaermeBedarf(float jahresEnergie)
{
    // Catches NaN as well as zero and negative energies.
    if (!(jahresEnergie > 0.0f))
        return 0.0f;
    // A copy, because each trial writes its load into the record, where the demand calculation
    // reads it. It is put back on success and on a user exception.
    const CTsmwert gemerkt = wert(DID_NormwaermeBedarf);
    float last = 0.0f;
    try {
        // Without a heating month no load yields any energy; the search would never end.
        float temps[12];
        GetKlimaMonatsTemps(temps);
        if (CHausBerechnung::AnzahlHeizMonate(temps, ganz(DID_MittlRaumTemp), ganz(DID_HeizGrenzTemp)) == 0)
            ThrowFehler(txt::NoResults, u"CHaus2::BerechneNormwaermeBedarf");
        auto energie = [&](float q) {
            wert(DID_NormwaermeBedarf) = q;
            return GetJahresHeizenergie(true);
        };
        // The energy grows with the load; the search is bounded all the same.
        constexpr int kMaxSchritte = 100000;
        auto suche = [&](float q, float schritt) {
            for (int i = 0; i < kMaxSchritte; ++i) {
                q += schritt;
                const float e = energie(q);
                // Upwards the search ends at the first load that reaches the energy, downwards at
                // the first one that no longer exceeds it.
                if (schritt > 0.0f ? e >= jahresEnergie : e <= jahresEnergie)
                    return q;
            }
            ThrowFehler(txt::NoResults, u"CHaus2::BerechneNormwaermeBedarf");
        };
        last = 10.0f;
        const float schritt = energie(last) <= jahresEnergie ? 1.0f : -1.0f;
        // Goes back one whole step, so that the fine search starts on the near side of the goal
        // and moves in the same direction. For a load of 12.34 the coarse search stops at 13, and
        // the fine one starts at 12 and ends at 12.4.
        last = suche(last, schritt) - schritt;
        last = suche(last, schritt * 0.1f);
        // Downwards the fine search ends just below the goal, so one fine step is taken back. For
        // 7.34 it stops at 7.3 and returns 7.4, which rounds up just as the upward search does.
        if (schritt < 0.0f)
            last -= schritt * 0.1f;
    } catch (const fw::UserException&) {
        wert(DID_NormwaermeBedarf) = gemerkt;
        throw;
    }
    wert(DID_NormwaermeBedarf) = gemerkt;
    return last;
}

float CHaus2::GetAuslegungVorlauf()
{
    // Goes through getWert, which first copies the current heating temperature into the design
    // value.
    return WertFloat(getWert(DID_AuslegungVorlauf));
}

float CHaus2::GetAuslegungRuecklauf()
{
    return WertFloat(getWert(DID_AuslegungRuecklauf));
}

bool CHaus2::MitFesterVorlaufTemp()
{
    return ganz(DID_HOK) == 1;
}

float CHaus2::GetHeizkurvenExponent()
{
    bool gefunden = false;
    float exponent = 0.0f;
    const struct {
        TKorvexDatenID art;
        TKorvexDatenID exponent;
    } arten[] = {{DID_FussbodenHeiz, DID_ExponentFB},
                 {DID_RadiatorenHeiz, DID_ExponentRA},
                 {DID_Wandheizung, DID_ExponentWH}};
    for (const auto& a : arten) {
        if (WertGesetzt(wert(a.art))) {
            // The largest exponent among the installed heating types wins: with 1.1 and 1.3 the
            // result is 1.3. gefunden lets the first one in without a comparison.
            exponent = gefunden ? std::max(exponent, zahl(a.exponent)) : zahl(a.exponent);
            gefunden = true;
        }
    }
    // Without any heating type there is no exponent to calculate the curve with.
    if (!gefunden)
        ThrowFehler(0);
    return exponent;
}

float CHaus2::GetMinVorlaufTemp()
{
    // Adds the design spread between flow and return to the minimum return temperature. A minimum
    // of 25 with a design of 35 and 28 °C gives 32 °C.
    return zahl(DID_MRU) + GetAuslegungVorlauf() - GetAuslegungRuecklauf();
}

// The common end of both MomentaneVorlaufTemp overloads: it turns a demand, raised by the blocking
// factor, into a flow temperature.
void CHaus2::Heizkurve(float bedarf, float sperrFaktor, float& out, bool ohneWarnung)
{
    try {
        const float vorlauf = GetAuslegungVorlauf();
        const float raum = static_cast<float>(ganz(DID_MittlRaumTemp));
        out = CHausBerechnung::HeizkurvenTemp(vorlauf, raum, bedarf * sperrFaktor, zahl(DID_NormwaermeBedarf),
                                              GetHeizkurvenExponent());
        // The lower limit is applied before the warning test, so a high minimum return temperature
        // can also lift the result above the design temperature and cause the message.
        out = std::max(out, GetMinVorlaufTemp());
        if (!ohneWarnung && out > vorlauf) {
            COptionsManager& optionen = *GetOptionsManager();
            int32_t warnen = 0;
            if (optionen.GetLongOption(OPT_WarnVorlauf1, warnen) != 0) {
                Info(txt::FlowTempAboveDesign);
                // Switches the warning off after it was shown, so that a run over many months does
                // not repeat it.
                optionen.SetWarnStatus(OPT_WarnVorlauf1, 0);
            }
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Haus2::MomentaneVorlaufTemp3");
    }
}

void CHaus2::MomentaneVorlaufTemp(uint16_t monat, float sperrFaktor, float& out, bool ohneWarnung)
{
    try {
        // A fixed flow temperature needs neither demand nor month, so the month is not even
        // checked in this case.
        if (MitFesterVorlaufTemp()) {
            out = GetAuslegungVorlauf();
            return;
        }
        if (monat >= 12)
            ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::MomentaneVorlaufTemp");
        float bedarf = 0.0f;
        // The demand is taken without gains, so internal and solar heat do not lower the flow
        // temperature.
        MomHeizbedarf(monat, bedarf, false);
        Heizkurve(bedarf, sperrFaktor, out, ohneWarnung);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Haus2::MomentaneVorlaufTemp1");
    }
}

void CHaus2::MomentaneVorlaufTemp(float aussenTemp, float sperrFaktor, float& out, bool ohneWarnung)
{
    try {
        if (MitFesterVorlaufTemp()) {
            out = GetAuslegungVorlauf();
            return;
        }
        float bedarf = 0.0f;
        // Leaves out the gains just as the overload for a month does, so both give the same kind
        // of demand.
        GetMonatsHeizbedarf(aussenTemp, bedarf, false);
        Heizkurve(bedarf, sperrFaktor, out, ohneWarnung);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Haus2::MomentaneVorlaufTemp2");
    }
}

float CHaus2::GetMonatsWWVerluste()
{
    if (ganz(DID_WWmitWP) == 0)
        return 0.0f;
    // The factor is 1/12 and spreads the yearly losses evenly: 600 and 300 give 75 a month.
    // Without hot water by the heat pump there are no losses to cover.
    return (zahl(DID_ZIV) + zahl(DID_GSV)) * 0.083333336f;
}

void CHaus2::MonatlicherWWbedarf(uint16_t monat, float& out)
{
    try {
        if (monat >= 12)
            ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::MonatlicherWWbedarf(2)");
        // Set before the return, so that a house without hot water by the heat pump gets 0.
        out = 0.0f;
        if (ganz(DID_WWmitWP) == 0)
            return;
        // The flag selects the source of the demand: the key figure, or the daily litres with the
        // cold and target temperatures. The losses are added afterwards in both cases.
        if (WertGesetzt(wert(DID_BBK)))
            CHausBerechnung::MonatlicherWWbedarf(monat, zahl(DID_BKZ), out);
        else
            CHausBerechnung::MonatlicherWWbedarf(monat, static_cast<unsigned int>(ganz(DID_WWproTag)),
                                                 zahl(DID_KaltWTemp), zahl(DID_WWSollTemp), out);
        out += GetMonatsWWVerluste();
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Haus2::MonatlicherWWbedarf(2)");
    }
}

void CHaus2::MonatlicherWWbedarf(float out[12])
{
    try {
        for (uint16_t m = 0; m < 12; ++m) {
            out[m] = 0.0f;
            // Moves on to the next month instead of leaving, so that all twelve outputs are set to
            // 0.
            if (ganz(DID_WWmitWP) == 0)
                continue;
            if (WertGesetzt(wert(DID_BBK)))
                CHausBerechnung::MonatlicherWWbedarf(m, zahl(DID_BKZ), out[m]);
            else
                CHausBerechnung::MonatlicherWWbedarf(m, static_cast<unsigned int>(ganz(DID_WWproTag)),
                                                     zahl(DID_KaltWTemp), zahl(DID_WWSollTemp), out[m]);
            out[m] += GetMonatsWWVerluste();
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"Haus2::MonatlicherWWbedarf(1)");
    }
}

// Reads the record through wert and ganz on purpose: getWert calls this method, and a call back to
// it would never end.
unsigned int CHaus2::GetWWproTag()
{
    if (!WertGesetzt(wert(DID_BBK)))
        return static_cast<unsigned int>(ganz(DID_WWproTag));
    // The power term times 360 is a month's energy, and kProTag makes it a day's. A key figure of
    // 1 gives 12 a day, which is then converted to an amount of water and cut to a whole number.
    const float energie = std::pow(zahl(DID_BKZ), 0.82f) * 360.0f * kProTag;
    return Abschneiden(CHausBerechnung::WWMenge(energie, zahl(DID_KaltWTemp), zahl(DID_WWSollTemp)));
}

void CHaus2::WarmwasserEnergie(uint16_t monat, CWawaDaten& w, float tagesEnergie, bool klima)
{
    // Cleared first, so that the return without hot water leaves no values of an earlier month
    // behind.
    w.Reset();
    const int wwMitWP = ganz(DID_WWmitWP);
    if (wwMitWP == 0)
        return;
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CHaus2::WarmwasserEnergie");
    const bool kennzahl = WertGesetzt(wert(DID_BBK));
    const float kalt = zahl(DID_KaltWTemp);
    const float soll = zahl(DID_WWSollTemp);
    // The key figure is used only if the caller gives no energy worth mentioning. With a figure of
    // 1 and monthly losses of 75 the day's energy is (360 + 75) / 30 = 14.5.
    if (kennzahl && tagesEnergie < 0.1f)
        tagesEnergie = (std::pow(zahl(DID_BKZ), 0.82f) * 360.0f + GetMonatsWWVerluste()) * kProTag;
    unsigned int liter = 0;
    // Still below 0.1 means that neither caller nor key figure gave an energy. The litres then
    // come from the daily amount, and the losses are turned into litres and added. A given energy
    // is converted as it is, without further losses.
    if (tagesEnergie < 0.1f)
        liter = Abschneiden(CHausBerechnung::WWMenge(GetMonatsWWVerluste() * kProTag, kalt, soll)) +
                static_cast<unsigned int>(ganz(DID_WWproTag));
    else
        liter = Abschneiden(CHausBerechnung::WWMenge(tagesEnergie, kalt, soll));

    w.m_iSpeicherTyp = ganz(DID_WWSpTyp);
    w.m_iKaltWTemp = ganz(DID_KaltWTemp);
    w.m_iEintrittsTemp = ganz(DID_EintrittsTemp);
    // Limited to the largest int, because the field is signed and a greater amount would turn
    // negative.
    w.m_iLiterProTag = static_cast<int>(std::min(liter, 0x7FFFFFFFu));
    w.m_iSollTemp = ganz(DID_WWSollTemp);
    // With klima set the temperature losses are left out of the calculation.
    w.m_iTempVerluste = klima ? 0 : ganz(DID_WWTVerluste);
    w.m_iWWmitWP = wwMitWP;

    float vorlauf = 0.0f;
    // Uses a blocking factor of 1 and suppresses the warning, as the flow temperature is only an
    // input here.
    MomentaneVorlaufTemp(monat, 1.0f, vorlauf, true);
    // Must come last, since the calculation receives w with the fields filled above.
    CHausBerechnung::WarmwasserEnergie(monat, w, vorlauf, zahl(DID_BWW));
}
