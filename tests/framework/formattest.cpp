/*
 * Compares the text from fw::format with what Windows printf conventions lead to, then checks how
 * it treats formats that do not fit their arguments. The calls run while the tables are built, and
 * the loops afterwards only compare the results.
 */
#include <framework/format.h>

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <limits>

namespace {

TEST(Format, ConversionsMatchWindowsPrintf)
{
    const QString umlauts = QStringLiteral("Wärmepumpe Größe");
    struct Case {
        QString expected;
        QString actual;
    };
    // Integers are cut to the size the conversion names: -1 under %u becomes 4294967295, and under
    // %hu its low 16 bits give 65535, while 65535 under %hi reads as -1. A "*" takes its width or
    // precision from the argument before the value, so 3 and 7 give "[  7]". %s accepts narrow,
    // wide and UTF-16 text alike.
    const Case cases[] = {
        {"plain text", fw::format(u"plain text")},
        {"Wärmepumpe Größe!", fw::format(u"%s!", umlauts)},
        {"[  abc]", fw::format(u"[%5s]", QStringLiteral("abc"))},
        {"[abc  ]", fw::format(u"[%-5s]", QStringLiteral("abc"))},
        {"[ab]", fw::format(u"[%.2s]", QStringLiteral("abc"))},
        {"(null)", fw::format(u"%s", static_cast<const char16_t*>(nullptr))},
        {"x=-42", fw::format(u"x=%i", -42)},
        {"x=-42", fw::format(u"x=%d", -42)},
        {"4294967295", fw::format(u"%u", -1)},
        {"123456", fw::format(u"%li", 123456L)},
        {"65535", fw::format(u"%hu", 65535)},
        {"65535", fw::format(u"%hu", -1)},
        {"-1", fw::format(u"%hi", 65535)},
        {"9223372036854775807", fw::format(u"%I64d", std::numeric_limits<int64_t>::max())},
        {"ff", fw::format(u"%x", 255)},
        {"00FF", fw::format(u"%04X", 255)},
        {"2.500000", fw::format(u"%f", 2.5)},
        {"2.5", fw::format(u"%.1f", 2.5f)},
        {"  2.5", fw::format(u"%5.1f", 2.5)},
        {"12.3", fw::format(u"%4.1f", 12.34)},
        {"-0.50", fw::format(u"%.2f", -0.5)},
        {"+3", fw::format(u"%+d", 3)},
        {"1.500000e+00", fw::format(u"%e", 1.5)},
        {"0.25", fw::format(u"%g", 0.25)},
        {"100%", fw::format(u"%i%%", 100)},
        {"A", fw::format(u"%c", u'A')},
        {"Ä", fw::format(u"%c", QChar(0x00C4))},
        {"[  7]", fw::format(u"[%*d]", 3, 7)},
        {"3.14", fw::format(u"%.*f", 2, 3.14159)},
        {"narrow", fw::format(u"%s", "narrow")},
        {"wide", fw::format(u"%s", L"wide")},
        {"Msg: 4711", fw::format(u"Msg: %li", 4711)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected.toStdString());
}

TEST(Format, FaultyFormatsKeepTheirTextAndNeverReadPastTheArguments)
{
    struct Case {
        QString expected;
        QString actual;
    };
    // A mismatched argument must be used up, or the next conversion would receive it: in the first
    // row %i would get the text instead of 2. A conversion cut off by the end of the text, such as
    // "%5.1", is kept as written.
    const Case cases[] = {
        // wrong type: the conversion stays and its argument is used up
        {"%d and 2", fw::format(u"%d and %i", QStringLiteral("text"), 2)},
        {"%s", fw::format(u"%s", 12)},
        {"%f", fw::format(u"%f", 3)},
        {"%i", fw::format(u"%i", 2.5)},
        // missing arguments
        {"a=1 b=%i", fw::format(u"a=%i b=%i", 1)},
        {"%s%s", fw::format(u"%s%s")},
        {"[%*d]", fw::format(u"[%*d]")},
        // "%" at the end of the text, with and without flags
        {"50%", fw::format(u"50%")},
        {"50%-", fw::format(u"50%-")},
        {"50%5.1", fw::format(u"50%5.1", 1.0)},
        // unknown conversions stay
        {"%n %y", fw::format(u"%n %y", 1, 2)},
        // surplus arguments are ignored
        {"1", fw::format(u"%i", 1, 2, 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected.toStdString());
}

// The precision has no effect here: "%.1f" with negative infinity gives plain "-inf".
TEST(Format, NonFiniteNumbersAreWrittenNotConverted)
{
    EXPECT_EQ(fw::format(u"%f", std::numeric_limits<double>::quiet_NaN()).toStdString(), "nan");
    EXPECT_EQ(fw::format(u"%.1f", -std::numeric_limits<double>::infinity()).toStdString(), "-inf");
}

} // namespace
