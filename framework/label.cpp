/*
 * Keeps a label's two colours both as ColorRef values for the getters and in the widget's palette
 * for painting; each setter must update both.
 */
#include "label.h"

namespace fw {

Label::Label(QWidget* parent) : TextLabel(parent)
{
    // Starts from the inherited palette, so the getters answer before any setter ran.
    m_text = toColorRef(palette().color(QPalette::WindowText));
    m_bk = toColorRef(palette().color(QPalette::Window));
}

Label::Label(const QString& text, QWidget* parent) : Label(parent)
{
    setText(text);
}

void Label::setTextColor(ColorRef colour)
{
    m_text = colour;
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, toQColor(colour));
    setPalette(pal);
}

void Label::setBkColor(ColorRef colour)
{
    m_bk = colour;
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, toQColor(colour));
    setPalette(pal);
    // Without this, a child widget wouldn't paint its Window colour.
    setAutoFillBackground(true);
}

} // namespace fw
