/*
 * Answers questions about a product range from fixed numbers and from the model name, keeping no
 * state between calls. The model tests search a lowered copy of the name for lower-case parts. The
 * probe getters choose by probe type, and two of them join two language texts into a record name.
 */
#include "quandreldaten.h"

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

// Whether the text holds the part at a position after its first character.
bool containsAfterFirst(const QString& text, QStringView part)
{
    // The search starts at index 1, so a part that only opens the text does not count: "zwt 5"
    // gives -1, "a zwt" gives 2.
    return text.indexOf(part, 1) > 0;
}

bool isKnownProbe(uint32_t sondentyp)
{
    // The known types run from 0 to 2 without a gap and the argument is unsigned, so one upper
    // bound is enough.
    return sondentyp <= CQuandrelDaten::kuiSondentyp1URohr;
}

// The name of a library record: the text, "_" and the library marker.
CTsmString biboRecord(unsigned int textId)
{
    return CTsmString::languageText(textId) + QStringLiteral("_") +
           CTsmString::languageText(txt::LibraryMarker);
}

} // namespace

CQuandrelDaten::~CQuandrelDaten() = default;

uint32_t CQuandrelDaten::getSpTyp(uint32_t speicherArt)
{
    switch (speicherArt) {
    case kuiSpMantel:
        return 1;
    case kuiSpMulti:
    case kuiSpPuffer:
        return 2;
    default:
        return 0;
    }
}

uint32_t CQuandrelDaten::getSpTverluste(uint32_t speicherArt)
{
    switch (speicherArt) {
    case kuiSpRohr:
        return 7;
    case kuiSpMantel:
    case kuiSpPuffer:
        return 3;
    case kuiSpMulti:
        return 5;
    default:
        return 0;
    }
}

bool CQuandrelDaten::istSoleWPmitZWT(const CTsmString& modell)
{
    return containsAfterFirst(lowerAscii(modell), u"zwt");
}

bool CQuandrelDaten::istWPmitZWT(const CTsmString& modell)
{
    // The "kzr" may stand anywhere, even at the start, but the "S" is tested on the name as given
    // and must be a capital: "kzr 8S" passes, "kzr 8s" goes on to the "zwt" test.
    if (lowerAscii(modell).contains(u"kzr") && modell.endsWith(u'S'))
        return true;
    return istSoleWPmitZWT(modell);
}

bool CQuandrelDaten::istHybridWP(const CTsmString& modell)
{
    return containsAfterFirst(lowerAscii(modell), u"hybrid");
}

CTsmString CQuandrelDaten::getSondentypFSM(uint32_t sondentyp)
{
    return isKnownProbe(sondentyp) ? biboRecord(txt::Monoethylenglycol) : CTsmString();
}

uint32_t CQuandrelDaten::getSondentypFSK(uint32_t sondentyp)
{
    return isKnownProbe(sondentyp) ? 33 : 25;
}

float CQuandrelDaten::getSondentypQRI(uint32_t sondentyp)
{
    // Every type but 1, unknown ones included, gets 28.0. With the outer 32.0 of getSondentypQRA
    // the wall is (32.0 - 26.2) / 2 = 2.9 mm for type 1 and 2.0 mm otherwise.
    return sondentyp == kuiSondentypBSGera ? 26.2f : 28.0f;
}

float CQuandrelDaten::getSondentypQRA(uint32_t)
{
    return 32.0f;
}

CTsmString CQuandrelDaten::getSondentypQAM(uint32_t sondentyp)
{
    return isKnownProbe(sondentyp) ? biboRecord(txt::Pe) : CTsmString();
}

float CQuandrelDaten::getSondentypQWA(uint32_t sondentyp)
{
    return sondentyp == kuiSondentypBSGera ? 0.43f : 0.41f;
}

uint32_t CQuandrelDaten::getSpIndex(const CTsmString&)
{
    ThrowGlobError(0);
}

uint32_t CQuandrelDaten::getSpVolumen(uint32_t)
{
    ThrowGlobError(0);
}

uint32_t CQuandrelDaten::GetIdBitmapWw(uint32_t)
{
    ThrowGlobError(0);
}
