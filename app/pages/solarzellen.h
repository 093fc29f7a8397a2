#pragma once

#include <datalib/tsmstring.h>

#include <QStringList>

#include <cstdint>
#include <optional>

class CSolareGewinne;

// The cells of the solar tables as the dialogs show and read them.

// The number a cell holds, all of its text (blanks around it allowed); none for an empty cell, a
// text that is not a number or one that only begins with a number ("1#2", "12abc").
std::optional<double> SolarZahl(const QString& text);

// A row of collector yields from its cells (mean temperature, then the yields of the months) as
// the solar module takes it: "t#y1#...#y12#", the temperature a whole number ("%u"), the yields
// with one decimal ("%.1f"). The index of the first cell that is empty or no such number, or -1
// with the row written.
int KollektorZeile(const QStringList& zellen, CTsmString& zeile);
// What a refusal calls a column of the yields: the mean temperature, else the month's output.
QString KollektorSpalte(int spalte);

// What a gains table shows of a month: the temperature ("%.0f") when the month has an entry, the
// gain ("%.1f") when its entry holds one of 0 or more; otherwise "n/a".
QString GewinnTempText(const CSolareGewinne& gewinne, uint16_t monat);
QString GewinnWertText(const CSolareGewinne& gewinne, uint16_t monat);

// The gains of a table's twelve months: the temperature from the temperature cells (with
// mitTemp) or the feed temperature, the gain from the gain cells, each read as the C library reads
// numbers ("n/a" and other text give 0). A cell that still shows what the table was filled with
// keeps the stored value at full precision.
void LiesGewinnTabelle(const QStringList& temps, const QStringList& werte, const CSolareGewinne& gespeichert,
                       bool mitTemp, float feedTemp, CSolareGewinne& neu);
