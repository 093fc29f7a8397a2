#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <QPointer>

#include <app/controls/hmxchart.h>
class CKorvexDoc;

// The heat-source results of the open project, for its source and, when it combines two, for
// the second as well: the monthly mean cooling and heating power, the Reynolds number of the
// brine circuit, the yearly and October-to-April mean inlet temperature and a chart of the
// monthly temperatures per source. Shown modally for the command; made hidden to write the
// charts as the report's heat-source pictures.
class CKorvexView2Dlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 148,
        IDC_LEISTUNGEN = 1194,
        IDC_GRAFIK1 = 1342,
        IDC_GRAFIK2 = 1343,
        IDC_REYNOLDS1 = 1227,
        IDC_REYNOLDS_TEXT1 = 1310,
        IDC_JAHR1 = 1228,
        IDC_TITEL1 = 1311,
        IDC_WINTER1 = 1229,
        IDC_REYNOLDS2 = 1387,
        IDC_REYNOLDS_TEXT2 = 1339,
        IDC_JAHR2 = 1388,
    };

    // The dialog for a modal run.
    CKorvexView2Dlg(CKorvexDoc* doc, QWidget* parent);
    // The hidden dialog of the report: its window is made at once (hasWindow() tells whether).
    explicit CKorvexView2Dlg(CKorvexDoc* doc);
    ~CKorvexView2Dlg() override;

    // Writes the first chart ("_picQ1.bmp") or the second ("_picQ2.bmp") beside the report; name
    // receives the picture's file name. False without writing for the second chart of a single
    // source; on failure error 3287 is shown and false returned.
    bool SaveGrafik(const CTsmString& pfad, CTsmString& name, bool ersteGrafik);

    CHMXChart* GetGrafik(bool erste) const { return erste ? m_pGrafik1 : m_pGrafik2; }
    bool HatZweiQuellen() const;

    // The chart's series of a month: undisturbed and resultant source temperature and the brine
    // temperature; series that a source kind does not show hold no values.
    static void FuelleGrafik(CHMXChart& grafik, const float ungestoert[12], const float resultierend[12],
                             const float sole[12], int medium, int wpTyp);

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

    void UpdateBerechnungen();
    void UpdateBerechnungen2();

private:
    void InitGrafik(QPointer<CHMXChart>& grafik, int controlId);
    // The caption, the temperatures of the chart and the two means of a source of the kind.
    void Mittelwerte(int medium, int wpTyp, const float resultierend[12], unsigned int& titel,
                     const float*& werte, QString& jahr, QString& winter, const char16_t* label);

    CKorvexDoc* m_pDoc;
    QPointer<CHMXChart> m_pGrafik1;
    QPointer<CHMXChart> m_pGrafik2;
    float m_fUngestoert1[12] = {};
    float m_fResultierend1[12] = {};
    float m_fSole[12] = {};
    float m_fUngestoert2[12] = {};
    float m_fResultierend2[12] = {};
    QString m_strReynolds;
    QString m_strJahr1;
    QString m_strWinter1;
    QString m_strTitel1;
    QString m_strJahr2;
    QString m_strWinter2;
    QString m_strTitel2;
    QString m_strReynolds2;
};
