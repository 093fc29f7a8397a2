#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a scripted UI service that treats any message box as a finding,
// a scratch folder on a fast file system, and file helpers.
namespace fuzz {

// Installs the UI service once; any box, modal run or dialog aborts the run.
void setUpProcess();
// A path in the process's scratch folder.
QString scratchPath(const QString& name);
void writeFile(const QString& path, const uint8_t* data, size_t size);
QByteArray readFile(const QString& path);
// Stops the run with the message, so that libFuzzer records the input.
[[noreturn]] void finding(const char* what, const QString& detail = {});

} // namespace fuzz
