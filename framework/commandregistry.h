#pragma once

#include "commandtarget.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;

namespace fw {

// The program's commands by numeric id: each has an action (menu text, status prompt, shortcut).
// A command goes along the route, the active document first and then the application: the first
// target that handles it runs it, inside the guard, when its state allows. The states are
// evaluated before a menu shows and whenever updateActions is called (the main window does so
// when the active document changes). While the program is busy (a progress or wait dialog pumps
// events) no command runs; posted commands wait until it is not.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using Route = std::function<QList<CommandTarget*>()>;

    static CommandRegistry& instance();

    // The action of the command, created on first use.
    QAction* add(int id, const QString& text = {}, const QString& prompt = {},
                 const QKeySequence& shortcut = {});
    QAction* action(int id) const;
    // The command of an action; 0 for none.
    int idOf(const QAction* action) const;
    void setText(int id, const QString& text);
    void setPrompt(int id, const QString& prompt);
    QString prompt(int id) const;

    void setRoute(Route route);
    // The first target of the route that handles the command, or null.
    CommandTarget* target(int id) const;
    // The state along the route: the first target with a state update decides; a command that a
    // target handles without one is enabled; a command nobody handles is disabled.
    CommandState state(int id) const;

    // Runs the command when it is enabled and handled; false otherwise. The handler runs in the
    // guard: a user exception ends it quietly, anything else reaches the last catcher.
    bool execute(int id);
    // Runs the command once, after the current handler has returned.
    void post(int id);
    void updateActions();
    // Updates the states of the menu's commands each time before it shows.
    void watchMenu(QMenu* menu);

    // While busy no command runs and posted commands wait. Nested.
    void beginBusy();
    void endBusy();
    bool isBusy() const { return m_busy > 0; }

    // Forgets every command and the route (tests).
    void reset();

private:
    CommandRegistry() = default;
    void applyState(int id, QAction* action);
    void flushPosted();

    QHash<int, QPointer<QAction>> m_actions;
    QHash<int, QString> m_prompts;
    Route m_route;
    QList<int> m_waiting;
    int m_busy = 0;
};

// Keeps the program busy for its lifetime.
class BusyScope {
public:
    BusyScope() { CommandRegistry::instance().beginBusy(); }
    ~BusyScope() { CommandRegistry::instance().endBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace fw
