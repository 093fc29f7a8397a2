#pragma once

#include <QByteArray>
#include <QString>

// What start-up finds wrong with the database file before loading it: the text id of the fault,
// 0 when the file can be read whole and written. A file the program could not read whole is never
// loaded, so that no save replaces it with the part that was read.
unsigned int DatenbankMangel(const QByteArray& bytes);
// The same for the file at the path, with its write permission; a missing or unreadable file
// gives 0 and is left to the store, which reports it.
unsigned int DatenbankDateiMangel(const QString& path);
