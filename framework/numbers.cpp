#include "numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fw {

namespace {
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f';
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

qsizetype skipBlanks(QStringView t)
{
    qsizetype i = 0;
    while (i < t.size() && isBlank(t[i]))
        ++i;
    return i;
}

// Reads sign and decimal digits from position i; the magnitude saturates at 2^64-1.
struct Integer {
    bool negative = false;
    bool overflow = false;
    uint64_t magnitude = 0;
    qsizetype end = 0; // 0 when no digit was read
};

Integer readInteger(QStringView t)
{
    Integer r;
    qsizetype i = skipBlanks(t);
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        r.negative = t[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    while (i < t.size() && isDigit(t[i])) {
        const uint64_t d = t[i].unicode() - u'0';
        if (r.magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10)
            r.overflow = true;
        else
            r.magnitude = r.magnitude * 10 + d;
        ++i;
    }
    r.end = i > firstDigit ? i : 0;
    return r;
}
} // namespace

QString formatDouble(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (decimals < 0)
        decimals = 6;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc())
        return QString::number(value, 'f', decimals); // QString::number is locale-independent
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString formatFloatShort(float value)
{
    if (!std::isfinite(value))
        return formatDouble(value);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

double toDouble(QStringView text, qsizetype* consumed)
{
    const qsizetype start = skipBlanks(text);
    // Collect the longest prefix that can belong to a C floating-point number; from_chars then
    // finds the exact end.
    std::string ascii;
    bool negative = false;
    qsizetype i = start;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype body = i;
    for (; i < text.size() && ascii.size() < 512; ++i) {
        const char16_t u = text[i].unicode();
        if ((u >= u'0' && u <= u'9') || u == u'.' || u == u'e' || u == u'E' || u == u'+' || u == u'-' ||
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            ascii.push_back(static_cast<char>(u));
        else
            break;
    }
    double value = 0;
    if (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-'))
        ascii.clear(); // a second sign: no number
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    qsizetype used = res.ptr - first;
    if (res.ec == std::errc::invalid_argument || used == 0) {
        if (consumed)
            *consumed = 0;
        return 0.0;
    }
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: give what strtod gives.
        bool tiny = false;
        for (const char* p = first; p < res.ptr; ++p) {
            if (*p == 'e' || *p == 'E') {
                tiny = p + 1 < res.ptr && p[1] == '-';
                break;
            }
        }
        value = tiny ? 0.0 : HUGE_VAL;
    }
    if (consumed)
        *consumed = body + used;
    return negative ? -value : value;
}

int32_t toLong(QStringView text, qsizetype* consumed)
{
    const Integer r = readInteger(text);
    if (consumed)
        *consumed = r.end;
    if (r.end == 0)
        return 0;
    if (r.negative) {
        const uint64_t limit = uint64_t(std::numeric_limits<int32_t>::max()) + 1;
        return (r.overflow || r.magnitude >= limit) ? std::numeric_limits<int32_t>::min()
                                                    : -static_cast<int32_t>(r.magnitude);
    }
    return (r.overflow || r.magnitude > uint64_t(std::numeric_limits<int32_t>::max()))
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(r.magnitude);
}

uint32_t toULong(QStringView text, qsizetype* consumed)
{
    const Integer r = readInteger(text);
    if (consumed)
        *consumed = r.end;
    if (r.end == 0)
        return 0;
    if (r.overflow || r.magnitude > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    const auto m = static_cast<uint32_t>(r.magnitude);
    return r.negative ? static_cast<uint32_t>(0u - m) : m;
}

int64_t toLongLong(QStringView text, qsizetype* consumed)
{
    const Integer r = readInteger(text);
    if (consumed)
        *consumed = r.end;
    if (r.end == 0)
        return 0;
    const uint64_t max = uint64_t(std::numeric_limits<int64_t>::max());
    if (r.negative)
        return (r.overflow || r.magnitude > max) ? std::numeric_limits<int64_t>::min()
                                                 : -static_cast<int64_t>(r.magnitude);
    return (r.overflow || r.magnitude > max) ? std::numeric_limits<int64_t>::max()
                                             : static_cast<int64_t>(r.magnitude);
}

} // namespace fw
