/*
 * Checks the dialog that deletes components: which groups its tree offers in each mode, in what
 * order the names stand, and when a deletion is carried out. The tree has one root, groups below
 * it and components below those, and the fixture's helpers look entries up by their text. Expected
 * names are read from the sections of the database, so the tests follow its contents. After a
 * deletion both the tree and the database are examined, as either could be left behind.
 */
#include "stammdatenfixture.h"

#include <app/frame/befehlsids.h>
#include <app/masterdata/delkompdlg.h>

#include <QTreeWidget>

namespace {

class DelKompDlgTest : public StammdatenTest {
protected:
    // Takes the direct children only, in tree order, so that comparing with it checks the order as
    // well.
    static QStringList texte(const QTreeWidgetItem* item)
    {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    }
    // A missing group is reported as a failure, but the root is returned in its place, so that
    // callers can go on without a null pointer.
    static QTreeWidgetItem* gruppe(CDelKompDlg& dlg, const QString& text)
    {
        QTreeWidgetItem* root = dlg.Baum()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == text)
                return root->child(i);
        ADD_FAILURE() << text.toStdString();
        return root;
    }
    // Null for a missing entry is a normal result and no failure, since the tests use it to show
    // that a component has gone.
    static QTreeWidgetItem* eintrag(CDelKompDlg& dlg, const QString& group, const QString& name)
    {
        QTreeWidgetItem* g = gruppe(dlg, group);
        for (int i = 0; i < g->childCount(); ++i)
            if (g->child(i)->text(0) == name)
                return g->child(i);
        return nullptr;
    }
    // Upper and lower case count the same: "alpha" comes before "Zeta", which a plain comparison
    // would put first. The list is taken by value, so the caller's order stays as it was.
    static QStringList sortiert(QStringList namen)
    {
        std::sort(namen.begin(), namen.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return namen;
    }
};

} // namespace

TEST_F(DelKompDlgTest, OutsideTheMaintenanceModeOnlyHeatPumpsAreOffered)
{
    // The normal start; the next test uses the maintenance mode, where all groups appear.
    ASSERT_TRUE(starte());
    CDelKompDlg dlg;
    zeige(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Delete components in user database");
    QTreeWidget* baum = dlg.Baum();
    ASSERT_EQ(baum->topLevelItemCount(), 1);
    QTreeWidgetItem* root = baum->topLevelItem(0);
    EXPECT_EQ(root->text(0), "User-created components");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(baum->currentItem(), root);
    EXPECT_EQ(texte(root), QStringList{"Heat pump"});
    EXPECT_EQ(texte(root->child(0)), sortiert(abschnitt("WPumpen")));
    // Only a component can be deleted.
    const struct {
        QTreeWidgetItem* item;
        bool loeschbar;
    } cases[] = {{root, false}, {root->child(0), false}, {root->child(0)->child(2), true}, {root, false}};
    for (const auto& c : cases) {
        baum->setCurrentItem(c.item);
        EXPECT_EQ(dlg.isItemEnabled(CDelKompDlg::IDC_LOESCHEN), c.loeschbar) << c.item->text(0).toStdString();
    }
}

TEST_F(DelKompDlgTest, TheMaintenanceModeShowsEveryGroupInItsOrderWithSortedNames)
{
    // Names out of order in the file; the database has no solar collectors.
    ergaenze("Projekte", {"zzz Projekt", "Aaa Projekt"});
    ASSERT_TRUE(starteWartung());
    CDelKompDlg dlg;
    zeige(dlg);
    QTreeWidgetItem* root = dlg.Baum()->topLevelItem(0);
    // The groups keep a fixed order that is not alphabetical, with the heat pumps last; only the
    // names inside a group are sorted.
    EXPECT_EQ(texte(root), (QStringList{"Location with monthly hours of bright sunshine", "Solar collector",
                                        "Kind of soil", "Ground temperature data", "Climate data", "Project",
                                        "Tariff", "Weather data", "Heat pump"}));
    EXPECT_EQ(texte(gruppe(dlg, "Tariff")), sortiert(abschnitt("Tarife")));
    // A group without entries is still shown: were it missing, gruppe() would report a failure
    // here.
    EXPECT_EQ(texte(gruppe(dlg, "Solar collector")), QStringList());
    EXPECT_EQ(texte(gruppe(dlg, "Location with monthly hours of bright sunshine")),
              sortiert(abschnitt("Sonnenorte")));
    const QStringList projekte = texte(gruppe(dlg, "Project"));
    EXPECT_EQ(projekte, sortiert(abschnitt("Projekte")));
    // Checked by name as well, so that the result does not rest on sortiert() alone.
    EXPECT_EQ(projekte.first(), "Aaa Projekt");
    EXPECT_EQ(projekte.last(), "zzz Projekt");
}

// Three attempts in turn: a free heat pump with the answer No, one in use with Yes, and the free
// one again with Yes. Only the last may delete anything.
TEST_F(DelKompDlgTest, DeleteAsksAndKeepsWhatAProjectUses)
{
    ASSERT_TRUE(starte());
    CDelKompDlg dlg;
    zeige(dlg);
    const QString benutzt = QStringLiteral("Brine-water 8 kW_(bib)");
    const QString frei = QStringLiteral("Brine-water 6 kW_(bib)");

    // The button acts on the current entry, so the entry is chosen before every click.
    dlg.Baum()->setCurrentItem(eintrag(dlg, "Heat pump", frei));
    testUi().expectBox(fw::IDNO, "Heat pump '" + frei + "'\r\nDelete really ?");
    klicke(dlg, CDelKompDlg::IDC_LOESCHEN);
    // Entries are looked up anew after each click, because a pointer kept from before could belong
    // to a deleted item.
    EXPECT_NE(eintrag(dlg, "Heat pump", frei), nullptr);
    EXPECT_TRUE(gelistet("WPumpen", frei));

    dlg.Baum()->setCurrentItem(eintrag(dlg, "Heat pump", benutzt));
    // Yes is not enough for a heat pump in use: a second box names the project that needs it, and
    // tree and list stay as they were.
    testUi().expectBox(fw::IDYES, benutzt);
    // The project as its list names it.
    testUi().expectBox(fw::IDOK, "Heat pump '" + benutzt +
                                     "'\r\nis used by Project\r\n'Example new build probes_(bib)'");
    klicke(dlg, CDelKompDlg::IDC_LOESCHEN);
    EXPECT_NE(eintrag(dlg, "Heat pump", benutzt), nullptr);
    EXPECT_TRUE(gelistet("WPumpen", benutzt));

    dlg.Baum()->setCurrentItem(eintrag(dlg, "Heat pump", frei));
    testUi().expectBox(fw::IDYES, frei);
    klicke(dlg, CDelKompDlg::IDC_LOESCHEN);
    EXPECT_EQ(eintrag(dlg, "Heat pump", frei), nullptr);
    EXPECT_FALSE(gelistet("WPumpen", frei));
    // The component's own section has to go too, not just its name in the list of heat pumps.
    EXPECT_TRUE(abschnitt(frei).isEmpty());
    // The dialog stays open, so that more components can be deleted.
    EXPECT_TRUE(dlg.isVisible());
}

// The command is run twice, without and with an open project. An open project may use the very
// components on offer, and the command then shows a message where the dialog would come up.
TEST_F(DelKompDlgTest, TheCommandOpensTheDialogWhileNoProjectIsOpen)
{
    ASSERT_TRUE(starte());
    // The callback is handed the dialog when it is about to run modally and returns its result, so
    // no user is needed to close it.
    testUi().expectModal([](QDialog* d) {
        EXPECT_STREQ(d->metaObject()->className(), "CDelKompDlg");
        return fw::IDOK;
    });
    EXPECT_TRUE(fw::CommandRegistry::instance().execute(ID_KOMPONENTEN_LOESCHEN));
    ASSERT_NE(oeffne("Example water-water_(bib)"), nullptr);
    testUi().expectBox(fw::IDOK, "close all open projects first");
    // The return value is true here as well; that the dialog was withheld shows only in the
    // expected message.
    EXPECT_TRUE(fw::CommandRegistry::instance().execute(ID_KOMPONENTEN_LOESCHEN));
}
