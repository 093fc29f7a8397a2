#pragma once

#include <thread>

namespace fw {

// Reads the system's font configuration on a thread of its own from the start of the process. The
// first text the program measures would read it otherwise, some milliseconds of start-up, while
// the program waits; read beside the connection to the window system, it is at hand by then.
// Where the font configuration library is not loaded nothing happens. Made before the application
// object, it lives until the end of the program.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

private:
    std::thread m_thread;
};

} // namespace fw
