#pragma once

#include <QString>
#include <functional>

namespace fw {

// Last catcher of the program: called with a description when an exception other than the user
// exception (whose box was already shown) escapes an event handler. The application
// installs the handler that shows its box; the default shows a plain error box through the UI service.
using UnhandledHandler = std::function<void(const QString& what)>;
void setUnhandledHandler(UnhandledHandler handler);
void reportUnhandled(const QString& what);

// Runs f and keeps every exception out of Qt's event dispatch: a user exception ends quietly,
// everything else goes to the last catcher. Returns false when f threw.
bool guard(const std::function<void()>& f);

} // namespace fw
