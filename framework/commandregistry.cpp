/*
 * Connects numeric command ids with their actions and with the targets that carry them out. A
 * triggered action calls execute(), which takes the first handling target of the route, checks the
 * state, runs the handler in the guard and then refreshes all actions. post() takes the same way
 * through the event loop. If the program is busy when the posted call arrives, the id waits in
 * m_waiting until the last endBusy() schedules flushPosted().
 */
#include "commandregistry.h"

#include "connect.h"
#include "guard.h"
#include "userexception.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>

namespace fw {

CommandRegistry& CommandRegistry::instance()
{
    // Never deleted, so calls made while the program is shutting down still find it.
    static CommandRegistry* registry = new CommandRegistry;
    return *registry;
}

QAction* CommandRegistry::add(int id, const QString& text, const QString& prompt,
                              const QKeySequence& shortcut)
{
    // A repeated add changes only the parts it is given. The signal is connected once, at
    // creation; a second connection would run the command twice per click.
    QAction* a = action(id);
    if (!a) {
        a = new QAction(this);
        a->setData(id);
        m_actions.insert(id, a);
        fw::connect(a, &QAction::triggered, this, [this, id] { execute(id); });
    }
    if (!text.isNull())
        a->setText(text);
    if (!prompt.isNull())
        setPrompt(id, prompt);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QAction* CommandRegistry::action(int id) const
{
    return m_actions.value(id).data();
}

int CommandRegistry::idOf(const QAction* a) const
{
    if (!a)
        return 0;
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it)
        if (it.value() == a)
            return it.key();
    return 0;
}

void CommandRegistry::setText(int id, const QString& text)
{
    if (QAction* a = action(id))
        a->setText(text);
}

void CommandRegistry::setPrompt(int id, const QString& prompt)
{
    // Stored apart from the action, so a prompt can be set for an id that has none.
    m_prompts.insert(id, prompt);
    if (QAction* a = action(id))
        a->setStatusTip(prompt);
}

QString CommandRegistry::prompt(int id) const
{
    return m_prompts.value(id);
}

void CommandRegistry::setRoute(Route route)
{
    m_route = std::move(route);
}

CommandTarget* CommandRegistry::target(int id) const
{
    if (!m_route)
        return nullptr;
    for (CommandTarget* t : m_route())
        if (t && t->handlesCommand(id))
            return t;
    return nullptr;
}

CommandState CommandRegistry::state(int id) const
{
    CommandState s;
    if (!m_route) {
        s.enabled = false;
        return s;
    }
    bool handled = false;
    // Within one target an update comes before a plain handler. A target that only handles the
    // command ends the search, so updates further along the route are not asked.
    for (CommandTarget* t : m_route()) {
        if (!t)
            continue;
        if (t->hasUpdate(id)) {
            s.enabled = true;
            // A state update that fails leaves the command disabled.
            if (!guard([&] { t->runUpdate(id, s); }))
                s.enabled = false;
            return s;
        }
        if (t->handlesCommand(id)) {
            handled = true;
            break;
        }
    }
    s.enabled = handled;
    return s;
}

bool CommandRegistry::execute(int id)
{
    if (isBusy())
        return false;
    CommandTarget* t = target(id);
    // The state is evaluated afresh, because the action may still look enabled from an earlier
    // update.
    if (!t || !state(id).enabled)
        return false;
    guard([&] {
        try {
            t->runCommand(id);
        } catch (const UserException&) {
            // Its box was shown: the command just ends.
        }
    });
    // Runs even if the handler threw, since it may have changed something first. The result true
    // therefore means that the command was started, not that it succeeded.
    updateActions();
    return true;
}

void CommandRegistry::post(int id)
{
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            // Tested when the queued call arrives, not when it was posted: the program may have
            // become busy in between.
            if (isBusy()) {
                m_waiting.append(id);
                return;
            }
            execute(id);
        },
        Qt::QueuedConnection);
}

void CommandRegistry::updateActions()
{
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it)
        if (it.value())
            applyState(it.key(), it.value());
}

void CommandRegistry::watchMenu(QMenu* menu)
{
    if (!menu)
        return;
    // The actions are read at each showing, so later additions count. Those without a command,
    // such as separators, yield 0 and are skipped.
    fw::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        for (QAction* a : menu->actions())
            if (const int id = idOf(a))
                applyState(id, a);
    });
}

void CommandRegistry::beginBusy()
{
    ++m_busy;
}

void CommandRegistry::endBusy()
{
    // Only the step from 1 to 0 releases the waiting commands; from 2 to 1 an outer scope is still
    // busy. They are queued so that none runs inside the code that is just ending its busy time. A
    // surplus call at 0 does nothing.
    if (m_busy > 0 && --m_busy == 0 && !m_waiting.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { flushPosted(); }, Qt::QueuedConnection);
}

void CommandRegistry::reset()
{
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it)
        delete it.value().data();
    m_actions.clear();
    m_prompts.clear();
    m_route = {};
    m_waiting.clear();
    m_busy = 0;
}

void CommandRegistry::applyState(int id, QAction* a)
{
    const CommandState s = state(id);
    a->setEnabled(s.enabled);
    // An action becomes checkable only once its state first differs, so commands that are never
    // checked show no check box.
    if (s.checked != a->isChecked()) {
        a->setCheckable(true);
        a->setChecked(s.checked);
    }
    if (s.text)
        a->setText(*s.text);
}

void CommandRegistry::flushPosted()
{
    // Emptying the member first keeps ids that must wait again out of the list being walked. If 5,
    // 6 and 7 wait and the program is busy after 5, then 6 and 7 go back in that order.
    const QList<int> waiting = std::exchange(m_waiting, {});
    for (int id : waiting) {
        if (isBusy()) {
            m_waiting.append(id);
            continue;
        }
        execute(id);
    }
}

} // namespace fw
