/*
 * Measures on real widgets whether captions, list rows, labels and fields have the room and the
 * colours they need. The checks take sizes and font metrics from the running style and compare
 * relations between them, not fixed pixel counts, so they hold for whatever font is installed.
 * Lines() breaks a label's text with QTextLayout, and both wrapping tests judge line breaks by it.
 * Where a layout decides the size, the window has to be shown before anything is measured.
 */
#include <framework/controlid.h>
#include <framework/style.h>
#include <framework/textlabel.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The lines a label of the width shows its text in.
QStringList Lines(const QLabel& label, int width)
{
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    // Breaks fall only between words, so a line can be wider than asked for when a single word
    // does not fit.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // The width has to be set right after createLine(), as it decides how much text the line takes
    // and so where the next one starts. An invalid line marks the end of the text.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << label.text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

// The test main's application carries the program's style.
TEST(Style, ButtonsKeepTheirMarginAndFrameBesideTheCaption)
{
    // Without the program's style the measurements below would say something about another style,
    // so the test stops here.
    ASSERT_NE(dynamic_cast<fw::Style*>(QApplication::style()), nullptr);
    for (const QString& caption :
         {QStringLiteral("OK"), QStringLiteral("Dati della sorgente di calore (1)")}) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* button = new QPushButton(caption, &window);
        row->addWidget(button);
        // Showing the window makes the layout give the button its final width.
        window.show();
        QStyleOptionButton option;
        option.initFrom(button);
        // Margin and frame stand on both sides of the caption. With a margin of 6 and a frame of
        // 2, a caption 50 wide would need at least 50 + 2 * 8 = 66.
        const int padding = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(caption) + 2 * padding)
            << caption.toStdString();
    }
}

// The two rows strain opposite edges: the underscore reaches below the baseline, the dots of the
// capital umlauts rise above the letters.
TEST(Style, ListRowsKeepRoomForAccentsAndUnderscores)
{
    QListWidget list;
    list.addItem(QStringLiteral("Day-night tariff_(bib)"));
    list.addItem(QStringLiteral("\u00D6l \u00DCbertragung"));
    list.resize(300, 200);
    list.show();
    const QFontMetrics metrics(list.font());
    for (int i = 0; i < list.count(); ++i) {
        const QRect row = list.visualItemRect(list.item(i));
        // The rectangle is relative to the baseline, so its top is negative. In a row of height 20
        // at 0, with font height 16 and ascent 12, the baseline is 2 + 12 = 14, and ink from -13
        // starts at 1, still inside.
        const QRect ink = metrics.tightBoundingRect(list.item(i)->text());
        // The text stands centred in its row.
        const int baseline = row.top() + (row.height() - metrics.height()) / 2 + metrics.ascent();
        EXPECT_GE(baseline + ink.top(), row.top()) << i;
        EXPECT_LE(baseline + ink.bottom(), row.bottom()) << i;
    }
}

TEST(TextLabel, KeepsRoomForTheDotsOverCapitals)
{
    fw::TextLabel label(QStringLiteral("\u00DCbertragungsverlust [K]"));
    // No layout holds this label, so it has to take its preferred size itself.
    label.adjustSize();
    const QFontMetrics metrics(label.font());
    const QRect ink = metrics.tightBoundingRect(label.text());
    // Drawn at the top of its contents, the glyphs stay inside the label.
    const int baseline = label.contentsRect().top() + metrics.ascent();
    EXPECT_GE(baseline + ink.top(), 0);
    // The last pixel row of a label of height h is h - 1.
    EXPECT_LE(baseline + ink.bottom(), label.height() - 1);
}

TEST(TextLabel, AWrappingTextPrefersOneLineUpToFortyCharacters)
{
    // The first text has 55 characters and needs two lines; the others, with 23 and 38, are
    // expected on one.
    struct Case {
        QString text;
        int lines;
    } cases[] = {
        {QStringLiteral("Total daily need [litre] (approx. 50 litres per person)"), 2},
        {QStringLiteral("\u00DCbertragungsverlust [K]"), 1},
        {QStringLiteral("Hot water tank target temperature [\u00B0C]"), 1},
    };
    for (const Case& c : cases) {
        fw::TextLabel label(c.text);
        label.setWordWrap(true);
        const QFontMetrics metrics(label.font());
        const QSize hint = label.sizeHint();
        const QMargins m = label.contentsMargins();
        // The limit is counted in average character widths, not in letters: at an average of 7 and
        // without margins it is 280 pixels.
        EXPECT_LE(hint.width(), metrics.averageCharWidth() * 40 + m.left() + m.right())
            << c.text.toStdString();
        // The margins are taken off because the text is broken within the contents only.
        EXPECT_EQ(Lines(label, hint.width() - m.left() - m.right()).size(), c.lines) << c.text.toStdString();
    }
}

// The label may hold other characters than it was given, so that the unit does not break, but
// controlText() has to return the original text.
TEST(ControlText, AUnitStaysOnOneLineAndReadsBackAsSet)
{
    const QString text = QStringLiteral("Internal gains [kWh / year]");
    QWidget form;
    auto* label = new fw::TextLabel(&form);
    label->setWordWrap(true);
    fw::setControlText(label, text);
    EXPECT_EQ(fw::controlText(label), text);
    // At every width the unit is whole on one of the lines.
    const QFontMetrics metrics(label->font());
    // The narrowest width tried is that of the unit itself, as below it the unit could not fit on
    // a line. From there the test goes up in steps of 3 pixels.
    for (int width = metrics.horizontalAdvance(QStringLiteral("[kWh / year]")); width < 300; width += 3) {
        const QStringList lines = Lines(*label, width);
        bool whole = false;
        for (const QString& line : lines) {
            // The word joiner U+2060 is removed and the no-break space U+00A0 turned back into a
            // plain one; otherwise a unit held together by them would not be found.
            QString shown = line;
            shown.remove(QChar(0x2060));
            shown.replace(QChar(0x00A0), u' ');
            whole = whole || shown.contains(QStringLiteral("[kWh / year]"));
        }
        EXPECT_TRUE(whole) << width << ": " << lines.join(u'|').toStdString();
    }
}

TEST(Style, AReadOnlyFieldIsFilledWithTheWindowsColour)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* editable = new QLineEdit(&window);
    auto* readOnly = new QLineEdit(&window);
    readOnly->setReadOnly(true);
    row->addWidget(editable);
    row->addWidget(readOnly);
    window.show();
    // Both fields are empty, so the pixel in the middle shows the background and no glyph.
    const auto inside = [](QLineEdit* edit) {
        const QImage picture = edit->grab().toImage();
        return QColor(picture.pixel(picture.width() / 2, picture.height() / 2));
    };
    EXPECT_EQ(inside(editable), editable->palette().color(QPalette::Base));
    EXPECT_EQ(inside(readOnly), readOnly->palette().color(QPalette::Window));
    // Were both colours the same, the check before it would pass even for a field filled like an
    // editable one.
    EXPECT_NE(readOnly->palette().color(QPalette::Window), readOnly->palette().color(QPalette::Base));
}
