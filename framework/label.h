#pragma once

#include "colors.h"
#include "textlabel.h"

namespace fw {

// The label control of dialogs and pages: a static text with its own text and background
// colours (hint labels, coloured notes). The text colour holds whatever state the label is in.
class Label : public TextLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    void setTextColor(ColorRef colour);
    ColorRef textColor() const { return m_text; }
    // Fills the label's background with the colour.
    void setBkColor(ColorRef colour);
    ColorRef bkColor() const { return m_bk; }

private:
    ColorRef m_text = 0;
    ColorRef m_bk = 0;
};

} // namespace fw
