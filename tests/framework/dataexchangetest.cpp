#include "support/testui.h"

#include <framework/dataexchange.h>
#include <framework/dialog.h>
#include <framework/frameworktexts.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Members of every kind, each with an edit or a selection control of its own.
class Members : public fw::Dialog {
public:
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
    int m_radio = 2;
    int m_row = -1;
    QString m_item;
    bool m_afterReached = false;

    QLineEdit* edit(int id) { return item<QLineEdit>(id); }

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        for (int id = 1000; id <= 1005; ++id)
            layout->addWidget(addEdit(id));
        layout->addWidget(addMultiLineEdit(1006));
        for (int id : {1010, 1011, 1012}) {
            QComboBox* box = addComboBox(id, id == 1012);
            box->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
            layout->addWidget(box);
        }
        for (int id : {1020, 1021, 1022})
            layout->addWidget(addRadioButton(id, 1020));
        QListWidget* list = addListBox(1030);
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        layout->addWidget(list);
    }
    void DoDataExchange(fw::DataExchange& dx) override
    {
        fw::ddxText(dx, 1000, m_int, -10, 10);
        fw::ddxText(dx, 1001, m_uint);
        fw::ddxText(dx, 1002, m_float, 0.0f, 100.0f);
        fw::ddxText(dx, 1003, m_double);
        fw::ddxText(dx, 1004, m_text, 5);
        fw::ddxText(dx, 1006, m_note, 5);
        fw::ddxCBIndex(dx, 1010, m_index);
        fw::ddxCBString(dx, 1011, m_choice);
        fw::ddxCBStringExact(dx, 1012, m_exact);
        fw::ddxRadio(dx, 1020, m_radio);
        fw::ddxLBIndex(dx, 1030, m_row);
        m_afterReached = dx.m_bSaveAndValidate;
    }
};

TEST(DataExchange, LoadingWritesEveryKindOfMember)
{
    Members m;
    EXPECT_EQ(m.itemText(1000), "5");
    EXPECT_EQ(m.itemText(1001), "7");
    EXPECT_EQ(m.itemText(1002), "2.5");
    EXPECT_EQ(m.itemText(1003), "0.25");
    EXPECT_EQ(m.itemText(1004), "abc");
    EXPECT_EQ(m.item<QComboBox>(1010)->currentIndex(), 1);
    // "be" selects the first entry that begins with it, whatever its case.
    EXPECT_EQ(m.item<QComboBox>(1011)->currentText(), "Beta");
    EXPECT_EQ(m.item<QComboBox>(1012)->currentText(), "Beta");
    EXPECT_TRUE(m.item<QRadioButton>(1022)->isChecked());
    EXPECT_EQ(m.item<QListWidget>(1030)->currentRow(), -1);
    // An editable box without the text shows it in its edit; a list keeps its selection.
    m.m_exact = QStringLiteral("Delta");
    m.m_choice = QStringLiteral("x");
    m.UpdateData(false);
    EXPECT_EQ(m.item<QComboBox>(1012)->currentText(), "Delta");
    EXPECT_EQ(m.item<QComboBox>(1011)->currentText(), "Beta");
}

TEST(DataExchange, ARefusedFieldKeepsItsMemberTheFocusAndTheOtherEdits)
{
    struct Case {
        int id;
        QString typed;
        QString message; // empty: accepted
    };
    const Case cases[] = {
        {1000, QStringLiteral("7"), {}},
        {1000, QStringLiteral(" -10 "), {}},
        {1000, QStringLiteral("11"), QStringLiteral("Please enter an integer between -10 and 10.")},
        {1000, QStringLiteral("1.5"), QStringLiteral("Please enter an integer.")},
        {1000, QStringLiteral("12abc"), QStringLiteral("Please enter an integer.")},
        {1000, QString(), QStringLiteral("Please enter an integer.")},
        {1001, QStringLiteral("-1"), QStringLiteral("Please enter a positive integer.")},
        {1001, QStringLiteral("4294967296"), QStringLiteral("Please enter a positive integer.")},
        {1002, QStringLiteral("1,5"), {}},
        {1002, QStringLiteral("100"), {}},
        {1002, QStringLiteral("100.5"), QStringLiteral("Please enter a number between 0 and 100.")},
        {1002, QStringLiteral("abc"), QStringLiteral("Please enter a number.")},
        {1002, QStringLiteral("inf"), QStringLiteral("Please enter a number.")},
        {1003, QStringLiteral("1e400"), QStringLiteral("Please enter a number.")},
        {1006, QStringLiteral("abcdef"), QStringLiteral("Please enter no more than 5 characters.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Members m;
        m.show();
        const int32_t intBefore = m.m_int;
        const float floatBefore = m.m_float;
        const QString noteBefore = m.m_note;
        const int other = c.id == 1001 ? 1003 : 1001;
        m.setItemText(other, QStringLiteral("8"));
        m.setItemText(c.id, c.typed);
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
        if (c.id == 1000) {
            EXPECT_EQ(m.m_int, intBefore);
        } else if (c.id == 1002) {
            EXPECT_EQ(m.m_float, floatBefore);
        } else if (c.id == 1006) {
            EXPECT_EQ(m.m_note, noteBefore);
        }
        EXPECT_EQ(m.itemText(c.id), c.typed);
        EXPECT_EQ(m.itemText(other), "8");
    }
}

TEST(DataExchange, SavingReadsNumbersWithThePointInAnyLocale)
{
    Members m;
    m.edit(1002)->setText(QStringLiteral("1,5"));
    m.edit(1003)->setText(QStringLiteral("-0.125"));
    m.item<QComboBox>(1010)->setCurrentIndex(2);
    m.item<QComboBox>(1012)->setEditText(QStringLiteral("free"));
    m.item<QRadioButton>(1020)->setChecked(true);
    m.item<QListWidget>(1030)->setCurrentRow(1);
    ASSERT_TRUE(m.UpdateData(true));
    EXPECT_EQ(m.m_float, 1.5f);
    EXPECT_EQ(m.m_double, -0.125);
    EXPECT_EQ(m.m_index, 2);
    EXPECT_EQ(m.m_exact, "free");
    EXPECT_EQ(m.m_radio, 0);
    EXPECT_EQ(m.m_row, 1);
    // Written back with the point.
    m.UpdateData(false);
    EXPECT_EQ(m.itemText(1002), "1.5");
    EXPECT_EQ(m.itemText(1003), "-0.125");
}

TEST(DataExchange, TheMessagesFollowTheLanguage)
{
    fw::setLanguage(fw::Language::German);
    Members m;
    m.edit(1000)->setText(QStringLiteral("x"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Bitte geben Sie eine ganze Zahl ein."));
    EXPECT_FALSE(m.UpdateData(true));
    fw::setLanguage(fw::Language::Italian);
    testUi().expectBox(fw::IDOK, QStringLiteral("Immettere un numero intero."));
    EXPECT_FALSE(m.UpdateData(true));
    fw::setLanguage(fw::Language::English);
}

TEST(DataExchange, AControlTheFormLacksIsAProgrammingError)
{
    class Lacking : public fw::Dialog {
    public:
        Lacking() : fw::Dialog(0) {}
        bool create() { return createWindow(); }

    protected:
        void BuildControls() override {}
        void DoDataExchange(fw::DataExchange& dx) override
        {
            QString text;
            fw::ddxText(dx, 4711, text);
        }
    } dialog;
    EXPECT_THROW(dialog.create(), fw::ProgrammingError);
}

} // namespace
