#include <app/controls/floatedit.h>
#include <app/controls/numedit.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types one key into the edit as the user would.
void typeKey(QWidget* edit, const char* key)
{
    const QString k = QString::fromLatin1(key);
    if (k == "BS")
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClick(edit, k.at(0).toLatin1());
}

} // namespace

TEST(FloatEdit, KeystrokeRules)
{
    struct Case {
        const char* text;
        int caret;
        uint16_t decimals;
        const char* key;
        const char* expected;
        int expectedCaret;
    };
    const Case cases[] = {
        {"12", 2, 2, ",", "12.", 3},     // a comma is entered as a point
        {"12.", 3, 2, ".", "12.", 3},    // only one separator, silently
        {"12.", 3, 2, ",", "12.", 3},    //
        {"12", 1, 2, ",", "1.2", 2},     // the separator goes where the caret is
        {"12", 2, 0, ",", "12", 2},      // whole numbers only
        {"12", 2, 0, ".", "12", 2},      //
        {"12", 2, 0, "7", "127", 3},     // digits and letters pass
        {"12", 2, 0, "a", "12a", 3},     //
        {"3.4", 3, 1, "5", "3.4", 3},    // cut at once to one decimal, caret at the end
        {"3.4", 0, 1, "5", "53.4", 1},   // digits in front of the point are free
        {"1.25", 4, 1, "BS", "1.2", 3},  // backspace is passed
        {"1.25", 0, 1, "9", "91.2", 4},  // an owner's text is cut at the next character
        {"1,5", 3, 1, "7", "1,57", 4},   // a comma set by the owner is no separator for the cut
        {"-1.5", 4, 2, "-", "-1.5-", 5}, // nothing but separators is filtered
    };
    for (const Case& c : cases) {
        CFloatEdit edit;
        edit.m_nDecimals = c.decimals;
        edit.setText(QString::fromLatin1(c.text));
        edit.setCursorPosition(c.caret);
        typeKey(&edit, c.key);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected)) << c.text << " + " << c.key;
        EXPECT_EQ(edit.cursorPosition(), c.expectedCaret) << c.text << " + " << c.key;
    }
}

TEST(NumEdit, KeystrokeRules)
{
    struct Case {
        const char* text;
        int caret;
        int decimals;
        bool sign;
        const char* key;
        const char* expected; // the text is unchanged when the key is refused
    };
    const Case cases[] = {
        {"7.50", 4, 2, true, "3", "7.50"},  // no third decimal
        {"7.50", 4, 2, true, "BS", "7.5"},  // backspace always passes
        {"7.50", 3, 2, true, "1", "7.50"},  // inside full decimals
        {"7.5", 3, 2, true, "1", "7.51"},   //
        {"7.50", 0, 2, true, "1", "17.50"}, // the whole part is free
        {"12", 0, 2, true, "-", "-12"},     // a sign at the start
        {"12", 1, 2, true, "-", "12"},      // anywhere else refused
        {"-12", 0, 2, true, "-", "-12"},    // only one sign
        {"12", 0, 2, false, "-", "12"},     // no sign allowed
        {"", 0, 2, false, "-", ""},         //
        {"12", 2, 0, true, ".", "12"},      // no decimals: no separator
        {"12", 2, 0, true, ",", "12"},      //
        {"12", 2, 2, true, ",", "12."},     // comma entered as a point
        {"12", 0, 2, true, ".", "12"},      // no separator in front of everything
        {"1.2", 3, 2, true, ".", "1.2"},    // only one separator
        {"", 0, 2, true, "5", "5"},         // an empty text accepts every candidate
        {"", 0, 2, true, ".", "."},         //
        {"12", 2, 2, true, "a", "12"},      // letters never
        {"1.25", 4, 0, true, "BS", "1.2"},  //
        {"1.5", 1, 2, true, "9", "19.5"},   //
    };
    for (const Case& c : cases) {
        CNumEdit edit;
        edit.InitValue(0.0, c.decimals, c.sign);
        edit.setText(QString::fromLatin1(c.text));
        edit.setCursorPosition(c.caret);
        typeKey(&edit, c.key);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected))
            << c.text << " @" << c.caret << " + " << c.key;
    }
}

TEST(NumEdit, ValueAndFocusFormatting)
{
    struct Case {
        const char* text;
        int decimals;
        double value; // read back from the shown text
        const char* shown;
    };
    const Case cases[] = {
        {"1.5", 2, 1.5, "1.50"},        {"abc", 2, 0.0, "0.00"},   {"12abc", 1, 12.0, "12.0"},
        {" -3.25", 3, -3.25, "-3.250"}, {"1e999", 2, 0.0, "0.00"}, {"2.5", 0, 2.0, "2"},
    };
    for (const Case& c : cases) {
        CNumEdit edit;
        edit.InitValue(0.0, c.decimals, true);
        edit.setText(QString::fromLatin1(c.text));
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.text;
        EXPECT_DOUBLE_EQ(edit.GetValue(), c.value) << c.text;
    }

    CNumEdit edit;
    EXPECT_EQ(edit.displayText(), "0.00");
    edit.InitValue(3.14159, 2, false);
    EXPECT_EQ(edit.text(), "3.14");
    edit.SetValue(-2.0);
    EXPECT_EQ(edit.text(), "-2.00");
    edit.setText(QStringLiteral("4.5"));
    EXPECT_DOUBLE_EQ(edit.GetValue(), 4.5);
    // The focus shows the display text of the stored value again.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&edit, &in);
    EXPECT_EQ(edit.text(), "-2.00");
}
