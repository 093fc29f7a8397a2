#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a scripted UI service that treats any message box as a finding
// (or accepts boxes, for targets whose errors end in boxes),
// a scratch folder on a fast file system, and file helpers.
namespace fuzz {

// What the UI service does with a message box.
enum class Boxes {
    Finding, // any box aborts the run
    Accept,  // a box is answered with its default button (OK, Yes, ...); errors end in boxes
};

// Installs the UI service once; any modal run or dialog aborts the run, and so does any box
// unless boxes are accepted.
void setUpProcess(Boxes boxes = Boxes::Finding);
// A path in the process's scratch folder.
QString scratchPath(const QString& name);
void writeFile(const QString& path, const uint8_t* data, size_t size);
QByteArray readFile(const QString& path);
// Stops the run with the message, so that libFuzzer records the input.
[[noreturn]] void finding(const char* what, const QString& detail = {});

} // namespace fuzz
