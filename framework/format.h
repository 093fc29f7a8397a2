#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace fw {

// One argument of a printf-style format, with its type kept so that every conversion can be
// matched against it.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, String, Char, Pointer };

    FormatArg(int v) : m_kind(Kind::Signed), m_int(v) {}
    FormatArg(long v) : m_kind(Kind::Signed), m_int(v) {}
    FormatArg(long long v) : m_kind(Kind::Signed), m_int(v) {}
    FormatArg(short v) : m_kind(Kind::Signed), m_int(v) {}
    FormatArg(signed char v) : m_kind(Kind::Signed), m_int(v) {}
    FormatArg(unsigned int v) : m_kind(Kind::Unsigned), m_uint(v) {}
    FormatArg(unsigned long v) : m_kind(Kind::Unsigned), m_uint(v) {}
    FormatArg(unsigned long long v) : m_kind(Kind::Unsigned), m_uint(v) {}
    FormatArg(unsigned short v) : m_kind(Kind::Unsigned), m_uint(v) {}
    FormatArg(unsigned char v) : m_kind(Kind::Unsigned), m_uint(v) {}
    FormatArg(bool v) : m_kind(Kind::Signed), m_int(v ? 1 : 0) {}
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(float v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(char v) : m_kind(Kind::Char), m_char(static_cast<unsigned char>(v)) {}
    FormatArg(char16_t v) : m_kind(Kind::Char), m_char(v) {}
    FormatArg(wchar_t v) : m_kind(Kind::Char), m_char(static_cast<char16_t>(v)) {}
    FormatArg(QChar v) : m_kind(Kind::Char), m_char(v.unicode()) {}
    FormatArg(const QString& v) : m_kind(Kind::String), m_string(&v) {}
    FormatArg(QStringView v) : m_kind(Kind::String), m_view(v), m_isView(true) {}
    FormatArg(const char16_t* v) : m_kind(Kind::String), m_view(v), m_isView(true), m_null(v == nullptr) {}
    FormatArg(const wchar_t* v);
    FormatArg(const char* v); // Latin-1, as a narrow text of the program
    FormatArg(const void* v) : m_kind(Kind::Pointer), m_ptr(v) {}
    FormatArg(std::nullptr_t) : m_kind(Kind::Pointer), m_ptr(nullptr) {}

    Kind kind() const { return m_kind; }
    long long asSigned() const { return m_kind == Kind::Unsigned ? static_cast<long long>(m_uint) : m_int; }
    unsigned long long asUnsigned() const
    {
        return m_kind == Kind::Unsigned ? m_uint : static_cast<unsigned long long>(m_int);
    }
    double asDouble() const { return m_double; }
    char16_t asChar() const { return m_char; }
    const void* asPointer() const { return m_ptr; }
    bool isNullString() const { return m_null; }
    QStringView asString() const
    {
        return m_isOwned ? QStringView(m_owned) : m_isView ? m_view : QStringView(*m_string);
    }

private:
    Kind m_kind;
    long long m_int = 0;
    unsigned long long m_uint = 0;
    double m_double = 0;
    char16_t m_char = 0;
    const void* m_ptr = nullptr;
    const QString* m_string = nullptr;
    QStringView m_view;
    QString m_owned; // converted narrow or wide text
    bool m_isView = false;
    bool m_isOwned = false;
    bool m_null = false;
};

// printf-style formatting with the conversions of the Windows wide printf: %s %c %d %i %u %x
// %X %o %e %E %f %g %G %p %%, flags "-+ #0", widths and precisions (also "*"), and the size
// prefixes h, hh, l, ll, I32, I64, L, w, z, j, t. Numbers use the C locale's point. A conversion
// whose argument is missing or of the wrong type is kept in the output as it stands (its
// argument, when present, is used up), so a faulty language text never crashes.
QString formatArgs(QStringView format, std::initializer_list<FormatArg> args);

template <class... Args> QString format(QStringView fmt, const Args&... args)
{
    return formatArgs(fmt, {FormatArg(args)...});
}

} // namespace fw
