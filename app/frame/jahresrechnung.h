#pragma once

#include "projektmodelle.h"

#include <cstdint>
#include <functional>

class CAuswertDaten;
class CAuswertManager;
class CHaus2;
class CKombiWQuelle2;
class CKorvexErgebnisse;
class CProjekt2;
class CTarif2;
class CTsmVariant;
class CWPumpe2;

// What the yearly summation needs besides the months.
struct SJahresEingaben {
    bool ave = false;                 // heat pump value 414: defrosting in its data
    bool vse = false;                 // heat pump value 416: source pump in its data
    int wpArt = 0;                    // heat pump value 388
    float leistungSP = 0.0f;          // project value 477, W
    float leistungHUP = 0.0f;         // project value 478, W
    float laufzeitHUP = 0.0f;         // project value 474, h
    int hybridArt = 0;                // project value 541
    float deckungFlaeche = 100.0f;    // the house's share of floor and wall heating, %
    bool solarWohin = false;          // solar heat goes to heating or hot water
    float erdEinspeisZuschlag = 0.0f; // hours of the solar ground feed
    float stromAbtauen = 0.0f;        // project value 467, kWh
    bool berechneAbtauen = false;     // project value 511
};

// The project's year: the evaluation engine run on the project's models, its twelve months summed
// to the yearly record with the project's figures, and the checks and savings derived from it.
class CJahresRechnung {
public:
    explicit CJahresRechnung(const SProjektModelle& modelle);

    // The months of the evaluation with the flags, evaluated anew when they are out of date; a box
    // says when the heat pump runs longer than the tariff allows.
    void AktualisiereAuswertung(CKorvexErgebnisse& ergebnisse, uint16_t flags, float wwBedarf);
    // The months and the year; strom receives each month's electricity.
    void BerechneAuswertung(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr, float strom[12],
                            uint16_t flags, float wwBedarf);
    // A fresh evaluation of the year.
    void ReportJahresAuswertung(CAuswertDaten& jahr);
    // Whether the heat pump's running time fits the hours the tariff leaves over the year; a box
    // says when not, unless quiet or the wait dialog shows.
    bool PruefeWPLaufzeit(const CKorvexErgebnisse& ergebnisse, bool quiet);
    // The electricity that the exhaust-air gains save each month.
    void GetAbluftStromEinsparung(float out[12]);
    // The report's figure of the year's record for ids 556 to 565, 572 to 579, 601, 603, 605, 608 to
    // 616 and 647; false for any other id.
    bool ReportJahresWert(unsigned int id, const CAuswertDaten& jahr, CTsmVariant& answer);

    // The yearly record from the twelve months and the project's figures.
    static void SummiereJahr(const CKorvexErgebnisse& ergebnisse, const SJahresEingaben& eingaben,
                             CAuswertDaten& jahr, float strom[12]);
    static void korrigiereHybrid2ZS(int art, int wpArt, float anteil, float jaz, CAuswertDaten& jahr);

private:
    CProjekt2& m_projekt;
    CHaus2& m_haus;
    CWPumpe2& m_wpumpe;
    CKombiWQuelle2& m_kombiWQuelle;
    CTarif2& m_tarif;
    CAuswertManager& m_auswertung;
    const bool& m_bDimModus;
    std::function<bool()> m_warteDialogSichtbar;
};
