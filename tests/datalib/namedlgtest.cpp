/*
 * Drives a name dialog through its controls and checks what the user would see and what the caller
 * gets back. Some tests only initialise the dialog, type into its edit and read text, caret and OK
 * button. The others run it modally: they first hand testUi() a script that acts as the user, then
 * call DoModal(), which yields the result the script returns. Control ids and the cast helpers
 * below connect the scripts to the widgets.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/namedlg.h>

#include <framework/controlid.h>
#include <framework/ui.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using NameDlgTest = EnglishTextsTest;

QLineEdit* nameEdit(QWidget* dlg)
{
    // The cast gives null when the control is of another class, so a test that asserts on the
    // pointer also checks the kind of control.
    return qobject_cast<QLineEdit*>(fw::controlById(dlg, CNameDlg::IDC_NAME));
}
QPushButton* button(QWidget* dlg, int id)
{
    return qobject_cast<QPushButton*>(fw::controlById(dlg, id));
}

// Types the text into the control, one key press per character, as the user would.
void type(QWidget* control, const QString& text)
{
    // The key code is 0 because only the event's text carries the character. sendEvent() delivers
    // at once, so the edit has already applied its rules to one character when the next arrives.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &release);
    }
}

TEST_F(NameDlgTest, ControlsAndTextsAfterInitialisation)
{
    CNameDlg dlg(CTsmString(u"Heat pump name:"));
    EXPECT_EQ(dlg.OnInitDialog(), 1);
    EXPECT_EQ(dlg.windowTitle(), "Enter new name");
    EXPECT_EQ(fw::controlText(fw::controlById(&dlg, CNameDlg::IDC_PROMPT)), "Heat pump name:");
    EXPECT_EQ(fw::controlText(fw::controlById(&dlg, CNameDlg::IDC_NAME_LABEL)), "Name");
    ASSERT_NE(button(&dlg, fw::IDOK), nullptr);
    ASSERT_NE(button(&dlg, fw::IDCANCEL), nullptr);
    EXPECT_EQ(button(&dlg, fw::IDOK)->text(), "OK");
    EXPECT_EQ(button(&dlg, fw::IDCANCEL)->text(), "Cancel");
    ASSERT_NE(nameEdit(&dlg), nullptr);
    EXPECT_EQ(nameEdit(&dlg)->text(), "");
    EXPECT_FALSE(button(&dlg, fw::IDOK)->isEnabled());
    EXPECT_TRUE(dlg.GetName().isEmpty());
}

TEST_F(NameDlgTest, EditRulesWhileTyping)
{
    struct Case {
        QString typed;
        QString shown;
        int caret;
        bool ok;
    };
    // Blanks and tabs are dropped only while nothing stands before them: " \ta" leaves "a" with
    // the caret at 1, yet "a b " keeps its last blank. Semicolon and backslash each become one
    // underscore, so the length stays the same. The 41st character is not taken.
    const Case cases[] = {
        {" ", "", 0, false},
        {"   ", "", 0, false},
        {" \ta", "a", 1, true},
        {"a;b", "a_b", 3, true},
        {"\\", "_", 1, true},
        {"x;;y\\z", "x__y_z", 6, true},
        {"a b ", "a b ", 4, true},
        {"Pump=1/2:3", "Pump=1/2:3", 10, true},
        {QString(41, u'n'), QString(40, u'n'), 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        CNameDlg dlg(CTsmString(u"Name:"));
        dlg.OnInitDialog();
        dlg.show();
        QLineEdit* edit = nameEdit(&dlg);
        type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(edit->cursorPosition(), c.caret);
        EXPECT_EQ(button(&dlg, fw::IDOK)->isEnabled(), c.ok);
    }
}

TEST_F(NameDlgTest, ReplacementsKeepTheCaretBehindTheCharacterInTheMiddle)
{
    CNameDlg dlg(CTsmString(u"Name:"));
    dlg.OnInitDialog();
    dlg.show();
    QLineEdit* edit = nameEdit(&dlg);
    type(edit, QStringLiteral("ab"));
    // The caret now stands between the two letters. The replaced character must leave it at 2,
    // right behind the underscore, and not at the end of the text, which would be 3.
    edit->setCursorPosition(1);
    type(edit, QStringLiteral(";"));
    EXPECT_EQ(edit->text(), "a_b");
    EXPECT_EQ(edit->cursorPosition(), 2);
    // Deleting back to nothing disables OK again.
    edit->clear();
    // clear() sends no key press, so the button has to follow the text itself and not the
    // keyboard.
    EXPECT_FALSE(button(&dlg, fw::IDOK)->isEnabled());
}

TEST_F(NameDlgTest, ModalRunGivesTheNameOnOkOnly)
{
    CNameDlg dlg(CTsmString(u"Tariff name:"));
    // The script must be registered before DoModal(), which blocks until the dialog ends. The
    // typing rules hold here too: the leading blank is dropped and the semicolon replaced, which
    // gives "Night_rate".
    testUi().expectModal([](QDialog* d) {
        type(nameEdit(d), QStringLiteral(" Night;rate"));
        button(d, fw::IDOK)->click();
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    EXPECT_EQ(dlg.GetName(), "Night_rate");

    CNameDlg cancelled(CTsmString(u"Tariff name:"));
    testUi().expectModal([](QDialog* d) {
        type(nameEdit(d), QStringLiteral("x"));
        button(d, fw::IDCANCEL)->click();
        return d->result();
    });
    EXPECT_EQ(cancelled.DoModal(), fw::IDCANCEL);

    CNameDlg escaped(CTsmString(u"Tariff name:"));
    testUi().expectModal([](QDialog* d) {
        // Escape goes to the dialog itself, not to the edit, and must end it like the Cancel
        // button.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        return d->result();
    });
    EXPECT_EQ(escaped.DoModal(), fw::IDCANCEL);
}

TEST_F(NameDlgTest, NamesTheLibraryFileCannotHoldAreRefusedWithTheReasonAndTheDialogStaysOpen)
{
    struct Case {
        QString typed;
        bool set; // put into the edit as a whole, as a paste does
        QString reason;
    };
    // These names pass the typing rules and are stopped only when OK is clicked. A trailing blank
    // cannot be refused earlier, as another word may still follow it.
    const Case cases[] = {
        {"[section", false, "A name must not begin with '['."},
        {"pump ", false, "A name must not begin or end with a blank."},
        {"pu\tmp", true, "A name must not contain line breaks, tabs or other control characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        CNameDlg dlg(CTsmString(u"Name:"));
        testUi().expectModal([&c](QDialog* d) {
            if (c.set)
                nameEdit(d)->setText(c.typed);
            else
                type(nameEdit(d), c.typed);
            // The box comes up inside click(), so its expectation has to be set first.
            testUi().expectBox(fw::IDOK, c.reason);
            button(d, fw::IDOK)->click();
            EXPECT_EQ(testUi().boxes().last().text, c.reason);
            // A result of 0 together with a visible dialog shows that the refused click has not
            // ended the run.
            EXPECT_EQ(d->result(), 0);
            EXPECT_TRUE(d->isVisible());
            // Mended by the user, the name is taken.
            nameEdit(d)->setText(QStringLiteral("pump"));
            button(d, fw::IDOK)->click();
            return d->result();
        });
        EXPECT_EQ(dlg.DoModal(), fw::IDOK);
        EXPECT_EQ(dlg.GetName(), "pump");
    }
}

} // namespace
