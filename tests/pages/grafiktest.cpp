/*
 * Checks the cost, economic and house charts by feeding them fixed values and reading back their
 * series, categories, axis, legend and error messages. A chart is built on a page that holds a
 * frame control, initialised with that control's id, and then given its data, in that order. A
 * value that is not drawn reads back as DBL_MAX. Message boxes are announced to testUi() before
 * the action that raises them. The last fixture repeats its test per language, renders the charts
 * and measures where the glyphs of the category labels land.
 */
#include "support/appfixture.h"

#include <app/models/korvexergebnisse.h>
#include <app/pages/dlgbkgrafik.h>
#include <app/pages/dlgwigrafik.h>
#include <app/pages/grafikbkv.h>
#include <app/pages/grafikhausergs.h>
#include <app/pages/grafikhelfer.h>
#include <app/pages/grafikwiv.h>
#include <app/services/fehler.h>
#include <datalib/texthelpers.h>
#include <framework/controlid.h>
#include <framework/textformat.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>

#include <cfloat>
#include <functional>
#include <memory>

namespace {

// The value axes of the cost and house charts: ticks from 0 to the largest value, every second
// one in a compact chart.
TEST(GrafikSkalaTest, TicksFromZeroToTheLargestValue)
{
    // In each row max is rundung times intervalle, so the three expectations describe one axis:
    // 6500 gives 7 steps of 1000, which is 7000.
    struct Case {
        double groesster;
        bool kompakt;
        double max;
        double rundung;
        int intervalle;
    };
    // 1800 lies on a tick of 200, so the full axis stops right there. Doubling the step to 400
    // puts ticks at 1600 and 2000, and the axis must take the higher one to hold the value. In the
    // same way 6500 ends at 7000 in steps of 1000 but at 8000 in steps of 2000.
    const Case cases[] = {
        {1800, false, 1800, 200, 9},
        {1800, true, 2000, 400, 5},
        {7300, false, 8000, 1000, 8},
        {7300, true, 8000, 2000, 4},
        {6500, false, 7000, 1000, 7},
        {6500, true, 8000, 2000, 4},
        // Nothing to show: the range is widened to a width of 1.
        {0, false, 1, 0.1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groesster);
        SCOPED_TRACE(c.kompakt);
        const SGrafikSkala s = BerechneGrafikSkala(0.0, c.groesster, true, c.kompakt);
        ASSERT_TRUE(s.gesetzt);
        EXPECT_DOUBLE_EQ(s.min, 0.0);
        // Compared with a tolerance because a step such as 0.1 has no exact binary form.
        EXPECT_NEAR(s.max, c.max, 1e-9);
        EXPECT_NEAR(s.rundung, c.rundung, 1e-9);
        EXPECT_EQ(s.intervalle, c.intervalle);
    }
    // Source temperatures keep their own lower end.
    const SGrafikSkala t = BerechneGrafikSkala(-3.0, 12.0, false, false);
    // Eight steps of 2 span -4 to 12: -3 is rounded down to the next tick, while 12 already lies
    // on one.
    EXPECT_DOUBLE_EQ(t.min, -4.0);
    EXPECT_DOUBLE_EQ(t.max, 12.0);
    EXPECT_EQ(t.intervalle, 8);
}

// A page with one frame control for a chart to take the place of.
struct Rahmen {
    // The width is the one thing that varies between tests, because it decides whether a chart is
    // compact. The height stays at 200.
    explicit Rahmen(int breite)
    {
        // The label is a child of the page, so the page deletes it. Charts created with new on the
        // same page are released the same way, which is why no test deletes them.
        rahmen = new QLabel(&seite);
        rahmen->setGeometry(0, 0, breite, 200);
        // InitGrafik finds the frame by this id. Without it the chart reports that it could not be
        // created, as MissingFrameIsReported shows.
        fw::setControlId(rahmen, CKostenGrafikDlg::IDC_GRAFIK);
    }
    QWidget seite;
    QLabel* rahmen;
};

// Starts the application for each test and reads a chart's contents through static helpers, which
// take the chart as a parameter and so serve the three chart classes alike.
class GrafikTest : public AppFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up before starte(). If the start fails, the fatal assertion keeps
        // the test body from running.
        AppFixture::SetUp();
        ASSERT_TRUE(starte());
    }

    // Reads the first anzahl labels without asking the chart how many it has, so the caller has to
    // pass the number it expects.
    static QStringList Kategorien(CHMXChart& c, int anzahl)
    {
        QStringList namen;
        for (int i = 0; i < anzahl; ++i) {
            CTsmString name;
            c.GetXScaleLabel(i, name);
            namen << name;
        }
        return namen;
    }
    static double Wert(CHMXChart& c, int reihe, int index)
    {
        // GetData hands the value back through its last parameter. The start value is what a
        // caller sees if nothing is written, so 0.0 is not the mark of an empty slot; that is
        // DBL_MAX.
        double v = 0.0;
        c.GetData(reihe, index, v);
        return v;
    }
    // The series that hold at least one value to draw.
    static QList<int> GezeichneteReihen(CHMXChart& c)
    {
        // Searches up to kMaxDatasets rather than GetMaxDataset(), so a value left in a series
        // beyond the ones in use is found too.
        QList<int> reihen;
        for (int reihe = 0; reihe < CHMXChart::kMaxDatasets; ++reihe)
            for (int i = 0; i < c.GetDatasetSize(reihe); ++i)
                if (CHMXDataset::IsValue(Wert(c, reihe, i))) {
                    reihen << reihe;
                    // One drawable value is enough; leaving the inner loop here keeps a series
                    // from being listed twice.
                    break;
                }
        return reihen;
    }
    // The texts of the legend, one per series it names.
    static QStringList Legende(CHMXChart& c)
    {
        QStringList texte;
        // An unnamed series gives an empty entry instead of being skipped. Comparing with a list
        // of one text therefore also proves that GetMaxDataset() is 1.
        for (int reihe = 0; reihe < c.GetMaxDataset(); ++reihe) {
            CTsmString text;
            c.GetLegend(reihe, text);
            texte << text;
        }
        return texte;
    }
};

TEST_F(GrafikTest, OperatingCostsOneBarPerChosenSystem)
{
    // The expectations that depend on the width: 400 gives the full chart and 200 the compact one,
    // with the limit at 230.
    struct Case {
        int breite;
        double max;
        int intervalle;
        const char* eigener;
    };
    // Heat pump 1200, oil 1800, gas 1500, a user-named carrier whose flag is off although it has
    // costs, and the carrier's name whole (cut in a compact chart).
    for (const Case& c : {Case{400, 1800, 9, "Wood heating"}, Case{200, 2000, 5, "Wood."}}) {
        SCOPED_TRACE(c.breite);
        // Created anew in each round, so the second chart finds an untouched frame and the first
        // one is gone together with its page.
        Rahmen r(c.breite);
        auto* grafik = new CGrafikBKV(&r.seite);
        ASSERT_TRUE(grafik->InitGrafik(CKostenGrafikDlg::IDC_GRAFIK, &r.seite));
        EXPECT_EQ(grafik->IstKompakt(), c.breite < 230);
        const float kosten[6] = {1200, 1800, 1500, 9000, 0, 0};
        // The fourth system costs 9000 but is switched off. If its flag were ignored, it would add
        // a category and push the axis far beyond 1800.
        const bool an[6] = {true, true, true, false, false, false};
        grafik->SetKostenDaten(kosten, an, 0);
        EXPECT_EQ(Kategorien(*grafik, 3), (QStringList{"Heat pump", "Oil", "Gas"}));
        EXPECT_EQ(grafik->GetDatasetSize(0), 3);
        EXPECT_DOUBLE_EQ(Wert(*grafik, 0, 1), 1800.0);
        EXPECT_DOUBLE_EQ(grafik->GetYMin(), 0.0);
        EXPECT_DOUBLE_EQ(grafik->GetYMax(), c.max);
        EXPECT_EQ(grafik->GetYGridCount(), c.intervalle);
        // A compact chart's title is a single space, not an empty string, so isEmpty() would be
        // the wrong test for it. The axis text below really is empty.
        EXPECT_EQ(grafik->GetTitle(),
                  c.breite < 230 ? QStringLiteral(" ") : QStringLiteral("Comparison of running costs"));
        EXPECT_EQ(grafik->GetYAxisText().isEmpty(), c.breite < 230);

        // With the flag on, the user-named carrier becomes the fourth category, at index 3. Its
        // label is what differs between the two widths.
        const bool alle[6] = {true, true, true, true, false, false};
        grafik->SetKostenDaten(kosten, alle, 0);
        CTsmString eigener;
        grafik->GetXScaleLabel(3, eigener);
        EXPECT_EQ(eigener, QString::fromLatin1(c.eigener));
    }
}

TEST_F(GrafikTest, OperatingCostsWithoutSystemsOrWithoutCost)
{
    Rahmen r(400);
    auto* grafik = new CGrafikBKV(&r.seite);
    grafik->InitGrafik(CKostenGrafikDlg::IDC_GRAFIK, &r.seite);
    const float kosten[6] = {500, kKeinKostenwert, 300, 0, 0, 0};
    const bool keins[6] = {};
    // With no system chosen there is no bar, and the axis falls back to a width of 1, as it does
    // for a largest value of 0.
    grafik->SetKostenDaten(kosten, keins, 0);
    EXPECT_EQ(grafik->GetDatasetSize(0), 0);
    EXPECT_DOUBLE_EQ(grafik->GetYMax(), 1.0);
    // A cost that cannot be given keeps its category without a bar and stays out of the axis.
    const bool drei[6] = {true, true, true, false, false, false};
    // The second system is chosen but has no cost value. It must stay at index 1, otherwise the
    // bar of 300 would move under the wrong name. The axis ends at 500, so the marker value did
    // not count as a cost.
    grafik->SetKostenDaten(kosten, drei, 0);
    EXPECT_EQ(Wert(*grafik, 0, 1), DBL_MAX);
    EXPECT_DOUBLE_EQ(grafik->GetYMax(), 500.0);
    EXPECT_FALSE(grafik->RenderImage().isNull());

    // Bars lying down: heat pump at the bottom.
    GetOptionsManager()->SetLongOption(OPT_KVhorizontal, 1);
    Rahmen quer(400);
    auto* liegend = new CGrafikBKV(&quer.seite);
    liegend->InitGrafik(CKostenGrafikDlg::IDC_GRAFIK, &quer.seite);
    int stil = 0;
    liegend->GetDatasetStyle(0, stil);
    EXPECT_EQ(stil, 3);
    EXPECT_FALSE(liegend->IsVertical());
}

TEST_F(GrafikTest, MissingFrameIsReported)
{
    QWidget leer;
    // The chart lives on the stack although it has a parent. It is declared after the page and so
    // destroyed first, which takes it out of the page's children; in the other order the page
    // would delete it a second time.
    CGrafikBKV grafik(&leer);
    EXPECT_EQ(failingBoxTexts([&] { grafik.InitGrafik(CKostenGrafikDlg::IDC_GRAFIK, &leer); }, 1),
              QStringList{"Could not create chart/diagram!"});
}

// The heat pump is charted at its value plus the amount its dialog adds. Without an active
// project the caption stays empty after the application's message; the chart is still drawn.
TEST_F(GrafikTest, ChartDialogsAddTheExtraToTheHeatPump)
{
    const float werte[6] = {1000, 1800, 1500, 0, 0, 0};
    const bool an[6] = {true, true, true, false, false, false};
    // One announcement for each of the two dialogs below. The message comes up during
    // construction, so both have to be queued before the first dialog is built.
    testUi().expectBox(fw::IDOK, QStringLiteral("No current project"));
    testUi().expectBox(fw::IDOK, QStringLiteral("No current project"));
    CDlgBKGrafik bk(werte, an, 250);
    ASSERT_TRUE(bk.hasWindow());
    EXPECT_TRUE(bk.windowTitle().isEmpty());
    EXPECT_FALSE(bk.GetGrafik()->isHidden());
    // 1000 plus the extra 250. The other systems stay as given, so oil with 1800 still sets the
    // top of the axis further down.
    EXPECT_DOUBLE_EQ(Wert(*bk.GetGrafik(), 0, 0), 1250.0);
    CDlgWiGrafik wi(werte, an, 250, txt::InvestmentCostsComparison);
    ASSERT_TRUE(wi.hasWindow());
    CGrafikWIV& w = *wi.GetGrafik();
    EXPECT_DOUBLE_EQ(Wert(w, 0, 0), 1250.0);
    // One total per system, and the legend names that series alone.
    EXPECT_EQ(GezeichneteReihen(w), QList<int>{0});
    EXPECT_EQ(Legende(w), QStringList{"Total costs per year"});
    EXPECT_DOUBLE_EQ(w.GetYMax(), 1800.0);

    // Each closes with the OK button of its own row of buttons under the chart.
    for (CKostenGrafikDlg* dlg : {static_cast<CKostenGrafikDlg*>(&bk), static_cast<CKostenGrafikDlg*>(&wi)}) {
        auto* ok = dlg->item<QPushButton>(fw::IDOK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        ASSERT_NE(dlg->GetDlgItem(CKostenGrafikDlg::IDC_GRAFIK), nullptr);
        // Compares the button's top with the bottom of the control that carries the chart's id, so
        // a button overlapping the chart would fail.
        EXPECT_GT(ok->geometry().top(), dlg->GetDlgItem(CKostenGrafikDlg::IDC_GRAFIK)->geometry().bottom());
    }
    testUi().expectBox(fw::IDOK, QStringLiteral("No current project"));
    CDlgBKGrafik modal(werte, an, 0, nullptr);
    // The handler plays the user once DoModal opens the dialog. It has to click first and read
    // result() afterwards, because the click is what sets the result.
    testUi().expectModal([](QDialog* d) {
        static_cast<fw::Dialog*>(d)->item<QPushButton>(fw::IDOK)->click();
        return d->result();
    });
    EXPECT_EQ(modal.DoModal(), fw::IDOK);

    // A picture that cannot be written: the chart's error, then the dialog's own text; the
    // name stays as it was.
    CTsmString name = QStringLiteral("alt");
    // The lambdas have different types, so each is wrapped in std::function to make a list of one
    // type. They hold references to the dialogs and to name, and run only while those exist.
    for (const std::function<bool()>& schreibe :
         {std::function<bool()>([&] { return bk.SaveGrafik(pfad(QStringLiteral("fehlt/x.doc")), name); }),
          std::function<bool()>([&] { return wi.SaveGrafik(pfad(QStringLiteral("fehlt/x.doc")), name); })}) {
        // The folder of the path does not exist, so writing fails. Both boxes are queued again in
        // each round because each call raises its own pair.
        testUi().expectBox(fw::IDOK, QStringLiteral("Error when showing chart"));
        testUi().expectBox(fw::IDOK, QStringLiteral("Chart with building results not saved!"));
        EXPECT_FALSE(schreibe());
        EXPECT_EQ(name, QStringLiteral("alt"));
    }
}

TEST_F(GrafikTest, EconomicChartCompact)
{
    Rahmen r(180);
    auto* grafik = new CGrafikWIV(&r.seite);
    grafik->InitGrafik(CKostenGrafikDlg::IDC_GRAFIK, txt::InvestmentCostsComparison, &r.seite);
    EXPECT_TRUE(grafik->IstKompakt());
    EXPECT_EQ(grafik->GetTitle(), QStringLiteral(" "));
    EXPECT_TRUE(grafik->GetYAxisText().isEmpty());
    // Only the first and the last system are on. Their categories move together to index 0 and 1,
    // and the return value of 2 is the number of systems charted, not the highest index.
    const float werte[6] = {3000, 0, 0, 0, 0, 2500};
    const bool an[6] = {true, false, false, false, false, true};
    EXPECT_EQ(grafik->SetSystemWerte(werte, an, 0), 2);
    EXPECT_EQ(Kategorien(*grafik, 2), (QStringList{"Heat pump", "Electr. Direct"}));
    EXPECT_DOUBLE_EQ(grafik->GetYMax(), 3000.0);
    // Three steps of 1000 up to the largest value of 3000.
    EXPECT_EQ(grafik->GetYGridCount(), 3);
}

// The document as the house chart reads it: the month's heating power and hot-water demand.
class HausDoc : public CKorvexDoc {
public:
    // Both arrays start at zero, so a test sets only the months it is about. Index 0 is the first
    // month.
    float leistung[12] = {};
    float wasser[12] = {};
    // Makes the hot-water step throw while the heating step still works, so a test can see what
    // survives a failure halfway.
    bool wasserFehler = false;

    float MomHeizbedarf(uint16_t monat) override { return leistung[monat]; }
    void MonatlicherWWbedarf(float out[12]) override
    {
        if (wasserFehler)
            ThrowFehler(txt::DataMissingOrWrong, u"HausDoc");
        // The caller owns the array of 12 values and it has to be filled completely, zero months
        // included.
        std::copy(wasser, wasser + 12, out);
    }
};

TEST_F(GrafikTest, HouseChartMonths)
{
    HausDoc doc;
    // These two values lie on either side of the limit below which a month counts as not heated.
    doc.leistung[0] = 0.01f;
    doc.leistung[1] = 0.02f;
    doc.leistung[2] = 5.0f;
    doc.wasser[2] = 180.0f;
    Rahmen r(400);
    auto* grafik = new CGrafikHausErgs(&r.seite);
    ASSERT_TRUE(grafik->InitGrafik(&doc, CKostenGrafikDlg::IDC_GRAFIK, &r.seite));
    CKorvexErgebnisse e;
    // Five different amounts that add up to 100. If one array were left out, the sum would be 98,
    // 92, 80, 70 or 60, so the failing number tells which one is missing.
    e.SolarWWGedeckt[6] = 40.0f;
    e.SolarHeizGedeckt[6] = 30.0f;
    e.SolarInQuelle1[6] = 20.0f;
    e.SolarInQuelle2[6] = 8.0f;
    e.SolarAlsQuelle[6] = 2.0f;
    e.SolarWWGedeckt[7] = 0.1f;
    // An array of zeros, not a null pointer. Both further inputs of UpdateGrafik get it, and the
    // fourth series stays without values.
    const float null[12] = {};
    ASSERT_TRUE(grafik->UpdateGrafik(e, null, null));
    // 0.01 kW is no heating; 0.02 kW over 720 hours is 14.4 kWh.
    EXPECT_EQ(Wert(*grafik, 0, 0), DBL_MAX);
    EXPECT_NEAR(Wert(*grafik, 0, 1), 14.4, 1e-4);
    // 5 kW over the same 720 hours. The tolerances allow for the float inputs, which cannot hold a
    // value such as 0.02 exactly.
    EXPECT_NEAR(Wert(*grafik, 0, 2), 3600.0, 1e-3);
    EXPECT_DOUBLE_EQ(Wert(*grafik, 1, 2), 180.0);
    EXPECT_EQ(Wert(*grafik, 1, 3), DBL_MAX);
    // The solar input of a month is its five arrays; 0.1 kWh is none.
    EXPECT_NEAR(Wert(*grafik, 2, 6), 100.0, 1e-4);
    EXPECT_EQ(Wert(*grafik, 2, 7), DBL_MAX);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(Wert(*grafik, 3, m), DBL_MAX);
    CTsmString legende;
    grafik->GetLegend(0, legende);
    EXPECT_EQ(legende, QStringLiteral("Heating"));
    // Eight steps of 500; the month with 3600 kWh needs an axis beyond 3500.
    EXPECT_EQ(grafik->GetYMax(), 4000.0);
    EXPECT_EQ(grafik->GetYGridCount(), 8);
    EXPECT_FALSE(grafik->RenderImage().isNull());
}

TEST_F(GrafikTest, HouseChartWithoutHeatingMonthsHasNoHeatingLegend)
{
    HausDoc doc;
    // Only hot water is given, so UpdateGrafik succeeds while the heating series has nothing to
    // show.
    doc.wasser[0] = 100.0f;
    Rahmen r(400);
    auto* grafik = new CGrafikHausErgs(&r.seite);
    grafik->InitGrafik(&doc, CKostenGrafikDlg::IDC_GRAFIK, &r.seite);
    const float null[12] = {};
    ASSERT_TRUE(grafik->UpdateGrafik(CKorvexErgebnisse(), null, null));
    CTsmString legende;
    grafik->GetLegend(0, legende);
    // The name goes together with the bars: a series without a heated month must not leave an
    // entry in the legend.
    EXPECT_TRUE(legende.isEmpty());
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(Wert(*grafik, 0, m), DBL_MAX);
}

TEST_F(GrafikTest, HouseChartFailingStepHidesTheChart)
{
    HausDoc doc;
    doc.leistung[0] = 3.0f;
    doc.wasserFehler = true;
    Rahmen r(400);
    // A child added to a page that is already visible stays hidden until it is shown itself. The
    // check before the update therefore proves that the chart was on display, which gives the
    // later isHidden() its meaning.
    r.seite.show();
    auto* grafik = new CGrafikHausErgs(&r.seite);
    grafik->InitGrafik(&doc, CKostenGrafikDlg::IDC_GRAFIK, &r.seite);
    ASSERT_FALSE(grafik->isHidden());
    // First the cause, then a box that names the step that failed. The second text is only a part
    // of the message, whose beginning is checked below.
    testUi().expectBox(fw::IDOK, QStringLiteral("Required data missing"));
    testUi().expectBox(fw::IDOK, QStringLiteral("UpdateMonatlicherWWbedarf"));
    const float null[12] = {};
    EXPECT_FALSE(grafik->UpdateGrafik(CKorvexErgebnisse(), null, null));
    EXPECT_TRUE(grafik->isHidden());
    EXPECT_TRUE(testUi().boxes().last().text.startsWith(QStringLiteral("Could not compute results")));
    // The step before the failure keeps its values.
    EXPECT_NEAR(Wert(*grafik, 0, 0), 2160.0, 1e-3);
}

TEST_F(GrafikTest, HouseChartNeedsADocument)
{
    Rahmen r(400);
    CGrafikHausErgs grafik(&r.seite);
    // A null document must end in one message box, not in a crash. The chart is on the stack,
    // after the page it belongs to, so it is destroyed before that page.
    EXPECT_EQ(failingBoxTexts([&] { grafik.InitGrafik(nullptr, CKostenGrafikDlg::IDC_GRAFIK, &r.seite); }, 1),
              QStringList{"Exception"});
}

// The category labels of the charts in every language: each lies inside the chart's frame with the
// glyphs of all its lines, under the axis (beside it, lying down) in its own slot, and shows the
// whole name.
class GrafikSprachenTest : public AppFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The language is chosen by a start argument, so the application has to be started with it.
    // GrafikTest starts without arguments and cannot serve as the base here.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(starte({QStringLiteral("-PL"), QString::fromLatin1(GetParam())}));
    }

    // The lines a label is drawn in.
    static QStringList Zeilen(const CHMXChart::TextPlace& p)
    {
        // Breaks lines only if the chart's own draw format asks for it; otherwise the count would
        // not match what was drawn.
        const bool umbrechen = p.format & fw::DT_WORDBREAK;
        QStringList zeilen;
        for (const QString& absatz : p.text.split(u'\n')) {
            QTextLayout layout(absatz, p.font);
            QTextOption option;
            option.setWrapMode(umbrechen ? QTextOption::WordWrap : QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
                // The width decides how much text the line takes, so it has to be set before the
                // start and length are read.
                zeile.setLineWidth(p.box.width());
                zeilen << absatz.mid(zeile.textStart(), zeile.textLength());
            }
            layout.endLayout();
        }
        return zeilen;
    }

    // Returns void because the fatal assertions inside need that. They leave only this helper, so
    // a caller goes on with its next chart after a failure.
    static void PruefeKategorien(CHMXChart& c, const QStringList& namen)
    {
        // The picture is drawn first, and the label places and the layout are read afterwards.
        ASSERT_FALSE(c.RenderImage().isNull());
        const QList<CHMXChart::TextPlace> labels = c.CategoryLabels();
        ASSERT_EQ(labels.size(), namen.size());
        const HMXChartLayout& l = c.Layout();
        // Inside the one-pixel frame round the control.
        const QRect rahmen = l.client.toQRect().adjusted(1, 1, -1, -1);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const CHMXChart::TextPlace& p = labels[i];
            SCOPED_TRACE(p.text.toStdString());
            // Catches names cut short, which the geometric checks below would let pass.
            EXPECT_EQ(p.text.trimmed(), namen[i]);
            const QFontMetrics fm(p.font);
            const QRect text = fm.boundingRect(p.box, fw::toQtTextFlags(p.format), p.text);
            const QStringList zeilen = Zeilen(p);
            ASSERT_FALSE(zeilen.isEmpty());
            // The rectangle covers all lines of the label, so its height divided by their number
            // gives the height of one.
            const int zeile = text.height() / static_cast<int>(zeilen.size());
            // The extent of the glyphs themselves, since the font's line box has blank space that
            // may stick out harmlessly. tightBoundingRect counts from the baseline, so its top is
            // negative. With the text at 200, lines of 15, an ascent of 12 and a glyph top of -9,
            // the ink starts at 203. The second of two lines has its baseline at 227.
            const QRect tinte(
                QPoint(text.left(), text.top() + fm.ascent() + fm.tightBoundingRect(zeilen.first()).top()),
                QPoint(text.right(), text.top() + zeile * static_cast<int>(zeilen.size() - 1) + fm.ascent() +
                                         fm.tightBoundingRect(zeilen.last()).bottom()));
            EXPECT_TRUE(rahmen.contains(tinte)) << "frame " << rahmen.top() << ".." << rahmen.bottom()
                                                << ", text " << tinte.top() << ".." << tinte.bottom();
            EXPECT_GE(tinte.left(), p.box.left());
            EXPECT_LE(tinte.right(), p.box.right());
            // Upright bars have their labels below the horizontal axis. Lying bars have them left
            // of the axis, where the top and bottom of the box are the limits towards the
            // neighbouring categories.
            if (c.IsVertical()) {
                EXPECT_GT(tinte.top(), l.y85) << "the axis";
            } else {
                EXPECT_GE(tinte.top(), p.box.top());
                EXPECT_LE(tinte.bottom(), p.box.bottom());
                EXPECT_LT(tinte.right(), l.axisX) << "the axis";
            }
        }
    }

    static QStringList Systeme()
    {
        // Asked for during the test, because the names depend on the language the application was
        // started in.
        QStringList namen;
        for (unsigned int i = 0; i < 6; ++i)
            namen << GrafikSystemName(i, false);
        return namen;
    }
};

TEST_P(GrafikSprachenTest, CategoryLabelsLieWholeInsideTheirChart)
{
    // All six systems are on, so the labels have to share the space with the largest possible
    // number of neighbours.
    const float werte[6] = {541, 1287, 993, 712, 2054, 2465};
    const bool alle[6] = {true, true, true, true, true, true};
    // The user-named carrier is shown whole, in the language's wording.
    EXPECT_EQ(Systeme()[3], CTsmString::languageText(5352));
    for (int liegend : {0, 1}) {
        GetOptionsManager()->SetLongOption(OPT_KVhorizontal, liegend);
        // Without an active project each dialog says so.
        testUi().expectBox(fw::IDOK);
        // The box above is announced without a text because its wording changes with the language.
        CDlgBKGrafik bk(werte, alle, 0);
        ASSERT_TRUE(bk.hasWindow());
        PruefeKategorien(*bk.GetGrafik(), Systeme());
        // A narrower chart wraps the names or draws them smaller.
        Rahmen r(420);
        auto* schmal = new CGrafikBKV(&r.seite);
        ASSERT_TRUE(schmal->InitGrafik(CKostenGrafikDlg::IDC_GRAFIK, &r.seite));
        schmal->SetKostenDaten(werte, alle, 0);
        PruefeKategorien(*schmal, Systeme());
    }
    // Back to upright bars; otherwise the economic and house charts would be checked with the
    // setting from the last round.
    GetOptionsManager()->SetLongOption(OPT_KVhorizontal, 0);
    testUi().expectBox(fw::IDOK);
    CDlgWiGrafik wi(werte, alle, 0, txt::InvestmentCostsComparison);
    ASSERT_TRUE(wi.hasWindow());
    PruefeKategorien(*wi.GetGrafik(), Systeme());

    HausDoc doc;
    // From 1 to 12 kW, all well above the heating limit, so each month has a bar over its label.
    for (int m = 0; m < 12; ++m)
        doc.leistung[m] = 1.0f + m;
    Rahmen r(520);
    auto* haus = new CGrafikHausErgs(&r.seite);
    ASSERT_TRUE(haus->InitGrafik(&doc, CKostenGrafikDlg::IDC_GRAFIK, &r.seite));
    const float null[12] = {};
    ASSERT_TRUE(haus->UpdateGrafik(CKorvexErgebnisse(), null, null));
    QStringList monate;
    for (uint16_t m = 0; m < 12; ++m)
        monate << CTsmString::languageText(getMonatAbkIDS(m));
    PruefeKategorien(*haus, monate);
}

INSTANTIATE_TEST_SUITE_P(Sprachen, GrafikSprachenTest, ::testing::Values("7", "9", "16"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Turns the parameter into a readable suffix for the test name.
                             // Whatever is neither 7 nor 9 is called "it", so a further language
                             // needs its own branch, or two tests would share a name.
                             return std::string(info.param) == "7"   ? std::string("de")
                                    : std::string(info.param) == "9" ? std::string("en")
                                                                     : std::string("it");
                         });

} // namespace
