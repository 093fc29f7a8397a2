#pragma once

#include <QString>

class QWidget;

// The files the program holds open, the program database and the user data file, are never the
// target of a file the program writes at a path the user names (an export, a script, a backup, a
// picture): every such writer asks here before it writes anything.

// Whether both paths name one existing file (the same file under two names included).
bool IstSelbeDatei(const QString& a, const QString& b);
// Whether the path names the file, by another name (a link, a relative path) too, whether or not
// the file exists yet.
bool NenntDatei(const QString& pfad, const QString& datei);
// Whether the path names the program database or the user data file.
bool IstProgrammDatei(const QString& pfad);
// False after the box that refuses the path (6830) when it names the program database or the user
// data file; true when the file may be written there.
bool PruefeSchreibziel(const QString& pfad, QWidget* parent = nullptr);
