#pragma once

#include <datalib/tsmstring.h>

#include <QStringList>

// The rules of the heat-source pages that need no window: the soil layers and their depths, the
// soil classes and the moisture a soil's name states, the circuits connected in series, the
// laying distance that is stored, and the antifreeze a brine circuit needs.

// The depths (m) a soil layer can reach down to, as the depth lists offer them.
const QStringList& WQSchichtTiefen();

// The depth lists of the four soil layers after a change: each lower layer offers only the depths
// below the one chosen above it; a layer with nothing left is off, and so are those below it.
struct SWQTiefenKette {
    QStringList liste[4];
    // The selected entry of each list; -1 for none.
    int auswahl[4] = {-1, -1, -1, -1};
    // Whether the layer's depth and soil lists are enabled.
    bool aktiv[4] = {true, true, true, true};
};
// The chaining for the depths that were selected (empty: none). Layer 1 keeps its depth when it
// is offered; a lower layer keeps its depth while it still lies deeper than the one above, else
// it takes the first depth left to it.
SWQTiefenKette WQTiefenKette(const QString gewaehlt[4]);

// A soil type of the program database rated by its extraction per square metre (a collector
// class) or per metre (a probe class, when it is no collector class). The rating must stand
// after the first character of the name.
bool WQIstFlaechenBodenklasse(const CTsmString& name);
bool WQIstSondenBodenklasse(const CTsmString& name);
// Whether the soil of layer 1 and 2 suits the source kind: a collector class needs a horizontal
// collector (kinds 1 and 4), a probe class a probe (kind 0).
bool WQBodenPasstZurQuelle(int kind, const CTsmString& boden1, const CTsmString& boden2);

// The moisture (0 dry, 1 average wet, 2 very wet) that a soil's name states after its first
// character; -1 when it states none. A class soil is never rated very wet.
int WQFeuchteAusName(const CTsmString& name, bool klassenBoden);

// The circuits that can be connected in series: every divisor of the circuit count as "%u", in
// the text order of a sorted list ("1", "12", "2", ...); none for a count of 0.
QStringList WQReihenTeiler(unsigned int kreise);

// The laying distance (m) stored with a source: area / length for a horizontal collector, 0.05
// for kind 4 and 0.5 for every other kind.
float WQVerlegeAbstand(int kind, unsigned int flaeche, unsigned int laenge);

// The antifreeze concentrate (l, whole) of a source's brine circuit: kinds 0 and 4 count the
// length per circuit, kind 1 one circuit of the total length, kind 6 26 pipe lengths per
// circuit; kinds without brine need none.
unsigned int WQFrostschutzMenge(int kind, unsigned int laenge, unsigned int kreise, float innen,
                                float konzentration, bool direktMedium, int sondenArt);
