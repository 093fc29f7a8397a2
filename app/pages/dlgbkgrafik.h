#pragma once

#include "kostengrafikdlg.h"

class CGrafikBKV;

// The operating-cost chart in a dialog of its own: shown from the comparison page, or made
// hidden to write the chart as the report's operating-cost picture.
class CDlgBKGrafik : public CKostenGrafikDlg {
    Q_OBJECT
public:
    enum : int { IDD = 208 };

    // The dialog for a modal run; the extra amount is added to the heat pump's value.
    CDlgBKGrafik(const float werte[6], const bool flags[6], unsigned int extra, QWidget* parent);
    // The hidden dialog: its window is made at once.
    CDlgBKGrafik(const float werte[6], const bool flags[6], unsigned int extra);

    // Writes the chart beside the report (its title + "_picV.bmp"); name receives the picture's
    // file name. On failure error 3286 is shown and false returned.
    bool SaveGrafik(const CTsmString& pfad, CTsmString& name);

    CGrafikBKV* GetGrafik() const;

protected:
    CHMXChart* NeueGrafik() override;
    void SetzeGrafik() override;
};
