#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Finds ids written as bare numbers where the program has names for them: data ids, option ids,
// update hints and command ids in the program's code, control ids and command ids in the tests.
namespace restest {

struct BareId {
    enum Kind { DataId, OptionId, Hint, ControlId, CommandId };
    Kind kind;
    QString number;
    QString where; // "file:line"
};

// Data ids made from a number (static_cast<TKorvexDatenID>(n), TKorvexDatenID(n), toDatenID(n),
// id(n)); option ids given to the options manager as numbers, cast from one, or copied into a
// kOpt... constant; update hints passed to the routines that take one, cast from a number or
// compared with one; command ids given to the routines that register, run or ask for a command,
// or copied into a k... constant or a control id. Comments and string literals are ignored.
std::vector<BareId> scanBareIds(const QString& source, const QString& fileName);

// Whether the number lies where command ids do: the program's own commands, numbered from 0x8000
// (up to 0x8FFF, which leaves room and keeps out larger numbers such as versions), and the
// framework's standard commands (file, edit, window, view, application and help, 0xE100 to 0xE8FF),
// not the framework's string resources below them. Only such numbers are taken as command ids.
bool isCommandNumber(unsigned number);

// Control ids written as numbers in the calls that take one (controlById, item<T>, itemText,
// klicke, tippe, ddxText, ...). 0 is no control id.
std::vector<BareId> scanLiteralControlIds(const QString& source, const QString& fileName);

using IdScanner = std::function<std::vector<BareId>(const QString&, const QString&)>;

// The finds in every .h and .cpp file under the folders of the root, but under the paths in skip
// (files or folders, relative to the root).
std::vector<BareId> scanFolders(const QString& root, const QStringList& folders, const QStringList& skip,
                                const IdScanner& scanner);

} // namespace restest
