#pragma once

#include "optspage.h"

#include <datalib/tsmstring.h>

#include <cstdint>

// The running-cost page of the program options: per kind of heating the energy price, the yearly
// efficiency, the maintenance and the additional costs per year that a project without values of
// its own uses; the name of the freely named heating system; the direction of the cost charts'
// bars.
class COptsPage4 : public COptsPage {
public:
    enum : int {
        IDD = 182,
        IDC_PREIS_WP = 1286,
        IDC_WARTUNG_WP = 1269,
        IDC_ZUSATZ_WP = 1273,
        IDC_PREIS_OEL = 1274,
        IDC_WIRKUNG_OEL = 1275,
        IDC_WARTUNG_OEL = 1268,
        IDC_ZUSATZ_OEL = 1276,
        IDC_PREIS_GAS = 1277,
        IDC_WIRKUNG_GAS = 1278,
        IDC_WARTUNG_GAS = 1266,
        IDC_ZUSATZ_GAS = 1279,
        IDC_PREIS_ZET = 1271,
        IDC_WIRKUNG_ZET = 1288,
        IDC_WARTUNG_ZET = 1264,
        IDC_ZUSATZ_ZET = 1270,
        IDC_PREIS_NSPEICHER = 1280,
        IDC_WIRKUNG_NSPEICHER = 1281,
        IDC_WARTUNG_NSPEICHER = 1261,
        IDC_ZUSATZ_NSPEICHER = 1282,
        IDC_PREIS_ELEKTRISCH = 1283,
        IDC_WIRKUNG_ELEKTRISCH = 1284,
        IDC_WARTUNG_ELEKTRISCH = 1300,
        IDC_ZUSATZ_ELEKTRISCH = 1285,
        IDC_PREIS_EINHEIT = 2089,
        IDC_NAME_ZET = 1491,
        IDC_HORIZONTAL = 1646, // the picture of horizontal bars (icon 216)
        IDC_VERTIKAL = 1648,   // the picture of vertical bars (icon 215)
    };

    COptsPage4();

    bool OnSetActive() override;
    bool OnApply() override;

protected:
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    // One row of the grid. Edits of 0 do not exist in the row; options of 0 have no edit.
    struct Zeile {
        int preisEdit, wirkungsgradEdit, wartungEdit, zusatzEdit;
        uint16_t wartungOption, zusatzOption;
        float preis = 0.0f;
        uint32_t wirkungsgrad = 0;
        uint32_t wartung = 0;
        uint32_t zusatz = 0;
    };
    void LiesEinheiten();
    void ZeigeBalkenRichtung();
    void SetzeBalkenRichtung(int32_t richtung);
    void NameVerlassen();

    // The rows in the order of the price pairs: circulation-pump tariff, oil, gas, the freely named
    // system, night storage, direct electric. The heat pump's row holds the pumps' tariff price
    // and its own maintenance and additional costs.
    Zeile m_zeilen[6];
    QString m_strNameZET;
    int32_t m_nKVhorizontal = 0;
    QString m_strPreisEinheit;
    QString m_strKostenEinheit;
};
