#pragma once

#include <framework/colors.h>

#include <QFont>
#include <QString>

#include <cstdint>

// Cell state bits.
enum : uint32_t {
    GVIS_FOCUSED = 0x01,
    GVIS_SELECTED = 0x02,
    GVIS_DROPHILITED = 0x04,
    GVIS_READONLY = 0x08,
    GVIS_MODIFIED = 0x20,
};

// "Use the grid's colour" in a cell's colours.
constexpr fw::ColorRef CLR_DEFAULT = 0xFF000000u;

// One cell of the grid: text, text format (DT_* flags), colours, font and a value of the owner's.
class CGridCell {
public:
    uint32_t state = 0;
    uint32_t nFormat = 0;
    QString szText;
    int iImage = -1;
    fw::ColorRef crBkClr = CLR_DEFAULT;
    fw::ColorRef crFgClr = CLR_DEFAULT;
    QFont lfFont;
    int32_t lParam = 0;
};
