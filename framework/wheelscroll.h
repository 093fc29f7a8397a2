#pragma once

#include <optional>

namespace fw {

// Lines that one notch of the mouse wheel scrolls; -1 means one page a notch (the Windows
// value 0xFFFFFFFF). The desktop's setting (QApplication::wheelScrollLines), 3 without one.
int wheelScrollLines();
// Replaces the desktop's setting (tests, options); nothing restores it.
void setWheelScrollLines(std::optional<int> lines);

} // namespace fw
