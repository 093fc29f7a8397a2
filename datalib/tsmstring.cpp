#include "tsmstring.h"

#include "resmanager.h"

#include <framework/controlid.h>
#include <framework/resourcemodule.h>

#include <array>

namespace {

// "\n" becomes CR LF and "\t" a tab, left to right, without rescanning what was replaced.
QString replaceEscapes(const QString& text)
{
    if (!text.contains(u'\\'))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'\\' && i + 1 < n) {
            if (text[i + 1] == u'n') {
                out += QStringLiteral("\r\n");
                ++i;
                continue;
            }
            if (text[i + 1] == u't') {
                out += u'\t';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Scrambler constants: three exchanges inside each group of six code units, then a shift by
// position in a cycle of seven. The scrambled text is stored as lines that the reader splits and
// trims on the right before decoding, so blanks and control characters are never shifted, no other
// unit is shifted onto them (the shift wraps within the printable range below the surrogates), and
// the last unit never takes part in an exchange (a blank moved to the end would be trimmed).
constexpr std::array<std::pair<int, int>, 3> kPairs{{{0, 3}, {1, 5}, {2, 4}}};
constexpr int kGroup = 6;
constexpr std::array<char16_t, 7> kShift{3, 1, 4, 1, 5, 9, 2};
constexpr char16_t kFirstShifted = 0x21;
constexpr char16_t kLastShifted = 0xD7FF;
constexpr int kShiftRange = kLastShifted - kFirstShifted + 1;

void exchange(QString& s)
{
    const qsizetype n = s.size() - 1; // the last unit stays in place
    for (qsizetype g = 0; g < n; g += kGroup) {
        for (const auto& [a, b] : kPairs) {
            if (g + a < n && g + b < n) {
                const QChar t = s[g + a];
                s[g + a] = s[g + b];
                s[g + b] = t;
            }
        }
    }
}

QChar shifted(QChar c, int amount)
{
    const char16_t u = c.unicode();
    if (u < kFirstShifted || u > kLastShifted)
        return c;
    const int offset = ((u - kFirstShifted + amount) % kShiftRange + kShiftRange) % kShiftRange;
    return QChar(static_cast<char16_t>(kFirstShifted + offset));
}

} // namespace

CTsmString CTsmString::languageText(unsigned int textId)
{
    return CTsmString(replaceEscapes(CResManager::getLangText(textId)));
}

CTsmString::CTsmString(unsigned int textId, const char16_t* fallback)
{
    LoadStringW(textId, fallback);
}

CTsmString& CTsmString::operator=(const char16_t* text)
{
    QString::operator=(text ? QString::fromUtf16(text) : QString());
    return *this;
}

CTsmString& CTsmString::operator=(const wchar_t* text)
{
    QString::operator=(text ? QString::fromWCharArray(text) : QString());
    return *this;
}

CTsmString& CTsmString::operator=(const char* text)
{
    QString::operator=(text ? QString::fromLatin1(text) : QString());
    return *this;
}

int CTsmString::LoadStringW(unsigned int textId)
{
    QString::operator=(languageText(textId));
    return isEmpty() ? 0 : 1;
}

int CTsmString::LoadStringW(unsigned int textId, const char16_t* fallback)
{
    if (LoadStringW(textId))
        return 1;
    if (!fallback)
        return 0;
    QString::operator=(QString::fromUtf16(fallback));
    return 1;
}

int CTsmString::LoadStringMFC(unsigned int stringId)
{
    QString::operator=(fw::loadResourceString(stringId));
    return isEmpty() ? 0 : 1;
}

void CTsmString::setItemText(QWidget* window, int controlId, unsigned int textId, bool blanks)
{
    if (!window)
        return;
    CTsmString text;
    if (!text.LoadStringW(textId))
        text = QStringLiteral("unknown");
    setItemText(window, controlId, static_cast<const QString&>(text), blanks);
}

void CTsmString::setItemText(QWidget* window, int controlId, const char16_t* text, bool blanks)
{
    if (!window)
        return;
    setItemText(window, controlId, text ? QString::fromUtf16(text) : QStringLiteral("unknown"), blanks);
}

void CTsmString::setItemText(QWidget* window, int controlId, const QString& text, bool blanks)
{
    if (!window)
        return;
    QWidget* control = fw::controlById(window, controlId);
    if (!control)
        return;
    fw::setControlText(control, blanks ? QStringLiteral(" %1 ").arg(text) : text);
}

CTsmString& CTsmString::operator+=(unsigned int textId)
{
    CTsmString text;
    if (text.LoadStringW(textId))
        append(text);
    return *this;
}

CTsmString CTsmString::EnCode(const CTsmString& text)
{
    QString s = text;
    exchange(s);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = shifted(s[i], kShift[i % kShift.size()]);
    return CTsmString(std::move(s));
}

CTsmString CTsmString::DeCode(const CTsmString& text)
{
    QString s = text;
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = shifted(s[i], -kShift[i % kShift.size()]);
    // Each exchange is its own inverse and the pairs are disjoint, so the same pass undoes them.
    exchange(s);
    return CTsmString(std::move(s));
}
