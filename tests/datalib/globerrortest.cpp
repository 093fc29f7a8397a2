/*
 * Checks the wording, style and control flow of the library's error and message boxes. The tests
 * put their own entries into the language table to tell three cases apart: a text that exists, an
 * entry that is empty and an id without an entry. Each box is queued with its answer, then the
 * call runs, and the recorded box is compared. Error functions must throw after the box, while the
 * plain box functions return.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/global.h>
#include <datalib/globerror.h>

#include <QWidget>

namespace {

// Texts of the test's own table: one that is empty, one of its own wording.
constexpr unsigned kLeererText = 4000;
constexpr unsigned kEigenerText = 4001;

using GlobErrorTest = EnglishTextsTest;

TEST_F(GlobErrorTest, ErrorBoxTexts)
{
    // The entry exists but is empty, which is a different case from id 9711: here the box names
    // the id as unknown, there the table's own "Msg:" text appears.
    CResManager::setEntry(kLeererText, QString());
    struct Case {
        unsigned id;
        QString detail;
        QString text;
    };
    // A detail follows the text on a new line in parentheses. With id 0 there is no text to
    // follow, so the detail stands alone without them, and if it is empty too the box says
    // "Exception".
    const Case cases[] = {
        {txt::DataMissingOrWrong, "CTsmwert::setDefault",
         "Required data missing or data wrong\n(CTsmwert::setDefault)"},
        {txt::DataMissingOrWrong, "", "Required data missing or data wrong"},
        {0, "", "Exception"},
        {0, "Only the detail", "Only the detail"},
        {kLeererText, "X", "unbek. FehlerTextID: 4000\n(X)"},
        {9711, "", "Msg: 9711"}, // an id the table does not hold
    };
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(ThrowGlobError(c.id, c.detail), fw::UserException);
        const auto box = testUi().boxes().last();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "Tesmar");
        EXPECT_EQ(box.style, fw::MB_OK | fw::MB_ICONEXCLAMATION | fw::MB_TOPMOST | fw::MB_SYSTEMMODAL);

        testUi().expectBox(fw::IDOK);
        // The same text is shown, but this form returns to its caller; an exception here would
        // fail the test.
        GlobErrorBox(c.id, c.detail);
        EXPECT_EQ(testUi().boxes().last().text, c.text);
    }

    testUi().expectBox(fw::IDOK);
    EXPECT_THROW(XAssert(false), fw::UserException);
    EXPECT_EQ(testUi().boxes().last().text, "Exception");
    // No box is queued for the two conditions that hold, since they must neither show one nor
    // throw.
    XAssert(true);
    XAssertOrThrow(true, txt::DataMissingOrWrong, u"never");
    expectLibraryError([] { XAssertOrThrow(false, txt::SwitchWrong, u"Check"); }, kSwitchWrong, "Check");
}

TEST_F(GlobErrorTest, TheTwoIdFormTakesItsDetailFromTheSecondText)
{
    CResManager::setEntry(kLeererText, QString());
    expectLibraryError([] { IGlobal::ThrowGlobIfException(txt::DataMissingOrWrong, txt::SwitchWrong); },
                       kDataWrong, kSwitchWrong);
    // A second id of 0 means that there is no detail, whereas an id whose entry is empty is
    // reported by its number.
    expectLibraryError([] { IGlobal::ThrowGlobIfException(txt::DataMissingOrWrong, 0u); }, kDataWrong, "");
    expectLibraryError([] { IGlobal::ThrowGlobIfException(txt::DataMissingOrWrong, kLeererText); },
                       kDataWrong, "unbek. FehlerText2ID: 4000");
    expectLibraryError([] { IGlobal::ThrowGlobIfException(txt::SwitchWrong, u"Detail"); }, kSwitchWrong,
                       "Detail");
}

TEST_F(GlobErrorTest, MessageBoxesFallBackToTheIdAndKeepTheirParent)
{
    CResManager::setEntry(kLeererText, QString());
    CResManager::setEntry(kEigenerText, QStringLiteral("Save changes?"));
    struct Case {
        // The parent is left open so that each overload can be run both with and without one.
        std::function<int(QWidget*)> show;
        QString text;
        QString caption;
    };
    // The overloads word their fallback differently: with two ids an empty text reads "MsgTextID:
    // 4000", with an id and a caption text it reads "unbek. MsgTextID: 4000".
    const Case cases[] = {
        {[](QWidget* p) { return IGlobal::KvxMessageBox(CTsmString(u"Text"), kLeererText, fw::MB_YESNO, p); },
         "Text", "MsgCaptionID: 4000"},
        {[](QWidget* p) { return IGlobal::KvxMessageBox(kLeererText, txt::ProductName, fw::MB_YESNO, p); },
         "MsgTextID: 4000", "Tesmar"},
        {[](QWidget* p) { return IGlobal::KvxMessageBox(kEigenerText, txt::ProductName, fw::MB_YESNO, p); },
         "Save changes?", "Tesmar"},
        {[](QWidget* p) {
             return IGlobal::KvxMessageBox(CTsmString(u"T"), CTsmString(u"C"), fw::MB_YESNO, p);
         },
         "T", "C"},
        {[](QWidget* p) { return IGlobal::KvxMessageBox(kLeererText, CTsmString(u"C"), fw::MB_YESNO, p); },
         "unbek. MsgTextID: 4000", "C"},
    };
    QWidget parent;
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDYES);
        // The two runs are answered differently, Yes and then No, to show that the user's answer
        // is returned and not a fixed value.
        EXPECT_EQ(c.show(nullptr), fw::IDYES);
        testUi().expectBox(fw::IDNO);
        EXPECT_EQ(c.show(&parent), fw::IDNO);
        const auto& boxes = testUi().boxes();
        ASSERT_GE(boxes.size(), 2);
        // The box before the last was shown without a parent, the last one with it; text and
        // caption must not depend on that.
        for (const auto& box : {boxes[boxes.size() - 2], boxes.last()}) {
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.caption, c.caption);
        }
        // Without a parent the box stays on top and is modal for the whole system.
        EXPECT_EQ(boxes[boxes.size() - 2].style, fw::MB_YESNO | fw::MB_TOPMOST | fw::MB_SYSTEMMODAL);
        EXPECT_EQ(boxes.last().style, fw::MB_YESNO);
    }
}

} // namespace
