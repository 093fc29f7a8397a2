/*
 * Runs the dialogs that belong to the heat sources: the collector's design test, the choice of
 * source kind, the monthly source temperatures and the expenditure factor. A handler queued with
 * expectModal acts as the user while DoModal runs, and what it returns becomes DoModal's result;
 * returning d->result() passes on how the dialog closed itself. The first suite needs only the
 * language texts, while the second opens the probe project and compares the library file before
 * and after. Handlers and boxes have to be queued before the call that uses them.
 */
#include "verweigerungen.h"
#include "wqseitenfixture.h"

#include "support/langtexts.h"

#include <app/frame/befehlsids.h>
#include <app/pages/dlgaufwandszahl.h>
#include <app/pages/dlgqmedium.h>
#include <app/pages/dlgqtemp.h>
#include <app/pages/wqtestdlg.h>
#include <framework/label.h>

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

class WQTestDlgTest : public ::testing::Test {
protected:
    // The verdicts are compared as English text, so the texts have to be loaded first. If that
    // fails, the fatal assertion keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override { CResManager::freeRes(); }
};

TEST_F(WQTestDlgTest, TheVerdictAndItsColour)
{
    struct Case {
        int art;
        uint32_t ohne, mit, solar;
        const char* urteil;
        bool rot;
        const char* einheit;
    };
    // The result without solar decides first: the second case is o.k. although its result with
    // solar is 0. Only when the first flag is 0 does the second one choose between "only with
    // solar/cooling" and "to small", both in red. Kinds 1 and 4 are rated per square metre, kinds
    // 0 and 6 per metre.
    const Case cases[] = {
        {1, 0, 1, 1, "Ground collector sufficient only with solar/cooling !", true, "[W/m²]"},
        {0, 1, 0, 1, "Ground collector o.k.", false, "[W/m]"},
        {6, 0, 0, 0, "Ground collector to small !", true, "[W/m]"},
        {4, 1, 1, 0, "Ground collector o.k.", false, "[W/m²]"},
    };
    for (const auto& c : cases) {
        CWQTestDlg dlg(c.art, c.ohne, 23.44f, 25.0f, 55.0f, 50.0f, c.mit, 48.04f, c.solar);
        testUi().expectModal([&c](QDialog* d) {
            auto* dlg = static_cast<CWQTestDlg*>(d);
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_URTEIL), c.urteil);
            EXPECT_EQ(dlg->item<fw::Label>(CWQTestDlg::IDC_URTEIL)->textColor() == fw::rgb(255, 0, 0), c.rot);
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_LEISTUNG_EINHEIT), c.einheit);
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_LEISTUNG), "23.4");
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_ENERGIE_GRENZE), "50.0");
            // The solar column depends on its own flag and not on the verdict: 48.04 appears as
            // 48.0 when the flag is set, and otherwise both fields show dashes.
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_ENERGIE_SOLAR), c.solar ? "48.0" : "--");
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_ENERGIE_GRENZE2), c.solar ? "50.0" : "--");
            return int(fw::IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    }
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

// Kind 3 is known but has no test, so the dialog explains this in a box and still opens with
// placeholders. Kind 7 is unknown and throws while the dialog is being set up, which is why no
// modal handler is queued for it.
TEST_F(WQTestDlgTest, KindsWithoutATestSayWhyAndUnknownKindsDoNotOpen)
{
    CWQTestDlg wasser(3, 0, 1, 1, 1, 1, 0, 1, 1);
    testUi().expectBox(fw::IDOK, QStringLiteral("Design test for water heat source not implemented!"));
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CWQTestDlg*>(d);
        EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_URTEIL), "no data available");
        EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_LEISTUNG_EINHEIT), "[??]");
        EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_ENERGIE_EINHEIT), "[??]");
        return int(fw::IDOK);
    });
    wasser.DoModal();
    CWQTestDlg unbekannt(7, 1, 1, 1, 1, 1, 1, 1, 1);
    testUi().expectBox(fw::IDOK, QStringLiteral("(CWQTestDlg::OnInitDialog)"));
    EXPECT_THROW(unbekannt.DoModal(), fw::UserException);
}

TEST_F(WQTestDlgTest, TheSourceKindMustBeChosen)
{
    CDlgQMedium dlg;
    testUi().expectModal([](QDialog* d) {
        // Escape and a direct reject() are both tried, since either would normally close a
        // QDialog. The dialog has to stay until a kind is chosen and OK is clicked.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(d, &escape);
        d->reject();
        EXPECT_TRUE(d->isVisible());
        static_cast<fw::Dialog*>(d)->item<QRadioButton>(CDlgQMedium::IDC_LUFT)->click();
        static_cast<fw::Dialog*>(d)->item<QPushButton>(fw::IDOK)->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    EXPECT_EQ(dlg.m_nAuswahl, 2);
}

class WQDialogeTest : public WQSeitenFixture {};

TEST_F(WQDialogeTest, SourceTemperaturesAreStoredWholeOrNotAtAll)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    const QString quelle = doc->GetWQuellenName(true);
    const QString schluessel = QStringLiteral("quellentemps");
    // Sections read through BibEintraege are looked up in lower case, while SetQuellenName gets
    // the name as the document gives it.
    const QString abschnitt = quelle.toLower();
    const QString vorher = BibEintraege(lies(Datei()))[abschnitt][schluessel];

    CDlgQTemp dlg(3);
    EXPECT_TRUE(dlg.SetQuellenName(quelle));
    // May out of range: the dialog stays open and nothing is stored; Cancel then drops it.
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CDlgQTemp*>(d);
        // The month ids count from 0, so 1 is February and 4 is May. February's 3.5 is valid, yet
        // it must not be stored while May is out of range.
        dlg->item<QLineEdit>(CDlgQTemp::kMonatIds[1])->setText(QStringLiteral("3.5"));
        dlg->item<QLineEdit>(CDlgQTemp::kMonatIds[4])->setText(QStringLiteral("55"));
        // Part of the message is enough to match a box; here it is the upper limit named in the
        // text. It is queued inside the handler, just before the click that raises it.
        testUi().expectBox(fw::IDOK, QStringLiteral("50"));
        dlg->item<QPushButton>(fw::IDOK)->click();
        EXPECT_TRUE(d->isVisible());
        testUi().expectBox(fw::IDOK, QStringLiteral("50"));
        dlg->item<QPushButton>(fw::IDCANCEL)->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(BibEintraege(lies(Datei()))[abschnitt][schluessel], vorher);

    // A change asks on Cancel too; Yes stores all twelve months.
    CDlgQTemp dlg2(3);
    dlg2.SetQuellenName(quelle);
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CDlgQTemp*>(d);
        dlg->item<QLineEdit>(CDlgQTemp::kMonatIds[4])->setText(QStringLiteral("12.5"));
        testUi().expectBox(fw::IDYES, QStringLiteral("Save changes of"));
        dlg->item<QPushButton>(fw::IDCANCEL)->click();
        return d->result();
    });
    dlg2.DoModal();
    // The months are stored as one text separated by '#'. Empty parts are skipped so that a
    // separator at either end does not upset the count of twelve.
    const QStringList monate =
        BibEintraege(lies(Datei()))[abschnitt][schluessel].split(u'#', Qt::SkipEmptyParts);
    ASSERT_EQ(monate.size(), 12);
    EXPECT_EQ(monate.at(4).toDouble(), 12.5);
    // Reads the open document and not the file, to show that the saved temperatures also reach the
    // source already loaded.
    float temps[12];
    doc->GetWQuelle(true)->GetUserQuellTemps(temps);
    EXPECT_FLOAT_EQ(temps[4], 12.5f);

    // OK without a change asks nothing; a source without a name cannot be stored.
    CDlgQTemp dlg3(3);
    dlg3.SetQuellenName(quelle);
    testUi().expectModal([](QDialog* d) {
        static_cast<CDlgQTemp*>(d)->item<QPushButton>(fw::IDOK)->click();
        return d->result();
    });
    EXPECT_EQ(dlg3.DoModal(), fw::IDOK);
    // Without a name there is no section to write to, so SetQuellenName reports the error in a box
    // and returns false, and a placeholder stands in for the name.
    CDlgQTemp ohne(4);
    testUi().expectBox(fw::IDOK, QStringLiteral("Exception"));
    EXPECT_FALSE(ohne.SetQuellenName(CTsmString()));
    EXPECT_EQ(ohne.GetQuellenName(), "<without location>");
}

TEST_F(WQDialogeTest, ASourceTemperatureOutOfRangeIsRefusedNamingItsMonth)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    const QByteArray vorher = lies(Datei());
    CDlgQTemp dlg(3);
    EXPECT_TRUE(dlg.SetQuellenName(doc->GetWQuellenName(true)));
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CDlgQTemp*>(d);
        const struct {
            int monat;
            QString text;
            const char* name;
        } cases[] = {{4, "55", "May"}, {0, "-30.5", "Jan"}, {11, "warm", "Dec"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            auto* feld = dlg->item<QLineEdit>(CDlgQTemp::kMonatIds[c.monat]);
            // Each case puts the old text back at the end, so that the next OK is refused for its
            // own month alone. Before that, the bad text has to remain in the field with the focus
            // on it, ready to be corrected.
            const QString alt = feld->text();
            feld->setText(c.text);
            const QString meldung =
                QStringLiteral("Field \u201CMonthly average temperatures [\u00B0C] \u2013 %1\u201D:\n"
                               "Please enter a number between -30 and 50.")
                    .arg(QLatin1String(c.name));
            testUi().expectBox(fw::IDOK, meldung);
            dlg->item<QPushButton>(fw::IDOK)->click();
            EXPECT_EQ(testUi().boxes().last().text, meldung);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(dlg->focusWidget(), feld);
            EXPECT_EQ(feld->text(), c.text);
            feld->setText(alt);
        }
        // The dialog asks although every field shows its old text again, so having been edited is
        // enough. No discards the changes and the dialog closes as cancelled.
        testUi().expectBox(fw::IDNO, QStringLiteral("Save changes of"));
        dlg->item<QPushButton>(fw::IDCANCEL)->click();
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDCANCEL);
    // Nothing left in the queue proves that the question about saving was really asked.
    EXPECT_EQ(testUi().pending(), 0u);
    EXPECT_EQ(lies(Datei()), vorher);
}

TEST_F(WQDialogeTest, TheExpenditureFactorAndItsStoredChoices)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CProjekt2& projekt = doc->GetProjekt();
    // Set in the open project before the dialog is built, and not written to the file by the test.
    // Their appearance there later shows that OK stores the project's choices along with the
    // dialog's fields.
    projekt.getWert(DID_GerAufstellung) = 0; // outside
    projekt.getWert(DID_TDR) = 3;            // optimised electronic control
    const QString abschnitt = Sonden().toLower();
    // The worked example: 0.697.
    CDlgAufwandszahl dlg(10000, 4.0f, 3.0f, 150.9f, 1, 300, 0, false, &projekt, 35, 28);
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CDlgAufwandszahl*>(d);
        EXPECT_EQ(dlg->itemText(CDlgAufwandszahl::IDC_ERGEBNIS), "0.70");
        EXPECT_EQ(dlg->itemText(CDlgAufwandszahl::IDC_FLAECHE), "150");
        EXPECT_FALSE(dlg->isItemEnabled(CDlgAufwandszahl::IDC_AKTUALISIEREN));
        EXPECT_FALSE(dlg->isItemEnabled(CDlgAufwandszahl::IDC_WW_SPEICHER));
        EXPECT_FALSE(dlg->isItemEnabled(CDlgAufwandszahl::IDC_SOLARPUMPE));
        // The distribution does not enter the factor.
        dlg->item<QRadioButton>(CDlgAufwandszahl::IDC_VERTEILUNG_INNEN)->click();
        dlg->item<QPushButton>(CDlgAufwandszahl::IDC_AKTUALISIEREN)->click();
        EXPECT_EQ(dlg->itemText(CDlgAufwandszahl::IDC_ERGEBNIS), "0.70");
        // The new volume makes the dialog compute the stand-by loss of 3 that is stored below.
        // This is a change, so updating becomes possible again.
        dlg->item<QLineEdit>(CDlgAufwandszahl::IDC_VOLUMEN)->setText(QStringLiteral("500"));
        dlg->item<QPushButton>(CDlgAufwandszahl::IDC_BERECHNEN)->click();
        EXPECT_EQ(dlg->itemText(CDlgAufwandszahl::IDC_BEREITSCHAFT), "3");
        EXPECT_TRUE(dlg->isItemEnabled(CDlgAufwandszahl::IDC_AKTUALISIEREN));
        // A volume that is no number stores nothing and keeps the dialog open.
        dlg->item<QLineEdit>(CDlgAufwandszahl::IDC_VOLUMEN)->setText(QStringLiteral("x"));
        testUi().expectBox(fw::IDOK);
        dlg->item<QPushButton>(fw::IDOK)->click();
        EXPECT_TRUE(d->isVisible());
        dlg->item<QLineEdit>(CDlgAufwandszahl::IDC_VOLUMEN)->setText(QStringLiteral("500"));
        dlg->item<QPushButton>(fw::IDOK)->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    const QByteArray vorher = lies(Datei());
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    const auto datei = BibEintraege(lies(Datei()))[abschnitt];
    EXPECT_EQ(datei[QStringLiteral("waeverteilung")], "1");
    EXPECT_EQ(datei[QStringLiteral("psv")], "500");
    EXPECT_EQ(datei[QStringLiteral("pbv")], "3");
    EXPECT_EQ(datei[QStringLiteral("tdr")], "3");
    EXPECT_EQ(datei[QStringLiteral("geraufstellung")], "0");
    // Every changed entry has to lie in the project's own section; sources and other records stay
    // as they were.
    for (const QString& key : BibUnterschiede(vorher, lies(Datei())))
        EXPECT_TRUE(key.startsWith(abschnitt + u'/')) << key.toStdString();

    // The project's command opens the dialog with the figures of a fresh evaluation (here with
    // 600 kWh of storage losses): the floor area from 3000 kWh of internal gains.
    doc->GetHaus().getWert(DID_GSV) = 600.0f;
    testUi().expectModal([](QDialog* d) {
        // Here the command creates the dialog, not the test, so its type is checked before use. If
        // it is the wrong one, the handler still returns and the test fails without hanging or
        // crashing.
        auto* dlg = qobject_cast<CDlgAufwandszahl*>(d);
        EXPECT_NE(dlg, nullptr);
        if (dlg) {
            EXPECT_EQ(dlg->itemText(CDlgAufwandszahl::IDC_FLAECHE), "136");
            EXPECT_GT(dlg->itemText(CDlgAufwandszahl::IDC_ERGEBNIS).toDouble(), 0.0);
        }
        return int(fw::IDCANCEL);
    });
    EXPECT_TRUE(fw::CommandRegistry::instance().execute(ID_PRIMAERENERGIE));
    // If the command had returned true without opening the dialog, its handler would still be
    // waiting here.
    EXPECT_EQ(testUi().pending(), 0u);

    // Without a usable heating performance factor there is nothing to relate.
    CDlgAufwandszahl leer(10000, 0.0f, 3.0f, 150, 1, 300, 0, false, &projekt, 35, 28);
    testUi().expectModal([](QDialog* d) {
        EXPECT_EQ(static_cast<CDlgAufwandszahl*>(d)->itemText(CDlgAufwandszahl::IDC_ERGEBNIS), "--");
        return int(fw::IDCANCEL);
    });
    leer.DoModal();
}

// Both limits are exceeded by just one, 100001 against 100000 and 51 against 50, so a limit that
// is off by one shows up. These fields take whole numbers, and the message says "integer"
// accordingly.
TEST_F(WQDialogeTest, TheBufferTanksNumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    const Verweigerung faelle[] = {
        {CDlgAufwandszahl::IDC_VOLUMEN, "100001",
         "Field \u201CHeating buffer tank \u2013 Volume [litre]\u201D:\n"
         "Please enter an integer between 0 and 100000."},
        {CDlgAufwandszahl::IDC_BEREITSCHAFT, "51",
         "Field \u201CHeating buffer tank \u2013 Stand-by heat losses [kWh/day]\u201D:\n"
         "Please enter an integer between 0 and 50."},
    };
    const QByteArray vorher = lies(Datei());
    CDlgAufwandszahl dlg(10000, 4.0f, 3.0f, 150, 1, 300, 0, false, &doc->GetProjekt(), 35, 28);
    // The handler uses the dialog captured by reference instead of its argument. That works
    // because it runs inside DoModal, while dlg still exists.
    testUi().expectModal([&](QDialog*) {
        PruefeVerweigerungen(dlg, fw::IDOK, faelle);
        return int(fw::IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(lies(Datei()), vorher);
}

} // namespace
