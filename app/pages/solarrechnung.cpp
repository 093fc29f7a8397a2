/*
 * Spreads the solar heat of each month over space heating, hot water and ground, and evaluates the
 * electricity the project then needs. BerechneSolarEinspeisung does this for the lists it is
 * given, stores the result and repeats once if the ground feed was too cold. Optimiere runs it for
 * four fixed orders and then puts together, month by month, the order with the least electricity.
 * Destination codes are 1 hot water, 2 space heating, 3 ground and 0 none.
 */
#include "solarrechnung.h"

#include <app/frame/solardokument.h>
#include <app/models/auswertdaten.h>
#include <app/models/auswertmanager.h>
#include <app/models/korvexergebnisse.h>
#include <app/services/fehler.h>
#include <app/services/solar.h>
#include <datalib/solaregewinne.h>
#include <datalib/texthelpers.h>
#include <framework/userexception.h>

#include <limits>
#include <memory>

// The callback may be empty; the calculation then starts without a check.
CSolarRechnung::CSolarRechnung(ISolarDokument& doc, const CTsmString& solarName, SolarZiele& ziele,
                               Vorbedingungen vorbedingungen)
    : m_doc(doc), m_strSolar(solarName), m_ziele(ziele), m_vorbedingungen(std::move(vorbedingungen))
{
}

bool CSolarRechnung::BerechneSolarEinspeisung(CSolareGewinne& heizung, CSolareGewinne& warmwasser,
                                              CSolareGewinne& erdreich, CKorvexErgebnisse& ergebnisse,
                                              CAuswertDaten& jahr, float strom[12], bool* ok)
{
    // Set first, so that every early return reports a failure. The return value has another
    // meaning: it tells whether ground temperatures were raised, even if a later step failed.
    if (ok)
        *ok = false;
    if (m_vorbedingungen && !m_vorbedingungen())
        return false;
    bool angehoben = false;
    bool zweiter = false;
    try {
        // At most two passes. If the first evaluation finds the ground feed too cold, the
        // temperatures are raised and everything is calculated again. If the second finds the
        // same, they are raised once more and the loop ends as a success.
        for (;;) {
            // A distribution that failed showed its message; nothing of it is stored.
            if (!m_doc.DoSolarEinspeisung(m_ziele[0], m_ziele[1], m_ziele[2], &heizung, &warmwasser,
                                          &erdreich))
                return angehoben;
            // The evaluation receives neither lists nor gains as arguments, so both are stored
            // before it runs. The gains are filed under the destination code, not under the
            // priority.
            m_doc.SetSolarWohin(m_ziele[0], 1, false);
            m_doc.SetSolarWohin(m_ziele[1], 2, false);
            m_doc.SetSolarWohin(m_ziele[2], 3, true);
            ISolar::SetSolareGewinne(m_strSolar, 2, heizung);
            ISolar::SetSolareGewinne(m_strSolar, 1, warmwasser);
            ISolar::SetSolareGewinne(m_strSolar, 3, erdreich);

            // The mark may only be set during the evaluation. The inner catch makes sure that it
            // is reset after an exception too.
            m_doc.SetSolarIteration(1);
            bool ausgewertet = true;
            try {
                m_doc.BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
            } catch (const fw::UserException&) {
                ausgewertet = false;
            }
            m_doc.SetSolarIteration(0);
            // Without an evaluation neither its electricity nor its feed temperatures exist.
            if (!ausgewertet) {
                FehlerMsg(txt::NoResults, u"DoSolarEinspeisung");
                return angehoben;
            }
            if (m_doc.GetSolarIterationStatus() != 1)
                break;

            // The feed into the ground was too cold: the temperatures the evaluation raised,
            // plus the exchanger losses of the feed.
            CAuswertManager::SetAlleUngueltig();
            float temps[12];
            m_doc.GetSolarTemps(temps);
            const unsigned int verlust = ISolar::GetTauscherVerluste(m_strSolar, 3);
            // Only the temperature changes, the amount of heat stays: with losses of 3 and a
            // raised temperature of 5.5, the month gets 8.5.
            for (uint16_t m = 0; m < 12; ++m)
                erdreich.SetGewinn(m, static_cast<float>(verlust) + temps[m], erdreich.GetGewinnWert(m), 1);
            ISolar::SetSolareGewinne(m_strSolar, 3, erdreich);
            angehoben = true;
            if (zweiter)
                break;
            zweiter = true;
        }
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoResults, u"DoSolarEinspeisung");
        return angehoben;
    }
    if (ok)
        *ok = true;
    return angehoben;
}

bool CSolarRechnung::Optimiere(bool wwErlaubt, bool erdeErlaubt, CTsmString& trace)
{
    bool geaendert = false;
    trace.clear();
    try {
        CSolareGewinne gespeichert(1);
        ISolar::GetSolareGewinne(m_strSolar, 3, gespeichert);
        CKorvexErgebnisse ergebnisse;
        CAuswertDaten jahr;
        // Per order: the records of space heating, hot water and ground, and the electricity.
        std::array<std::array<std::unique_ptr<CSolareGewinne>, 3>, 4> gewinne;
        float strom[4][12] = {};
        bool gelungen[4] = {};
        for (int o = 0; o < 4; ++o) {
            for (int k = 0; k < 3; ++k) {
                gewinne[o][k] = std::make_unique<CSolareGewinne>(1);
                m_ziele[k] = CUIntArray(12, Ziel(o, k, wwErlaubt, erdeErlaubt));
            }
            // The call stands left of the ||, otherwise the remaining orders would be skipped as
            // soon as one had raised temperatures.
            geaendert = BerechneSolarEinspeisung(*gewinne[o][0], *gewinne[o][1], *gewinne[o][2], ergebnisse,
                                                 jahr, strom[o], &gelungen[o]) ||
                        geaendert;
            // Every order starts from the same feed into the ground.
            ISolar::SetSolareGewinne(m_strSolar, 3, gespeichert);
        }

        trace = CTsmString(QStringLiteral("Monat:\tHeiz\t\tWawa\t\tErde\t\tErde2\n"));
        for (uint16_t m = 0; m < 12; ++m) {
            CTsmString zeile;
            zeile.Format(u"%s:\t%.1f\t-\t%.1f\t-\t%.1f\t-\t%.1f kWh\n",
                         CTsmString::languageText(getMonatAbkIDS(m)), static_cast<double>(strom[0][m]),
                         static_cast<double>(strom[1][m]), static_cast<double>(strom[2][m]),
                         static_cast<double>(strom[3][m]));
            trace += zeile;
        }
        // There is nothing to choose from, but the trace is already filled and can still be shown.
        if (!gelungen[0] && !gelungen[1] && !gelungen[2] && !gelungen[3])
            return geaendert;

        // A failed order never counts as the least electricity.
        const auto wert = [&](int o, uint16_t m) {
            return gelungen[o] ? strom[o][m] : std::numeric_limits<float>::max();
        };
        CSolareGewinne ergebnis[3] = {CSolareGewinne(1), CSolareGewinne(1), CSolareGewinne(1)};
        for (uint16_t m = 0; m < 12; ++m) {
            const int gewaehlt = Reihenfolge(wert(0, m), wert(1, m), wert(2, m), wert(3, m));
            // k has two meanings here: in m_ziele it is the priority, in gewinne and ergebnis the
            // destination, with 0 for heating, 1 for hot water and 2 for ground. With 120, 110,
            // 115 and 118 kWh, order 1 wins, and the month takes codes 1, 2, 3 and all three gains
            // from that run.
            for (int k = 0; k < 3; ++k) {
                m_ziele[k][m] = Ziel(gewaehlt, k, wwErlaubt, erdeErlaubt);
                const CSolareGewinne& von = *gewinne[gewaehlt][k];
                ergebnis[k].SetGewinn(m, von.GetGewinnTemp(m), von.GetGewinnWert(m), 1);
            }
        }
        m_doc.SetSolarWohin(m_ziele[0], 1, false);
        m_doc.SetSolarWohin(m_ziele[1], 2, false);
        m_doc.SetSolarWohin(m_ziele[2], 3, true);
        ISolar::SetSolareGewinne(m_strSolar, 2, ergebnis[0]);
        ISolar::SetSolareGewinne(m_strSolar, 1, ergebnis[1]);
        ISolar::SetSolareGewinne(m_strSolar, 3, ergebnis[2]);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoResults, u"Solardaten-Optimierung");
    }
    return geaendert;
}

// A destination that is not allowed becomes 0 and keeps its place, the others do not move up:
// order 2 without ground gives 0, 2, 1.
uint16_t CSolarRechnung::Ziel(int reihenfolge, int prioritaet, bool wwErlaubt, bool erdeErlaubt)
{
    const uint16_t h = wwErlaubt ? 1 : 0;
    const uint16_t g = erdeErlaubt ? 3 : 0;
    // Orders A to D: the codes of priorities 1 to 3.
    const uint16_t ziele[4][3] = {{2, h, g}, {h, 2, g}, {g, 2, h}, {g, h, 2}};
    return ziele[reihenfolge][prioritaet];
}

// Equal values are settled by the sequence of the tests: hot water first, then heating first, then
// order 2. With a and b both 100 and the rest higher, the result is 1.
int CSolarRechnung::Reihenfolge(float a, float b, float c, float d)
{
    if (b <= a && b <= c && b <= d)
        return 1;
    if (a <= b && a <= c && a <= d)
        return 0;
    if (c <= a && c <= b && c <= d)
        return 2;
    return 3;
}

// Makes the same choice for a single month from its four electricity values: 120, 110, 115 and 118
// give 1, 2, 3 if both hot water and ground are allowed.
void CSolarRechnung::WaehleVariante(float a, float b, float c, float d, uint16_t& ziel1, uint16_t& ziel2,
                                    uint16_t& ziel3, bool wwErlaubt, bool erdeErlaubt)
{
    const int o = Reihenfolge(a, b, c, d);
    ziel1 = Ziel(o, 0, wwErlaubt, erdeErlaubt);
    ziel2 = Ziel(o, 1, wwErlaubt, erdeErlaubt);
    ziel3 = Ziel(o, 2, wwErlaubt, erdeErlaubt);
}
