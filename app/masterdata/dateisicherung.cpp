#include "dateisicherung.h"

#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/fileexception.h>
#include <framework/filekind.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString SicherungsOrdner(const QString& ordner)
{
    return ordner.endsWith(u'/') ? ordner : ordner + u'/';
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
