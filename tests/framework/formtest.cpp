/*
 * Drives fw::Dialog through small dialogs whose controls are built in code and looked up by
 * number. Modal runs go through the scripted user interface: a test queues a lambda with
 * expectModal, DoModal runs it on the open dialog, and the lambda acts as the user and returns the
 * dialog's result. Member values reach the controls when the window is created and come back on
 * OK, which the tests check after DoModal returns. The later tests need no modal run; they cover
 * focus handlers, ids used twice, lookup scopes and creation by template number.
 */
#include "support/testui.h"

#include <framework/connect.h>
#include <framework/controlid.h>
#include <framework/dialog.h>
#include <framework/modulelibrary.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A small dialog as the program lays them out: an edit, a check box, OK and Cancel.
class NameDialog : public fw::Dialog {
public:
    enum : int { IDC_NAME = 1000, IDC_FLAG = 1001, IDC_ZAEHLEN = 1002 };

    explicit NameDialog(bool withDefault = true) : fw::Dialog(500), m_withDefault(withDefault) {}
    QString m_name = QStringLiteral("first");
    int m_flag = 1;
    int m_commands = 0;
    int m_okCalls = 0;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(addEdit(IDC_NAME));
        layout->addWidget(addCheckBox(IDC_FLAG));
        // Without this button the dialog has no default button at all, so Return has to reach OnOK
        // by another way; the Enter test runs both variants.
        if (m_withDefault) {
            auto* ok = addButton(fw::IDOK, QStringLiteral("OK"));
            ok->setDefault(true);
            layout->addWidget(ok);
        }
        layout->addWidget(addButton(fw::IDCANCEL, QStringLiteral("Cancel")));
        layout->addWidget(addButton(IDC_ZAEHLEN, QStringLiteral("Count")));
        onClicked(IDC_ZAEHLEN, [this] { ++m_commands; });
        setHelpTopic(QStringLiteral("datenhaus"));
    }
    void DoDataExchange(fw::DataExchange& dx) override
    {
        fw::ddxText(dx, IDC_NAME, m_name, 10);
        fw::ddxCheck(dx, IDC_FLAG, m_flag);
    }
    void OnOK() override
    {
        // Counted before the base class acts, so the count holds calls of OnOK and not successful
        // closings.
        ++m_okCalls;
        fw::Dialog::OnOK();
    }

private:
    bool m_withDefault;
};

TEST(Form, ControlsExistOnlyOnceTheWindowIsCreatedAndAreFoundByTheirId)
{
    NameDialog dialog;
    EXPECT_FALSE(dialog.hasWindow());
    // Before the window exists a lookup gives null rather than creating the controls on demand.
    EXPECT_EQ(dialog.GetDlgItem(NameDialog::IDC_NAME), nullptr);
    testUi().expectModal([](QDialog* d) {
        auto* form = dynamic_cast<NameDialog*>(d);
        EXPECT_TRUE(form->hasWindow());
        // The members were moved to the controls when the window was created.
        EXPECT_EQ(form->itemText(NameDialog::IDC_NAME), "first");
        EXPECT_TRUE(form->item<QCheckBox>(NameDialog::IDC_FLAG)->isChecked());
        form->item<QLineEdit>(NameDialog::IDC_NAME)->setText(QStringLiteral("second"));
        form->item<QCheckBox>(NameDialog::IDC_FLAG)->setChecked(false);
        // The click is handled before it returns, so the result read on the next line is already
        // that of OK.
        form->item<QPushButton>(fw::IDOK)->click();
        return d->result();
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    // OK ran DoDataExchange in the other direction: the text typed into the edit and the cleared
    // check box (1 to 0) are now in the members.
    EXPECT_EQ(dialog.m_name, "second");
    EXPECT_EQ(dialog.m_flag, 0);
}

TEST(Form, EnterPressesTheDefaultButtonOrOkEscapeCancelsAndF1OpensTheHelp)
{
    QTemporaryDir folder;
    fw::setProgramFolder(folder.path());
    // QFile::open creates a file but no folders, so the path has to be made first. An empty page
    // is enough, as only its name is checked.
    QDir(folder.path()).mkpath(QStringLiteral("help/html"));
    QFile page(folder.filePath(QStringLiteral("help/html/datenhaus.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    for (bool withDefault : {true, false}) {
        NameDialog dialog(withDefault);
        testUi().expectModal([](QDialog* d) {
            // The key goes to the edit and not to a button, as when a user presses Return while
            // typing.
            QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
            return d->result();
        });
        EXPECT_EQ(dialog.DoModal(), fw::IDOK);
        // Exactly one call: the key must not count once for the edit or button and again for the
        // dialog.
        EXPECT_EQ(dialog.m_okCalls, 1);
    }

    NameDialog dialog;
    testUi().expectModal([](QDialog* d) {
        // F1 must leave the dialog open, or the Escape after it would have nothing to cancel.
        QTest::keyClick(d, Qt::Key_F1);
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    ASSERT_EQ(testUi().openedDocuments().size(), 1);
    EXPECT_TRUE(testUi().openedDocuments()[0].endsWith("help/html/datenhaus.htm"));
    // The program folder is set for the whole process, while the temporary folder is deleted at
    // the end of this test.
    fw::setProgramFolder({});
}

TEST(Form, AButtonHandlerRunsAndTheDialogStaysOpen)
{
    NameDialog dialog;
    testUi().expectModal([](QDialog* d) {
        auto* form = dynamic_cast<NameDialog*>(d);
        form->item<QPushButton>(NameDialog::IDC_ZAEHLEN)->click();
        form->item<QPushButton>(NameDialog::IDC_ZAEHLEN)->click();
        EXPECT_TRUE(d->isVisible());
        form->item<QPushButton>(fw::IDCANCEL)->click();
        return d->result();
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(dialog.m_commands, 2);
    EXPECT_EQ(dialog.m_name, "first");
}

TEST(Form, AFormGoingWithTheFocusInAWatchedControlCallsNoHandler)
{
    class Watched : public fw::Dialog {
    public:
        enum : int { IDC_ERSTES = 1000, IDC_ZWEITES = 1001 };
        Watched() : fw::Dialog(501) {}
        // Points to a counter outside the dialog, so that a call during the dialog's destruction
        // can still be seen afterwards. It must be set before the focus first leaves the watched
        // edit.
        int* m_left = nullptr;

    protected:
        void BuildControls() override
        {
            auto* layout = new QVBoxLayout(this);
            layout->addWidget(addEdit(IDC_ERSTES));
            layout->addWidget(addEdit(IDC_ZWEITES));
            onKillFocus(IDC_ERSTES, [this] { ++*m_left; });
        }
    };
    int left = 0;
    {
        Watched dialog;
        dialog.m_left = &left;
        ASSERT_TRUE(dialog.Create());
        dialog.show();
        dialog.activateWindow();
        // Focus changes are delivered only in an active window; without this wait the count below
        // could stay at 0.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.item<QLineEdit>(Watched::IDC_ERSTES)->setFocus();
        // Leaves the watched edit and raises the count from 0 to 1.
        dialog.item<QLineEdit>(Watched::IDC_ZWEITES)->setFocus();
        EXPECT_EQ(left, 1);
        // Puts the focus back into the watched edit, so that destruction takes it from there. The
        // edit left here has no handler, so the count stays 1.
        dialog.item<QLineEdit>(Watched::IDC_ERSTES)->setFocus();
        // Destroyed while shown: the window hides and the edit loses the focus after the form went.
    }
    EXPECT_EQ(left, 1);
}

TEST(Form, AnIdUsedTwiceInOneFormIsAProgrammingError)
{
    class Twice : public fw::Dialog {
    public:
        enum : int { IDC_EDIT = 1000 };
        Twice() : fw::Dialog(0) {}
        bool create() { return createWindow(); }

    protected:
        void BuildControls() override
        {
            addEdit(IDC_EDIT);
            // The second use of the id throws out of BuildControls; the failed creation must leave
            // the dialog without a window.
            addEdit(IDC_EDIT);
        }
    } dialog;
    EXPECT_THROW(dialog.create(), fw::ProgrammingError);
    EXPECT_FALSE(dialog.hasWindow());
}

TEST(Form, LookUpsStayInTheirOwnScope)
{
    // The sheet's edit and the page's share an id; the second id is the page's only.
    enum : int { IDC_BEIDE = 1000, IDC_NUR_SEITE = 1001 };
    QWidget sheet;
    auto* own = new QLineEdit(&sheet);
    fw::setControlId(own, IDC_BEIDE);
    auto* page = new QWidget(&sheet);
    // Makes the page a border for lookups: a search from the sheet does not enter it, while a
    // search that starts at the page sees its controls.
    fw::markControlScope(page);
    auto* inner = new QLineEdit(page);
    fw::setControlId(inner, IDC_BEIDE);
    auto* onlyInner = new QLineEdit(page);
    fw::setControlId(onlyInner, IDC_NUR_SEITE);
    EXPECT_EQ(fw::controlById(&sheet, IDC_BEIDE), own);
    // Null although the control is a descendant of the sheet, because it lies behind the page's
    // border.
    EXPECT_EQ(fw::controlById(&sheet, IDC_NUR_SEITE), nullptr);
    EXPECT_EQ(fw::controlById(page, IDC_BEIDE), inner);
}

TEST(Form, TheRegistryCreatesDialogsByTemplate)
{
    // The factory hands over ownership by unique_ptr. The number must match the one NameDialog
    // gives its base class, as templateId() is compared with it below.
    fw::DialogRegistry::add(500, [](QWidget* parent) {
        auto d = std::make_unique<NameDialog>();
        d->setParent(parent);
        return d;
    });
    auto dialog = fw::DialogRegistry::create(500);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->templateId(), 500);
    // A number without a factory gives null and does not throw.
    EXPECT_EQ(fw::DialogRegistry::create(501), nullptr);
}

} // namespace
