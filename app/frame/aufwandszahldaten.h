#pragma once

#include "projektmodelle.h"

class CAuswertManager;
class CHaus2;
class CJahresRechnung;
class CKombiWQuelle2;
class CProjekt2;
class CProjektRechnung;

// The figures of the plant expenditure factor (the outputs in the order the factor's dialog takes
// them: 1 intern, 2 wwModus, 3 wwVerluste, 4 referenzHeizwaerme, 5 jazHeizung, 6 wwBedarf,
// 7 jazWarmwasser, 8 wert621, 9 wert9, 10 zahl17, 11 stromHeizungspumpe, 12 referenzSolar,
// 13 wpArt (an input), 14 heizEnergie, 15 wwEnergie).
struct SAufwandszahlDaten {
    float intern = 1.0f;
    float wwModus = 0.0f;
    float wwVerluste = 0.0f;
    float referenzHeizwaerme = 0.0f;
    float jazHeizung = 1.0f;
    float wwBedarf = 0.0f;
    float jazWarmwasser = 1.0f;
    float wert621 = 0.0f;
    float wert9 = -1.0f;
    float zahl17 = 0.0f;
    float stromHeizungspumpe = 0.0f;
    float referenzSolar = 0.0f;
    int wpArt = 0;
    float heizEnergie = 0.0f;
    float wwEnergie = 0.0f;
};

// The project's figures for the plant expenditure factor: the year's heat, electricity and
// performance factors, and the heating heat of a reference run of the house at the reference place.
class CAufwandszahlDaten {
public:
    CAufwandszahlDaten(const SProjektModelle& modelle, CProjektRechnung& rechnung, CJahresRechnung& jahr);

    // False for a bivalent source, which has no factor.
    bool BerechneAufwandszahlDaten(SAufwandszahlDaten& daten);

private:
    CProjekt2& m_projekt;
    CHaus2& m_haus;
    CKombiWQuelle2& m_kombiWQuelle;
    CAuswertManager& m_auswertung;
    CProjektRechnung& m_rechnung;
    CJahresRechnung& m_jahr;
};
