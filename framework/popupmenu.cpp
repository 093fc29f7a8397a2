#include "popupmenu.h"

#include <QMenu>

namespace fw {

namespace {
PopupMenuHandler g_handler;
}

QAction* trackPopupMenu(QMenu& menu, const QPoint& screenPos)
{
    if (g_handler)
        return g_handler(menu, screenPos);
    return menu.exec(screenPos);
}

PopupMenuHandler setPopupMenuHandler(PopupMenuHandler handler)
{
    PopupMenuHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

} // namespace fw
