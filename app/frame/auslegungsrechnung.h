#pragma once

#include "projektmodelle.h"

#include <optional>

class CHaus2;
class CJahresRechnung;
class CKombiWQuelle2;
class CProjekt2;
class CProjektRechnung;
class CTsmString;
class CWPumpe2;
class CWQuelle2;

// The project's design data: the source and flow temperatures and the output the heat pump must
// give at the design point, the highest flow temperature it reaches there, the cooling output and
// yearly extraction the source must bear, and the least flow of brine.
class CAuslegungsRechnung {
public:
    CAuslegungsRechnung(const SProjektModelle& modelle, CProjektRechnung& rechnung, CJahresRechnung& jahr);

    // The design point at the outside temperature t for a source of the medium: the source and flow
    // temperatures and the output each of anzahl heat pumps must give (only the flow temperature
    // with nurVorlauf); wwAnteil receives the hot water's share.
    void GetDimDaten(int medium, int t, bool parallel, bool alternativ, int anzahl, float* quellTemp,
                     float* vorlaufTemp, float* erforderlich, bool nurVorlauf, CWQuelle2* quelle,
                     float* wwAnteil, bool ohneMischung);
    // The same for the project's first source and its heat pumps.
    void GetDimDatenWP(int t, float* quellTemp, float* vorlaufTemp, float* erforderlich, bool nurVorlauf,
                       float* wwAnteil);
    float GetDimQuellenTemp(int medium, bool monoBi, int t, CWQuelle2* quelle);
    // The source temperature of the project's design point.
    float GetAuslegungsQuellTemp();
    // Whether the heat pump's highest flow temperature at the design point stays below the one
    // required; maxVorlauf and erforderlich receive both.
    bool PruefeMaxVorlaufTemp(CWPumpe2* wp, float normHeizlast, float hausVorlauf, float dimVorlauf,
                              bool mitHausVorlauf, float* maxVorlauf, float* erforderlich,
                              bool ueberspringen);
    // The source's cooling output q and its yearly extraction e, with solar gains the year's
    // evaluation.
    void CirkaKaelteLeistungen(float* q, float* e, CWPumpe2* wp, float vorlauf, float ruecklauf,
                               float vorlauf2, float quellTemp, CWQuelle2* quelle, float erforderlich,
                               bool mitSolar, const CTsmString& klimaort);
    // The least flow of brine through the first or second source.
    float MinVolStromSole2(bool erste);
    float MinVolStromSole(bool erste, float dichte, float cp, float innen, float viskositaet, int art);

private:
    // The heat pump's output at the source's design point, the brine's spread and the heat
    // pumps' own brine flow; none without heat pump, house or source.
    struct SoleAuslegung {
        CWQuelle2* quelle = nullptr;
        float leistung = 0.0f;
        float spreizung = 0.0f;
        float wpStrom = 0.0f;
    };
    std::optional<SoleAuslegung> SoleAmDimPunkt(bool erste);

    CProjekt2& m_projekt;
    CHaus2& m_haus;
    CWPumpe2& m_wpumpe;
    CKombiWQuelle2& m_kombiWQuelle;
    CProjektRechnung& m_rechnung;
    CJahresRechnung& m_jahr;
};
