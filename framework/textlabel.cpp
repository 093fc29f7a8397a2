/*
 * Measures the label in two places that must agree: keepGlyphRoom() writes the font's overhang
 * into the top and bottom contents margins, and sizeHint() adds those margins back to the text's
 * measured size. The margins are set on construction and again on each font change.
 */
#include "textlabel.h"

#include "style.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace fw {

namespace {

// The longest line a wrapping text prefers, in average characters.
constexpr int kPreferredLine = 40;

} // namespace

TextLabel::TextLabel(QWidget* parent) : QLabel(parent)
{
    keepGlyphRoom();
}

TextLabel::TextLabel(const QString& text, QWidget* parent) : TextLabel(parent)
{
    setText(text);
}

QSize TextLabel::sizeHint() const
{
    const QSize own = QLabel::sizeHint();
    const QString shown = text();
    // Plain font metrics cannot measure markup or a picture, and unwrapped text needs no preferred
    // width, so these cases keep QLabel's own answer.
    if (!wordWrap() || shown.isEmpty() || !pixmap().isNull() || textFormat() == Qt::RichText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)))
        return own;
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    const int frame = 2 * margin();
    // The height of 1 << 20 is practically unlimited, so only the width of forty average
    // characters makes a line wrap.
    const QRect lines =
        metrics.boundingRect(QRect(0, 0, metrics.averageCharWidth() * kPreferredLine, 1 << 20),
                             static_cast<int>(alignment()) | Qt::TextWordWrap, shown);
    return QSize(lines.width() + frame + margins.left() + margins.right(),
                 lines.height() + frame + margins.top() + margins.bottom());
}

void TextLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        keepGlyphRoom();
    QLabel::changeEvent(event);
}

void TextLabel::keepGlyphRoom()
{
    const GlyphOverhang overhang = glyphOverhang(QFontMetrics(font()));
    const QMargins margins = contentsMargins();
    // Writing margins only when they differ avoids a needless new layout; left and right keep what
    // the caller set.
    if (margins.top() != overhang.above || margins.bottom() != overhang.below)
        setContentsMargins(margins.left(), overhang.above, margins.right(), overhang.below);
}

} // namespace fw
