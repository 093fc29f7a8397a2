// File version of a resource library (the two halves of a Windows file version).
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void tsm_file_version(uint32_t* ms, uint32_t* ls)
{
    if (ms)
        *ms = (uint32_t(TSM_VERSION_MAJOR) << 16) | uint32_t(TSM_VERSION_MINOR);
    if (ls)
        *ls = (uint32_t(TSM_VERSION_PATCH) << 16) | uint32_t(TSM_VERSION_BUILD);
}
