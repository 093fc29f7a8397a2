#pragma once

#include <datalib/resmanager.h>

#include <QFile>
#include <QString>

// Enters the language table of the source tree (resources/<language>/lang.txt, "id##text" lines)
// into the program's texts, as the resource library would give them; false when the file cannot
// be read. Texts entered before stay unless the table has them; a test may enter texts of its
// own afterwards.
inline bool loadLanguageTexts(const QString& language)
{
    QFile file(QStringLiteral(TSM_SOURCE_DIR "/resources/%1/lang.txt").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype sep = line.indexOf(u"##");
        if (sep > 0)
            CResManager::setEntry(line.left(sep).toUInt(), line.mid(sep + 2));
    }
    return true;
}
