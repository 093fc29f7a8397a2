#pragma once

#include <app/services/globals.h>

#include <cstdint>

// The yearly operating costs of a project's heat-pump system beside those of conventional
// heating systems that deliver the same heat, and their averages over a period of rising energy
// prices. Free of widgets: the operating-cost page keeps one and moves its prices and
// efficiencies to and from its controls; the economic comparison takes its averages.
//
// Heating-system index: 0 heat pump, 1 oil, 2 gas, 3 user-named carrier, 4 night storage, 5
// electric direct. Second-carrier kind: 0 gas, 1 oil, 2 night storage, 3 electric direct, 4
// user-named carrier.
class CKostenVergleich {
public:
    // The comparison index of the second carrier's system; error 3162 for another kind.
    static int ZweiterETIndex(int zweiterET);
    // The heat pump's operating mode burns a second energy carrier.
    bool IstBivalent() const;

    // The heat to compare with: the yearly heat less the solar yields, never below 0; and the
    // heating circulation pumps of boiler systems from the project's power (W) and hours.
    void SetzeWaerme(unsigned int leistungHUP, unsigned int laufzeitHUP);
    // The second carrier's energy cost at the prices now held (S0 of the loaded prices).
    void MerkeZweiterETKosten();

    // The six totals at the prices held. A system that is not selected gets 0; one whose cost
    // divides by an efficiency of 0 is not available. A negative cost gives false. With
    // meldungen it shows 6404, and a bivalent heat pump whose second carrier has no additional
    // costs shows 3765.
    bool Berechne(bool meldungen);

    // Averages over the years of the totals less the servicing costs (unless mitWartung), the
    // prices rising by the percentage every year; out[6] is the second carrier's part of the
    // heat pump. A failing year makes every output 0 and gives false. The totals, prices and
    // costs held are as before.
    bool Durchschnitt(float steigerung, unsigned int jahre, bool mitWartung, int64_t out[7]);
    // Which averages can be given (a system with an efficiency of 0 cannot).
    const bool* DurchschnittVerfuegbar() const { return m_bDurchschnittVerfuegbar; }

    // Handed over by the document.
    int m_nJahresWaerme = 0;    // kWh, heat pump and additional generator
    int m_nWPKosten = 0;        // yearly running cost of the heat-pump system
    int m_nZweiterETKosten = 0; // its part that the second carrier causes
    int m_nBetriebsweise = 1;   // source value 283
    int m_nZweiterET = 0;       // source value 296
    unsigned int m_nA2 = 0;     // kWh of further circulation pumps (record field 17)
    float m_fZweiterETEnergie = 0.0f;
    float m_fSolarHeizung = 0.0f;
    float m_fSolarWasser = 0.0f;

    // Loaded from the project.
    unsigned int m_nE = 0;      // kWh to be delivered by the conventional systems
    unsigned int m_nA1 = 0;     // kWh of their heating circulation pumps
    SBetriebsKosten m_paare[6]; // price (Ct/kWh) and efficiency (%) by index; pair 0 the pump rate
    bool m_bFlags[6] = {true, true, true, true, true, true};
    int32_t m_nZusatz[6] = {}; // additional costs by index
    int m_nS0 = 0;

    // Results of Berechne.
    int64_t m_nSumme[6] = {};
    bool m_bVerfuegbar[6] = {true, true, true, true, true, true};
    int64_t m_nZweiterAnteil = 0;

private:
    // The second carrier's energy cost at the prices held; false for an efficiency of 0.
    bool ZweiterETKosten(int64_t& kosten) const;

    bool m_bDurchschnittVerfuegbar[6] = {true, true, true, true, true, true};
};
