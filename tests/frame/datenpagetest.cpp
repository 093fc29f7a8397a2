/*
 * Drives data pages and the sheet that holds them through typing, closing, lookup, wizard steps
 * and titles, with the answers to message boxes given in advance. An expected box or modal dialog
 * is queued before the call that opens it, since the call returns only after the answer. Most
 * tests build a bare sheet from pages on the stack and need only the English texts. The last one
 * starts the whole program and lets a document obtain its pages from the page factory.
 */
#include "support/appfixture.h"
#include "support/langtexts.h"
#include "support/testpage.h"

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>
#include <app/frame/kvxdatensheet.h>
#include <app/frame/tsmdlg.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The tests compare English titles and messages, so the texts are loaded before each test and
// released after it.
class DatenPageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override { CResManager::freeRes(); }
};

TEST_F(DatenPageTest, CloseSheetAsksOnlyModifiedPagesAndCancelKeepsTheSheet)
{
    // The pages are declared before the sheet, so they outlive it: the sheet is given only their
    // addresses.
    TestPage first(DPID_HAUS), second(DPID_WW);
    CKvxDatenSheet sheet;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.Create();
    sheet.show();
    sheet.SetActivePage(1);
    second.tippe(QStringLiteral("typed"));
    // Leaving the modified page asks nothing. The box count of 1 below belongs to CloseSheet
    // alone, which also brings the second page back to the front on Cancel.
    sheet.SetActivePage(0);
    testUi().expectBox(fw::IDCANCEL, QStringLiteral("Save changed building data?"));
    EXPECT_FALSE(sheet.CloseSheet());
    EXPECT_EQ(testUi().boxes().size(), 1);
    EXPECT_EQ(sheet.GetActivePage(), &second);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(second.edit()->text(), "typed");
    // No drops the input and the sheet hides; a refused save keeps it open.
    testUi().expectBox(fw::IDNO);
    EXPECT_TRUE(sheet.CloseSheet());
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(second.edit()->text(), "");
    sheet.show();
    second.tippe(QStringLiteral("again"));
    second.m_refuse = true;
    testUi().expectBox(fw::IDYES);
    EXPECT_FALSE(sheet.CloseSheet());
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(DatenPageTest, AModifiedWizardPageGivesUpSilentlyUnlessAsked)
{
    TestPage page(DPID_HAUS, true);
    CKvxDatenSheet sheet;
    sheet.AddPage(&page);
    sheet.Create();
    page.tippe(QStringLiteral("typed"));
    // Without asking, the call agrees but keeps the input. The page therefore still counts as
    // modified, and the next call has something to ask about.
    EXPECT_TRUE(page.CancelModifiedData(false));
    EXPECT_EQ(page.edit()->text(), "typed");
    testUi().expectBox(fw::IDCANCEL);
    EXPECT_FALSE(page.CancelModifiedData(true));
    // Next with a refused save stays on the page.
    page.m_refuse = true;
    EXPECT_EQ(page.OnWizardNext(), -1);
    page.m_refuse = false;
    EXPECT_EQ(page.OnWizardNext(), 0);
}

TEST_F(DatenPageTest, PagesAreFoundByTheirKind)
{
    TestPage house(DPID_HAUS), water(DPID_WW);
    CKvxDatenSheet sheet;
    EXPECT_EQ(sheet.GetPageByID(6, nullptr), nullptr); // no page, no question
    sheet.AddPage(&house);
    sheet.AddPage(&water);
    EXPECT_EQ(sheet.GetPageByID(DPID_WW, nullptr), &water);
    // The second argument is a page to leave out, so the only building page is not found. A known
    // kind without a page, as on the next line, gives null without a box.
    EXPECT_EQ(sheet.GetPageByID(DPID_HAUS, &house), nullptr);
    EXPECT_EQ(sheet.GetPageByID(DPID_WP2, nullptr), nullptr);
    EXPECT_TRUE(testUi().boxes().isEmpty());
    testUi().expectBox(fw::IDOK, QStringLiteral("(CKvxDatenSheet::GetPageByID)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Could not determine data page"));
    // The same 6 that passed silently on the empty sheet is reported in two boxes once the sheet
    // has pages.
    EXPECT_EQ(sheet.GetPageByID(6, nullptr), nullptr);
    // A page never shown has no controls.
    EXPECT_FALSE(water.hasWindow());
    EXPECT_EQ(water.GetDlgItem(TestPage::IDC_EDIT), nullptr);
}

TEST_F(DatenPageTest, ChangeWPumpeBuildsThePageAndRefusesAnEmptyName)
{
    TestPage house(DPID_HAUS), wp(DPID_WP2);
    CKvxDatenSheet sheet;
    sheet.AddPage(&house);
    sheet.AddPage(&wp);
    sheet.Create();
    // The page gets its window and the name without becoming the active page.
    EXPECT_TRUE(sheet.ChangeWPumpe(DPID_WP2, CTsmString(QStringLiteral("BWP 8"))));
    EXPECT_EQ(wp.m_wp, "BWP 8");
    EXPECT_TRUE(wp.hasWindow());
    EXPECT_EQ(sheet.GetActivePage(), &house);
    testUi().expectBox(fw::IDOK, QStringLiteral("(CKvxDatenSheet::ChangeWPumpe)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error when changing heat pump"));
    EXPECT_FALSE(sheet.ChangeWPumpe(DPID_WP2, CTsmString()));
}

TEST_F(DatenPageTest, ASheetWithoutDocumentIsTitledByThePageAlone)
{
    TestPage house(DPID_HAUS);
    CKvxDatenSheet sheet;
    sheet.AddPage(&house);
    sheet.Create();
    EXPECT_EQ(sheet.GetTitle(), "Building data");
    // The caption is the page's title text; without a sheet the page has none to ask.
    house.SetPageCaption(CTsmString(QStringLiteral("ignored")));
    // The tab keeps language text 3148, whatever caption was passed.
    EXPECT_EQ(sheet.GetTabText(0), CTsmString::languageText(3148));
    TestPage alone(DPID_WW);
    testUi().expectBox(fw::IDOK, QStringLiteral("Exception"));
    EXPECT_THROW(alone.GetSheet(), fw::UserException);
}

TEST_F(DatenPageTest, ACaptionDialogWithoutOkShowsItsCaption)
{
    CTsmDlg::RegisterLayout(4711, [](CTsmDlg& dlg, QVBoxLayout* layout) {
        layout->addWidget(dlg.AddControl(1001, new QLabel(QStringLiteral("sketch"))));
    });
    CTsmDlg dlg(4711, CTsmString(QStringLiteral("Storage type 1")), CTsmString(QStringLiteral("Close")));
    // The handler's return value becomes the result of DoModal, so the dialog ends with IDOK
    // although it has no OK button.
    testUi().expectModal([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Storage type 1");
        return fw::IDOK;
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
}

class DokumentSheetTest : public AppFixture {};

TEST_F(DokumentSheetTest, TheProjectsSheetIsTitledProjectAndPage)
{
    // The factories must be in place before the document is opened, so that its pages are test
    // pages.
    CDatenPageFabrik::Registriere(
        DPID_HAUS, [](CKorvexDoc*, bool, bool) { return std::make_unique<TestPage>(DPID_HAUS); });
    CDatenPageFabrik::Registriere(
        DPID_WW, [](CKorvexDoc*, bool, bool) { return std::make_unique<TestPage>(DPID_WW); });
    ASSERT_TRUE(starte());
    CKorvexDoc* doc = oeffne(QStringLiteral("Example new build probes_(bib)"));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->m_pHausPage, nullptr);
    doc->OnEditDatenPage(0);
    EXPECT_EQ(doc->GetDatenSheet().GetTitle(), "Example new build probes_(bib) - Building data");
    // Registrations belong to the class and outlast the test, so empty functions replace them
    // here.
    CDatenPageFabrik::Registriere(DPID_HAUS, {});
    CDatenPageFabrik::Registriere(DPID_WW, {});
}

} // namespace
