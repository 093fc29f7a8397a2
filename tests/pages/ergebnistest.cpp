/*
 * Checks the dialogs with the results for a year, for the heat sources and for a house against
 * figures taken directly from the document or from hand-filled data. Tests on a project open it
 * first, because the command that Zeige executes works on the open document; their checks then run
 * inside the modal dialog, in a lambda handed over before the command starts. Other tests build
 * the dialog or chart themselves, so that the inputs can be chosen freely. Texts are compared as
 * shown, while chart points and saved pictures are read back.
 */
#include "seitenfixture.h"

#include <app/controls/hmxchart.h>
#include <app/frame/befehlsids.h>
#include <app/models/auswertmanager.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/wquelle2.h>
#include <app/pages/auswertdlg.h>
#include <app/pages/grafikhausergs.h>
#include <app/pages/korvexview2dlg.h>
#include <app/pages/korvexviewdlg.h>
#include <app/services/fehler.h>
#include <datalib/korvexdatenid.h>
#include <framework/commandregistry.h>
#include <framework/controlid.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <cfloat>
#include <functional>

namespace {

// Expected dialogs and boxes have to be registered with testUi() before the call that opens them,
// since a modal call does not return until it is answered.
class ErgebnisTest : public SeitenFixture {
protected:
    // Runs the command; the driver sees its dialog.
    template <class Dlg> void Zeige(int befehl, const std::function<void(Dlg&)>& driver)
    {
        // Without this flag a command that opened nothing would pass: the driver, and every check
        // in it, would simply not run.
        bool gesehen = false;
        testUi().expectModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<Dlg*>(d);
            EXPECT_TRUE(dlg);
            if (dlg)
                driver(*dlg);
            // Reached for a dialog of the wrong type too: the cast has failed the test by then,
            // but the dialog is still answered, so that the modal call can end.
            gesehen = true;
            return fw::IDOK;
        });
        fw::CommandRegistry::instance().execute(befehl);
        EXPECT_TRUE(gesehen);
    }

    static QString Text(fw::Form& f, int id) { return f.itemText(id); }
    static QString Zahl(float v)
    {
        // Rounds to a whole number, so that a float can be compared with a dialog's text as a
        // string: 877.3 gives "877".
        CTsmString s;
        s.Format(u"%.0f", v);
        return s;
    }
    static double Wert(CHMXChart& c, int reihe, int index)
    {
        // Callers compare the result with DBL_MAX, which stands for a month without a point; 0.0
        // would be an ordinary temperature.
        double v = 0.0;
        c.GetData(reihe, index, v);
        return v;
    }
};

TEST_F(ErgebnisTest, AnnualResultsShowTheEvaluation)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    CKorvexErgebnisse e;
    CAuswertDaten jahr;
    float strom[12];
    // The expected figures come from the same document before the dialog opens, so the test checks
    // what is shown and not whether the calculation is right.
    doc->BerechneAuswertung(e, jahr, strom, 0, 0.0f);
    Zeige<CAuswertDlg>(ID_JAHRESAUSWERTUNG, [&](CAuswertDlg& dlg) {
        const struct {
            int id;
            float wert;
        } zahlen[] = {{CAuswertDlg::IDC_HEIZ_QUELLENENERGIE, jahr.HeizQuellenEnergieJahr},
                      {CAuswertDlg::IDC_WW_QUELLENENERGIE, jahr.WWQuellenEnergieJahr},
                      {CAuswertDlg::IDC_HEIZ_LAUFZEIT, jahr.HeizLaufzeitJahr},
                      {CAuswertDlg::IDC_WW_LAUFZEIT, jahr.WWLaufzeitJahr},
                      {CAuswertDlg::IDC_HEIZ_ELENERGIE, jahr.HeizElEnergieJahr},
                      {CAuswertDlg::IDC_WW_ELENERGIE, jahr.WWElEnergieJahr},
                      {CAuswertDlg::IDC_STROM_QUELLENPUMPE, jahr.StromQuellenpumpe},
                      {CAuswertDlg::IDC_HEIZWAERME_ZE, jahr.HeizWaermeZE}};
        for (const auto& z : zahlen)
            EXPECT_EQ(Text(dlg, z.id), Zahl(z.wert)) << z.id;
        // The heat pump's line and the additional generator's make up the total.
        const int wp = Text(dlg, CAuswertDlg::IDC_KOSTEN_WP).toInt();
        // toInt() gives 0 for a text that is not a number, so without this check three empty
        // fields would satisfy the sum below as 0 + 0 = 0.
        EXPECT_GT(wp, 0);
        // Exact on the whole numbers shown: a total rounded by itself could be off by one, as 10.4
        // + 10.4 is shown as 10 and 10, but 20.8 as 21.
        EXPECT_EQ(wp + Text(dlg, CAuswertDlg::IDC_KOSTEN_ZWEITER_ET).toInt(),
                  Text(dlg, CAuswertDlg::IDC_KOSTEN_GESAMT).toInt());
        // Every row of energies gives its unit; the energy costs are headed once, by their box.
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_PUMPEN_TEXT), QStringLiteral("Brine circ. pump [kWh]"));
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_KOSTEN), QStringLiteral("Energy costs [EUR / year]"));
        EXPECT_FALSE(dlg.isItemShown(CAuswertDlg::IDC_KOSTEN_KOPF));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Evaluation - ") + doc->GetProjektName());
        // No solar system: no regenerative factor.
        EXPECT_FALSE(dlg.isItemShown(CAuswertDlg::IDC_REGENERATIV));
        // Rounding to two decimals moves a value by 0.005 at most.
        EXPECT_NEAR(dlg.GetJahresarbeitszahl(), Text(dlg, CAuswertDlg::IDC_JAZ).toFloat(), 0.005);
    });
}

// Counting every auxiliary energy or none changes the factor; the box names what it counts.
TEST_F(ErgebnisTest, AnnualResultsToggleTheAuxiliaryEnergies)
{
    // Electricity is 4000 + 800 = 4800 and the heat pump's heat 16000 + 2400 = 18400. The 900 of
    // HeizWaermeZE differ from both, so the quotient tells whether they were counted.
    CAuswertDaten d;
    d.HeizElEnergieJahr = 4000.0f;
    d.WWElEnergieJahr = 800.0f;
    d.HeizWaermeWP = 16000.0f;
    d.WWWaermeWP = 2400.0f;
    d.HeizLaufzeitJahr = 1500.0f;
    d.WWLaufzeitJahr = 300.0f;
    d.HeizWaermeZE = 900.0f;
    d.StromHeizungspumpe = 200.0f;
    SBetriebsKosten paare[6] = {};
    SPreise preise;
    preise.Preis[0] = 20.0f;
    preise.Preis[1] = 15.0f;
    // Monoenergetic: the heating elements' heat counts with every auxiliary energy only.
    CAuswertDlg dlg(d, paare, false, false, 60, 40, preise, 0, 0, false, 0, 0, 0, 0, 1, CTsmString(u"P"),
                    CAuswertDlg::IDD);
    testUi().expectModal([&](QDialog*) {
        // The box starts ticked, so this is the factor with every auxiliary energy; the second
        // click has to bring back exactly this text.
        const QString mit = Text(dlg, CAuswertDlg::IDC_JAZ);
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_ALLE_HILFSENERGIEN),
                  QStringLiteral("Including auxiliary energies (heating elements)"));
        // click() acts as a user does and emits clicked(), which setChecked() would not.
        dlg.item<QCheckBox>(CAuswertDlg::IDC_ALLE_HILFSENERGIEN)->click();
        EXPECT_NE(Text(dlg, CAuswertDlg::IDC_JAZ), mit);
        // Without the auxiliary energies 18400 / 4800 = 3.83.
        EXPECT_NEAR(Text(dlg, CAuswertDlg::IDC_JAZ).toFloat(), 18400.0f / 4800.0f, 0.005f);
        dlg.item<QCheckBox>(CAuswertDlg::IDC_ALLE_HILFSENERGIEN)->click();
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_JAZ), mit);
        // The 900 count as heat and as electricity alike: (18400 + 900) / (4800 + 900) = 3.39. The
        // 200 of StromHeizungspumpe are in neither expected quotient.
        EXPECT_NEAR(Text(dlg, CAuswertDlg::IDC_JAZ).toFloat(), 19300.0f / 5700.0f, 0.005f);
        return fw::IDOK;
    });
    dlg.DoModal();
}

// A heat pump that did not run at all: its costs split by running time take no share of it.
TEST_F(ErgebnisTest, AnnualResultsWithoutRunningTime)
{
    // No running time is set here, which makes the share of heating in the total running time 0 /
    // 0 unless that case is handled.
    CAuswertDaten d;
    d.HeizElEnergieJahr = 100.0f;
    d.StromQuellenpumpe = 50.0f;
    d.StromAbtauen = 30.0f;
    d.AVE = true;
    SBetriebsKosten paare[6] = {};
    SPreise preise;
    preise.Preis[0] = 20.0f;
    preise.Preis[4] = 20.0f;
    CAuswertDlg dlg(d, paare, false, false, 100, 0, preise, 0, 1, false, 1, 0, 0, 0, 1, CTsmString(u"P"),
                    CAuswertDlg::IDD);
    testUi().expectModal([&](QDialog*) {
        // 150 kWh at 20 Ct/kWh, the defrosting cost of 6 all with hot water.
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_KOSTEN_HEIZUNG), QStringLiteral("20"));
        // The 100 kWh of heating cost 20. The 50 kWh of the source pump cost 10 and fall to hot
        // water, where the 6 for defrosting are shown apart and leave 4; together 20 + 4 + 6 = 30,
        // the price of 150 kWh.
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_KOSTEN_WASSER), QStringLiteral("4"));
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_KOSTEN_ABTAUEN), QStringLiteral("6"));
        return fw::IDOK;
    });
    dlg.DoModal();
}

// An air heat pump that runs longer than the option allows: the warning comes first, then the
// results name its fan and whether defrosting is in its figures.
TEST_F(ErgebnisTest, AnnualResultsOfAnAirHeatPump)
{
    ASSERT_TRUE(oeffne(QString::fromUtf16(kLuft)));
    // Registered ahead of the dialog that Zeige expects, in the order in which the command brings
    // them up.
    testUi().expectBox(fw::IDOK,
                       QStringLiteral("The running time of the heat pump is greater than 2000 hours!"));
    Zeige<CAuswertDlg>(ID_JAHRESAUSWERTUNG, [&](CAuswertDlg& dlg) {
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_PUMPEN_TEXT), QStringLiteral("Fan [kWh]"));
        EXPECT_TRUE(dlg.isItemShown(CAuswertDlg::IDC_ABTAU_HINWEIS));
        EXPECT_EQ(Text(dlg, CAuswertDlg::IDC_KOSTEN_WP).toInt() +
                      Text(dlg, CAuswertDlg::IDC_KOSTEN_ZWEITER_ET).toInt(),
                  Text(dlg, CAuswertDlg::IDC_KOSTEN_GESAMT).toInt());
    });
}

TEST_F(ErgebnisTest, HeatSourceResultsOfOneOrTwoSources)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    // Kept beyond the dialog's life, to compare its height with that of the dialog for two sources
    // below.
    int einzeln = 0;
    Zeige<CKorvexView2Dlg>(ID_QUELLENERGEBNISSE, [&](CKorvexView2Dlg& dlg) {
        einzeln = dlg.height();
        EXPECT_FALSE(dlg.HatZweiQuellen());
        EXPECT_FALSE(dlg.isItemShown(CKorvexView2Dlg::IDC_JAHR2));
        // A brine heat pump shows the Reynolds number of its circuit.
        EXPECT_TRUE(dlg.isItemShown(CKorvexView2Dlg::IDC_REYNOLDS1));
        EXPECT_GT(Text(dlg, CKorvexView2Dlg::IDC_REYNOLDS1).toInt(), 0);
        EXPECT_EQ(dlg.item<QListWidget>(CKorvexView2Dlg::IDC_LEISTUNGEN)->count(), 12);
        CTsmString name;
        // The last argument chooses the source, false being the second. This project has none, so
        // the call fails without a box, a name or a file.
        EXPECT_FALSE(dlg.SaveGrafik(pfad(QStringLiteral("bericht.doc")), name, false));
        EXPECT_TRUE(name.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("bericht_picQ2.bmp"))));
        // The folder "fehlt" does not exist, so saving the first source's chart fails and raises
        // these two boxes, one after the other.
        testUi().expectBox(fw::IDOK, QStringLiteral("Error when showing chart"));
        testUi().expectBox(fw::IDOK, QStringLiteral("Chart with heat source results not saved!"));
        EXPECT_FALSE(dlg.SaveGrafik(pfad(QStringLiteral("fehlt/bericht.doc")), name, true));
        EXPECT_TRUE(dlg.SaveGrafik(pfad(QStringLiteral("bericht.doc")), name, true));
        // The name is the report's without its extension, plus a suffix for the source. It carries
        // no folder, hence pfad() when the picture is loaded.
        EXPECT_EQ(name, QStringLiteral("bericht_picQ1.bmp"));
        EXPECT_FALSE(QImage(pfad(name)).isNull());
        // A ground source draws all three temperatures.
        EXPECT_NE(Wert(*dlg.GetGrafik(true), 2, 0), DBL_MAX);
    });
    // Added after the first dialog has closed, so that the checks above see one source and those
    // below see two.
    doc->GetKombiWQuelle().AddWQuelle();
    ASSERT_TRUE(doc->QuelleOderNull(false));
    CKorvexView2Dlg zwei(doc);
    ASSERT_TRUE(zwei.hasWindow());
    EXPECT_TRUE(zwei.HatZweiQuellen());
    // One block for each source doubles the height, give or take 2 pixels.
    EXPECT_NEAR(zwei.height(), 2 * einzeln, 2);
    CTsmString name;
    // The same request for the second source that failed above now succeeds.
    EXPECT_TRUE(zwei.SaveGrafik(pfad(QStringLiteral("bericht.doc")), name, false));
    EXPECT_EQ(name, QStringLiteral("bericht_picQ2.bmp"));
    EXPECT_FALSE(QImage(pfad(name)).isNull());
}

TEST_F(ErgebnisTest, AirSourceDrawsOnlyItsOwnTemperature)
{
    ASSERT_TRUE(oeffne(QString::fromUtf16(kLuft)));
    Zeige<CKorvexView2Dlg>(ID_QUELLENERGEBNISSE, [&](CKorvexView2Dlg& dlg) {
        CHMXChart& grafik = *dlg.GetGrafik(true);
        // Series 0 needs a point in every month, while the other two must hold DBL_MAX throughout,
        // so that no line is drawn for them.
        for (int m = 0; m < 12; ++m) {
            EXPECT_NE(Wert(grafik, 0, m), DBL_MAX);
            EXPECT_EQ(Wert(grafik, 1, m), DBL_MAX);
            EXPECT_EQ(Wert(grafik, 2, m), DBL_MAX);
        }
        CTsmString legende;
        grafik.GetLegend(1, legende);
        EXPECT_TRUE(legende.isEmpty());
        // Another heat pump than brine shows no Reynolds number.
        EXPECT_FALSE(dlg.isItemShown(CKorvexView2Dlg::IDC_REYNOLDS1));
        EXPECT_EQ(Text(dlg, CKorvexView2Dlg::IDC_TITEL1),
                  QStringLiteral("Annual average inlet temperature of air [°C]"));
    });
}

// A water source's results give the project's groundwater temperature (whole degrees), whatever it
// is set to.
TEST_F(ErgebnisTest, WaterSourceGivesTheProjectsGroundwaterTemperature)
{
    CKorvexDoc* doc = oeffne(QStringLiteral("Example water-water_(bib)"));
    ASSERT_TRUE(doc);
    CWQuelle2* quelle = doc->QuelleOderNull(true);
    ASSERT_TRUE(quelle);
    // Two different values show that the dialog follows the setting; a fixed temperature could
    // match one of them at most.
    for (const float grad : {11.0f, 9.0f}) {
        SCOPED_TRACE(grad);
        quelle->getWert(DID_WasserTemp) = grad;
        // Has to stand between the change and the command, so that the second pass does not meet
        // results worked out for 11 °C.
        CAuswertManager::SetAlleUngueltig();
        Zeige<CKorvexView2Dlg>(ID_QUELLENERGEBNISSE, [&](CKorvexView2Dlg& dlg) {
            CTsmString erwartet;
            erwartet.Format(u"%.1f", grad);
            // Groundwater keeps one temperature all year, so the annual value, the winter value
            // and all twelve points of the chart agree.
            EXPECT_EQ(Text(dlg, CKorvexView2Dlg::IDC_JAHR1), erwartet);
            EXPECT_EQ(Text(dlg, CKorvexView2Dlg::IDC_WINTER1), erwartet);
            for (int m = 0; m < 12; ++m)
                EXPECT_NEAR(Wert(*dlg.GetGrafik(true), 0, m), grad, 0.05) << m;
        });
    }
}

TEST_F(ErgebnisTest, HouseResultsAndTheirPicture)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    CKorvexErgebnisse e;
    CAuswertDaten jahr;
    float strom[12];
    doc->BerechneAuswertung(e, jahr, strom, 0, 0.0f);
    Zeige<CKorvexViewDlg>(ID_HAUSERGEBNISSE, [&](CKorvexViewDlg& dlg) {
        EXPECT_EQ(Text(dlg, CKorvexViewDlg::IDC_HEIZWAERME_WP), Zahl(jahr.HeizWaermeWP));
        EXPECT_EQ(Text(dlg, CKorvexViewDlg::IDC_WWWAERME_WP), Zahl(jahr.WWWaermeWP));
        EXPECT_EQ(Text(dlg, CKorvexViewDlg::IDC_WP_TEXT), QStringLiteral("By heat pump"));
        QListWidget* monate = dlg.item<QListWidget>(CKorvexViewDlg::IDC_MONATE);
        // ASSERT leaves the lambda at once, which keeps item(0), null in an empty list, from being
        // dereferenced.
        ASSERT_EQ(monate->count(), 12);
        EXPECT_TRUE(monate->item(0)->text().startsWith(QStringLiteral("Jan\t")));
        EXPECT_TRUE(monate->item(0)->text().endsWith(QStringLiteral("°C)")));
        EXPECT_FALSE(dlg.GetGrafik()->isHidden());
        CTsmString name;
        EXPECT_TRUE(dlg.SaveGrafik(pfad(QStringLiteral("Haus1.doc")), name));
        EXPECT_EQ(name, QStringLiteral("Haus1_picH.bmp"));
        const QImage bild(pfad(name));
        EXPECT_FALSE(bild.isNull());
        // The picture is taken at the size of the chart on the screen, without scaling.
        EXPECT_EQ(bild.size(), dlg.GetGrafik()->size());
    });
}

// The rows of the month list: a power at or below 0.01 kW is 0.0; the flow temperature is added,
// padded to four characters, or put in place of the one the row holds.
TEST_F(ErgebnisTest, HouseResultRows)
{
    const CTsmString zeile = CKorvexViewDlg::MonatsZeile(0, 0.004f);
    EXPECT_EQ(zeile, QStringLiteral("Jan\t0.0"));
    // Months count from 0, so 11 is December.
    EXPECT_EQ(CKorvexViewDlg::MonatsZeile(11, 3.26f), QStringLiteral("Dec\t3.3"));
    const CTsmString mitTemp = CKorvexViewDlg::MitVorlaufTemp(zeile, 5.0f);
    EXPECT_EQ(mitTemp, QStringLiteral("Jan\t0.0 kW ( 5.0°C)"));
    // Given a row that already ends in a temperature, the function must not append a second one: "
    // 5.0" gives way to "12.5".
    EXPECT_EQ(CKorvexViewDlg::MitVorlaufTemp(mitTemp, 12.5f), QStringLiteral("Jan\t0.0 kW (12.5°C)"));
}

// A house with a fixed flow temperature takes its solar input from the same monthly arrays.
TEST_F(ErgebnisTest, FixedFlowTemperatureKeepsTheSolarInput)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    // The next line makes sure that this value really gives a fixed flow temperature; otherwise
    // the test would pass on the ordinary path.
    doc->GetHaus().getWert(DID_HOK) = 1u;
    ASSERT_TRUE(doc->MitFesterVorlaufTemp());
    QWidget seite;
    auto* rahmen = new QLabel(&seite);
    rahmen->setGeometry(0, 0, 400, 250);
    // The chart finds its place through this label's control id, so the id has to be set before
    // InitGrafik runs.
    fw::setControlId(rahmen, CKorvexViewDlg::IDC_GRAFIK);
    // Owned by its parent seite, as the label is, and deleted with it.
    auto* grafik = new CGrafikHausErgs(&seite);
    grafik->InitGrafik(doc, CKorvexViewDlg::IDC_GRAFIK, &seite);
    CKorvexErgebnisse e;
    // One month alone is filled, and the other two arrays are zero, so 250 at index 4 of series 2
    // can come from nowhere else.
    e.SolarHeizGedeckt[4] = 250.0f;
    const float null[12] = {};
    ASSERT_TRUE(grafik->UpdateGrafik(e, null, null));
    EXPECT_NEAR(Wert(*grafik, 2, 4), 250.0, 1e-3);
}

} // namespace
