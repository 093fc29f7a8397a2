#pragma once

#include "wqberechnung.h"

#include <datalib/datenconsumer.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmvariant.h>

#include <cstdint>

// The model of one heat source of a project: probe, horizontal collector, outdoor air, ground
// water, exhaust air or one of the two further brine kinds (see CWQBerechnung for the kinds).
// It holds the source's record (kind, geometry, pipes, brine, soil layers, operating mode,
// location, user source temperatures), fills missing defaults on init, derives the soil
// properties from the soil layers, checks its data and runs the heat-source calculations on its
// own values.
//
// Brine kinds (with a brine circuit): 0, 1, 4, 6. Operating modes (value 283): 0, 3, 5, 7
// monoenergetic, 2, 4, 6, 8 bivalent, 1 monovalent. Operations that need the record raise error
// 3101 naming the operation when the model is not initialised.
class CWQuelle2 : public IDatenConsumer {
public:
    // The deepest probe a source may have and a design may propose [m].
    static constexpr unsigned int kMaxSondenTiefe = 400;

    CWQuelle2() = default;
    ~CWQuelle2() override = default;

    void GetDatenIDs(CWordArray& ids) override;
    // Takes the record, then fills the defaults (SetzeVorgaben) and reads the user source
    // temperatures (SetzeUserQuellTemps). A record without values raises error 3105; every
    // failure ends in error 3101 with the record's name.
    void init(CTsmwerteListe& record) override;

    // The record's value; the soil values 262, 264 and 265 are first recomputed from the layers.
    CTsmwert& getWert(TKorvexDatenID id, bool quiet = false);
    CTsmString GetName() const;
    bool IstInitialisiert() const;
    // Saves every value under the new name; the model stays bound to its own record. An empty
    // name raises error 3105; an uninitialised model saves nothing.
    void SaveAs(const CTsmString& newName);
    // Sets the value and saves it through the data provider; persist writes the file.
    void SaveWert(TKorvexDatenID id, const CTsmVariant& value, bool persist);
    // Saves the whole record and writes the file.
    void SaveWerte();
    // Every value back to its default, then saved.
    void ResetWerte();

    // The twelve user source temperatures (°C, January to December).
    void GetUserQuellTemps(float out[12]);
    // Stores them as value 285 (one decimal) and marks every evaluation out of date.
    void SetUserQuellTemps(const float temps[12]);

    // The undisturbed monthly source temperatures: the user's when value 282 is on and useUser
    // is set, else by kind (-1: this source's kind): probe temperature at the probe's length,
    // ground temperatures, the active house's climate, ground water, the exhaust-air temperature.
    void GetQuellenTempsU(float out[12], unsigned int exhaustTemp, int kind, bool useUser,
                          const CTsmString& climateLocation);
    // The month's source temperature under the monthly extraction (kWh) and recharge; spread and
    // source power do not enter it. sourceTemps holds the months already calculated.
    void QuellenTemperatur(uint16_t month, const float heatingEnergy[12], const float hotWaterEnergy[12],
                           const float undisturbed[12], const float recharge[12], const float sourceTemps[12],
                           float spread, float sourcePower, float& out);
    // The month's brine temperature behind the heat exchanger; a month above 11 raises error
    // 3105.
    void SoleTemperatur(uint16_t month, float sourceTemp, float sourcePower, float spread,
                        bool directEvaporation, float& out);

    // The design assistant sets kind, mode and design-point temperature (and, for kinds 0 and 6,
    // a non-zero length). Only in design mode (error 3219); a kind above 6 raises error 3162.
    void SetActiveDimData(int kind, int mode, int designTemp, unsigned int length);
    // Sizing with this source's soil values: kind 0 gives out1 = 1 and the probe length in out2,
    // kind 1 the area in out1 and the pipe length in out2. Kind -1 is this source's kind, an
    // outer diameter at or below 0 its value 268. The country does not enter the sizing.
    void DimensioniereWQuelle(int kind, float power, float energy, float outerDiameter,
                              bool directEvaporation, const CTsmString& country, float& out1, float& out2);
    // The design test. Kind -1, length 0, area 0, a negative conductivity and negative classes
    // or probe type take this source's values (a probe's length is its length × the probes).
    bool TesteWQuelle(int kind, float power, float energy, bool directEvaporation,
                      const CTsmString& climateLocation, float length, float area, float conductivity,
                      int moisture, int orientation, int probeType);
    // The momentary specific extraction and its limit for the given figures (kind -1: this
    // source's kind); the location, diameter and flag do not enter them.
    float GetMSE(int kind, float power, float length, float area, const CTsmString& climateLocation,
                 float outerDiameter, bool directEvaporation);
    float GetMSEGrenze(int kind, float conductivity, int moisture, int orientation,
                       const CTsmString& climateLocation, float outerDiameter, bool directEvaporation,
                       int probeType);
    // The extraction power (W) at the momentary limit of this source: probes length × probes ×
    // limit, collectors area × limit; other kinds raise error 3162.
    float GetMSEGrenzLeistung(const CTsmString& climateLocation, bool directEvaporation);
    // The latent heat (Wh) of the freezing ground available to the source; 0 for air and water.
    float GetLatentWaerme();
    // The Reynolds number of the brine flow; 0 for kinds without brine.
    float GetReynoldsZahl();
    // The minimum brine flow (m³/h) of this source's brine for a source power (kW) and spread.
    float MinVolStromSole2(float spread, float power, float heatPumpFlow);
    // Brine volume and antifreeze (l) of this source; 0 with direct evaporation.
    unsigned int GetSoleVolumen(bool directEvaporation);
    unsigned int GetFrostschutzMenge(bool directEvaporation);
    // The soil mean of this source's layers (262, 264 or 265) and the depth of its layers.
    float GetBodenMittelwert(TKorvexDatenID id);
    unsigned int GetBodenTiefe();

    // The data check of this source (DatenOK below with its values); with checkLayingDistance a
    // collector whose laying distance is too large shows the recommended one (no error).
    void DatenOK(bool directEvaporation, bool checkLayingDistance);

    // Whether a value applies to this source in a report, and the report value ("--" when not).
    bool IstWertRelevant(unsigned int id, bool directEvaporation);
    void GetWQuelleReportDaten(unsigned int id, CTsmVariant& out, bool directEvaporation);

    // The undisturbed temperature (°C) of a probe reaching depth m at the climate location: the
    // mean air temperature, 3 K per 100 m below it, blended with the coldest ground month over
    // the top 10 m; lower in Finland's warmer climates. No location raises error 3105; a depth of
    // 0 has no temperature and raises error 3105 too.
    static float GetSondenTemp(unsigned int depth, const CTsmString& climateLocation);

    // The mean soil property (conductivity, heat capacity or density) over the soil
    // layers a source of the kind reaches from top down to top + length. A layer reaches from the
    // previous layer's depth to its own; a layer without a soil name gives its thickness to the
    // next. Only probes (kinds 0 and 6) go below the first layer; other kinds take the first
    // layer's property. 0 without a first layer, and when the layers do not reach below the top.
    static float BerechneBodenMittelwert(TKorvexDatenID id, int kind, unsigned int length,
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
    // with pipes, flow, diameters, material and antifreeze. Raises the first error found, under
    // the caption text captionId (0: the program's name).
    static void DatenOK(int kind, int mode, float flow, float innerDiameter, float outerDiameter,
                        const CTsmString& material, const CTsmString& antifreeze, int designTemp,
                        bool monoenergetic, bool bivalent, bool directEvaporation,
                        unsigned int captionId = 0);

    // Whether the kind has a brine circuit (0, 1, 4, 6).
    static bool IstSoleQuelle(int kind);
    static bool IstMonoEnergetisch(int mode);
    static bool IstBiValent(int mode);

private:
    CTsmwert& wert(TKorvexDatenID id) const { return m_Werte.get(id); }
    float zahl(TKorvexDatenID id) const;
    int32_t ganz(TKorvexDatenID id) const;
    unsigned int natuerlich(TKorvexDatenID id) const;
    void Pruefe(const char16_t* label) const;
    int art(int kind) const;
    void SetzeVorgaben();
    void SetzeUserQuellTemps();
    void Schichten(unsigned int depths[4], CTsmString soils[4]) const;

    CWQBerechnung m_Berechnung;
    float m_fQuellenTemps[12] = {};
};
