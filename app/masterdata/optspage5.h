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
    enum { IDD = 183 };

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
