#include "fontpreload.h"

#include <dlfcn.h>

namespace fw {

FontPreload::FontPreload()
{
    // The library's own initialisation, which the fonts' first use calls; it loads the
    // configuration once, whichever thread comes first.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit")))
        m_thread = std::thread([init] { init(); });
}

FontPreload::~FontPreload()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace fw
