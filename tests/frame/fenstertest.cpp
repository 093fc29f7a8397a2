#include "support/appfixture.h"

#include <app/frame/befehlsids.h>
#include <app/frame/childframe.h>
#include <app/frame/kvxdatensheet.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

const QString kSonden = QStringLiteral("Example new build probes_(bib)");

class FensterTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(starte());
    }
};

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

} // namespace
