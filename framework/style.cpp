/*
 * Adjusts what the base style computes and paints: sizes are first taken from QProxyStyle and then
 * only enlarged, and a read-only line edit is painted through a changed copy of its option.
 * Elements not handled here go to the base style untouched. The row height relies on
 * glyphOverhang, which measures sample glyphs against the font's own ascent and descent.
 */
#include "style.h"

#include <QFontMetrics>
#include <QStyleOption>

#include <algorithm>

namespace fw {

GlyphOverhang glyphOverhang(const QFontMetrics& metrics)
{
    // Capitals with marks above, and the letters and signs that reach lowest.
    static const QString hoch = QStringLiteral(u"ÀÁÂÄÅÈÉÊËÌÍÎÏÒÓÔÖÙÚÛÜ[]()|");
    static const QString tief = QStringLiteral(u"_gjpqy[]()|");
    GlyphOverhang overhang;
    // The rectangle is relative to the baseline with y growing downwards, so its top is negative:
    // top -14 with ascent 12 gives 2 pixels above.
    overhang.above = std::max(0, -metrics.tightBoundingRect(hoch).top() - metrics.ascent());
    // QRect's bottom is the last row inside, hence the 1: bottom 3 with descent 3 gives 1 pixel
    // below.
    overhang.below = std::max(0, metrics.tightBoundingRect(tief).bottom() + 1 - metrics.descent());
    return overhang;
}

Style::Style() = default;

QSize Style::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                              const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    switch (type) {
    case CT_PushButton: {
        const int padding =
            pixelMetric(PM_ButtonMargin, option, widget) + pixelMetric(PM_DefaultFrameWidth, option, widget);
        // A minimum only: a caption 80 wide with padding 5 needs 90, and a wider size from the
        // base style stays.
        size.setWidth(std::max(size.width(), contents.width() + 2 * padding));
        break;
    }
    case CT_ItemViewItem:
        if (option) {
            const GlyphOverhang overhang = glyphOverhang(option->fontMetrics);
            // The larger overhang is added on both sides, so the text stays centred: 2 above and 1
            // below make the row 4 pixels higher.
            size.setHeight(size.height() + 2 * std::max(overhang.above, overhang.below));
        }
        break;
    default:
        break;
    }
    return size;
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    if (element == PE_PanelLineEdit && option && (option->state & State_ReadOnly)) {
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            // The option is const and belongs to the caller, so the palette is changed in a copy.
            // An option that is no frame option falls through to the normal painting.
            QStyleOptionFrame readOnly(*frame);
            // All three groups are set, since the widget's state decides which one is painted
            // with.
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                readOnly.palette.setBrush(group, QPalette::Base,
                                          frame->palette.brush(group, QPalette::Window));
            QProxyStyle::drawPrimitive(element, &readOnly, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace fw
