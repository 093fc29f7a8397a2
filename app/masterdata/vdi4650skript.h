#pragma once

#include <datalib/tsmstring.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <span>

class CWPumpe2;

// One heat pump as the heat-pump table of a VDI 4650 calculator takes it.
struct SVdi4650WPumpe {
    // The COP columns of the table, in their order.
    enum Spalte { Lz_m7_35, Lz_m1_35, Lz_pm0_35, Lz_p2_35, Lz_p10_35, Lz_p15_50, SpaltenAnzahl };

    CTsmString name;
    int art = 0;                               // heat-pump type 0 to 4 (value 388)
    float leistung = 0;                        // heating output at the rating point [kW]
    std::array<float, SpaltenAnzahl> cop = {}; // 0 where the type has no test point
    float tempDiffVerfluess = 0;               // temperature difference at the condenser (396)
    float leistungSP = 0;                      // source-pump power [W] (382)
};

// A test point of a heat-pump type: the column its COP goes into, at source and flow temperature.
struct SVdi4650Punkt {
    SVdi4650WPumpe::Spalte spalte;
    float quellTemp;
    float vorlaufTemp;
};

// The test points of the type; none for a type outside 0 to 4.
std::span<const SVdi4650Punkt> Vdi4650Punkte(int art);

// The heat pump the model holds, its COPs read from its table at the test points of its type;
// nothing for a type outside 0 to 4, which the table does not know.
std::optional<SVdi4650WPumpe> Vdi4650WPumpe(CWPumpe2& wpumpe, const CTsmString& name);

// The insert statement of the heat pump at the 0-based index of the list: two lines, each ended
// by CR LF, numbers with a decimal point.
QString Vdi4650Anweisung(int index, const SVdi4650WPumpe& wpumpe);

// The script's text in ISO 8859-1; a character outside it becomes "?".
QByteArray Vdi4650Bytes(const QString& text);

// Writes the bytes into the file, which is created or emptied first; a failure throws
// fw::FileException (not yet reported).
void SchreibeVdi4650Skript(const QString& path, const QByteArray& bytes);
