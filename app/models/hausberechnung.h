#pragma once

#include <cstdint>

class CWawaDaten;

// The formulas of the house: heating months and demand, the heating curve, hot-water demand and
// the heating of the daily hot water in 5 K steps. No state.
class CHausBerechnung {
public:
    CHausBerechnung() = default;
    virtual ~CHausBerechnung() = default;

    // Below the heating-limit temperature and below the mean room temperature.
    static bool IstHeizMonat(float temp, int raumTemp, int heizGrenze);
    static int AnzahlHeizMonate(const float temps[12], int raumTemp, int heizGrenze);
    // The heating demand (kW) at the outside temperature, less the gains of a month (kWh): the
    // standard heat load Q at the design outside temperature, straight to 0 at room temperature.
    static void MomentanerHeizbedarf(float temp, float normwaerme, float normAussen, int raumTemp,
                                     int heizGrenze, float gewinnIntern, float gewinnSolar, float& out);

    // Hot water of a month by the demand index: index^0.82 x 360 kWh.
    static void MonatlicherWWbedarf(uint16_t monat, float bedarfsKennzahl, float& out);
    static void MonatlicheWWbedarfe(float bedarfsKennzahl, float out[12]);
    // Hot water of a month by the daily volume: 30 days of heating it from cold to set.
    static void MonatlicherWWbedarf(uint16_t monat, unsigned int literProTag, float kaltTemp, float sollTemp,
                                    float& out);
    static void MonatlicheWWbedarfeVol(unsigned int literProTag, float kaltTemp, float sollTemp,
                                       float out[12]);

    // The flow temperature of the heating curve at the share demand / standard heat load.
    static float HeizkurvenTemp(float vorlauf, float raumTemp, float bedarf, float normwaerme,
                                float exponent);

    // The daily hot water heated step by step; fills w's results for the month. k is the ratio of
    // heat to electricity of storage type 3.
    static void WarmwasserEnergie(uint16_t monat, CWawaDaten& w, float vorlauf, float k);

    // kWh to heat the litres from t1 to t2.
    static float WWEnergie(float liter, float t1, float t2);
    // Litres that the energy heats from t1 to t2; equal temperatures raise the calculation error.
    static float WWMenge(float energie, float t1, float t2);
};
