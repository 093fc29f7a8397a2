/*
 * Runs the progress dialog the way a long calculation does: create it, then step and pump in a
 * loop until the work is done or m_bCancelled is set, then close it. The fixture supplies the
 * parent window and that loop. User input is posted to the event queue instead of sent, so it
 * takes effect only while the dialog pumps. The tests follow the parent's enabled state from
 * creation to closing, the ways to cancel, the focus, and what happens when the application quits
 * or one of the two windows goes away early.
 */
#include "charttexts.h"

#include <app/controls/dlgprogress.h>
#include <framework/controlid.h>
#include <framework/ui.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Queues a press and a release at a point inside the target and returns before either is handled;
// the next pump delivers them. The event queue owns the posted events and deletes them. The
// release names the left button as its cause but reports no button as still held, as Qt does for a
// real click.
void postClick(QWidget* target, QPoint local = QPoint(3, 3))
{
    const QPointF global = target->mapToGlobal(QPointF(local));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(local), global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(local), global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class DlgProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The texts must be loaded before a dialog is created, because the tests compare its title
        // and button with the English wording.
        enterChartTexts();
        parent.resize(300, 200);
        parent.show();
    }

    // The caller's loop: step, pump, stop when cancelled; the action runs before step `at`.
    // Returns the number of steps done.
    int runWork(CDlgProgress& dlg, int steps, int at, const std::function<void()>& action)
    {
        int done = 0;
        for (int i = 0; i < steps; ++i) {
            // An `at` outside the loop's range, such as -1, means that the action does not run.
            if (i == at)
                action();
            dlg.StepIt();
            dlg.PumpMessages();
            // The step in which the cancel arrives is not counted. With the action before step 4,
            // steps 0 to 3 are done, the pump of step 4 delivers the input, and the result is 4.
            if (dlg.m_bCancelled)
                break;
            ++done;
        }
        return done;
    }

    QWidget parent;
};

TEST_F(DlgProgressTest, CreatesItsWindowAndDisablesTheParentUntilClosed)
{
    CDlgProgress dlg(0, 10, 2, CTsmString(u"Searching heat pumps"));
    EXPECT_FALSE(dlg.m_bCancelled);
    ASSERT_TRUE(dlg.CreateModeless(false, &parent));
    QDialog* window = dlg.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Please wait..."));
    EXPECT_EQ(fw::controlText(fw::controlById(window, fw::IDCANCEL)), QStringLiteral("Cancel"));
    EXPECT_EQ(fw::controlText(fw::controlById(window, CDlgProgress::IDC_TEXT)),
              QStringLiteral("Searching heat pumps"));
    auto* bar = qobject_cast<QProgressBar*>(fw::controlById(window, CDlgProgress::IDC_FORTSCHRITT));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(dlg.CreateModeless(false, &parent)); // once

    // StepIt returns the position before the step. With a range of 0 to 10 and a step of 2, the
    // sixth step starts over instead of going to 12: it returns 10 and leaves the bar at 2.
    struct Step {
        int previous, now;
    } steps[] = {{0, 2}, {2, 4}, {4, 6}, {6, 8}, {8, 10}, {10, 2}};
    for (const auto& s : steps) {
        EXPECT_EQ(dlg.StepIt(), s.previous);
        EXPECT_EQ(bar->value(), s.now);
    }

    // No step has the number -1, so nothing interferes and all three steps must complete.
    EXPECT_EQ(runWork(dlg, 3, -1, [] {}), 3);
    dlg.CloseDialog();
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_EQ(dlg.GetWindow(), nullptr);
    dlg.PumpMessages(); // harmless without a window
    dlg.CloseDialog();
}

TEST_F(DlgProgressTest, CancelByClickByEscapeAndByAReleaseOverTheButton)
{
    struct Case {
        const char* what;
        std::function<void(CDlgProgress&)> act;
        bool cancels;
    } cases[] = {
        {"click on cancel", [](CDlgProgress& d) { postClick(d.GetCancelButton()); }, true},
        {"escape",
         [](CDlgProgress& d) {
             QCoreApplication::postEvent(d.GetWindow(),
                                         new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         },
         true},
        {"release over cancel seen by the pump",
         [](CDlgProgress& d) {
             // The release goes to the dialog window and not to the button, with its position
             // mapped to lie over the button. The button therefore gets no click of its own, and
             // the cancel has to come from the position.
             QPushButton* b = d.GetCancelButton();
             const QPointF global = b->mapToGlobal(QPointF(4, 4));
             const QPointF local = d.GetWindow()->mapFromGlobal(global);
             QCoreApplication::postEvent(d.GetWindow(),
                                         new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
         },
         true},
        {"click on the text",
         [](CDlgProgress& d) { postClick(fw::controlById(d.GetWindow(), CDlgProgress::IDC_TEXT)); }, false},
        {"click on the progress bar",
         [](CDlgProgress& d) { postClick(fw::controlById(d.GetWindow(), CDlgProgress::IDC_FORTSCHRITT)); },
         false},
    };
    for (const auto& c : cases) {
        CDlgProgress dlg(0, 10, 1, CTsmString(u"Work"));
        ASSERT_TRUE(dlg.CreateModeless(false, &parent));
        // Step 4 is in the middle of the work, so a cancel leaves 4 steps done, while input that
        // does not cancel leaves all 10.
        const int done = runWork(dlg, 10, 4, [&] { c.act(dlg); });
        EXPECT_EQ(dlg.m_bCancelled, c.cancels) << c.what;
        EXPECT_EQ(done, c.cancels ? 4 : 10) << c.what;
        // Cancelling leaves the dialog open until the caller closes it.
        EXPECT_TRUE(dlg.GetWindow() && dlg.GetWindow()->isVisible()) << c.what;
        EXPECT_FALSE(parent.isEnabled()) << c.what;
        dlg.PumpMessages();
        dlg.CloseDialog();
        EXPECT_TRUE(parent.isEnabled()) << c.what;
    }
}

TEST_F(DlgProgressTest, KeepFocusTakesTheFocusBackUnlessOnCancel)
{
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();

    for (bool keep : {true, false}) {
        CDlgProgress dlg(0, 10, 1, CTsmString(u"Work"));
        ASSERT_TRUE(dlg.CreateModeless(keep, &parent));
        // Lets the activation of the new dialog finish; arriving later, it could take the focus
        // back from the other window.
        QCoreApplication::processEvents();
        other.activateWindow();
        edit->setFocus();
        QCoreApplication::processEvents();
        // The other window must really hold the focus here, or the expectations after the pump
        // would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        dlg.PumpMessages();
        EXPECT_EQ(dlg.GetWindow()->isActiveWindow(), keep) << keep;
        EXPECT_EQ(QApplication::focusWidget() == edit, !keep) << keep;
        if (keep) {
            // With the focus on Cancel the pump has to leave it there, although the dialog keeps
            // the focus to itself otherwise.
            dlg.GetCancelButton()->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), dlg.GetCancelButton());
            dlg.PumpMessages();
            EXPECT_EQ(QApplication::focusWidget(), dlg.GetCancelButton());
        }
        dlg.CloseDialog();
    }
}

TEST_F(DlgProgressTest, QuitDuringAPumpStillEndsTheApplication)
{
    bool finished = false;
    // The start value is one that runWork cannot return, so work that never ran is told apart from
    // work that did no step.
    int done = -1;
    // The zero timer starts the work from within exec(), so that quitting meets a running event
    // loop with the dialog's pump nested in it.
    QTimer::singleShot(0, [&] {
        CDlgProgress dlg(0, 5, 1, CTsmString(u"Work"));
        dlg.CreateModeless(true, &parent);
        done = runWork(dlg, 5, 1, [] {
            // Queued, so that the quit is carried out by the pump of step 1 and not on the spot.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        });
        dlg.CloseDialog();
        finished = true;
    });
    // Ends a hanging run after five seconds with code 1, which the expected 0 tells apart from the
    // real quit.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(finished);
    // Quitting closes the dialog's window, which the work takes as a cancel.
    EXPECT_EQ(done, 1);
}

TEST_F(DlgProgressTest, AnAbandonedDialogGivesItsParentBack)
{
    {
        // The dialog leaves its scope without CloseDialog, so its destructor has to enable the
        // parent.
        CDlgProgress dlg(0, 3, 1, CTsmString(u"Work"));
        ASSERT_TRUE(dlg.CreateModeless(false, &parent));
        EXPECT_FALSE(parent.isEnabled());
    }
    EXPECT_TRUE(parent.isEnabled());

    // A parent that goes away first leaves nothing dangling.
    auto* shortLived = new QWidget;
    shortLived->show();
    // This dialog outlives its parent. Its window goes with the parent, and pumping and closing
    // must then cope without a window.
    CDlgProgress dlg(0, 3, 1, CTsmString(u"Work"));
    ASSERT_TRUE(dlg.CreateModeless(false, shortLived));
    delete shortLived;
    EXPECT_EQ(dlg.GetWindow(), nullptr);
    dlg.PumpMessages();
    dlg.CloseDialog();
}

} // namespace
