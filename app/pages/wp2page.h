#pragma once

#include "leistungstabelle.h"
#include "wpumpenpage.h"

#include <app/controls/enablerdisabler.h>
#include <app/controls/gridctrl.h>
#include <app/models/wpdatenarray.h>
#include <framework/colors.h>

#include <QPointer>

#include <cstdint>

// The first page of a heat pump of the program database: its type, pump and fan powers, source
// flow, temperature limits, intermediate heat exchanger and flags, and its performance table in a
// grid. The table is shown until "Edit table" opens it for typing; "Save table" reads it back,
// sorted and completed, and writes it, "Cancel edit" throws the typing away. The page also copies
// the heat pump under a new name. It always shows the heat pump that the second heat-pump page
// shows: a choice on either page switches the other through the sheet.
class CWP2Page : public CWPumpenPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 142,
        IDC_TEXT_TYP = 2040,
        IDC_TYP = 1093,
        IDC_TEXT_VOLSTROM = 1335,
        IDC_VOLSTROM = 1163,
        IDC_TEXT_MINLUFT = 1337,
        IDC_MINLUFT = 1216,
        IDC_TEXT_MAXVL = 2041,
        IDC_MAXVL = 1102,
        IDC_TEXT_PUMPE = 1230,
        IDC_PUMPE = 1096,
        IDC_TEXT_UMWAELZ = 2042,
        IDC_UMWAELZ = 1097,
        IDC_TEXT_ZKWT_VERLUST = 2199,
        IDC_ZKWT_VERLUST = 1071,
        IDC_TEXT_ZKWT_PUMPE = 2200,
        IDC_ZKWT_PUMPE = 1072,
        IDC_AVE = 2233,
        IDC_VSE = 2235,
        IDC_ZWKWT = 2236,
        IDC_INVERTER = 2237,
        IDC_TEXT_MDV = 2234,
        IDC_MDV = 1101,
        IDC_TEXT_AUSWAHL = 2043,
        IDC_AUSWAHL = 1100,
        IDC_PLATZ_TABELLE = 1347,
        IDC_TABELLE = 2002,
        IDC_HINWEIS = 1686,
        IDC_TABELLE_AENDERN = 1064,
        IDC_TABELLE_SPEICHERN = 1066,
        IDC_TABELLE_ABBRECHEN = 1067,
        IDC_KOPIEREN = 2195,
        IDC_TEXT_MATTEN = 2453,
        IDC_TEXT_MATTEN90 = 2454,
        IDC_TEXT_MATTEN80 = 2455,
        IDC_TEXT_WAWASPEICHER = 2459,
        IDC_MATTEN = 2456,
        IDC_MATTEN90 = 2457,
        IDC_MATTEN80 = 2458,
        IDC_WAWASPEICHER = 2460,
    };

    CWP2Page();
    ~CWP2Page() override;

    int GetPageID() const override { return DPID_WP2; }
    void FillPageDaten(bool reload) override;
    void UpdateSaveButton() override;
    bool SaveModifiedData() override;
    // The base's question; a page that gives up its input also ends the table's editing.
    bool CancelModifiedData(bool ask) override;
    void OnOptionenChanged(unsigned int hint) override;
    // Unsaved field input or a table being edited.
    bool IsModified() override;
    // The open project learns of the name too.
    void AddWPumpe(const CTsmString& name) override;
    // The heat pump was deleted: its name leaves the selection and the first heat pump is shown.
    void DeleteWPumpe(const CTsmString& name);
    // Writes the grid's picture for a report beside the report's path as "<title>_picP.bmp";
    // fileName receives the picture's file name. False without a grid or when it was not written.
    bool SaveTabelle(const CTsmString& path, CTsmString& fileName);

    // The table, its grid and its state.
    const CWPDatenArray& GetTabelle() const { return m_tabelle; }
    CGridCtrl* GetGrid() const { return m_pGrid; }
    bool IstTabelleInBearbeitung() const;
    void OnTabelleAendern();
    void OnTabelleSpeichern();
    void OnTabelleAbbrechen();
    void OnWPumpeKopieren();

protected:
    void BuildControls() override;
    void InitSeite() override;
    void Austausch(fw::DataExchange& dx) override;
    void Aktiviert(bool gefolgt) override;
    // The heat pump's values and its performance table.
    void LadeObjekt(const CTsmString& name) override;
    // While the table is being edited, both heat-pump pages keep their heat pump.
    bool HaeltWPumpe() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSelchangeTyp();
    void UpdateTypFelder();
    void LiesFarben();

    // The page takes the size that the type with the most fields needs, so that it keeps one size
    // whatever heat pump it shows.
    void HalteGroesse();

    // The table (wp2pagetabelle.cpp).
    void ErstelleTabelle();
    void FillTabelle();
    void FillCOPs(const CWPDatenArray& rows);
    void ClearTabelle();
    void UpdateTabellenModus();
    // The rating row, the cells by type and the headings of the table.
    void UpdateTabellenTyp();
    LeistungsTabellenTexte TabellenTexte() const;
    // A block pasted into the cell fills the cells it covers that may be edited.
    void VerteileEinfuegung(int row, int col);
    // Replaces the page's rows by those of neu (which is left empty), twelve slots as loaded.
    void UebernimmTabelle(CWPDatenArray& neu);

    int m_nTyp = -1;
    float m_fVolStrom = 0;
    int32_t m_nMinLuftTemp = 0;
    uint32_t m_nMaxVorlauf = 0;
    uint32_t m_nLeistungSP = 0;
    uint32_t m_nLeistungUP = 0;
    uint32_t m_nZKWTverlust = 0;
    uint32_t m_nZKWTpumpe = 0;
    int m_nAVE = 0;
    int m_nVSE = 0;
    int m_nZWKWT = 0;
    int m_nInverter = 0;
    float m_fMDV = 0;
    // Shown in the maintenance mode only and never saved here.
    uint32_t m_nAnzMatten = 0;
    uint32_t m_nAnzMatten90 = 0;
    uint32_t m_nAnzMatten80 = 0;
    uint32_t m_nWaWaSpeicher = 0;

    // The performance table: twelve slots, the rows in ascending source temperature; the page
    // owns the rows.
    CWPDatenArray m_tabelle;
    QPointer<CGridCtrl> m_pGrid;
    // Background of the rating row's output and input cells, and of every table cell.
    fw::ColorRef m_crStandard = 0x00FF00;
    fw::ColorRef m_crTabelle = 0xFFFFFF;

    CEnablerDisabler m_gruppeZwischen;
    CEnablerDisabler m_gruppeLuft;
    CEnablerDisabler m_gruppeSole;
    CEnablerDisabler m_gruppeTabelle;
};
