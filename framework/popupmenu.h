#pragma once

#include <functional>

class QAction;
class QMenu;
class QPoint;

namespace fw {

// Runs a context menu at a screen point and returns the chosen action, or null. Every popup
// menu of the system goes through here, so tests can answer it without a blocking menu.
QAction* trackPopupMenu(QMenu& menu, const QPoint& screenPos);

using PopupMenuHandler = std::function<QAction*(QMenu& menu, const QPoint& screenPos)>;
// Installs a handler and returns the one it replaces; an empty handler restores QMenu::exec.
PopupMenuHandler setPopupMenuHandler(PopupMenuHandler handler);

} // namespace fw
