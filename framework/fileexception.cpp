/*
 * Translates an errno value into a cause, and a cause into a text that names the file and can be
 * shown in a box. Several errno values share a cause, while the number itself is kept in the
 * exception for callers that need the difference.
 */
#include "fileexception.h"

#include "frameworktexts.h"
#include "ui.h"

#include <cerrno>

namespace fw {

FileException FileException::fromErrno(int error, const QString& fileName)
{
    // An errno value not listed below stays generic, so each number yields a usable exception.
    Cause cause = generic;
    switch (error) {
    case ENOENT:
        cause = fileNotFound;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        cause = badPath;
        break;
    case EISDIR:
        cause = isFolder;
        break;
    // The first is the limit of the process, the second that of the whole system.
    case EMFILE:
    case ENFILE:
        cause = tooManyOpenFiles;
        break;
    case EACCES:
    case EPERM:
    case ETXTBSY:
        cause = accessDenied;
        break;
    case EROFS:
        cause = readOnly;
        break;
    case EIO:
        cause = hardIO;
        break;
    // No space left, an exhausted quota and a file above the size limit share one text.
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
    // endOfFile and notRegularFile have no errno value in fromErrno; they arrive here from
    // exceptions constructed directly with that cause.
    FrameworkText text = FrameworkText::FileGeneric;
    switch (m_cause) {
    case fileNotFound:
        text = FrameworkText::FileNotFound;
        break;
    case badPath:
        text = FrameworkText::FileBadPath;
        break;
    case tooManyOpenFiles:
        text = FrameworkText::FileTooManyOpen;
        break;
    case accessDenied:
        text = FrameworkText::FileAccessDenied;
        break;
    case hardIO:
        text = FrameworkText::FileHardIO;
        break;
    case diskFull:
        text = FrameworkText::FileDiskFull;
        break;
    case endOfFile:
        text = FrameworkText::FileEndOfFile;
        break;
    case isFolder:
        text = FrameworkText::FileIsFolder;
        break;
    case notRegularFile:
        text = FrameworkText::FileNotRegular;
        break;
    case readOnly:
        text = FrameworkText::FileReadOnly;
        break;
    case generic:
        break;
    }
    return frameworkText(text).arg(m_fileName);
}

void FileException::reportError(const QString& caption) const
{
    Ui::instance().messageBox(nullptr, message(), caption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace fw
