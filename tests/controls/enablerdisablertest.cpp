/*
 * Tests a group object that switches several controls of a dialog at once, and the helpers for a
 * single control. Control ids are first sorted into lists for enabling, disabling, read-only,
 * showing and hiding; one call then applies a state to its lists, the disable and hide lists
 * getting the opposite. The group does nothing until SetDialog has named the window, and again
 * nothing once that window is deleted.
 */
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

// The dialog's controls; no control has the last id.
enum : int {
    IDC_HINWEIS = 10,
    IDC_STATISCH = 11,
    IDC_EDIT = 12,
    IDC_AUSWAHL = 13,
    IDC_ANDERES = 14,
    IDC_FEHLT = 99
};

// A small window with one control of each kind the lists treat differently. The window owns the
// controls as its children, so the plain pointers are dead once `window` is reset.
struct Dialog {
    Dialog()
    {
        window = std::make_unique<QWidget>();
        label = new fw::Label(QStringLiteral("hint"), window.get());
        plain = new QLabel(QStringLiteral("static"), window.get());
        edit = new CFloatEdit(window.get());
        combo = new QComboBox(window.get());
        other = new QLineEdit(window.get());
        fw::setControlId(label, IDC_HINWEIS);
        fw::setControlId(plain, IDC_STATISCH);
        fw::setControlId(edit, IDC_EDIT);
        fw::setControlId(combo, IDC_AUSWAHL);
        fw::setControlId(other, IDC_ANDERES);
        // A child counts as visible only while its window is shown, so the visibility expectations
        // depend on this.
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
    // The first colour is for disabled labels, the second for enabled ones, as the label's colour
    // shows after each Enable call.
    CEnablerDisabler group(kGrey, kBlack);
    group.AddEnableID(IDC_HINWEIS);
    group.AddEnableID(IDC_FEHLT); // skipped
    group.AddEnableID(IDC_STATISCH);
    group.AddEnableID(IDC_EDIT);
    // The disable list runs the other way round: Enable(false) leaves the combo box usable and
    // Enable(true) locks it.
    group.AddDisableID(IDC_AUSWAHL);
    group.AddReadOnlyID(IDC_EDIT);
    group.AddReadOnlyID(IDC_AUSWAHL); // not an edit: skipped
    group.AddShowID(IDC_STATISCH);
    group.AddHideID(IDC_ANDERES);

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
    // The plain line edit is in no read-only list and stays writable, so the switch does not reach
    // controls it was not given.
    EXPECT_FALSE(d.other->isReadOnly());
    group.SetReadOnly(false);
    EXPECT_FALSE(d.edit->isReadOnly());

    // One control is in the show list and the other in the hide list, so each call swaps which of
    // the two can be seen.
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
    EnableDlgItem(d.window.get(), IDC_EDIT, false);
    EXPECT_FALSE(d.edit->isEnabled());
    EnableDlgItem(d.window.get(), IDC_EDIT, true);
    EXPECT_TRUE(d.edit->isEnabled());
    ShowDlgItem(d.window.get(), IDC_STATISCH, 0);
    EXPECT_FALSE(d.plain->isVisible());
    ShowDlgItem(d.window.get(), IDC_STATISCH, 1);
    EXPECT_TRUE(d.plain->isVisible());
    // A missing window or item is no error.
    EnableDlgItem(nullptr, IDC_EDIT, false);
    ShowDlgItem(nullptr, IDC_EDIT, 0);
    EnableDlgItem(d.window.get(), IDC_FEHLT, false);
    ShowDlgItem(d.window.get(), IDC_FEHLT, 0);
    // The calls with a null window or an unknown id must not have touched the real edit.
    EXPECT_TRUE(d.edit->isEnabled());
}
