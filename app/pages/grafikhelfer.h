#pragma once

#include <datalib/tsmstring.h>

#include <cfloat>
#include <cstdint>

class CHMXChart;
class QLineEdit;
class QProgressBar;

// What the charts of the results and the cost comparisons share: a value axis scaled by its own
// ticks, and the short names of the compared heating systems.

// A cost that cannot be given (a price over an efficiency of 0): its system keeps its category
// in a cost chart, without a bar.
inline constexpr float kKeinKostenwert = FLT_MAX;

// A value axis: fixed range, rounding step and number of intervals. Not set when the ticks do
// not make an interval.
struct SGrafikSkala {
    bool gesetzt = false;
    double min = 0.0;
    double max = 0.0;
    double rundung = 0.0;
    int intervalle = 0;
};

// The axis over the ticks from min (0 with abNull) to max in steps of 1, 2 or 5 times a power of
// ten. A compact chart labels every second tick: an odd count is raised by one, the step doubled.
SGrafikSkala BerechneGrafikSkala(double min, double max, bool abNull, bool kompakt);

// Gives the chart the axis as a fixed range; the interval count is set in any case.
void SetzeGrafikSkala(CHMXChart& chart, const SGrafikSkala& skala);

// The category label of a heating system at its chart position (0 heat pump, 1 oil, 2 gas, 3 the
// user-named carrier, 4 night storage, 5 electric direct). The carrier's name is given whole (the
// chart wraps it); a compact chart cuts it to four characters with a full stop.
CTsmString GrafikSystemName(unsigned int position, bool kompakt);

// Lays out a dialog that is not shown yet at its preferred size, so that the frames its charts
// take the place of have their places and sizes.
void LegeDialogFest(QWidget* dialog);

// A read-only edit that shows a figure right-aligned, of the given width.
QLineEdit* ErgebnisFeld(QLineEdit* edit, int breite);

// The text of a yearly cost in whole currency units; "--" when it cannot be given.
CTsmString KostenText(int64_t kosten, bool verfuegbar);

// The bars of the six heating systems: each runs from 0 to the largest total shown and stands at
// its system's total (0 for a system not shown).
void SetzeKostenBalken(QProgressBar* const balken[6], const int64_t summen[6], const bool zeigen[6]);

// Writes the chart as the report picture of the id beside the report path (GetBildDateiName);
// name receives the picture's file name. Any failure, a missing chart too, shows the text of
// fehlerText and gives false.
bool SchreibeBerichtsbild(CHMXChart* grafik, const CTsmString& pfad, unsigned int bildId, CTsmString& name,
                          unsigned int fehlerText);
