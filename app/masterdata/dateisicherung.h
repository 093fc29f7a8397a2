#pragma once

#include <app/services/schreibziel.h>

#include <QString>

// The copy of the database file that backup and restore make.

// The folder with one closing "/".
QString SicherungsOrdner(const QString& ordner);
// Whether the folder is the one that holds the file.
bool IstOrdnerDerDatei(const QString& ordner, const QString& datei);
// Copies the source over the target: the copy is written beside the target under a new name and
// then takes the target's name, so that a failed copy leaves the target as it was. Refuses a copy
// of a file onto itself, and a folder, device, pipe or socket as either end. False with the reason
// when it failed.
bool KopiereDatei(const QString& quelle, const QString& ziel, QString& grund);
