#pragma once

#include <framework/guard.h>
#include <framework/modulelibrary.h>
#include <framework/resourcemodule.h>
#include <framework/wheelscroll.h>

#include <QDir>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// A process-wide hook a test sets, taken back when the guard goes: at the end of its scope, or
// when a failed assertion leaves the test early.
class HookGuard {
public:
    HookGuard() = default;
    explicit HookGuard(std::function<void()> undo) : m_undo(std::move(undo)) {}
    HookGuard(HookGuard&& other) noexcept : m_undo(std::exchange(other.m_undo, {})) {}
    HookGuard& operator=(HookGuard&& other) noexcept
    {
        if (this != &other) {
            release();
            m_undo = std::exchange(other.m_undo, {});
        }
        return *this;
    }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
    ~HookGuard() { release(); }

    // Takes the hook back now.
    void release()
    {
        if (auto undo = std::exchange(m_undo, {}))
            undo();
    }

private:
    std::function<void()> m_undo;
};

// The framework's hooks, each set for the life of the guard.
namespace hooks {

// The program's folder; back to the executable's.
[[nodiscard]] inline HookGuard programFolder(const QString& folder)
{
    fw::setProgramFolder(folder);
    return HookGuard([] { fw::setProgramFolder({}); });
}

// The current resource module; back to the one before.
[[nodiscard]] inline HookGuard resourceModule(std::shared_ptr<fw::ResourceModule> module)
{
    auto before = fw::currentResourceModule();
    fw::setCurrentResourceModule(std::move(module));
    return HookGuard([before] { fw::setCurrentResourceModule(before); });
}

// The last catcher of exceptions; back to none.
[[nodiscard]] inline HookGuard unhandledHandler(std::function<void(const QString&)> handler)
{
    fw::setUnhandledHandler(std::move(handler));
    return HookGuard([] { fw::setUnhandledHandler({}); });
}

// The lines a wheel notch scrolls; back to the desktop's setting.
[[nodiscard]] inline HookGuard wheelScrollLines(std::optional<int> lines)
{
    fw::setWheelScrollLines(lines);
    return HookGuard([] { fw::setWheelScrollLines(std::nullopt); });
}

// The current folder of the process; back to the one before.
[[nodiscard]] inline HookGuard currentFolder(const QString& folder)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    return HookGuard([before] { QDir::setCurrent(before); });
}

} // namespace hooks
