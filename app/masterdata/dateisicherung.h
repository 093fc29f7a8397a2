#pragma once

#include <app/services/schreibziel.h>

#include <QString>

// The copy of the database file that backup and restore make.

// The folder with one closing "/".
QString SicherungsOrdner(const QString& ordner);
// Whether the folder is the one that holds the file.
bool IstOrdnerDerDatei(const QString& ordner, const QString& datei);
// Copies the source over the target: the copy is written beside the target under a new name and
// then takes the target's name, so that a failed copy leaves the target as it was and nothing
// beside it. Refuses a copy of a file onto itself, a folder, device, pipe or socket as either end,
// and a write-protected target. False with the reason when it failed: the framework's file error,
// which names the cause (the disk full, no permission, a read-only file or drive).
bool KopiereDatei(const QString& quelle, const QString& ziel, QString& grund);
// Why the file cannot take the place of the program database: the text id of what the start
// finds wrong with a database file, or of a file without heat pumps; 0 when the program can start
// on it. Reads the whole file as the store does; an error of the store's is raised with its box.
unsigned int ProgrammDatenbankMangel(const QString& pfad);
