#pragma once

#include "hausberechnung.h"

#include <datalib/datenconsumer.h>
#include <datalib/tsmvariant.h>

#include <QList>

#include <cstdint>

class CWawaDaten;

// An array of unsigned values.
using CUIntArray = QList<unsigned int>;

// The project's house: the record of heating system, hot water, climate, weather and sunshine
// locations and gains, with the monthly destinations of the solar system's three outputs
// (0 none, 1 hot water, 2 heating, 3 heat pump / ground) and the house calculations.
class CHaus2 : public IDatenConsumer {
public:
    CHaus2();
    ~CHaus2() override;

    void GetDatenIDs(CWordArray& ids) override;
    void init(CTsmwerteListe& record) override;

    // The record's value with the derived values brought up to date first.
    CTsmwert& getWert(TKorvexDatenID id, bool quiet = false);
    // Sets the value and saves it through the data provider.
    void SaveWert(TKorvexDatenID id, const CTsmVariant& value, int flush);
    // Saves every value under the new name; the record keeps its own name.
    void SaveAs(const CTsmString& name);
    bool IstInitialisiert() const;
    // The consumer name without its "_HausX" ending.
    CTsmString GetName() const;
    bool IstWertRelevant(TKorvexDatenID id);
    // The value when it is relevant, else the text of a value that is not available.
    void GetHausReportDaten(TKorvexDatenID id, CTsmVariant& out);

    // The checks before a calculation: information box and false when something is missing.
    bool DatenOK(bool mitWetter, const CTsmString& solarName, bool zeigen);
    bool SolarDatenOK(const CTsmString& solarName, bool zeigen);
    // Whether the solar destinations suit the heat pump (type 0 brine / water) and the hot water;
    // a negative wwMitWP takes the house's own value.
    bool PruefeSolarWohin(const CTsmString& solarName, int wpTyp, int wwMitWP, bool unused);

    void GetKlimaMonatsTemps(float temps[12]);
    void GetKlimaMonatsTemp(uint16_t monat, float& out);
    CTsmwert GetNormAussenTemp();
    void GetSonnenMonatsStd(float stunden[12]);
    float GetSonnenMonatsStd(uint16_t monat);

    unsigned int GetSolarWohin(uint16_t monat, uint16_t ausgang);
    const CUIntArray& GetSolarWohin(uint16_t ausgang);
    const CUIntArray& GetSolarWohinArray(uint16_t ausgang);
    void SetSolarWohin(const CUIntArray& ziele, uint16_t ausgang, int flush);
    void SetSolarWohin(const CTsmString& text, uint16_t ausgang);
    // Twelve numbers each followed by "#"; a last number without "#" is not taken.
    static void SetSolarWohin(const CTsmString& text, CUIntArray& ziele);
    bool HatSolarWohin(unsigned int ziel);
    // The solar gains that reach the destination in the months routed to it (kWh; per m² with
    // proQm).
    void GetSolareGewinne(const CTsmString& solarName, uint16_t ziel, float out[12], bool proQm);

    bool MitSolar();
    bool MitPv();
    bool IstSolarProjekt(const CTsmString& name);
    bool IstPvProjekt(const CTsmString& name);
    bool IstKuehlProjekt(const CTsmString& name);
    bool IstAbluftProjekt(const CTsmString& name);
    // Hours of source-pump running for the solar feed into the ground.
    float GetErdEinspeisZuschlag(const CTsmString& solarName);
    float GetDeckungFlaechenheizung();
    static unsigned int GetStdMinRuecklaufTemp() { return 24; }

    // Heating demand (kW) at an outside temperature / of a month.
    void GetMonatsHeizbedarf(float aussenTemp, float& out, bool mitGewinnen);
    void MomHeizbedarf(uint16_t monat, float& out, bool mitGewinnen);
    float getSolarGewinn(uint16_t monat, int heizMonate);
    float GetJahresHeizenergie(bool mitGewinnen);
    // The standard heat load whose yearly heating energy (with gains) reaches the energy.
    float BerechneNormwaermeBedarf(float jahresEnergie);
    // Flow temperature of the heating curve at the blocking factor.
    void MomentaneVorlaufTemp(uint16_t monat, float sperrFaktor, float& out, bool ohneWarnung);
    void MomentaneVorlaufTemp(float aussenTemp, float sperrFaktor, float& out, bool ohneWarnung);
    float GetAuslegungVorlauf();
    float GetAuslegungRuecklauf();
    bool MitFesterVorlaufTemp();
    float GetHeizkurvenExponent();
    float GetMinVorlaufTemp();
    float GetMonatsWWVerluste();
    void MonatlicherWWbedarf(uint16_t monat, float& out);
    void MonatlicherWWbedarf(float out[12]);
    unsigned int GetWWproTag();
    void WarmwasserEnergie(uint16_t monat, CWawaDaten& w, float tagesEnergie, bool klima);

private:
    CTsmwert& wert(TKorvexDatenID id) const { return m_Werte.get(id); }
    float zahl(TKorvexDatenID id) const;
    int32_t ganz(TKorvexDatenID id) const;
    void Pruefe(const char16_t* label) const;
    void SetzeVorgaben();
    CUIntArray& Ziele(uint16_t ausgang);
    bool SolarMeldung(unsigned int textId);
    void Heizkurve(float bedarf, float sperrFaktor, float& out, bool ohneWarnung);

    CHausBerechnung m_Berechnung;
    CUIntArray m_SolarWohin1;
    CUIntArray m_SolarWohin2;
    CUIntArray m_SolarWohin3;
};
