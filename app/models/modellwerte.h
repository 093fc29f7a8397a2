#pragma once

#include <datalib/tsmvariant.h>

#include <cstdint>

// Numbers of stored values, read by their type tag: a payload holds the bits of its own type
// only, so a model that needs a number reads it through these.

// The value as a float; texts and empty values give 0.
inline float WertFloat(const CTsmVariant& v)
{
    switch (v.GetTsmType()) {
    case TSM_FLOAT:
        return v.GetFloatVal();
    case TSM_UINT:
    case TSM_ULONG:
        return static_cast<float>(v.GetULongVal());
    case TSM_INT:
    case TSM_LONG:
        return static_cast<float>(v.GetLongVal());
    case TSM_BOOL:
        return v.GetBoolVal() ? 1.0f : 0.0f;
    case TSM_USHORT:
        return static_cast<float>(v.GetUShortVal());
    default:
        return 0.0f;
    }
}

// The value as a whole number; a float is truncated toward zero (0 when it is not finite or out of
// range).
inline int32_t WertInt(const CTsmVariant& v)
{
    switch (v.GetTsmType()) {
    case TSM_FLOAT: {
        const float f = v.GetFloatVal();
        return (f > -2147483648.0f && f < 2147483648.0f) ? static_cast<int32_t>(f) : 0;
    }
    case TSM_UINT:
    case TSM_ULONG:
    case TSM_INT:
    case TSM_LONG:
        return v.GetLongVal();
    case TSM_BOOL:
        return v.GetBoolVal() ? 1 : 0;
    case TSM_USHORT:
        return v.GetUShortVal();
    default:
        return 0;
    }
}

// Whether the value is set: a whole number other than 0.
inline bool WertGesetzt(const CTsmVariant& v)
{
    return WertInt(v) != 0;
}
