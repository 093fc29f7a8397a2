// The steps of a planner's tour through the program, timed as the user sees them: opening each
// example project with File, Open and its project dialog, the annual evaluation that calculates it,
// each result dialog and the cost comparison until it is shown, and the design assistant's search
// of the sample database's heat pumps on its last page. Boxes and modal runs are answered by the
// scripted UI; a box the step does not expect ends the benchmark with an error.

#include "dimsuche.h"
#include "programm.h"
#include "programmordner.h"

#include <app/frame/befehlsids.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/projektdlg.h>
#include <app/pages/dimpage.h>
#include <framework/commandregistry.h>
#include <framework/dialog.h>
#include <framework/documentregistry.h>
#include <framework/propertysheet.h>
#include <framework/scriptedui.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>

#include <chrono>
#include <string>

namespace {

using Uhr = std::chrono::steady_clock;

double Sekunden(Uhr::time_point von, Uhr::time_point bis)
{
    return std::chrono::duration<double>(bis - von).count();
}

struct Beispiel {
    const char* kurz;
    const char* projekt;
};
constexpr Beispiel kBeispiele[] = {
    {"Sonden", "Example new build probes_(bib)"},
    {"Kollektor", "Example new build collector_(bib)"},
    {"LuftBivalent", "Example renovation air-water_(bib)"},
    {"Grundwasser", "Example water-water_(bib)"},
};

// The notes a command shows on an example project before its dialog, each answered with OK: the
// air-water heat pump runs more hours than the option allows, and its bivalent project has no
// costs for the second energy source.
struct Hinweis {
    const char* projekt;
    int befehl;
    const char* text;
};
constexpr Hinweis kHinweise[] = {
    {"Example renovation air-water_(bib)", ID_JAHRESAUSWERTUNG,
     "running time of the heat pump is greater than"},
    {"Example renovation air-water_(bib)", ID_HEIZKOSTENVERGLEICH, "bivalent mode of operation"},
};

fw::ScriptedUi& Skript()
{
    return dynamic_cast<fw::ScriptedUi&>(fw::Ui::instance());
}

// Expects the notes of the command on the project; gives how many.
int ErwarteHinweise(const char* projekt, int befehl)
{
    int anzahl = 0;
    for (const Hinweis& h : kHinweise)
        if (h.befehl == befehl && QLatin1String(h.projekt) == QLatin1String(projekt)) {
            Skript().expectBox(fw::IDOK, QString::fromLatin1(h.text));
            ++anzahl;
        }
    return anzahl;
}

// Runs a menu command when it is enabled, with the events it posts.
bool Befehl(int id)
{
    fw::CommandRegistry& befehle = fw::CommandRegistry::instance();
    if (!befehle.state(id).enabled)
        return false;
    const bool ausgefuehrt = befehle.execute(id);
    QCoreApplication::processEvents();
    return ausgefuehrt;
}

// Watches a step: every modal run and box it expects must have come, and no other box.
class Aufsicht {
public:
    explicit Aufsicht(int hinweise = 0) : m_boxen(Skript().boxes().size() + hinweise) {}
    // Empty when the step went as planned, else what went wrong; expectations left are dropped.
    std::string fehler() const
    {
        fw::ScriptedUi& ui = Skript();
        std::string was;
        if (ui.boxes().size() > m_boxen)
            was = "box: " + ui.boxes().at(m_boxen).text.toStdString();
        else if (ui.pending() > 0)
            was = "an expected dialog did not come";
        if (ui.pending() > 0)
            ui.clear();
        return was;
    }

private:
    qsizetype m_boxen;
};

// The project dialog of File, Open, worked as a user works it: the project chosen from the list
// and OK.
void ErwarteProjektwahl(const QString& projekt)
{
    Skript().expectModal([projekt](QDialog* d) {
        auto* dlg = static_cast<fw::Dialog*>(d);
        auto* liste = dlg->item<QComboBox>(CProjektDlg::IDC_LISTE);
        const int i = liste->findText(projekt);
        if (i < 0)
            return static_cast<int>(fw::IDCANCEL);
        liste->setCurrentIndex(i);
        emit liste->activated(i);
        dlg->item<QAbstractButton>(fw::IDOK)->click();
        return d->result();
    });
}

// Opens the project with File, Open; null when it did not open.
CKorvexDoc* OeffneProjekt(Programm& programm, const QString& projekt, std::string& fehler)
{
    Aufsicht aufsicht;
    ErwarteProjektwahl(projekt);
    Befehl(ID_FILE_OPEN);
    fehler = aufsicht.fehler();
    CKorvexDoc* doc = programm.app().FindOffenesProjekt(CTsmString(projekt));
    if (!doc && fehler.empty())
        fehler = "the project did not open";
    return fehler.empty() ? doc : nullptr;
}

// The program started on a copy of its folder with the project opened by File, Open; doc is null
// and fehler says why when it did not open.
struct ProgrammMitProjekt {
    explicit ProgrammMitProjekt(const char* projekt)
        : doc(OeffneProjekt(programm, QString::fromUtf8(projekt), fehler))
    {
    }
    ProgrammOrdner ordner;
    Programm programm;
    std::string fehler;
    CKorvexDoc* doc;
};

// Closes the project with File, Close.
void SchliesseProjekt(CKorvexDoc* doc)
{
    fw::DocumentRegistry::instance().setActive(doc);
    Befehl(ID_FILE_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes a shown dialog with its OK button as a user does; gives its result.
int SchliesseMitOK(QDialog* d)
{
    auto* dlg = dynamic_cast<fw::Dialog*>(d);
    if (auto* sheet = dynamic_cast<fw::PropertySheet*>(d))
        sheet->PressButton(fw::PropertySheet::PSBTN_OK);
    else if (QAbstractButton* ok = dlg ? dlg->item<QAbstractButton>(fw::IDOK) : nullptr)
        ok->click();
    else
        d->reject();
    return d->result();
}

// File, Open with the project dialog answered, to the project's window; File, Close timed apart.
void BM_ProjektOeffnen(benchmark::State& state, const char* projekt)
{
    ProgrammOrdner ordner;
    Programm programm;
    double schliessen = 0.0;
    for (auto _ : state) {
        std::string fehler;
        const Uhr::time_point start = Uhr::now();
        CKorvexDoc* doc = OeffneProjekt(programm, QString::fromUtf8(projekt), fehler);
        const Uhr::time_point offen = Uhr::now();
        if (!doc) {
            state.SkipWithError(fehler.c_str());
            break;
        }
        state.SetIterationTime(Sekunden(start, offen));
        SchliesseProjekt(doc);
        schliessen += Sekunden(offen, Uhr::now());
        if (programm.app().FindOffenesProjekt(CTsmString(QString::fromUtf8(projekt)))) {
            state.SkipWithError("the project did not close");
            break;
        }
    }
    state.counters["schliessen_ms"] =
        benchmark::Counter(schliessen * 1e3, benchmark::Counter::kAvgIterations);
}

// A result command of the open project: from the command to its dialog shown (its events
// processed), then closed with OK, which is timed apart.
void BM_Ergebnisdialog(benchmark::State& state, const char* projekt, int befehl)
{
    ProgrammMitProjekt mit(projekt);
    if (!mit.doc) {
        state.SkipWithError(mit.fehler.c_str());
        return;
    }
    std::string fehler;
    if (!fw::CommandRegistry::instance().state(befehl).enabled) {
        state.SkipWithError("command disabled");
        return;
    }
    double schliessen = 0.0;
    for (auto _ : state) {
        Aufsicht aufsicht(ErwarteHinweise(projekt, befehl));
        Uhr::time_point gezeigt{};
        Skript().expectModal([&gezeigt](QDialog* d) {
            QCoreApplication::processEvents();
            gezeigt = Uhr::now();
            return SchliesseMitOK(d);
        });
        const Uhr::time_point start = Uhr::now();
        Befehl(befehl);
        const Uhr::time_point ende = Uhr::now();
        fehler = aufsicht.fehler();
        if (!fehler.empty()) {
            state.SkipWithError(fehler.c_str());
            break;
        }
        state.SetIterationTime(Sekunden(start, gezeigt));
        schliessen += Sekunden(gezeigt, ende);
    }
    state.counters["schliessen_ms"] =
        benchmark::Counter(schliessen * 1e3, benchmark::Counter::kAvgIterations);
}

// The annual evaluation as the user calls it, the calculation of the project: the project check,
// the year's evaluation and its results dialog, shown and closed at once.
void BM_Berechnen(benchmark::State& state, const char* projekt)
{
    ProgrammMitProjekt mit(projekt);
    if (!mit.doc) {
        state.SkipWithError(mit.fehler.c_str());
        return;
    }
    std::string fehler;
    for (auto _ : state) {
        Aufsicht aufsicht(ErwarteHinweise(projekt, ID_JAHRESAUSWERTUNG));
        Skript().expectModal(SchliesseMitOK);
        const Uhr::time_point start = Uhr::now();
        if (!Befehl(ID_JAHRESAUSWERTUNG)) {
            state.SkipWithError("annual evaluation disabled");
            break;
        }
        state.SetIterationTime(Sekunden(start, Uhr::now()));
        fehler = aufsicht.fehler();
        if (!fehler.empty()) {
            state.SkipWithError(fehler.c_str());
            break;
        }
    }
}

// The design assistant on the probe project, on its last page: the user chooses the brine/water
// kind, which searches the sample database's heat pumps behind the progress dialog and fills the
// list with the suitable ones and the first one's source.
void BM_WPSucheBeispiel(benchmark::State& state)
{
    ProgrammMitProjekt mit("Example new build probes_(bib)");
    if (!mit.doc) {
        state.SkipWithError(mit.fehler.c_str());
        return;
    }
    int gefunden = 0;
    Aufsicht aufsicht;
    Skript().expectModal([&](QDialog* d) { return SucheAufDerLetztenSeite(state, d, gefunden); });
    Befehl(ID_DIMENSIONIEREN);
    const std::string fehler = aufsicht.fehler();
    if (!fehler.empty())
        state.SkipWithError(fehler.c_str());
    else if (gefunden == 0)
        state.SkipWithError("no heat pump found");
    state.counters["treffer"] = gefunden;
}

[[maybe_unused]] const bool kRegistriert = [] {
    for (const Beispiel& b : kBeispiele) {
        const std::string kurz = b.kurz;
        benchmark::RegisterBenchmark(("BM_ProjektOeffnen/" + kurz).c_str(), BM_ProjektOeffnen, b.projekt)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("BM_Berechnen/" + kurz).c_str(), BM_Berechnen, b.projekt)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        // House results, heat-source results, annual evaluation, cost comparison.
        for (int befehl :
             {ID_HAUSERGEBNISSE, ID_QUELLENERGEBNISSE, ID_JAHRESAUSWERTUNG, ID_HEIZKOSTENVERGLEICH})
            benchmark::RegisterBenchmark(("BM_Ergebnisdialog/" + kurz + "/" + std::to_string(befehl)).c_str(),
                                         BM_Ergebnisdialog, b.projekt, befehl)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
    }
    benchmark::RegisterBenchmark("BM_WPSucheBeispiel", BM_WPSucheBeispiel)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
