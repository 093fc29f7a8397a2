// The program as a planner starts it: start-up on a copy of the program folder to the shown main
// window, for each example project of the sample database the project check with its calculation
// followed by the yearly summation, and the design assistant's search until its list is shown.
// Start-up and search run on the sample (15 heat pumps) and on the sample grown to 1,500 and
// 10,000 heat pumps. What the planner waits for the first time in a run is timed in fresh
// processes, one for each repetition: the first search, and the first show of the heat-pump master
// data. After the figures, the search's cost per heat pump at each size.

#include "benchbericht.h"
#include "dimsuche.h"
#include "programm.h"
#include "programmordner.h"

#include <app/frame/befehlsids.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/frame/mainframe.h>
#include <app/pages/dimpage.h>
#include <framework/application.h>
#include <framework/commandregistry.h>
#include <framework/propertysheet.h>
#include <framework/scriptedui.h>
#include <tests/support/grossebib.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sizes of the library: the sample's heat pumps, and the sample grown by copies of them.
constexpr int kWPumpen[] = {15, 1500, 10000};

std::function<QByteArray(const QByteArray&)> MitWPumpen(int anzahl)
{
    return [anzahl](const QByteArray& bib) { return BibMitWPumpen(bib, anzahl); };
}

void BM_StartBisHauptfenster(benchmark::State& state)
{
    ProgrammOrdner ordner(MitWPumpen(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Programm programm;
        if (!programm.ok() || !programm.app().GetMainFrame()->isVisible()) {
            state.SkipWithError("start-up failed");
            break;
        }
    }
}
BENCHMARK(BM_StartBisHauptfenster)
    ->ArgName("wpumpen")
    ->Arg(kWPumpen[0])
    ->Arg(kWPumpen[1])
    ->Arg(kWPumpen[2])
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_ProjektRechnung(benchmark::State& state, const char* projekt)
{
    ProgrammOrdner ordner;
    Programm programm;
    CKorvexDoc* doc = programm.app().OpenDocumentFile(CTsmString(QString::fromUtf8(projekt)));
    for (auto _ : state) {
        bool status = true;
        if (!doc->CalculateProject(&status, true, false)) {
            state.SkipWithError("calculation refused");
            break;
        }
        CKorvexErgebnisse e;
        CAuswertDaten jahr;
        float strom[12];
        doc->BerechneAuswertung(e, jahr, strom, 0, 0.0f);
        benchmark::DoNotOptimize(jahr.HeizElEnergieJahr);
    }
}
BENCHMARK_CAPTURE(BM_ProjektRechnung, Sonden, "Example new build probes_(bib)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjektRechnung, Kollektor, "Example new build collector_(bib)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjektRechnung, LuftBivalent, "Example renovation air-water_(bib)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjektRechnung, Grundwasser, "Example water-water_(bib)")
    ->Unit(benchmark::kMillisecond);

// The design assistant's search on the probe project, as the user starts it on the last page by
// choosing the brine/water kind: every heat pump of the library tested behind the progress dialog,
// thinned to one per family, listed, and the first one's source sized, until the page shows it.
void BM_WPSuche(benchmark::State& state)
{
    const int anzahl = static_cast<int>(state.range(0));
    ProgrammOrdner ordner(MitWPumpen(anzahl));
    Programm programm;
    CKorvexDoc* doc = programm.app().OpenDocumentFile(CTsmString(u"Example new build probes_(bib)"));
    if (!doc) {
        state.SkipWithError("the probe project did not open");
        return;
    }
    auto& ui = dynamic_cast<fw::ScriptedUi&>(fw::Ui::instance());
    const qsizetype boxen = ui.boxes().size();
    int gefunden = 0;
    ui.expectModal([&](QDialog* d) { return SucheAufDerLetztenSeite(state, d, gefunden); });
    doc->DoDimensionierung();
    if (ui.boxes().size() > boxen)
        state.SkipWithError(("box: " + ui.boxes().at(boxen).text.toStdString()).c_str());
    else if (gefunden == 0)
        state.SkipWithError("no heat pump found");
    state.counters["treffer"] = gefunden;
}
BENCHMARK(BM_WPSuche)
    ->ArgName("wpumpen")
    ->Arg(kWPumpen[0])
    ->Arg(kWPumpen[1])
    ->Arg(kWPumpen[2])
    ->Unit(benchmark::kMillisecond);

// The time of the first time in a run, as the planner waits for it and as the processor spent it.
struct ErsteZeit {
    double ms = -1;
    double cpuMs = -1;
};

// The first time in a run, timed in a fresh process (this program started again with
// "--erstes <was> <heat pumps>"); below 0 with fehler when it failed.
ErsteZeit ErstesMalImNeuenProzess(const char* was, int anzahl, std::string& fehler)
{
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--erstes"), QString::fromLatin1(was), QString::number(anzahl)});
    if (!kind.waitForFinished(300000) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0) {
        fehler = "the fresh process failed: " + kind.readAllStandardError().trimmed().toStdString();
        return {};
    }
    const QList<QByteArray> werte = kind.readAllStandardOutput().trimmed().split(' ');
    bool ok = werte.size() == 2;
    ErsteZeit zeit;
    if (ok)
        zeit = {werte[0].toDouble(&ok), werte[1].toDouble()};
    if (!ok) {
        fehler = "the fresh process gave no time";
        return {};
    }
    return zeit;
}

void ErstesMal(benchmark::State& state, const char* was)
{
    const int anzahl = static_cast<int>(state.range(0));
    double cpu = 0;
    for (auto _ : state) {
        std::string fehler;
        const ErsteZeit zeit = ErstesMalImNeuenProzess(was, anzahl, fehler);
        if (zeit.ms < 0) {
            state.SkipWithError(fehler.c_str());
            break;
        }
        state.SetIterationTime(zeit.ms / 1e3);
        cpu += zeit.cpuMs;
    }
    // The processor time of the fresh process in the timed step, beside its time on the clock.
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

// The design assistant's first search in a run, as BM_WPSuche times the searches that follow it.
void BM_ErsteWPSuche(benchmark::State& state)
{
    ErstesMal(state, "suche");
}
BENCHMARK(BM_ErsteWPSuche)
    ->ArgName("wpumpen")
    ->Arg(kWPumpen[1])
    ->Arg(kWPumpen[2])
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7);

// The heat-pump master data shown the first time in a run: from the command to the sheet shown,
// its events processed.
void BM_ErsteWPStammdaten(benchmark::State& state)
{
    ErstesMal(state, "stammdaten");
}
BENCHMARK(BM_ErsteWPStammdaten)
    ->ArgName("wpumpen")
    ->Arg(kWPumpen[0])
    ->Arg(kWPumpen[2])
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7);

// The processor time of this thread in ms.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The child of the first-time figures: the program started on the library of anzahl heat pumps,
// then the first search on the probe project or the first show of the heat-pump master data,
// timed; prints the milliseconds on the clock and of the processor.
int ErstesMalHier(const std::string& was, int anzahl)
{
    ProgrammOrdner ordner(MitWPumpen(anzahl));
    Programm programm;
    if (!programm.ok()) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    QCoreApplication::processEvents();
    double ms = -1, cpu = -1;
    if (was == "suche") {
        CKorvexDoc* doc = programm.app().OpenDocumentFile(CTsmString(u"Example new build probes_(bib)"));
        if (!doc) {
            std::fprintf(stderr, "the probe project did not open\n");
            return 1;
        }
        int gefunden = 0;
        auto& ui = dynamic_cast<fw::ScriptedUi&>(fw::Ui::instance());
        ui.expectModal([&](QDialog* d) {
            AufDerLetztenSeite(d, [&](QAbstractButton* sole, QListWidget* liste) {
                QElapsedTimer uhr;
                uhr.start();
                cpu = ThreadCpuMs();
                sole->click();
                ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
                cpu = ThreadCpuMs() - cpu;
                gefunden = liste->count();
            });
            return d->result();
        });
        doc->DoDimensionierung();
        if (gefunden == 0) {
            std::fprintf(stderr, "no heat pump found\n");
            return 1;
        }
    } else if (was == "stammdaten") {
        QElapsedTimer uhr;
        uhr.start();
        cpu = ThreadCpuMs();
        fw::CommandRegistry::instance().execute(ID_WPUMPEN);
        QCoreApplication::processEvents();
        ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        cpu = ThreadCpuMs() - cpu;
        if (!programm.app().GetStammdatenSheet().isVisible()) {
            std::fprintf(stderr, "the master data were not shown\n");
            return 1;
        }
    }
    if (ms < 0)
        return 1;
    std::printf("%.3f %.3f\n", ms, cpu);
    return 0;
}

// After the figures: the search's time per heat pump at each size, and how it grows; the first
// search and the first show of the master data.
class SuchBericht : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred)
                continue;
            const std::string& name = r.run_name.function_name;
            if (name != "BM_WPSuche" && name != "BM_ErsteWPSuche" && name != "BM_ErsteWPStammdaten")
                continue;
            const int anzahl = std::stoi(r.run_name.args.substr(r.run_name.args.find(':') + 1));
            // With the time set by the benchmark, the real time is that time.
            m_ms[name][anzahl].push_back(r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations));
            if (const auto cpu = r.counters.find("cpu_ms"); cpu != r.counters.end())
                m_cpu[name][anzahl].push_back(cpu->second.value);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedians; machine load at the end: %s\n", MaschinenLast().c_str());
        suche("BM_WPSuche", "Design assistant's search, repeated in the run, until shown");
        suche("BM_ErsteWPSuche", "Design assistant's first search in a run (fresh processes), until shown");
        const auto& zeigen = m_ms["BM_ErsteWPStammdaten"];
        if (!zeigen.empty())
            std::printf("Heat-pump master data shown the first time in a run (fresh processes):\n");
        for (const auto& [anzahl, ms] : zeigen)
            std::printf("  %6d heat pumps: %8.1f ms%s%s\n", anzahl, Median(ms),
                        prozessor("BM_ErsteWPStammdaten", anzahl).c_str(),
                        anzahl == kWPumpen[2] ? " (under 50)" : "");
    }

private:
    void suche(const std::string& name, const char* titel)
    {
        auto& ms = m_ms[name];
        if (ms.empty())
            return;
        std::printf("%s:\n", titel);
        for (const auto& [anzahl, zeiten] : ms)
            std::printf("  %6d heat pumps: %8.1f ms, %5.1f us per heat pump%s\n", anzahl, Median(zeiten),
                        Median(zeiten) * 1e3 / anzahl, prozessor(name, anzahl).c_str());
        if (ms.count(kWPumpen[1]) && ms.count(kWPumpen[2])) {
            const double klein = Median(ms[kWPumpen[1]]) / kWPumpen[1];
            const double gross = Median(ms[kWPumpen[2]]) / kWPumpen[2];
            std::printf("  per heat pump, %d / %d: %.2f (at most 1.5); %d heat pumps: %.1f ms (under 200)\n",
                        kWPumpen[2], kWPumpen[1], gross / klein, kWPumpen[2], Median(ms[kWPumpen[2]]));
        }
    }

    // The median processor time of the fresh processes, where they measured it.
    std::string prozessor(const std::string& name, int anzahl)
    {
        const auto& cpu = m_cpu[name][anzahl];
        if (cpu.empty())
            return {};
        char text[64];
        std::snprintf(text, sizeof text, " (processor %.1f ms)", Median(cpu));
        return text;
    }

    std::map<std::string, std::map<int, std::vector<double>>> m_ms, m_cpu;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fw::Application app(argc, argv);
    // Every box is answered at once; the benchmark counts none.
    auto ui = std::make_shared<fw::ScriptedUi>();
    fw::ScriptedUi::setFailureHandler(
        [](const QString& message) { std::fprintf(stderr, "box: %s\n", qPrintable(message)); });
    fw::Ui::install(ui);
    if (argc == 4 && std::strcmp(argv[1], "--erstes") == 0)
        return ErstesMalHier(argv[2], std::atoi(argv[3]));
    std::printf("machine load (uptime) at the start: %s\n", MaschinenLast().c_str());
    benchmark::Initialize(&argc, argv);
    SuchBericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    return 0;
}
