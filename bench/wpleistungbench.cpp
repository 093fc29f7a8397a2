// The output of one heat pump from its performance table over a sweep of 10,000 operating points
// (source temperature -15 to 20 °C, flow temperature 25 to 60 °C): heating output without the
// spread correction, and the source output with it (which computes the electrical input as well).

#include <app/models/wpumpe2.h>
#include <app/services/optionsmanager.h>

#include <datalib/globalexports.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmglobapp.h>

#include <framework/resourcemodule.h>
#include <framework/scriptedui.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

struct Punkt {
    float quelle;
    float vorlauf;
};

// A brine/water heat pump with twelve rows from -10 to 25 °C in the library file.
struct Umgebung {
    // Declared first and so destroyed last: the folder and the library file in it are removed only
    // after the heat pump is gone.
    QTemporaryDir dir;
    std::unique_ptr<CWPumpe2> wp;
    std::vector<Punkt> punkte;

    // Runs in a fixed order: the library file is written and closed before it is set, and it is
    // set before the options are loaded and the heat pump is filled by its section name.
    Umgebung()
    {
        fw::Ui::install(std::make_shared<fw::ScriptedUi>());
        CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        InitGlobalModul(std::make_shared<fw::MemoryResourceModule>(), nullptr, 0);
        QString text = QStringLiteral("[BiboInfo]\nVersion=4.2.8\n[WPumpen]\nBench_(bib)\n[Bench_(bib)]\n"
                                      "MedienTyp=0\nMaxInterpolTempSO=25\nTempDiffVerfluess=10\n");
        // Row i lies at -10 + 3i °C. Row 0 has heating outputs 6.0 and 5.6 and electrical inputs
        // 1.7 and 2.3, so it starts with the ratios 3.529 and 2.435 and holds the differences 4.3
        // and 3.3 as source outputs.
        for (int i = 0; i < 12; ++i) {
            const float t = -10.0f + 3.0f * static_cast<float>(i);
            const float h35 = 8.0f + 0.2f * t, h2 = 7.4f + 0.18f * t;
            const float e35 = 1.8f + 0.01f * t, e2 = 2.4f + 0.01f * t;
            text += QStringLiteral("LeistDaten%1=%2#%3#%4#%5#%6#%7#%8#%9#%10#50#62#0#\n")
                        .arg(i)
                        .arg(h35 / e35, 0, 'f', 3)
                        .arg(h2 / e2, 0, 'f', 3)
                        .arg(t, 0, 'f', 0)
                        .arg(h35, 0, 'f', 3)
                        .arg(h2, 0, 'f', 3)
                        .arg(e35, 0, 'f', 3)
                        .arg(e2, 0, 'f', 3)
                        .arg(h35 - e35, 0, 'f', 3)
                        .arg(h2 - e2, 0, 'f', 3);
        }
        const QString path = dir.filePath(QStringLiteral("tsmdaten.bib"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The byte-order mark says little-endian, while the next write copies the code units in
        // the host's order, so the two agree on a little-endian host. The size is doubled because
        // it counts 16-bit units.
        f.write("\xFF\xFE", 2);
        f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        f.close();
        GlobalSetBiboDatei(CTsmString(path), 1);
        GetOptionsManager()->LoadOptions();
        GetOptionsManager()->SetLongOption(OPT_WarnQTemp1, 0);
        wp = std::make_unique<CWPumpe2>();
        CTsmdatenProvider::get().fill(*wp, CTsmString(u"Bench_(bib)"));
        // A grid of 100 by 100 points in steps of 0.35 K; the last one is 19.65 °C source and
        // 59.65 °C flow.
        for (int i = 0; i < 100; ++i) {
            for (int j = 0; j < 100; ++j)
                punkte.push_back(
                    {-15.0f + 0.35f * static_cast<float>(i), 25.0f + 0.35f * static_cast<float>(j)});
        }
    }
};

// Built on the first call, which a benchmark makes before its timed loop, so the setup is not
// measured. Both benchmarks share the one heat pump.
Umgebung& umgebung()
{
    static Umgebung u;
    return u;
}

void BM_HeizleistungOhneKorrektur(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        float summe = 0;
        for (const Punkt& p : u.punkte) {
            float out = 0;
            u.wp->WPLeistungOhneKorr(CWPumpe2::WP_HEIZ, p.quelle, p.vorlauf, out, -1, -1);
            summe += out;
        }
        // Using the sum keeps the compiler from dropping the calls whose results feed it.
        benchmark::DoNotOptimize(summe);
    }
    // Counts operating points, not sweeps, so the reported rate is points per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(u.punkte.size()));
}
BENCHMARK(BM_HeizleistungOhneKorrektur)->Unit(benchmark::kMillisecond);

void BM_QuellenleistungMitKorrektur(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        float summe = 0;
        for (const Punkt& p : u.punkte) {
            float out = 0;
            // Only the two temperatures of the point vary; the other inputs stay fixed over the
            // sweep.
            u.wp->WPLeistung(CWPumpe2::WP_QUELLE, p.quelle, p.vorlauf, 35, 28, out, -1, -1);
            summe += out;
        }
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(u.punkte.size()));
}
BENCHMARK(BM_QuellenleistungMitKorrektur)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, since they build the Qt-based environment.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
