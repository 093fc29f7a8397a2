/*
 * Expands a printf-style format against a list of typed arguments. formatArgs scans the text once,
 * parses each conversion into a Spec and passes it with the next argument to convert, which either
 * appends the result or refuses, and then the conversion's own text is copied instead. Numbers are
 * reduced to their size and printed by snprintf from a rebuilt specification, while strings,
 * characters and pointers are padded here as QString. One argument cursor serves "*" widths, "*"
 * precisions and values, so they are taken strictly in the order of the text.
 */
#include "format.h"

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <string>

namespace fw {

// The text is converted into m_owned, so this argument doesn't depend on the caller's buffer,
// unlike one made from a QString or a view. A null pointer leaves m_owned empty and only sets
// m_null, which convert prints as "(null)".
FormatArg::FormatArg(const wchar_t* v) : m_kind(Kind::String), m_isOwned(true), m_null(v == nullptr)
{
    if (v)
        m_owned = QString::fromWCharArray(v);
}

FormatArg::FormatArg(const char* v) : m_kind(Kind::String), m_isOwned(true), m_null(v == nullptr)
{
    if (v)
        m_owned = QString::fromLatin1(v);
}

namespace {

// The C locale, used for every number so that the user's locale never changes a point into a comma.
locale_t cLocale()
{
    // Created on the first call and kept for the life of the program, so no caller may free it.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

std::string cFormat(const std::string& spec, auto value)
{
    // uselocale switches only the calling thread; the previous locale must be put back before
    // returning.
    const locale_t old = uselocale(cLocale());
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    std::string out;
    // snprintf returns the length without the terminator, so 127 characters still fit in the
    // buffer and 128 don't.
    if (n >= 0 && n < static_cast<int>(sizeof small)) {
        out.assign(small, n);
    } else if (n >= 0) {
        // The second pass needs room for the terminator: "%200d" gives n = 200, prints into 201
        // bytes and is then trimmed to 200.
        out.resize(static_cast<size_t>(n) + 1);
        std::snprintf(out.data(), out.size(), spec.c_str(), value);
        out.resize(static_cast<size_t>(n));
    }
    uselocale(old);
    return out;
}

struct Spec {
    QString flags;
    // For width and precision, -1 means not given; a precision of 0 is a real value and is passed
    // on.
    int width = -1;
    int precision = -1;
    enum Size { None, Short, Char, Long, LongLong } size = None;
    char16_t conv = 0;
};

bool isIntegerConv(char16_t c)
{
    return c == u'd' || c == u'i' || c == u'u' || c == u'x' || c == u'X' || c == u'o';
}

bool isFloatConv(char16_t c)
{
    return c == u'f' || c == u'F' || c == u'e' || c == u'E' || c == u'g' || c == u'G' || c == u'a' ||
           c == u'A';
}

QString pad(QString text, const Spec& s)
{
    // Width counts UTF-16 units and never shortens the text. Only "-" matters here: "%05s" with
    // "ab" gives three spaces and "ab", not zeros.
    if (s.width > text.size()) {
        const QString fill(s.width - text.size(), u' ');
        text = s.flags.contains(u'-') ? text + fill : fill + text;
    }
    return text;
}

std::string flagsOf(const Spec& s)
{
    std::string f;
    for (QChar c : s.flags)
        f.push_back(static_cast<char>(c.unicode()));
    return f;
}

// Rebuilds a narrow specification with the caller's length prefix in place of the parsed one:
// "%-8.3I64x" becomes "%-8.3llx".
std::string numberSpec(const Spec& s, const char* length, char conv)
{
    std::string spec = "%" + flagsOf(s);
    if (s.width >= 0)
        spec += std::to_string(s.width);
    if (s.precision >= 0)
        spec += "." + std::to_string(s.precision);
    spec += length;
    spec.push_back(conv);
    return spec;
}

// Formats one conversion; returns false when the argument does not fit it.
bool convert(const Spec& s, const FormatArg& a, QString& out)
{
    using K = FormatArg::Kind;
    const char16_t c = s.conv;
    if (isIntegerConv(c)) {
        if (a.kind() != K::Signed && a.kind() != K::Unsigned && a.kind() != K::Char)
            return false;
        // Character arguments keep their code in a separate field, hence the two sources. A signed
        // -1 arrives as 64 set bits, which the mask below cuts to 4294967295 for a plain "%u".
        const bool isSigned = c == u'd' || c == u'i';
        // Windows int and long are 32 bits; only ll and I64 take 64.
        unsigned long long bits = a.kind() == K::Char ? a.asChar() : a.asUnsigned();
        switch (s.size) {
        case Spec::Char:
            bits &= 0xFFu;
            break;
        case Spec::Short:
            bits &= 0xFFFFu;
            break;
        case Spec::LongLong:
            break;
        default:
            bits &= 0xFFFFFFFFu;
            break;
        }
        // The cast at the argument's size restores the sign that the mask removed: 65535 under
        // "%hd" prints -1, and 4294967295 under "%d" does too.
        if (isSigned) {
            long long v;
            if (s.size == Spec::Char)
                v = static_cast<signed char>(bits);
            else if (s.size == Spec::Short)
                v = static_cast<short>(bits);
            else if (s.size == Spec::LongLong)
                v = static_cast<long long>(bits);
            else
                v = static_cast<int32_t>(static_cast<uint32_t>(bits));
            // The value is 64 bits wide by now whatever the prefix was, so "ll" must be used for
            // snprintf to read the right type.
            out += QString::fromStdString(cFormat(numberSpec(s, "ll", 'd'), v));
        } else {
            out += QString::fromStdString(cFormat(numberSpec(s, "ll", static_cast<char>(c)), bits));
        }
        return true;
    }
    if (isFloatConv(c)) {
        double v;
        if (a.kind() == K::Double)
            v = a.asDouble();
        else
            return false;
        out += QString::fromStdString(cFormat(numberSpec(s, "", static_cast<char>(c)), v));
        return true;
    }
    if (c == u's' || c == u'S') {
        if (a.kind() != K::String)
            return false;
        // The replacement text obeys precision and width like any other: "%.3s" with a null string
        // gives "(nu".
        QString text = a.isNullString() ? QStringLiteral("(null)") : a.asString().toString();
        if (s.precision >= 0 && s.precision < text.size())
            text.truncate(s.precision);
        out += pad(text, s);
        return true;
    }
    if (c == u'c' || c == u'C') {
        char16_t ch;
        // A number is taken as a UTF-16 code by its low 16 bits, so 65 prints "A".
        if (a.kind() == K::Char)
            ch = a.asChar();
        else if (a.kind() == K::Signed || a.kind() == K::Unsigned)
            ch = static_cast<char16_t>(a.asUnsigned() & 0xFFFFu);
        else
            return false;
        out += pad(QString(QChar(ch)), s);
        return true;
    }
    if (c == u'p') {
        if (a.kind() != K::Pointer)
            return false;
        // Windows prints a pointer as eight upper-case hex digits.
        const auto v = reinterpret_cast<uintptr_t>(a.asPointer());
        // Eight digits is a minimum: 0x1a2b gives 00001A2B, and a longer address is printed whole.
        out +=
            pad(QStringLiteral("%1").arg(static_cast<qulonglong>(v), 8, 16, QLatin1Char('0')).toUpper(), s);
        return true;
    }
    return false;
}

} // namespace

QString formatArgs(QStringView fmt, std::initializer_list<FormatArg> args)
{
    QString out;
    out.reserve(fmt.size() + 16);
    auto next = args.begin();
    const auto end = args.end();
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = fmt[i];
        if (ch != u'%') {
            out += ch;
            ++i;
            continue;
        }
        // Remembers the "%" so that the conversion can be copied unchanged if it can't be carried
        // out.
        const qsizetype start = i++;
        if (i < n && fmt[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Spec s;
        bool broken = false;
        while (i < n && QStringView(u"-+ #0").contains(fmt[i]))
            s.flags += fmt[i++];
        auto readNumber = [&](int& target) {
            if (i < n && fmt[i] == u'*') {
                ++i;
                if (next == end ||
                    (next->kind() != FormatArg::Kind::Signed && next->kind() != FormatArg::Kind::Unsigned)) {
                    // Parsing goes on after a bad "*" argument so that the whole conversion is
                    // stepped over and copied as one piece.
                    broken = true;
                    if (next != end)
                        ++next;
                    return;
                }
                long long v = next->asSigned();
                ++next;
                // A negative "*" width means left alignment: -6 becomes the flag "-" and width 6.
                // A negative precision counts as not given.
                if (v < 0 && &target == &s.width) {
                    s.flags += u'-';
                    v = -v;
                }
                target = v < 0 ? -1 : static_cast<int>(std::min<long long>(v, 4096));
                return;
            }
            if (i < n && fmt[i].isDigit()) {
                int v = 0;
                while (i < n && fmt[i].unicode() >= u'0' && fmt[i].unicode() <= u'9') {
                    // Capping at every digit keeps v from overflowing however many digits follow;
                    // it never exceeds 40969 before the cap.
                    v = std::min(v * 10 + (fmt[i].unicode() - u'0'), 4096);
                    ++i;
                }
                target = v;
            }
        };
        readNumber(s.width);
        if (i < n && fmt[i] == u'.') {
            ++i;
            // A point without digits means precision 0, which readNumber leaves alone when it
            // finds no number.
            s.precision = 0;
            readNumber(s.precision);
        }
        // Size prefixes.
        if (i < n) {
            const QStringView rest = fmt.mid(i);
            // Longer prefixes must be tested before their first letters, or "I64" would be taken
            // as "I" and leave "64" behind as the conversion.
            if (rest.startsWith(u"I64") || rest.startsWith(u"ll")) {
                s.size = Spec::LongLong;
                i += rest.startsWith(u"I64") ? 3 : 2;
            } else if (rest.startsWith(u"I32")) {
                s.size = Spec::Long;
                i += 3;
            } else if (rest.startsWith(u"hh")) {
                s.size = Spec::Char;
                i += 2;
            } else if (rest[0] == u'h') {
                s.size = Spec::Short;
                ++i;
            } else if (rest[0] == u'l' || rest[0] == u'w') {
                s.size = Spec::Long;
                ++i;
            } else if (rest[0] == u'L' || rest[0] == u'z' || rest[0] == u'j' || rest[0] == u't' ||
                       rest[0] == u'I') {
                s.size = rest[0] == u'L' ? Spec::None : Spec::LongLong;
                ++i;
            }
        }
        if (i >= n) {
            // A "%" (with flags) at the end of the text stays as it stands.
            out += fmt.mid(start);
            break;
        }
        s.conv = fmt[i++].unicode();
        const QStringView original = fmt.mid(start, i - start);
        const bool known = isIntegerConv(s.conv) || isFloatConv(s.conv) || s.conv == u's' || s.conv == u'S' ||
                           s.conv == u'c' || s.conv == u'C' || s.conv == u'p';
        if (!known) {
            // An unknown conversion takes no value: "%q %d" with 5 gives "%q 5".
            out += original;
            continue;
        }
        if (broken || next == end) {
            out += original;
            continue;
        }
        // The argument is used up before convert judges it, so a mismatch doesn't shift the later
        // ones: "%d %s" with "a" and "b" gives "%d b". convert appends nothing when it returns
        // false.
        const FormatArg& arg = *next++;
        if (!convert(s, arg, out))
            out += original;
    }
    return out;
}

} // namespace fw
