/*
 * Drives the modal name dialog CNameDlg the way a user would and checks its texts, its filtering
 * of characters, its OK button and its refusal of bad names. Each test hands expectModal a
 * callback, then calls DoModal; the callback works on the open dialog, and what it returns is what
 * DoModal is expected to give back. The callback therefore has to be registered first. The fixture
 * loads the English texts before each test and frees them afterwards, since the expected strings
 * are the English ones.
 */
#include "support/langtexts.h"
#include "support/testui.h"

#include <app/controls/namedlg.h>

#include <datalib/resmanager.h>
#include <framework/colors.h>
#include <framework/controlid.h>
#include <framework/ui.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class NameDlgTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no dialog is compared against
    // missing texts.
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override { CResManager::freeRes(); }

    // Finds the field by its control id, so the tests do not depend on layout. The cast yields
    // null if the control is absent or is not a line edit.
    static QLineEdit* edit(QWidget* dlg)
    {
        return qobject_cast<QLineEdit*>(fw::controlById(dlg, CNameDlg::IDC_NAME));
    }
    static QPushButton* ok(QWidget* dlg)
    {
        return qobject_cast<QPushButton*>(fw::controlById(dlg, fw::IDOK));
    }

    // Types the text into the name field key by key, as the user would.
    static void type(QWidget* dlg, const QString& text)
    {
        for (QChar c : text) {
            // The key code is 0 because the line edit inserts the event's text; each character
            // goes through the field's own input handling, unlike with setText.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit(dlg), &press);
        }
    }
    static void backspace(QWidget* dlg)
    {
        // Here the key code matters and there is no text: the line edit recognises the deletion by
        // Key_Backspace.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(edit(dlg), &press);
    }
};

TEST_F(NameDlgTest, ShowsItsTextsAndReturnsTheConfirmedName)
{
    CNameDlg dlg(CTsmString(u"Heat pump name:"), 1);
    testUi().expectModal([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Enter new name");
        EXPECT_EQ(fw::controlText(fw::controlById(d, CNameDlg::IDC_PROMPT)), "Heat pump name:");
        EXPECT_TRUE(fw::controlText(fw::controlById(d, CNameDlg::IDC_HINT)).startsWith("A name must not"));
        EXPECT_EQ(fw::controlText(fw::controlById(d, fw::IDOK)), "OK");
        EXPECT_EQ(fw::controlText(fw::controlById(d, fw::IDCANCEL)), "Cancel");
        // The field starts empty, and OK stays disabled until something is typed.
        EXPECT_TRUE(edit(d)->text().isEmpty());
        EXPECT_FALSE(ok(d)->isEnabled());
        const QPalette hint = fw::controlById(d, CNameDlg::IDC_HINT)->palette();
        EXPECT_EQ(fw::toColorRef(hint.color(QPalette::WindowText)), 0x633B15u);
        EXPECT_EQ(fw::toColorRef(hint.color(QPalette::Window)), 0xF4E9DFu);
        type(d, " WP 1/2 ");
        ok(d)->click();
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    // The name comes back exactly as typed, with the outer blanks and, because the second
    // constructor argument is 1, with the slash.
    EXPECT_EQ(dlg.m_strName, " WP 1/2 ");

    CNameDlg cancelled(CTsmString(u"Tariff name:"), 2);
    testUi().expectModal([&](QDialog* d) {
        type(d, "T1");
        qobject_cast<QPushButton*>(fw::controlById(d, fw::IDCANCEL))->click();
        return d->result();
    });
    EXPECT_EQ(cancelled.DoModal(), fw::IDCANCEL);
}

TEST_F(NameDlgTest, ForbiddenCharactersBecomeUnderscoresBehindTheCaret)
{
    struct Case {
        int allowSlash;
        QString typed;
        QString name;
        int caret;
    };
    // '=' and ':' are replaced in the cases that type them, while '/' survives only with
    // allowSlash 1; 2 replaces it just as 0 does. The backslash is replaced even with 1, so
    // "x/y\z" becomes "x/y_z". A replacement keeps the length, which puts the caret at 5 after
    // five keys.
    const Case cases[] = {
        {0, "a=b:c", "a_b_c", 5},
        {2, "x/y\\z", "x_y_z", 5},
        {1, "x/y\\z", "x/y_z", 5},
        {0, "a==", "a__", 3},
    };
    for (const auto& c : cases) {
        CNameDlg dlg(CTsmString(u"Name:"), c.allowSlash);
        testUi().expectModal([&](QDialog* d) {
            type(d, c.typed);
            EXPECT_EQ(edit(d)->text(), c.name);
            EXPECT_EQ(edit(d)->cursorPosition(), c.caret);
            return fw::IDCANCEL;
        });
        dlg.DoModal();
    }

    // Typed in the middle, the caret stays behind the replacement, not at the end; pasted text
    // loses every forbidden character at once.
    CNameDlg dlg(CTsmString(u"Name:"), 0);
    testUi().expectModal([&](QDialog* d) {
        type(d, "ab");
        // With the caret between 'a' and 'b', typing ':' gives "a_b" and caret 2. Rewriting the
        // text without restoring the caret would leave it at 3.
        edit(d)->setCursorPosition(1);
        type(d, ":");
        EXPECT_EQ(edit(d)->text(), "a_b");
        EXPECT_EQ(edit(d)->cursorPosition(), 2);
        edit(d)->setText("p:q=r/s\\t=");
        EXPECT_EQ(edit(d)->text(), "p_q_r_s_t_");
        return fw::IDCANCEL;
    });
    dlg.DoModal();
}

TEST_F(NameDlgTest, OkFollowsTheNameAndTheNameStopsAtFiftyCharacters)
{
    CNameDlg dlg(CTsmString(u"Name:"), 0);
    testUi().expectModal([&](QDialog* d) {
        type(d, " ");
        EXPECT_TRUE(ok(d)->isEnabled()); // blanks count; the caller trims
        // Removing the single blank empties the field again, so OK has to follow changes in both
        // directions.
        backspace(d);
        EXPECT_FALSE(ok(d)->isEnabled());
        // The field is empty at this point, so of the 55 keys the first 50 are kept and the last
        // five have no effect.
        type(d, QString(55, u'x'));
        EXPECT_EQ(edit(d)->text().size(), 50);
        ok(d)->click();
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    EXPECT_EQ(dlg.m_strName, QString(50, u'x'));
}

TEST_F(NameDlgTest, ANameTheLibraryFileCannotHoldIsRefusedWithItsReasonAndTheDialogStays)
{
    struct Case {
        QString name;
        QString reason;
    };
    // Leading blanks do not hide a bracket: " [Villa" is refused for the same reason as "[Villa".
    // The three blanks pass the enabled check of the OK button and are refused only on the click.
    const Case cases[] = {
        {"   ", "Please enter a name: a name must not be empty or consist of blanks only."},
        {"[Villa", "A name must not begin with '['."},
        {" [Villa", "A name must not begin with '['."},
        {"Vil\tla", "A name must not contain line breaks, tabs or other control characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        CNameDlg dlg(CTsmString(u"Project name:"), 7);
        testUi().expectModal([&](QDialog* d) {
            edit(d)->setText(c.name);
            // The box has to be announced before the click, because the click is what raises it.
            testUi().expectBox(fw::IDOK, c.reason);
            ok(d)->click();
            EXPECT_EQ(testUi().boxes().last().text, c.reason);
            EXPECT_EQ(testUi().boxes().last().style, fw::MB_OK | fw::MB_ICONEXCLAMATION);
            EXPECT_TRUE(d->isVisible());
            // A result of 0 together with the visible window shows that the refused click did not
            // finish the dialog, so the name can be mended in the same session.
            EXPECT_EQ(d->result(), 0);
            // Blanks around a name are the caller's to trim: the mended name is taken.
            edit(d)->setText(QStringLiteral(" Villa "));
            ok(d)->click();
            return d->result();
        });
        EXPECT_EQ(dlg.DoModal(), fw::IDOK);
        EXPECT_EQ(dlg.m_strName, " Villa ");
    }
}

} // namespace
