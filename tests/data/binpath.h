#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

// A file beside the program: in the folder TSM_BIN_DIR names, else in the build's bin folder.
inline QString binPath(const QString& fileName)
{
    QByteArray dir = qgetenv("TSM_BIN_DIR");
    if (dir.isEmpty())
        dir = TSM_BUILD_BIN_DIR;
    return QDir(QString::fromLocal8Bit(dir)).filePath(fileName);
}
