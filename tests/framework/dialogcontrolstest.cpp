/*
 * Checks that fw::replaceControl puts a new widget where the control with a given id stood. The
 * newcomer takes over the id, the parent and either the layout cell or the geometry, while the
 * placeholder is hidden and loses its id. When something needed is absent, the call returns false
 * and leaves the widget as it was.
 */
#include <framework/controlid.h>
#include <framework/dialogcontrols.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

TEST(ReplaceControl, TakesThePlaceholdersSlotAndId)
{
    struct Case {
        bool layout;
    };
    constexpr int IDC_PLATZHALTER = 1100;
    for (const Case c : {Case{true}, Case{false}}) {
        auto dialog = std::make_unique<QWidget>();
        auto* before = new QLabel(QStringLiteral("before"), dialog.get());
        auto* placeholder = new QLabel(QStringLiteral("placeholder"), dialog.get());
        auto* after = new QLabel(QStringLiteral("after"), dialog.get());
        fw::setControlId(placeholder, IDC_PLATZHALTER);
        QGridLayout* grid = nullptr;
        if (c.layout) {
            auto* outer = new QVBoxLayout(dialog.get());
            // The grid sits inside another layout, so the placeholder's cell is found only by
            // searching nested layouts, not just the dialog's own.
            grid = new QGridLayout;
            outer->addLayout(grid);
            grid->addWidget(before, 0, 0);
            grid->addWidget(placeholder, 1, 0);
            grid->addWidget(after, 2, 0);
        } else {
            placeholder->setGeometry(20, 30, 200, 100);
        }
        // Created without a parent; the replacement makes the dialog its parent, which then
        // deletes it.
        auto* replacement = new QLineEdit();
        ASSERT_TRUE(fw::replaceControl(dialog.get(), IDC_PLATZHALTER, replacement));
        EXPECT_EQ(fw::controlById(dialog.get(), IDC_PLATZHALTER), replacement);
        EXPECT_EQ(fw::controlId(placeholder), 0);
        EXPECT_TRUE(placeholder->isHidden());
        EXPECT_EQ(replacement->parentWidget(), dialog.get());
        if (c.layout) {
            EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), replacement);
            EXPECT_EQ(grid->indexOf(placeholder), -1);
        } else {
            EXPECT_EQ(replacement->geometry(), QRect(20, 30, 200, 100));
        }
        // The replaced control still exists, merely hidden. Deleting it here also takes it off the
        // dialog's list of children, so the dialog does not delete it again.
        delete placeholder;
    }
}

TEST(ReplaceControl, MissingPlaceholderChangesNothing)
{
    constexpr int IDC_FEHLT = 5; // no control of the dialog
    QWidget dialog;
    QLineEdit widget;
    EXPECT_FALSE(fw::replaceControl(&dialog, IDC_FEHLT, &widget));
    EXPECT_FALSE(fw::replaceControl(nullptr, IDC_FEHLT, &widget));
    EXPECT_FALSE(fw::replaceControl(&dialog, IDC_FEHLT, nullptr));
    EXPECT_EQ(fw::controlId(&widget), 0);
    EXPECT_EQ(widget.parentWidget(), nullptr);
}
