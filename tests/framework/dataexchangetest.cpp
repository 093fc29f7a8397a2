/*
 * Puts two small dialogs through UpdateData and checks what arrives in the members, the controls
 * and the message boxes. BuildControls creates the controls, and DoDataExchange lists the ddx
 * calls that tie a control id to a member. UpdateData(false) runs them to load the controls,
 * UpdateData(true) to save back into the members. A refused save returns false after showing a
 * box, so a test announces that box with testUi().expectBox before it saves. The language set with
 * fw::setLanguage outlives a test, so the tests that change it end by setting English again.
 */
#include "support/testui.h"

#include <framework/dataexchange.h>
#include <framework/dialog.h>
#include <framework/frameworktexts.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

// Members of every kind, each with an edit or a selection control of its own.
class Members : public fw::Dialog {
public:
    // The ids from IDC_INT to IDC_FREI must stay consecutive, since BuildControls creates these
    // single-line edits by counting from the first to the last. IDC_NOTIZ follows directly but
    // lies outside that loop, because it is a multi-line edit.
    enum : int {
        IDC_INT = 1000,
        IDC_UINT = 1001,
        IDC_FLOAT = 1002,
        IDC_DOUBLE = 1003,
        IDC_TEXT = 1004,
        IDC_FREI = 1005,
        IDC_NOTIZ = 1006,
        IDC_INDEX = 1010,
        IDC_AUSWAHL = 1011,
        IDC_GENAU = 1012,
        IDC_RADIO1 = 1020,
        IDC_RADIO2 = 1021,
        IDC_RADIO3 = 1022,
        IDC_LISTE = 1030,
    };

    // The default values below are already in place when the constructor body runs, so
    // createWindow both builds the controls and loads these values into them. A test can therefore
    // read the controls without calling UpdateData first.
    Members() : fw::Dialog(0) { createWindow(); }

    int32_t m_int = 5;
    uint32_t m_uint = 7;
    float m_float = 2.5f;
    double m_double = 0.25;
    QString m_text = QStringLiteral("abc");
    QString m_note = QStringLiteral("note");
    int m_index = 1;
    QString m_choice = QStringLiteral("be");
    QString m_exact = QStringLiteral("Beta");
    // Position within the radio group, counted from zero: 2 means IDC_RADIO3, and a save with
    // IDC_RADIO1 checked yields 0.
    int m_radio = 2;
    // -1 stands for no selected row, both when loading and in QListWidget::currentRow().
    int m_row = -1;
    QString m_item;
    // Tells whether a save got through the whole of DoDataExchange. It stays false when a ddx call
    // refuses its field, because the last line is then not reached.
    bool m_afterReached = false;

    QLineEdit* edit(int id) { return item<QLineEdit>(id); }

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        for (int id = IDC_INT; id <= IDC_FREI; ++id)
            layout->addWidget(addEdit(id));
        layout->addWidget(addMultiLineEdit(IDC_NOTIZ));
        for (int id : {IDC_INDEX, IDC_AUSWAHL, IDC_GENAU}) {
            // IDC_GENAU alone becomes editable, so it can show and return text that is not among
            // its entries; the other two boxes can only select one.
            QComboBox* box = addComboBox(id, id == IDC_GENAU);
            box->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
            layout->addWidget(box);
        }
        // Each button names IDC_RADIO1 as the head of its group. ddxRadio is given the same id and
        // counts positions from there.
        for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
            layout->addWidget(addRadioButton(id, IDC_RADIO1));
        QListWidget* list = addListBox(IDC_LISTE);
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        layout->addWidget(list);
    }
    void DoDataExchange(fw::DataExchange& dx) override
    {
        // The order of these calls is the order in which fields are read. A refusal ends the pass,
        // so fields listed before it have already been saved while those after it have not. The
        // limits belong to the range: -10 and 100 are accepted. For the text fields the 5 is the
        // greatest length, so "abcdef" with six characters is refused.
        fw::ddxText(dx, IDC_INT, m_int, -10, 10);
        fw::ddxText(dx, IDC_UINT, m_uint);
        fw::ddxText(dx, IDC_FLOAT, m_float, 0.0f, 100.0f);
        fw::ddxText(dx, IDC_DOUBLE, m_double);
        fw::ddxText(dx, IDC_TEXT, m_text, 5);
        fw::ddxText(dx, IDC_NOTIZ, m_note, 5);
        fw::ddxCBIndex(dx, IDC_INDEX, m_index);
        fw::ddxCBString(dx, IDC_AUSWAHL, m_choice);
        fw::ddxCBStringExact(dx, IDC_GENAU, m_exact);
        fw::ddxRadio(dx, IDC_RADIO1, m_radio);
        fw::ddxLBIndex(dx, IDC_LISTE, m_row);
        // The loading pass during construction also arrives here, but with m_bSaveAndValidate
        // false, so the flag becomes true only through a completed save.
        m_afterReached = dx.m_bSaveAndValidate;
    }
};

TEST(DataExchange, LoadingWritesEveryKindOfMember)
{
    Members m;
    EXPECT_EQ(m.itemText(Members::IDC_INT), "5");
    EXPECT_EQ(m.itemText(Members::IDC_UINT), "7");
    EXPECT_EQ(m.itemText(Members::IDC_FLOAT), "2.5");
    EXPECT_EQ(m.itemText(Members::IDC_DOUBLE), "0.25");
    EXPECT_EQ(m.itemText(Members::IDC_TEXT), "abc");
    EXPECT_EQ(m.item<QComboBox>(Members::IDC_INDEX)->currentIndex(), 1);
    // "be" selects the first entry that begins with it, whatever its case.
    EXPECT_EQ(m.item<QComboBox>(Members::IDC_AUSWAHL)->currentText(), "Beta");
    EXPECT_EQ(m.item<QComboBox>(Members::IDC_GENAU)->currentText(), "Beta");
    EXPECT_TRUE(m.item<QRadioButton>(Members::IDC_RADIO3)->isChecked());
    EXPECT_EQ(m.item<QListWidget>(Members::IDC_LISTE)->currentRow(), -1);
    // An editable box without the text shows it in its edit; a list keeps its selection.
    m.m_exact = QStringLiteral("Delta");
    // None of the entries begins with "x", so the box stays on the "Beta" that the first load
    // selected.
    m.m_choice = QStringLiteral("x");
    m.UpdateData(false);
    EXPECT_EQ(m.item<QComboBox>(Members::IDC_GENAU)->currentText(), "Delta");
    EXPECT_EQ(m.item<QComboBox>(Members::IDC_AUSWAHL)->currentText(), "Beta");
}

TEST(DataExchange, ARefusedFieldKeepsItsMemberTheFocusAndTheOtherEdits)
{
    struct Case {
        int id;
        QString typed;
        QString message; // empty: accepted
    };
    // Some inputs sit just past a limit: 4294967296 is 2^32, one more than a uint32_t can hold,
    // and 1e400 is beyond the largest double, about 1.8e308. Blanks around a number are accepted,
    // and so is a comma as the decimal sign, but "inf" is refused.
    const Case cases[] = {
        {Members::IDC_INT, QStringLiteral("7"), {}},
        {Members::IDC_INT, QStringLiteral(" -10 "), {}},
        {Members::IDC_INT, QStringLiteral("11"),
         QStringLiteral("Please enter an integer between -10 and 10.")},
        // A field with a range states it whatever was wrong with the input.
        {Members::IDC_INT, QStringLiteral("1.5"),
         QStringLiteral("Please enter an integer between -10 and 10.")},
        {Members::IDC_INT, QStringLiteral("12abc"),
         QStringLiteral("Please enter an integer between -10 and 10.")},
        {Members::IDC_INT, QString(), QStringLiteral("Please enter an integer between -10 and 10.")},
        {Members::IDC_UINT, QStringLiteral("-1"), QStringLiteral("Please enter a positive integer.")},
        {Members::IDC_UINT, QStringLiteral("4294967296"), QStringLiteral("Please enter a positive integer.")},
        {Members::IDC_FLOAT, QStringLiteral("1,5"), {}},
        {Members::IDC_FLOAT, QStringLiteral("100"), {}},
        {Members::IDC_FLOAT, QStringLiteral("100.5"),
         QStringLiteral("Please enter a number between 0 and 100.")},
        {Members::IDC_FLOAT, QStringLiteral("abc"),
         QStringLiteral("Please enter a number between 0 and 100.")},
        {Members::IDC_FLOAT, QStringLiteral("inf"),
         QStringLiteral("Please enter a number between 0 and 100.")},
        {Members::IDC_UINT, QStringLiteral("x"), QStringLiteral("Please enter a positive integer.")},
        {Members::IDC_DOUBLE, QStringLiteral("1e400"), QStringLiteral("Please enter a number.")},
        {Members::IDC_NOTIZ, QStringLiteral("abcdef"),
         QStringLiteral("Please enter no more than 5 characters.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A new dialog for every case brings the members and m_afterReached back to their
        // defaults, so that no case sees the result of the one before.
        Members m;
        m.show();
        const int32_t intBefore = m.m_int;
        const float floatBefore = m.m_float;
        const QString noteBefore = m.m_note;
        // The second edit must differ from the one under test, or its "8" would be overwritten by
        // the typed input. It is valid in either field, so it causes no refusal itself.
        const int other = c.id == Members::IDC_UINT ? Members::IDC_DOUBLE : Members::IDC_UINT;
        m.setItemText(other, QStringLiteral("8"));
        m.setItemText(c.id, c.typed);
        // Accepted input announces no box, since UpdateData must then return true without a
        // message.
        if (!c.message.isEmpty())
            testUi().expectBox(fw::IDOK, c.message);
        EXPECT_EQ(m.UpdateData(true), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(m.m_afterReached);
            continue;
        }
        EXPECT_EQ(testUi().boxes().last().style, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        EXPECT_FALSE(m.m_afterReached);
        EXPECT_EQ(m.focusWidget(), m.GetDlgItem(c.id));
        // The refused field and every later one keep their members; the control keeps the input.
        if (c.id == Members::IDC_INT) {
            EXPECT_EQ(m.m_int, intBefore);
        } else if (c.id == Members::IDC_FLOAT) {
            EXPECT_EQ(m.m_float, floatBefore);
        } else if (c.id == Members::IDC_NOTIZ) {
            EXPECT_EQ(m.m_note, noteBefore);
        }
        // A refused save does not load the members back into the controls, so the user can correct
        // what was typed instead of starting again.
        EXPECT_EQ(m.itemText(c.id), c.typed);
        EXPECT_EQ(m.itemText(other), "8");
    }
}

TEST(DataExchange, SavingReadsNumbersWithThePointInAnyLocale)
{
    Members m;
    // The edit takes a comma here, while the text written back further down has a point. 1.5 and
    // -0.125 are exact in binary, so the comparisons need no tolerance.
    m.edit(Members::IDC_FLOAT)->setText(QStringLiteral("1,5"));
    m.edit(Members::IDC_DOUBLE)->setText(QStringLiteral("-0.125"));
    m.item<QComboBox>(Members::IDC_INDEX)->setCurrentIndex(2);
    m.item<QComboBox>(Members::IDC_GENAU)->setEditText(QStringLiteral("free"));
    m.item<QRadioButton>(Members::IDC_RADIO1)->setChecked(true);
    m.item<QListWidget>(Members::IDC_LISTE)->setCurrentRow(1);
    ASSERT_TRUE(m.UpdateData(true));
    EXPECT_EQ(m.m_float, 1.5f);
    EXPECT_EQ(m.m_double, -0.125);
    EXPECT_EQ(m.m_index, 2);
    EXPECT_EQ(m.m_exact, "free");
    EXPECT_EQ(m.m_radio, 0);
    EXPECT_EQ(m.m_row, 1);
    // Written back with the point.
    m.UpdateData(false);
    EXPECT_EQ(m.itemText(Members::IDC_FLOAT), "1.5");
    EXPECT_EQ(m.itemText(Members::IDC_DOUBLE), "-0.125");
}

TEST(DataExchange, TheMessagesFollowTheLanguage)
{
    // The first refusal leaves "x" in the edit, so the second save fails for the same reason. The
    // dialog is not rebuilt in between, which shows that the message is chosen at the moment of
    // refusal and not when the window is created.
    fw::setLanguage(fw::Language::German);
    Members m;
    m.edit(Members::IDC_INT)->setText(QStringLiteral("x"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen -10 und 10 ein."));
    EXPECT_FALSE(m.UpdateData(true));
    fw::setLanguage(fw::Language::Italian);
    testUi().expectBox(fw::IDOK, QStringLiteral("Immettere un numero intero compreso tra -10 e 10."));
    EXPECT_FALSE(m.UpdateData(true));
    fw::setLanguage(fw::Language::English);
}

// Numeric fields that the form's table of ranges describes, each named another way.
class Ranged : public fw::Dialog {
public:
    enum : int {
        IDC_GRUPPE = 2000,
        IDC_LAST_LABEL = 2001,
        IDC_LAST = 2002,
        IDC_EINHEIT = 2003,
        IDC_TAGE_LABEL = 2004,
        IDC_TAGE = 2005,
        IDC_EIGEN = 2006,
        IDC_NAMENLOS = 2007,
        IDC_MAI = 2008,
    };
    static constexpr fw::FieldRange kRanges[] = {
        {IDC_LAST, 0.1, 10000.0, IDC_LAST_LABEL, 0, IDC_EINHEIT},
        {IDC_TAGE, 0.0, 250.0, IDC_TAGE_LABEL, IDC_GRUPPE},
        {IDC_EIGEN, 1.0, 400.0, IDC_LAST_LABEL},
        {IDC_NAMENLOS, 5.0, 90.0},
        {IDC_MAI, 0.0, 250.0, 0, IDC_GRUPPE},
    };

    Ranged() : fw::Dialog(0)
    {
        setFieldRanges(kRanges);
        createWindow();
        // This name takes precedence over the label in the table: IDC_EIGEN refers to
        // IDC_LAST_LABEL, yet its message says "Depth of a probe [m]". The controls already exist
        // at this point, as createWindow has run.
        setFieldName(IDC_EIGEN, QStringLiteral("Depth of a probe [m]"));
        setFieldName(IDC_MAI, QStringLiteral("May"));
    }

    // The defaults lie within their ranges, so a field that a test leaves alone passes the check
    // and cannot cause a refusal of its own.
    float m_last = 1.0f;
    float m_tage = 2.0f;
    uint32_t m_eigen = 3;
    int32_t m_namenlos = 40;
    float m_mai = 4.0f;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(addGroupBox(IDC_GRUPPE));
        // The text carries what a label may contain but a message should not: the mnemonic "&" and
        // the final colon are dropped, and the line break becomes a blank.
        layout->addWidget(addLabel(IDC_LAST_LABEL, QStringLiteral("Standard &heating\nrequirement:")));
        layout->addWidget(addEdit(IDC_LAST));
        layout->addWidget(addLabel(IDC_EINHEIT, QStringLiteral("kW")));
        layout->addWidget(addLabel(IDC_TAGE_LABEL, QStringLiteral("Apr")));
        for (int id : {IDC_TAGE, IDC_EIGEN, IDC_NAMENLOS, IDC_MAI})
            layout->addWidget(addEdit(id));
        // The blanks around the title do not appear in the message, where the group's name comes
        // first and the field's own name follows after a dash.
        item<QGroupBox>(IDC_GRUPPE)->setTitle(QStringLiteral(" Monthly hours [hrs] "));
    }
    void DoDataExchange(fw::DataExchange& dx) override
    {
        // No limits are passed here; they come from kRanges by the control's id. A member type
        // still decides the wording: the float fields ask for a number, the integer fields for an
        // integer.
        fw::ddxText(dx, IDC_LAST, m_last);
        fw::ddxText(dx, IDC_TAGE, m_tage);
        fw::ddxText(dx, IDC_EIGEN, m_eigen);
        fw::ddxText(dx, IDC_NAMENLOS, m_namenlos);
        fw::ddxText(dx, IDC_MAI, m_mai);
    }
};

TEST(DataExchange, TheTableOfRangesRefusesAndNamesTheField)
{
    struct Case {
        int id;
        QString typed;
        QString message; // the whole text of the box; empty: accepted
    };
    // For the unsigned IDC_EIGEN, a value too large, a negative one and a fraction all give the
    // same text with the range, not the "positive integer" message that an unsigned field without
    // a range shows.
    const Case cases[] = {
        {Ranged::IDC_LAST, QStringLiteral("0"),
         QStringLiteral("Field \u201CStandard heating requirement [kW]\u201D:\n"
                        "Please enter a number between 0.1 and 10000.")},
        {Ranged::IDC_LAST, QStringLiteral("0.1"), {}},
        {Ranged::IDC_LAST, QStringLiteral("kW"),
         QStringLiteral("Field \u201CStandard heating requirement [kW]\u201D:\n"
                        "Please enter a number between 0.1 and 10000.")},
        {Ranged::IDC_TAGE, QStringLiteral("-5"),
         QStringLiteral(
             "Field \u201CMonthly hours [hrs] \u2013 Apr\u201D:\nPlease enter a number between 0 and 250.")},
        {Ranged::IDC_TAGE, QStringLiteral("250"), {}},
        {Ranged::IDC_EIGEN, QStringLiteral("100000"),
         QStringLiteral(
             "Field \u201CDepth of a probe [m]\u201D:\nPlease enter an integer between 1 and 400.")},
        {Ranged::IDC_EIGEN, QStringLiteral("-1"),
         QStringLiteral(
             "Field \u201CDepth of a probe [m]\u201D:\nPlease enter an integer between 1 and 400.")},
        {Ranged::IDC_EIGEN, QStringLiteral("99.5"),
         QStringLiteral(
             "Field \u201CDepth of a probe [m]\u201D:\nPlease enter an integer between 1 and 400.")},
        // A name of its own stands in for the label, within the field's group.
        {Ranged::IDC_MAI, QStringLiteral("251"),
         QStringLiteral(
             "Field \u201CMonthly hours [hrs] \u2013 May\u201D:\nPlease enter a number between 0 and 250.")},
        // Without labels the field is not named, but its range is still stated.
        {Ranged::IDC_NAMENLOS, QStringLiteral("91"),
         QStringLiteral("Please enter an integer between 5 and 90.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Ranged r;
        r.show();
        r.setItemText(c.id, c.typed);
        if (!c.message.isEmpty())
            testUi().expectBox(fw::IDOK, c.message);
        EXPECT_EQ(r.UpdateData(true), c.message.isEmpty());
        if (c.message.isEmpty())
            continue;
        EXPECT_EQ(testUi().boxes().last().text, c.message);
        EXPECT_EQ(r.focusWidget(), r.GetDlgItem(c.id));
        // Fields ahead of the refused one are saved, but their edits still show the loaded
        // defaults, so they return the same values. The refused field and the later ones are not
        // written.
        EXPECT_EQ(r.m_last, 1.0f);
        EXPECT_EQ(r.m_tage, 2.0f);
        EXPECT_EQ(r.m_eigen, 3u);
        EXPECT_EQ(r.m_namenlos, 40);
        EXPECT_EQ(r.m_mai, 4.0f);
    }
}

TEST(DataExchange, TheFieldIsNamedInTheUsersLanguage)
{
    struct Case {
        fw::Language language;
        QString message;
    };
    const Case cases[] = {
        {fw::Language::German,
         QStringLiteral("Feld \u201EApr\u201C:\nBitte geben Sie eine Zahl zwischen 0 und 250 ein.")},
        {fw::Language::Italian,
         QStringLiteral("Campo \u00ABApr\u00BB:\nImmettere un numero compreso tra 0 e 250.")},
    };
    for (const Case& c : cases) {
        fw::setLanguage(c.language);
        Ranged r;
        // With an empty group title the name shrinks to the label alone, so the message says "Apr"
        // without a dash before it.
        r.item<QGroupBox>(Ranged::IDC_GRUPPE)->setTitle(QString());
        r.setItemText(Ranged::IDC_TAGE, QStringLiteral("251"));
        testUi().expectBox(fw::IDOK, c.message);
        EXPECT_FALSE(r.UpdateData(true));
        EXPECT_EQ(testUi().boxes().last().text, c.message);
    }
    fw::setLanguage(fw::Language::English);
}

TEST(DataExchange, ANumberTheFormHidesOrDisablesIsNotReadAndKeepsItsMember)
{
    struct Case {
        const char* how;
        std::function<void(QWidget* field, QWidget* around)> out; // takes the field out of use
        std::function<void(QWidget* field, QWidget* around)> in;  // and back
    };
    const Case cases[] = {
        {"hidden", [](QWidget* f, QWidget*) { f->hide(); }, [](QWidget* f, QWidget*) { f->show(); }},
        {"disabled", [](QWidget* f, QWidget*) { f->setEnabled(false); },
         [](QWidget* f, QWidget*) { f->setEnabled(true); }},
        {"hidden around", [](QWidget*, QWidget* a) { a->hide(); }, [](QWidget*, QWidget* a) { a->show(); }},
        {"disabled around", [](QWidget*, QWidget* a) { a->setEnabled(false); },
         [](QWidget*, QWidget* a) { a->setEnabled(true); }},
    };
    const QString refusal =
        QStringLiteral("Field \u201CDepth of a probe [m]\u201D:\nPlease enter an integer between 1 and 400.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Ranged r;
        // This widget goes between the dialog and the field, so that two of the cases can take the
        // field out of use through its parent without touching the field itself.
        auto* around = new QWidget(&r);
        QWidget* field = r.GetDlgItem(Ranged::IDC_EIGEN);
        field->setParent(around);
        // QWidget::setParent hides the widget it moves. Without this call the field would count as
        // hidden in every case, and the save after c.in would not refuse it in the cases that act
        // on the parent or on the enabled state.
        field->show();
        r.layout()->addWidget(around);
        r.show();
        // 100000 lies outside 1 to 400, so the save can succeed only if the field is passed over.
        r.setItemText(Ranged::IDC_EIGEN, QStringLiteral("100000"));
        r.setItemText(Ranged::IDC_NAMENLOS, QStringLiteral("50"));
        c.out(field, around);
        EXPECT_TRUE(r.UpdateData(true));
        EXPECT_EQ(r.m_eigen, 3u);
        // The fields in use are read as before.
        EXPECT_EQ(r.m_namenlos, 50);
        // The edit still holds 100000, so once the field is back in use the same save must be
        // refused. This proves that its state, and not its content, made the difference.
        c.in(field, around);
        testUi().expectBox(fw::IDOK, refusal);
        EXPECT_FALSE(r.UpdateData(true));
        EXPECT_EQ(r.m_eigen, 3u);
    }
}

TEST(DataExchange, AControlTheFormLacksIsAProgrammingError)
{
    class Lacking : public fw::Dialog {
    public:
        Lacking() : fw::Dialog(0) {}
        // Creation is kept out of the constructor so that the object exists before EXPECT_THROW
        // makes the call. The exception already arises here, because createWindow runs the loading
        // pass through DoDataExchange.
        bool create() { return createWindow(); }

    protected:
        void BuildControls() override {}
        void DoDataExchange(fw::DataExchange& dx) override
        {
            constexpr int IDC_FEHLT = 4711; // no control of the dialog
            QString text;
            fw::ddxText(dx, IDC_FEHLT, text);
        }
    } dialog;
    EXPECT_THROW(dialog.create(), fw::ProgrammingError);
}

} // namespace
