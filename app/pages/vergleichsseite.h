#pragma once

#include <app/frame/befehlsids.h>
#include <framework/propertypage.h>

class CKorvexDoc;
class QHBoxLayout;

// What the operating-cost and the economic comparison pages share: their project document and
// the row of buttons under their figures (recompute, chart, report, help).
class CVergleichsSeite : public fw::PropertyPage {
    Q_OBJECT
public:
    enum : int { IDC_REPORT = ID_REPORT_ERSTELLEN };

    // The chart of the page, modally.
    virtual void ShowGrafik(QWidget* parent) = 0;

protected:
    CVergleichsSeite(int templateId, CKorvexDoc* doc);

    // The row of buttons; the chart button opens the chart, the report button is the document's
    // command.
    QHBoxLayout* Knopfzeile(int berechnen, int grafik);

    CKorvexDoc* m_pDoc;
};
