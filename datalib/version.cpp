#include <cstdint>

// The file version of the data library: 4.5.0.0.
extern "C" __attribute__((visibility("default"))) void tsm_file_version(uint32_t* ms, uint32_t* ls)
{
    if (ms)
        *ms = (4u << 16) | 5u;
    if (ls)
        *ls = (0u << 16) | 0u;
}
