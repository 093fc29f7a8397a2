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
};

} // namespace fw
