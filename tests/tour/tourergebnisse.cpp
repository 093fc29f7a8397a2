// The steps of a calculated project, as a user takes them after entering the data.
#include "tourergebnisse.h"

#include "report/reportfixture.h"
#include "tour.h"

#include <app/controls/gridctrl.h>
#include <app/frame/befehlsids.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/pages/auswertdlg.h>
#include <app/pages/bkvergleichpage.h>
#include <app/pages/dimpage.h>
#include <app/pages/solarpage.h>
#include <app/pages/wirtschaftpage.h>
#include <app/pages/wq1page.h>
#include <app/services/optionsmanager.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <framework/controlid.h>
#include <framework/propertysheet.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

namespace {

// Closes a dialog with its OK button, its Close button where it has no OK, or its title bar's
// close button where it has neither, as the user does.
int Schliesse(QDialog* d)
{
    auto* knopf = qobject_cast<QAbstractButton*>(fw::controlById(d, fw::IDOK));
    if (!knopf || !knopf->isVisible())
        knopf = qobject_cast<QAbstractButton*>(fw::controlById(d, fw::IDCANCEL));
    if (knopf)
        knopf->click();
    else
        d->close();
    EXPECT_FALSE(d->isVisible()) << d->metaObject()->className();
    return d->result();
}

void Klicke(fw::Form* form, int id)
{
    auto* knopf = form->item<QAbstractButton>(id);
    ASSERT_TRUE(knopf && knopf->isVisible() && knopf->isEnabled()) << "button " << id;
    knopf->click();
}

// The start of a language text, enough to know its box.
QString Anfang(unsigned int text)
{
    return CTsmString::languageText(text).left(20);
}

} // namespace

void TourSolarGewinne(Tour& t, CKvxDatenPage* page)
{
    t.modal(QStringLiteral("solargewinne"), [](QDialog* d) {
        auto* abbrechen = qobject_cast<QAbstractButton*>(fw::controlById(d, fw::IDCANCEL));
        EXPECT_NE(abbrechen, nullptr);
        if (abbrechen)
            abbrechen->click();
        return d->result();
    });
    Klicke(page, CSolarPage::IDC_GEWINNE);
}

// Every result dialog of each example project; the annual results once counting every
// auxiliary energy, which changes the seasonal performance factor of a project with heating
// elements.
void TourErgebnisse(Tour& t)
{
    const TourDatenbank vorher = t.datenbank();
    for (const QString& projekt : Tour::Beispielprojekte()) {
        SCOPED_TRACE(projekt.toStdString());
        CKorvexDoc* doc = t.oeffneProjekt(projekt);
        ASSERT_NE(doc, nullptr);
        t.modal(QStringLiteral("hausergebnisse"), Schliesse);
        t.befehl(ID_HAUSERGEBNISSE);
        t.modal(QStringLiteral("quellenergebnisse"), Schliesse);
        t.befehl(ID_QUELLENERGEBNISSE);

        // A heat pump that runs longer than the option allows is reported first.
        CKorvexErgebnisse ergebnisse;
        CAuswertDaten jahr;
        float strom[12];
        doc->BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
        if (jahr.HeizLaufzeitJahr + jahr.WWLaufzeitJahr >
            static_cast<float>(GetOptionsManager()->GetLongOption(OPT_WPLaufzeit)))
            t.box(fw::IDOK, Anfang(txt::RunningTimeAboveHours));
        t.modal(QStringLiteral("jahresergebnisse"), [&t](QDialog* d) {
            auto* dlg = dynamic_cast<CAuswertDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(fw::IDCANCEL);
            const QString faktor = dlg->itemText(CAuswertDlg::IDC_JAZ);
            Klicke(dlg, CAuswertDlg::IDC_ALLE_HILFSENERGIEN);
            t.bild(d, QStringLiteral("jahresergebnisse-hilfsenergien"));
            Klicke(dlg, CAuswertDlg::IDC_ALLE_HILFSENERGIEN);
            EXPECT_EQ(dlg->itemText(CAuswertDlg::IDC_JAZ), faktor);
            return Schliesse(d);
        });
        t.befehl(ID_JAHRESAUSWERTUNG);
        t.schliesseProjekt(doc);
    }
    t.notiere(QStringLiteral("ergebnisse"), vorher);
}

// The comparison of heating costs of the probe project: a dearer oil, calculated anew, stores the
// project's operating costs; the charts of both pages and the page of the heating systems.
void TourVergleich(Tour& t)
{
    CKorvexDoc* doc = t.oeffneProjekt(Tour::Beispielprojekte().first());
    ASSERT_NE(doc, nullptr);
    const QString projekt = doc->GetProjektName();
    const TourDatenbank vorher = t.datenbank();
    QString preis;
    t.modal(QStringLiteral("vergleich"), [&](QDialog* d) {
        auto* sheet = qobject_cast<fw::PropertySheet*>(d);
        auto* betrieb = dynamic_cast<CBKVergleichPage*>(sheet->GetActivePage());
        EXPECT_NE(betrieb, nullptr);
        if (!betrieb)
            return int(fw::IDCANCEL);
        auto* oel = betrieb->item<QLineEdit>(CBKVergleichPage::kPreisIDs[1]);
        preis = QString::number(QLocale::c().toDouble(oel->text()) + 1.5);
        const QString summe = betrieb->itemText(CBKVergleichPage::kSummeIDs[1]);
        oel->setText(preis);
        Klicke(betrieb, CBKVergleichPage::IDC_BERECHNEN);
        EXPECT_NE(betrieb->itemText(CBKVergleichPage::kSummeIDs[1]), summe);
        t.bild(d, QStringLiteral("vergleich-betriebskosten"));
        // The heat pump's additional costs, looked at and left unchanged.
        t.modal(QStringLiteral("zusatzkosten"), [](QDialog* z) {
            qobject_cast<QAbstractButton*>(fw::controlById(z, fw::IDCANCEL))->click();
            return z->result();
        });
        Klicke(betrieb, CBKVergleichPage::kZusatzIDs[0]);
        // The sheet keeps one size on all its pages.
        const QSize groesse = d->size();
        t.modal(QStringLiteral("kostengrafik"), Schliesse);
        Klicke(betrieb, CBKVergleichPage::IDC_GRAFIK);

        t.box(fw::IDOK, Anfang(txt::InvestmentCostsMissing));
        EXPECT_TRUE(sheet->SetActivePage(1));
        auto* wirtschaft = dynamic_cast<CWirtschaftPage*>(sheet->GetActivePage());
        EXPECT_NE(wirtschaft, nullptr);
        t.bild(d, QStringLiteral("vergleich-wirtschaftlichkeit"));
        EXPECT_EQ(d->size(), groesse);
        if (wirtschaft) {
            t.modal(QStringLiteral("wirtschaftsgrafik"), Schliesse);
            Klicke(wirtschaft, CWirtschaftPage::IDC_GRAFIK);
        }
        EXPECT_TRUE(sheet->SetActivePage(2));
        t.bild(d, QStringLiteral("vergleich-heizsysteme"));
        EXPECT_EQ(d->size(), groesse);
        sheet->PressButton(fw::PropertySheet::PSBTN_CANCEL);
        return sheet->result();
    });
    t.befehl(ID_HEIZKOSTENVERGLEICH);
    t.notiere(QStringLiteral("vergleich"), vorher);
    // The oil's price is the third field of the operating costs.
    QStringList kosten = vorher.wert(projekt, QStringLiteral("BKostenDaten")).value_or(QString()).split(u'#');
    ASSERT_GT(kosten.size(), 2);
    kosten[2] = preis;
    t.erwarte(projekt, QStringLiteral("BKostenDaten"), kosten.join(u'#'));
    t.schliesseProjekt(doc);
}

// The design assistant on the probe project, page by page to the dimensioning, where the search
// offers the heat pumps and Finish takes the first with probes into the project.
void TourAuslegung(Tour& t)
{
    CKorvexDoc* doc = t.oeffneProjekt(Tour::Beispielprojekte().first());
    ASSERT_NE(doc, nullptr);
    const QString projekt = doc->GetProjektName();
    const QString quelle = doc->GetWQuelle(true)->getName();
    const QString kombi = doc->GetProjekt().getWert(DID_WQuelle).GetStringVal();
    const TourDatenbank vorher = t.datenbank();
    QString wpumpe, tiefe, anzahl, dimPunkt;
    t.modal(QStringLiteral("auslegung"), [&](QDialog* d) {
        auto* wizard = qobject_cast<fw::PropertySheet*>(d);
        // The assistant keeps one size on all its pages.
        const QSize groesse = d->size();
        for (int i = 0; i < 4; ++i) {
            wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
            t.bild(d, QStringLiteral("auslegung-%1").arg(i + 2));
            EXPECT_EQ(d->size(), groesse) << "page " << i + 2;
        }
        auto* page = dynamic_cast<CDimPage*>(wizard->GetActivePage());
        EXPECT_NE(page, nullptr);
        if (!page) {
            wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
            return d->result();
        }
        Klicke(page, CDimPage::IDC_SOLE);
        EXPECT_GT(page->item<QListWidget>(CDimPage::IDC_WPUMPEN)->count(), 0);
        wpumpe = page->itemText(CDimPage::IDC_WPNAME);
        Klicke(page, CDimPage::IDC_SONDE);
        tiefe = page->itemText(CDimPage::IDC_TIEFE);
        anzahl = page->item<QComboBox>(CDimPage::IDC_SONDEN)->currentText();
        dimPunkt = page->itemText(CDimPage::IDC_DIMPUNKT);
        t.bild(d, QStringLiteral("auslegung-gesucht"));
        t.box(fw::IDOK, Anfang(txt::CheckPumpPowers));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        EXPECT_FALSE(wizard->isVisible());
        return d->result();
    });
    t.befehl(ID_DIMENSIONIEREN);
    t.notiere(QStringLiteral("auslegung"), vorher);
    EXPECT_FALSE(wpumpe.isEmpty());
    // The heat pump with its pumps' powers; the probes with the design point, the flow of brine
    // and the pipe; a second source is given up.
    t.erwarte(projekt, QStringLiteral("WPumpe"), wpumpe);
    t.erwarte(projekt, QStringLiteral("AnzahlWP"), QStringLiteral("1"));
    for (const char* pumpe : {"LeistHUPK", "LeistungHUP2", "LeistungSP2"})
        t.erwarteBerechnet(projekt, QString::fromLatin1(pumpe));
    t.erwarte(kombi, QStringLiteral("KQuelle2"), QString());
    t.erwarte(quelle, QStringLiteral("QuellMediumIdx"), QStringLiteral("0"));
    t.erwarte(quelle, QStringLiteral("WQuelleLänge"), tiefe);
    t.erwarte(quelle, QStringLiteral("SoleKreise"), anzahl);
    t.erwarte(quelle, QStringLiteral("DimPunktTemp"), dimPunkt);
    // The source computes its flow of brine, pipe and area anew when it takes the probes.
    for (const char* wert : {"VolStrom", "RohrInnen", "WQuelleFläche"})
        t.erwarteBerechnet(quelle, QString::fromUtf8(wert));
    t.schliesseProjekt(doc);
}

// The design test of the ground source of the probe project and of the collector project, started
// from the first page of the heat source.
void TourAuslegungstest(Tour& t)
{
    for (const QString& projekt : Tour::Beispielprojekte().mid(0, 2)) {
        SCOPED_TRACE(projekt.toStdString());
        CKorvexDoc* doc = t.oeffneProjekt(projekt);
        ASSERT_NE(doc, nullptr);
        CKvxDatenPage* page = t.zeigeSeite(ID_WQUELLE1, doc->GetDatenSheet());
        ASSERT_NE(page, nullptr);
        t.modal(QStringLiteral("auslegungstest"), Schliesse);
        Klicke(page, CWQ1Page::IDC_TEST);
        t.schliesseProjekt(doc);
    }
}

// The report of each example project: the module asks for every data id its templates may hold
// and gets each without a box; the report is made, saved and shown.
void TourBericht(Tour& t)
{
    modtest::Standin& modul = t.berichtModul();
    // The module's own template and picture folder.
    modul.setValue(152, true, TSM_VALUE_STRING, 0, QStringLiteral("/vorlagen/projekt.htm"));
    modul.setValue(153, true, TSM_VALUE_STRING, 0, QStringLiteral("/bilder"));
    modul.setRequests(AlleReportIds(), 0);
    const TourDatenbank vorher = t.datenbank();
    for (const QString& projekt : Tour::Beispielprojekte()) {
        SCOPED_TRACE(projekt.toStdString());
        CKorvexDoc* doc = t.oeffneProjekt(projekt);
        ASSERT_NE(doc, nullptr);
        const qsizetype vorher = modul.log().size();
        t.befehl(ID_REPORT_ERSTELLEN);
        const QStringList aufrufe = modul.log().mid(vorher);
        EXPECT_TRUE(aufrufe.contains(QStringLiteral("R|0|0")));
        EXPECT_EQ(aufrufe.value(aufrufe.size() - 2), QStringLiteral("1|162|"));
        t.schliesseProjekt(doc);
    }
    t.notiere(QStringLiteral("bericht"), vorher);
}
