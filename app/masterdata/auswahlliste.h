#pragma once

#include <datalib/tsmstring.h>
#include <datalib/tsmstringarray.h>

class QComboBox;

// The sorted drop-down lists of the master-data editors: entries stay in alphabetical order
// (case ignored) whatever order they are added in, and are found by their exact text.

// The index of the entry equal to the text, case ignored; -1 for none.
int FindeEintrag(const QComboBox* box, const QString& text);
// Inserts the text at its place in the order; the index it got.
int FuegeSortiertEin(QComboBox* box, const QString& text);
// Empties the list and fills it with the names.
void FuelleSortiert(QComboBox* box, const CTsmStringArray& names);
// Adds the name when the list lacks it and selects it; a list that does not hold it afterwards
// raises error 3282.
void WaehleNeuenEintrag(QComboBox* box, const CTsmString& name);
