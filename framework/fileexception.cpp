#include "fileexception.h"

#include "ui.h"

#include <cerrno>

namespace fw {

FileException FileException::fromErrno(int error, const QString& fileName)
{
    Cause cause = generic;
    switch (error) {
    case ENOENT:
        cause = fileNotFound;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
        cause = badPath;
        break;
    case EMFILE:
    case ENFILE:
        cause = tooManyOpenFiles;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        cause = accessDenied;
        break;
    case EIO:
        cause = hardIO;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        cause = diskFull;
        break;
    default:
        break;
    }
    return FileException(cause, fileName, error);
}

QString FileException::message() const
{
    const QString& f = m_fileName;
    switch (m_cause) {
    case fileNotFound:
        return QStringLiteral("%1 was not found.").arg(f);
    case badPath:
        return QStringLiteral("%1 contains an invalid path.").arg(f);
    case tooManyOpenFiles:
        return QStringLiteral("%1 could not be opened because there are too many open files.").arg(f);
    case accessDenied:
        return QStringLiteral("Access to %1 was denied.").arg(f);
    case hardIO:
        return QStringLiteral("A hardware I/O error was reported while accessing %1.").arg(f);
    case diskFull:
        return QStringLiteral("Disk full while accessing %1.").arg(f);
    case endOfFile:
        return QStringLiteral("An attempt was made to access %1 past its end.").arg(f);
    case generic:
        break;
    }
    return QStringLiteral("An unexpected error occurred while accessing %1.").arg(f);
}

void FileException::reportError(const QString& caption) const
{
    Ui::instance().messageBox(nullptr, message(), caption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace fw
