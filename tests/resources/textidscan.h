#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Finds the language-text ids and string-resource ids that source code uses, so a test can check
// them against the resource libraries.
namespace restest {

struct TextIdUse {
    enum Kind { LanguageText, StringResource };
    Kind kind;
    unsigned id;
    QString where; // "file:line"
};

// The uses in one source text: calls that take a text id as a number (LoadStringW, Format,
// CTsmString(id, ...), setItemText(window, control, id), getLangText, the error and message helpers,
// "+= id" with an id of the table's range) and named text-id constants; LoadStringMFC(id) for
// string resources. Line comments are ignored.
std::vector<TextIdUse> scanTextIds(const QString& source, const QString& fileName);

// The uses in every .h and .cpp file under the folders of the root.
std::vector<TextIdUse> scanSourceFolders(const QString& root, const QStringList& folders);

} // namespace restest
