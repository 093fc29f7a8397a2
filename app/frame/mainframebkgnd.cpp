/*
 * Loads the picture once in the constructor and paints it from then on. Without a resource module
 * or the bitmap the picture stays null and the area paints its usual background.
 */
#include "mainframebkgnd.h"

#include <framework/resourcemodule.h>

#include <QPainter>

namespace {
constexpr unsigned int kBackground = 230;
}

CMainFrameBkgnd::CMainFrameBkgnd(QWidget* parent) : QMdiArea(parent)
{
    if (const auto module = fw::currentResourceModule()) {
        if (const auto bytes = module->find("BITMAP", kBackground))
            m_picture.loadFromData(bytes->toByteArray(), "BMP");
    }
}

void CMainFrameBkgnd::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull()) {
        QMdiArea::paintEvent(event);
        return;
    }
    // Qt delivers a scroll area's paint events for its viewport, so the painter must be opened
    // there.
    QPainter p(viewport());
    p.drawImage(viewport()->rect(), m_picture);
}
