/*
 * Calculates a year of heat-pump operation month by month: solar gains are spent first, the heat
 * pump covers the rest, and the heat drawn gives the brine temperature at which the next month
 * runs. InitAuswertung has to come first; it prepares source shares, undisturbed temperatures and
 * solar gains, which DoAuswertung then uses up. The month arrays are the shared state: the booking
 * methods add to them and the getters hand them out. After the twelve months the summer
 * temperatures of ground sources are smoothed and the heat pump's outputs are calculated. Errors
 * leave as exceptions, and a run becomes valid only at its end.
 */
#include "auswertmanager.h"

#include "haus2.h"
#include "kombiwquelle2.h"
#include "korvexergebnisse.h"
#include "modellwerte.h"
#include "tarif2.h"
#include "tarifberechnung.h"
#include "wawadaten.h"
#include "wpumpe2.h"
#include "wquelle2.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/modellkontext.h>
#include <app/services/optionsmanager.h>
#include <app/services/solar.h>
#include <app/services/tsmdatenprovider2.h>

#include <datalib/datenconsumer.h>
#include <datalib/solaregewinne.h>
#include <datalib/texthelpers.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>

namespace {

// DoBerechnungen tests against the same limit at the end of a month, so a rounding remainder does
// not pass for an uncovered load.
constexpr float kGedeckt = 0.001f; // a share below this counts as covered

// Kind 1 takes the collector path in BerechneErdreichTemps and kind 3 the 0 °C limit in
// BerechneQuellenTemp; callers put -1 for an absent source.
int QuellArt(CWQuelle2* quelle)
{
    return WertInt(quelle->getWert(DID_QuellMediumIdx));
}

// For notes after which the calculation goes on; limits that must stop it go through ThrowFehler.
void Info(const CTsmString& text)
{
    MsgBoxText(text, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
}

// The limit detail: the text formatted with the temperature.
CTsmString Grenze(unsigned int textId, double temp)
{
    CTsmString text;
    text.Format(textId, temp);
    return text;
}

} // namespace

// ---- Object and validity ----------------------------------------------------------------------

CAuswertManager::CAuswertManager()
{
    Reset();
}

CAuswertManager::~CAuswertManager() = default;

void CAuswertManager::ResetMonatsArray(float werte[12])
{
    std::fill(werte, werte + 12, 0.0f);
}

// Clears the results, the model pointers and the solar marks, but not m_bValid, m_wFlags or
// m_bInitialisiert, which InitAuswertung sets itself. The pointers are dropped without deleting
// the objects.
void CAuswertManager::Reset()
{
    // These are the 32 arrays that GetMonatsFelder lists. A new month array belongs in both
    // places: the months add with +=, so an uncleared one would carry over the previous run, and
    // an unlisted one would escape PruefeMonat.
    for (float* a :
         {QuellenLeistung,     HeizLeistung,        ElLeistung,        QuellenTemp1,      QuellenTemp2,
          UngestoerteTemp1,    UngestoerteTemp2,    SoleTemp,          WWMonatsEnergie,   WWElEnergie,
          WWZusatzEnergie,     WWQuellenEnergie,    WWQuellenEnergie1, WWQuellenEnergie2, WWLaufzeit,
          HeizBedarf,          HeizBedarfOhneZE,    SolarInQuelle1,    SolarInQuelle2,    HeizQuellenEnergie,
          HeizQuellenEnergie1, HeizQuellenEnergie2, HeizLaufzeit,      HeizElEnergie,     SolarWW,
          SolarHeiz,           SolarTemp,           SolarWWGedeckt,    SolarHeizGedeckt,  KuehlGewinn,
          AbluftGewinn,        SolarAlsQuelle})
        ResetMonatsArray(a);
    m_pWPumpe = nullptr;
    m_pKombi = nullptr;
    m_pQuelle1 = nullptr;
    m_pQuelle2 = nullptr;
    m_pHaus = nullptr;
    m_pTarif = nullptr;
    m_pProjekt = nullptr;
    m_fWWBedarf = 0.0f;
    m_bSolarTempAngehoben = false;
    m_bJuniAngehoben = false;
    m_bJuliAngehoben = false;
    m_bAugustAngehoben = false;
    m_fAnteil1 = 0.0f;
    m_fAnteil2 = 0.0f;
    // Without a remembered house, Wettertage reads the days anew.
    m_pWetterHaus = nullptr;
}

// A result holds only for the flags it was calculated with. Bit 0, for example, leaves the solar
// gains out, so a run with flags 1 does not answer for flags 0.
bool CAuswertManager::IstAktuell(uint16_t flags) const
{
    return m_bValid && m_wFlags == flags;
}

// The arrays keep their values; only the mark of validity goes.
void CAuswertManager::SetUngueltig()
{
    m_bValid = false;
    COptionsManager& optionen = *GetOptionsManager();
    optionen.ResetWarnStatus();
    // Set after ResetWarnStatus, so the 1 stands whatever the reset leaves in this option.
    optionen.SetLongOption(OPT_WarnKeinHeizen, 1);
}

// The context invalidates the calculations; without one only the warning options are set back.
void CAuswertManager::SetAlleUngueltig()
{
    if (IModellKontext* kontext = IModellKontext::instance())
        kontext->SetAlleUngueltig();
    COptionsManager& optionen = *GetOptionsManager();
    optionen.ResetWarnStatus();
    optionen.SetLongOption(OPT_WarnKeinHeizen, 1);
}

// Copies 25 of the 32 arrays; the split per source, the unspent gains SolarWW and SolarHeiz, and
// SolarTemp stay out. m_bValid is not looked at, so a caller that needs a complete run asks
// IstAktuell first.
void CAuswertManager::GetErgebnisse(CKorvexErgebnisse& out) const
{
    // The parameters are references to arrays of twelve, so an array of another length does not
    // compile.
    const auto kopie = [](const float(&von)[12], float(&nach)[12]) { std::copy(von, von + 12, nach); };
    kopie(QuellenLeistung, out.QuellenLeistung);
    kopie(HeizLeistung, out.HeizLeistung);
    kopie(ElLeistung, out.ElLeistung);
    kopie(QuellenTemp1, out.QuellenTemp1);
    kopie(QuellenTemp2, out.QuellenTemp2);
    kopie(UngestoerteTemp1, out.UngestoerteTemp1);
    kopie(UngestoerteTemp2, out.UngestoerteTemp2);
    kopie(SoleTemp, out.SoleTemp);
    kopie(WWMonatsEnergie, out.WWMonatsEnergie);
    kopie(WWElEnergie, out.WWElEnergie);
    kopie(WWZusatzEnergie, out.WWZusatzEnergie);
    kopie(WWQuellenEnergie, out.WWQuellenEnergie);
    kopie(WWLaufzeit, out.WWLaufzeit);
    kopie(HeizBedarf, out.HeizBedarf);
    kopie(HeizBedarfOhneZE, out.HeizBedarfOhneZE);
    kopie(HeizQuellenEnergie, out.HeizQuellenEnergie);
    kopie(HeizLaufzeit, out.HeizLaufzeit);
    kopie(HeizElEnergie, out.HeizElEnergie);
    kopie(SolarWWGedeckt, out.SolarWWGedeckt);
    kopie(SolarHeizGedeckt, out.SolarHeizGedeckt);
    kopie(SolarInQuelle1, out.SolarInQuelle1);
    kopie(SolarInQuelle2, out.SolarInQuelle2);
    kopie(KuehlGewinn, out.KuehlGewinn);
    kopie(AbluftGewinn, out.AbluftGewinn);
    kopie(SolarAlsQuelle, out.SolarAlsQuelle);
}

void CAuswertManager::GetSolarTemps(float out[12]) const
{
    std::copy(SolarTemp, SolarTemp + 12, out);
}

// The entries refer to the member arrays themselves: they show later changes and must not outlive
// this object.
std::array<CAuswertManager::SMonatsFeld, 32> CAuswertManager::GetMonatsFelder() const
{
    return {{{"QuellenLeistung", QuellenLeistung},
             {"HeizLeistung", HeizLeistung},
             {"ElLeistung", ElLeistung},
             {"QuellenTemp1", QuellenTemp1},
             {"QuellenTemp2", QuellenTemp2},
             {"UngestoerteTemp1", UngestoerteTemp1},
             {"UngestoerteTemp2", UngestoerteTemp2},
             {"SoleTemp", SoleTemp},
             {"WWMonatsEnergie", WWMonatsEnergie},
             {"WWElEnergie", WWElEnergie},
             {"WWZusatzEnergie", WWZusatzEnergie},
             {"WWQuellenEnergie", WWQuellenEnergie},
             {"WWQuellenEnergie1", WWQuellenEnergie1},
             {"WWQuellenEnergie2", WWQuellenEnergie2},
             {"WWLaufzeit", WWLaufzeit},
             {"HeizBedarf", HeizBedarf},
             {"HeizBedarfOhneZE", HeizBedarfOhneZE},
             {"SolarInQuelle1", SolarInQuelle1},
             {"SolarInQuelle2", SolarInQuelle2},
             {"HeizQuellenEnergie", HeizQuellenEnergie},
             {"HeizQuellenEnergie1", HeizQuellenEnergie1},
             {"HeizQuellenEnergie2", HeizQuellenEnergie2},
             {"HeizLaufzeit", HeizLaufzeit},
             {"HeizElEnergie", HeizElEnergie},
             {"SolarWW", SolarWW},
             {"SolarHeiz", SolarHeiz},
             {"SolarTemp", SolarTemp},
             {"SolarWWGedeckt", SolarWWGedeckt},
             {"SolarHeizGedeckt", SolarHeizGedeckt},
             {"KuehlGewinn", KuehlGewinn},
             {"AbluftGewinn", AbluftGewinn},
             {"SolarAlsQuelle", SolarAlsQuelle}}};
}

// ---- Small queries ----------------------------------------------------------------------------

bool CAuswertManager::HatErdreichEinspeisung(uint16_t erster, uint16_t letzter) const
{
    // Months count from 0 and both ends belong to the range. An empty range is answered before the
    // limit is checked, so it does not throw.
    if (erster > letzter)
        return false;
    if (letzter >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::HatErdreichEinspeisung");
    for (uint16_t m = erster; m <= letzter; ++m) {
        // BerechneQuellenEinspeisung reduces these arrays to what the heat pump leaves over, so
        // after the monthly run they show heat for the ground. Less than 0.1 from both together
        // counts as none.
        if (SolarInQuelle1[m] + SolarInQuelle2[m] >= 0.1f)
            return true;
    }
    return false;
}

bool CAuswertManager::mitSolarenGewinnen()
{
    if (!m_pHaus)
        ThrowFehler(txt::ObjectNotInitialized, u"CAuswertManager::mitSolarenGewinnen");
    // Bit 0 of the flags switches solar off even for a house that has it: flags 1 and 3 run
    // without it, 0 and 2 with it.
    return m_pHaus->MitSolar() && (m_wFlags & 1) == 0;
}

bool CAuswertManager::mitAbluftGewinnen()
{
    // The answer is fixed, but a call before a house is set still fails as it does in
    // mitSolarenGewinnen.
    if (!m_pHaus)
        ThrowFehler(txt::ObjectNotInitialized, u"CAuswertManager::mitAbluftGewinnen");
    // The exhaust-air module does not exist in this system.
    return false;
}

bool CAuswertManager::mitKuehlGewinnen()
{
    if (!m_pHaus)
        ThrowFehler(txt::ObjectNotInitialized, u"CAuswertManager::mitKuehlGewinnen");
    // The cooling module does not exist in this system.
    return false;
}

float CAuswertManager::GetQuellenAnteil(CKombiWQuelle2* kombi, CWQuelle2* quelle, CHaus2* haus, bool direkt)
{
    // A single source carries everything and an absent one nothing; neither the house nor the
    // limit outputs are needed for that.
    if (!kombi || kombi->GetCount() <= 1)
        return quelle ? 1.0f : 0.0f;
    if (!quelle || !haus)
        ThrowFehler(0);
    const CTsmString klimaort = haus->getWert(DID_Klimaort).GetStringVal();
    const float eigene = quelle->GetMSEGrenzLeistung(klimaort, direkt);
    // Asked with the same place and mode as eigene, so both shares add up to 1: limit outputs of 6
    // and 2 give 6 / 8 = 0.75 and 2 / 8 = 0.25.
    const float summe = kombi->GetErsteWQuelle()->GetMSEGrenzLeistung(klimaort, direkt) +
                        kombi->GetZweiteWQuelle()->GetMSEGrenzLeistung(klimaort, direkt);
    // Two sources that can give nothing have no shares.
    if (!(summe > 0.0f) || !std::isfinite(summe) || !std::isfinite(eigene))
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::GetQuellenAnteil");
    return eigene / summe;
}

// The heat pump is used without a null test, so InitAuswertung calls this only after refusing a
// missing one.
int CAuswertManager::WPTyp() const
{
    return WertInt(m_pWPumpe->getWert(DID_MedienTyp));
}

// Comes from the project's data, found by its consumer name, and not from the heat pump.
float CAuswertManager::TempDiffVerdampf() const
{
    return WertFloat(
        CTsmdatenProvider::get().getWerte(m_pProjekt->getConsumerName()).get(DID_TempDiffVerdampf2));
}

float CAuswertManager::SperrFaktor(CTarif2* tarif)
{
    if (!tarif)
        ThrowFehler(0);
    return CTarifBerechnung::GetSperrzeitFaktor(tarif->GetSperrStunden(),
                                                !WertGesetzt(tarif->getWert(DID_SZWoEnde)));
}

// Returns the member array itself, so a later read for another house changes the days under a
// caller that kept the pointer.
const float* CAuswertManager::Wettertage(CHaus2* haus)
{
    // Within a run the weather does not change; outside one it is read every time.
    if (!m_bImLauf || m_pWetterHaus != haus) {
        CTsmdatenProvider2::get().getWetterTage(haus->getWert(DID_Wetterort).GetStringVal(), m_fWettertage,
                                                haus->getWert(DID_Klimaort).GetStringVal());
        // Noted after the read, so a read that throws does not mark this house as loaded.
        m_pWetterHaus = haus;
    }
    return m_fWettertage;
}

// ---- Set-up and yearly run --------------------------------------------------------------------

void CAuswertManager::InitAuswertung(uint16_t flags, IDatenConsumer* projekt, CKombiWQuelle2* kombi,
                                     CWPumpe2* wp, CHaus2* haus, CTarif2* tarif, const CTsmString& solarName,
                                     float wwBedarf)
{
    // Has to be set before mitSolarenGewinnen is asked below, since that reads the flags.
    m_wFlags = flags;
    // Stays false until the last line of this method, so DoAuswertung refuses half-prepared data.
    m_bInitialisiert = false;
    // A run that fails from here on must not pass for the run of these flags.
    m_bValid = false;
    Reset();

    // The objects are stored after Reset, which would clear them again.
    m_pProjekt = projekt;
    m_pKombi = kombi;
    m_pWPumpe = wp;
    m_pHaus = haus;
    m_pTarif = tarif;
    m_fWWBedarf = wwBedarf;
    m_strSolarName = solarName;
    if (kombi) {
        // The second source is fetched only if the combination counts more than one. Otherwise
        // m_pQuelle2 stays null and its share becomes 0.
        m_pQuelle1 = kombi->GetErsteWQuelle();
        if (kombi->GetCount() > 1)
            m_pQuelle2 = kombi->GetZweiteWQuelle();
    }
    if (!kombi || !wp || !haus || !tarif || !projekt || (!m_pQuelle1 && !m_pQuelle2))
        ThrowFehler(0);

    const bool direkt = WPTyp() == CWPumpe2::TYP_DIREKT;
    m_fAnteil1 = GetQuellenAnteil(kombi, m_pQuelle1, haus, direkt);
    // Written as a negated range so that NaN fails too; it would slip through a test for below 0
    // or above 1.
    if (!(m_fAnteil1 >= 0.0f && m_fAnteil1 <= 1.0f))
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::InitAuswertung1");
    m_fAnteil2 = GetQuellenAnteil(kombi, m_pQuelle2, haus, direkt);
    if (!(m_fAnteil2 >= 0.0f && m_fAnteil2 <= 1.0f))
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::InitAuswertung2");

    const CTsmString klimaort = haus->getWert(DID_Klimaort).GetStringVal();
    // A negative room temperature is raised to 0 before the cast, because -1 would wrap to a huge
    // unsigned number.
    const auto raumTemp = static_cast<unsigned int>(std::max(WertInt(haus->getWert(DID_MittlRaumTemp)), 0));
    if (m_pQuelle1)
        m_pQuelle1->GetQuellenTempsU(UngestoerteTemp1, raumTemp, -1, true, klimaort);
    if (m_pQuelle2)
        m_pQuelle2->GetQuellenTempsU(UngestoerteTemp2, raumTemp, -1, true, klimaort);

    if (mitSolarenGewinnen()) {
        float gewinn3[12];
        // The numbers 1, 2 and 3 mean hot water, heating and source, as do the cases in
        // VerteileSolarGewinn.
        haus->GetSolareGewinne(m_strSolarName, 1, SolarWW, false);
        haus->GetSolareGewinne(m_strSolarName, 2, SolarHeiz, false);
        haus->GetSolareGewinne(m_strSolarName, 3, gewinn3, false);
        CSolareGewinne gewinne(1);
        ISolar::GetSolareGewinne(m_strSolarName, 3, gewinne);
        const auto verluste = static_cast<float>(ISolar::GetTauscherVerluste(m_strSolarName, 3));
        for (uint16_t m = 0; m < 12; ++m) {
            // The source gain is split like the load: 100 with shares of 0.75 and 0.25 gives 75
            // and 25.
            SolarInQuelle1[m] += gewinn3[m] * m_fAnteil1;
            SolarInQuelle2[m] += gewinn3[m] * m_fAnteil2;
            // The feed reaches the source colder by the exchanger's loss: a gain at 30 °C with a
            // loss of 5 K arrives at 25 °C.
            SolarTemp[m] = gewinne.GetGewinnTemp(m) - verluste;
        }
    }
    m_bInitialisiert = true;
}

void CAuswertManager::DoAuswertung()
{
    if (!m_bInitialisiert)
        ThrowFehler(txt::ObjectNotInitialized, u"CAuswertManager::DoAuswertung");
    fw::WaitCursor warten;
    // A run uses up what InitAuswertung prepared (the solar gains, arrays that the months add
    // to): the next run needs a new InitAuswertung.
    m_bInitialisiert = false;
    // The weather days are read once a run.
    struct Lauf {
        CAuswertManager& e;
        explicit Lauf(CAuswertManager& engine) : e(engine)
        {
            e.m_bImLauf = true;
            e.m_pWetterHaus = nullptr;
        }
        // Runs on an exception too. Otherwise m_bImLauf would stay set and Wettertage could return
        // old days outside a run.
        ~Lauf() { e.m_bImLauf = false; }
    } lauf(*this);

    // July to June: each month runs at the brine temperature of the month before.
    for (uint16_t k = 6; k <= 17; ++k)
        DoBerechnungen(k % 12, (k - 1) % 12);

    // Ground follow-up.
    const int art1 = m_pQuelle1 ? QuellArt(m_pQuelle1) : -1;
    const int art2 = m_pQuelle2 ? QuellArt(m_pQuelle2) : -1;
    if (CWQuelle2::IstSoleQuelle(art1))
        BerechneErdreichTemps(m_pQuelle1, QuellenTemp1);
    if (m_pQuelle2 && CWQuelle2::IstSoleQuelle(art2))
        BerechneErdreichTemps(m_pQuelle2, QuellenTemp2);

    // The ground temperature above the limit: once for each ground source.
    const int32_t grenze = GetOptionsManager()->GetLongOption(OPT_GrenzErdT);
    const struct {
        int art;
        const float* temps;
    } quellen[] = {{art1, QuellenTemp1}, {art2, QuellenTemp2}};
    for (const auto& q : quellen) {
        if (!CWQuelle2::IstSoleQuelle(q.art))
            continue;
        // One month above the limit is enough. The note names the limit, not the month, and the
        // run goes on.
        if (std::any_of(q.temps, q.temps + 12, [&](float t) { return t > static_cast<float>(grenze); })) {
            CTsmString text;
            text.Format(txt::GroundTooWarm, grenze);
            Info(text);
        }
    }

    // The heat pump's outputs at the month's brine and flow temperature.
    const float auslVorlauf = m_pHaus->GetAuslegungVorlauf();
    const float auslRuecklauf = m_pHaus->GetAuslegungRuecklauf();
    IWPDokument* dokument = AktivesDokument();
    // Has to follow the ground follow-up, which still needs the QuellenLeistung booked by the
    // months and changes the SoleTemp read here.
    for (uint16_t m = 0; m < 12; ++m) {
        const float faktor = SperrFaktor(m_pTarif);
        float vorlauf = 0.0f;
        m_pHaus->MomentaneVorlaufTemp(m, faktor, vorlauf, false);
        m_pWPumpe->WPLeistungMonat(CWPumpe2::WP_QUELLE, SoleTemp[m], vorlauf, auslVorlauf, auslRuecklauf,
                                   QuellenLeistung[m], dokument, m);
        m_pWPumpe->WPLeistungMonat(CWPumpe2::WP_HEIZ, SoleTemp[m], vorlauf, auslVorlauf, auslRuecklauf,
                                   HeizLeistung[m], dokument, m);
        m_pWPumpe->WPLeistungMonat(CWPumpe2::WP_ELEKTRO, SoleTemp[m], vorlauf, auslVorlauf, auslRuecklauf,
                                   ElLeistung[m], dokument, m);
        // Checked again, because the follow-up and this loop have written values since the month's
        // own check.
        PruefeMonat(m, u"CAuswertManager::DoAuswertung");
    }
    // Only a complete run counts; the quiet project check of the follow-up invalidated it.
    m_bValid = true;
}

// ---- Ground follow-up -------------------------------------------------------------------------

void CAuswertManager::BerechneErdreichTemps(CWQuelle2* quelle, float temps[12])
{
    if (!quelle)
        ThrowFehler(0);
    // Kind 1 is smoothed in June and July, the other ground kinds in July and August; the months
    // adjusted below follow the same choice.
    const bool kollektor = QuellArt(quelle) == 1;
    if (kollektor)
        BerechneKollektorTemps(quelle, temps, SoleTemp);
    else
        BerechneSondenTemps(quelle, temps, SoleTemp);

    // A month runs at the previous month's brine temperature; the solar feed must stay above it.
    const uint16_t monate[2] = {static_cast<uint16_t>(kollektor ? 5 : 6),
                                static_cast<uint16_t>(kollektor ? 6 : 7)};
    for (const uint16_t m : monate) {
        // With 9 °C brine in the month before, v is 12; a feed at 11 °C is lifted to 13 °C, the
        // same 4 K above the brine that BerechneQuellenEinspeisung sets.
        const float v = SoleTemp[m - 1] + 3.0f;
        // Month indices start at 0, so 5, 6 and 7 are June, July and August, each with its own
        // mark from BerechneQuellenEinspeisung.
        const bool angehoben = m == 5 ? m_bJuniAngehoben : m == 6 ? m_bJuliAngehoben : m_bAugustAngehoben;
        // A month raised during the run has set m_bSolarTempAngehoben already, so here only its
        // temperature follows the new brine.
        if (angehoben) {
            if (v > SolarTemp[m])
                SolarTemp[m] = v + 1.0f;
        } else if (m_bSolarIteration) {
            // Next to nothing is fed in this month, so its temperature moves without being marked
            // as a change.
            if (SolarInQuelle1[m] + SolarInQuelle2[m] <= 0.1f) {
                SolarTemp[m] = v + 1.0f;
            } else if (v > SolarTemp[m]) {
                SolarTemp[m] = v + 1.0f;
                m_bSolarTempAngehoben = true;
            }
        }
    }
}

namespace {

// The natural spline through four months, sampled at the six whole months from the first to the
// last; fewer than six samples raise the plain error.
QList<double> Glaetten(const float temps[12], const int (&monate)[4])
{
    QList<double> x;
    QList<double> y;
    for (const int m : monate) {
        x << m;
        y << temps[m];
    }
    QList<double> outX;
    QList<double> outY;
    // The samples fall on whole months only while the first and last month lie five apart: 3 to 8
    // in five steps gives 3, 4, 5, 6, 7 and 8.
    SplineInterpolation(x, y, outX, outY, 5, 10000.0, 10000.0);
    if (outY.size() < 6)
        ThrowFehler(0);
    return outY;
}

} // namespace

// Smoothing changes temps after the months have derived SoleTemp from the old values, so the brine
// is calculated again. Months outside May to October keep theirs.
void CAuswertManager::SoleTempsMaiBisOktober(CWQuelle2* quelle, const float temps[12], float soleTemps[12])
{
    const float spreizung = TempDiffVerdampf();
    const bool direkt = WPTyp() == CWPumpe2::TYP_DIREKT;
    for (uint16_t m = 4; m <= 9; ++m) {
        float heiz = 0.0f;
        float ww = 0.0f;
        m_pHaus->MomHeizbedarf(m, heiz, true);
        m_pHaus->MonatlicherWWbedarf(m, ww);
        // With less than 0.1 of demand the output counts as 0, whatever the month has booked.
        const float leistung = heiz + ww >= 0.1f ? QuellenLeistung[m] : 0.0f;
        quelle->SoleTemperatur(m, temps[m], leistung, spreizung, direkt, soleTemps[m]);
    }
}

void CAuswertManager::BerechneKollektorTemps(CWQuelle2* quelle, float temps[12], float soleTemps[12])
{
    // April, May, August and September carry June and July.
    const QList<double> glatt = Glaetten(temps, {3, 4, 7, 8});
    // The samples begin in April, so index 2 is June and index 3 July. The four supporting months
    // stay as calculated.
    temps[5] = static_cast<float>(glatt[2]);
    temps[6] = static_cast<float>(glatt[3]);
    SoleTempsMaiBisOktober(quelle, temps, soleTemps);
}

void CAuswertManager::BerechneSondenTemps(CWQuelle2* quelle, float temps[12], float soleTemps[12])
{
    // May, June, September and October carry July and August.
    const QList<double> glatt = Glaetten(temps, {4, 5, 8, 9});
    // Found, like the smoothed curve, before BerechneProjektStill is called, so both rest on the
    // monthly run as it stands.
    const bool ohneEinspeisung = !HatErdreichEinspeisung(4, 9);
    // Without a context no project is open, so there is nothing to calculate.
    if (IModellKontext* kontext = IModellKontext::instance())
        kontext->BerechneProjektStill();
    // Has to be taken before temps[6] is overwritten. The samples begin in May here, so index 2 is
    // July and index 3 August.
    const float d = temps[6] - static_cast<float>(glatt[2]);
    temps[6] = static_cast<float>(glatt[2]);
    temps[7] = static_cast<float>(glatt[3]);
    // Without solar feed the summer is shifted by d, fading towards both ends. A July calculated
    // at 16 °C and smoothed to 13 °C gives d = 3: May and October rise by 1, June and September by
    // 2, August by 3, and July returns to 16.
    if (ohneEinspeisung) {
        temps[4] += d * 0.3333333f;
        temps[5] += d * 0.6666667f;
        temps[6] += d;
        temps[7] += d;
        temps[8] += d * 0.6666667f;
        temps[9] += d * 0.3333333f;
    }
    SoleTempsMaiBisOktober(quelle, temps, soleTemps);
}

// ---- One month --------------------------------------------------------------------------------

void CAuswertManager::DoBerechnungen(uint16_t monat, uint16_t vorMonat)
{
    // The run begins in July, when June's entry is still the 0 from Reset.
    const float quellTemp = SoleTemp[vorMonat];
    // The rests are the shares of the month's load still open, from 1 for all of it down to 0;
    // each step below reduces them.
    float restWW = 1.0f;
    float restHeiz = 1.0f;
    if (mitSolarenGewinnen()) {
        // The outlets go in order, each working on what the one before has left open.
        for (uint16_t ausgang = 1; ausgang <= 3; ++ausgang)
            VerteileSolarGewinn(ausgang, monat, vorMonat, quellTemp, restWW, restHeiz);
    }
    // With true as the last argument the heat pump takes over whatever solar has not covered.
    if (restWW > kGedeckt)
        BerechneWarmwasser(monat, quellTemp, restWW, true);
    if (restHeiz > kGedeckt)
        BerechneHeizung(monat, quellTemp, restHeiz, true);
    // A share still open here means incomplete bookings, and the source temperature below would
    // rest on too little heat.
    if (restWW >= kGedeckt)
        ThrowFehler(txt::CalculationSequenceError, u"CAuswertManager::DoBerechnungen1");
    if (restHeiz >= kGedeckt)
        ThrowFehler(txt::CalculationSequenceError, u"CAuswertManager::DoBerechnungen2");
    // Needs the heat drawn from the sources in this month, so it follows both bookings.
    BerechneQuellenTemp(monat);
    // Values far past any plant (a load or a temperature near the float's limit) overflow.
    PruefeMonat(monat, u"CAuswertManager::DoBerechnungen3");
}

void CAuswertManager::PruefeMonat(uint16_t monat, const char16_t* label) const
{
    for (const SMonatsFeld& f : GetMonatsFelder()) {
        // Catches infinity and NaN in this month only; a large but finite value passes.
        if (!std::isfinite(f.werte[monat]))
            ThrowFehler(txt::NoResults, label);
    }
}

void CAuswertManager::VerteileSolarGewinn(uint16_t ausgang, uint16_t monat, uint16_t vorMonat,
                                          float quellTemp, float& restWW, float& restHeiz)
{
    // The house tells for each month what an outlet serves, so outlet 1 is not bound to hot water.
    // An answer outside 1 to 3 spends nothing.
    switch (m_pHaus->GetSolarWohin(monat, ausgang)) {
    case 1:
        // The false books the solar part alone; the rest stays open for the next outlet or the
        // heat pump.
        BerechneWarmwasser(monat, quellTemp, restWW, false);
        break;
    case 2:
        BerechneHeizung(monat, quellTemp, restHeiz, false);
        break;
    case 3:
        // A feed temperature raised in solar iteration mode passes the test the second time.
        if (!BerechneQuellenEinspeisung(monat, vorMonat, quellTemp, restWW, restHeiz))
            BerechneQuellenEinspeisung(monat, vorMonat, quellTemp, restWW, restHeiz);
        break;
    default:
        break;
    }
}

void CAuswertManager::BucheAnteile(uint16_t monat)
{
    // Set from the month's totals, not added, so repeated calls give the same split.
    WWQuellenEnergie1[monat] = m_fAnteil1 * WWQuellenEnergie[monat];
    WWQuellenEnergie2[monat] = m_fAnteil2 * WWQuellenEnergie[monat];
    HeizQuellenEnergie1[monat] = m_fAnteil1 * HeizQuellenEnergie[monat];
    HeizQuellenEnergie2[monat] = m_fAnteil2 * HeizQuellenEnergie[monat];
}

// Books the fraction r of the values in w. The source energy is left out on purpose: heat from the
// solar circuit does not burden the source, so only BerechneWarmwasser adds it, when the heat pump
// draws on the source.
void CAuswertManager::BucheWarmwasser(uint16_t monat, const CWawaDaten& w, float r)
{
    WWMonatsEnergie[monat] += r * w.m_fWWEnergie;
    WWElEnergie[monat] += r * w.m_fElEnergie;
    WWZusatzEnergie[monat] += r * w.m_fZEEnergie;
    WWLaufzeit[monat] += r * w.m_fLaufzeit;
}

void CAuswertManager::BucheHeizung(uint16_t monat, const SHeizEnergie& e, float r, float anteil)
{
    HeizBedarf[monat] += r * e.bedarf;
    HeizBedarfOhneZE[monat] += r * e.wpAnteil;
    HeizLaufzeit[monat] += r * e.laufzeit;
    HeizElEnergie[monat] += r * e.elLeistung * e.laufzeit;
    QuellenLeistung[monat] += anteil * e.quellLeistung;
    HeizLeistung[monat] += anteil * e.heizLeistung;
    ElLeistung[monat] += anteil * e.elLeistung;
}

void CAuswertManager::BerechneWarmwasser(uint16_t monat, float quellTemp, float& restWW, bool durchWP)
{
    if (restWW < kGedeckt)
        return;
    CWawaDaten w;
    w.m_fQuellTemp = quellTemp;
    WarmwasserEnergie(monat, restWW, w);
    // The need of the open share, not of the whole month.
    const float energie = w.m_fWWEnergie;
    const float gewinn = SolarWW[monat];

    bool durchWPBuchen = durchWP;
    if (gewinn > 0.1f && gewinn >= energie) {
        // Solar covers the rest; what is left of the gain stays for later.
        SolarWWGedeckt[monat] += energie;
        SolarWW[monat] -= energie;
        WWMonatsEnergie[monat] += energie;
        restWW = 0.0f;
        durchWPBuchen = false;
    } else if (gewinn > 0.1f) {
        // A need of 400 and a gain of 100 leave 0.75 of the former rest. In this branch energie is
        // larger than gewinn, so the divisor is above 0.1.
        restWW = (1.0f - gewinn / energie) * restWW;
        SolarWWGedeckt[monat] += gewinn;
        WWMonatsEnergie[monat] += gewinn;
        SolarWW[monat] = 0.0f;
        // w still holds the values for the former rest; booking them would count the solar part
        // twice.
        if (durchWP)
            WarmwasserEnergie(monat, restWW, w);
    }
    if (durchWPBuchen) {
        BucheWarmwasser(monat, w, 1.0f);
        WWQuellenEnergie[monat] += w.m_fQuellEnergie;
        restWW = 0.0f;
    }
    WWQuellenEnergie1[monat] = m_fAnteil1 * WWQuellenEnergie[monat];
    WWQuellenEnergie2[monat] = m_fAnteil2 * WWQuellenEnergie[monat];
}

void CAuswertManager::BerechneHeizung(uint16_t monat, float quellTemp, float& restHeiz, bool durchWP)
{
    if (restHeiz < kGedeckt)
        return;
    SHeizEnergie e;
    HeizEnergie(monat, quellTemp, restHeiz, e);
    // bedarf is a mean over the month's hours. Times kStunden it compares with the gain, and the
    // bookings below divide by kStunden to get back.
    const float energie = e.bedarf * kStunden;
    const float gewinn = SolarHeiz[monat];

    bool durchWPBuchen = durchWP;
    if (gewinn > 0.1f && gewinn < energie) {
        const float r = gewinn / energie;
        // Taken before restHeiz shrinks, so that the weights of a month add up to 1: a need of
        // 1000 and a gain of 250 at a full rest give s = 0.25 and leave 0.75 for later bookings.
        const float s = restHeiz * r;
        restHeiz = (1.0f - r) * restHeiz;
        SolarHeizGedeckt[monat] += gewinn;
        HeizBedarf[monat] += gewinn / kStunden;
        // Solar heat needs no additional generator, so it counts in both demands.
        HeizBedarfOhneZE[monat] += gewinn / kStunden;
        SolarHeiz[monat] = 0.0f;
        QuellenLeistung[monat] += s * e.quellLeistung;
        HeizLeistung[monat] += s * e.heizLeistung;
        ElLeistung[monat] += s * e.elLeistung;
        // Without this the values of the former rest would be booked, solar part included.
        if (durchWP)
            HeizEnergie(monat, quellTemp, restHeiz, e);
    } else if (gewinn > 0.1f) {
        SolarHeizGedeckt[monat] += energie;
        SolarHeiz[monat] -= energie;
        HeizBedarf[monat] += e.bedarf;
        HeizBedarfOhneZE[monat] += e.wpAnteil;
        // The operating points of the shares covered before become the month's means.
        const float gedeckt = 1.0f - restHeiz;
        // The outputs so far are sums weighted by the covered share: 2 booked over 0.4 of the
        // month means 2 / 0.4 = 5. With almost nothing covered the quotient would be meaningless,
        // so the present operating point is taken.
        if (gedeckt > 0.01f) {
            QuellenLeistung[monat] /= gedeckt;
            HeizLeistung[monat] /= gedeckt;
            ElLeistung[monat] /= gedeckt;
        } else {
            QuellenLeistung[monat] = e.quellLeistung;
            HeizLeistung[monat] = e.heizLeistung;
            ElLeistung[monat] = e.elLeistung;
        }
        restHeiz = 0.0f;
        durchWPBuchen = false;
    }
    if (durchWPBuchen) {
        // restHeiz is the weight of this operating point, so it is used before being set to 0.
        BucheHeizung(monat, e, 1.0f, restHeiz);
        HeizQuellenEnergie[monat] += e.quellEnergie;
        restHeiz = 0.0f;
    }
    HeizQuellenEnergie1[monat] = m_fAnteil1 * HeizQuellenEnergie[monat];
    HeizQuellenEnergie2[monat] = m_fAnteil2 * HeizQuellenEnergie[monat];
}

bool CAuswertManager::BerechneQuellenEinspeisung(uint16_t monat, uint16_t, float quellTemp, float& restWW,
                                                 float& restHeiz)
{
    float gewinn = SolarInQuelle1[monat] + SolarInQuelle2[monat];
    bool einspeisen = gewinn >= 0.1f;

    // The solar circuit must be 3 K above the brine.
    if (einspeisen && SolarTemp[monat] < quellTemp + 3.0f) {
        // With brine at 5 °C a feed at 7 °C misses the 8 °C needed and is raised to 9 °C. June,
        // July and August are also marked, for BerechneErdreichTemps.
        if (m_bSolarIteration) {
            m_bSolarTempAngehoben = true;
            SolarTemp[monat] = quellTemp + 4.0f;
            if (monat == 5)
                m_bJuniAngehoben = true;
            else if (monat == 6)
                m_bJuliAngehoben = true;
            else if (monat == 7)
                m_bAugustAngehoben = true;
            // Nothing has been booked up to here, so the caller can simply repeat the call.
            return false;
        }
        if (GetOptionsManager()->GetLongOption(OPT_WarnSTuSolar) != 0) {
            CTsmString text;
            text.Format(txt::SolarInletTooCold, CTsmString::languageText(getMonatAbkIDS(monat)), 3.0);
            Info(text);
        }
        // Outside the iteration a feed that is too cold is given up for this month. The rests stay
        // open for the heat pump.
        SolarInQuelle1[monat] = 0.0f;
        SolarInQuelle2[monat] = 0.0f;
        gewinn = 0.0f;
        einspeisen = false;
    }

    // What the heat pump needs for the rest at the solar circuit's temperature.
    CWawaDaten w;
    w.m_fQuellTemp = SolarTemp[monat];
    bool wwGerechnet = false;
    float quellWW = 0.0f;
    if (restWW > kGedeckt) {
        WarmwasserEnergie(monat, restWW, w);
        wwGerechnet = true;
        quellWW = w.m_fQuellEnergie;
    }
    SHeizEnergie e;
    bool heizGerechnet = false;
    if (restHeiz > kGedeckt) {
        HeizEnergie(monat, SolarTemp[monat], restHeiz, e);
        heizGerechnet = true;
    }

    if (einspeisen) {
        const float bedarf = e.quellEnergie + quellWW;
        // A need of 0 goes to the other branch, since gewinn is at least 0.1 here, so the quotient
        // has no zero divisor. A gain of 300 against a need of 400 gives r = 0.75 and leaves a
        // quarter of each rest.
        if (gewinn < bedarf) {
            // The solar heat covers a part of the rest.
            const float r = gewinn / bedarf;
            if (wwGerechnet) {
                restWW = (1.0f - r) * restWW;
                BucheWarmwasser(monat, w, r);
            }
            if (heizGerechnet) {
                // Booked before restHeiz is reduced, because the weight refers to the rest for
                // which e was calculated.
                BucheHeizung(monat, e, r, r * restHeiz);
                restHeiz = (1.0f - r) * restHeiz;
            }
            SolarInQuelle1[monat] = 0.0f;
            SolarInQuelle2[monat] = 0.0f;
            SolarAlsQuelle[monat] = gewinn;
        } else {
            // The heat pump runs wholly on solar heat; the rest warms the ground.
            if (wwGerechnet) {
                BucheWarmwasser(monat, w, 1.0f);
                restWW = 0.0f;
            }
            if (heizGerechnet) {
                BucheHeizung(monat, e, 1.0f, restHeiz);
                restHeiz = 0.0f;
            }
            // A gain of 500 against a need of 400 leaves 100 for the ground, which shares of 0.75
            // and 0.25 split into 75 and 25.
            SolarInQuelle1[monat] = (gewinn - bedarf) * m_fAnteil1;
            SolarInQuelle2[monat] = (gewinn - bedarf) * m_fAnteil2;
            SolarAlsQuelle[monat] = bedarf;
        }
    }
    BucheAnteile(monat);
    return true;
}

void CAuswertManager::BerechneQuellenTemp(uint16_t monat)
{
    const float spreizung = TempDiffVerdampf();
    const float leistung = QuellenLeistung[monat];
    // Each source gets the full leistung of the heat pump, while its energy and solar arrays hold
    // only its own share.
    m_pQuelle1->QuellenTemperatur(monat, HeizQuellenEnergie1, WWQuellenEnergie1, UngestoerteTemp1,
                                  SolarInQuelle1, QuellenTemp1, spreizung, leistung, QuellenTemp1[monat]);
    float temp2 = 0.0f;
    if (m_pQuelle2) {
        m_pQuelle2->QuellenTemperatur(monat, HeizQuellenEnergie2, WWQuellenEnergie2, UngestoerteTemp2,
                                      SolarInQuelle2, QuellenTemp2, spreizung, leistung, QuellenTemp2[monat]);
        temp2 = QuellenTemp2[monat];
    }
    // Tested before the limits, because NaN is not less than -8 and would pass them.
    if (!std::isfinite(QuellenTemp1[monat]) || !std::isfinite(temp2))
        ThrowFehler(txt::NoResults, u"CAuswertManager::BerechneQuellenTemp");

    const int art1 = QuellArt(m_pQuelle1);
    const int art2 = m_pQuelle2 ? QuellArt(m_pQuelle2) : -1;
    // Exactly -8 °C is still allowed.
    if (CWQuelle2::IstSoleQuelle(art1) && QuellenTemp1[monat] < -8.0f)
        ThrowFehler(txt::SourceTooCold, Grenze(txt::SourceBelow, -8.0));
    if (CWQuelle2::IstSoleQuelle(art2) && temp2 < -8.0f)
        ThrowFehler(txt::SourceTooCold, Grenze(txt::SourceBelow, -8.0));

    const bool direkt = WPTyp() == CWPumpe2::TYP_DIREKT;
    float sole1 = 0.0f;
    float sole2 = 0.0f;
    m_pQuelle1->SoleTemperatur(monat, QuellenTemp1[monat], leistung, spreizung, direkt, sole1);
    if (m_pQuelle2)
        m_pQuelle2->SoleTemperatur(monat, temp2, leistung, spreizung, direkt, sole2);
    // As above, NaN would pass the limits that follow.
    if (!std::isfinite(sole1) || !std::isfinite(sole2))
        ThrowFehler(txt::NoResults, u"CAuswertManager::BerechneQuellenTemp");
    // Brine may be 2 K colder than the ground, -10 against -8 °C.
    if (CWQuelle2::IstSoleQuelle(art1) && sole1 < -10.0f)
        ThrowFehler(txt::BrineTooCold, Grenze(txt::BrineBelow, -10.0));
    if (CWQuelle2::IstSoleQuelle(art2) && sole2 < -10.0f)
        ThrowFehler(txt::BrineTooCold, Grenze(txt::BrineBelow, -10.0));
    // Kind 3 is stopped below 0 °C already, with the message for water.
    if (art1 == 3 && sole1 < 0.0f)
        ThrowFehler(txt::WaterTooCold, Grenze(txt::BrineBelow, 0.0));

    // The brine of both ground sources mixes by their volume flows.
    float w1 = 1.0f;
    // With no ground source these starting weights make SoleTemp equal to sole1.
    float w2 = 0.0f;
    if (CWQuelle2::IstSoleQuelle(art1))
        w1 = WertFloat(m_pQuelle1->getWert(DID_VolStrom));
    if (CWQuelle2::IstSoleQuelle(art2))
        w2 = WertFloat(m_pQuelle2->getWert(DID_VolStrom));
    // A negative or non-finite flow counts as none, so that it cannot distort the mean or cancel
    // the other flow.
    w1 = std::isfinite(w1) ? std::max(w1, 0.0f) : 0.0f;
    w2 = std::isfinite(w2) ? std::max(w2, 0.0f) : 0.0f;
    // Flows of 2 and 1 with brine at 3 and 0 °C give (6 + 0) / 3 = 2 °C.
    if (w1 + w2 > 0.0f)
        SoleTemp[monat] = (w1 * sole1 + w2 * sole2) / (w1 + w2);
    else if (CWQuelle2::IstSoleQuelle(art2))
        // No flow given: both ground sources count alike.
        SoleTemp[monat] = (sole1 + sole2) * 0.5f;
    else
        SoleTemp[monat] = sole1;
}
