#pragma once

#include <app/services/globals.h>

#include <datalib/datenconsumer.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmvariant.h>

#include <cstdint>

// The project: the record that names the project's house, heat pump, heat source, tariff, solar
// and photovoltaic systems and holds its note and its settings for the evaluation, the cost
// comparisons, the expenditure factor and the reports. Loading it repairs missing component
// names; changes are saved field by field.
//
// Heating-system index of the cost fields: 0 heat pump, 1 oil, 2 gas, 3 night storage, 4 electric
// direct, 5 the user-named carrier. The selection flags are kept in display order instead: heat
// pump, oil, gas, user-named carrier, night storage, electric direct.
class CProjekt2 : public IDatenConsumer {
public:
    void GetDatenIDs(CWordArray& ids) override;
    void init(CTsmwerteListe& record) override;

    CTsmwert& getWert(TKorvexDatenID id, bool quiet = false);
    // Initialised and naming its house, heat pump, heat source and tariff.
    bool IstVollstaendig() const;
    // Projects of the program database may be changed like the user's own.
    bool IstAenderbar(bool mitMeldung) const;
    // Sets the value and saves it through the data provider.
    void SaveWert(TKorvexDatenID id, const CTsmVariant& value, int flush);

    // The seven additional costs of a heating system (the third is the yearly maintenance): the
    // project's own list, else the program options.
    void GetZusatzKosten(unsigned int heizsystem, int32_t werte[7]);
    int32_t GetZusatzKostenSumme(unsigned int heizsystem);
    bool HatDetaillierteZKosten(unsigned int heizsystem);
    void SetZusatzKosten(unsigned int heizsystem, const int32_t werte[7]);

    // Investment price and life span in years of the fourteen investment items.
    void GetInvestKosten(unsigned int paare[14][2]);
    void SetInvestKosten(const unsigned int paare[14][2]);
    // Price and efficiency in percent of the six heating systems.
    void GetBKostenDaten(SBetriebsKosten paare[6]);
    void SetBKostenDaten(const SBetriebsKosten paare[6]);

    // Texts of "#"-terminated numbers in the C locale; numbers that are missing or not readable
    // are 0.
    static void ParseInvestKosten(const CTsmString& text, unsigned int paare[14][2]);
    static void ParseBKostenDaten(const CTsmString& text, SBetriebsKosten paare[6]);
    static void FormatInvestKosten(const unsigned int paare[14][2], CTsmString& text);
    static void FormatBKostenDaten(const SBetriebsKosten paare[6], CTsmString& text);

    // Whether the heating system takes part in the cost comparisons.
    bool GetHeizsystemJN(unsigned int heizsystem);
    // The six flags in display order.
    void GetHeizsystemJN(bool flags[6]);
    void SetHeizsystemJN(const bool flags[6]);

    // Saves the project's section under the new name, naming the components after it; the
    // component records themselves are not copied.
    void SaveAs(const CTsmString& neuerName);

    // The value, or the "not available" text while its module is not attached.
    void GetProjektReportDaten(TKorvexDatenID id, CTsmVariant& wert);
    static bool IstReportWertVerfuegbar(TKorvexDatenID id);

private:
    void Pruefe(const char16_t* label) const;
    CTsmString text(TKorvexDatenID id) const;
    // Checks the component names against the store: unknown names are reported and dropped,
    // missing house, heat-source, solar and photovoltaic records get names derived from the
    // project's, missing cost data and tariff come from the options.
    void PruefeKomponenten();
    void PruefeName() const;
    void MeldeFehlendeKomponente(TKorvexDatenID id);
    // The name list of the kind holds the field's name; when it does not, the name is reported
    // and dropped.
    void PruefeInListe(TKorvexDatenID id, TKorvexListID liste);
    // An empty field gets the project's name with the suffix when the new object is accepted.
    void ErzeugeKomponente(TKorvexDatenID id, unsigned int art, const char16_t* suffix);
};
