#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace fw {

// The state of a command as its owner reports it before a menu shows.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    std::optional<QString> text;
};

// Something that answers commands by their numeric id: the application, a document, the main
// window. Handlers are registered in the owner's constructor.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    void onCommand(int id, std::function<void()> handler);
    // A handler for the ids first to last, given the id.
    void onCommandRange(int first, int last, std::function<void(int)> handler);
    // Sets the command's state; without one a handled command is enabled.
    void onUpdate(int id, std::function<void(CommandState&)> update);

    bool handlesCommand(int id) const;
    bool hasUpdate(int id) const;
    // Runs the handler; false when there is none.
    bool runCommand(int id);
    // Runs the state update; false when there is none.
    bool runUpdate(int id, CommandState& state);

private:
    struct Range {
        int first;
        int last;
        std::function<void(int)> handler;
    };
    QHash<int, std::function<void()>> m_commands;
    QList<Range> m_ranges;
    QHash<int, std::function<void(CommandState&)>> m_updates;
};

} // namespace fw
