#pragma once

#include <QString>

namespace fw {

// A filter of the file dialogs as the language tables write it ("Text files (*.txt)|*.txt|All
// files (*.*)|*.*||": pairs of name and patterns, the patterns separated by ';') in Qt's form
// ("Text files (*.txt);;All files (*)"). "*.*" matches every file, as it does on Windows; the
// name's own parenthesised patterns give way to the pair's. With everyFileOnly only the entries
// that match every file are kept: for programs, which have no extension here.
QString qtFileFilter(const QString& filter, bool everyFileOnly = false);

} // namespace fw
