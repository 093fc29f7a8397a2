/*
 * Tests the editor for kinds of soil: what it opens with, when it stores, and how a new kind
 * reaches the database and the open projects. The tests work on the fixture's copy of tsmdaten.bib
 * and read it back after each action, so a change that only shows in the dialog does not count.
 * Answers to boxes are queued before the click or the choice that brings them up. The program is
 * started in maintenance mode for each test, and must be ended before it can be started in another
 * language.
 */
#include "stammdatenfixture.h"

#include <app/masterdata/bodenartdlgedit.h>
#include <framework/view.h>

#include <QDir>
#include <QFile>
#include <QLayout>

namespace {

// Both kinds are in the supplied database. Basalt is also the first of the list, which is where an
// editor without a preset opens.
const QString kBasalt = QStringLiteral("basalt_(bib)");
const QString kGranit = QStringLiteral("granite_(bib)");

class BodenartDlgTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        ASSERT_TRUE(starteWartung());
    }
};

// Counts the new kinds of soil a project is told of.
struct BodenartZaehler : fw::View {
    QStringList namen;
    void OnUpdate(fw::View*, int hint, const std::any& payload) override
    {
        // Other hints are passed over before the cast, because any_cast throws when the payload
        // holds another type.
        if (hint == 41)
            namen << std::any_cast<CTsmStringArray>(payload).GetAt(0);
    }
};

} // namespace

TEST_F(BodenartDlgTest, OpensAtThePresetKindOrTheFirstOfTheList)
{
    {
        CBodenartDlgEdit dlg(CTsmString{});
        zeige(dlg);
        EXPECT_EQ(dlg.m_strBodenart, kBasalt);
        EXPECT_EQ(edit(dlg, CBodenartDlgEdit::IDC_WLF)->text(), "1.7");
        EXPECT_EQ(edit(dlg, CBodenartDlgEdit::IDC_WAERME)->text(), "2.5");
        EXPECT_EQ(edit(dlg, CBodenartDlgEdit::IDC_DICHTE)->text(), "2900");
    }
    // A kind the list lacks is added and shown.
    const QString fremd = QStringLiteral("Lehm aus dem Projekt");
    CBodenartDlgEdit dlg(fremd);
    zeige(dlg);
    const QStringList arten = eintraege(dlg, CBodenartDlgEdit::IDC_BODENART);
    // The 18 entries include the kind just added.
    EXPECT_EQ(arten.size(), 18);
    EXPECT_EQ(dlg.item<QComboBox>(CBodenartDlgEdit::IDC_BODENART)->currentText(), fremd);
    EXPECT_TRUE(dlg.isItemEnabled(fw::IDOK));
}

TEST_F(BodenartDlgTest, ASwitchAsksBeforeItStores)
{
    CBodenartDlgEdit dlg(kBasalt);
    zeige(dlg);
    const QByteArray vorher = lies("tsmdaten.bib");
    // The answer No drops this value: when basalt is shown again at the end of the test, its
    // density is 2900 as before.
    edit(dlg, CBodenartDlgEdit::IDC_DICHTE)->setText("2950");
    testUi().expectBox(fw::IDNO, "Save changed data for\r\n" + kBasalt + " ?");
    waehle(dlg, CBodenartDlgEdit::IDC_BODENART, kGranit);
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    EXPECT_EQ(dlg.m_strBodenart, kGranit);

    edit(dlg, CBodenartDlgEdit::IDC_WLF)->setText("3.25");
    // Yes stores before the editor moves on. The number is written with six decimals, so the typed
    // 3.25 is found as 3.250000.
    testUi().expectBox(fw::IDYES, "Save changed data for\r\n" + kGranit + " ?");
    waehle(dlg, CBodenartDlgEdit::IDC_BODENART, kBasalt);
    EXPECT_EQ(wert(kGranit, "Wärmeleitzahl"), "3.250000");
    EXPECT_EQ(edit(dlg, CBodenartDlgEdit::IDC_DICHTE)->text(), "2900");
}

TEST_F(BodenartDlgTest, ANewKindIsWrittenWithZerosAndToldToTheOpenProjectsOnce)
{
    CKorvexDoc* doc = oeffne("Example new build probes_(bib)");
    ASSERT_NE(doc, nullptr);
    BodenartZaehler zaehler;
    // The document is handed the address of a local object, so RemoveView() has to come before the
    // test returns.
    doc->AddView(&zaehler);

    const QString neu = QStringLiteral("Lehm (Test)");
    CBodenartDlgEdit dlg(CTsmString{});
    zeige(dlg);
    // The name is supplied ahead of the click, which asks for it.
    nenne(neu);
    klicke(dlg, CBodenartDlgEdit::IDC_NEU);
    EXPECT_EQ(wert(neu, "Wärmeleitzahl"), "0.000000");
    EXPECT_EQ(wert(neu, "SpezWärme"), "0.000000");
    EXPECT_EQ(wert(neu, "Dichte"), "0.000000");
    EXPECT_TRUE(gelistet("BodenArten", neu));
    // Comparing the whole list also rules out a second notice for the same kind.
    EXPECT_EQ(zaehler.namen, QStringList{neu});
    EXPECT_EQ(dlg.item<QComboBox>(CBodenartDlgEdit::IDC_BODENART)->currentText(), neu);
    doc->RemoveView(&zaehler);
}

// When storing fails, the editor must neither close nor treat the change as saved, or the user's
// input would be gone.
TEST_F(BodenartDlgTest, AFailedStoreKeepsTheDialogOpenWithItsChange)
{
    CBodenartDlgEdit dlg(kBasalt);
    zeige(dlg);
    edit(dlg, CBodenartDlgEdit::IDC_DICHTE)->setText("2950");
    // The database file cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(pfad("tsmdaten.bib")));
    // The folder gets a subfolder so that it is not empty and cannot simply be removed to make
    // room for the file.
    ASSERT_TRUE(QDir().mkpath(pfad("tsmdaten.bib/gesperrt")));
    // Three boxes come first and may have whatever text; only the closing one, which names the
    // failed component, is compared.
    for (int i = 0; i < 3; ++i)
        testUi().expectBox(fw::IDOK);
    testUi().expectBox(fw::IDOK, "Error when saving component\n(CTsmdatenProvider2::BodenDaten)");
    klicke(dlg, fw::IDOK);
    EXPECT_TRUE(dlg.isVisible());
    // The flag is still set, so the change counts as unsaved.
    EXPECT_TRUE(dlg.m_bGeaendert);
}

TEST_F(BodenartDlgTest, TheNewKindButtonStandsWithinTheMarginsInEveryLanguage)
{
    for (const char* sprache : {"9", "7", "16"}) {
        SCOPED_TRACE(sprache);
        // SetUp() has already started the program, and so has the round before; it has to end
        // before it starts in the next language.
        beende();
        ASSERT_TRUE(starteWartung(sprache));
        CBodenartDlgEdit dlg(CTsmString{});
        zeige(dlg);
        const QWidget* neu = dlg.GetDlgItem(CBodenartDlgEdit::IDC_NEU);
        // The area left for controls once the layout's margins are taken off. A button pushed past
        // its edge by a long caption fails the check.
        const QRect innen = dlg.contentsRect().marginsRemoved(dlg.layout()->contentsMargins());
        EXPECT_TRUE(innen.contains(neu->geometry())) << neu->geometry().right() << " " << innen.right();
        // A button narrower than its size hint would cut its caption.
        EXPECT_GE(neu->width(), neu->sizeHint().width());
        // It stands below the list, not beside it.
        EXPECT_GT(neu->geometry().top(), dlg.GetDlgItem(CBodenartDlgEdit::IDC_BODENART)->geometry().bottom());
        // Closed before the next round ends the program under it.
        dlg.close();
    }
}
