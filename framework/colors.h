#pragma once

#include <QColor>

#include <cstdint>

// Colours stay 0x00BBGGRR numbers in files and options; this is the one place that converts them.
namespace fw {

using ColorRef = uint32_t;

constexpr ColorRef rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) | (static_cast<ColorRef>(b) << 16);
}
constexpr uint8_t redOf(ColorRef c)
{
    return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t greenOf(ColorRef c)
{
    return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t blueOf(ColorRef c)
{
    return static_cast<uint8_t>((c >> 16) & 0xFF);
}

inline QColor toQColor(ColorRef c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

inline ColorRef toColorRef(const QColor& c)
{
    return rgb(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
               static_cast<uint8_t>(c.blue()));
}

} // namespace fw
