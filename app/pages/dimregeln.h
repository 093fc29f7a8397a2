#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The rules of the design assistant's last page and its design-point dialog that need no window:
// what an operating mode is, the search of the heat-pump library with its thinning to one heat
// pump per family, the number and depth of the probes, and the design point (bivalence
// temperature).

// The tests of an operating mode (value 283; 0 to 4 are offered, 5 to 8 come from stored data).
struct SDimBetriebsweise {
    bool monoEnergetisch; // 0, 3, 5, 7: electric heating elements supply the rest
    bool bivalent;        // 2, 4, 6, 8: a second energy carrier supplies the rest
    bool monovalent;      // 1
    bool alternativ;      // 3, 4
    bool parallel;        // 0, 2, 5, 6, 7, 8: with parallel operation
    bool vollParallel;    // 0, 2
};
SDimBetriebsweise DimBetriebsweise(int mode);

// The highest design point (°C) a mode with a second heat generator allows.
inline constexpr int kDimPunktMax = 12;

// A heat pump of the library that suits the design, with its heating output (kW).
struct SDimWPTreffer {
    QString name;
    float leistung;
};

// Whether the name is one of the reference heat pumps that are never proposed: it holds
// "_VDI4650", in any letter case, after its first character.
bool DimIstReferenzWPumpe(const QString& name);

// The search of the candidates in their order: weiter runs before each (it steps and pumps the
// progress and is false once the user cancelled, which stops the search), a reference heat pump
// is skipped, every other one is tested by passt (true when it suits, with its heating output).
// False when cancelled. The accepted heat pumps in the order they were accepted; a name accepted
// twice keeps its place and takes the later output.
bool DimSucheWPumpen(const QStringList& kandidaten, const std::function<bool()>& weiter,
                     const std::function<bool(const QString& name, float& leistung)>& passt,
                     std::vector<SDimWPTreffer>& treffer);

// One heat pump per family of the accepted ones, in the order the families are met. The store
// walks its map of 17 buckets (hash h = h × 33 + character over the name) bucket by bucket and,
// within a bucket, from the newest name. The first name left leads a family; every later name
// whose first five characters begin the leader's name, without regard to case, joins it and is
// gone; the family keeps the member of the lowest output (of equal outputs the one met first).
QStringList DimWPFamilien(const std::vector<SDimWPTreffer>& treffer);

// The names in the order of the sorted list: without regard to case.
void DimSortiereWPumpen(QStringList& namen);

// The depth value (m) of the probe field for the required probe length L (m): L plus 0.5 %, at
// least 1 m more, whole metres. 0 for a length that is not a positive number.
unsigned int DimSondenTiefe(float laenge);
// The depth per probe (m) when the length is shared by n probes (n at least 1): L / n + 1, whole
// metres.
unsigned int DimTiefeJeSonde(float laenge, unsigned int anzahl);
// A sized area or length with one unit more, whole: x + 1 truncated (0 for a value that is not a
// number above -1).
unsigned int DimPlusEins(float wert);

// The probes the page proposes for the depth value T and the maximum drill depth D.
struct SDimSonden {
    unsigned int anzahl;
    unsigned int tiefe;
};
// The first n of 1 to 20, then 30, 40 ... 100, whose depth T / n + 1 lies below D; 100 when none
// does.
SDimSonden DimSondenAnzahl(unsigned int tiefe, int grenze);

// A float's whole part as the page's temperatures need it, within -100 to 100 °C (0 for a value
// that is not a number).
int DimGanzzahl(float wert);

// The lowest design point: from start upward while below 13 °C, the first whose design flow
// temperature (vorlauf) is below 76 °C. gefunden is false when none is; the minimum is then 13,
// or start when that lies above 12.
int DimMinDimPunkt(int start, const std::function<float(int t)>& vorlauf, bool& gefunden);

// The check of a design point against the minimum and the maximum of 12 °C.
enum class EDimPunkt { Gut, UnterMinimum, UeberMaximum };
EDimPunkt DimPruefeDimPunkt(int dimPunkt, int minimum);

// The heat (kWh) the heat pump should give, from the input of the design-point dialog: the
// amount itself (input 0) or the percentage of the annual heat H + W (input 1). False for an
// amount above H + W.
bool DimZielWaerme(int eingabe, unsigned int menge, unsigned int prozent, unsigned int heizung,
                   unsigned int warmwasser, float& ziel);

// The design point at which the heat pump gives the target Z: from the minimum upward to 12 °C,
// the first t at which the second generator's heat S' (its heating heat S at t, zweiterErzeuger,
// plus its share S / H of the hot-water heat W; S alone when H is 0) and Z together reach H + W.
// ueberMaximum is set and the result is 12 when no t up to 12 does (also when the minimum lies
// above 12).
int DimSucheDimPunkt(int minimum, unsigned int heizung, unsigned int warmwasser, float ziel,
                     const std::function<float(int t)>& zweiterErzeuger, bool& ueberMaximum);
