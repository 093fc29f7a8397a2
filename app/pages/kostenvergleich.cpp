/*
 * Works out yearly costs for the heat pump and five rival systems from the prices held, then
 * averages them over several years. SetzeWaerme and MerkeZweiterETKosten supply the heat, the pump
 * energy and the base amount that Berechne relies on, so they come first. Berechne writes its
 * totals into the members; Durchschnitt runs it once per year on raised prices, collects the
 * totals and puts the earlier state back.
 */
#include "kostenvergleich.h"

#include <app/models/bkvergleichrechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/optionsmanager.h>
#include <framework/ui.h>

#include <algorithm>
#include <cmath>

namespace {

// Systems of the second carrier by its kind.
constexpr int kZweiterIndex[5] = {2, 1, 4, 5, 3};

int64_t Abgeschnitten(double wert)
{
    // A double outside the int64_t range has no defined conversion, so the value is limited first;
    // up to 9.0e15 a double also holds every whole number exactly.
    return static_cast<int64_t>(std::trunc(std::clamp(wert, -9.0e15, 9.0e15)));
}

} // namespace

int CKostenVergleich::ZweiterETIndex(int zweiterET)
{
    if (zweiterET < 0 || zweiterET > 4)
        ThrowFehler(txt::SwitchWrong, u"GetKostenZweiterET");
    return kZweiterIndex[zweiterET];
}

bool CKostenVergleich::IstBivalent() const
{
    return CWQuelle2::IstBiValent(m_nBetriebsweise);
}

void CKostenVergleich::SetzeWaerme(unsigned int leistungHUP, unsigned int laufzeitHUP)
{
    // More solar heat than yearly heat leaves nothing to deliver, not a negative amount.
    const double solar = std::trunc(static_cast<double>(m_fSolarHeizung) + m_fSolarWasser);
    // A solar sum that is not finite counts as 0. With 20000 kWh of heat and yields of 3000.6 and
    // 1500.5, the sum 4501.1 is cut to 4501 and 15499 kWh remain.
    const double waerme = static_cast<double>(m_nJahresWaerme) - (std::isfinite(solar) ? solar : 0.0);
    m_nE = waerme > 0.0 ? static_cast<unsigned int>(std::min(waerme, 4294967295.0)) : 0u;
    // The product is formed in 64 bits because watts times hours can exceed 32; 80 W for 5000 h
    // gives 400 kWh.
    m_nA1 = static_cast<unsigned int>(static_cast<uint64_t>(leistungHUP) * laufzeitHUP / 1000u);
}

bool CKostenVergleich::ZweiterETKosten(int64_t& kosten) const
{
    // Set before any return, so MerkeZweiterETKosten can ignore the result and stores 0 when no
    // cost can be given.
    kosten = 0;
    if (!IstBivalent())
        return true;
    const SBetriebsKosten& paar = m_paare[ZweiterETIndex(m_nZweiterET)];
    if (paar.wirkungsgrad <= 0)
        return false;
    kosten = GetEnergieKosten(static_cast<float>(m_fZweiterETEnergie / (paar.wirkungsgrad * 0.01)),
                              paar.preis, 100);
    return true;
}

void CKostenVergleich::MerkeZweiterETKosten()
{
    int64_t kosten = 0;
    ZweiterETKosten(kosten);
    m_nS0 = static_cast<int>(kosten);
}

bool CKostenVergleich::Berechne(bool meldungen)
{
    // A false return can leave some totals computed and the rest 0, so the results count only
    // after true.
    const auto negativ = [meldungen] {
        if (meldungen)
            MsgBox(txt::HeatPumpCostsNegative, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    };
    for (int i = 0; i < 6; ++i) {
        m_nSumme[i] = 0;
        m_bVerfuegbar[i] = true;
    }
    m_nZweiterAnteil = m_nZweiterETKosten;
    const float pumpenPreis = m_paare[0].preis;
    const unsigned int c1 =
        static_cast<unsigned int>(std::max<int64_t>(Abgeschnitten(m_nA1 * pumpenPreis * 0.01), 0));
    const unsigned int c2 =
        static_cast<unsigned int>(std::max<int64_t>(Abgeschnitten(m_nA2 * pumpenPreis * 0.01), 0));

    if (m_bFlags[0]) {
        const int64_t wp = static_cast<int64_t>(m_nWPKosten) + m_nZusatz[0];
        if (wp < 0)
            return negativ();
        int64_t s = 0;
        m_bVerfuegbar[0] = ZweiterETKosten(s);
        // Only the second carrier's change since the base amount is added: 1500 with a base of 800
        // and a present cost of 900 gives 1600.
        m_nSumme[0] = m_bVerfuegbar[0] ? wp + (s - m_nS0) : 0;
        if (m_nSumme[0] < 0)
            return negativ();
    }
    for (int i = 1; i < 6; ++i) {
        if (!m_bFlags[i])
            continue;
        // Systems 4 and 5 do not bear the boilers' heating circulation pumps.
        const unsigned int fest = i <= 3 ? c1 + c2 : c2;
        if (m_paare[i].wirkungsgrad <= 0) {
            m_bVerfuegbar[i] = false;
            continue;
        }
        bool gueltig = false;
        m_nSumme[i] = CBKVergleichRechnung::BerechneJahresKosten(
            m_nE, m_paare[i].wirkungsgrad, m_paare[i].preis, m_nZusatz[i], fest, &gueltig);
        if (!gueltig)
            return negativ();
    }

    if (IstBivalent() && m_bFlags[0]) {
        const int32_t zusatz = m_nZusatz[ZweiterETIndex(m_nZweiterET)];
        m_nSumme[0] += zusatz;
        m_nZweiterAnteil += zusatz;
        if (zusatz == 0 && meldungen) {
            CTsmString name;
            GetOptionsManager()->GetStringOption(OPT_NameZET, name);
            CTsmString text;
            text.Format(txt::NoAdditionalCostsForSecond,
                        GetZweiterETNameImSatz(static_cast<unsigned int>(m_nZweiterET), name));
            MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
        }
    }
    return true;
}

bool CKostenVergleich::Durchschnitt(float steigerung, unsigned int jahre, bool mitWartung, int64_t out[7])
{
    std::fill_n(out, 7, 0);
    std::fill_n(m_bDurchschnittVerfuegbar, 6, true);
    if (jahre == 0)
        return false;
    int64_t summe[6];
    std::copy(m_nSumme, m_nSumme + 6, summe);
    bool verfuegbar[6];
    std::copy(m_bVerfuegbar, m_bVerfuegbar + 6, verfuegbar);
    const int64_t anteil = m_nZweiterAnteil;
    SBetriebsKosten paare[6];
    std::copy(m_paare, m_paare + 6, paare);
    const int wpKosten = m_nWPKosten;
    const int zweiterKosten = m_nZweiterETKosten;
    // Berechne works on the members, so both returns after its first run must undo the changes
    // made to them.
    const auto zurueck = [&] {
        std::copy(summe, summe + 6, m_nSumme);
        std::copy(verfuegbar, verfuegbar + 6, m_bVerfuegbar);
        m_nZweiterAnteil = anteil;
        std::copy(paare, paare + 6, m_paare);
        m_nWPKosten = wpKosten;
        m_nZweiterETKosten = zweiterKosten;
    };

    int32_t wartung[7] = {};
    if (!mitWartung) {
        CBKVergleichRechnung::GetZusatzKostenSummen(wartung[0], wartung[1], wartung[2], wartung[3],
                                                    wartung[4], wartung[5], wartung[6], m_bFlags[0],
                                                    m_nBetriebsweise, m_nZweiterET);
        // Berechne adds the second carrier's additional costs to total 0 as well, so its servicing
        // comes off there too.
        if (IstBivalent())
            wartung[0] += wartung[6];
    }

    // Prices rise after each year's run, so the first year counts at present prices: 10 Ct at 5 %
    // is 10, then 10.5.
    const double f = 1.0 + steigerung * 0.01;
    double h = wpKosten;
    double p = zweiterKosten;
    for (unsigned int jahr = 0; jahr < jahre; ++jahr) {
        m_nWPKosten = static_cast<int>(std::clamp(h, -2147483648.0, 2147483647.0));
        m_nZweiterETKosten = static_cast<int>(std::clamp(p, -2147483648.0, 2147483647.0));
        if (!Berechne(false)) {
            std::fill_n(out, 7, 0);
            zurueck();
            return false;
        }
        for (int i = 0; i < 6; ++i) {
            if (!m_bFlags[i])
                continue;
            if (!m_bVerfuegbar[i])
                m_bDurchschnittVerfuegbar[i] = false;
            out[i] += m_nSumme[i] - wartung[i];
        }
        out[6] += m_nZweiterAnteil - wartung[6];
        for (SBetriebsKosten& paar : m_paare)
            paar.preis = static_cast<float>(paar.preis * f);
        h = std::trunc((h - p) * f + p * f);
        p = std::trunc(p * f);
    }
    // A negative sum becomes 0 before the division, which drops the fraction: 3200 over 3 years
    // gives 1066.
    for (int i = 0; i < 7; ++i)
        out[i] = std::max<int64_t>(out[i], 0) / jahre;
    zurueck();
    return true;
}
