#pragma once

#include "tarifberechnung.h"

#include <datalib/datenconsumer.h>
#include <datalib/tsmvariant.h>

#include <cstdint>

struct SPreise;

// An electricity tariff of the library file: up to two tariff periods a day, eight prices, the
// blocking hours a day during each period, whether blocking applies at weekends, and the months
// in which tariff 1 applies. A tariff of an older file that holds its blocking times only as raw
// blocking periods ("SperrZ1".."SperrZ4", "SZVon1".., "SZBis1"..) gets the blocking hours inside
// each tariff period computed and saved when it is loaded.
class CTarif2 : public IDatenConsumer {
public:
    CTarif2();
    ~CTarif2() override;

    void GetDatenIDs(CWordArray& ids) override;
    void init(CTsmwerteListe& record) override;

    CTsmwert& getWert(TKorvexDatenID id, bool quiet = false);
    // Sets the value and saves it through the data provider.
    void SaveWert(TKorvexDatenID id, const CTsmVariant& value, int flush);
    bool IstInitialisiert() const { return istInitialisiert(); }

    void getTarif1Monate(float monate[12]) const;
    // Copies the month flags in and saves them as value 450.
    void setTarif1Monate(const float monate[12]);
    // Months whose flag exceeds 0.5.
    uint16_t AnzahlTarif1Monate() const;

    bool IstWertRelevant(TKorvexDatenID id);
    // The value when it is relevant, else the text of a value that is not available.
    void GetTarifReportDaten(TKorvexDatenID id, CTsmVariant& out);

    // The nine prices (Preis1 to Preis8, Preis6 again) and the four flags of prices 3 to 6.
    void GetPreise(SPreise& preise);

    // Daily blocking hours during tariff 1 (only number 1 has any).
    float GetSperrzeit(uint16_t tarif);
    // Daily blocking hours of both tariff periods in use.
    float GetSperrStunden();
    // The daily blocking hours times the blocked days of a month (30, or 22 without weekends).
    float GetMonatsSperrStunden(float unused = 0.0f);
    // The whole percent of the heat pump's electricity bought at tariff 1.
    int ProzentTarif1(float prozent, float unused = 0.0f);

    // Whether the stored blocking hours are still raw whole-number period flags.
    bool MussSperrzeitBerechnen();
    // Computes values 434 and 437 from the raw blocking periods and saves them.
    void BerechneSperrStunden();

    // Blocking hours of period k (1 to 4) inside tariff 1 or 2. tarifStunden: from and to of
    // tariff 1, then of tariff 2; sperrZ: the four period flags; szVon, szBis: the periods' hours.
    static int GetSperrzeitWaehrendTarif(int k, bool tarif1, const int tarifStunden[4], const int sperrZ[4],
                                         const int szVon[4], const int szBis[4]);
    // Whether period k lies at least partly inside the tariff period.
    static bool SperrzeitWaehrendTarif(int k, bool tarif1, const int tarifStunden[4], const int sperrZ[4],
                                       const int szVon[4], const int szBis[4]);

    CTarifBerechnung& GetBerechnung() { return m_Berechnung; }

private:
    void Pruefe(const char16_t* label) const;
    bool Tarif1InBenutzung();
    bool Tarif2InBenutzung();

    CTarifBerechnung m_Berechnung;
    float m_fTarif1Monate[12];
};
