/*
 * Finds out through stat what a path names and rejects what is neither a regular file nor absent.
 * requireFileOrNothing reports by exception, and checkFileOrNothing turns that exception into a
 * message box and a false result.
 */
#include "filekind.h"

#include "fileexception.h"

#include <QFile>

#include <sys/stat.h>

namespace fw {

FileKind fileKind(const QString& path)
{
    struct stat st {};
    // Every failure of stat counts as None; as stat follows links, so does a symbolic link whose
    // target is missing.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileKind::None;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(st.st_mode))
        return FileKind::Folder;
    return FileKind::Special;
}

void requireFileOrNothing(const QString& path)
{
    switch (fileKind(path)) {
    case FileKind::Folder:
        throw FileException(FileException::isFolder, path);
    case FileKind::Special:
        throw FileException(FileException::notRegularFile, path);
    case FileKind::None:
    case FileKind::Regular:
        break;
    }
}

bool checkFileOrNothing(const QString& path, const QString& caption)
{
    try {
        requireFileOrNothing(path);
    } catch (const FileException& e) {
        e.reportError(caption);
        return false;
    }
    return true;
}

} // namespace fw
