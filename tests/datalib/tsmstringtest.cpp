/*
 * Checks the string class, its scrambler and the string array. The string tests share a small
 * table of language texts, loaded before each test and freed after it, and look texts up by number
 * for loading, formatting, appending and setting controls. The scrambler tests need no table: they
 * encode a text, check what the code may contain, and decode it again. The array test covers
 * copies and indexes out of range.
 */
#include "langtable.h"

#include <datalib/resmanager.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmstringarray.h>
#include <framework/controlid.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

namespace {

class TsmStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One entry per line, number and text separated by ##. Entry 4 is empty on purpose: many
        // checks depend on the difference between an empty text and a missing number.
        CResManager::setLangFromResource(utf16Table(QStringLiteral("1##Line one\\nLine two\r\n"
                                                                   "2##a\\tb\\\\nc\r\n"
                                                                   "3##kW\r\n"
                                                                   "4##\r\n"
                                                                   "5##%s has %i probes\r\n"
                                                                   "6##\\n\r\n")),
                                         250);
    }
    void TearDown() override { CResManager::freeRes(); }
};

TEST_F(TsmStringTest, LoadStringReplacesEscapesAndFallsBack)
{
    struct Case {
        unsigned id;
        const char16_t* fallback;
        bool withFallback;
        QString text;
        int result;
    };
    // Text 2 holds two backslashes before the n: the first stays, the second forms the escape with
    // n, giving a backslash and a line break. An unknown number yields "Msg: 4711" and still
    // returns 1. An empty text returns 0 unless a fallback is given; a null fallback counts as
    // none.
    const Case cases[] = {
        {1, nullptr, false, "Line one\r\nLine two", 1},
        // replacement runs left to right and does not rescan what it replaced
        {2, nullptr, false, "a\tb\\\r\nc", 1},
        {6, nullptr, false, "\r\n", 1},
        {4711, nullptr, false, "Msg: 4711", 1},
        {4, nullptr, false, "", 0},
        {4, u"unknown", true, "unknown", 1},
        {4, nullptr, true, "", 0},
    };
    for (const auto& c : cases) {
        CTsmString s;
        const int r = c.withFallback ? s.LoadStringW(c.id, c.fallback) : s.LoadStringW(c.id);
        EXPECT_EQ(s, c.text) << c.id;
        EXPECT_EQ(r, c.result) << c.id;
    }
    EXPECT_EQ(CTsmString(4, u"unknown"), "unknown");
    // The fallback is ignored when the table has a text.
    EXPECT_EQ(CTsmString(3, u"unknown"), "kW");
}

TEST_F(TsmStringTest, FormatTakesALanguageTextAsTheFormat)
{
    CTsmString s;
    // The unsigned number selects the language text as format: "%s has %i probes" takes the name
    // and the 3.
    s.Format(5u, QStringLiteral("Probe field"), 3);
    EXPECT_EQ(s, "Probe field has 3 probes");
    s.Format(u"%.1f kW", 12.25f);
    // 12.25 is exact in binary and lies halfway between two results; the even digit wins, so 12.2
    // and not 12.3.
    EXPECT_EQ(s, "12.2 kW");
}

TEST_F(TsmStringTest, AppendingAnEmptyLanguageTextChangesNothing)
{
    CTsmString s(QStringLiteral("x"));
    // An unsigned operand means a language text number, so 4u appends the empty text 4 and not the
    // digit.
    s += 4u;
    EXPECT_EQ(s, "x");
    s += 3u;
    EXPECT_EQ(s, "xkW");
    EXPECT_EQ(s + QStringLiteral("!"), "xkW!");
    EXPECT_EQ(CTsmString(QChar(u'-'), 3), "---");
    // A character literal appends the character, never the language text of its code.
    s += u'#';
    s += '!';
    EXPECT_EQ(s, "xkW#!");
}

TEST_F(TsmStringTest, SetItemTextFindsTheControlById)
{
    constexpr int IDC_TEXT = 1001;
    QWidget window;
    auto* label = new QLabel(&window);
    // The label is found by this number, so it must be set before the first call.
    fw::setControlId(label, IDC_TEXT);

    // The last argument puts a blank on both sides of the text.
    CTsmString::setItemText(&window, IDC_TEXT, 3u, true);
    EXPECT_EQ(label->text(), " kW ");
    // An empty language text shows as "unknown", where appending it adds nothing.
    CTsmString::setItemText(&window, IDC_TEXT, 4u);
    EXPECT_EQ(label->text(), "unknown");
    CTsmString::setItemText(&window, IDC_TEXT, static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(label->text(), "unknown");
    CTsmString::setItemText(&window, IDC_TEXT, u"text");
    EXPECT_EQ(label->text(), "text");
    // Without a window the call does nothing, and the label keeps its text.
    CTsmString::setItemText(nullptr, IDC_TEXT, 3u);
    EXPECT_EQ(label->text(), "text");
}

TEST(TsmStringScrambler, DecodeUndoesEncodeForEveryPartialGroup)
{
    const QString source = QStringLiteral("0;1.5;-2.25;Wärme;\u20AC;xyz");
    // Every length from 0 up cuts the last group at a different point. The umlaut and the euro
    // sign take units beyond ASCII through the same path.
    for (int len = 0; len <= source.size(); ++len) {
        const CTsmString plain(source.left(len));
        const CTsmString coded = CTsmString::EnCode(plain);
        EXPECT_EQ(coded.size(), plain.size());
        // An empty text is its own code, and a single unit is not required to change; from two
        // units on the code must differ.
        if (len > 1) {
            EXPECT_NE(coded, plain) << len;
        }
        EXPECT_EQ(CTsmString::DeCode(coded), plain) << len;
    }
    // Units at the edges of the shifted range wrap and still come back; others stay.
    const CTsmString edges(QString(QChar(0xD7FF)) + QChar(0x21) + QChar(0xFFFF) + QChar(0xDC00) +
                           QChar(0x7E));
    EXPECT_EQ(CTsmString::DeCode(CTsmString::EnCode(edges)), edges);
}

TEST(TsmStringScrambler, ScrambledLinesSurviveTheLineReader)
{
    // The reader splits at line feeds and trims blanks on the right before decoding.
    const QString lines[] = {
        QStringLiteral("xxxxxx abc"),
        QStringLiteral("abc d"),
        QStringLiteral("leistdaten0=35\t4.5;2.1"),
        QStringLiteral("key=a\tb"),
        QStringLiteral("[Projekt Muster (bib)]"),
    };
    for (const QString& line : lines) {
        const CTsmString coded = CTsmString::EnCode(CTsmString(line));
        // A line break inside the code would make the reader split one line into two.
        EXPECT_FALSE(coded.contains(u'\n') || coded.contains(u'\r')) << line.toStdString();
        // A blank at the end would be trimmed away, and the shortened code would no longer decode
        // to the same line.
        EXPECT_FALSE(coded.back().isSpace()) << line.toStdString();
        EXPECT_EQ(CTsmString::DeCode(coded), line);
    }
    // Takes each printable ASCII character except the blank, repeated four times so that it stands
    // at several positions. No resulting unit may be a blank or a control character.
    for (char16_t u = 0x21; u < 0x7F; ++u) {
        const CTsmString coded = CTsmString::EnCode(CTsmString(QString(4, QChar(u))));
        for (QChar c : coded)
            EXPECT_GT(c.unicode(), 0x20) << int(u);
    }
}

TEST(TsmStringArray, GetAtGivesCopiesAndGuardsTheRange)
{
    CTsmStringArray a;
    EXPECT_EQ(a.Add(QStringLiteral("one")), 0);
    EXPECT_EQ(a.Add(QStringLiteral("two")), 1);
    CTsmStringArray copy(a);
    // Changing the copy must leave the original's element as it was.
    copy.SetAt(0, QStringLiteral("uno"));
    EXPECT_EQ(a.GetAt(0), "one");
    EXPECT_EQ(copy.GetAt(0), "uno");
    // An index past the end gives an empty string.
    EXPECT_EQ(a.GetAt(5), "");
    // The count exceeds the two elements present; what is there is removed.
    a.RemoveAt(0, 10);
    EXPECT_EQ(a.GetSize(), 0);
}

} // namespace
