#pragma once

#include "wqberechnung.h"

#include <datalib/tsmstring.h>

#include <cstdint>

// The model of one heat source of a project: probe, horizontal collector, outdoor air, ground
// water, exhaust air or one of the two further brine kinds (see CWQBerechnung for the kinds).
// Here: the source's calculations that work on given values alone (undisturbed probe temperature,
// soil means and depth, brine volume and antifreeze, minimum brine flow, heat-pump fit and the
// data check).
class CWQuelle2 {
public:
    virtual ~CWQuelle2() = default;

    // The undisturbed temperature (°C) of a probe reaching depth m at the climate location: the
    // mean air temperature, 3 K per 100 m below it, blended with the coldest ground month over
    // the top 10 m; lower in Finland's warmer climates. No location raises error 3105; a depth of
    // 0 has no temperature and raises error 3105 too.
    static float GetSondenTemp(unsigned int depth, const CTsmString& climateLocation);

    // The mean soil property id (262 conductivity, 264 heat capacity, 265 density) over the soil
    // layers a source of the kind reaches from top down to top + length. A layer reaches from the
    // previous layer's depth to its own; a layer without a soil name gives its thickness to the
    // next. Only probes (kinds 0 and 6) go below the first layer; other kinds take the first
    // layer's property. 0 without a first layer, and when the layers do not reach below the top.
    static float BerechneBodenMittelwert(unsigned int id, int kind, unsigned int length,
                                         const unsigned int depths[4], const CTsmString soils[4],
                                         unsigned int top);
    // The depth of the deepest layer with a soil name; 0 when none has one.
    static unsigned int BerechneBodenTiefe(const unsigned int depths[4], const CTsmString soils[4]);

    // Brine volume (l) of the source's pipes: 0 when noBrine is set; a probe of probe type 1
    // (single-U) has two pipes per probe, otherwise four; kind 4 holds 2 l per circuit.
    static unsigned int BerechneSoleVolumen(int kind, float innerDiameter, unsigned int length,
                                            unsigned int circuits, bool noBrine, int probeType);
    // The antifreeze (l) in that volume at the concentration (%).
    static unsigned int BerechneFrostschutzMenge(int kind, float innerDiameter, unsigned int length,
                                                 unsigned int circuits, bool noBrine, int probeType,
                                                 unsigned int concentration);

    // The minimum brine flow (m³/h) for a source power (kW) and spread (K): the flow that carries
    // the power, plus 0.1, at least 0.1, cut to tenths. The heat pump's flow, the diameter, the
    // viscosity and the kind do not enter it. Errors end in error 3122.
    static float MinVolStromSole(float spread, float power, float heatPumpFlow, float density,
                                 float specificHeat, float innerDiameter, float viscosity, int kind);

    // Whether the source kind suits the heat-pump type (0 brine/water, 1 air, 2 water, 3 direct
    // evaporation, 4 exhaust air); an unsuitable pair raises error 3124. Nothing is checked with
    // skip or a negative type.
    static bool CheckQuellenMedium(int heatPumpType, int kind, bool skip);

    // The data check of a source: operating mode, bivalence temperature and, for the brine kinds
    // with pipes, flow, diameters, material and antifreeze. Raises the first error found.
    static void DatenOK(int kind, int mode, float flow, float innerDiameter, float outerDiameter,
                        const CTsmString& material, const CTsmString& antifreeze, int designTemp,
                        bool monoenergetic, bool bivalent, bool directEvaporation);
};
