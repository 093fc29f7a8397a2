#include "application.h"

#include "guard.h"
#include "style.h"
#include "ui.h"

#include <QEvent>

#include <optional>

#include <clocale>

namespace fw {

namespace {
int g_eventType = 0;

// Keeps the type of the event in dispatch and restores the outer one afterwards.
class EventScope {
public:
    explicit EventScope(int type) : m_outer(g_eventType) { g_eventType = type; }
    ~EventScope() { g_eventType = m_outer; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    int m_outer;
};
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt sets the C library's locale from the environment; numbers of files and controls always
    // use the point.
    setlocale(LC_NUMERIC, "C");
    setStyle(new Style);
}

int Application::currentEventType()
{
    return g_eventType;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    EventScope scope(event ? static_cast<int>(event->type()) : 0);
    // A box shown while painting would repaint what lies beneath and paint again: boxes raised
    // by a paint wait until it is done.
    std::optional<BoxDeferral> deferral;
    if (event && event->type() == QEvent::Paint)
        deferral.emplace();
    bool handled = false;
    guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace fw
