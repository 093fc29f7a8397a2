/*
 * Stores the handlers and state updates of one command target and calls them by id. A handler for
 * a single id takes precedence over ranges. Handlers and updates are independent, so an id may
 * have either without the other.
 */
#include "commandtarget.h"

namespace fw {

void CommandTarget::onCommand(int id, std::function<void()> handler)
{
    m_commands.insert(id, std::move(handler));
}

void CommandTarget::onCommandRange(int first, int last, std::function<void(int)> handler)
{
    // Ranges include both ends and may overlap; the one added first wins. With 10 to 20 and then
    // 15 to 30, id 18 goes to the first.
    m_ranges.append({first, last, std::move(handler)});
}

void CommandTarget::onUpdate(int id, std::function<void(CommandState&)> update)
{
    m_updates.insert(id, std::move(update));
}

bool CommandTarget::handlesCommand(int id) const
{
    if (m_commands.contains(id))
        return true;
    for (const Range& r : m_ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

bool CommandTarget::hasUpdate(int id) const
{
    return m_updates.contains(id);
}

bool CommandTarget::runCommand(int id)
{
    const auto it = m_commands.constFind(id);
    if (it != m_commands.constEnd()) {
        // An empty function does nothing but still counts as handled.
        if (*it)
            (*it)();
        return true;
    }
    for (const Range& r : m_ranges) {
        if (id >= r.first && id <= r.last) {
            if (r.handler)
                r.handler(id);
            return true;
        }
    }
    return false;
}

bool CommandTarget::runUpdate(int id, CommandState& state)
{
    const auto it = m_updates.constFind(id);
    if (it == m_updates.constEnd())
        return false;
    if (*it)
        (*it)(state);
    return true;
}

} // namespace fw
