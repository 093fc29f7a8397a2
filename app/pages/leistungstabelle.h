#pragma once

#include <datalib/tsmstring.h>

#include <QString>

#include <array>
#include <vector>

class CWPDatenArray;

// The performance table of a heat pump as its page shows it: twelve data rows of twelve cells.
// Column 0 holds the source temperature; columns 1 to 4 heating output, electric input, source
// output and COP at 35 °C flow; column 5 the second flow temperature and columns 6 to 9 the same
// four values there; column 10 the maximum flow temperature and column 11 the stage value of an
// inverter heat pump.
inline constexpr int kLeistungsZeilen = 12;
inline constexpr int kLeistungsSpalten = 12;
using LeistungsTabellenTexte = std::array<std::array<QString, kLeistungsSpalten>, kLeistungsZeilen>;

// The lowest and highest source temperature a row may have.
inline constexpr int kMinQuellTemp = -20;
inline constexpr int kMaxQuellTemp = 60;

// The source temperature at which a heat-pump type is rated: 0 °C for brine/water and direct
// evaporation, 2 °C for air/water and exhaust air with preheating, 10 °C for water/water, 20 °C
// for exhaust air/water; -1 for a type outside 0 to 5.
int NennQuellTemp(int typ);

// Reads the texts of the table back into performance rows. A row counts when its source
// temperature cell is not empty (clearing it removes the row); the temperature must be a whole
// number from -20 to 60 °C. Every other cell of a row is empty, "not available" (the language's
// "n/a") or a number in its column's range, "," or "." as its decimal sign; the COP columns are
// not read: each row's COPs are computed from its heating output and electric input. The rows are
// sorted by source temperature (rows of equal temperature keep their order) and completed for the
// type (CWPLeistDaten::Vervollstaendige); a row that still lacks a value it needs is refused. A
// refused cell (its row and its column's name, or its number, in the reason), and for an inverter heat pump
// whose name does not contain "_VDI4650" a temperature with fewer than two rows, raise error 3105 with the
// reason as its detail. On success out's rows are deleted and replaced by the new ones; a failure leaves out
// as it was.
void LiesLeistungsTabelle(const LeistungsTabellenTexte& texte, int typ, bool inverter, const CTsmString& name,
                          CWPDatenArray& out);

// One cell of a pasted block, in the table's rows and columns.
struct SBlockZelle {
    int zeile;
    int spalte;
    QString text;
};
// The cells that a text put into the cell covers: a pasted block has tabs between the fields of
// a line and line breaks between its lines (one at its end closes the last line); field j of
// line i goes to row zeile + i, column spalte + j. Fields beyond the table are dropped. A text
// without tab or line break covers only its own cell.
std::vector<SBlockZelle> BlockZellen(const QString& text, int zeile, int spalte);
