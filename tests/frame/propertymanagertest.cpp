/*
 * Checks how a property manager shows and hides a dialog's controls by group. A small dialog with
 * three labels is the target: the first test drives a manager of its own, the second takes the
 * started program's manager and changes the mode through the options. Both call ApplyGroup after a
 * change of mode and then read which labels are shown.
 */
#include "support/appfixture.h"

#include <app/frame/propertymanager.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <framework/dialog.h>

#include <QLabel>
#include <QVBoxLayout>

namespace {

class Gruppen : public fw::Dialog {
public:
    // The group shows the first with the extended mode and the second without it; the third is
    // not in the group, and the group's last control is not in the dialog.
    enum : int { IDC_FOLGT = 1, IDC_GEGEN = 2, IDC_FREI = 3, IDC_FEHLT = 9 };

    // Create() runs in this constructor's body, where virtual calls already resolve to Gruppen, so
    // a call to BuildControls from there reaches the override below.
    Gruppen() : fw::Dialog(0) { Create(); }

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        for (int id : {IDC_FOLGT, IDC_GEGEN, IDC_FREI})
            layout->addWidget(addLabel(id));
    }
};

std::unique_ptr<CPropertyGroup> gruppe()
{
    auto g = std::make_unique<CPropertyGroup>();
    g->m_Folgen = {Gruppen::IDC_FOLGT, Gruppen::IDC_FEHLT};
    g->m_Gegen = {Gruppen::IDC_GEGEN};
    return g;
}

TEST(PropertyManager, GroupsFollowTheExtendedMode)
{
    Gruppen dlg;
    CPropertyManager manager;
    // No group: nothing changes.
    EXPECT_EQ(manager.ApplyGroup(0, &dlg), 0);
    EXPECT_TRUE(dlg.isItemShown(Gruppen::IDC_FOLGT));
    manager.SetGroup(0, gruppe());
    manager.SetExMode(0);
    // The result is 1 although the group also lists IDC_FEHLT: an id without a control is neither
    // an error nor a reason for a box.
    EXPECT_EQ(manager.ApplyGroup(0, &dlg), 1);
    EXPECT_FALSE(dlg.isItemShown(Gruppen::IDC_FOLGT));
    EXPECT_TRUE(dlg.isItemShown(Gruppen::IDC_GEGEN));
    EXPECT_TRUE(dlg.isItemShown(Gruppen::IDC_FREI));
    manager.SetExMode(1);
    manager.ApplyGroup(0, &dlg);
    EXPECT_TRUE(dlg.isItemShown(Gruppen::IDC_FOLGT));
    EXPECT_FALSE(dlg.isItemShown(Gruppen::IDC_GEGEN));

    testUi().expectBox(fw::IDOK, QStringLiteral("Exception"));
    EXPECT_THROW(manager.ApplyGroup(0, nullptr), fw::UserException);
    // A group set to null is an error when applied, while index 0 above, before any group was set,
    // just gave 0.
    manager.SetGroup(7, nullptr);
    testUi().expectBox(fw::IDOK, QStringLiteral("Exception"));
    EXPECT_THROW(manager.ApplyGroup(7, &dlg), fw::UserException);
}

class PropertyManagerApp : public AppFixture {};

TEST_F(PropertyManagerApp, TheGeneralOptionsSetTheExtendedMode)
{
    ASSERT_TRUE(starte());
    CPropertyManager& manager = m_app->GetPropertyManager();
    manager.SetGroup(0, gruppe());
    Gruppen dlg;
    // Mode 2 shows that values above 1 count as extended too.
    for (int32_t modus : {0, 2}) {
        GetOptionsManager()->SetLongOption(OPT_ExMode, modus);
        m_app->UpdateAlleDaten(TUpdateHint::OptionenAllgemein);
        manager.ApplyGroup(0, &dlg);
        EXPECT_EQ(dlg.isItemShown(Gruppen::IDC_FOLGT), modus > 0);
    }
}

} // namespace
