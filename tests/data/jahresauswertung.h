#pragma once

#include "models/projektfake.h"

#include <app/models/auswertdaten.h>
#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/wpumpe2.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>

namespace datatest {

// A project's record with the values the annual evaluation reads besides the components' names:
// the source pump's and the heating pump's power (W), the heating pump's running hours and the
// defrosting electricity, given (kWh) or estimated.
class ProjektRecordJahr : public modeltest::ProjektRecord {
public:
    void GetDatenIDs(CWordArray& ids) override
    {
        ProjektRecord::GetDatenIDs(ids);
        for (const TKorvexDatenID id :
             {DID_LeistungSP2, DID_LeistungHUP2, DID_LaufzeitHUP, DID_BerechAT, DID_StromAbtauen})
            ids << id;
    }
    float zahl(TKorvexDatenID id) const { return static_cast<float>(m_Werte.get(id).GetLongVal()); }
    bool schalter(TKorvexDatenID id) const { return m_Werte.get(id).GetLongVal() != 0; }
};

// The year of a run, summed as the project's annual evaluation sums the engine's months into the
// yearly results (without solar system and hybrid correction, which the sample projects lack).
inline CAuswertDaten Jahresauswertung(const CAuswertManager& e, CWPumpe2& wp, CHaus2& haus,
                                      const ProjektRecordJahr& projekt)
{
    CAuswertDaten r;
    r.AVE = wp.getWert(DID_AVE).GetLongVal() != 0;
    r.VSE = wp.getWert(DID_VSE).GetLongVal() != 0;
    const int typ = wp.getWert(DID_MedienTyp).GetLongVal();
    const float quellPumpe = typ == 3 ? 0.0f : projekt.zahl(DID_LeistungSP2);
    for (int m = 0; m < 12; ++m) {
        r.HeizQuellenEnergieJahr += e.HeizQuellenEnergie[m];
        r.WWQuellenEnergieJahr += e.WWQuellenEnergie[m];
        r.HeizLaufzeitJahr += e.HeizLaufzeit[m];
        r.WWLaufzeitJahr += e.WWLaufzeit[m];
        r.HeizElEnergieJahr += e.HeizElEnergie[m];
        r.WWElEnergieJahr += e.WWElEnergie[m];
        r.HeizWaermeWP += e.HeizBedarfOhneZE[m] * 720.0f;
        r.HeizWaermeZE += (e.HeizBedarf[m] - e.HeizBedarfOhneZE[m]) * 720.0f;
        r.WWWaermeWP += e.WWMonatsEnergie[m] - e.WWZusatzEnergie[m];
        r.WWWaermeZE += e.WWZusatzEnergie[m];
        r.StromQuellenpumpe += (e.WWLaufzeit[m] + e.HeizLaufzeit[m]) * quellPumpe * 0.001f;
        r.SolarHeizJahr += e.SolarHeizGedeckt[m];
        r.SolarWWJahr += e.SolarWWGedeckt[m];
        r.SolarErdreichJahr += e.SolarInQuelle1[m] + e.SolarInQuelle2[m];
        r.SolarAlsQuelleJahr += e.SolarAlsQuelle[m];
    }
    r.StromQuellenpumpe += haus.GetErdEinspeisZuschlag(CTsmString()) * quellPumpe * 0.001f;
    r.AbtauenGeschaetzt = (r.HeizWaermeWP + r.WWWaermeWP) * 0.025f;
    r.StromHeizungspumpe = projekt.zahl(DID_LaufzeitHUP) * projekt.zahl(DID_LeistungHUP2) * 0.001f;
    if (typ == 1)
        r.StromAbtauen =
            projekt.schalter(DID_BerechAT) ? r.AbtauenGeschaetzt : projekt.zahl(DID_StromAbtauen);
    return r;
}

// The seasonal performance factor as the yearly results show it: the heat the heat pump delivers
// over its electricity, the source pump's (unless the heat pump's data hold it) and the
// defrosting electricity (unless the heat pump's data hold it) included.
inline double Jahresarbeitszahl(const CAuswertDaten& r)
{
    float strom = r.HeizElEnergieJahr + r.WWElEnergieJahr;
    if (!r.VSE)
        strom += r.StromQuellenpumpe;
    if (!r.AVE)
        strom += r.StromAbtauen;
    return GetArbeitszahl(r.HeizWaermeWP + r.WWWaermeWP, strom, 0.0f);
}

} // namespace datatest
