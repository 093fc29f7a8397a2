#pragma once

#include <datalib/tsmstring.h>
#include <datalib/tsmstringarray.h>

#include <QList>

#include <cstdint>
#include <functional>

class QWidget;

// The global default texts and the free helpers the whole program shares.

// ---- Global default texts -------------------------------------------------------------------

// Loads the default texts once at start-up: 3310, 5218 (twice), 3609 + " " + 3621,
// 3228 + "_" + 3621, 5703 + "_" + 3621, 5704 + "_" + 3621, 3621, 5693, 3804. The first text that
// comes out empty raises error 3303.
void InitGlobaleTexte();

// "<without location>": the location name that stands for no location.
const CTsmString& GetOhneOrtText();
// "<calculated from climate>": default ground-temperature and weather locations.
const CTsmString& GetDefBodenortText();
const CTsmString& GetDefWetterortText();
// Default climate and sunshine locations and absorber materials of the program database.
const CTsmString& GetDefKlimaort();
const CTsmString& GetDefSonnenort();
const CTsmString& GetDefMaterialKupfer();
const CTsmString& GetDefMaterialPE();
// The library marker "(bib)".
const CTsmString& GetBiboMarker();
// "--": a report value, a cost value that is not available.
const CTsmString& GetKeinWertText();
const CTsmString& GetKeinWertText2();

// Whether the name is a location: not empty and not "<without location>".
bool IstOrtGesetzt(const CTsmString& name);
void SetOhneOrt(CTsmString& name);

// ---- Files and folders ----------------------------------------------------------------------

bool DateiExistiert(const CTsmString& path);
// Keeps, in place, the part after the last folder separator ('/' or '\').
void GetDateiName(CTsmString& path);
// The file's version as "a.b.c.d".
CTsmString GetDateiVersionString(const CTsmString& path);
// The folder dialog, starting at startFolder; empty when cancelled.
CTsmString BrowseForFolder(QWidget* owner, const CTsmString& startFolder, const CTsmString& title);
// The path shortened with an ellipsis to 1.25 times the width of the window; unchanged without
// a window.
CTsmString KuerzePfad(const CTsmString& path, QWidget* window);
// The file name of a report picture of the data id: fileName = title of path + suffix, fullName
// = folder of path + fileName. Both empty for an empty path.
void GetBildDateiName(const CTsmString& path, unsigned int dataId, CTsmString& fullName,
                      CTsmString& fileName);
// The language id from the last three characters of the title of the first file (sorted by
// name) in folder matching pattern; 0 when none matches or the suffix is not known.
uint16_t GetSprachIDVonDatei(const CTsmString& folder, const CTsmString& pattern);

// ---- New objects ----------------------------------------------------------------------------

// The name prompt of a new object: shows the prompt, returns true with the entered (untrimmed)
// name on OK. kind is the object kind (kind 1 lets the name contain '/').
using NamensDialogFn = std::function<bool(const CTsmString& prompt, unsigned int kind, CTsmString& name)>;
// The name prompt in use. The controls library links this one, so the program installs the
// name dialog here at start-up; without one the prompt raises error 3101.
void SetNamensDialog(NamensDialogFn dialog);

// Enters a new name into its provider list when it is free; a taken name shows text 3277 and
// gives false; a list without names of its own raises error 3162.
using AddUniqueStringFn = std::function<bool(int list, const CTsmString& name)>;
// Replaces the name test (the application installs its own); an empty function restores
// AddUniqueString.
void SetAddUniqueString(AddUniqueStringFn add);
bool AddUniqueString(int list, const CTsmString& name);
// AddUniqueString's test of a new name for its list, with its message (3277) for a taken name;
// enters nothing.
bool IstNeuerNameFrei(int list, const CTsmString& name);
// Whether a name is taken by the general test: it contains "_(1)" or "_(2)", or one of the
// general lists holds it.
bool IstNameVergeben(const CTsmString& name);

// Creates a new named object of the kind: with an empty name the user is asked for one. True
// with the name entered into its list; false with name set to the kind's label when the user
// cancelled or the name was refused.
bool AddNeuesObjekt(unsigned int kind, CTsmString& name);
// Asks for the name of a new object of the kind without entering it anywhere; false when the
// user cancelled or the name, trimmed, is one the library file cannot hold (its reason was shown);
// name is then the kind's label.
bool FrageNeuenNamen(unsigned int kind, CTsmString& name);
// As AddNeuesObjekt, but the free name is not yet entered into its list: the caller writes the
// object's data first and then enters the name with TrageNeuesObjektEin, so that no list entry
// stands without its data.
bool PruefeNeuesObjekt(unsigned int kind, CTsmString& name);
void TrageNeuesObjektEin(unsigned int kind, const CTsmString& name);
// Components of the program database may be changed like the user's own.
bool ChangeBiboKomponente(unsigned int kind, const CTsmString& name);

// ---- Lists of twelve numbers ----------------------------------------------------------------

// Up to twelve separator-terminated numbers (C locale); missing values are 0.
void StringToFloats(const CTsmString& text, const CTsmString& separator, float values[12]);
// Twelve values with 0, 1 or 2 decimals, each followed by the separator; other decimals raise
// error 3162.
void FloatsToString(const float values[12], const CTsmString& separator, CTsmString& text, uint16_t decimals);

// ---- Pipes and ground collectors (m, mm) ----------------------------------------------------

double GetRohrInnenDurchmesser(float d);
double GetVerlegeAbstand(float d, int mode);
bool CheckVerlegeAbstand(float area, float length, float d, int mode);
double GetRohrLaenge(float area, float d, int mode);
int GetAnzahlKreise(unsigned int d, unsigned int length);

// ---- Curves and numbers ---------------------------------------------------------------------

// A cubic spline through (x, y) sampled at n + 1 evenly spaced points. An end slope above
// 9999.9 gives a natural end.
void SplineInterpolation(const QList<double>& x, const QList<double>& y, QList<double>& outX,
                         QList<double>& outY, int n, double slopeStart, double slopeEnd);
// The spline value at t; y2 holds the second derivatives.
double SplineWert(double t, int count, const QList<double>& x, const QList<double>& y,
                  const QList<double>& y2);
// Rounds to n decimals, halves away from zero.
double Runden(float x, uint16_t n);
int VorMonat(uint16_t m);
// Seasonal performance factor: max(heat - deducted, 0) / electricity; 0 for electricity <= 0.1.
double GetArbeitszahl(float heat, float electricity, float deducted);
bool IstKleinesFenster(int width);
int GetWWSpeicherTyp(int type);
// The ticks of a chart axis from min to max.
void BerechneAchsenTeilung(double min, double max, bool fromZero, QList<double>& ticks);

// ---- Costs (currency units; prices in cents per kWh; shares in percent) -----------------------

// The price set of a tariff: Preis1..Preis8 and Preis6 once more, then whether prices 3 to 6
// follow the heat pump's tariff.
struct SPreise {
    float Preis[9] = {};
    bool P3wieWP = false;
    bool P4wieWP = false;
    bool P5wieWP = false;
    bool P6wieWP = false;
};
// The operating cost of one heating system: price and efficiency in percent.
struct SBetriebsKosten {
    float preis = 0.0f;
    int wirkungsgrad = 0;
};

int GetEnergieKosten(float energy, float price, unsigned int share);
int GetTarifKosten(bool twoPeriods, float energy, float price1, unsigned int share1, float price2,
                   unsigned int share2, float price);
// The cost of the additional heat generator; an efficiency of 0 or less raises error 3105.
int GetKostenZweiterET(unsigned int operatingKind, unsigned int carrier, float energy1, float energy2,
                       const SPreise& p, unsigned int share1, unsigned int share2,
                       const SBetriebsKosten pairs[6]);

// Names of the second energy carriers (0 gas, 1 oil, 2 night storage, 3 electric, 4 own); ImSatz:
// as they stand inside a sentence, the own name as the user wrote it.
CTsmString GetZweiterETName(unsigned int carrier, const CTsmString& ownName);
CTsmString GetZweiterETNameImSatz(unsigned int carrier, const CTsmString& ownName);
// Heating systems in name order and in chart order; "?" outside 0..5.
CTsmString GetHeizsystemName(unsigned int index, const CTsmString& ownName);
CTsmString GetHeizsystemNameImSatz(unsigned int index, const CTsmString& ownName);
CTsmString GetHeizsystemKurzName(unsigned int chartPosition, const CTsmString& ownName);
// Chart position to name order.
int GetHeizsystemIndex(unsigned int chartPosition);
// "(incl. ...)" of the auxiliary consumers of a system; the own carrier's name is OPT_NameZET.
void GetPumpenZusatztext(unsigned int sourceKind, unsigned int, unsigned int operatingKind,
                         unsigned int carrier, CTsmString& text);

// ---- Data ids -------------------------------------------------------------------------------

unsigned int GetDatenBereich(unsigned int id);
void GetKlimaLaender(CTsmStringArray& names, QList<uint32_t>& codes, CTsmStringArray& shortCodes);

// ---- Climate models -------------------------------------------------------------------------

// Monthly ground temperatures from the monthly mean air temperatures.
void BerechneBodenMonatsTemps(const float air[12], float ground[12]);
// Days per outside-temperature class (class c = temperature + 50, 0..62) from the monthly mean
// air temperatures and the standard outside temperature p.
void BerechneWetterTage(const float air[12], float days[63], float p);
