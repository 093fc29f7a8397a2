#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Finds the language-text ids and string-resource ids that source code uses, so a test can check
// them against the resource libraries.
namespace restest {

struct TextIdUse {
    // NumberConstant: a constant holding a number of the table's range, a text id when the table
    // holds it.
    enum Kind { LanguageText, StringResource, NumberConstant };
    Kind kind;
    unsigned id;
    QString where; // "file:line"
};

// The uses in one source text: calls that take a text id as a number (LoadStringW, Format,
// CTsmString(id, ...), setItemText(window, control, id), getLangText, languageText, a number of
// the table's range anywhere in the arguments of the error and message routines, "+= id" with an
// id of the table's range) and named text-id constants; LoadStringMFC(id) for string resources.
// Line comments are ignored.
std::vector<TextIdUse> scanTextIds(const QString& source, const QString& fileName);

// The uses in every .h and .cpp file under the folders of the root, but for the files named in
// skip (paths relative to the root).
std::vector<TextIdUse> scanSourceFolders(const QString& root, const QStringList& folders,
                                         const QStringList& skip = {});

// One line of the header of named text ids: "inline constexpr unsigned Name = id; // \"wording\"".
struct NamedTextId {
    QString name;
    unsigned id;
    QString wording; // as quoted; may end in "..." where the text was cut short
    QString where;   // "file:line"
};

// The named ids of a header in that form; a line that declares a text id in another form is
// given with an empty name.
std::vector<NamedTextId> readNamedTextIds(const QString& source, const QString& fileName);

} // namespace restest
