#pragma once

#include "kostengrafikdlg.h"

class CGrafikWIV;

// The economic-comparison chart in a dialog of its own: shown from the economic comparison
// page, or made hidden to write the chart as the report's economic picture.
class CDlgWiGrafik : public CKostenGrafikDlg {
    Q_OBJECT
public:
    enum : int { IDD = 204 };

    // The dialog for a modal run; the extra amount is added to the heat pump's value.
    CDlgWiGrafik(const float werte[6], const bool flags[6], unsigned int extra, unsigned int titelId,
                 QWidget* parent);
    // The hidden dialog: its window is made at once.
    CDlgWiGrafik(const float werte[6], const bool flags[6], unsigned int extra, unsigned int titelId);

    // Writes the chart beside the report (its title + "_picW.bmp", or "_picW2.bmp" for a title
    // other than the investment comparison's); name receives the picture's file name. On
    // failure error 3286 is shown and false returned.
    bool SaveGrafik(const CTsmString& pfad, CTsmString& name);

    CGrafikWIV* GetGrafik() const;

protected:
    CHMXChart* NeueGrafik() override;
    void SetzeGrafik() override;

private:
    int m_nAnzahl = 0;
    unsigned int m_nTitelID;
};
