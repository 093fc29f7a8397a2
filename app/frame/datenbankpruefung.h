#pragma once

#include <QByteArray>
#include <QString>

// What start-up finds wrong with the database file before loading it: the text id of the fault,
// 0 when the file can be read whole and written. A file the program could not read whole is never
// loaded, so that no save replaces it with the part that was read.
unsigned int DatenbankMangel(const QByteArray& bytes);
// Whether a file is at the path: a folder, a device, a pipe or a socket gives its text id; a file
// or nothing gives 0. Looks at the path without opening it.
unsigned int DatenbankArtMangel(const QString& path);
// The same as DatenbankMangel for the file at the path, after its kind; a missing or unreadable
// file gives 0 and is left to the store, which reports it.
unsigned int DatenbankInhaltMangel(const QString& path);
// DatenbankInhaltMangel, then the write permission that every save needs.
unsigned int DatenbankDateiMangel(const QString& path);
