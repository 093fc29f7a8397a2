#pragma once

#include "projektmodelle.h"

#include <cstdint>

class CAuswertDaten;
class CJahresRechnung;
class CHaus2;
class CKombiWQuelle2;
class CProjekt2;
class CProjektRechnung;
class CTarif2;
class CTsmVariant;
class CWPumpe2;
struct SBetriebsKosten;
struct SPreise;

// The project's cost figures for the reports: which heating system a cost id belongs to, the
// energy costs of the year and the average yearly cost of each heating system over the comparison
// period.
//
// Heating systems by index: 0 heat pump, 1 oil, 2 gas, 3 night storage, 4 electric direct, 5 the
// user-named carrier. The operating-cost pairs follow the chart order instead: 0 (whose price is
// that of the circulation pumps' electricity), 1 oil, 2 gas, 3 user-named carrier, 4 night
// storage, 5 electric direct.
class CProjektKosten {
public:
    CProjektKosten(const SProjektModelle& modelle, CProjektRechnung& rechnung, CJahresRechnung& jahr);

    // Whether the heating system a cost id belongs to takes part in the comparison.
    bool IstKostenWertVerfuegbar(unsigned int id);
    // The first source's operating mode (value 283) and second carrier (296); unchanged without
    // a first source.
    void ErsteQuelleBetrieb(int& mode, int& traeger);
    // The tariff's prices, the operating-cost pairs, the operating mode and the second carrier.
    void KostenDaten(SPreise& preise, SBetriebsKosten paare[6], int& mode, int& traeger);
    // The electricity of the solar circulation pump: twice its power for a solar project.
    float SolarPumpenStrom();
    // A bivalent source whose second carrier has no efficiency: its costs cannot be given.
    bool OhneWirkungsgradZweiterET();
    // The energy costs of the year's evaluation for ids 566 to 568, 580 to 583, 600, 602 and 604.
    void ReportEnergieKosten(unsigned int id, const CAuswertDaten& jahr, CTsmVariant& answer);
    // The average yearly cost of a cost id of 959 to 992 and 1127 to 1141.
    void ReportJahresKosten(unsigned int id, CTsmVariant& answer);

    // The heating system of the second carrier (0 gas, 1 oil, 2 night storage, 3 electric direct,
    // 4 user-named carrier); -1 outside.
    static int ZweiterETSystem(int traeger);
    // A sum that an unsigned answer holds, else the no-cost-value text.
    static void Betrag(int64_t summe, CTsmVariant& answer);

private:
    CProjekt2& m_projekt;
    CHaus2& m_haus;
    CWPumpe2& m_wpumpe;
    CKombiWQuelle2& m_kombiWQuelle;
    CTarif2& m_tarif;
    CProjektRechnung& m_rechnung;
    CJahresRechnung& m_jahr;
};
