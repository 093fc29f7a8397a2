#pragma once

#include <QProxyStyle>

class QFontMetrics;

namespace fw {

// How far the glyphs of a font reach beyond its ascent and descent (the dots over capitals, the
// underscore of some faces), in pixels: the room a line of text needs above and below its height
// so that nothing of it is cut.
struct GlyphOverhang {
    int above = 0;
    int below = 0;
};
GlyphOverhang glyphOverhang(const QFontMetrics& metrics);

// The application's style: the platform's own, with room that every caption keeps. A push button
// keeps the style's button margin and frame on both sides of its caption, and a row of a list or
// tree keeps room for the glyphs that reach beyond its font's height. A field that cannot be
// changed (a read-only edit) is filled with the window's colour, not as a field to type into.
class Style : public QProxyStyle {
    Q_OBJECT
public:
    Style();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

} // namespace fw
