// The program as a planner starts it: start-up on a copy of the program folder to the shown main
// window, for each example project of the sample database the project check with its calculation
// followed by the yearly summation, and the design assistant's search of a library of 200 heat
// pumps.

#include "programm.h"
#include "programmordner.h"

#include <app/controls/dlgprogress.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/mainframe.h>
#include <app/models/wpumpe2.h>
#include <app/pages/dimregeln.h>
#include <app/services/fehler.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmstringarray.h>
#include <framework/application.h>
#include <framework/scriptedui.h>
#include <tests/support/bibdatei.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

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

// The sample's 15 heat pumps and 185 copies of them under other names.
QByteArray MitZweihundertWPumpen(const QByteArray& bib)
{
    QString text = BibText(bib);
    const qsizetype start = text.indexOf(QStringLiteral("[WPumpen]\n")) + 10;
    const QStringList vorlagen =
        text.mid(start, text.indexOf(QStringLiteral("\n["), start) - start).split(u'\n', Qt::SkipEmptyParts);
    QByteArray neu = bib;
    for (qsizetype v = 0; v < vorlagen.size(); ++v) {
        QStringList kopien;
        for (qsizetype k = v; k < 185; k += vorlagen.size())
            kopien << QStringLiteral("%1 copy %2").arg(vorlagen[v]).arg(k);
        neu = BibMitKopien(neu, QStringLiteral("WPumpen"), vorlagen[v], kopien);
    }
    return neu;
}

// The design assistant's search for brine/water heat pumps for the probe project: every heat
// pump of the library tested behind the progress dialog, then thinned to families and sorted.
void BM_WPSuche(benchmark::State& state)
{
    ProgrammOrdner ordner(MitZweihundertWPumpen);
    Programm programm;
    CKorvexDoc* doc = programm.app().OpenDocumentFile(CTsmString(u"Example new build probes_(bib)"));
    CTsmStringArray liste;
    programm.app().GetWPumpenListe(liste, 1);
    QStringList kandidaten;
    for (int i = 0; i < liste.GetSize(); ++i)
        kandidaten << liste.GetAt(i);
    if (!doc || kandidaten.size() != 200) {
        state.SkipWithError("no project or not 200 heat pumps");
        return;
    }
    const int nat = DimGanzzahl(doc->GetHaus().GetNormAussenTemp().GetFloatVal());
    float quellTemp = 0.0f, vorlauf = 0.0f, leistung = 0.0f;
    doc->GetDimDaten(0, nat, false, false, 1, &quellTemp, &vorlauf, &leistung, false,
                     doc->QuelleOderNull(true), nullptr, false);
    const float hausVorlauf = doc->GetHaus().getWert(DID_HeizVorlauf).GetFloatVal();
    const float hausRuecklauf = doc->GetHaus().getWert(DID_HeizRuecklauf).GetFloatVal();
    QStringList familien;
    for (auto _ : state) {
        CDlgProgress fortschritt(0, static_cast<int>(kandidaten.size()), 1, CTsmString(u"search"));
        fortschritt.CreateModeless(true, nullptr);
        std::vector<SDimWPTreffer> treffer;
        DimSucheWPumpen(
            kandidaten,
            [&fortschritt] {
                fortschritt.StepIt();
                fortschritt.PumpMessages();
                return !fortschritt.m_bCancelled;
            },
            [&](const QString& name, float& heizLeistung) {
                return CWPumpe2::PasstZuDimDaten(CTsmString(name), heizLeistung, 0, 0,
                                                 static_cast<float>(nat), false, 1, false,
                                                 static_cast<float>(nat), quellTemp, hausVorlauf, vorlauf,
                                                 hausRuecklauf, leistung, 0.0f, 0.0f, false);
            },
            treffer);
        fortschritt.CloseDialog();
        familien = DimWPFamilien(treffer);
        DimSortiereWPumpen(familien);
        benchmark::DoNotOptimize(familien);
    }
    if (familien.isEmpty())
        state.SkipWithError("no heat pump found");
}
BENCHMARK(BM_WPSuche)->Unit(benchmark::kMillisecond);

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
