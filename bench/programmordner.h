/*
 * Builds a temporary program folder and points both the framework and XDG_RUNTIME_DIR at it. Both
 * settings are process-wide, so the object must be created before the program starts and outlive
 * it.
 */
#pragma once

#include <framework/modulelibrary.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

// A copy of the program's folder with its resource libraries and sample database, which bib may
// change.
class ProgrammOrdner {
public:
    explicit ProgrammOrdner(const std::function<QByteArray(const QByteArray&)>& bib = {})
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("runtime"));
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toLocal8Bit());
        for (const char* f : {"tsmeditres.so", "tsmeditreseng.so", "tsmeditresita.so", "tsmdaten.bib"})
            QFile::copy(QStringLiteral(TSM_BIN_DIR "/") + QLatin1String(f), m_dir.filePath(QLatin1String(f)));
        if (bib) {
            QFile datei(m_dir.filePath(QStringLiteral("tsmdaten.bib")));
            // QFile::copy carries the source's permissions over, so a read-only database would
            // otherwise refuse the rewrite.
            datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            if (datei.open(QIODevice::ReadOnly)) {
                const QByteArray neu = bib(datei.readAll());
                // Closed after reading so that it can be reopened truncated; a shorter result then
                // leaves no old bytes behind it.
                datei.close();
                if (datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    datei.write(neu);
            }
        }
        fw::setProgramFolder(m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};
