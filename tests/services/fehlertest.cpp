/*
 * Tests the error and message routines through the boxes they show in a scripted UI. Each test
 * announces the boxes it expects with their answers, makes the call, and then reads text, caption
 * and style from the recorded boxes. The texts come from the English language table, to which the
 * fixture adds two entries of its own. The FehlerMsg forms show a box and return, the ThrowFehler
 * forms show it and raise fw::UserException, and the MsgBox forms hand back the answer. The last
 * test covers exceptions that escape from an event handler.
 */
#include "support/hookguard.h"
#include "support/langtexts.h"
#include "support/testui.h"

#include <app/services/fehler.h>

#include <datalib/resmanager.h>
#include <framework/guard.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>

#include <stdexcept>

namespace {

// Texts of the test's own table: one of its own wording, one that is empty.
constexpr unsigned kEigenerText = 3200;
// An empty entry is not the same as a missing one: id 4000 gives "unbek. FehlerTextID: 4000",
// while id 9711, which the table does not hold, gives "Msg: 9711".
constexpr unsigned kLeererText = 4000;

constexpr uint32_t kErrorStyle = fw::MB_OK | fw::MB_ICONEXCLAMATION;
// Added to the style when no window can own the box. With a main window present these flags must
// be absent.
constexpr uint32_t kNoParent = fw::MB_TOPMOST | fw::MB_SYSTEMMODAL;

class FehlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If loading fails, gtest skips the test body but still runs TearDown.
        ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en")));
        const struct {
            unsigned id;
            const char* text;
        } texts[] = {
            {kEigenerText, "Heat pump"},
            {kLeererText, ""},
        };
        for (const auto& t : texts)
            CResManager::setEntry(t.id, QString::fromUtf8(t.text));
    }
    void TearDown() override { CResManager::freeRes(); }

    // Needs at least one box to have been shown. Call it again after each further box, as it reads
    // the latest entry.
    const fw::ScriptedUi::Box& lastBox() { return testUi().boxes().last(); }
};

TEST_F(FehlerTest, ErrorBoxTextsDetailsAndCaptions)
{
    struct Case {
        unsigned textId;
        CTsmString detail;
        unsigned captionId;
        QString text;
        QString caption;
    };
    // Text id 0 stands for the bare "Exception" and caption id 0 for the product name. A detail
    // follows on a new line in parentheses, and a null detail behaves like an empty one. An empty
    // table entry used as text or as caption is replaced by a message that names the kind of id
    // and its number, so 4000 as caption gives "unbek. MsgCaptionID: 4000".
    const Case cases[] = {
        {0, {}, 0, "Exception", "Tesmar"},
        {0, u"", 0, "Exception", "Tesmar"},
        {txt::NoResults, u"TsmdatenProvider2::getNormAussenTemp", 0,
         "Could not compute results\n(TsmdatenProvider2::getNormAussenTemp)", "Tesmar"},
        {txt::NoResults, {}, 0, "Could not compute results", "Tesmar"},
        {txt::DataMissingOrWrong, u"CHaus2::init(1)", kEigenerText,
         "Required data missing or data wrong\n(CHaus2::init(1))", "Heat pump"},
        {kLeererText, u"X", 0, "unbek. FehlerTextID: 4000\n(X)", "Tesmar"},
        {9711, {}, 0, "Msg: 9711", "Tesmar"}, // an id the table does not hold
        {txt::NoResults, {}, kLeererText, "Could not compute results", "unbek. MsgCaptionID: 4000"},
    };
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDOK);
        FehlerMsg(c.textId, c.detail, c.captionId);
        EXPECT_EQ(lastBox().text, c.text);
        EXPECT_EQ(lastBox().caption, c.caption);
        // This test creates no main window, hence the flags for a box without an owner.
        EXPECT_EQ(lastBox().style, kErrorStyle | kNoParent);

        // The same arguments go through the raising form, which must show the same box. Each shown
        // box uses up one announcement, so a new one is needed here.
        testUi().expectBox(fw::IDOK);
        // Written out instead of using EXPECT_THROW because the exception's own text is compared
        // with that of the box.
        try {
            ThrowFehler(c.textId, c.detail, c.captionId);
            ADD_FAILURE() << "ThrowFehler returned";
        } catch (const fw::UserException& e) {
            EXPECT_EQ(e.text(), c.text);
        }
        EXPECT_EQ(lastBox().text, c.text);
        EXPECT_EQ(lastBox().caption, c.caption);
    }
}

TEST_F(FehlerTest, SecondTextAndReadyTextForms)
{
    struct Case {
        std::function<void()> raise;
        QString text;
    };
    // The second text takes the place of the detail: id 0 leaves it out, and an empty entry is
    // reported as "FehlerText2ID", so the message tells which of the two ids was at fault. The
    // ready-text and module forms lay out their detail in the same way.
    const Case cases[] = {
        {[] { ThrowFehler2(txt::NoResults, txt::SwitchWrong); },
         "Could not compute results\n(Switch constant wrong)"},
        {[] { ThrowFehler2(txt::NoResults, 0); }, "Could not compute results"},
        {[] { ThrowFehler2(txt::NoResults, kLeererText); },
         "Could not compute results\n(unbek. FehlerText2ID: 4000)"},
        {[] { ThrowFehlerText(CTsmString(u"Heat pump WP 1 not found"), u"CWPumpe2::init"); },
         "Heat pump WP 1 not found\n(CWPumpe2::init)"},
        {[] { ThrowModulFehler(txt::ObjectNotInitialized, u"ISolar::GetKollektorErtraege(2)"); },
         "Object not initialized\n(ISolar::GetKollektorErtraege(2))"},
    };
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(c.raise(), fw::UserException);
        EXPECT_EQ(lastBox().text, c.text);
        EXPECT_EQ(lastBox().caption, "Tesmar");
    }

    // Both boxes are announced at once and are used in the order of the two calls below.
    testUi().expectBox(fw::IDOK).expectBox(fw::IDOK);
    FehlerMsg2(txt::DataMissingOrWrong, 0);
    FehlerMsgText(CTsmString(u"Ready"), u"", kEigenerText);
    // The last but one box is that of FehlerMsg2. Its second id is 0, so the text has no
    // parentheses.
    EXPECT_EQ(testUi().boxes().at(testUi().boxes().size() - 2).text, "Required data missing or data wrong");
    EXPECT_EQ(lastBox().text, "Ready");
    EXPECT_EQ(lastBox().caption, "Heat pump");
}

// Each guarding level shows its own box after the inner one, and the raise never returns.
TEST_F(FehlerTest, OneBoxPerGuardingLevelInnermostFirst)
{
    // Stays false only if ThrowFehler leaves the lambda by exception; a return would run the line
    // after it.
    bool afterRaise = false;
    auto inner = [&] {
        ThrowFehler(txt::SwitchWrong, u"CFSMdaten::getDichte", 0);
        afterRaise = true;
    };
    auto middle = [&] {
        try {
            inner();
        } catch (const fw::UserException&) {
            // Raises a new error in place of the caught one. The inner box has already been shown
            // by then, which gives the order from innermost to outermost.
            ThrowFehler(txt::DataMissingOrWrong, u"CWQuelle2::init", 0);
        }
    };
    auto outer = [&] {
        try {
            middle();
        } catch (const fw::UserException&) {
            ThrowFehler(0, {}, 0);
        }
    };
    testUi().expectBox(fw::IDOK).expectBox(fw::IDOK).expectBox(fw::IDOK);
    // guard takes the last exception and answers false. As exactly three boxes are counted below,
    // it shows none of its own for a user exception.
    EXPECT_FALSE(fw::guard(outer));
    EXPECT_FALSE(afterRaise);
    const auto& boxes = testUi().boxes();
    // An ASSERT, since the three entries are read by index next.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].text, "Switch constant wrong\n(CFSMdaten::getDichte)");
    EXPECT_EQ(boxes[1].text, "Required data missing or data wrong\n(CWQuelle2::init)");
    EXPECT_EQ(boxes[2].text, "Exception");
}

TEST_F(FehlerTest, MessageBoxesLoadTheirTextsAndReturnTheAnswer)
{
    struct Case {
        std::function<int()> show;
        int answer;
        QString text;
        QString caption;
    };
    // Covers the pairings of table id and ready text for message and caption. Ids that lead to an
    // empty entry are replaced here too, with "MsgTextID" or "MsgCaptionID" in the message; ready
    // texts are shown as given.
    const Case cases[] = {
        {[] { return MsgBox(txt::NoResults, kEigenerText, fw::MB_YESNO | fw::MB_ICONQUESTION); }, fw::IDYES,
         "Could not compute results", "Heat pump"},
        {[] { return MsgBox(kLeererText, kLeererText, fw::MB_YESNO); }, fw::IDNO, "unbek. MsgTextID: 4000",
         "unbek. MsgCaptionID: 4000"},
        {[] { return MsgBoxText(CTsmString(u"Save?"), txt::ProductName, fw::MB_OKCANCEL); }, fw::IDCANCEL,
         "Save?", "Tesmar"},
        {[] { return MsgBoxTextCaption(CTsmString(u"T"), CTsmString(u"C"), fw::MB_OK); }, fw::IDOK, "T", "C"},
        {[] { return MsgBoxCaption(txt::ObjectNotInitialized, CTsmString(u"C"), fw::MB_OK); }, fw::IDOK,
         "Object not initialized", "C"},
        {[] { return MsgBoxCaption(kLeererText, CTsmString(u"C"), fw::MB_OK); }, fw::IDOK,
         "unbek. MsgTextID: 4000", "C"},
    };
    for (const auto& c : cases) {
        // The scripted answer must come back unchanged from the routine. The cases use Yes, No,
        // Cancel and OK, so a fixed return value would be noticed.
        testUi().expectBox(c.answer);
        EXPECT_EQ(c.show(), c.answer);
        EXPECT_EQ(lastBox().text, c.text);
        EXPECT_EQ(lastBox().caption, c.caption);
    }
}

TEST_F(FehlerTest, BoxesWithoutParentBelongToTheMainWindow)
{
    // Must exist before the calls. It is never shown; its existence is enough to make it the owner
    // of the boxes.
    QMainWindow main;
    testUi().expectBox(fw::IDOK).expectBox(fw::IDOK);
    MsgBox(txt::NoResults, txt::ProductName, fw::MB_OK);
    EXPECT_EQ(lastBox().style, fw::MB_OK); // owned by a window: not the system-modal form
    FehlerMsg(txt::NoResults);
    // The plain error style, without the topmost and system-modal flags that the first test
    // expects.
    EXPECT_EQ(lastBox().style, kErrorStyle);
}

// Fails in different ways by event type, to drive the last catcher. User and Paint throw a
// standard exception that has shown no box yet, while User + 1 goes through ThrowFehler, which
// shows its box before it raises. Other events are handled as usual.
class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User || e->type() == QEvent::Paint)
            throw std::runtime_error("boom");
        if (e->type() == QEvent::User + 1)
            ThrowFehler(txt::NoResults, u"Throwing::event");
        return QObject::event(e);
    }
};

TEST_F(FehlerTest, TheLastCatcherNamesTheEventAndTheProgramGoesOn)
{
    InstallFehlerHandler();
    // Set up directly after the handler is installed, so that the handler is taken away again even
    // if an ASSERT below leaves the test early.
    const HookGuard catcher([] { fw::setUnhandledHandler({}); });
    Throwing target;

    // A standard exception leads to two boxes: first its own text, then the general one, of which
    // only the beginning is given here.
    testUi().expectBox(fw::IDOK, "boom").expectBox(fw::IDOK, "Unhandled error");
    QEvent user(QEvent::User);
    // sendEvent delivers at once, so the boxes are on record when it returns. The exception must
    // be caught on the way, or the test would end here.
    QCoreApplication::sendEvent(&target, &user);
    ASSERT_EQ(testUi().boxes().size(), 2);
    // The number in parentheses is the event type; QEvent::User is 1000, so the text ends in
    // "(Message: 1000)".
    EXPECT_EQ(lastBox().text,
              QString("Unhandled error! Please restart Tesmar!\n(Message: %1)").arg(int(QEvent::User)));
    EXPECT_EQ(lastBox().caption, "Tesmar");
    EXPECT_EQ(lastBox().style, kErrorStyle | kNoParent);

    // A failing paint shows nothing; a user exception the box it was raised with and nothing
    // more.
    QEvent paint(QEvent::Paint);
    // No box is announced for this event, as none may appear.
    QCoreApplication::sendEvent(&target, &paint);
    testUi().expectBox(fw::IDOK, "Could not compute results");
    QEvent raised(QEvent::Type(QEvent::User + 1));
    QCoreApplication::sendEvent(&target, &raised);
    // Two boxes from the first event, none from the paint and one from ThrowFehler. A fourth would
    // mean that the catcher reported the user exception again.
    EXPECT_EQ(testUi().boxes().size(), 3);
}

} // namespace
