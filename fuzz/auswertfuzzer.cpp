// The yearly evaluation: one of the fixture projects with the numbers of its house, heat
// source(s), heat pump and tariff changed, written into the library before it is opened, then
// evaluated. An error ends in a box and the user exception; a run that completes has only finite
// numbers in every monthly array.
#include "fuzzsupport.h"
#include "tests/support/langtexts.h"

#include "tests/models/projektfake.h"

#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/services/globals.h>
#include <app/services/modellkontext.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <app/services/wpdokument.h>
#include <datalib/datenconsumer.h>
#include <datalib/globalexports.h>
#include <datalib/korvexdatenid.h>
#include <datalib/resmanager.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmglobapp.h>
#include <framework/numbers.h>
#include <framework/resourcemodule.h>
#include <framework/userexception.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The library text as sections of lines, in file order.
struct Bibliothek {
    // A vector keeps the order in which sections were added. Adding one may move the others, so a
    // pointer from abschnitt() is good only until the next emplace_back.
    std::vector<std::pair<QString, QStringList>> abschnitte;

    // Section names must match exactly, including case, while setzen() ignores case for keys. Null
    // means that the section does not exist.
    QStringList* abschnitt(const QString& name)
    {
        for (auto& [n, lines] : abschnitte) {
            if (n == name)
                return &lines;
        }
        return nullptr;
    }
    // Reads a fixture in the library grammar; sections already present are kept.
    void lesen(const QString& datei)
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            fuzz::finding("cannot read the fixture", datei);
        // Null means that lines are dropped, which also covers lines ahead of the first section
        // header.
        QStringList* aktuell = nullptr;
        for (const QString& roh : QString::fromUtf8(f.readAll()).split(u'\n')) {
            // Trimming also removes the carriage return that splitting at the line feed leaves
            // behind.
            const QString line = roh.trimmed();
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'[')) {
                // For "[Testprojekt]" the closing bracket is at index 12, so 11 characters from
                // index 1 are taken.
                const QString name = line.mid(1, line.indexOf(u']') - 1);
                if (abschnitt(name)) {
                    // The lines of a repeated section are skipped up to the next header, so the
                    // fixture read first wins.
                    aktuell = nullptr;
                } else {
                    abschnitte.emplace_back(name, QStringList());
                    aktuell = &abschnitte.back().second;
                }
                continue;
            }
            if (aktuell)
                aktuell->append(line);
        }
    }
    // Sets a key of a section (adds the section or the key when missing).
    void setzen(const QString& section, const QString& key, const QString& value)
    {
        QStringList* lines = abschnitt(section);
        if (!lines) {
            abschnitte.emplace_back(section, QStringList());
            lines = &abschnitte.back().second;
        }
        // The equals sign belongs to the prefix, so that setting TempDiffVerdampf cannot hit the
        // line of TempDiffVerdampf2.
        const QString prefix = key + u'=';
        for (QString& line : *lines) {
            if (line.startsWith(prefix, Qt::CaseInsensitive)) {
                line = prefix + value;
                // Only the first line with the key is replaced. Returning here keeps a second line
                // for the same key from being appended.
                return;
            }
        }
        lines->append(prefix + value);
    }
    QString text() const
    {
        QString out;
        for (const auto& [name, lines] : abschnitte) {
            out += u'[' + name + QStringLiteral("]\r\n");
            for (const QString& line : lines)
                out += line + QStringLiteral("\r\n");
            out += QStringLiteral("\r\n");
        }
        return out;
    }
};

const Bibliothek& Basis()
{
    // Built once, since reading and parsing the fixtures for each input would be slow. The
    // initializer calls it early, so an unreadable fixture is reported before the first input
    // runs.
    static const Bibliothek bib = [] {
        Bibliothek b;
        b.lesen(QStringLiteral(TSM_SOURCE_DIR "/tests/fixtures/models/projekt.txt"));
        // The heat pumps of every type; the project's own brine heat pump stays as it is.
        b.lesen(QStringLiteral(TSM_SOURCE_DIR "/tests/fixtures/models/waermepumpen.txt"));
        // A second probe field for the project's combined source.
        QStringList zweite = *b.abschnitt(QStringLiteral("Testprojekt_WQX_(1)"));
        // These replacements look for the literal text of the fixture. If its values change, they
        // replace nothing and the second field silently equals the first.
        zweite.replaceInStrings(QStringLiteral("WQuelleLänge=80"), QStringLiteral("WQuelleLänge=60"));
        zweite.replaceInStrings(QStringLiteral("VolStrom=1.9"), QStringLiteral("VolStrom=1.2"));
        // zweite is a copy and not a reference into the vector, so it stays valid while this call
        // may move the sections.
        b.abschnitte.emplace_back(QStringLiteral("Testprojekt_WQX_(2)"), zweite);
        return b;
    }();
    return bib;
}

// The base projects: a combined source and the heat pump that fits it.
struct Basisprojekt {
    const char16_t* kombi;
    // The second entry is null for a project with one source; a caller must check it before
    // converting it to a string.
    const char16_t* quellen[2];
    const char16_t* wp;
    // Set only where the run itself must link the second source by writing KQuelle2. Zwei_WQX also
    // names two sources, but its record is used as the fixture has it.
    bool zweiQuellen; // Testprojekt_WQX with its second probe field
};
// The input picks rows by index here and in the tables below, so adding or moving rows changes
// what a saved input stands for.
const Basisprojekt kProjekte[] = {
    {u"Testprojekt_WQX", {u"Testprojekt_WQX_(1)", nullptr}, u"Sole 8 kW_(bib)", false},
    {u"Testprojekt_WQX", {u"Testprojekt_WQX_(1)", u"Testprojekt_WQX_(2)"}, u"Sole 8 kW_(bib)", true},
    {u"Kollektor_WQX", {u"Kollektor_WQX_(1)", nullptr}, u"Sole 8 kW_(bib)", false},
    {u"Luft_WQX", {u"Luft_WQX_(1)", nullptr}, u"Luft 9 kW_(bib)", false},
    {u"Wasser_WQX", {u"Wasser_WQX_(1)", nullptr}, u"Wasser 12 kW_(bib)", false},
    {u"Zwei_WQX", {u"Zwei_WQX_(1)", u"Zwei_WQX_(2)"}, u"Sole 8 kW_(bib)", false},
    {u"Einzel_WQX", {u"Einzel_WQX", nullptr}, u"Sole 8 kW_(bib)", false},
};
// The run picks from these with an offset of one, because choice 0 stands for the project's own
// heat pump.
const char16_t* const kWaermepumpen[] = {
    u"Sole 8 kW_(bib)",   u"Luft 9 kW_(bib)",           u"Wasser 12 kW_(bib)",         u"Direkt 8 kW_(bib)",
    u"Abluft 5 kW_(bib)", u"Luft Inverter 10 kW_(bib)", u"Abluft Inverter 6 kW_(bib)", u"Einzeln_(bib)",
    u"Typ7_(bib)",
};
// The run draws a fixed index of 0 or 1, so a further tariff needs that range widened as well.
const char16_t* const kTarife[] = {u"Prüftarif_(bib)", u"Altes Sperrformat"};

// Decides which section a change is written to; the switch in the run maps each value to a section
// name.
enum class Ziel { Haus, Quelle, WP, Tarif, Projekt };
// Decides how the value is made: by Wert(), by picking an entry of a list, or by Monate().
enum class Art { Zahl, Auswahl, Monate };

// A value of a record the run reads, with the range a planner would enter.
struct Feld {
    Ziel ziel;
    const char16_t* key;
    // The limits steer the values but do not clamp them, and a row with Art::Auswahl ignores them,
    // which is why such rows hold 0 and 0.
    double lo;
    double hi;
    Art art = Art::Zahl;
    const char16_t* const* auswahl = nullptr;
    // The pointer carries no length, so this count must equal the size of the list; a larger one
    // would read past its end.
    int anzahl = 0;
};

const char16_t* const kOrte[] = {u"Prüfort 12345 (D) (bib)", u"Kaltort 12399 (D) (bib)",
                                 u"Warmort 12388 (D) (bib)", u"Nirgendwo"};
const char16_t* const kBoeden[] = {u"clay/loam (moist)_(bib)", u"sand (dry)_(bib)", u"rock_(bib)", u""};

// A key must be spelled as in the library's records. A misspelled one causes no error: setzen()
// appends it as a new line and the intended value stays unchanged.
const Feld kFelder[] = {
    {Ziel::Haus, u"NormwaermeBedarf", 0, 40},
    {Ziel::Haus, u"HeizVorlauf", 20, 75},
    {Ziel::Haus, u"HeizRuecklauf", 15, 65},
    {Ziel::Haus, u"FussbodenHeiz", 0, 1},
    {Ziel::Haus, u"RadiatorenHeiz", 0, 1},
    {Ziel::Haus, u"Wandheizung", 0, 1},
    {Ziel::Haus, u"DeckungFB", 0, 100},
    {Ziel::Haus, u"DeckungRA", 0, 100},
    {Ziel::Haus, u"DeckungWH", 0, 100},
    {Ziel::Haus, u"ExponentFB", 1, 1.5},
    {Ziel::Haus, u"ExponentRA", 1, 1.5},
    {Ziel::Haus, u"ExponentWH", 1, 1.5},
    {Ziel::Haus, u"MittlRaumTemp", 15, 25},
    {Ziel::Haus, u"MRU", 0, 25},
    {Ziel::Haus, u"HOK", 0, 3},
    {Ziel::Haus, u"WWmitWP", 0, 1},
    {Ziel::Haus, u"WWproTag", 0, 1000},
    {Ziel::Haus, u"BBK", 0, 1},
    {Ziel::Haus, u"BKZ", 0, 2},
    {Ziel::Haus, u"WWSollTemp", 30, 70},
    {Ziel::Haus, u"KaltWTemp", 5, 20},
    {Ziel::Haus, u"EintrittsTemp", 20, 60},
    {Ziel::Haus, u"WWSpTyp", 0, 3},
    {Ziel::Haus, u"WWTVerluste", 0, 50},
    {Ziel::Haus, u"WWSpeicherVolumen", 0, 1000},
    {Ziel::Haus, u"GewinnIntern", 0, 10000},
    {Ziel::Haus, u"GewinnSolar", 0, 10000},
    {Ziel::Haus, u"HeizGrenzTemp", 8, 22},
    {Ziel::Haus, u"NAT", -25, 5},
    {Ziel::Haus, u"WLF", 0, 4},
    {Ziel::Haus, u"SNK", 0, 4},
    {Ziel::Haus, u"NHT", 0, 24},
    {Ziel::Haus, u"ZIV", 0, 100},
    {Ziel::Haus, u"HPS", 0, 2},
    {Ziel::Haus, u"HPV", 0, 2000},
    {Ziel::Haus, u"HKL", 0, 20},
    {Ziel::Haus, u"GSV", 0, 100},
    {Ziel::Haus, u"BWW", 0, 10},
    {Ziel::Haus, u"Klimaort", 0, 0, Art::Auswahl, kOrte, 4},
    {Ziel::Quelle, u"QuellMediumIdx", 0, 4},
    {Ziel::Quelle, u"BetrWeiseIdx", 0, 8},
    {Ziel::Quelle, u"DimPunktTemp", -30, 20},
    {Ziel::Quelle, u"WQuelleLänge", 0, 500},
    {Ziel::Quelle, u"WQuelleFläche", 0, 1000},
    {Ziel::Quelle, u"WQuelleAbstand", 0, 2},
    {Ziel::Quelle, u"SoleKreise", 0, 12},
    {Ziel::Quelle, u"Sondenart", 0, 3},
    {Ziel::Quelle, u"SondenReihe", 0, 4},
    {Ziel::Quelle, u"RohrAussen", 0, 60},
    {Ziel::Quelle, u"RohrInnen", 0, 60},
    {Ziel::Quelle, u"WärmeleitAbs", 0, 2},
    {Ziel::Quelle, u"FSMKonz", 0, 60},
    {Ziel::Quelle, u"VolStrom", 0, 10},
    {Ziel::Quelle, u"BerechneVolStrom", 0, 1},
    {Ziel::Quelle, u"QTiefe1", 0, 200},
    {Ziel::Quelle, u"QTiefe2", 0, 200},
    {Ziel::Quelle, u"Boden1", 0, 0, Art::Auswahl, kBoeden, 4},
    {Ziel::Quelle, u"WasserTemp", 0, 25},
    {Ziel::Quelle, u"UserQuellTemp", 0, 1},
    {Ziel::Quelle, u"QuellenTemps", -20, 30, Art::Monate},
    {Ziel::Quelle, u"ZweiterETIdx", 0, 3},
    {Ziel::Quelle, u"AbsLageBodenIdx", 0, 3},
    {Ziel::Quelle, u"AbsRichtungIdx", 0, 3},
    {Ziel::Quelle, u"QES", 0, 100},
    {Ziel::Quelle, u"QIG", -1, 100},
    {Ziel::WP, u"MedienTyp", 0, 4},
    {Ziel::WP, u"MaxVorlaufTemp", 30, 75},
    {Ziel::WP, u"TempDiffVerdampf", 0, 10},
    {Ziel::WP, u"TempDiffVerfluess", 0, 15},
    {Ziel::WP, u"MinLuftTemp", -30, 5},
    {Ziel::WP, u"PHI", 0, 1},
    {Ziel::WP, u"VolStromSole", 0, 5},
    {Ziel::WP, u"MinInterpolTempVL", 20, 60},
    {Ziel::WP, u"MaxInterpolTempSO", 0, 30},
    {Ziel::WP, u"ZKWTverlust", 0, 10},
    {Ziel::Tarif, u"SperrZ1", 0, 24},
    {Ziel::Tarif, u"SperrZ2", 0, 24},
    {Ziel::Tarif, u"SperrZ3", 0, 24},
    {Ziel::Tarif, u"SZVon1", 0, 24},
    {Ziel::Tarif, u"SZBis1", 0, 24},
    {Ziel::Tarif, u"SZWoEnde", 0, 1},
    {Ziel::Tarif, u"Tarif1Monate", 0, 1, Art::Monate},
    {Ziel::Projekt, u"TempDiffVerdampf2", 0, 10},
};

// A number for a field: in its range, at or past its ends, zero, negative, huge, tiny or no
// number at all.
QString Wert(FuzzedDataProvider& in, const Feld& f)
{
    const auto zahl = [](double v) { return fw::formatDouble(v, 3); };
    // Each form has the same chance. When the input runs out, FuzzedDataProvider gives the lowest
    // value of a range, so a change cut short here becomes "0".
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return QStringLiteral("0");
    case 1:
        // Rounding can leave the range: an exponent limited to 1.5 becomes 2 when 1.5 is drawn.
        return QString::number(std::llround(in.ConsumeFloatingPointInRange<double>(f.lo, f.hi)));
    case 2:
        return zahl(in.ConsumeFloatingPointInRange<double>(f.lo, f.hi));
    case 3:
        // The range starts at 0.001, and the maximum with 1 keeps its end above that even for a
        // row whose hi is zero or negative. With hi at 40 the result goes down to -80.
        return zahl(-in.ConsumeFloatingPointInRange<double>(0.001, std::max(f.hi, 1.0) * 2));
    case 4: {
        // The last two lie on either side of the largest float, about 3.403e38: the first still
        // fits, while 1e39 becomes infinite when narrowed to float.
        static const char* const gross[] = {"1000000", "1e9", "1e30", "3.4e38", "1e39"};
        return QString::fromLatin1(gross[in.ConsumeIntegralInRange<int>(0, 4)]);
    }
    case 5: {
        // As a float, 1e-45 rounds to the smallest subnormal number, and -0 keeps its sign, so a
        // division by it gives the opposite infinity.
        static const char* const klein[] = {"0.000001", "1e-30", "1e-45", "-0"};
        return QString::fromLatin1(klein[in.ConsumeIntegralInRange<int>(0, 3)]);
    }
    case 6: {
        static const char* const text[] = {"", "abc", "nan", "inf", "-inf", "12abc"};
        return QString::fromLatin1(text[in.ConsumeIntegralInRange<int>(0, 5)]);
    }
    default: {
        // For HeizVorlauf, with 20 to 75, these are 20, 75, 19 and 76.
        const double grenzen[] = {f.lo, f.hi, f.lo - 1, f.hi + 1};
        return zahl(grenzen[in.ConsumeIntegralInRange<int>(0, 3)]);
    }
    }
}

// Makes one value for the whole year: twelve entries, each followed by a # sign, the last one too.
QString Monate(FuzzedDataProvider& in, const Feld& f)
{
    QString out;
    for (int m = 0; m < 12; ++m) {
        const int form = in.ConsumeIntegralInRange<int>(0, 7);
        // Only one form in eight uses the odd values of Wert(). Twelve draws make a list, so a
        // higher share would leave hardly any list with mostly ordinary months.
        if (form == 7)
            out += Wert(in, f);
        else
            out += fw::formatDouble(in.ConsumeFloatingPointInRange<double>(f.lo, f.hi), 1);
        out += u'#';
    }
    return out;
}

// The open project as the models see it.
class Kontext : public IModellKontext {
public:
    // This and BerechneProjektStill() do nothing, because the run starts its single evaluation
    // itself.
    void SetAlleUngueltig() override {}
    float WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp) override
    {
        // Stays 0 when no heat pump is attached; otherwise the heat pump writes its result here by
        // reference.
        float out = 0.0f;
        if (wp)
            wp->WPLeistungOhneKorr(art, quellTemp, vorlaufTemp, out, -1.0f, -1.0f);
        return out;
    }
    bool IstDimModus() override { return false; }
    CHaus2* AktivesHaus() override { return haus; }
    IWPDokument* AktivesDokument() override { return dokument; }
    void BerechneProjektStill() override {}

    // The three pointers are borrowed from local objects of the run, which must withdraw this
    // context before those objects go.
    CHaus2* haus = nullptr;
    CWPumpe2* wp = nullptr;
    IWPDokument* dokument = nullptr;
};

std::shared_ptr<fw::MemoryResourceModule>& Modul()
{
    // Static, so that each run hands the same module to InitGlobalModul().
    static std::shared_ptr<fw::MemoryResourceModule> modul = std::make_shared<fw::MemoryResourceModule>();
    return modul;
}

void Pruefe(const CAuswertManager& e, const QString& eingabe)
{
    // Each array is read with twelve values, one a month, and the reported index counts from 0.
    for (const auto& [name, werte] : e.GetMonatsFelder()) {
        for (int m = 0; m < 12; ++m) {
            // This catches NaN as well as both infinities, which ordinary comparisons with limits
            // could let through.
            if (!std::isfinite(werte[m])) {
                fuzz::finding("a monthly figure is not finite", QStringLiteral("%1[%2] = %3\n%4")
                                                                    .arg(QString::fromLatin1(name))
                                                                    .arg(m)
                                                                    .arg(werte[m])
                                                                    .arg(eingabe));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUpProcess(fuzz::Boxes::Accept);
    // The library looks for its files beside the program.
    static int argc = 1;
    // QCoreApplication keeps referring to argc and argv after its constructor, so they are static.
    // The application object itself is left alive until the process ends.
    static char name[] = "fuzz_auswert";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    if (!loadLanguageTexts(QStringLiteral("en")))
        fuzz::finding("cannot read the language table");
    // The library marker and the default places name the fixture's records.
    CResManager::setEntry(3609, u"Prüfort 12345 (D)"_qs);
    // The two texts together match the fixture's place name, "Prüfort 12345 (D) (bib)", the first
    // entry of kOrte. A change of one needs the same change in the other.
    CResManager::setEntry(3621, u"(bib)"_qs);
    CTsmglobApp::install(std::make_unique<CTsmglobApp>());
    InitGlobaleTexte();
    (void)Basis();
    return 0;
}

// Runs one evaluation for one input. The first values drawn choose project, heat pump and tariff;
// what remains becomes changes to a private copy of the library. That copy is written to a scratch
// file, opened and read into fresh models, and the engine then evaluates them. The order of the
// draws is the format of saved inputs, so a new draw in between gives them another meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const Basisprojekt& projekt = kProjekte[in.ConsumeIntegralInRange<size_t>(0, std::size(kProjekte) - 1)];
    // The upper end is the table's size and not its last index: with nine heat pumps the choices
    // are 0 to 9, where 0 keeps the project's own and 9 takes entry 8. The heat pump therefore
    // need not fit the source.
    const size_t wpWahl = in.ConsumeIntegralInRange<size_t>(0, std::size(kWaermepumpen));
    const QString wpName = QString::fromUtf16(wpWahl == 0 ? projekt.wp : kWaermepumpen[wpWahl - 1]);
    const QString tarifName = QString::fromUtf16(kTarife[in.ConsumeIntegralInRange<size_t>(0, 1)]);
    const QString kombiName = QString::fromUtf16(projekt.kombi);

    // A copy, so that the changes of one input do not reach the next.
    Bibliothek bib = Basis();
    if (projekt.zweiQuellen)
        bib.setzen(kombiName, QStringLiteral("KQuelle2"), QString::fromUtf16(projekt.quellen[1]));
    const QString hausName = QStringLiteral("Testprojekt_HausX");
    bool riesig = false; // a value near or past the float's limit
    // Collects the choices and each change in readable form, so that a finding can be understood
    // without decoding the input bytes.
    QStringList aenderungen{QStringLiteral("%1 with %2, %3").arg(kombiName, wpName, tarifName)};
    // Each pass draws at least the row of the table, so the bytes run out and the loop ends. A key
    // may come up several times; its last value stands.
    while (in.remaining_bytes() > 0) {
        const Feld& f = kFelder[in.ConsumeIntegralInRange<size_t>(0, std::size(kFelder) - 1)];
        QString section;
        switch (f.ziel) {
        case Ziel::Haus:
            section = hausName;
            break;
        case Ziel::Quelle: {
            // The bool is drawn before the second source is checked, so it takes its input in each
            // project alike. With one source both answers lead to entry 0, and the null pointer is
            // never converted.
            const bool zweite = in.ConsumeBool() && projekt.quellen[1];
            section = QString::fromUtf16(projekt.quellen[zweite ? 1 : 0]);
            break;
        }
        case Ziel::WP:
            // The changes go to the heat pump chosen for this run, which may differ from
            // projekt.wp.
            section = wpName;
            break;
        case Ziel::Tarif:
            section = tarifName;
            break;
        case Ziel::Projekt:
            section = QStringLiteral("Testprojekt");
            break;
        }
        QString wert;
        if (f.art == Art::Auswahl)
            wert = QString::fromUtf16(f.auswahl[in.ConsumeIntegralInRange<int>(0, f.anzahl - 1)]);
        else if (f.art == Art::Monate)
            wert = Monate(in, f);
        else
            wert = Wert(in, f);
        bib.setzen(section, QString::fromUtf16(f.key), wert);
        // Once set, the flag stays set, even if a later change overwrites the value. A text read
        // as 1e30 sets it, one read as 1e9 does not.
        riesig |= std::fabs(fw::toDouble(wert)) >= 1e30;
        aenderungen << QStringLiteral("[%1] %2=%3").arg(section, QString::fromUtf16(f.key), wert);
    }

    // A fresh library state with the changed file.
    const QString text = bib.text();
    // These singletons outlive a run. Dropping their state before the new file is opened makes a
    // result depend on this input alone, so that a finding can be repeated.
    CTsmdatenProvider::get().remove();
    CTsmdatenProvider2::release();
    GetOptionsManager()->DeleteAllOptions();
    const QString pfad = fuzz::scratchPath(QStringLiteral("tsmdaten.bib"));
    // The two bytes are the byte order mark of little-endian UTF-16. The text follows as its code
    // units lie in memory, which fits a little-endian machine; each unit has two bytes, hence
    // size() * 2.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    fuzz::writeFile(pfad, reinterpret_cast<const uint8_t*>(bytes.constData()),
                    static_cast<size_t>(bytes.size()));
    // Both calls must return 1, and the file is not opened when the module could not be set up.
    // The file has to be written completely before this point.
    if (InitGlobalModul(Modul(), nullptr, 0) != 1 || GlobalSetBiboDatei(CTsmString(pfad), 1) != 1)
        fuzz::finding("the library does not open", text);

    CHaus2 haus;
    CTarif2 tarif;
    CWPumpe2 wp;
    CKombiWQuelle2 kombi;
    modeltest::ProjektRecord record;
    modeltest::FakeDokument dokument;
    Kontext kontext;
    dokument.haus = &haus;
    kontext.haus = &haus;
    kontext.wp = &wp;
    kontext.dokument = &dokument;
    // Set once the context's pointers are filled in and before the engine exists, so that no model
    // meets a half-filled context.
    IModellKontext::setInstance(&kontext);
    // Declared outside the try block, because its monthly arrays are read after it.
    CAuswertManager engine;
    // Becomes true only after DoAuswertung() has returned, which tells a completed run from one
    // that ended in the user exception.
    bool fertig = false;
    // Only the user exception is an accepted end. Another exception leaves this function uncaught
    // and so counts as a crash.
    try {
        // The options are loaded first, so that loading cannot replace the one set next.
        GetOptionsManager()->LoadOptions();
        GetOptionsManager()->SetLongOption(OPT_WarnQTemp1, 0); // no source-temperature questions
        CTsmdatenProvider& provider = CTsmdatenProvider::get();
        // Fetched only now, after the old provider was removed and the new file opened. The models
        // are filled before InitAuswertung() gets their addresses.
        provider.fill(haus, hausName);
        provider.fill(tarif, tarifName);
        provider.fill(wp, wpName);
        provider.fill(kombi, kombiName);
        provider.fill(record, QStringLiteral("Testprojekt"));
        engine.InitAuswertung(0, &record, &kombi, &wp, &haus, &tarif, CTsmString(), 0.0f);
        engine.DoAuswertung();
        fertig = true;
    } catch (const fw::UserException& e) {
        // The calculation error after its box: a normal outcome. The engine's last check of the
        // months is for values near the float's limit; from ordinary values a figure that only
        // it catches has a cause of its own.
        if (!riesig && (e.text().contains(u"(CAuswertManager::DoBerechnungen3)") ||
                        e.text().contains(u"(CAuswertManager::DoAuswertung)")))
            fuzz::finding("a monthly figure is not finite", aenderungen.join(u'\n'));
    }
    // Reached after a completed run and after the user exception alike. The context and the models
    // it points to are locals, so the global pointer must be gone before they are destroyed.
    IModellKontext::setInstance(nullptr);
    // A run that was broken off may have left its arrays partly computed, so only a completed one
    // is checked.
    if (fertig)
        Pruefe(engine, aenderungen.join(u'\n'));
    return 0;
}
