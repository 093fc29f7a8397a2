/*
 * Writes and searches the country option with the same text form, so a country is found only while
 * both functions share it, and tests a folder by creating a file.
 */
#include "optionsregeln.h"

#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>

#include <QDir>
#include <QFile>

namespace {
} // namespace

CTsmString LaenderAnzeige(const QList<uint32_t>& codes)
{
    CTsmString anzeige;
    for (uint32_t code : codes) {
        CTsmString land;
        land.Format(txt::CountryForm, CTsmdatenProvider::get().getLandKuerzel(code));
        anzeige += land;
    }
    return anzeige;
}

bool IstLandAngezeigt(const CTsmString& anzeige, const CTsmString& kuerzel)
{
    CTsmString land;
    land.Format(txt::CountryForm, kuerzel);
    return anzeige.contains(land);
}

bool IstOrdnerBeschreibbar(const QString& folder)
{
    QFile test(QDir(folder).filePath(QStringLiteral("rep-604832.tmp")));
    // NewOnly fails for an existing file, so only a file made here is removed.
    if (!test.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return false;
    test.close();
    test.remove();
    return true;
}
