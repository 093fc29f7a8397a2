#include "support/appfixture.h"

#include <app/frame/aboutdlg.h>
#include <app/frame/befehlsids.h>
#include <app/frame/kvxdatenpage.h>
#include <app/pages/hauspage.h>
#include <framework/help.h>
#include <framework/propertysheet.h>

#include <QAbstractButton>
#include <QTest>

namespace {

// Help without its pages: every way to help says which page is missing, once; with the page it
// opens without a box.
class HilfeTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(starte());
    }
    // Expects the one box that names the missing page of the topic.
    void erwarteFehlt(const QString& topic)
    {
        testUi().expectBox(fw::IDOK, QStringLiteral("The help page of the topic '%1' is not installed:\r\n%2")
                                         .arg(topic, fw::helpTopicPath(topic)));
    }
    int boxen() const { return static_cast<int>(testUi().boxes().size()); }
};

TEST_F(HilfeTest, EveryHelpCommandOfTheFrameShowsTheContents)
{
    // F1, Shift+F1, the help finder, the default help and "Search help".
    for (int befehl : std::initializer_list<int>{fw::ID_HELP, ID_CONTEXT_HELP, ID_HELP_FINDER,
                                                 ID_DEFAULT_HELP, ID_HILFE_DURCHSUCHEN}) {
        SCOPED_TRACE(befehl);
        const int vorher = boxen();
        erwarteFehlt(QStringLiteral("inhalt"));
        EXPECT_TRUE(fw::CommandRegistry::instance().execute(befehl));
        QCoreApplication::processEvents();
        EXPECT_EQ(boxen(), vorher + 1);
    }
    // The keys of the main window.
    CMainFrame* frame = m_app->GetMainFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    for (Qt::KeyboardModifiers taste :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        const int vorher = boxen();
        erwarteFehlt(QStringLiteral("inhalt"));
        QTest::keyClick(frame, Qt::Key_F1, taste);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxen(), vorher + 1);
    }

    // With the page, the browser opens it.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("help/html")));
    schreibe(QStringLiteral("help/html/inhalt.htm"), "<html></html>");
    const int vorher = boxen();
    EXPECT_TRUE(fw::CommandRegistry::instance().execute(ID_CONTEXT_HELP));
    EXPECT_EQ(boxen(), vorher);
    ASSERT_EQ(testUi().openedDocuments().size(), 1);
    EXPECT_TRUE(testUi().openedDocuments().first().endsWith(QStringLiteral("help/html/inhalt.htm")));
}

TEST_F(HilfeTest, F1AndTheHelpButtonsOfPagesAndDialogsShowTheirTopic)
{
    // A data page in the project's sheet: F1 asks the page, not the frame.
    CKorvexDoc* doc = oeffne(QStringLiteral("Example new build probes_(bib)"));
    ASSERT_NE(doc, nullptr);
    doc->OnEditDatenPage(DPID_HAUS);
    QCoreApplication::processEvents();
    fw::PropertySheet& sheet = doc->GetDatenSheet();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    int vorher = boxen();
    erwarteFehlt(QStringLiteral("datenhaus"));
    QTest::keyClick(sheet.GetActivePage()->GetDlgItem(CHausPage::IDC_NORMWAERME), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxen(), vorher + 1);

    // The Help button of a dialog.
    CAboutDlg about;
    testUi().expectModal([this](QDialog* d) {
        erwarteFehlt(QStringLiteral("kontakt"));
        static_cast<CAboutDlg*>(d)->item<QAbstractButton>(fw::ID_HELP)->click();
        return int(fw::IDOK);
    });
    vorher = boxen();
    about.DoModal();
    EXPECT_EQ(boxen(), vorher + 1);
}

} // namespace
