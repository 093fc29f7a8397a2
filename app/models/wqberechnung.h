#pragma once

#include <cstdint>

// The physics of the heat sources: the temperature of a ground probe and of a horizontal ground
// collector under a monthly extraction, with the freezing of the ground; the monthly source
// temperature of every source kind; the brine inlet temperature behind the heat exchanger; the
// momentary and annual extraction limits, the design test and the sizing of a source; the brine
// flow and its Reynolds number.
//
// Source kinds: 0 probe, 1 horizontal collector, 2 outdoor air, 3 ground water, 4 brine source
// with a monthly table, 5 exhaust air, 6 brine source without sizing. Powers are kW, energies
// kWh, specific extractions W/m or W/m², temperatures °C; monthly arrays run January to December.
//
// Not reentrant: QuellenTemperatur and SoleEintrittsTemp set one module-wide set of work values
// that the formulas read, so sources are calculated one after the other on the user-interface
// thread only.
class CWQBerechnung {
public:
    virtual ~CWQBerechnung() = default;

    // The source temperature of the month under extraction. sourceTemps holds the months already
    // calculated (the evaluation runs from July to June); the calculation works on a copy.
    // Energies are kWh per month; recharge is heat put back into the source. A month above 11
    // raises error 3105; every error inside ends in error 3122.
    static void QuellenTemperatur(uint16_t month, int kind, const float undisturbed[12],
                                  const float recharge[12], const float heatingExtraction[12],
                                  const float hotWaterExtraction[12], float conductivity, float area,
                                  float length, float distance, unsigned int circuits, float outerDiameter,
                                  float heatCapacity, float latentHeat, unsigned int probeRows,
                                  const float sourceTemps[12], float& out);

    // The brine inlet temperature for a source temperature. A source power below 0.1 kW gives the
    // source temperature. Brine values: density kg/m³, specific heat kJ/(kg·K), conductivity
    // W/(m·K), kinematic viscosity mm²/s; diameters mm, flow m³/h.
    static void SoleEintrittsTemp(uint16_t month, int kind, float sourceTemp, float sourcePower, float spread,
                                  float density, float specificHeat, float brineConductivity, float viscosity,
                                  float pipeConductivity, float innerDiameter, float outerDiameter,
                                  float length, unsigned int circuits, bool directEvaporation, float flow,
                                  unsigned int probeRows, float& out, int probeType);

    // power × 1000 / (a × b × c × 0.278): with specific heat, density and spread the volume flow
    // (m³/h) of a power (kW). A zero product raises error 3105.
    static float BerechneVolStrom(float a, float b, float c, float power);
    // The Reynolds number of the brine flow; 0 for source kinds without a brine circuit, for a
    // flow cross-section or viscosity of 0, and where the figures give no finite number.
    static float BerechneReynoldsZahl(int kind, float innerDiameter, unsigned int circuits, float flow,
                                      float viscosity, unsigned int probeRows, int probeType);

    // Momentary specific extraction: W/m of probe (kind 0) or W/m² of collector (kind 1).
    static float GetMSE(int kind, float power, float length, float area);
    // Annual specific extraction: kWh/m (kind 0) or kWh/m² (kind 1); 0 for kinds 2 and 3.
    static float GetEJE(int kind, float energy, float length, float area);
    // The momentary and the annual extraction limit.
    static float GetMSEGrenze(int kind, float conductivity, int moisture, int orientation, int probeType);
    static float GetEJEGrenze(int kind, float conductivity, int moisture, int orientation);
    // Ground, moisture and orientation factor of a horizontal collector, multiplied.
    static float GetBFSProdukt(int kind, float conductivity, int moisture, int orientation);

    // The design test: whether the source carries the power and the annual energy. A length or
    // area of 0 simply fails the test.
    static bool TesteWQuelle(int kind, float power, float energy, float length, float area,
                             float conductivity, int moisture, int orientation, int probeType);
    // The sizing: kind 0 gives out1 = 1 and the total probe length in out2; kind 1 the collector
    // area in out1 and its pipe length in out2; kind 4 out1 = 8 × out2 + 0.5.
    static void DimensioniereWQuelle(int kind, float power, float energy, float conductivity, int moisture,
                                     int orientation, float outerDiameter, bool directEvaporation,
                                     float& out1, float& out2);

    // The user's language and region (set once at start-up); the annual collector limit is
    // lowered for region 14 and the probe extraction figure defaults differently for 13 and 25.
    static void SetUserLang(int32_t lang);
    static int32_t GetUserLang();

private:
    static void QuellenTemp(uint16_t month);
    static float SondenTemp(float t0, float q);
    static float KollektorTemp(float t0, float q);
    static float SummeEntzug(int m0, int m1, bool withRecharge);
    static float SoleETemperatur(float t);
    static bool TesteSondenWerte(float power, float energy, float length, float area, float conductivity,
                                 int moisture, int orientation, int probeType);
    static bool TesteFlachKWerte(float power, float energy, float length, float area, float conductivity,
                                 int moisture, int orientation, int probeType);
    static void DimensioniereSonde(float power, float energy, float conductivity, int moisture,
                                   int orientation, float& out1, float& out2);
    static void DimensioniereFlachK(float power, float energy, float conductivity, int moisture,
                                    int orientation, float outerDiameter, bool directEvaporation, float& out1,
                                    float& out2);
};
