#include "support/solarfixture.h"

#include <app/frame/befehlsids.h>
#include <app/frame/childframe.h>
#include <app/frame/kvxdatenpage.h>
#include <app/frame/kvxdatensheet.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString kSonden = QStringLiteral("Example new build probes_(bib)");
const QString kWasser = QStringLiteral("Example water-water_(bib)");

class FensterTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(starte());
    }

    // The window menu as it opens: the texts of its entries after the last separator.
    QList<QAction*> fensterListe()
    {
        const QList<QAction*> menues = m_app->GetMainFrame()->menuBar()->actions();
        EXPECT_EQ(menues.size(), 7);
        QMenu* menu = menues.value(5) ? menues.value(5)->menu() : nullptr;
        if (!menu)
            return {};
        emit menu->aboutToShow();
        QList<QAction*> liste;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                liste.clear();
            else if (a->isVisible())
                liste << a;
        }
        return liste;
    }
};

// The window menu lists the open projects in the order they were opened, the active one checked;
// an entry activates its project.
TEST_F(FensterTest, TheWindowMenuListsTheOpenProjectsAndActivatesTheOneChosen)
{
    CMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(oeffne(kSonden), nullptr);
    ASSERT_NE(oeffne(kWasser), nullptr);
    QCoreApplication::processEvents();
    QList<QAction*> liste = fensterListe();
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0]->text(), QStringLiteral("&1 ") + kSonden);
    EXPECT_EQ(liste[1]->text(), QStringLiteral("&2 ") + kWasser);
    EXPECT_FALSE(liste[0]->isChecked());
    EXPECT_TRUE(liste[1]->isChecked());
    EXPECT_EQ(liste[0]->statusTip(), QStringLiteral("Activates this project window."));

    liste[0]->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(frame->GetAktivesFenster(), nullptr);
    EXPECT_EQ(frame->GetAktivesFenster()->GetDokument()->GetProjektName(), kSonden);
    EXPECT_TRUE(frame->GetAktivesFenster()->isMaximized());
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral("[%1]").arg(kSonden)));
    liste = fensterListe();
    ASSERT_EQ(liste.size(), 2);
    EXPECT_TRUE(liste[0]->isChecked());
    EXPECT_FALSE(liste[1]->isChecked());
}

// Without a window manager nothing gives the main window its activation back when the data sheet
// closes, and the area reports that no window is active: the project stays the active one, with
// its menu, its title and its commands, as long as its window is open.
TEST_F(FensterTest, TheProjectMenuStaysWhileAProjectIsOpen)
{
    CMainFrame* frame = m_app->GetMainFrame();
    CKorvexDoc* doc = oeffne(kSonden);
    ASSERT_NE(doc, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(fw::CommandRegistry::instance().execute(ID_PROJEKTDATEN));
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->GetDatenSheet().isVisible());
    doc->GetDatenSheet().close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(doc->GetDatenSheet().isVisible());
    frame->findChild<QMdiArea*>()->setActiveSubWindow(nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->ZeigtProjektMenue());
    EXPECT_EQ(fw::DocumentRegistry::instance().active(), doc);
    ASSERT_NE(frame->GetAktivesFenster(), nullptr);
    EXPECT_EQ(frame->GetAktivesFenster()->GetDokument(), doc);
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral("[%1]").arg(kSonden)));
    EXPECT_TRUE(fw::CommandRegistry::instance().state(ID_PROJEKTDATEN).enabled);

    // With the last project closed the menu is the one without a project.
    ASSERT_TRUE(fw::CommandRegistry::instance().execute(ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->ZeigtProjektMenue());
    EXPECT_EQ(fw::DocumentRegistry::instance().active(), nullptr);
    EXPECT_EQ(frame->GetAktivesFenster(), nullptr);
}

// The project's data sheet has one size on every page, solar page included, in every language: the
// pages it has not shown are measured by their forms, without being built or loaded for it.
TEST_F(SolarFixture, TheDataSheetKeepsOneSizeOnEveryPage)
{
    const int befehle[] = {ID_PROJEKTDATEN, ID_GEBAEUDEDATEN, ID_WARMWASSERDATEN,
                           ID_SOLARDATEN,   ID_WQUELLE1,      ID_WQUELLE2};
    for (const char* sprache : {"9", "7", "16"}) {
        SCOPED_TRACE(sprache);
        ASSERT_TRUE(starte({QStringLiteral("-PL"), QString::fromLatin1(sprache)}));
        CKorvexDoc* doc = oeffne(kSonden);
        ASSERT_NE(doc, nullptr);
        CKvxDatenSheet& sheet = doc->GetDatenSheet();
        QSize groesse;
        for (int befehl : befehle) {
            SCOPED_TRACE(befehl);
            if (!fw::CommandRegistry::instance().state(befehl).enabled)
                continue;
            ASSERT_TRUE(fw::CommandRegistry::instance().execute(befehl));
            QCoreApplication::processEvents();
            if (!groesse.isValid()) {
                groesse = sheet.size();
                // Only the page shown has its window.
                for (int i = 0; i < sheet.GetPageCount(); ++i)
                    EXPECT_EQ(sheet.GetPage(i)->hasWindow(), sheet.GetPage(i) == sheet.GetActivePage());
            }
            EXPECT_EQ(sheet.size(), groesse);
        }
        EXPECT_EQ(sheet.GetPageCount(), 6);
        EXPECT_TRUE(testUi().boxes().isEmpty());
        beende();
    }
}

} // namespace
