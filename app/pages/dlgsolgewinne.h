#pragma once

#include "solardialog.h"

#include <datalib/solaregewinne.h>
#include <datalib/tsmstring.h>
#include <framework/colors.h>

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

class CGridCtrl;

// The solar input of a solar system, held by the solar module: for hot water, space heating and the
// heat pump / ground the monthly gains per square metre of collector (for the ground also the
// feed temperature of each month), the exchanger losses of the three feeds and the system's
// collector.
class CDlgSolGewinne : public CSolarDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 188,
        IDC_GRUPPE_WW = 1972,
        IDC_GRUPPE_HEIZUNG = 1974,
        IDC_GRUPPE_ERDE = 1975,
        IDC_RAHMEN_WW = 1413,
        IDC_RAHMEN_HEIZUNG = 1414,
        IDC_RAHMEN_ERDE = 1409,
        IDC_TABELLE_WW = 2001,
        IDC_TABELLE_HEIZUNG = 2004,
        IDC_TABELLE_ERDE = 2005,
        IDC_AENDERN_WW = 1411,
        IDC_AENDERN_HEIZUNG = 1415,
        IDC_AENDERN_ERDE = 1428,
        IDC_SPEICHERN_WW = 1412,
        IDC_SPEICHERN_HEIZUNG = 1416,
        IDC_SPEICHERN_ERDE = 1476,
        IDC_ABBRECHEN_WW = 1410,
        IDC_ABBRECHEN_HEIZUNG = 1417,
        IDC_ABBRECHEN_ERDE = 1477,
        IDC_PROGRAMM_WW = 1418,
        IDC_PROGRAMM_HEIZUNG = 1434,
        IDC_PROGRAMM_ERDE = 1451,
        IDC_TEXT_WW = 1973,
        IDC_SOLL_WW = 1422,
        IDC_VERLUST_WW = 1423,
        IDC_TEXT_HEIZUNG = 1976,
        IDC_SOLL_HEIZUNG = 1470,
        IDC_VERLUST_HEIZUNG = 1474,
        IDC_TEXT_ERDE = 1977,
        IDC_VERLUST_ERDE = 1427,
        IDC_GRUPPE_KOLLEKTOR = 1980,
        IDC_TEXT_KOLLEKTOR = 2166,
        IDC_KOLLEKTOR_WAHL = 1494,
        IDC_TEXT_TYP = 1981,
        IDC_TEXT_AUSRICHTUNG = 1982,
        IDC_TEXT_NEIGUNG = 1983,
    };

    // wpTyp: the type of the project's heat pump (0 brine / water).
    CDlgSolGewinne(const CTsmString& solar, int wpTyp, QWidget* parent);
    ~CDlgSolGewinne() override;

    // The table of the destination (1 hot water, 2 space heating, 3 heat pump / ground).
    CGridCtrl* GetGrid(uint16_t ziel) const
    {
        return ziel >= 1 && ziel <= 3 ? m_tabellen[ziel - 1].data() : nullptr;
    }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    bool IstBearbeitung() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupGrid(uint16_t ziel);
    void FillGridDaten(uint16_t ziel, const CSolareGewinne& gewinne);
    void StartEdit(uint16_t ziel);
    // Stores the table's gains; false when the store failed or was refused (its message shown).
    bool SaveGridDaten(uint16_t ziel);
    void CancelEdit(uint16_t ziel);
    void StartPolysun();
    void EnableControls();
    void OnKollektorWahl();
    void OnKillfocusVerlust(uint32_t& verlust, uint32_t& feedTemp);
    void LiesModul(uint16_t ziel);

    CTsmString m_strSolar;
    int m_nWPTyp;
    uint32_t m_nSollWW = 0;
    uint32_t m_nVerlustWW = 0;
    uint32_t m_nSollHeizung = 0;
    uint32_t m_nVerlustHeizung = 0;
    uint32_t m_nVerlustErde = 0;
    bool m_bGeaendert = false;
    fw::ColorRef m_crHintergrund = 0xFFFFFF;
    std::array<QPointer<CGridCtrl>, 3> m_tabellen;
    // The gains each table was filled with, and whether the user has stored a table in this run.
    std::array<std::unique_ptr<CSolareGewinne>, 3> m_gewinne;
    std::array<bool, 3> m_bGespeichert{};
};
