/*
 * Sorts models into two refrigerant groups with a single text test; the second group is the
 * negation of the first, so an empty name falls into it.
 */
#include "lumbrixdaten.h"

#include "globerror.h"

namespace {

// Lowers A to Z only.
QString lowerAscii(const QString& text)
{
    QString lowered = text;
    for (QChar& c : lowered)
        if (c >= u'A' && c <= u'Z')
            c = QChar(static_cast<char16_t>(c.unicode() + (u'a' - u'A')));
    return lowered;
}

} // namespace

CLumbrixDaten::~CLumbrixDaten() = default;

bool CLumbrixDaten::istWPmit134A(const CTsmString& modell)
{
    // "X134A" becomes "x134a" and is found at 1. A name with the text only at its very start gives
    // -1.
    return lowerAscii(modell).indexOf(u"134a", 1) > 0;
}

bool CLumbrixDaten::istWPmit404A_407C(const CTsmString& modell)
{
    return !istWPmit134A(modell);
}

uint32_t CLumbrixDaten::getSpTyp(uint32_t speicherArt)
{
    return speicherArt;
}

uint32_t CLumbrixDaten::getSpIndex(const CTsmString&)
{
    ThrowGlobError(0);
}

uint32_t CLumbrixDaten::getSpVolumen(uint32_t)
{
    ThrowGlobError(0);
}

uint32_t CLumbrixDaten::getSpTverluste(uint32_t)
{
    ThrowGlobError(0);
}

uint32_t CLumbrixDaten::GetIdBitmapWw(uint32_t)
{
    ThrowGlobError(0);
}
