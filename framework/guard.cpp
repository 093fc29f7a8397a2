#include "guard.h"

#include "ui.h"
#include "userexception.h"

#include <exception>

namespace fw {

namespace {
UnhandledHandler& handler()
{
    static UnhandledHandler h;
    return h;
}
} // namespace

void setUnhandledHandler(UnhandledHandler h)
{
    handler() = std::move(h);
}

void reportUnhandled(const QString& what)
{
    if (handler()) {
        try {
            handler()(what);
        } catch (...) {
            // The last catcher must not throw again: nothing is left to catch it.
        }
        return;
    }
    Ui::instance().messageBox(nullptr, QStringLiteral("Unexpected error: %1").arg(what), QString(),
                              MB_OK | MB_ICONSTOP);
}

bool guard(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const UserException&) {
        // Its box was shown: the action just ends.
        return false;
    } catch (const std::exception& e) {
        reportUnhandled(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportUnhandled(QStringLiteral("unknown exception"));
    }
    return false;
}

} // namespace fw
