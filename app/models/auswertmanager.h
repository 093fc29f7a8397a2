#pragma once

#include <datalib/tsmstring.h>

#include <array>
#include <cstdint>

class CHaus2;
class CKombiWQuelle2;
class CKorvexErgebnisse;
class CTarif2;
class CWawaDaten;
class CWPumpe2;
class CWQuelle2;
class IDatenConsumer;
class IWPDokument;

// The monthly energy balance of a project: binds the project's house, heat pump, combined heat
// source, tariff and project record, runs the twelve months of one year from July to June and
// keeps every monthly quantity of the run (index 0 = January) until the next run. The bound
// objects are not owned; their owner keeps them alive while the engine may run.
//
// Flags of a run: 1 switches the solar gains off, 2 the exhaust-air gains, 4 the cooling gains.
class CAuswertManager {
public:
    // One month's heating: demand and heat pump's operating point, weighted over the operating
    // points of the month.
    struct SHeizEnergie {
        float bedarf = 0.0f;        // mean heating demand (kW)
        float wpAnteil = 0.0f;      // the part the heat pump takes (kW)
        float heizLeistung = 0.0f;  // mean heating output (kW)
        float quellLeistung = 0.0f; // mean source output (kW)
        float elLeistung = 0.0f;    // mean electrical input (kW)
        float quellEnergie = 0.0f;  // source energy (kWh)
        float laufzeit = 0.0f;      // running time (h)
    };
    // The heat pump's share of a month's demand and its two operating points: point 1 covers
    // the days below the bivalence point, point 2 the rest.
    struct SBetriebspunkte {
        float bedarf = 0.0f;      // heating demand of the month (kW)
        float wpAnteil = 0.0f;    // the heat pump's part of it (kW)
        float quellTemp1 = 0.0f;  // source temperature below the bivalence point
        float vorlauf = 0.0f;     // flow temperature of point 1
        float quellTemp2 = 0.0f;  // source temperature above the bivalence point
        float leistung1 = 0.0f;   // heat pump's heating power below the bivalence point (kW)
        float wwAnteil = 0.0f;    // the heat pump's part of the hot-water power (kW)
        float wwLeistung1 = 0.0f; // its hot-water power below the bivalence point (kW)
    };
    // The weather-day bins of a month below the bivalence point.
    struct STagesklassen {
        float quellTemp1 = 0.0f; // mean source temperature while the heat pump runs below the point
        float vorlauf = 0.0f;    // mean flow temperature then
        float quellTemp2 = 0.0f; // mean source temperature of the hours above the point
        float energieWP = 0.0f;  // heat pump's heating energy below the point (kWh)
        float energieWW = 0.0f;  // heat pump's hot-water energy below the point (kWh)
        float zusatzHeiz = 0.0f; // additional generator's heating energy (kWh)
        float zusatzWW = 0.0f;   // additional generator's hot-water energy (kWh)
    };

    CAuswertManager();
    virtual ~CAuswertManager();
    CAuswertManager(const CAuswertManager&) = delete;
    CAuswertManager& operator=(const CAuswertManager&) = delete;

    // Every monthly array, the bound objects, the given hot-water demand, the raised flags and
    // both shares to 0; valid, flags, initialised, solar iteration and the solar name stay.
    void Reset();
    static void ResetMonatsArray(float werte[12]);
    // The stored run is valid and was made with these flags.
    bool IstAktuell(uint16_t flags) const;

    // Binds the objects and prepares a run: undisturbed source temperatures, source shares and
    // the solar gains. A missing object raises the plain error; a share outside 0..1 error 3105.
    void InitAuswertung(uint16_t flags, IDatenConsumer* projekt, CKombiWQuelle2* kombi, CWPumpe2* wp,
                        CHaus2* haus, CTarif2* tarif, const CTsmString& solarName, float wwBedarf);
    // Runs the year from July to June, then the ground follow-up, the ground-temperature warning
    // and the heat pump's monthly outputs. Error 3101 before InitAuswertung.
    void DoAuswertung();
    void GetErgebnisse(CKorvexErgebnisse& out) const;
    void GetSolarTemps(float out[12]) const;

    // Marks this run out of date; the once-per-run warnings may come again.
    void SetUngueltig();
    // Marks the runs of every open project out of date.
    static void SetAlleUngueltig();

    // The share of the source in the combined source: 1 for the only source, else its
    // extraction-limit power over the sum of both.
    static float GetQuellenAnteil(CKombiWQuelle2* kombi, CWQuelle2* quelle, CHaus2* haus, bool direkt);
    // Whether in some month from first to last 0.1 kWh of solar heat or more went into the
    // ground; a month of 12 or more raises error 3105.
    bool HatErdreichEinspeisung(uint16_t erster, uint16_t letzter) const;
    bool mitSolarenGewinnen();
    bool mitAbluftGewinnen();
    bool mitKuehlGewinnen();

    // The project document's solar iteration: while it is set, a solar feed temperature too low
    // for the ground is raised instead of the feed being dropped.
    void SetSolarIteration(bool an) { m_bSolarIteration = an; }
    bool GetSolarIteration() const { return m_bSolarIteration; }
    // The last run raised a solar feed temperature in solar iteration mode.
    bool IstSolarTempAngehoben() const { return m_bSolarTempAngehoben; }

    // One month of the balance, and its steps.
    void DoBerechnungen(uint16_t monat, uint16_t vorMonat);
    void VerteileSolarGewinn(uint16_t ausgang, uint16_t monat, uint16_t vorMonat, float quellTemp,
                             float& restWW, float& restHeiz);
    void BerechneWarmwasser(uint16_t monat, float quellTemp, float& restWW, bool durchWP);
    void BerechneHeizung(uint16_t monat, float quellTemp, float& restHeiz, bool durchWP);
    bool BerechneQuellenEinspeisung(uint16_t monat, uint16_t vorMonat, float quellTemp, float& restWW,
                                    float& restHeiz);
    void BerechneQuellenTemp(uint16_t monat);

    // The ground follow-up after the month loop: smoothed summer source temperatures and the
    // brine temperatures of May to October.
    void BerechneErdreichTemps(CWQuelle2* quelle, float temps[12]);
    void BerechneKollektorTemps(CWQuelle2* quelle, float temps[12], float soleTemps[12]);
    void BerechneSondenTemps(CWQuelle2* quelle, float temps[12], float soleTemps[12]);

    // The heating of the month at the source temperature for the remaining share.
    void HeizEnergie(uint16_t monat, float quellTemp, float anteil, SHeizEnergie& out);
    // The hot water of the month for the remaining share; w's source temperature is the caller's.
    void WarmwasserEnergie(uint16_t monat, float anteil, CWawaDaten& w);
    void MomentanerHeizbedarf(uint16_t monat, float quellTemp, float wwLeistung, SBetriebspunkte& out);
    void MomHeizbedarfDurchWP(uint16_t monat, float bedarf, CWPumpe2* wp, CKombiWQuelle2* kombi, CHaus2* haus,
                              CTarif2* tarif, float quellTemp, float wwLeistung, SBetriebspunkte& out);
    // The day-bin method: the bins of the weather days below the bivalence temperature that fall
    // in the month, split between the heat pump and the additional generator.
    static void HeizbedarfDurchWP(uint16_t monat, int bivTemp, bool parallel, CTarif2* tarif, int wpTyp,
                                  float maxVorlauf, CWPumpe2* wp, float quellTemp, float klimaTemp,
                                  float wwLeistung, const float tage[63], CHaus2* haus, STagesklassen& out);
    // What the heat pump lacks on the days of the month it runs alone, from the bin abTemp up: on
    // each day its heat is at most its output at the day's source and flow temperatures times the
    // hours the tariff lets it run. The rest of the heating (kWh), and the hot water of a day
    // without spare output, is added to the additional generator's energies.
    static void FehlendeLeistung(uint16_t monat, int abTemp, CTarif2* tarif, int wpTyp, float maxVorlauf,
                                 CWPumpe2* wp, float quellTemp, float wwLeistung, const float tage[63],
                                 CHaus2* haus, float& zusatzHeiz, float& zusatzWW);
    // Whether the month needs the additional generator (monoenergetic or bivalent plants only).
    bool MussZugeheiztWerden(uint16_t monat, CKombiWQuelle2* kombi, CWPumpe2* wp, CHaus2* haus,
                             CTarif2* tarif);
    bool ZuheizungNoetig(uint16_t monat);
    // The share of the days per year below the bivalence point that falls in the month.
    static float GetMonatsFaktor(uint16_t monat, float tage);
    // The heat pump's source output, heating output and electrical input in the month at the
    // source and flow temperature; without a flow temperature the month's at the blocking factor.
    void MomentaneLeistung(uint16_t monat, float quellTemp, float vorlauf, float& quelle, float& heiz,
                           float& elektro);
    void MomentaneLeistung(uint16_t monat, float quellTemp, float& quelle, float& heiz, float& elektro);
    // The weather days per year below Tb and the heating energy of those days above P0 (less P0
    // when abziehen is set); P0 below 0 is the demand at Tb.
    static void EnergieUnterBivalenz(CHaus2* haus, int bivTemp, bool abziehen, CTarif2* tarif, float p0,
                                     float& tage, float& energie);

    // The monthly quantities of the run (kW, °C, kWh, h).
    float QuellenLeistung[12];
    float HeizLeistung[12];
    float ElLeistung[12];
    float QuellenTemp1[12];
    float QuellenTemp2[12];
    float UngestoerteTemp1[12];
    float UngestoerteTemp2[12];
    float SoleTemp[12];
    float WWMonatsEnergie[12];
    float WWElEnergie[12];
    float WWZusatzEnergie[12];
    float WWQuellenEnergie[12];
    float WWQuellenEnergie1[12];
    float WWQuellenEnergie2[12];
    float WWLaufzeit[12];
    float HeizBedarf[12];
    float HeizBedarfOhneZE[12];
    float SolarInQuelle1[12];
    float SolarInQuelle2[12];
    float HeizQuellenEnergie[12];
    float HeizQuellenEnergie1[12];
    float HeizQuellenEnergie2[12];
    float HeizLaufzeit[12];
    float HeizElEnergie[12];
    float SolarWW[12];
    float SolarHeiz[12];
    float SolarTemp[12];
    float SolarWWGedeckt[12];
    float SolarHeizGedeckt[12];
    float KuehlGewinn[12];
    float AbluftGewinn[12];
    float SolarAlsQuelle[12];

    // Every monthly array of the run with its name, in declared order.
    struct SMonatsFeld {
        const char* name;
        const float* werte;
    };
    std::array<SMonatsFeld, 32> GetMonatsFelder() const;

    float GetQuellenAnteil1() const { return m_fAnteil1; }
    float GetQuellenAnteil2() const { return m_fAnteil2; }
    CWQuelle2* GetErsteWQuelle() const { return m_pQuelle1; }
    CWQuelle2* GetZweiteWQuelle() const { return m_pQuelle2; }

private:
    // Hours of a month.
    static constexpr float kStunden = 720.0f;
    // The document of the active project; null without one.
    static IWPDokument* AktivesDokument();
    int WPTyp() const;
    float TempDiffVerdampf() const;
    static float SperrFaktor(CTarif2* tarif);
    void SoleTempsMaiBisOktober(CWQuelle2* quelle, const float temps[12], float soleTemps[12]);
    void BucheAnteile(uint16_t monat);
    // Books the share r of the hot-water result (energy, input, additional generator, hours) and
    // of the heating result, the operating points weighted by the share of the demand they cover.
    void BucheWarmwasser(uint16_t monat, const CWawaDaten& w, float r);
    void BucheHeizung(uint16_t monat, const SHeizEnergie& e, float r, float anteil);
    // Error 3122 with the label when a monthly figure of the month is not finite.
    void PruefeMonat(uint16_t monat, const char16_t* label) const;
    const float* Wettertage(CHaus2* haus);

    bool m_bValid = false;
    uint16_t m_wFlags = 0;
    CWPumpe2* m_pWPumpe = nullptr;
    CKombiWQuelle2* m_pKombi = nullptr;
    CWQuelle2* m_pQuelle1 = nullptr;
    CWQuelle2* m_pQuelle2 = nullptr;
    CHaus2* m_pHaus = nullptr;
    CTarif2* m_pTarif = nullptr;
    IDatenConsumer* m_pProjekt = nullptr;
    CTsmString m_strSolarName;
    float m_fWWBedarf = 0.0f;
    bool m_bInitialisiert = false;
    bool m_bSolarIteration = false;
    bool m_bSolarTempAngehoben = false;
    bool m_bJuniAngehoben = false;
    bool m_bJuliAngehoben = false;
    bool m_bAugustAngehoben = false;
    float m_fAnteil1 = 0.0f;
    float m_fAnteil2 = 0.0f;

    // The weather days of the house during a run.
    bool m_bImLauf = false;
    CHaus2* m_pWetterHaus = nullptr;
    float m_fWettertage[63] = {};
};
