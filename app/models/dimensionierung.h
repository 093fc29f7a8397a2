#pragma once

#include <cstdint>

// The formulas of the heat-pump design: flow temperature, required output and source
// temperature at the design outside temperature. Plain numbers in, no state.
class CDimensionierung {
public:
    CDimensionierung() = default;
    virtual ~CDimensionierung() = default;

    // The flow temperature the heat pump must reach: the heating flow temperature, or with hot
    // water by the heat pump (kind 1) and mixing, the mean of hot-water and flow temperature
    // weighted by their outputs. q kW, blockH hours blocked a day, tv °C, wwEnergy kWh a day.
    static float GetDimVorlaufTemp(float q, float blockH, float tv, float wwEnergy, unsigned int wwTemp,
                                   int kind, int nichtFest, uint8_t ohneMischung);
    // The required output (kW): heat demand and hot-water share, grown by the blocking factor.
    static float GetDimLeistung(float q, float blockH, float wwEnergy, unsigned int wwLiter, int kind,
                                int nichtFest, float& wwAnteil);
    // The hot-water share of the output (kW): the day's hot-water energy over the unblocked hours.
    static float GetWWAnteil(int kind, float wwEnergy, float blockH);
    // The design source temperature (°C) of a heat-source kind.
    static float GetDimQuellenTemp(int quellenArt, int bivalent, int t, float normAussenTemp,
                                   unsigned int wasserTemp, uint8_t erdluft, unsigned int raumTemp,
                                   int abgesenkt);
};
