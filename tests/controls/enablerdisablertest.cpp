#include <app/controls/enablerdisabler.h>
#include <app/controls/floatedit.h>

#include <framework/controlid.h>
#include <framework/label.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr fw::ColorRef kGrey = 0xC0C0C0;
constexpr fw::ColorRef kBlack = 0x000000;

struct Dialog {
    Dialog()
    {
        window = std::make_unique<QWidget>();
        label = new fw::Label(QStringLiteral("hint"), window.get());
        plain = new QLabel(QStringLiteral("static"), window.get());
        edit = new CFloatEdit(window.get());
        combo = new QComboBox(window.get());
        other = new QLineEdit(window.get());
        fw::setControlId(label, 10);
        fw::setControlId(plain, 11);
        fw::setControlId(edit, 12);
        fw::setControlId(combo, 13);
        fw::setControlId(other, 14);
        window->show();
    }
    std::unique_ptr<QWidget> window;
    fw::Label* label;
    QLabel* plain;
    CFloatEdit* edit;
    QComboBox* combo;
    QLineEdit* other;
};

} // namespace

TEST(EnablerDisabler, SwitchesItsListsAndLabelColours)
{
    Dialog d;
    d.label->setTextColor(kBlack);
    CEnablerDisabler group(kGrey, kBlack);
    group.AddEnableID(10);
    group.AddEnableID(99); // no such item: skipped
    group.AddEnableID(11);
    group.AddEnableID(12);
    group.AddDisableID(13);
    group.AddReadOnlyID(12);
    group.AddReadOnlyID(13); // not an edit: skipped
    group.AddShowID(11);
    group.AddHideID(14);

    // Without a dialog nothing changes.
    group.Enable(false);
    group.SetReadOnly(true);
    group.Show(false);
    EXPECT_TRUE(d.edit->isEnabled());
    EXPECT_FALSE(d.edit->isReadOnly());
    EXPECT_TRUE(d.plain->isVisible());

    group.SetDialog(d.window.get());
    group.Enable(false);
    EXPECT_FALSE(d.label->isEnabled());
    EXPECT_EQ(d.label->textColor(), kGrey);
    EXPECT_FALSE(d.plain->isEnabled());
    EXPECT_FALSE(d.edit->isEnabled());
    EXPECT_TRUE(d.combo->isEnabled());
    group.Enable(true);
    EXPECT_TRUE(d.label->isEnabled());
    EXPECT_EQ(d.label->textColor(), kBlack);
    EXPECT_TRUE(d.edit->isEnabled());
    EXPECT_FALSE(d.combo->isEnabled());

    group.SetReadOnly(true);
    EXPECT_TRUE(d.edit->isReadOnly());
    EXPECT_FALSE(d.other->isReadOnly());
    group.SetReadOnly(false);
    EXPECT_FALSE(d.edit->isReadOnly());

    group.Show(true);
    EXPECT_TRUE(d.plain->isVisible());
    EXPECT_FALSE(d.other->isVisible());
    group.Show(false);
    EXPECT_FALSE(d.plain->isVisible());
    EXPECT_TRUE(d.other->isVisible());

    // After the dialog is gone every switch does nothing.
    d.window.reset();
    group.Enable(false);
    group.SetReadOnly(true);
    group.Show(true);
}

TEST(EnablerDisabler, SingleItemHelpers)
{
    Dialog d;
    EnableDlgItem(d.window.get(), 12, false);
    EXPECT_FALSE(d.edit->isEnabled());
    EnableDlgItem(d.window.get(), 12, true);
    EXPECT_TRUE(d.edit->isEnabled());
    ShowDlgItem(d.window.get(), 11, 0);
    EXPECT_FALSE(d.plain->isVisible());
    ShowDlgItem(d.window.get(), 11, 1);
    EXPECT_TRUE(d.plain->isVisible());
    // A missing window or item is no error.
    EnableDlgItem(nullptr, 12, false);
    ShowDlgItem(nullptr, 12, 0);
    EnableDlgItem(d.window.get(), 99, false);
    ShowDlgItem(d.window.get(), 99, 0);
    EXPECT_TRUE(d.edit->isEnabled());
}
