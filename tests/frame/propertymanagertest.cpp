#include "support/appfixture.h"

#include <app/frame/propertymanager.h>
#include <app/services/optionsmanager.h>
#include <framework/dialog.h>

#include <QLabel>
#include <QVBoxLayout>

namespace {

class Gruppen : public fw::Dialog {
public:
    Gruppen() : fw::Dialog(0) { Create(); }

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        for (int id : {1, 2, 3})
            layout->addWidget(addLabel(id));
    }
};

std::unique_ptr<CPropertyGroup> gruppe()
{
    auto g = std::make_unique<CPropertyGroup>();
    g->m_Folgen = {1, 9};
    g->m_Gegen = {2};
    return g;
}

TEST(PropertyManager, GroupsFollowTheExtendedMode)
{
    Gruppen dlg;
    CPropertyManager manager;
    // No group: nothing changes.
    EXPECT_EQ(manager.ApplyGroup(0, &dlg), 0);
    EXPECT_TRUE(dlg.isItemShown(1));
    manager.SetGroup(0, gruppe());
    manager.SetExMode(0);
    EXPECT_EQ(manager.ApplyGroup(0, &dlg), 1);
    EXPECT_FALSE(dlg.isItemShown(1));
    EXPECT_TRUE(dlg.isItemShown(2));
    EXPECT_TRUE(dlg.isItemShown(3));
    manager.SetExMode(1);
    manager.ApplyGroup(0, &dlg);
    EXPECT_TRUE(dlg.isItemShown(1));
    EXPECT_FALSE(dlg.isItemShown(2));

    testUi().expectBox(fw::IDOK, QStringLiteral("Exception"));
    EXPECT_THROW(manager.ApplyGroup(0, nullptr), fw::UserException);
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
    for (int32_t modus : {0, 2}) {
        GetOptionsManager()->SetLongOption(1342, modus);
        m_app->UpdateAlleDaten(50);
        manager.ApplyGroup(0, &dlg);
        EXPECT_EQ(dlg.isItemShown(1), modus > 0);
    }
}

} // namespace
