#include "application.h"

#include "guard.h"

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

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

int Application::currentEventType()
{
    return g_eventType;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    EventScope scope(event ? static_cast<int>(event->type()) : 0);
    bool handled = false;
    guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace fw
