#pragma once

#include <QApplication>

namespace fw {

// The application object: every event handler runs inside the framework's guard, so that no
// exception crosses Qt's event dispatch; what escapes ends in the last catcher.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The type of the event being dispatched (the innermost one when dispatches nest); 0 outside
    // any dispatch. The last catcher names it, as the window message was named before.
    static int currentEventType();
};

} // namespace fw
