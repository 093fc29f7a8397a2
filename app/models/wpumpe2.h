#pragma once

#include "wpdatenarray.h"
#include "wpdatensicht.h"

#include <datalib/datenconsumer.h>
#include <datalib/tsmvariant.h>

#include <cstdint>

class IWPDokument;

// One heat pump of the program database: its record (type, temperatures, pump powers, design and
// hot-water settings), its performance table of twelve slots and the number of identical units
// installed. Outputs and inputs of the table are those of one unit.
class CWPumpe2 : public IDatenConsumer {
public:
    // Kinds of value asked from the table.
    enum { WP_QUELLE = 0, WP_HEIZ = 1, WP_ELEKTRO = 2, WP_COP = 4 };
    // Heat-pump types (value 388).
    enum { TYP_SOLE = 0, TYP_LUFT = 1, TYP_WASSER = 2, TYP_DIREKT = 3, TYP_ABLUFT = 4 };

    CWPumpe2();
    // Deletes the rows of the table.
    ~CWPumpe2() override;

    void GetDatenIDs(CWordArray& ids) override;
    // Takes the record, loads the table (value 385 as the default maximum flow temperature) and
    // replaces a heat-exchanger loss of 0 by 3. Every failure ends in error 3101.
    void init(CTsmwerteListe& record) override;
    void checkInit() const;

    // The record's value; value 385 is first recomputed from the table.
    CTsmwert& getWert(TKorvexDatenID id, bool quiet = false);
    // The maximum flow temperature at a source temperature, from the whole table.
    float getMVT(float sourceTemp);

    void SetAnzahl(unsigned int n);
    unsigned int GetAnzahl() const { return m_nAnzahl; }
    CWPDatenArray& GetLeistDaten();
    // Deletes every row; the twelve slots stay.
    void DeleteLeistDaten();

    // Saves the record and the table under another name; the model stays bound to its own.
    void SaveAs(const CTsmString& newName);
    // Writes the rows under the heat pump's name and reloads the table from the file.
    void SaveLeistDaten(CWPDatenArray& rows);
    // Error 3130 without rows, 3131 with fewer than two rows valid for this heat pump.
    void CheckLeistDaten(const CWPDatenSicht& rows) const;
    // The rows valid for this heat pump, in table order; out does not own them.
    void GetGueltigeLeistDaten(CWPDatenSicht& out) const;

    // Rating point: source temperature of the type, flow 35 °C.
    int getAPQ();
    float getAPV();
    // Heating output / electrical input of all units at the rating point.
    float getTHL();
    float getELL();
    float GetCOP(float sourceTemp, float flowTemp, float designFlow, float designReturn, float volumeFlow,
                 float demand);

    static int getQuellenMedium(int type);
    int GetQuellenMediumIdx();
    // The name of the source-side pump or fan.
    CTsmString getQFN();
    bool IstWertRelevant(int id);
    void GetWPumpeReportDaten(int id, CTsmVariant& out);

    // Whether the heat pump suits the heat source kinds (second kind -2 or less: none).
    bool PasstZuQuellenMedium(int sourceKind1, int sourceKind2);
    // The design assistant's test of one heat pump of the program database.
    static bool PasstZuDimDaten(const CTsmString& name, float& heizLeistung, int wantedType, int unused1,
                                float minAussenTemp, bool ohneVorlaufTest, int betriebsweise,
                                bool mitBivPunkt, float bivTemp, float auslQuellTemp, float bivVorlaufTemp,
                                float auslVorlauf, float auslRuecklauf, float heizbedarf, float unused2,
                                float volumenStrom, bool ohneTests);

    // Output of the table: the value of one kind for all units, with and without the
    // correction to the heating system's temperature spread.
    void WPLeistung(int kind, float sourceTemp, float flowTemp, float designFlow, float designReturn,
                    float& out, float volumeFlow, float demand);
    void WPLeistungOhneKorr(int kind, float sourceTemp, float flowTemp, float& out, float volumeFlow,
                            float demand);

    // The value of one kind in one month (0 = January) of the evaluation: an inverter heat pump
    // follows the heating demand of the document's house; without a document or month: 0.
    void WPLeistungMonat(int kind, float sourceTemp, float flowTemp, float designFlow, float designReturn,
                         float& out, IWPDokument* document, int month);

    // One unit of a fixed-speed heat pump.
    void GetLeistung(int kind, float sourceTemp, float flowTemp, const CWPDatenSicht& rows, float& out);
    // One unit of an inverter air heat pump at a heating demand (below -999: highest stage, 0: the
    // mean of both stages), and between two rows.
    void GetLeistungInvLuft(int kind, float sourceTemp, float flowTemp, float demand,
                            const CWPDatenSicht& rows, float& out);
    void GetLeistungInvLuft(int kind, float sourceTemp, float flowTemp, const CWPLeistDaten* rowA,
                            const CWPLeistDaten* rowB, float& out);
    // One unit of an inverter exhaust-air heat pump at an air volume flow and heating demand, and
    // between two rows.
    void GetLeistungInvAbluft(int kind, float volumeFlow, float flowTemp, float demand,
                              const CWPDatenSicht& rows, float& out);
    void GetLeistungInvAbluft(int kind, float volumeFlow, float flowTemp, const CWPLeistDaten* rowA,
                              const CWPLeistDaten* rowB, float& out);

    // The two rows around the source temperature; false when the temperature was lowered to
    // value 387 (the caller starts again with it).
    bool SucheStuetzstellen(float& sourceTemp, const CWPDatenSicht& rows, const CWPLeistDaten*& lower,
                            const CWPLeistDaten*& upper);
    bool SucheStuetzstellenInvLuft(float& sourceTemp, const CWPDatenSicht& rows, bool lowestStage,
                                   const CWPLeistDaten*& lower, const CWPLeistDaten*& upper);
    bool SucheStuetzstellenInvAbluft(float volumeFlow, const CWPDatenSicht& rows, float boundaryOutput,
                                     bool lowStage, const CWPLeistDaten*& lower, const CWPLeistDaten*& upper);

    // Adapts an electrical input or source output to the design spread.
    void KorrigiereVorlaufTemp(int kind, float sourceTemp, float flowTemp, const CWPDatenSicht& rows,
                               float designFlow, float designReturn, float& value, float volumeFlow,
                               float demand);

    // A value read directly from a table row at the 35 °C point or the row's second flow
    // temperature; false when none or not above 0.01.
    bool getTabellenWert(int kind, float sourceTemp, float flowTemp, float& value);
    bool GetTabellenCOP(float sourceTemp, float flowTemp, float& cop);

    // Smallest / largest stage value at the nearest table source temperature at or below t.
    static float GetMinStufeBeiNaechsterTemp(const CWPDatenSicht& rows, float t);
    static float GetMaxStufeBeiNaechsterTemp(const CWPDatenSicht& rows, float t);

private:
    struct Suche;

    void pruefeInit(const char16_t* operation) const;
    int typ() const;
    bool istInverter() const;
    bool istGueltig(const CWPLeistDaten* row) const;
    static void pruefeArt(int kind, const char16_t* operation);
    bool sucheIntern(Suche& suche, float& key, const CWPDatenSicht& rows, const CWPLeistDaten*& lower,
                     const CWPLeistDaten*& upper);
    float wertBeiVorlauf(int kind, const CWPLeistDaten& row, float flowTemp) const;
    float invLuftStufe(int kind, float& sourceTemp, float flowTemp, const CWPDatenSicht& rows,
                       bool lowestStage);
    void leistungEinheit(int kind, float sourceTemp, float flowTemp, const CWPDatenSicht& rows,
                         float volumeFlow, float demand, float& out, bool& ended);
    float maxVorlaufTemp(float sourceTemp, const CWPDatenSicht& rows);

    CWPDatenArray m_LeistDaten;
    unsigned int m_nAnzahl = 1;
    // Filled with the values the design assistant's test reads, and no others.
    bool m_bNurDimTest = false;
};
