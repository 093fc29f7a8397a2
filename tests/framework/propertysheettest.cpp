/*
 * Tests fw::PropertySheet together with its pages, as a tabbed sheet and as a wizard, modal and
 * modeless. The pages record the calls they get from the sheet, and the tests compare these
 * records, the active page and the sheet's size with what is expected. A page gets its window when
 * it is first shown, and much here depends on that: OK reaches only such pages, and size measuring
 * must not leave windows behind. The tests own the pages and declare them before the sheet, so the
 * sheet goes first.
 */
#include "support/testui.h"

#include <framework/dataexchange.h>
#include <framework/propertypage.h>
#include <framework/propertysheet.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A page with one number (0 to 100) that records what its sheet told it.
class NumberPage : public fw::PropertyPage {
public:
    enum : int { IDC_ZAHL = 1000 };

    NumberPage(int templateId, QString title) : fw::PropertyPage(templateId) { setCaption(title); }

    int m_value = 1;
    // Makes OnSetActive refuse, to test a page that will not be shown.
    bool m_refuseActivation = false;
    // The answer to the wizard's Next: the wizard test uses a template id to jump to that page and
    // -1 to stay.
    int m_next = 0;
    QStringList m_calls;

    QLineEdit* edit() { return item<QLineEdit>(IDC_ZAHL); }

    bool OnSetActive() override
    {
        m_calls << QStringLiteral("set");
        // The call is recorded above even when it is refused; a refusal skips the base class.
        return !m_refuseActivation && fw::PropertyPage::OnSetActive();
    }
    bool OnKillActive() override
    {
        m_calls << QStringLiteral("kill");
        return fw::PropertyPage::OnKillActive();
    }
    // Only records the call and leaves out the base class, so a test can count how often the sheet
    // applied this page.
    void OnOK() override { m_calls << QStringLiteral("ok"); }
    void OnCancel() override { m_calls << QStringLiteral("cancel"); }
    int OnWizardNext() override { return m_next; }

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(addEdit(IDC_ZAHL));
    }
    // The limits 0 and 100 appear in the box shown for refused input, whose text the tests
    // compare.
    void DoDataExchange(fw::DataExchange& dx) override { fw::ddxText(dx, IDC_ZAHL, m_value, 0, 100); }
};

// A page whose field asks for the given room.
class SizedPage : public NumberPage {
public:
    SizedPage(int templateId, QSize size) : NumberPage(templateId, QStringLiteral("Sized")), m_size(size) {}

    int m_inits = 0;

protected:
    void BuildControls() override
    {
        // Must come first, as edit() finds the field by its id only after it was added.
        NumberPage::BuildControls();
        // The page's layout passes this minimum on, which makes the page at least as large as the
        // given size.
        edit()->setMinimumSize(m_size);
    }
    bool OnInitDialog() override
    {
        // Counts initialisations, so that a test can tell a page that was merely measured from one
        // that was shown.
        ++m_inits;
        return NumberPage::OnInitDialog();
    }

private:
    QSize m_size;
};

// Three pages with the template ids 201 to 203. The tests keep them on the stack, and the sheet
// refers to them without owning them.
struct Pages {
    NumberPage first{201, QStringLiteral("First")};
    NumberPage second{202, QStringLiteral("Second")};
    NumberPage third{203, QStringLiteral("Third")};
};

TEST(PropertySheet, PagesGetTheirWindowWhenFirstShown)
{
    Pages p;
    fw::PropertySheet sheet(QStringLiteral("Sheet"));
    for (NumberPage* page : {&p.first, &p.second, &p.third})
        sheet.AddPage(page);
    EXPECT_FALSE(p.first.hasWindow());
    // Creating the sheet activates the first page and so creates the window of that page alone.
    sheet.Create();
    EXPECT_TRUE(p.first.hasWindow());
    EXPECT_FALSE(p.second.hasWindow());
    EXPECT_FALSE(p.third.hasWindow());
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(p.second.hasWindow());
    EXPECT_FALSE(p.third.hasWindow());
    EXPECT_EQ(sheet.GetActivePage(), &p.second);
}

TEST(PropertySheet, ASheetOfTheLargestPageKeepsItsSizeOnEveryPage)
{
    for (const bool wizard : {false, true}) {
        SizedPage small(201, QSize(100, 50));
        SizedPage large(202, QSize(500, 300));
        // The widest page is not the tallest: the sheet needs the largest width (500, from this
        // page) and the largest height (400, from the next one), each taken by itself.
        SizedPage middle(203, QSize(300, 400));
        fw::PropertySheet sheet(QStringLiteral("Sheet"));
        if (wizard)
            sheet.SetWizardMode();
        sheet.SetSizeOfLargestPage();
        for (SizedPage* page : {&small, &large, &middle})
            sheet.AddPage(page);
        sheet.Create();
        sheet.show();
        // The pages not shown yet were measured, not kept.
        EXPECT_TRUE(small.hasWindow());
        EXPECT_FALSE(large.hasWindow());
        EXPECT_FALSE(middle.hasWindow());
        // Lets pending layout work finish, so that the size taken next is the settled one.
        QCoreApplication::processEvents();
        const QSize size = sheet.size();
        // Visits the pages not yet shown first and ends on the one shown at the start, so a change
        // of size on the way back is seen too.
        for (int i : {1, 2, 0}) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            QCoreApplication::processEvents();
            EXPECT_EQ(sheet.size(), size) << "page " << i << (wizard ? " of the wizard" : "");
            EXPECT_GE(sheet.GetActivePage()->width(), 500);
            EXPECT_GE(sheet.GetActivePage()->height(), 400);
        }
    }
}

// Measured by their forms, the pages not shown are never initialised; a page added to the shown
// sheet is measured as it comes.
TEST(PropertySheet, ASheetOfTheLargestFormKeepsItsSizeWithoutInitialisingThePages)
{
    SizedPage small(201, QSize(100, 50));
    SizedPage large(202, QSize(500, 300));
    SizedPage middle(203, QSize(300, 400));
    // Taller than the other pages (450 against 400) but not the widest, so adding it must raise
    // the height.
    SizedPage later(204, QSize(200, 450));
    fw::PropertySheet sheet(QStringLiteral("Sheet"));
    sheet.SetSizeOfLargestForm();
    for (SizedPage* page : {&small, &large, &middle})
        sheet.AddPage(page);
    sheet.Create();
    sheet.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(small.m_inits, 1);
    // Measuring by the form leaves these pages without a window and without a call of
    // OnInitDialog.
    for (const SizedPage* page : {&large, &middle}) {
        EXPECT_FALSE(page->hasWindow());
        EXPECT_EQ(page->m_inits, 0);
    }
    QSize size = sheet.size();
    // Added while the sheet is shown: the sheet grows at once, before the page is activated.
    sheet.AddPage(&later);
    QCoreApplication::processEvents();
    EXPECT_EQ(later.m_inits, 0);
    EXPECT_GT(sheet.height(), size.height());
    size = sheet.size();
    // Index 3 is the page added later. From here on the grown size must hold for each page.
    for (int i : {1, 2, 3, 0}) {
        ASSERT_TRUE(sheet.SetActivePage(i));
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet.size(), size) << "page " << i;
        // Still 1 for the first page, which is shown a second time here: coming back does not
        // initialise a page again. The cast holds because only SizedPage objects were added.
        EXPECT_EQ(static_cast<SizedPage*>(sheet.GetActivePage())->m_inits, 1);
    }
}

TEST(PropertySheet, ActivationCanBeRefusedByThePageLeftAndByThePageShown)
{
    Pages p;
    fw::PropertySheet sheet;
    sheet.AddPage(&p.first);
    sheet.AddPage(&p.second);
    sheet.Create();
    // The page left refuses: its input is no number.
    p.first.edit()->setText(QStringLiteral("x"));
    // The expected box must be queued before the call that shows it.
    testUi().expectBox(fw::IDOK, QStringLiteral("Please enter an integer between 0 and 100."));
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The tab bar follows the sheet, also when the user clicks a tab that is refused.
    testUi().expectBox(fw::IDOK);
    // Stands in for a click on the tab: the bar moves to 1 by itself, the page refuses to be left,
    // and the sheet has to set the bar back to 0.
    sheet.findChild<QTabBar*>()->setCurrentIndex(1);
    EXPECT_EQ(sheet.findChild<QTabBar*>()->currentIndex(), 0);
    p.first.edit()->setText(QStringLiteral("3"));
    // The page shown refuses.
    p.second.m_refuseActivation = true;
    // The first page can now be left, but since the second refuses to be shown, the first stays
    // active.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActivePage(), &p.first);
    p.second.m_refuseActivation = false;
    EXPECT_TRUE(sheet.SetActivePage(1));
    // Leaving the page carried the text "3" from its field into the member.
    EXPECT_EQ(p.first.m_value, 3);
}

TEST(PropertySheet, APageLeftWithInputKeepsItWhenShownAgain)
{
    Pages p;
    fw::PropertySheet sheet;
    sheet.AddPage(&p.first);
    sheet.AddPage(&p.second);
    sheet.Create();
    p.first.edit()->setText(QStringLiteral("42"));
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.SetActivePage(0));
    // Showing the page again must not put the initial value 1 over the input.
    EXPECT_EQ(p.first.edit()->text(), "42");
}

TEST(PropertySheet, ModalOkAppliesTheShownPagesOnlyAndApplyFollowsTheChanges)
{
    Pages p;
    fw::PropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&p.first);
    sheet.AddPage(&p.second);
    sheet.AddPage(&p.third);
    testUi().expectModal([&](QDialog* d) {
        auto* s = static_cast<fw::PropertySheet*>(d);
        QPushButton* apply = s->button(fw::PropertySheet::ID_APPLY_NOW);
        EXPECT_FALSE(apply->isEnabled());
        // Showing the second page gives it a window, which makes it one of the pages that Apply
        // and OK reach. The third is never shown.
        s->SetActivePage(1);
        p.second.SetModified();
        EXPECT_TRUE(apply->isEnabled());
        // Apply calls OnOK on the shown pages, keeps the sheet open and disables itself until the
        // next change.
        apply->click();
        EXPECT_FALSE(apply->isEnabled());
        s->button(fw::IDOK)->click();
        return d->result();
    });
    EXPECT_EQ(sheet.DoModal(), fw::IDOK);
    // One call from Apply and one from OK. The first page gets both although it was never marked
    // as modified.
    EXPECT_EQ(p.first.m_calls.count(QStringLiteral("ok")), 2);
    EXPECT_EQ(p.second.m_calls.count(QStringLiteral("ok")), 2);
    EXPECT_FALSE(p.third.hasWindow());
    EXPECT_TRUE(p.third.m_calls.isEmpty());
}

TEST(PropertySheet, OkWithARefusedFieldKeepsTheSheetOpenAtThatPage)
{
    Pages p;
    fw::PropertySheet sheet;
    sheet.AddPage(&p.first);
    sheet.AddPage(&p.second);
    testUi().expectModal([&](QDialog* d) {
        auto* s = static_cast<fw::PropertySheet*>(d);
        p.first.edit()->setText(QStringLiteral("200"));
        // Queued inside the running dialog, just before the click that leads to the box for 200,
        // which is above the limit of 100.
        testUi().expectBox(fw::IDOK, QStringLiteral("between 0 and 100"));
        s->button(fw::IDOK)->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(s->GetActivePage(), &p.first);
        // The refused OK left the sheet open, so Cancel is needed to end the modal run.
        s->button(fw::IDCANCEL)->click();
        return d->result();
    });
    EXPECT_EQ(sheet.DoModal(), fw::IDCANCEL);
    // The refused 200 never reached the member, which keeps its initial value.
    EXPECT_EQ(p.first.m_value, 1);
    EXPECT_TRUE(p.first.m_calls.contains(QStringLiteral("cancel")));
}

TEST(PropertySheet, WizardGoesBackNextToATemplateAndFinishes)
{
    Pages p;
    fw::PropertySheet sheet;
    sheet.SetWizardMode();
    for (NumberPage* page : {&p.first, &p.second, &p.third})
        sheet.AddPage(page);
    testUi().expectModal([&](QDialog* d) {
        auto* s = static_cast<fw::PropertySheet*>(d);
        // isHidden asks whether the bar itself was hidden, whatever the state of its parents.
        EXPECT_TRUE(s->findChild<QTabBar*>()->isHidden());
        // The first page jumps to the third by its template id.
        p.first.m_next = 203;
        s->button(fw::PropertySheet::ID_WIZNEXT)->click();
        EXPECT_EQ(s->GetActivePage(), &p.third);
        // The jump from 201 to 203 passes over the second page without creating its window.
        EXPECT_FALSE(p.second.hasWindow());
        // The third page stays.
        p.third.m_next = -1;
        s->PressButton(fw::PropertySheet::PSBTN_NEXT);
        EXPECT_EQ(s->GetActivePage(), &p.third);
        // Back goes by the order of the pages and not by the path taken: from the third to the
        // second, which had not been shown before.
        s->button(fw::PropertySheet::ID_WIZBACK)->click();
        EXPECT_EQ(s->GetActivePage(), &p.second);
        // The flags name the whole set of buttons to show, so Next disappears because it is not
        // among them.
        s->SetWizardButtons(fw::PropertySheet::PSWIZB_BACK | fw::PropertySheet::PSWIZB_FINISH);
        EXPECT_TRUE(s->button(fw::PropertySheet::ID_WIZNEXT)->isHidden());
        s->button(fw::PropertySheet::ID_WIZFINISH)->click();
        return d->result();
    });
    // A finished wizard returns the id of its Finish button and not IDOK.
    EXPECT_EQ(sheet.DoModal(), fw::PropertySheet::ID_WIZFINISH);
}

TEST(PropertySheet, PagesComeAndGoWhileTheSheetIsOpenAndOutliveIt)
{
    Pages p;
    // Held by pointer, so that the sheet can be destroyed before the pages are checked.
    auto sheet = std::make_unique<fw::PropertySheet>();
    sheet->AddPage(&p.first);
    sheet->Create();
    sheet->AddPage(&p.second);
    sheet->AddPage(&p.third);
    EXPECT_EQ(sheet->GetTabText(2), "Third");
    ASSERT_TRUE(sheet->SetActivePage(2));
    p.third.setCaption(QStringLiteral("Renamed"));
    EXPECT_EQ(sheet->GetTabText(2), "Renamed");
    // Removing the active page activates its neighbour and takes the page's window.
    sheet->RemovePage(&p.third);
    EXPECT_EQ(sheet->GetPageCount(), 2);
    EXPECT_EQ(sheet->GetActivePage(), &p.second);
    EXPECT_FALSE(p.third.hasWindow());
    EXPECT_EQ(p.third.sheet(), nullptr);
    {
        // A page deleted by its owner leaves the sheet.
        NumberPage extra(204, QStringLiteral("Extra"));
        sheet->AddPage(&extra);
        EXPECT_EQ(sheet->GetPageCount(), 3);
    }
    // The destructor of the extra page took it out of the sheet, which must not keep a pointer to
    // it.
    EXPECT_EQ(sheet->GetPageCount(), 2);
    sheet.reset();
    // The sheet did not delete its pages.
    EXPECT_EQ(p.first.sheet(), nullptr);
    // The page was detached from the sheet in time and still has its own window.
    EXPECT_TRUE(p.first.hasWindow());
}

TEST(PropertySheet, TheCloseBoxOfAModelessSheetHidesIt)
{
    Pages p;
    fw::PropertySheet sheet;
    sheet.AddPage(&p.first);
    sheet.Create();
    sheet.show();
    // Without a modal run to end, closing only hides the sheet, and the page keeps its window.
    sheet.close();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(p.first.hasWindow());
}

} // namespace

// Tabs whose captions grow after the sheet is shown widen it until every caption is in view, up
// to most of the screen's width; beyond that they scroll.
TEST(PropertySheet, TheTabsWidenTheSheetUntilEveryCaptionIsInView)
{
    Pages pages;
    fw::PropertySheet sheet(QStringLiteral("Sheet"));
    sheet.AddPage(&pages.first);
    sheet.AddPage(&pages.second);
    sheet.Create();
    sheet.show();
    auto* tabs = sheet.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // Nine tenths of the usable width in whole pixels: a width of 1920 gives 1728.
    const int schirm = sheet.screen()->availableGeometry().width() * 9 / 10;
    const auto allesSichtbar = [&] {
        // Applies pending layout changes now, as no events are processed between a new caption and
        // the check.
        sheet.layout()->activate();
        for (int i = 0; i < tabs->count(); ++i)
            if (!tabs->rect().contains(tabs->tabRect(i)))
                return false;
        return true;
    };
    EXPECT_TRUE(allesSichtbar());

    // A longer caption, and a page more, still fit.
    sheet.SetTabText(1, QStringLiteral("Dati della sorgente di calore (2)"));
    sheet.AddPage(&pages.third);
    sheet.SetTabText(2, QStringLiteral("Dati dell'acqua calda sanitaria"));
    EXPECT_TRUE(allesSichtbar());
    // At its full preferred width the bar has no need to scroll.
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());

    // Captions wider than the screen scroll.
    sheet.SetTabText(0, QString(200, u'W'));
    // 200 wide letters would ask for more than the limit, so the minimum width stops exactly
    // there.
    EXPECT_EQ(tabs->minimumWidth(), schirm);
}
