#include "dateisicherung.h"

#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/fileexception.h>
#include <framework/filekind.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

bool kennung(const QString& path, struct stat& st)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

QString SicherungsOrdner(const QString& ordner)
{
    return ordner.endsWith(u'/') ? ordner : ordner + u'/';
}

bool IstSelbeDatei(const QString& a, const QString& b)
{
    struct stat sa {
    }, sb{};
    return kennung(a, sa) && kennung(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool NenntDatei(const QString& pfad, const QString& datei)
{
    if (pfad.isEmpty() || datei.isEmpty())
        return false;
    if (IstSelbeDatei(pfad, datei))
        return true;
    // A file not made yet: its folder's real path and its name.
    const auto kanonisch = [](const QString& p) {
        const QFileInfo info(p);
        const QString ordner = info.absoluteDir().canonicalPath();
        return ordner.isEmpty() ? info.absoluteFilePath() : ordner + u'/' + info.fileName();
    };
    return kanonisch(pfad) == kanonisch(datei);
}

bool IstOrdnerDerDatei(const QString& ordner, const QString& datei)
{
    return IstSelbeDatei(ordner, QFileInfo(datei).absolutePath());
}

bool KopiereDatei(const QString& quelle, const QString& ziel, QString& grund)
{
    if (IstSelbeDatei(quelle, ziel)) {
        grund = CTsmString::languageText(txt::NotIntoOwnFolder);
        return false;
    }
    // A pipe or a device is neither read nor written: the copy would wait or never end.
    try {
        fw::requireFileOrNothing(quelle);
        fw::requireFileOrNothing(ziel);
    } catch (const fw::FileException& e) {
        grund = e.message();
        return false;
    }
    QFile in(quelle);
    if (!in.open(QIODevice::ReadOnly)) {
        grund = in.errorString();
        return false;
    }
    QSaveFile out(ziel);
    if (!out.open(QIODevice::WriteOnly)) {
        grund = out.errorString();
        return false;
    }
    QByteArray puffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(puffer.data(), puffer.size());
        if (n < 0) {
            grund = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(puffer.constData(), n) != n) {
            grund = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        grund = out.errorString();
        return false;
    }
    return true;
}
