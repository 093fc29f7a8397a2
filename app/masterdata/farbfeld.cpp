/*
 * Draws a sunken frame whose inside is painted only while a colour is set; setting or clearing the
 * colour changes the state and schedules the repaint.
 */
#include "farbfeld.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

CFarbFeld::CFarbFeld(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CFarbFeld::SetFarbe(fw::ColorRef farbe)
{
    m_farbe = farbe;
    m_bHatFarbe = true;
    update();
}

void CFarbFeld::LoescheFarbe()
{
    m_bHatFarbe = false;
    update();
}

QSize CFarbFeld::sizeHint() const
{
    return {40, 18};
}

void CFarbFeld::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 2;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    // The fill keeps clear of the frame's line width of 2, so 40 by 18 leaves 36 by 14.
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (m_bHatFarbe)
        painter.fillRect(inner, fw::toQColor(m_farbe));
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}
