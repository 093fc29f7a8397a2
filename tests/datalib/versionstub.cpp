#include <cstdint>

// A library that states a given file version.
extern "C" __attribute__((visibility("default"))) void tsm_file_version(uint32_t* ms, uint32_t* ls)
{
    *ms = (uint32_t(STUB_MAJOR) << 16) | uint32_t(STUB_MINOR);
    *ls = (uint32_t(STUB_BUILD) << 16) | uint32_t(STUB_REVISION);
}
