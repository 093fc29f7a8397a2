#pragma once

#include <framework/format.h>

#include <QString>

class QWidget;

// The text type of the system: a UTF-16 string that loads language texts by id, formats with a
// language text as the format and sets the texts of dialog controls.
class CTsmString : public QString {
public:
    CTsmString() = default;
    CTsmString(const CTsmString&) = default;
    CTsmString(CTsmString&&) noexcept = default;
    CTsmString(const QString& s) : QString(s) {}
    CTsmString(QString&& s) noexcept : QString(std::move(s)) {}
    CTsmString(const char16_t* text) : QString(text ? QString::fromUtf16(text) : QString()) {}
    CTsmString(const wchar_t* text) : QString(text ? QString::fromWCharArray(text) : QString()) {}
    CTsmString(QLatin1StringView text) : QString(text) {}
    // The language text of the id; the fallback when that is empty and a fallback is given.
    CTsmString(unsigned int textId, const char16_t* fallback);
    // The character repeated count times.
    CTsmString(QChar ch, int count) : QString(count > 0 ? count : 0, ch) {}
    ~CTsmString() = default;

    CTsmString& operator=(const CTsmString&) = default;
    CTsmString& operator=(CTsmString&&) noexcept = default;
    CTsmString& operator=(const QString& s)
    {
        QString::operator=(s);
        return *this;
    }
    CTsmString& operator=(const char16_t* text);
    CTsmString& operator=(const wchar_t* text);
    // A narrow (ANSI) text, converted as Latin-1.
    CTsmString& operator=(const char* text);

    // Replaces the text with the language text of the id, with "\n" and "\t" turned into a line
    // break (CR LF) and a tab. Returns 1 when the result is not empty.
    int LoadStringW(unsigned int textId);
    // As above; an empty text takes the fallback (when given) and still counts as loaded.
    int LoadStringW(unsigned int textId, const char16_t* fallback);
    // A text of the current resource module's string table.
    int LoadStringMFC(unsigned int stringId);

    template <class... Args> void Format(QStringView format, const Args&... args)
    {
        QString::operator=(fw::format(format, args...));
    }
    template <class... Args> void Format(const char16_t* format, const Args&... args)
    {
        QString::operator=(fw::format(QStringView(format), args...));
    }
    // The format is the language text of the id.
    template <class... Args> void Format(unsigned int textId, const Args&... args)
    {
        const CTsmString format = languageText(textId);
        QString::operator=(fw::format(format, args...));
    }

    // Sets the text of the control with the id in the window: the language text of the id, or
    // "unknown" when that is empty; with blanks one blank before and after it.
    static void setItemText(QWidget* window, int controlId, unsigned int textId, bool blanks = false);
    static void setItemText(QWidget* window, int controlId, const char16_t* text, bool blanks = false);
    static void setItemText(QWidget* window, int controlId, const QString& text, bool blanks = false);

    CTsmString operator+(const QString& other) const { return CTsmString(QString(*this) + other); }
    CTsmString& operator+=(unsigned int textId);
    CTsmString& operator+=(int textId) { return *this += static_cast<unsigned int>(textId); }
    CTsmString& operator+=(const QString& other)
    {
        append(other);
        return *this;
    }
    CTsmString& operator+=(QChar ch)
    {
        append(ch);
        return *this;
    }
    // Characters append themselves; without these, a character literal would be taken as a text id.
    CTsmString& operator+=(char16_t ch) { return *this += QChar(ch); }
    CTsmString& operator+=(char ch) { return *this += QChar::fromLatin1(ch); }
    CTsmString& operator+=(const char16_t* text)
    {
        if (text)
            append(QString::fromUtf16(text));
        return *this;
    }

    // The keyless scrambler of stored performance, weather and soil data.
    static CTsmString EnCode(const CTsmString& text);
    static CTsmString DeCode(const CTsmString& text);

    // The language text with its escapes replaced, as LoadStringW gives it.
    static CTsmString languageText(unsigned int textId);
};
