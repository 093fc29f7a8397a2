/*
 * Takes the override first, then the desktop's setting if the application object is a
 * QApplication, else 3.
 */
#include "wheelscroll.h"

#include <QApplication>

namespace fw {

namespace {
std::optional<int> g_override;
}

int wheelScrollLines()
{
    if (g_override)
        return *g_override;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QApplication::wheelScrollLines();
    return 3;
}

void setWheelScrollLines(std::optional<int> lines)
{
    g_override = lines;
}

} // namespace fw
