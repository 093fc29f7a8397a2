#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <QPointer>

#include <app/controls/hmxchart.h>

// What the two cost-chart dialogs share: a dialog holding its chart (frame 1542) and the row of
// buttons that closes it, the systems' values with the extra amount added to the heat pump's, the
// active project's name as caption, and the chart written as a report picture.
class CKostenGrafikDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int { IDC_GRAFIK = 1542 };

    ~CKostenGrafikDlg() override;

    const float* GetWerte() const { return m_fWerte; }

protected:
    CKostenGrafikDlg(int templateId, const float werte[6], const bool flags[6], unsigned int extra,
                     QWidget* parent);

    // Makes the window of a hidden dialog; a failure's box was shown and it has no window.
    void ErzeugeVerborgen();
    // Writes the chart as the picture of the id beside the report; error 3286 on failure.
    bool SchreibeGrafik(const CTsmString& pfad, CTsmString& name, unsigned int bildId);

    // The chart, a child of the dialog, and its set-up with the values.
    virtual CHMXChart* NeueGrafik() = 0;
    virtual void SetzeGrafik() = 0;

    void BuildControls() override;
    bool OnInitDialog() override;

    float m_fWerte[6];
    bool m_bFlags[6];
    unsigned int m_nExtra;
    QPointer<CHMXChart> m_pGrafik;
};
