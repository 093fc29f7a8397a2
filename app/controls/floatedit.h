#pragma once

#include "filterededit.h"

#include <cstdint>

// Edit control of the numeric fields: at most one decimal separator, a typed comma entered as
// a point, the text cut to the allowed number of decimals. Nothing else is filtered. Pasted and
// dropped text is filtered as typing is.
class CFloatEdit : public CFilteredEdit {
    Q_OBJECT
public:
    explicit CFloatEdit(QWidget* parent = nullptr);

    // Decimals allowed after the point (0: whole numbers only).
    uint16_t m_nDecimals = 1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Handles one typed character; returns false when it was dropped.
    bool OnChar(QKeyEvent* event);
    void TypeCharacter(QKeyEvent* event) override { OnChar(event); }
    void CutDecimals();
};
