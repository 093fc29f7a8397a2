#pragma once

#include "grafikhausergs.h"

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <QPointer>

#include <cstdint>

class CAuswertDaten;
class CKorvexDoc;
class CKorvexErgebnisse;

// The house results of the open project: the mean heating power and the flow temperature of
// every month, the yearly heat of the heat pump and of the second heat generator for heating and
// hot water, the yearly solar yields and the monthly chart of demands and solar input. Shown
// modally for the command; made hidden to write the chart as the report's house picture.
class CKorvexViewDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 131,
        IDC_MONATE = 1060,
        IDC_GRAFIK = 1344,
        IDC_HEIZWAERME_WP = 1082,
        IDC_WWWAERME_WP = 1083,
        IDC_WP_TEXT = 2172,
    };

    // The dialog for a modal run.
    CKorvexViewDlg(CKorvexDoc* doc, QWidget* parent);
    // The hidden dialog of the report: its window is made at once (hasWindow() tells whether).
    explicit CKorvexViewDlg(CKorvexDoc* doc);
    ~CKorvexViewDlg() override;

    // Writes the chart as the house picture beside the report (its title + "_picH.bmp"); name
    // receives the picture's file name. On failure error 3286 is shown and false returned.
    bool SaveGrafik(const CTsmString& pfad, CTsmString& name);

    CGrafikHausErgs* GetGrafik() const { return m_pGrafik; }

    // A month's row of the list: its short name, a tab and the power in kW (0.0 at or below
    // 0.01 kW).
    static CTsmString MonatsZeile(uint16_t monat, float leistung);
    // The row with the month's flow temperature added, or put in place of the one it holds.
    static CTsmString MitVorlaufTemp(const CTsmString& zeile, float temperatur);

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

    void Jahreswerte(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr);
    void MomentanerHeizbedarf();
    void MomentaneVorlaufTemp();

private:
    void SetzeBeschriftungen();

    CKorvexDoc* m_pDoc;
    QPointer<CGrafikHausErgs> m_pGrafik;
    // The yearly figures of the edits 1082, 1083, 1179, 1180, 1084, 1085, 1086.
    QString m_strWerte[7];
};
