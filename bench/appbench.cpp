// The program as a planner starts it: start-up on a copy of the program folder to the shown main
// window, and for each example project of the sample database the project check with its
// calculation followed by the yearly summation.

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/mainframe.h>
#include <app/services/fehler.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/korvexlistid.h>
#include <datalib/resmanager.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmglobapp.h>
#include <framework/application.h>
#include <framework/commandregistry.h>
#include <framework/documentregistry.h>
#include <framework/modulelibrary.h>
#include <framework/scriptedui.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// A copy of the program's folder with its resource libraries and sample database.
class ProgrammOrdner {
public:
    ProgrammOrdner()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("runtime"));
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toLocal8Bit());
        for (const char* f : {"tsmeditres.so", "tsmeditreseng.so", "tsmeditresita.so", "tsmdaten.bib"})
            QFile::copy(QStringLiteral(TSM_BIN_DIR "/") + QLatin1String(f), m_dir.filePath(QLatin1String(f)));
        fw::setProgramFolder(m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

// Starts the program and ends it again.
class Programm {
public:
    Programm()
    {
        CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        m_app = std::make_unique<CKorvexApp>();
        m_ok = m_app->InitInstance({QStringLiteral("-PL"), QStringLiteral("9")});
    }
    ~Programm()
    {
        for (fw::Document* d : fw::DocumentRegistry::instance().documents())
            d->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app->ExitInstance();
        m_app.reset();
        GetOptionsManager()->DeleteAllOptions();
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        CResManager::freeRes();
        fw::CommandRegistry::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool ok() const { return m_ok; }
    CKorvexApp& app() { return *m_app; }

private:
    std::unique_ptr<CKorvexApp> m_app;
    bool m_ok = false;
};

void BM_StartBisHauptfenster(benchmark::State& state)
{
    ProgrammOrdner ordner;
    for (auto _ : state) {
        Programm programm;
        if (!programm.ok() || !programm.app().GetMainFrame()->isVisible()) {
            state.SkipWithError("start-up failed");
            break;
        }
    }
}
BENCHMARK(BM_StartBisHauptfenster)->Unit(benchmark::kMillisecond)->Iterations(10);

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
