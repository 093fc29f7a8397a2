#include "valuetexts.h"

#include <datalib/global.h>
#include <datalib/globerror.h>

#include <QWidget>

namespace {

using GlobErrorTest = ValueTextsTest;

TEST_F(GlobErrorTest, ErrorBoxTexts)
{
    CResManager::setEntry(4000, QString());
    struct Case {
        unsigned id;
        QString detail;
        QString text;
    };
    const Case cases[] = {
        {3105, "CTsmwert::setDefault", "Required data missing or data wrong\n(CTsmwert::setDefault)"},
        {3105, "", "Required data missing or data wrong"},
        {0, "", "Exception"},
        {0, "Only the detail", "Only the detail"},
        {4000, "X", "unbek. FehlerTextID: 4000\n(X)"},
        {4711, "", "Msg: 4711"},
    };
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(ThrowGlobError(c.id, c.detail), fw::UserException);
        const auto box = testUi().boxes().last();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "Tesmar");
        EXPECT_EQ(box.style, fw::MB_OK | fw::MB_ICONEXCLAMATION | fw::MB_TOPMOST | fw::MB_SYSTEMMODAL);

        testUi().expectBox(fw::IDOK);
        GlobErrorBox(c.id, c.detail);
        EXPECT_EQ(testUi().boxes().last().text, c.text);
    }

    testUi().expectBox(fw::IDOK);
    EXPECT_THROW(XAssert(false), fw::UserException);
    EXPECT_EQ(testUi().boxes().last().text, "Exception");
    XAssert(true);
    XAssertOrThrow(true, 3105, u"never");
    expectLibraryError([] { XAssertOrThrow(false, 3162, u"Check"); }, kSwitchWrong, "Check");
}

TEST_F(GlobErrorTest, TheTwoIdFormTakesItsDetailFromTheSecondText)
{
    CResManager::setEntry(4000, QString());
    expectLibraryError([] { IGlobal::ThrowGlobIfException(3105, 3162); }, kDataWrong, kSwitchWrong);
    expectLibraryError([] { IGlobal::ThrowGlobIfException(3105, 0u); }, kDataWrong, "");
    expectLibraryError([] { IGlobal::ThrowGlobIfException(3105, 4000u); }, kDataWrong,
                       "unbek. FehlerText2ID: 4000");
    expectLibraryError([] { IGlobal::ThrowGlobIfException(3162, u"Detail"); }, kSwitchWrong, "Detail");
}

TEST_F(GlobErrorTest, MessageBoxesFallBackToTheIdAndKeepTheirParent)
{
    CResManager::setEntry(4000, QString());
    CResManager::setEntry(4001, QStringLiteral("Save changes?"));
    struct Case {
        std::function<int(QWidget*)> show;
        QString text;
        QString caption;
    };
    const Case cases[] = {
        {[](QWidget* p) { return IGlobal::KvxMessageBox(CTsmString(u"Text"), 4000u, fw::MB_YESNO, p); },
         "Text", "MsgCaptionID: 4000"},
        {[](QWidget* p) { return IGlobal::KvxMessageBox(4000u, 3168u, fw::MB_YESNO, p); }, "MsgTextID: 4000",
         "Tesmar"},
        {[](QWidget* p) { return IGlobal::KvxMessageBox(4001u, 3168u, fw::MB_YESNO, p); }, "Save changes?",
         "Tesmar"},
        {[](QWidget* p) {
             return IGlobal::KvxMessageBox(CTsmString(u"T"), CTsmString(u"C"), fw::MB_YESNO, p);
         },
         "T", "C"},
        {[](QWidget* p) { return IGlobal::KvxMessageBox(4000u, CTsmString(u"C"), fw::MB_YESNO, p); },
         "unbek. MsgTextID: 4000", "C"},
    };
    QWidget parent;
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDYES);
        EXPECT_EQ(c.show(nullptr), fw::IDYES);
        testUi().expectBox(fw::IDNO);
        EXPECT_EQ(c.show(&parent), fw::IDNO);
        const auto& boxes = testUi().boxes();
        ASSERT_GE(boxes.size(), 2);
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
