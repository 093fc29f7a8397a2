// The evaluation engine's operating points and the bivalent coverage of a month.
#include "auswertmanager.h"

#include "haus2.h"
#include "kombiwquelle2.h"
#include "modellwerte.h"
#include "tarif2.h"
#include "tarifberechnung.h"
#include "wawadaten.h"
#include "wpumpe2.h"
#include "wquelle2.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/modellkontext.h>
#include <app/services/tsmdatenprovider2.h>
#include <app/services/wpdokument.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>

namespace {

// The source temperature the heat pump of the type works at: the ground's for brine, water and
// direct evaporation, the outside air for air, the room air for exhaust air.
float QuellTempNachTyp(int wpTyp, float quellTemp, float aussenTemp, const char16_t* label)
{
    // The cases differ in which argument they use: the outside temperature matters only for air,
    // the ground value only for the brine, water and direct types. The default branch returns
    // nothing, so it relies on ThrowFehler not coming back.
    switch (wpTyp) {
    case CWPumpe2::TYP_SOLE:
    case CWPumpe2::TYP_WASSER:
    case CWPumpe2::TYP_DIREKT:
        return quellTemp;
    case CWPumpe2::TYP_LUFT:
        return aussenTemp;
    case CWPumpe2::TYP_ABLUFT:
        return 20.0f;
    default:
        ThrowFehler(txt::SwitchWrong, CTsmString(label));
    }
}

} // namespace

IWPDokument* CAuswertManager::AktivesDokument()
{
    // Null has two causes here, no model context or a context without an active document, and
    // callers see no difference between them.
    IModellKontext* kontext = IModellKontext::instance();
    return kontext ? kontext->AktivesDokument() : nullptr;
}

// ---- Operating points and bivalent coverage ---------------------------------------------------

float CAuswertManager::GetMonatsFaktor(uint16_t monat, float tage)
{
    // Rows are chosen by the yearly day count, columns by month (0 = January). The entries of a
    // row add up to about 1, so a row spreads its days over the year; the fewer the days, the more
    // they gather in winter. A changed entry needs a counterweight in its row.
    static constexpr float kFaktoren[5][12] = {
        {0.09f, 0.09f, 0.09f, 0.09f, 0.09f, 0.09f, 0.0f, 0.09f, 0.09f, 0.09f, 0.09f, 0.09f},
        {0.11f, 0.11f, 0.11f, 0.11f, 0.11f, 0.0f, 0.0f, 0.0f, 0.11f, 0.11f, 0.11f, 0.11f},
        {0.15f, 0.15f, 0.14f, 0.14f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.14f, 0.14f, 0.15f},
        {0.2f, 0.2f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.2f, 0.2f},
        {0.33f, 0.33f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.33f},
    };
    // A month outside the table gets no days instead of an error, unlike the month checks of the
    // non-static methods below.
    if (monat >= 12)
        return 0.0f;
    // The limits are exclusive: exactly 200 days still use row 1, and 30 days or fewer stay in row
    // 4. For example 120 days select row 2, so January gets 0.15 * 120 = 18 days and May none.
    int zeile = 4;
    if (tage > 200.0f)
        zeile = 0;
    else if (tage > 160.0f)
        zeile = 1;
    else if (tage > 100.0f)
        zeile = 2;
    else if (tage > 30.0f)
        zeile = 3;
    return kFaktoren[zeile][monat];
}

bool CAuswertManager::MussZugeheiztWerden(uint16_t monat, CKombiWQuelle2* kombi, CWPumpe2* wp, CHaus2* haus,
                                          CTarif2*)
{
    // A user exception from any step inside leaves as NoResults with this method's label, so
    // callers never see the first cause.
    try {
        if (!kombi || !wp || !haus)
            ThrowFehler(0);
        // Plants in any other operating mode end here with false, before the heat pump type or the
        // weather days are looked at.
        if (!kombi->IstMonoEnergetisch() && !kombi->IstBiValent())
            return false;
        const int typ = WertInt(wp->getWert(DID_MedienTyp));
        if (typ < 0 || typ > 4)
            ThrowFehler(txt::SwitchWrong, u"CAuswertManager::MussZugeheiztWerden");
        // The second source is taken from the bound engine state, while the other objects come in
        // as parameters.
        if (typ == CWPumpe2::TYP_ABLUFT && !WertGesetzt(wp->getWert(DID_PHI)) && m_pQuelle2)
            ThrowFehler(0);
        const int bivTemp = kombi->GetDimPunktTemp();
        const float* tage = Wettertage(haus);
        float summe = 0.0f;
        // Bin t lies at index t + 50, so -50 to 12 °C fill the 63 entries and the limit of 12
        // keeps a high bivalence temperature inside the array. The bivalence temperature itself is
        // not counted, and bins under 0.1 days are ignored.
        for (int t = -50; t < bivTemp && t <= 12; ++t) {
            if (tage[t + 50] >= 0.1f)
                summe += tage[t + 50];
        }
        // A month counts only from more than 0.09 days below the point. With 25 days a year,
        // January gets 0.33 * 25 = 8.25 days and answers true, April gets 0 and answers false. A
        // sum of 0 is always false.
        return GetMonatsFaktor(monat, summe) * summe > 0.09f;
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"CAuswertManager::MussZugeheiztWerden");
    }
}

bool CAuswertManager::ZuheizungNoetig(uint16_t monat)
{
    if (!m_pKombi || !m_pWPumpe || !m_pHaus)
        ThrowFehler(0);
    return MussZugeheiztWerden(monat, m_pKombi, m_pWPumpe, m_pHaus, m_pTarif);
}

void CAuswertManager::MomentaneLeistung(uint16_t monat, float quellTemp, float vorlauf, float& quelle,
                                        float& heiz, float& elektro)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::MomentaneLeistung");
    if (!m_pWPumpe || !m_pHaus || !m_pTarif)
        ThrowFehler(0);
    // The same design temperatures go into all three calls, so that source output, heating output
    // and electrical input describe one and the same operating point.
    const float auslVorlauf = m_pHaus->GetAuslegungVorlauf();
    const float auslRuecklauf = m_pHaus->GetAuslegungRuecklauf();
    IWPDokument* dokument = AktivesDokument();
    m_pWPumpe->WPLeistungMonat(CWPumpe2::WP_QUELLE, quellTemp, vorlauf, auslVorlauf, auslRuecklauf, quelle,
                               dokument, monat);
    m_pWPumpe->WPLeistungMonat(CWPumpe2::WP_HEIZ, quellTemp, vorlauf, auslVorlauf, auslRuecklauf, heiz,
                               dokument, monat);
    m_pWPumpe->WPLeistungMonat(CWPumpe2::WP_ELEKTRO, quellTemp, vorlauf, auslVorlauf, auslRuecklauf, elektro,
                               dokument, monat);
}

void CAuswertManager::MomentaneLeistung(uint16_t monat, float quellTemp, float& quelle, float& heiz,
                                        float& elektro)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::MomentaneLeistung");
    // The house and the tariff are used here before the other overload can check them, so the test
    // has to be repeated.
    if (!m_pWPumpe || !m_pHaus || !m_pTarif)
        ThrowFehler(0);
    float vorlauf = 0.0f;
    m_pHaus->MomentaneVorlaufTemp(monat, SperrFaktor(m_pTarif), vorlauf, false);
    MomentaneLeistung(monat, quellTemp, vorlauf, quelle, heiz, elektro);
}

void CAuswertManager::MomentanerHeizbedarf(uint16_t monat, float quellTemp, float wwLeistung,
                                           SBetriebspunkte& out)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::MomentanerHeizbedarf");
    if (!m_pHaus)
        ThrowFehler(0);
    float bedarf = 0.0f;
    // The demand comes from the house's monthly figure, not from the day bins. The two need not
    // agree exactly, which is why the split below limits its results at 0.
    m_pHaus->MomHeizbedarf(monat, bedarf, true);
    MomHeizbedarfDurchWP(monat, bedarf, m_pWPumpe, m_pKombi, m_pHaus, m_pTarif, quellTemp, wwLeistung, out);
}

void CAuswertManager::MomHeizbedarfDurchWP(uint16_t monat, float bedarf, CWPumpe2* wp, CKombiWQuelle2* kombi,
                                           CHaus2* haus, CTarif2* tarif, float quellTemp, float wwLeistung,
                                           SBetriebspunkte& out)
{
    try {
        if (!wp || !kombi || !haus || !tarif)
            ThrowFehler(0);
        // These defaults describe a heat pump that covers everything at the given source
        // temperature. When the early return below is taken, leistung1 and wwLeistung1 stay 0, so
        // HeizEnergie and WarmwasserEnergie give point 1 no hours and book the whole month at
        // point 2.
        out = SBetriebspunkte();
        out.bedarf = bedarf;
        out.wpAnteil = bedarf;
        out.wwAnteil = wwLeistung;
        out.quellTemp1 = quellTemp;
        out.quellTemp2 = quellTemp;
        const float faktor = SperrFaktor(tarif);
        haus->MomentaneVorlaufTemp(monat, faktor, out.vorlauf, false);
        const int typ = WertInt(wp->getWert(DID_MedienTyp));
        if (!MussZugeheiztWerden(monat, kombi, wp, haus, tarif)) {
            // The heat pump runs alone every day of the month, as far as its output reaches.
            float zusatzHeiz = 0.0f;
            float zusatzWW = 0.0f;
            // Starting at -50 °C takes in every bin, since no bivalence point divides this month.
            // The sums must start at 0 because FehlendeLeistung adds to them.
            FehlendeLeistung(monat, -50, tarif, typ, std::trunc(wp->getMVT(quellTemp)), wp, quellTemp,
                             wwLeistung, Wettertage(haus), haus, zusatzHeiz, zusatzWW);
            // Energy over the 720 hours of a month gives mean power: 360 kWh missing is 0.5 kW, so
            // a demand of 4 kW leaves the heat pump 3.5 kW.
            out.wpAnteil = std::max(bedarf - zusatzHeiz / kStunden, 0.0f);
            out.wwAnteil = std::max(wwLeistung - zusatzWW / kStunden, 0.0f);
            return;
        }

        // A fixed-speed exhaust-air heat pump cannot share a month.
        if (typ == CWPumpe2::TYP_ABLUFT && !WertGesetzt(wp->getWert(DID_PHI)))
            ThrowFehler(0);
        const int bivTemp = kombi->GetDimPunktTemp();
        // The fraction is dropped: a maximum flow temperature of 54.9 becomes 54, and a day
        // needing 54.5 is then out of the heat pump's reach.
        const float maxVorlauf = std::trunc(wp->getMVT(quellTemp));
        float klimaTemp = 0.0f;
        haus->GetKlimaMonatsTemp(monat, klimaTemp);
        STagesklassen k;
        // This call clears k and must come before FehlendeLeistung, which adds to its additional
        // energies. It takes the bins below bivTemp and the next call those from bivTemp up, so no
        // bin is counted twice.
        HeizbedarfDurchWP(monat, bivTemp, kombi->IstMonoBiParallel(), tarif, typ, maxVorlauf, wp, quellTemp,
                          klimaTemp, wwLeistung, Wettertage(haus), haus, k);
        // At and above the bivalence point the heat pump runs alone, as far as its output reaches.
        FehlendeLeistung(monat, bivTemp, tarif, typ, maxVorlauf, wp, quellTemp, wwLeistung, Wettertage(haus),
                         haus, k.zusatzHeiz, k.zusatzWW);
        out.quellTemp1 = k.quellTemp1;
        out.vorlauf = k.vorlauf;
        out.quellTemp2 = k.quellTemp2;
        out.wpAnteil = std::max(bedarf - k.zusatzHeiz / kStunden, 0.0f);
        out.wwAnteil = std::max(wwLeistung - k.zusatzWW / kStunden, 0.0f);
        // The heat pump's power below the bivalence point over its free hours of the month.
        const float frei = kStunden - tarif->GetMonatsSperrStunden();
        // When the blocked hours fill the month there is nothing to divide by. The negated
        // comparison also catches a value that is not a number.
        if (!(frei > 0.0f))
            ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::MomHeizbedarfDurchWP");
        // With 80 blocked hours, 1280 kWh over 640 free hours give 2 kW. The cap at the heat
        // pump's whole part keeps the rest for point 2, wpAnteil less leistung1, from turning
        // negative.
        out.leistung1 = std::min(k.energieWP / frei, out.wpAnteil);
        out.wwLeistung1 = std::min(k.energieWW / frei, out.wwAnteil);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"CAuswertManager::MomHeizbedarfDurchWP");
    }
}

void CAuswertManager::HeizbedarfDurchWP(uint16_t monat, int bivTemp, bool parallel, CTarif2* tarif, int wpTyp,
                                        float maxVorlauf, CWPumpe2* wp, float quellTemp, float klimaTemp,
                                        float wwLeistung, const float tage[63], CHaus2* haus,
                                        STagesklassen& out)
{
    static constexpr const char16_t* kLabel = u"CAuswertManager::HeizbedarfDurchWP";
    out = STagesklassen();
    if (!haus || !tarif)
        ThrowFehler(0);
    const float faktor = SperrFaktor(tarif);
    const float sperr = tarif->GetSperrStunden();
    const float lauf = 24.0f - sperr; // hours a day the tariff lets the heat pump run
    const float auslVorlauf = haus->GetAuslegungVorlauf();
    const float auslRuecklauf = haus->GetAuslegungRuecklauf();
    // Without a heat pump the limit lies below every bin and excludes none. A null heat pump is
    // accepted as long as no bin asks for its output.
    const float minLuft = wp ? static_cast<float>(WertInt(wp->getWert(DID_MinLuftTemp))) : -1000.0f;

    double kum = 0.0;       // days per year from -50 °C up to the bin
    double tageMonat = 0.0; // days of the month below the bivalence point
    double summeT = 0.0;
    double summeTs = 0.0;
    double summeTsAlle = 0.0;
    double summeVorlauf = 0.0;
    double stundenWP = 0.0;
    double zusatzHeiz = 0.0;
    double zusatzWW = 0.0;
    double energieWP = 0.0;
    double energieWW = 0.0;
    for (int t = -50; t < bivTemp && t <= 12; ++t) {
        const float d = tage[t + 50];
        if (!(d >= 0.1f))
            continue;
        // The factor is chosen anew for each bin from the days counted so far, so the coldest bins
        // fall into the winter months only. With bins of 20 and then 30 days, January gets 0.33 *
        // 20 = 6.6 and 0.2 * 30 = 6 days, March gets 0 and 6.
        kum += d;
        const double dm = static_cast<double>(GetMonatsFaktor(monat, static_cast<float>(kum))) * d;
        tageMonat += dm;
        const auto aussen = static_cast<float>(t);
        float p = 0.0f;
        haus->GetMonatsHeizbedarf(aussen, p, true);
        float vorlauf = 0.0f;
        haus->MomentaneVorlaufTemp(aussen, faktor, vorlauf, true);
        const float ts = QuellTempNachTyp(wpTyp, quellTemp, aussen, kLabel);

        // Without parallel operation every bin below the point goes to the additional generator.
        // The running hours then stay 0, and the means of point 1 are filled by the fallback near
        // the end.
        if ((wpTyp == CWPumpe2::TYP_LUFT && aussen < minLuft) || !parallel) {
            // The additional generator takes the bin.
            zusatzHeiz += p * dm * 24.0;
            zusatzWW += wwLeistung * dm * 24.0;
        } else {
            float q1 = 0.0f;
            // If the bin needs a hotter flow than the heat pump reaches, its output stays 0 and
            // the bin is handled as one for which it is too small.
            if (maxVorlauf >= vorlauf) {
                if (!wp)
                    ThrowFehler(txt::DataMissingOrWrong, kLabel);
                wp->WPLeistung(CWPumpe2::WP_HEIZ, ts, vorlauf, auslVorlauf, auslRuecklauf, q1, -1.0f, -1.0f);
            }
            // The output is cut into the part heating needs and the spare part for hot water. With
            // 10 kW output, a factor of 1.2 and 6 kW demand, heating uses 7.2 kW and 2.8 kW are
            // spare.
            float q2 = std::max(q1 - faktor * p, 0.0f); // spare output
            const float q1Genutzt = q1 - q2;
            // The 0.01 kW margin keeps rounding in the subtraction above from turning a covered
            // bin into a shortage.
            if (q1Genutzt + 0.01f < faktor * p) {
                // The heat pump is too small for the bin.
                zusatzHeiz += std::max((p * 24.0 - q1Genutzt * lauf) * dm, 0.0);
                zusatzWW += wwLeistung * dm * 24.0;
            } else {
                // Both are energies of one day. If the spare output suffices, q2 shrinks to what
                // hot water needs; otherwise it stays whole and only the difference goes to the
                // additional generator.
                const double a = wwLeistung * 24.0;
                const double b = q2 * lauf;
                if (a <= b)
                    q2 = faktor * wwLeistung;
                else
                    zusatzWW += (a - b) * dm;
            }
            const float summeQ = q1Genutzt + q2;
            // The running hours are split in proportion to the two powers, and each power counts
            // only for its own hours. For one day of 20 hours, 6 kW heating and 2 kW hot water
            // give 15 h * 6 kW = 90 kWh and 5 h * 2 kW = 10 kWh. The test avoids dividing by 0
            // when neither runs.
            if (summeQ > 0.0f) {
                energieWP += q1Genutzt / summeQ * dm * lauf * q1Genutzt;
                energieWW += q2 / summeQ * dm * lauf * q2;
            }
            // These means count only bins in which the heat pump delivers, weighted by its running
            // hours, unlike the sums below that use full days.
            if (q1Genutzt > 0.0f || q2 > 0.0f) {
                summeTs += ts * dm * lauf;
                summeVorlauf += vorlauf * dm * lauf;
                stundenWP += dm * lauf;
            }
        }
        // The mean bin temperature counts every bin below the point, whoever covers it.
        summeT += t * dm * 24.0;
        summeTsAlle += ts * dm * 24.0;
    }

    const double hb = tageMonat * 24.0; // the month's hours below the bivalence point
    // The source temperature over the whole month, from which the part below the point is
    // subtracted later.
    const float tm = QuellTempNachTyp(wpTyp, quellTemp, klimaTemp, kLabel);
    double tb = klimaTemp;
    double tsb = tm;
    // With hardly any hours below the point the monthly means set above stay in force, which also
    // avoids dividing by 0.
    if (hb > 0.1) {
        tb = summeT / hb;
        // For air the mean below the point may not exceed the month's mean, or the hours above the
        // point would come out colder than the month.
        if (wpTyp == CWPumpe2::TYP_LUFT)
            tb = std::min(tb, static_cast<double>(klimaTemp));
        tsb = wpTyp == CWPumpe2::TYP_LUFT ? tb : summeTsAlle / hb;
    }
    // The hours above the point; a month wholly below it keeps the means below.
    const double rest = kStunden - hb;
    // The two parts must average to the month's mean. At a monthly source temperature of 2 °C and
    // 240 hours at -4 °C, the other 480 hours get (1440 + 960) / 480 = 5 °C.
    const bool mitRest = rest > 0.1;
    out.quellTemp2 = static_cast<float>(mitRest ? (tm * kStunden - hb * tsb) / rest : tsb);
    if (stundenWP > 0.1) {
        out.quellTemp1 = static_cast<float>(summeTs / stundenWP);
        out.vorlauf = static_cast<float>(summeVorlauf / stundenWP);
    } else {
        // The heat pump never ran below the point, so point 1 takes the source temperature of
        // point 2, and its flow temperature follows from the outside temperature of the hours
        // above the point.
        out.quellTemp1 = out.quellTemp2;
        float aussen = 20.0f;
        // For air the source temperature already is the outside temperature. For the ground types
        // it has to be worked out with the same balance from the climate temperature, while
        // exhaust air keeps the fixed 20 °C.
        if (wpTyp == CWPumpe2::TYP_LUFT)
            aussen = out.quellTemp2;
        else if (wpTyp != CWPumpe2::TYP_ABLUFT)
            aussen = static_cast<float>(mitRest ? (klimaTemp * kStunden - hb * tb) / rest : tb);
        haus->MomentaneVorlaufTemp(aussen, faktor, out.vorlauf, false);
    }
    out.energieWP = static_cast<float>(energieWP);
    out.energieWW = static_cast<float>(energieWW);
    out.zusatzHeiz = static_cast<float>(zusatzHeiz);
    out.zusatzWW = static_cast<float>(zusatzWW);
}

void CAuswertManager::FehlendeLeistung(uint16_t monat, int abTemp, CTarif2* tarif, int wpTyp,
                                       float maxVorlauf, CWPumpe2* wp, float quellTemp, float wwLeistung,
                                       const float tage[63], CHaus2* haus, float& zusatzHeiz, float& zusatzWW)
{
    static constexpr const char16_t* kLabel = u"CAuswertManager::FehlendeLeistung";
    if (!haus || !tarif || !wp)
        ThrowFehler(0);
    const float faktor = SperrFaktor(tarif);
    const double lauf = 24.0 - tarif->GetSperrStunden();
    const float auslVorlauf = haus->GetAuslegungVorlauf();
    const float auslRuecklauf = haus->GetAuslegungRuecklauf();
    const float minLuft = static_cast<float>(WertInt(wp->getWert(DID_MinLuftTemp)));
    double kum = 0.0;
    double heiz = 0.0;
    double ww = 0.0;
    for (int t = -50; t <= 12; ++t) {
        const float d = tage[t + 50];
        if (!(d >= 0.1f))
            continue;
        // The days are counted from -50 °C up, as below the bivalence point.
        kum += d;
        // Skipped bins must already be in the count. With 120 days below abTemp the next bin uses
        // the row for more than 100 days and April gets a share; without them it would start in
        // the winter row and April would get nothing.
        if (t < abTemp)
            continue;
        const double dm = static_cast<double>(GetMonatsFaktor(monat, static_cast<float>(kum))) * d;
        // Months without a share of the bin are passed over before the house and the heat pump are
        // asked.
        if (!(dm > 0.0))
            continue;
        const auto aussen = static_cast<float>(t);
        float p = 0.0f;
        haus->GetMonatsHeizbedarf(aussen, p, true);
        float vorlauf = 0.0f;
        haus->MomentaneVorlaufTemp(aussen, faktor, vorlauf, true);
        // Output stays 0 when the air is too cold or the flow too hot, so the whole day's heating
        // and hot water count as missing.
        float q = 0.0f;
        if (!(wpTyp == CWPumpe2::TYP_LUFT && aussen < minLuft) && maxVorlauf >= vorlauf)
            wp->WPLeistung(CWPumpe2::WP_HEIZ, QuellTempNachTyp(wpTyp, quellTemp, aussen, kLabel), vorlauf,
                           auslVorlauf, auslRuecklauf, q, -1.0f, -1.0f);
        const double kann = q * lauf;    // the day's heat the heat pump can give
        const double heizTag = p * 24.0; // the day's heating
        const double wwTag = wwLeistung * 24.0;
        // Heating has priority over hot water. If 100 kWh are possible, 90 kWh heating and 24 kWh
        // hot water leave 14 kWh of hot water missing; with 110 kWh heating, 10 kWh of heating and
        // all 24 kWh of hot water are missing.
        if (heizTag > kann) {
            heiz += (heizTag - kann) * dm;
            ww += wwTag * dm;
        } else if (heizTag + wwTag > kann) {
            ww += (heizTag + wwTag - kann) * dm;
        }
    }
    zusatzHeiz += static_cast<float>(heiz);
    zusatzWW += static_cast<float>(ww);
}

void CAuswertManager::HeizEnergie(uint16_t monat, float quellTemp, float anteil, SHeizEnergie& out)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::HeizEnergie");
    out = SHeizEnergie();
    SBetriebspunkte p;
    // Hot water is passed as 0, so the split concerns heating alone; WarmwasserEnergie makes its
    // own call.
    MomentanerHeizbedarf(monat, quellTemp, 0.0f, p);
    // The share scales the powers only. The temperatures and the heat pump's output at them belong
    // to the whole plant, so a smaller share shortens the running time.
    out.bedarf = anteil * p.bedarf;
    out.wpAnteil = anteil * p.wpAnteil;
    const float leistung1 = anteil * p.leistung1;

    // Point 1 below the bivalence point; without power there it runs no hours.
    float quelle1 = 0.0f;
    float heiz1 = 0.0f;
    float el1 = 0.0f;
    float h1 = 0.0f;
    if (leistung1 > 0.0f) {
        MomentaneLeistung(monat, p.quellTemp1, p.vorlauf, quelle1, heiz1, el1);
        // Running time is the needed mean power over the output, times the month: 3 kW needed at 9
        // kW output gives 240 h. An output up to 0.1 kW gives no hours, which avoids a division by
        // nearly 0.
        if (heiz1 > 0.1f)
            h1 = leistung1 / heiz1 * kStunden;
    }
    // Point 2 for the rest of the month.
    float quelle2 = 0.0f;
    float heiz2 = 0.0f;
    float el2 = 0.0f;
    float h2 = 0.0f;
    // This overload takes the month's own flow temperature from the house, since the split
    // supplies one for point 1 only.
    MomentaneLeistung(monat, p.quellTemp2, quelle2, heiz2, el2);
    if (heiz2 > 0.1f)
        h2 = (out.wpAnteil - leistung1) / heiz2 * kStunden;
    out.laufzeit = h1 + h2;
    out.quellEnergie = h1 * quelle1 + h2 * quelle2;
    // Without running hours a weighted mean is impossible, so the powers of point 2 are reported,
    // while running time and source energy stay near 0.
    if (h1 + h2 <= 0.1f) {
        out.heizLeistung = heiz2;
        out.quellLeistung = quelle2;
        out.elLeistung = el2;
    } else {
        const float h = h1 + h2;
        out.heizLeistung = (h1 * heiz1 + h2 * heiz2) / h;
        out.quellLeistung = (h1 * quelle1 + h2 * quelle2) / h;
        out.elLeistung = (h1 * el1 + h2 * el2) / h;
    }
}

void CAuswertManager::WarmwasserEnergie(uint16_t monat, float anteil, CWawaDaten& w)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CAuswertManager::WarmwasserEnergie");
    if (!m_pWPumpe || !m_pHaus)
        ThrowFehler(0);
    // The brine temperature of the month before is used. Adding 11 instead of subtracting 1 keeps
    // the index in range: January (0) reads December (11).
    const float mvt = m_pWPumpe->getMVT(SoleTemp[(monat + 11) % 12]);
    // Converting a float outside the range of int, or one that is not a number, is undefined in
    // C++, so such values become 0 first.
    w.m_iMaxVorlaufTemp = (mvt > -1.0e9f && mvt < 1.0e9f) ? static_cast<int>(mvt) : 0;
    m_pHaus->WarmwasserEnergie(monat, w, m_fWWBedarf, false);

    // The question comes first: a plant that cannot answer it fails here, in its hot water.
    const bool zuheizen = ZuheizungNoetig(monat);
    float ww = w.m_fWWEnergie / kStunden;
    SBetriebspunkte p;
    bool geteilt = false;
    // The split is worked out only if the house's result needs electrical input, hot water is set
    // to come from the heat pump and the type is not exhaust air. Otherwise p keeps its zeros and
    // the result is just scaled.
    if (w.m_fElEnergie > 0.01f && WertInt(m_pHaus->getWert(DID_WWmitWP)) == 1 &&
        WPTyp() != CWPumpe2::TYP_ABLUFT) {
        // The month is shared with the additional generator when the plant needs it below its
        // bivalence point or when the heat pump lacks the output on some of its days.
        MomentanerHeizbedarf(monat, w.m_fQuellTemp, ww, p);
        // Both sides are still powers of the whole month; the share is applied only afterwards.
        geteilt = zuheizen || p.wwAnteil < ww;
    }
    if (geteilt) {
        ww *= anteil;
        const float wwAnteil = p.wwAnteil * anteil;
        const float ww1 = p.wwLeistung1 * anteil;
        // The house's figures are replaced by the sums over the two operating points. The
        // additional generator's energy is not cleared, because the house's own amount goes into
        // the next sum.
        w.m_fElEnergie = 0.0f;
        w.m_fQuellEnergie = 0.0f;
        w.m_fLaufzeit = 0.0f;
        // With 0.5 kW needed and 0.4 kW from the heat pump, 0.1 * 720 = 72 kWh are added to the
        // share of what the house already booked.
        w.m_fZEEnergie = (ww - wwAnteil) * kStunden + anteil * w.m_fZEEnergie;

        float quelle = 0.0f;
        float heiz = 0.0f;
        float el = 0.0f;
        MomentaneLeistung(monat, p.quellTemp1, p.vorlauf, quelle, heiz, el);
        // If the month is split only for lack of output, ww1 is 0 and all hours fall to point 2.
        const float h1 = heiz > 0.1f ? ww1 / heiz * kStunden : 0.0f;
        w.m_fLaufzeit += h1;
        w.m_fQuellEnergie += h1 * quelle;
        w.m_fElEnergie += h1 * el;
        MomentaneLeistung(monat, p.quellTemp2, quelle, heiz, el);
        const float h2 = heiz > 0.1f ? (wwAnteil - ww1) / heiz * kStunden : 0.0f;
        w.m_fLaufzeit += h2;
        w.m_fQuellEnergie += h2 * quelle;
        w.m_fElEnergie += h2 * el;
        w.m_fWWEnergie = ww * kStunden;
    } else {
        w.m_fWWEnergie *= anteil;
        w.m_fElEnergie *= anteil;
        w.m_fZEEnergie *= anteil;
        w.m_fQuellEnergie *= anteil;
        w.m_fLaufzeit *= anteil;
    }
}

void CAuswertManager::EnergieUnterBivalenz(CHaus2* haus, int bivTemp, bool abziehen, CTarif2*, float p0,
                                           float& tage, float& energie)
{
    tage = 0.0f;
    energie = 0.0f;
    if (!haus)
        ThrowFehler(0);
    float wetter[63];
    // The method is static and reads the weather days itself instead of using those the engine
    // keeps for a run.
    CTsmdatenProvider2::get().getWetterTage(haus->getWert(DID_Wetterort).GetStringVal(), wetter,
                                            haus->getWert(DID_Klimaort).GetStringVal());
    // p0 is passed by value, so the demand put in here does not reach the caller.
    if (p0 < 0.0f)
        haus->GetMonatsHeizbedarf(static_cast<float>(bivTemp), p0, true);
    for (int t = -50; t < bivTemp && t <= 12; ++t) {
        const float d = wetter[t + 50];
        if (!(d >= 0.1f))
            continue;
        // Days count whatever their demand, energy only from p0 up. For 10 days at 8 kW and p0 of
        // 5 kW, the energy is 3 * 10 * 24 = 720 kWh with abziehen and 1920 kWh without.
        tage += d;
        float p = 0.0f;
        haus->GetMonatsHeizbedarf(static_cast<float>(t), p, true);
        if (p >= p0)
            energie += (abziehen ? p - p0 : p) * d * 24.0f;
    }
}
