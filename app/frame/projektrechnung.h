#pragma once

#include "projektmodelle.h"

#include <cstdint>

class CAuswertManager;
class CHaus2;
class CKombiWQuelle2;
class CProjekt2;
class CTarif2;
class CTsmString;
class CWPumpe2;
class CWQuelle2;

// The project's figures that follow from its models alone: its heat sources and their operating
// mode, the heat pump's kind and output, the momentary heating demand and flow temperature, the
// solar share of heating, the hot water's reheating limit and losses, the blocking hours and the
// electric backup's energy.
class CProjektRechnung {
public:
    explicit CProjektRechnung(const SProjektModelle& modelle);

    // The first or second source of the combined source.
    CWQuelle2* GetWQuelle(bool erste);
    // The first or second source; null when the combined source does not hold it.
    CWQuelle2* QuelleOderNull(bool erste);
    // The first source's operating mode as its four flags; false without a first source.
    bool KlassifiziereModus(bool* monoEnergetisch, bool* bivalent, bool* parallel, bool* alternativ);
    // A heat pump of direct evaporation.
    bool IstDirektverdampfung();
    // The source's temperatures are the user's own.
    bool IstUserQuellTemp(bool erste);
    bool MitFesterVorlaufTemp();
    float GetSperrStunden();
    // The yearly electricity of the heating controller, kWh: its power (W) over 360 days, less the
    // tariff's blocking hours when it is off during them. The yearly results do not count it.
    float GetRleistEnergie();
    // Whether the hot water's losses are known; textId receives the text that says why not or what
    // follows (0 for none).
    bool PruefeWawaVerluste(unsigned int* textId);
    // The picture of the climate location beside the program (its postal code), or the unknown one.
    void GetKlimaortBild(CTsmString& pfad);
    float WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp);
    // The month's heating demand, with the heat pump the share it covers at the source temperature.
    void MomHeizbedarf(uint16_t month, float* demand, bool mitWP, float quellTemp, CWPumpe2* wp);
    void MomentaneVorlaufTemp(uint16_t month, float* out);
    // The share of the year's heating that solar gains cover, %.
    float SolarenHeizanteil();
    // The hot-water temperature above which it must be reheated: the heat pump's highest flow
    // temperature at the coldest source less the losses (reduktion, or the house's when below 0).
    int GetWawaNachheizTemp(int speicherTyp, int unused, int reduktion);

    // A float truncated towards zero into an int; a value that does not fit is a calculation error
    // with the label.
    static int Ganz(float v, const char16_t* label);

private:
    CProjekt2& m_projekt;
    CHaus2& m_haus;
    CWPumpe2& m_wpumpe;
    CKombiWQuelle2& m_kombiWQuelle;
    CTarif2& m_tarif;
    CAuswertManager& m_auswertung;
};
