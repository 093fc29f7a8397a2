/*
 * Tests the wait dialog with its animation served from an in-memory resource module. The fixture
 * installs that module before a dialog is created, since the dialog takes its GIF from there. The
 * tests cover the running animation and the place over the parent, a second run of the same object
 * after a cancel, and a dialog that finds no animation.
 */
#include "animatedgif.h"
#include "charttexts.h"
#include "support/hookguard.h"

#include <app/controls/dlgwait.h>
#include <framework/controlid.h>
#include <framework/resourcemodule.h>
#include <framework/ui.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

namespace {

class DlgWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        enterChartTexts();
        auto module = std::make_shared<fw::MemoryResourceModule>();
        module->add("GIF", CDlgWait::kAnimationId, animatedGif());
        m_module = hooks::resourceModule(module);
        parent.setGeometry(100, 100, 600, 400);
        parent.show();
    }

    QWidget parent;
    // Held as a member so that the replaced resource module stays in force for the whole test.
    HookGuard m_module;
};

TEST_F(DlgWaitTest, ShowsTheAnimationCentredOverTheParent)
{
    CDlgWait dlg;
    ASSERT_TRUE(dlg.CreateModeless(false, &parent));
    QDialog* window = dlg.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Please wait (reports)..."));
    EXPECT_EQ(fw::controlText(fw::controlById(window, fw::IDCANCEL)), QStringLiteral("Cancel"));
    auto* animation = qobject_cast<QLabel*>(fw::controlById(window, CDlgWait::IDC_ANIMATION));
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->movie(), nullptr);
    EXPECT_EQ(animation->movie()->state(), QMovie::Running);
    EXPECT_EQ(animation->movie()->frameCount(), 2);
    const QPoint centre = window->frameGeometry().center();
    const QPoint parentCentre = parent.frameGeometry().center();
    // Halving odd sizes can move a centre by a pixel in each direction, hence the tolerance of 2.
    EXPECT_LE((centre - parentCentre).manhattanLength(), 2);
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_TRUE(window->isEnabled());
    dlg.CloseDialog();
    EXPECT_TRUE(parent.isEnabled());
}

TEST_F(DlgWaitTest, EachRunStartsUncancelled)
{
    CDlgWait dlg;
    // The same object is used twice. Escape leaves m_bCancelled set after the first run, so the
    // second CreateModeless has to clear it.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(dlg.CreateModeless(false, &parent));
        EXPECT_FALSE(dlg.m_bCancelled) << run;
        QCoreApplication::postEvent(dlg.GetWindow(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        dlg.PumpMessages();
        EXPECT_TRUE(dlg.m_bCancelled) << run;
        EXPECT_TRUE(dlg.GetWindow()->isVisible());
        dlg.CloseDialog();
    }
}

TEST_F(DlgWaitTest, WithoutTheAnimationResourceTheDialogStillWorks)
{
    // An empty module takes the place of the fixture's for this test, so the lookup of the GIF
    // finds nothing.
    const auto ohne = hooks::resourceModule(std::make_shared<fw::MemoryResourceModule>());
    CDlgWait dlg;
    ASSERT_TRUE(dlg.CreateModeless(false, nullptr));
    auto* animation = qobject_cast<QLabel*>(fw::controlById(dlg.GetWindow(), CDlgWait::IDC_ANIMATION));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->movie(), nullptr);
    // click() emits its signal directly, so the flag is set without a pump.
    dlg.GetCancelButton()->click();
    EXPECT_TRUE(dlg.m_bCancelled);
    dlg.CloseDialog();
}

} // namespace
