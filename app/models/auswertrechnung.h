#pragma once

#include <app/services/globals.h>

#include <datalib/tsmstring.h>

class CAuswertDaten;

// The figures of the annual results: the seasonal performance factor, the yearly energy costs by
// heat generator and by consumer, and the name of the additional heat generator. The results
// dialog derives from this class; the report data call the same calculators.
//
// Operating modes (heat-source value 283): 1 monovalent; 0, 3, 5, 7 monoenergetic (heating
// elements); 2, 4, 6, 8 bivalent (a second energy carrier). Hot-water mode (house value 188): 2
// the additional hot-water heat is electric, 3 it comes from the second generator and is costed
// on its own. Heat-pump types 0 brine, 1 air, 2 water, 3 direct evaporation, 4 exhaust air.
// Another mode or type raises error 3162.
class CAuswertRechnung {
public:
    // The seasonal performance factor of the yearly record: heat over electricity, 0 when the
    // electricity is 0.1 kWh or less. heizung / warmwasser select the share: both, one of them,
    // or neither (the whole year without the running-time split). regenerativ 0 deducts the solar
    // heat that goes to heating or hot water. liste receives the names of the auxiliary energies
    // the factor holds, joined with ", ".
    static float BerechneJahresarbeitszahl(const CAuswertDaten& daten, int mitQuellenpumpe,
                                           int mitHeizungspumpen, int betriebsweise, bool solarHeizung,
                                           bool solarWarmwasser, bool solarErdreich, int regenerativ, float,
                                           int wwModus, unsigned int solarPumpe, CTsmString& liste, int,
                                           float zusatzWaerme, bool heizung, bool warmwasser,
                                           bool mitZusatzWaerme);

    // The yearly energy costs in whole currency units (energies in kWh, prices in Ct/kWh, shares
    // in percent of the heat pump's electricity in the two tariff periods). A cost that comes out
    // below 0 is given as 0. The heat pump's line is tag + nacht + reserviert (+ abtauKosten
    // without flagA); with zweiter it makes up gesamt.
    static void BerechneEnergiekosten(const SPreise& preise, float pumpenStrom, float wpHeizung,
                                      float wpWarmwasser, float quellenpumpe, float solarpumpenStrom,
                                      float zusatzStrom, unsigned int anteil1, unsigned int anteil2, float,
                                      float abtauen, int betriebsweise, int zweiterET, float zeHeizung,
                                      float zeWarmwasser, float laufzeitHeizung, float laufzeitWarmwasser,
                                      unsigned int& tag, unsigned int& nacht, unsigned int& pumpen,
                                      unsigned int& abtauKosten, unsigned int& zweiter,
                                      unsigned int& heizKosten, unsigned int& wwKosten, unsigned int& gesamt,
                                      const SBetriebsKosten paare[6], float, unsigned int& reserviert,
                                      unsigned int& zusatzKosten, bool flagA, bool flagB, int wwModus,
                                      int wpTyp, float);

    // The language text that names the additional heat generator.
    static void getNameZwErzeuger(int betriebsweise, int wwModus, int zweiterET, CTsmString& name);
};
