#pragma once

#include <framework/resourcemodule.h>

#include <QByteArrayView>
#include <QString>

#include <map>
#include <memory>

// Helpers shared by the resource-library tests.
namespace restest {

// The path of a resource library in the build's bin/ folder.
QString libraryPath(const QString& fileName);

// Loads a resource library; fails the calling test when it does not load.
std::shared_ptr<fw::LibraryResourceModule> loadLibrary(const QString& fileName);

// The text of UTF-16LE bytes (after a byte-order mark when there is one).
QString utf16Text(QByteArrayView bytes, bool withBom);

// The lines "id##text" of a language table in its resource form, by id. Adds a failure for every
// line that is not of that form.
std::map<unsigned, QString> parseLanguageTable(QByteArrayView bytes);

// The printf conversions of a text in order ("%s", "%.1f", "%%", ...).
QStringList conversions(const QString& text);

} // namespace restest
