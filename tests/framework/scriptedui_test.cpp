/*
 * Tests the scripted user interface that stands in for real boxes and dialogs in the other tests.
 * Expected requests are queued on testUi(), calls through fw::Ui::instance() take their answers
 * from there, and the boxes shown are recorded. Requests that do not match are reported as test
 * failures, which these tests catch with EXPECT_NONFATAL_FAILURE.
 */
#include "support/testui.h"

#include <framework/scriptedui.h>
#include <framework/ui.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>

namespace {

TEST(ScriptedUi, AnswersBoxesFromTheQueueAndRecordsThem)
{
    // Answers are given in the order queued. The text need only be part of the message, as
    // "delete" is in "Really delete?".
    testUi().expectBox(fw::IDYES, "delete").expectBox(fw::IDCANCEL);
    EXPECT_EQ(fw::Ui::instance().messageBox(nullptr, "Really delete?", "Caption", fw::MB_YESNO), fw::IDYES);
    EXPECT_EQ(fw::Ui::instance().messageBox(nullptr, "Save?", "", fw::MB_YESNOCANCEL), fw::IDCANCEL);
    ASSERT_EQ(testUi().boxes().size(), 2);
    EXPECT_EQ(testUi().boxes()[0].caption, "Caption");
    EXPECT_EQ(testUi().boxes()[1].style, fw::MB_YESNOCANCEL);
}

TEST(ScriptedUi, AnUnexpectedBoxFailsTheTestInsteadOfBlocking)
{
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = fw::Ui::instance().messageBox(nullptr, "Surprise", "", fw::MB_YESNO),
                            "unexpected message box: Surprise");
    // Answered as a user closing the box would.
    EXPECT_EQ(answer, fw::IDNO);
}

TEST(ScriptedUi, ADialogRunIsDrivenByTheTest)
{
    QDialog dialog;
    testUi().expectModal([](QDialog* d) {
        EXPECT_TRUE(d->isVisible());
        // This value becomes the result of runModal, although the dialog itself was never
        // accepted.
        return fw::IDOK;
    });
    EXPECT_EQ(fw::Ui::instance().runModal(&dialog), fw::IDOK);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedUi, AWrongKindOfRequestFails)
{
    testUi().expectOpenFile("/tmp/x");
    EXPECT_NONFATAL_FAILURE(fw::Ui::instance().messageBox(nullptr, "box", "", fw::MB_OK),
                            "expected a open-file");
    // Empties the queue, so that no expectation from this test is left over.
    testUi().clear();
}

} // namespace
