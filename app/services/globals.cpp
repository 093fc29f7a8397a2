/*
 * Provides the free functions the program shares: default texts, path and picture names, the
 * naming of new objects, lists of numbers, pipe, cost and curve arithmetic, and climate estimates.
 * The state is small: a table of default texts, empty until InitGlobaleTexte fills it, and two
 * replaceable callbacks, one asking for a name and one adding it. A new object goes from its kind
 * through FindeObjektArt to a label, a question and a list, then through the dialog and the
 * uniqueness check into the data provider. The calculations work on their parameters alone and
 * keep nothing between calls; several reject unusable input through ThrowFehler.
 */
#include "globals.h"

#include "fehler.h"
#include "optionsmanager.h"

#include <datalib/global.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/numbers.h>
#include <framework/ui.h>

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The ten default texts in loading order.
enum GlobalText {
    // The order must match the rows of the table in InitGlobaleTexte, because the same number
    // indexes both.
    kOhneOrt,
    kDefBodenort,
    kDefWetterort,
    kDefKlimaort,
    kDefSonnenort,
    kMaterialKupfer,
    kMaterialPE,
    kBiboMarker,
    kKeinWert,
    kKeinWert2,
    // Stays last: its value is the size of the text array and the bound of the loading loop.
    kGlobalTextCount
};

// The array lives inside the function, so it is built on first use and does not depend on the
// order in which static objects of other files start.
CTsmString& globalText(int which)
{
    static CTsmString texts[kGlobalTextCount];
    return texts[which];
}

NamensDialogFn& namensDialog()
{
    static NamensDialogFn fn;
    return fn;
}

// Empty until SetAddUniqueString is called; AddNeuesObjekt then falls back to AddUniqueString.
AddUniqueStringFn& addUnique()
{
    static AddUniqueStringFn fn;
    return fn;
}

// A whole amount from a float result; a value outside the range of int is a calculation error.
int truncToInt(double value, const char16_t* label)
{
    // The cast below is undefined for a value that does not fit. The bounds are one past the range
    // of int because the cast cuts toward zero: 2147483647.9 still gives 2147483647, while
    // 2147483648.0 raises.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        ThrowFehler(txt::DataMissingOrWrong, label);
    return static_cast<int>(value);
}

} // namespace

// ---- Global default texts -------------------------------------------------------------------

void InitGlobaleTexte()
{
    // Loaded afresh on each call, so a call after a change of language replaces the texts.
    // References handed out by the getters stay valid and then show the new text.
    const CTsmString marker = CTsmString::languageText(txt::LibraryMarker);
    struct Entry {
        unsigned int id;
        const char16_t* joint; // null: the text alone; else joint and the marker are appended
    };
    // One row for each GlobalText value, in the same order. With a joint the text becomes, for
    // example, the copper text, then "_", then the library marker.
    const Entry entries[kGlobalTextCount] = {
        {txt::WithoutLocation, nullptr},
        {txt::CalculatedFromClimate, nullptr},
        {txt::CalculatedFromClimate, nullptr},
        {txt::DefaultClimateLocation, u" "},
        {txt::StandardSunshine, u"_"},
        {txt::Copper, u"_"},
        {txt::Pe, u"_"},
        {txt::LibraryMarker, nullptr},
        {txt::NoValue, nullptr},
        {txt::NoValue2, nullptr},
    };
    for (int i = 0; i < kGlobalTextCount; ++i) {
        CTsmString text;
        text.LoadStringW(entries[i].id);
        if (entries[i].joint) {
            text += entries[i].joint;
            text += marker;
        }
        // Raising here leaves the texts stored by earlier passes in place and the later ones as
        // they were.
        if (text.isEmpty())
            ThrowFehler(txt::GlobalsNotInitialized);
        globalText(i) = text;
    }
}

const CTsmString& GetOhneOrtText()
{
    return globalText(kOhneOrt);
}
const CTsmString& GetDefBodenortText()
{
    return globalText(kDefBodenort);
}
const CTsmString& GetDefWetterortText()
{
    return globalText(kDefWetterort);
}
const CTsmString& GetDefKlimaort()
{
    return globalText(kDefKlimaort);
}
const CTsmString& GetDefSonnenort()
{
    return globalText(kDefSonnenort);
}
const CTsmString& GetDefMaterialKupfer()
{
    return globalText(kMaterialKupfer);
}
const CTsmString& GetDefMaterialPE()
{
    return globalText(kMaterialPE);
}
const CTsmString& GetBiboMarker()
{
    return globalText(kBiboMarker);
}
const CTsmString& GetKeinWertText()
{
    return globalText(kKeinWert);
}
const CTsmString& GetKeinWertText2()
{
    return globalText(kKeinWert2);
}

// The placeholder for "no location" is a language text, so the test holds only for names set under
// the texts now loaded. Before InitGlobaleTexte the placeholder is empty and only the empty name
// counts as unset.
bool IstOrtGesetzt(const CTsmString& name)
{
    return !name.isEmpty() && name != GetOhneOrtText();
}

void SetOhneOrt(CTsmString& name)
{
    name = GetOhneOrtText();
}

// ---- Files and folders ----------------------------------------------------------------------

bool DateiExistiert(const CTsmString& path)
{
    // An existing folder counts as well, not only a file.
    return !path.isEmpty() && QFileInfo::exists(path);
}

void GetDateiName(CTsmString& path)
{
    // Paths may mix both separators, so the later of the two decides: "C:\a/b.kvx" becomes
    // "b.kvx". Without a separator both searches give -1 and the path stays as it is.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (cut >= 0)
        path = path.mid(cut + 1);
}

CTsmString GetDateiVersionString(const CTsmString& path)
{
    return getVersionString(IGlobal::GetDateiVersionsInfo(path));
}

CTsmString BrowseForFolder(QWidget* owner, const CTsmString& startFolder, const CTsmString& title)
{
    const QString chosen = fw::Ui::instance().folderName(owner, title, startFolder);
    // An empty result therefore covers both a closed dialog and an answer that is not an existing
    // folder.
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return {};
    return chosen;
}

CTsmString KuerzePfad(const CTsmString& path, QWidget* window)
{
    if (!window)
        return path;
    const QFontMetrics metrics(window->font());
    // The text may take a quarter more than the inner width of the window: 200 pixels allow 250.
    // The middle is cut out, so the start of the path and the file name stay readable as long as
    // possible.
    const int width = static_cast<int>(window->contentsRect().width() * 1.25);
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

// Builds the name of the picture that belongs to a project path and a data id. For
// "C:\p\haus.v2.kvx" and id 667 it gives the file name "haus.v2_picH.bmp" and the full name
// "C:\p\haus.v2_picH.bmp".
void GetBildDateiName(const CTsmString& path, unsigned int dataId, CTsmString& fullName, CTsmString& fileName)
{
    // Both results are emptied before the path is read, so path must not be the same object as
    // either of them. An empty path leaves both empty.
    fullName.clear();
    fileName.clear();
    if (path.isEmpty())
        return;
    // Stands for the ids that have no case below; such an id raises no error.
    const char16_t* suffix = u"_picXY.bmp";
    switch (dataId) {
    case 667:
        suffix = u"_picH.bmp";
        break;
    case 668:
        suffix = u"_picH2.bmp";
        break;
    case 669:
        suffix = u"_picQ1.bmp";
        break;
    case 670:
        suffix = u"_picP.bmp";
        break;
    case 671:
        suffix = u"_picV.bmp";
        break;
    case 672:
        suffix = u"_picW.bmp";
        break;
    case 681:
        suffix = u"_picSF.png";
        break;
    case 682:
        suffix = u"_picSK.png";
        break;
    case 683:
        suffix = u"_picQ2.bmp";
        break;
    case 685:
        suffix = u"_picW2.bmp";
        break;
    case 695:
        suffix = u"_picE.bmp";
        break;
    case 696:
        suffix = u"_picC.bmp";
        break;
    case 697:
        suffix = u"_picC2.bmp";
        break;
    case 699:
        suffix = u"_picSO.bmp";
        break;
    case 700:
        suffix = u"_picPV.bmp";
        break;
    default:
        break;
    }
    // The folder part keeps its closing separator; the title drops the last extension only.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // Without a separator cut is -1, so the folder part is empty and the whole path is the title.
    const QString folder = path.left(cut + 1);
    QString title = path.mid(cut + 1);
    const qsizetype dot = title.lastIndexOf(u'.');
    // A dot in first place is no extension: ".kvx" keeps its whole title.
    if (dot > 0)
        title.truncate(dot);
    fileName = title + QString::fromUtf16(suffix);
    fullName = folder + fileName;
}

// Reads the language from the name of the first match in name order; further matches are ignored.
// The last three letters before the final extension decide, in any case: "Texte_ENG.dll" gives
// "eng" and so 1033. No match or an unlisted ending gives 0.
uint16_t GetSprachIDVonDatei(const CTsmString& folder, const CTsmString& pattern)
{
    const QStringList files = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return 0;
    const QString title = QFileInfo(files.first()).completeBaseName().right(3).toLower();
    static const struct {
        const char16_t* suffix;
        uint16_t id;
    } table[] = {
        {u"deu", 1031}, {u"res", 1031}, {u"eng", 1033}, {u"ita", 1040}, {u"ukr", 1058}, {u"rus", 1049},
        {u"nor", 1044}, {u"svk", 1051}, {u"den", 1030}, {u"pol", 1045}, {u"fin", 1035}, {u"ung", 1038},
        {u"esp", 1034}, {u"slv", 1060}, {u"swe", 1053}, {u"fra", 1036}, {u"cze", 1029}, {u"ned", 1043},
        {u"tur", 1055}, {u"lit", 1063}, {u"bul", 1026}, {u"por", 1046}, {u"gre", 1032},
    };
    for (const auto& e : table)
        if (title == QStringView(e.suffix))
            return e.id;
    return 0;
}

// ---- New objects ----------------------------------------------------------------------------

void SetNamensDialog(NamensDialogFn dialog)
{
    // Must be set before a name is asked for: FrageNeuenNamen raises an error while it is empty.
    namensDialog() = std::move(dialog);
}

void SetAddUniqueString(AddUniqueStringFn add)
{
    addUnique() = std::move(add);
}

// These lists share one set of names because a component's record is a section called by its bare
// name, as CGlobalDB::DeleteKvxKomponente deletes it. A house and a heat pump of the same name
// would share one section.
bool IstNameVergeben(const CTsmString& name)
{
    // "_(1)" and "_(2)" mark the partial sources of a heat source, whose sections are deleted
    // along with it. A component with such a name could be taken for one of them, so the endings
    // are barred anywhere in the name.
    if (name.contains(u"_(1)") || name.contains(u"_(2)"))
        return true;
    static const TKorvexListID general[] = {
        LIST_PROJEKTE,          LIST_SOLARANLAGEN, LIST_PVANLAGEN,        LIST_KUEHLANLAGEN,
        LIST_ABLUFTANLAGEN,     LIST_HAEUSER,      LIST_TARIFE,           LIST_WPUMPEN,
        LIST_WQUELLEN,          LIST_BODENARTEN,   LIST_UMHUELLUNGEN_ABS, LIST_MATERIALIEN_ABS,
        LIST_FROSTSCHUTZMITTEL,
    };
    for (TKorvexListID list : general) {
        CTsmStringArray names;
        CTsmdatenProvider::get().getListe(names, list, 1, nullptr, 0);
        if (NameEnthalten(names, name))
            return true;
    }
    return false;
}

// Returns false after IstNeuerNameFrei has shown its box, so a caller needs no message of its own.
bool AddUniqueString(int list, const CTsmString& name)
{
    if (!IstNeuerNameFrei(list, name))
        return false;
    CTsmdatenProvider::get().addToListe(static_cast<TKorvexListID>(list), name);
    return true;
}

// Only tests the name and adds nothing. A taken name shows the information box here, so call it
// once for each attempt. The kinds with a section of their own go through IstNameVergeben; the
// location kinds are compared only with their own list and the built-in names.
bool IstNeuerNameFrei(int list, const CTsmString& name)
{
    auto inList = [&name](TKorvexListID kind) {
        CTsmStringArray names;
        CTsmdatenProvider::get().getListe(names, kind, 1, nullptr, 0);
        return NameEnthalten(names, name) != 0;
    };
    auto isText = [&name](const CTsmString& text) { return KvxcompareNoCase(name, text) == 0; };
    const CTsmString marker = CTsmString::languageText(txt::LibraryMarker);
    const CTsmString berechnet = CTsmString::languageText(txt::CalculatedFromClimate);
    bool taken = false;
    switch (list) {
    case LIST_PROJEKTE:
    case LIST_HAEUSER:
    case LIST_TARIFE:
    case LIST_WPUMPEN:
    case LIST_WQUELLEN:
    case LIST_BODENARTEN:
    case LIST_SOLARANLAGEN:
    case LIST_SOLARKOLLEKTOREN:
    case LIST_KUEHLANLAGEN:
    case LIST_ABLUFTANLAGEN:
    case LIST_PVANLAGEN:
        taken = IstNameVergeben(name);
        break;
    case LIST_KLIMAORTE:
        taken = inList(LIST_KLIMAORTE);
        break;
    case LIST_BODENORTE:
        // The built-in location names are reserved too. They are put together from the language
        // texts in the same form, text, "_" and marker, and the comparison ignores case.
        taken = inList(LIST_BODENORTE) ||
                isText(CTsmString::languageText(txt::StandardGround) + QStringLiteral("_") + marker) ||
                isText(berechnet);
        break;
    case LIST_WETTERORTE:
        taken = inList(LIST_WETTERORTE) ||
                isText(CTsmString::languageText(txt::StandardWeather) + QStringLiteral("_") + marker) ||
                isText(berechnet);
        break;
    case LIST_SONNENORTE:
        taken = inList(LIST_SONNENORTE) ||
                isText(CTsmString::languageText(txt::StandardSunshine) + QStringLiteral("_") + marker);
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CKorvexApp::AddUniqueString");
    }
    if (taken) {
        CTsmString text;
        text.Format(txt::NameNotAllowed, name);
        MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    return true;
}

namespace {

// Ties the kind number that callers pass to what is needed for naming such an object.
struct ObjektArt {
    unsigned int kind;
    unsigned int label;
    int list;
    // The question for the name, worded as the language names the kind.
    unsigned int prompt;
};

// The kinds of new objects: their label and the list that takes their names.
const ObjektArt* FindeObjektArt(unsigned int kind)
{
    // The kind numbers have gaps (11 is followed by 16), so a row is found by its kind and not by
    // its position. The table is static, so the returned pointer stays valid.
    static const ObjektArt kinds[] = {
        {0, txt::Building, LIST_HAEUSER, txt::NamePromptBuilding},
        {1, txt::HeatPump, LIST_WPUMPEN, txt::NamePromptHeatPump},
        {2, txt::HeatSource, LIST_WQUELLEN, txt::NamePromptHeatSource},
        {3, txt::Tariff, LIST_TARIFE, txt::NamePromptTariff},
        {4, txt::GroundTemperatureData, LIST_BODENORTE, txt::NamePromptGroundTemperatureData},
        {5, txt::ClimateData, LIST_KLIMAORTE, txt::NamePromptClimateData},
        {6, txt::WeatherData, LIST_WETTERORTE, txt::NamePromptWeatherData},
        {7, txt::Project, LIST_PROJEKTE, txt::NamePromptProject},
        {8, txt::KindOfSoil, LIST_BODENARTEN, txt::NamePromptKindOfSoil},
        {9, txt::SolarSystem, LIST_SOLARANLAGEN, txt::NamePromptSolarSystem},
        {10, txt::SolarCollector, LIST_SOLARKOLLEKTOREN, txt::NamePromptSolarCollector},
        {11, txt::SunshineLocation, LIST_SONNENORTE, txt::NamePromptSunshine},
        {16, txt::PvSystem, LIST_PVANLAGEN, txt::NamePromptPvSystem},
    };
    const auto* entry =
        std::find_if(std::begin(kinds), std::end(kinds), [kind](const auto& k) { return k.kind == kind; });
    if (entry == std::end(kinds))
        ThrowFehler(txt::SwitchWrong, u"AddNeuesObjekt");
    return entry;
}

} // namespace

// Asks for a name and returns it trimmed. After false the string holds the label of the kind and
// not a name: passing it on again would make AddNeuesObjekt take the label as the name, so callers
// must look at the result.
bool FrageNeuenNamen(unsigned int kind, CTsmString& name)
{
    const ObjektArt* entry = FindeObjektArt(kind);
    CTsmString label;
    label.LoadStringW(entry->label);
    const CTsmString prompt = CTsmString::languageText(entry->prompt);
    if (!namensDialog())
        ThrowFehler(txt::ObjectNotInitialized, u"AddNeuesObjekt");
    CTsmString entered;
    if (!namensDialog()(prompt, kind, entered)) {
        name = label;
        return false;
    }
    name = entered.trimmed();
    // A name the library file cannot hold is refused with its reason, as a cancel. The program's
    // name dialog refuses it already; another dialog set in its place may not.
    if (const unsigned int mangel = NamensMangel(name)) {
        MsgBox(mangel, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        name = label;
        return false;
    }
    return true;
}

// Checks and stores in one go. A name passed in is used as it stands; only an empty one opens the
// dialog. When the name is refused, it is replaced by the label of the kind.
bool AddNeuesObjekt(unsigned int kind, CTsmString& name)
{
    // Has to come before the lookup: kind 15 has no row in the table, and FindeObjektArt would
    // raise an error for it.
    if (kind == 15)
        return true;
    const ObjektArt* entry = FindeObjektArt(kind);
    if (name.isEmpty() && !FrageNeuenNamen(kind, name))
        return false;
    // A callback that was set replaces both the check and the storing, so it must do both itself.
    const bool added = addUnique() ? addUnique()(entry->list, name) : AddUniqueString(entry->list, name);
    if (!added) {
        CTsmString label;
        label.LoadStringW(entry->label);
        name = label;
        return false;
    }
    return true;
}

// The first half of adding in two steps: it finds a free name but stores nothing, so that the
// caller can still give up. TrageNeuesObjektEin is the second half.
bool PruefeNeuesObjekt(unsigned int kind, CTsmString& name)
{
    const ObjektArt* entry = FindeObjektArt(kind);
    if (name.isEmpty() && !FrageNeuenNamen(kind, name))
        return false;
    if (!IstNeuerNameFrei(entry->list, name)) {
        name = CTsmString::languageText(entry->label);
        return false;
    }
    return true;
}

// Adds without any check; the name must have passed PruefeNeuesObjekt for the same kind.
void TrageNeuesObjektEin(unsigned int kind, const CTsmString& name)
{
    CTsmdatenProvider::get().addToListe(static_cast<TKorvexListID>(FindeObjektArt(kind)->list), name);
}

bool ChangeBiboKomponente(unsigned int, const CTsmString&)
{
    return true;
}

// ---- Lists of twelve numbers ----------------------------------------------------------------

void StringToFloats(const CTsmString& text, const CTsmString& separator, float values[12])
{
    // A number counts only when a separator follows it, which is how FloatsToString writes them.
    // With ";" the text "1;2;3" gives 1 and 2, and the remaining ten values stay 0.
    std::fill(values, values + 12, 0.0f);
    if (separator.isEmpty())
        return;
    QStringView rest(text);
    for (int i = 0; i < 12; ++i) {
        const qsizetype pos = rest.indexOf(separator);
        // Fewer than twelve numbers are no error; the values not reached keep the 0 set above.
        // Text after the twelfth separator is ignored.
        if (pos < 0)
            break;
        const double v = fw::toDouble(rest.left(pos));
        // A number beyond the range of float, or not a number at all, counts as unparsable.
        values[i] = std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()
                        ? static_cast<float>(v)
                        : 0.0f;
        rest = rest.mid(pos + separator.size());
    }
}

void FloatsToString(const float values[12], const CTsmString& separator, CTsmString& text, uint16_t decimals)
{
    text.clear();
    // The text is already emptied when this raises.
    if (decimals > 2)
        ThrowFehler(txt::SwitchWrong, u"FloatsToString");
    for (int i = 0; i < 12; ++i) {
        // Digits beyond the chosen decimals are lost, so reading the text back gives rounded
        // values.
        text += fw::formatDouble(values[i], decimals);
        text += separator;
    }
}

// ---- Pipes and ground collectors ------------------------------------------------------------

double GetRohrInnenDurchmesser(float d)
{
    // The wall thickness follows from the outer diameter. For d = 25 the quotient is 25 / 4.5 =
    // 5.55, cut to 5, and its root is 2.236; the bore is 25 - 4.47 = 20.53, which makes 205
    // tenths.
    const double wall = std::sqrt(std::trunc(d / ((40.0 - d) * 0.1 + 3.0)));
    const double tenths = std::trunc((d - 2.0 * wall) * 10.0);
    // Above 70 the divisor is negative and the root is not a number, so such diameters end here.
    // The size limit keeps the cast to long in range.
    if (!std::isfinite(tenths) || std::fabs(tenths) > 1e9)
        ThrowFehler(0);
    const long t = static_cast<long>(tenths);
    const long whole = t / 10;
    const long r = t % 10;
    // Rounds to half units by the last tenth: 0 to 2 go down, 3 to 7 give a half, 8 and 9 go up.
    // The 205 tenths of d = 25 become 20.5.
    if (r < 3)
        return static_cast<double>(whole);
    if (r <= 7)
        return whole + 0.5;
    return whole + 1.0;
}

// Mode 0 works from the inner diameter, other modes straight from the outer one. For d = 25, mode
// 0 gives 20.5 * 20.5 * 0.000727 + 0.005, about 0.311; other modes give 0.945.
double GetVerlegeAbstand(float d, int mode)
{
    if (mode == 0) {
        const double di = GetRohrInnenDurchmesser(d);
        return di * di * 0.00072722044 + 0.005;
    }
    return 0.025 * d + 0.32;
}

// True while the spacing that results from area and length stays below 1.4 times the computed one.
// For d = 25 in mode 0 the limit is about 0.435: 300 over 1000 passes, 500 over 1000 does not.
bool CheckVerlegeAbstand(float area, float length, float d, int mode)
{
    if (length < 1.0f)
        ThrowFehler(0);
    return 1.4 * GetVerlegeAbstand(d, mode) > area / length;
}

double GetRohrLaenge(float area, float d, int mode)
{
    const double distance = GetVerlegeAbstand(d, mode);
    // Written as a negation so that a distance that is not a number raises as well.
    if (!(distance > 0.0))
        ThrowFehler(0);
    return area / distance;
}

// One circle for 75, 100 or 150 units of length, depending on the diameter. Adding 0.9 before the
// cut rounds up but forgives an excess of up to about a tenth of a circle: with d = 25, 307 still
// gives 4 and 310 gives 5.
int GetAnzahlKreise(unsigned int d, unsigned int length)
{
    const double f = d <= 25 ? 0.013333334 : (d <= 32 ? 0.01 : 0.006666667);
    return static_cast<int>(std::trunc(length * f + 0.9));
}

// ---- Curves and numbers ---------------------------------------------------------------------

void SplineInterpolation(const QList<double>& x, const QList<double>& y, QList<double>& outX,
                         QList<double>& outY, int n, double slopeStart, double slopeEnd)
{
    // Cubic spline through the points, sampled at n + 1 evenly spaced places. x must ascend. outX
    // and outY must be other lists than x and y, because they are resized and written while x and
    // y are still read.
    const qsizetype count = x.size();
    if (n < 1 || count < 3 || y.size() != count)
        ThrowFehler(0);
    QList<double> y2(count, 0.0);
    QList<double> u(count, 0.0);
    // The lower limit of 0.001 keeps two points with the same x from dividing by zero.
    auto h = [&x](qsizetype i) { return std::max(x[i + 1] - x[i], 0.001); };
    // A slope above 9999.9 is a signal and not a slope: that end gets a second derivative of 0.
    // Any other value fixes the slope of the curve there.
    if (slopeStart > 9999.9) {
        y2[0] = 0.0;
        u[0] = 0.0;
    } else {
        y2[0] = -0.5;
        u[0] = (3.0 / h(0)) * ((y[1] - y[0]) / h(0) - slopeStart);
    }
    // Forward pass over the tridiagonal system. Until the backward pass has run, y2 and u hold
    // only its intermediate factors and no second derivatives.
    for (qsizetype i = 1; i < count - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / std::max(x[i + 1] - x[i - 1], 0.001);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        u[i] = (y[i + 1] - y[i]) / h(i) - (y[i] - y[i - 1]) / h(i - 1);
        u[i] = (6.0 * u[i] / std::max(x[i + 1] - x[i - 1], 0.001) - sig * u[i - 1]) / p;
    }
    double qn = 0.0;
    double un = 0.0;
    if (slopeEnd <= 9999.9) {
        const double hl = h(count - 2);
        qn = 0.5;
        un = (3.0 / hl) * (slopeEnd - (y[count - 1] - y[count - 2]) / hl);
    }
    y2[count - 1] = (un - qn * u[count - 2]) / (qn * y2[count - 2] + 1.0);
    // Runs from the end because each second derivative needs the one after it.
    for (qsizetype k = count - 2; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];

    outX.resize(n + 1);
    outY.resize(n + 1);
    // For x from 0 to 10 and n = 5 the places are 0, 2, 4, 6, 8 and 10; both ends are included.
    const double step = (x[count - 1] - x[0]) / n;
    for (int i = 0; i <= n; ++i) {
        outX[i] = x[0] + i * step;
        outY[i] = SplineWert(outX[i], static_cast<int>(count), x, y, y2);
    }
}

// Value of the spline at t; y2 must be the second derivatives computed for the same x and y. A t
// outside the table uses the first or last interval, so the curve is extended and not cut off.
double SplineWert(double t, int count, const QList<double>& x, const QList<double>& y,
                  const QList<double>& y2)
{
    // A count larger than the shortest list is lowered, so the accesses below stay inside all
    // three.
    count = std::min<int>(count, static_cast<int>(std::min({x.size(), y.size(), y2.size()})));
    if (count < 2)
        ThrowFehler(0);
    // 1-based bisection as the table is written.
    int lo = 1;
    int hi = count;
    // Keeps lo below hi and narrows them to neighbours. In the table 0, 1, 3, 6 a t of 3 ends with
    // the interval from 3 to 6, where a is 1 and b is 0, so the result is exactly the value stored
    // for 3.
    while (hi - lo > 1) {
        const int k = (hi + lo + 1) / 2;
        if (x[k - 1] > t)
            hi = k;
        else
            lo = k;
    }
    const double h = std::max(x[hi - 1] - x[lo - 1], 0.001);
    const double a = (x[hi - 1] - t) / h;
    const double b = (t - x[lo - 1]) / h;
    return a * y[lo - 1] + b * y[hi - 1] +
           ((a * a * a - a) * y2[lo - 1] + (b * b * b - b) * y2[hi - 1]) * h * h / 6.0;
}

// Rounds halves away from zero, hence the separate branch for negative values: 2.5 gives 3 and
// -2.5 gives -3.
double Runden(float x, uint16_t n)
{
    if (n == 0)
        return x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
    const float f = std::pow(10.0f, static_cast<float>(n));
    return x >= 0 ? std::floor(f * x + 0.5) / f : std::ceil(f * x - 0.5) / f;
}

// Months count from 0, so the month before 0 is 11.
int VorMonat(uint16_t m)
{
    return m == 0 ? 11 : m - 1;
}

double GetArbeitszahl(float heat, float electricity, float deducted)
{
    // With next to no electricity the quotient would be meaningless or divide by zero; 0 stands
    // for no result.
    if (electricity <= 0.1f)
        return 0.0;
    // Heat of 12000 less 2000 over electricity of 4000 gives 2.5. A deduction larger than the heat
    // gives 0, never a negative figure.
    return std::max(heat - deducted, 0.0f) / static_cast<double>(electricity);
}

bool IstKleinesFenster(int width)
{
    return width < 230;
}

int GetWWSpeicherTyp(int type)
{
    return type;
}

// Chooses round tick positions whose first lies at or below min and whose last reaches max. For 0
// to 37 the step is 5 and the ticks run from 0 to 40. Limits that are not finite leave the list
// empty.
void BerechneAchsenTeilung(double min, double max, bool fromZero, QList<double>& ticks)
{
    ticks.clear();
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    if (fromZero)
        min = 0.0;
    // Needed after fromZero too: with a negative max the axis then runs from max up to 0.
    if (max - min < 0)
        std::swap(min, max);
    // Equal limits would give the logarithm of 0, so the range is widened by 1.
    if (max - min < 0.0001)
        max += 1.0;
    // The small deduction puts exact powers of ten into the lower decade: a range of 10 gives e =
    // 0 and a step of 1, hence eleven ticks, where e = 1 would give a step of 2.
    const double l = std::log10(max - min) - 0.0001;
    const double e = std::floor(l);
    double step = std::pow(10.0, e);
    const double m = std::pow(10.0, l - e);
    if (m <= 2)
        step *= 0.2;
    else if (m <= 5)
        step *= 0.5;
    double first = std::floor(min / step) * step;
    // Removes the rounding remainder of the division when min itself lies on a step.
    if (std::fabs(first - min) < 1e-9)
        first = min;
    const double count = std::ceil((max - first) / step) + 1;
    for (int i = 0; i < static_cast<int>(count); ++i)
        ticks.append(first + i * step);
}

// ---- Costs ----------------------------------------------------------------------------------

int GetEnergieKosten(float energy, float price, unsigned int share)
{
    // The share is in percent and the price in hundredths of the result's unit, which together
    // make the factor 0.0001. Energy of 5000 at price 30 and share 100 gives 1500. The 0.5 rounds
    // amounts from 0 up to the nearest whole.
    return truncToInt(share * energy * price * 0.0001 + 0.5, u"GetEnergieKosten");
}

int GetTarifKosten(bool twoPeriods, float energy, float price1, unsigned int share1, float price2,
                   unsigned int share2, float price)
{
    // Both parts are rounded on their own, so the sum can differ by one from a rounded total: 10.4
    // and 10.4 give 20, not 21.
    if (twoPeriods)
        return GetEnergieKosten(energy, price1, share1) + GetEnergieKosten(energy, price2, share2);
    return GetEnergieKosten(energy, price, 100);
}

int GetKostenZweiterET(unsigned int operatingKind, unsigned int carrier, float energy1, float energy2,
                       const SPreise& p, unsigned int share1, unsigned int share2,
                       const SBetriebsKosten pairs[6])
{
    // In these operating kinds a second carrier supplies the energy; GetPumpenZusatztext names it
    // for the same four. The other kinds are charged by the electricity tariffs at the end.
    if (operatingKind == 2 || operatingKind == 4 || operatingKind == 6 || operatingKind == 8) {
        // Turns the carrier number (gas, oil, night storage, electric direct, own) into the chart
        // position under which pairs is ordered, the same order that GetHeizsystemKurzName uses.
        static const int chartPosition[] = {2, 1, 4, 5, 3};
        if (carrier > 4)
            ThrowFehler(txt::SwitchWrong, u"GetKostenZweiterET");
        const SBetriebsKosten& pair = pairs[chartPosition[carrier]];
        // An efficiency of 0 or less has no meaning; it would divide by zero.
        if (pair.wirkungsgrad <= 0)
            ThrowFehler(txt::DataMissingOrWrong, u"GetKostenZweiterET");
        // The efficiency is in percent: 9000 of heat at 90 needs 10000 of fuel, which is then
        // charged at the carrier's own price.
        return GetEnergieKosten(static_cast<float>((energy1 + energy2) / (pair.wirkungsgrad * 0.01)),
                                pair.preis, 100);
    }
    // Each energy follows either the two split prices Preis[0] and Preis[1] or, when its flag is
    // off, a single price of its own: Preis[2] for the first and Preis[3] for the second.
    return GetTarifKosten(p.P3wieWP, energy1, p.Preis[0], share1, p.Preis[1], share2, p.Preis[2]) +
           GetTarifKosten(p.P4wieWP, energy2, p.Preis[0], share1, p.Preis[1], share2, p.Preis[3]);
}

namespace {

// The carriers and the heating systems by their names alone (a label, a list entry of their own)
// and by their names inside a sentence or a list ("oil heating").
constexpr unsigned int kZweiterET[2][4] = {
    {txt::GasHeating, txt::OilHeating, txt::NightStorageHeater, txt::ElectricDirect},
    {txt::GasHeatingInText, txt::OilHeatingInText, txt::NightStorageHeaterInText, txt::ElectricDirectInText}};
// The order differs from the chart positions; GetHeizsystemIndex converts between them. Index 5,
// the user's own system, has no entry and is handled before the access.
constexpr unsigned int kHeizsystem[2][5] = {
    {txt::HeatPump, txt::OilHeating, txt::GasHeating, txt::NightStorageHeater, txt::ElectricDirect},
    {txt::HeatPumpInText, txt::OilHeatingInText, txt::GasHeatingInText, txt::NightStorageHeaterInText,
     txt::ElectricDirectInText}};

// The own name comes back as it is, possibly empty, so a caller that needs text must supply a
// substitute. An unknown carrier gives "?" and no error.
CTsmString ZweiterETName(unsigned int carrier, const CTsmString& ownName, bool imSatz)
{
    if (carrier == 4)
        return ownName;
    if (carrier > 4)
        return u"?";
    return CTsmString::languageText(kZweiterET[imSatz ? 1 : 0][carrier]);
}

CTsmString HeizsystemName(unsigned int index, const CTsmString& ownName, bool imSatz)
{
    if (index == 5)
        return ownName;
    if (index > 5)
        return u"?";
    return CTsmString::languageText(kHeizsystem[imSatz ? 1 : 0][index]);
}

} // namespace

CTsmString GetZweiterETName(unsigned int carrier, const CTsmString& ownName)
{
    return ZweiterETName(carrier, ownName, false);
}

CTsmString GetZweiterETNameImSatz(unsigned int carrier, const CTsmString& ownName)
{
    return ZweiterETName(carrier, ownName, true);
}

CTsmString GetHeizsystemName(unsigned int index, const CTsmString& ownName)
{
    return HeizsystemName(index, ownName, false);
}

CTsmString GetHeizsystemNameImSatz(unsigned int index, const CTsmString& ownName)
{
    return HeizsystemName(index, ownName, true);
}

CTsmString GetHeizsystemKurzName(unsigned int chartPosition, const CTsmString& ownName)
{
    // The 0 at position 3 only keeps the later entries in place; that position returns the own
    // name before the table is read.
    static const unsigned int ids[] = {txt::HeatPumpShort, txt::Oil,         txt::Gas, 0,
                                       txt::NightHeater,   txt::ElectrDirect};
    if (chartPosition == 3)
        return ownName;
    if (chartPosition > 5)
        return u"?";
    return CTsmString::languageText(ids[chartPosition]);
}

int GetHeizsystemIndex(unsigned int chartPosition)
{
    // From chart position to the index of GetHeizsystemName: position 3, the own system, becomes
    // 5, and positions 4 and 5 move down to 3 and 4.
    static const int order[] = {0, 1, 2, 5, 3, 4};
    if (chartPosition > 5)
        ThrowFehler(0);
    return order[chartPosition];
}

void GetPumpenZusatztext(unsigned int sourceKind, unsigned int, unsigned int operatingKind,
                         unsigned int carrier, CTsmString& text)
{
    // The names stand inside the parentheses as inside a sentence.
    CTsmString list = CTsmString::languageText(txt::HeatCirculationPumpInText);
    static const unsigned int sourceTexts[] = {txt::BrinePumpInText, txt::FanDefrostingInText,
                                               txt::WaterPumpInText, 0, txt::FanInText};
    if (sourceKind > 4)
        ThrowFehler(txt::SwitchWrong, u"GetPumpenZusatztext");
    // Source kind 3 adds no device of its own to the list.
    if (sourceTexts[sourceKind] != 0) {
        list += u", ";
        list += CTsmString::languageText(sourceTexts[sourceKind]);
    }
    switch (operatingKind) {
    case 0:
    case 3:
    case 5:
    case 7:
        list += u", ";
        list += CTsmString::languageText(txt::HeatingElementsInText);
        break;
    case 1:
        break;
    case 2:
    case 4:
    case 6:
    case 8: {
        CTsmString ownName;
        GetOptionsManager()->GetStringOption(OPT_NameZET, ownName);
        CTsmString name = GetZweiterETNameImSatz(carrier, ownName);
        // An own name that was left empty would leave a gap after the comma, so the wood heating
        // text takes its place.
        if (name.isEmpty())
            name = CTsmString::languageText(txt::WoodHeatingInText);
        list += u", ";
        list += name;
        break;
    }
    default:
        ThrowFehler(txt::SwitchWrong, u"GetPumpenZusatztext2");
    }
    text.Format(txt::IncludingList, list);
}

// ---- Data ids -------------------------------------------------------------------------------

unsigned int GetDatenBereich(unsigned int id)
{
    // The ranges do not overlap, so the order of the rows has no effect on the result. Several
    // ranges can share an area: 141 to 146 and 661 to 701 both give 10. Ids in the gaps, such as
    // 258, give 0.
    static const struct {
        unsigned int from, to, area;
    } ranges[] = {
        {1224, 1224, 10}, {711, 1143, 11},  {171, 257, 1},    {261, 318, 3},    {321, 378, 4},
        {381, 420, 2},    {426, 453, 5},    {456, 548, 6},    {556, 655, 8},    {661, 701, 10},
        {11, 59, 7},      {1396, 1418, 20}, {66, 113, 12},    {121, 135, 13},   {2, 7, 9},
        {141, 146, 10},   {151, 165, 10},   {1173, 1209, 14}, {1155, 1166, 15}, {1256, 1363, 16},
        {1216, 1218, 17},
    };
    for (const auto& r : ranges)
        if (id >= r.from && id <= r.to)
            return r.area;
    return 0;
}

void GetKlimaLaender(CTsmStringArray& names, QList<uint32_t>& codes, CTsmStringArray& shortCodes)
{
    CTsmdatenProvider::get().getKlimaLaender(names, codes, shortCodes, nullptr);
}

// ---- Climate models -------------------------------------------------------------------------

void BerechneBodenMonatsTemps(const float air[12], float ground[12])
{
    // Only air[0] and air[6] are used, for a sine curve between air[0] + 4.4 and air[6]. The
    // result is cleared first, so ground must not be the same array as air.
    std::fill(ground, ground + 12, 0.0f);
    const float lo = air[0] + 4.4f;
    const float hi = air[6];
    const float a = (hi - lo) * 0.5f;
    const float m = lo + a;
    // The shift by 4 puts the peak (k = 3) at index 7 and the low (k = 9) at index 1, a month
    // after the air values used. Air of 0 and 18 gives a mean of 11.2, ground[7] = 18 and
    // ground[1] = 4.4.
    for (int k = 0; k < 12; ++k)
        ground[(k + 4) % 12] = m + a * std::sin(static_cast<float>(k) * 3.14159265f / 6.0f);
}

// Spreads the days of a year over temperature classes: days[50] is 0 °C, so index i + 50 stands
// for i degrees, and the last entry is 12 °C. Warmer days have no class, so the entries need not
// add up to 365.
void BerechneWetterTage(const float air[12], float days[63], float p)
{
    std::fill(days, days + 63, 0.0f);
    // Outside these a location is no plausible climate; the loops below stay bounded.
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(air[i]) || std::fabs(air[i]) > 100.0f)
            ThrowFehler(txt::DataMissingOrWrong, u"BerechneWetterTage");
    if (!std::isfinite(p) || std::fabs(p) > 100.0f)
        ThrowFehler(txt::DataMissingOrWrong, u"BerechneWetterTage");

    // 1. Extremes, mean and the cold months.
    float lo = air[0];
    float hi = air[0];
    float sum = 0.0f;
    float coldSum = 0.0f;
    int n = 0;
    for (int i = 0; i < 12; ++i) {
        lo = std::min(lo, air[i]);
        hi = std::max(hi, air[i]);
        sum += air[i];
        if (air[i] < 1.0f) {
            coldSum += air[i];
            ++n;
        }
    }
    const float tm = sum * 0.083333336f;
    // The mean of the months below 1 °C, or the coldest month when there is none; this also avoids
    // dividing by zero.
    const float c = n > 0 ? coldSum / static_cast<float>(n) : lo;

    // 2. Days of frost.
    float d = 2.0f - 1.2f * p;
    if (c < 12.0f)
        d += (12.0f - c) * static_cast<float>(n + 1);
    d = std::clamp(d, 0.0f, 360.0f);

    // 3.-5.
    float e;
    if (lo < -3.0f)
        e = 42.3f + 2.35f * lo;
    else if (lo < 3.0f)
        e = 24.9f - 3.48f * lo;
    else
        e = 0.5f * d;
    e = std::max(e, 0.0f);
    d = std::max(d, e);
    float f = std::max(d - e, 0.0f);
    float g = c < 3.0f ? 18.0f - 0.11f * (c + 8.0f) * (c + 8.0f) : 0.5f * e;
    g = std::max(g, 0.0f);

    // 6.
    if (g > f)
        f = 2.5f * g;
    // Keeps the 0 °C class at least as large as the one at -1 °C.
    if (e < g) {
        e = g;
        g = 0.8f * g;
    }

    // 7. The cold tail below -1 °C.
    const int t = static_cast<int>(std::trunc(p - (4.7f - 0.13333334f * p)));
    const int k0 = t - 1;
    // The tail needs at least two classes below -1 °C; otherwise it is left out.
    if (k0 <= -3) {
        const int nn = -1 - k0;
        const float nf = static_cast<float>(nn);
        // The tail grows with the cube of the distance from k0, scaled so that the curve reaches
        // exactly g at -1 °C.
        const float a = g / (nf * nf * nf);
        float cubes = 0.0f;
        for (int j = 0; j <= nn; ++j) {
            const float jf = static_cast<float>(j);
            cubes += jf * jf * jf;
        }
        const float s = a * cubes;
        const float sg = s - g;
        // When the curve holds more days than f, the classes from -2 °C down are scaled to f - g,
        // so that together with g at -1 °C they make f. Differences within 0.1 are left unscaled,
        // which also avoids dividing by zero.
        const float factor = ((sg < -0.1f || sg > 0.1f) && s > f) ? (f - g) / sg : 1.0f;
        for (int i = k0; i <= -2; ++i) {
            const float di = static_cast<float>(i - k0);
            // Temperatures below -50 °C have no class and are collected in the lowest one.
            const int cls = std::max(i + 50, 0);
            days[cls] += factor * a * di * di * di;
        }
        f = factor * s;
    }

    // 8.
    days[49] = g;
    days[50] = e;
    const float h = std::min(e, g);

    // 9.
    const float r = 365.0f - f - e;
    const int tt = static_cast<int>(std::trunc(tm));
    float w = hi;
    if (tm <= 6.0f)
        w += tm + 5.0f;
    else if (tm <= 12.0f)
        w += 22.0f - tm;
    else
        w += 20.0f - tm;

    // 10. The classes above 0 °C. A divisor of 0 leaves its classes at 0.
    if (tt >= 2) {
        if (w == 0.0f)
            return;
        // The days follow a line rising from h at 0 °C to q at tt and one falling to 0 at w.
        // Setting the area under both, (tt * h + q * w) / 2, equal to r gives this q. With r =
        // 300, h = 12, tt = 9 and w = 31 it is about 15.9.
        const float q = (2.0f * r - static_cast<float>(tt) * h) / w;
        const int rising = std::min(tt - 1, 12);
        for (int i = 1; i <= rising; ++i)
            days[50 + i] = h + static_cast<float>(i) * (q - h) / static_cast<float>(tt);
        const float wt = w - static_cast<float>(tt);
        for (int i = rising + 1; i <= 12; ++i)
            days[50 + i] = wt == 0.0f ? 0.0f : std::max(0.0f, q * (w - static_cast<float>(i)) / wt);
    } else {
        // With a mean below 2 °C there is no rising part, only a fall toward 0 at w. The weights w
        // - 1, w - 2 and so on add up to w * (w - 1) / 2, hence the divisor. For r = 240 and w =
        // 16 the first classes get 30 and 28 days.
        const float div = w * (w - 1.0f);
        for (int i = 1; i <= 12; ++i)
            days[50 + i] = div == 0.0f ? 0.0f : std::max(0.0f, 2.0f * r * (w - static_cast<float>(i)) / div);
    }
}
