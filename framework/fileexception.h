#pragma once

#include <QString>

#include <exception>

namespace fw {

// The framework's file exception: a failed open, read, write or rename of a file, with its cause
// and the operating system's error number. Whoever raises it shows reportError() first, as the
// framework's file functions do, and then throws it on.
class FileException : public std::exception {
public:
    enum Cause {
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        hardIO,
        diskFull,
        endOfFile,
        isFolder,       // a folder where a file is to be read or written
        notRegularFile, // a device, a pipe or a socket there
        readOnly,       // a write-protected file, or a file system mounted read-only
    };

    FileException(Cause cause, QString fileName, int osError = 0)
        : m_cause(cause), m_fileName(std::move(fileName)), m_osError(osError)
    {
    }
    // The cause that an errno value stands for.
    static FileException fromErrno(int error, const QString& fileName);

    const char* what() const noexcept override { return "fw::FileException"; }
    Cause cause() const { return m_cause; }
    const QString& fileName() const { return m_fileName; }
    int osError() const { return m_osError; }

    // The framework's text for the failure in the language of the framework, naming the file.
    QString message() const;
    // Shows message() in a box with the exclamation icon through the UI service.
    void reportError(const QString& caption) const;

private:
    Cause m_cause;
    QString m_fileName;
    int m_osError;
};

} // namespace fw
