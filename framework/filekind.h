#pragma once

#include <QString>

namespace fw {

// What a path names, following symbolic links. Found without opening the path, so that a pipe
// cannot block the caller and a device cannot flood it.
enum class FileKind {
    None,    // nothing there, or nothing the caller may look at
    Regular, // a file
    Folder,
    Special, // a device, a pipe or a socket
};

FileKind fileKind(const QString& path);

// A file may be read from or written at the path only when a file is there, or nothing is: a
// folder, a device, a pipe or a socket raises the file error that says what is there
// (FileException::isFolder, FileException::notRegularFile).
void requireFileOrNothing(const QString& path);
// The same as a question: false after the file error was shown in a box with the caption.
bool checkFileOrNothing(const QString& path, const QString& caption);

} // namespace fw
