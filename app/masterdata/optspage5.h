#pragma once

#include "optspage.h"

#include <framework/colors.h>

#include <QHash>

#include <cstdint>

// The colour page of the program options: the colours of the charts, of the heat-pump data table
// and of the main window. Each colour fills a small field; a click on the field opens the colour
// dialog.
class COptsPage5 : public COptsPage {
public:
    enum : int {
        IDD = 183,
        IDC_FARBE_QTEMPU = 1353,
        IDC_FARBE_QTEMPG = 1354,
        IDC_FARBE_STEMP = 1355,
        IDC_FARBE_BKGND_QUELLE = 1357,
        IDC_FARBE_BKV = 1356,
        IDC_FARBE_BKGND_BKV = 1359,
        IDC_FARBE_STDWWPD = 1366,
        IDC_FARBE_BKGND_WPD = 1364,
        IDC_FARBE_HEIZBEDARF = 1358,
        IDC_FARBE_WAWABEDARF = 1360,
        IDC_FARBE_SOLARGEWINN = 1361,
        IDC_FARBE_BKGND_HAUS = 1362,
        IDC_FARBE_WIV = 1363,
        IDC_FARBE_WARTUNG = 1369,
        IDC_FARBE_BKGND_WIV = 1365,
        IDC_FARBE_HFTEXT = 1368,
        IDC_FARBE_BKGND_HF = 1367,
    };

    COptsPage5();

    bool OnApply() override;
    // The colour that the page holds for an option; 0 for an option it does not hold.
    fw::ColorRef Farbe(uint16_t option) const { return m_farben.value(option, 0); }

protected:
    void BuildControls() override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    void WaehleFarbe(int feld, uint16_t option);
    void ZeigeFarben();

    // Colour by option id, as 0x00BBGGRR.
    QHash<uint16_t, fw::ColorRef> m_farben;
};
