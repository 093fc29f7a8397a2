/*
 * Sends real clipboard, drag and key events to controls and tests three separate promises: numeric
 * edits filter pasted and dropped text, an error raised in an owner's slot ends in a message box,
 * and an open progress dialog locks its parent and the command registry. The tests lean on
 * process-wide objects, namely the clipboard, the boxes announced to testUi() and the registry's
 * busy state. A box has to be announced before the key press that brings it up.
 */
#include "gridtestutil.h"
#include "support/testui.h"

#include <app/controls/dlgprogress.h>
#include <app/controls/floatedit.h>
#include <app/controls/numedit.h>
#include <app/services/fehler.h>
#include <framework/commandregistry.h>
#include <framework/connect.h>
#include <framework/guard.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(NumericEdits, PastedAndDroppedTextIsFilteredAsTypingIs)
{
    struct Case {
        const char* pasted;
        const char* numEdit;
        const char* floatEdit;
    };
    // Commas turn into points and a second one is dropped, but the digits after it still count.
    // "1,2,3" gives 1.23 with two decimals, while one decimal leaves no room for the 3 and gives
    // 1.2. Letters get into the float edit but not into the number edit.
    const Case cases[] = {
        {"1,5", "1.5", "1.5"},
        {"abc", "", "abc"},
        {"1,2,3", "1.23", "1.2"},
        {"-7", "-7", "-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        CNumEdit num;
        num.InitValue(0.0, 2, true);
        num.clear();
        QTest::keySequence(&num, QKeySequence::Paste);
        EXPECT_EQ(num.text(), QString::fromLatin1(c.numEdit));

        CFloatEdit flt;
        flt.m_nDecimals = 1;
        QTest::keySequence(&flt, QKeySequence::Paste);
        EXPECT_EQ(flt.text(), QString::fromLatin1(c.floatEdit));

        CFloatEdit dropTarget;
        dropTarget.m_nDecimals = 1;
        QMimeData mime;
        mime.setText(QString::fromLatin1(c.pasted));
        dropTarget.show();
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dropTarget, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dropTarget, &drop);
        EXPECT_EQ(dropTarget.text(), QString::fromLatin1(c.floatEdit));
    }
}

TEST(ControlSlots, AnOwnerSlotThatRaisesTheProgramsErrorShowsItsBoxAndTheProgramGoesOn)
{
    GridFixture f;
    f.grid->SetFocusCellChecked(3, 2);
    int notified = 0;
    // The count goes up before the error is raised, so the call that ends in the box is counted
    // too.
    fw::connect(f.grid, &CGridCtrl::gridNotify, f.dialog.get(), [&](int code) {
        ++notified;
        if (code == GVN_ITEMCHANGED)
            ThrowFehler(txt::DataMissingOrWrong, u"Owner::OnGridChanged");
    });
    testUi().expectBox(fw::IDOK, QStringLiteral("Owner::OnGridChanged"));
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(testUi().boxes().size(), 1);
    EXPECT_GE(notified, 2);
    // The grid still works.
    testUi().expectBox(fw::IDOK);
    // The slot raises again on this move, hence the second announced box; the focus row goes from
    // 3 over 4 to 5.
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->GetFocusCell().row, 5);
}

TEST(PumpingDialogs, NothingActsWhileTheyPumpAndTheParentGetsItsStateBack)
{
    QWidget parent;
    parent.show();
    // Starting with a disabled parent as well shows that closing restores the former state instead
    // of simply enabling.
    for (bool enabledBefore : {true, false}) {
        parent.setEnabled(enabledBefore);
        CDlgProgress progress(0, 10, 1, CTsmString(u"Searching"));
        ASSERT_TRUE(progress.CreateModeless(false, &parent));
        EXPECT_FALSE(parent.isEnabled());
        EXPECT_EQ(progress.GetWindow()->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(fw::CommandRegistry::instance().isBusy());
        progress.CloseDialog();
        EXPECT_FALSE(fw::CommandRegistry::instance().isBusy());
        EXPECT_EQ(parent.isEnabled(), enabledBefore);
    }
}

} // namespace
