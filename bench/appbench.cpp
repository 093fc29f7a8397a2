// The program as a planner starts it: start-up on a copy of the program folder to the shown main
// window, for each example project of the sample database the project check with its calculation
// followed by the yearly summation, and the design assistant's search until its list is shown.
// Start-up and search run on the sample (15 heat pumps) and on the sample grown to 1,500 and
// 10,000 heat pumps; after the figures, the search's cost per heat pump at each size.

#include "benchbericht.h"
#include "dimsuche.h"
#include "programm.h"
#include "programmordner.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/mainframe.h>
#include <app/pages/dimpage.h>
#include <framework/application.h>
#include <framework/propertysheet.h>
#include <framework/scriptedui.h>
#include <tests/support/grossebib.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QListWidget>

#include <cstdio>
#include <map>
#include <memory>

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

// After the figures: the search's time per heat pump at each size, and how it grows.
class SuchBericht : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_name.function_name != "BM_WPSuche" || r.run_type != Run::RT_Iteration ||
                r.iterations == 0 || r.error_occurred)
                continue;
            const int anzahl = std::stoi(r.run_name.args.substr(r.run_name.args.find(':') + 1));
            m_ms[anzahl].push_back(r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations));
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nDesign assistant's search, until shown (machine load: %s):\n",
                    MaschinenLast().c_str());
        for (const auto& [anzahl, ms] : m_ms)
            std::printf("  %6d heat pumps: %8.1f ms, %5.1f us per heat pump\n", anzahl, Median(ms),
                        Median(ms) * 1e3 / anzahl);
        if (m_ms.count(kWPumpen[1]) && m_ms.count(kWPumpen[2])) {
            const double klein = Median(m_ms[kWPumpen[1]]) / kWPumpen[1];
            const double gross = Median(m_ms[kWPumpen[2]]) / kWPumpen[2];
            std::printf("  per heat pump, %d / %d: %.2f (at most 1.5); %d heat pumps: %.1f ms (under 200)\n",
                        kWPumpen[2], kWPumpen[1], gross / klein, kWPumpen[2], Median(m_ms[kWPumpen[2]]));
        }
    }

private:
    std::map<int, std::vector<double>> m_ms;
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
    std::printf("machine load (uptime) at the start: %s\n", MaschinenLast().c_str());
    benchmark::Initialize(&argc, argv);
    SuchBericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    return 0;
}
