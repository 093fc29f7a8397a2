/*
 * Pins down the number conversions of the framework: output with a point under any locale, and
 * input by the rules of the C functions, where leading blanks are skipped and reading stops at the
 * first character that does not fit. Tables of texts and expected values drive the reading tests.
 */
#include <framework/numbers.h>

#include <gtest/gtest.h>

#include <QString>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(Numbers, WritesWithAPointWhateverTheLocale)
{
    // The suite also runs under a German locale; make sure the C library's locale is one with a
    // comma when the machine has it, to show that nothing depends on it.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string its pointer refers to.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(fw::formatDouble(2.5).toStdString(), "2.500000");
    // -0.125 is exact in binary and lies midway between two results, so it rounds to the even
    // digit: -0.12, not -0.13.
    EXPECT_EQ(fw::formatDouble(-0.125, 2).toStdString(), "-0.12");
    EXPECT_EQ(fw::formatDouble(1234567.0, 1).toStdString(), "1234567.0");
    EXPECT_EQ(fw::formatFloatShort(0.1f).toStdString(), "0.1");
    EXPECT_EQ(fw::formatDouble(std::nan("")).toStdString(), "nan");
    EXPECT_DOUBLE_EQ(fw::toDouble(u"2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Numbers, ReadsWithTheCRules)
{
    struct Case {
        const char16_t* text;
        double value;
        qsizetype consumed;
    };
    // The count includes leading blanks and the sign: "  -3.5x" uses 2 + 4 = 6 characters. An
    // exponent without digits is given back, so "1e" uses 1, and a text without a number uses 0.
    const Case cases[] = {
        {u"12abc", 12, 2}, {u"  -3.5x", -3.5, 6}, {u"+.5", 0.5, 3}, {u"abc", 0, 0},
        {u"", 0, 0},       {u"1e3", 1000, 3},     {u"1e", 1, 1},    {u"2,5", 2, 1},
        {u"\t7", 7, 2},    {u"-", 0, 0},          {u"+-5", 0, 0},   {u"1.5e-2kW", 0.015, 6},
    };
    for (const auto& c : cases) {
        // Starts at -1 to show that the count is written even when nothing could be read.
        qsizetype consumed = -1;
        const double v = fw::toDouble(QStringView(c.text), &consumed);
        EXPECT_DOUBLE_EQ(v, c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(consumed, c.consumed) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(fw::toDouble(u"1e999"), HUGE_VAL);
}

TEST(Numbers, ReadsIntegersWithTheCRules)
{
    struct Case {
        const char16_t* text;
        int32_t asLong;
        uint32_t asULong;
    };
    // A small negative number wraps when read as unsigned: -7 becomes 4294967296 - 7 = 4294967289.
    // Values out of range are clamped instead, and -99999999999 gives the unsigned maximum.
    const Case cases[] = {
        {u"12abc", 12, 12},
        {u"  -7", -7, 4294967289u},
        {u"abc", 0, 0},
        {u"99999999999", std::numeric_limits<int32_t>::max(), std::numeric_limits<uint32_t>::max()},
        {u"-99999999999", std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()},
        {u"+42", 42, 42},
        {u"3.9", 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::toLong(QStringView(c.text)), c.asLong) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(fw::toULong(QStringView(c.text)), c.asULong) << QString::fromUtf16(c.text).toStdString();
    }
    // Too large for 32 bits, so a detour through toLong would clamp it.
    EXPECT_EQ(fw::toLongLong(u"-9000000000"), -9000000000LL);
}

} // namespace
