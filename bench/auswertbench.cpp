// The yearly evaluation of the model fixture's project (tests/fixtures/models) with the fixture's
// heat sources: one probe, a probe and a collector, and outdoor air with an air heat pump, each a
// full year from July to June with the ground follow-up; and 200 evaluations of the probe project
// with the fixture's heat pumps in turn, as the dimensioning search runs them.

#include "tests/models/projektfake.h"
#include "tests/support/langtexts.h"

#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/services/globals.h>
#include <app/services/modellkontext.h>
#include <app/services/optionsmanager.h>
#include <app/services/wpdokument.h>

#include <datalib/datenconsumer.h>
#include <datalib/globalexports.h>
#include <datalib/resmanager.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmglobapp.h>

#include <framework/resourcemodule.h>
#include <framework/scriptedui.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString lesen(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// The sections of a fixture file without its comment lines; sections named in skip are left out.
QString abschnitte(const QString& text, const QStringList& skip)
{
    QString out;
    // Lines before the first section header belong to no section and are kept.
    bool drin = true;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u';'))
            continue;
        // The name is what stands between the brackets: for "[WPumpen]" the closing bracket is at
        // 8, so mid(1, 7) gives "WPumpen". The choice holds until the next header, so a skipped
        // section loses its header and all its entries.
        if (line.startsWith(u'['))
            drin = !skip.contains(line.mid(1, line.indexOf(u']') - 1));
        // Every kept line ends in a line feed, so a second file's text can be appended without its
        // first header running into the last line before it.
        if (drin)
            out += line + u'\n';
    }
    return out;
}

// The project document and application as the models see them.
class Kontext : public IModellKontext, public IWPDokument {
public:
    void SetAlleUngueltig() override {}
    // Answers for the heat pump that jahr() set last; wp must not be null here.
    float WPLeistungOhneKorr(int art, float quellTemp, float vorlauf) override
    {
        float out = 0.0f;
        wp->WPLeistungOhneKorr(art, quellTemp, vorlauf, out, -1.0f, -1.0f);
        return out;
    }
    bool IstDimModus() override { return false; }
    CHaus2* AktivesHaus() override { return haus; }
    IWPDokument* AktivesDokument() override { return this; }
    void BerechneProjektStill() override {}
    float GetAbluftVolumenstrom() override { return 150.0f; }
    float MomHeizbedarf(uint16_t month) override
    {
        float out = 0.0f;
        haus->MomHeizbedarf(month, out, true);
        return out;
    }

    // Neither pointer is owned. haus is set once by Umgebung's constructor, wp anew by each
    // jahr().
    CHaus2* haus = nullptr;
    CWPumpe2* wp = nullptr;
};

// Everything the benchmarks share: the models filled from a temporary database, the context they
// ask back through, and one engine whose results last until the next jahr().
struct Umgebung {
    QTemporaryDir dir;
    Kontext kontext;
    CHaus2 haus;
    CTarif2 tarif;
    modeltest::ProjektRecord projekt;
    CKombiWQuelle2 eineSonde;
    CKombiWQuelle2 zweiQuellen;
    CKombiWQuelle2 luft;
    std::vector<std::unique_ptr<CWPumpe2>> sole; // the heat pumps that suit a probe
    std::unique_ptr<CWPumpe2> luftWP;
    CAuswertManager engine;

    Umgebung()
    {
        // The scripted service comes first, so that boxes raised during the set-up are recorded
        // instead of shown; the empty handler lets the run go on.
        auto ui = std::make_shared<fw::ScriptedUi>();
        fw::ScriptedUi::setFailureHandler([](const QString&) {});
        fw::Ui::install(ui);
        CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        InitGlobalModul(std::make_shared<fw::MemoryResourceModule>(), nullptr, 0);
        loadLanguageTexts(QStringLiteral("en"));
        CResManager::setEntry(3609, u"Prüfort 12345 (D) (bib)"_qs);
        CResManager::setEntry(3621, u"(bib)"_qs);
        InitGlobaleTexte();

        QString text = abschnitte(lesen(QStringLiteral(TSM_FIXTURES_DIR "/models/projekt.txt")), {});
        // "Sole 8 kW_(bib)" is left out here but filled below, so it has to come from projekt.txt.
        text += abschnitte(
            lesen(QStringLiteral(TSM_FIXTURES_DIR "/models/waermepumpen.txt")),
            {QStringLiteral("BiboInfo"), QStringLiteral("WPumpen"), QStringLiteral("Sole 8 kW_(bib)")});
        const QString path = dir.filePath(QStringLiteral("tsmdaten.bib"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // FF FE is the byte order mark of UTF-16LE. The code units follow as they are in memory,
        // two bytes each, which needs a little-endian machine.
        f.write("\xFF\xFE", 2);
        f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        // Closing writes out what QFile still buffers, before the database is opened by its path.
        f.close();
        GlobalSetBiboDatei(CTsmString(path), 1);
        GetOptionsManager()->LoadOptions();
        // Set after LoadOptions, so that loading cannot put another value over it.
        GetOptionsManager()->SetLongOption(OPT_WarnQTemp1, 0);

        CTsmdatenProvider& provider = CTsmdatenProvider::get();
        provider.fill(haus, u"Testprojekt_HausX"_qs);
        provider.fill(tarif, u"Prüftarif_(bib)"_qs);
        provider.fill(projekt, u"Testprojekt"_qs);
        provider.fill(eineSonde, u"Testprojekt_WQX"_qs);
        provider.fill(zweiQuellen, u"Zwei_WQX"_qs);
        provider.fill(luft, u"Luft_WQX"_qs);
        // The order counts: sole.front(), the pump of the two single-year probe benchmarks, is the
        // first name here.
        for (const char16_t* name : {u"Sole 8 kW_(bib)", u"Direkt 8 kW_(bib)", u"Wasser 12 kW_(bib)"}) {
            sole.push_back(std::make_unique<CWPumpe2>());
            provider.fill(*sole.back(), CTsmString(name));
        }
        luftWP = std::make_unique<CWPumpe2>();
        provider.fill(*luftWP, u"Luft 9 kW_(bib)"_qs);
        kontext.haus = &haus;
        // The house has to be in the context before the first year runs, since MomHeizbedarf
        // dereferences it.
        IModellKontext::setInstance(&kontext);

        // Every case once: a box here would be timed in every iteration.
        jahr(eineSonde, *sole.front());
        jahr(zweiQuellen, *sole.front());
        jahr(luft, *luftWP);
        for (auto& wp : sole)
            jahr(eineSonde, *wp);
        // Prints the boxes of the set-up and of the trial years; boxes raised later, in the timed
        // loops, are not printed.
        for (const auto& box : ui->boxes())
            std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
    }

    // Runs one full evaluation. The context gets the same heat pump as the engine, or
    // WPLeistungOhneKorr would answer for the pump of the previous call.
    void jahr(CKombiWQuelle2& kombi, CWPumpe2& wp)
    {
        kontext.wp = &wp;
        engine.InitAuswertung(0, &projekt, &kombi, &wp, &haus, &tarif, CTsmString(), 0.0f);
        engine.DoAuswertung();
    }
};

Umgebung& umgebung()
{
    // Built on the first call, which each benchmark makes before its timed loop, so the set-up is
    // not timed. It happens once, however often the library calls the functions again to find the
    // number of iterations.
    static Umgebung u;
    return u;
}

void BM_JahrEineSonde(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.jahr(u.eineSonde, *u.sole.front());
        // Reading a result keeps the compiler from dropping the evaluation as unused.
        benchmark::DoNotOptimize(u.engine.SoleTemp[0]);
    }
}
BENCHMARK(BM_JahrEineSonde)->Unit(benchmark::kMicrosecond);

void BM_JahrZweiQuellen(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.jahr(u.zweiQuellen, *u.sole.front());
        benchmark::DoNotOptimize(u.engine.SoleTemp[0]);
    }
}
BENCHMARK(BM_JahrZweiQuellen)->Unit(benchmark::kMicrosecond);

void BM_JahrLuft(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.jahr(u.luft, *u.luftWP);
        benchmark::DoNotOptimize(u.engine.SoleTemp[0]);
    }
}
BENCHMARK(BM_JahrLuft)->Unit(benchmark::kMicrosecond);

// The dimensioning search: one year for each candidate heat pump.
void BM_200WaermepumpenEineSonde(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        for (size_t i = 0; i < 200; ++i) {
            // The pumps take turns: with three of them, i = 0, 1, 2, 3 picks 0, 1, 2, 0. Over 200
            // years the first two run 67 times and the third 66, the same mix in every iteration.
            u.jahr(u.eineSonde, *u.sole[i % u.sole.size()]);
            benchmark::DoNotOptimize(u.engine.HeizElEnergie[0]);
        }
    }
    // Counts single years, so the reported rate is per heat pump: 5 iterations give 1,000 items.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_200WaermepumpenEineSonde)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before the first benchmark calls umgebung(), which sets up the
    // services and models.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
