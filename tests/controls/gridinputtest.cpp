/*
 * Plays mouse and keyboard input into a grid and follows the focus cell, the selection, the
 * in-place editor and the notifications to the owner. Each test builds its own grid, and the
 * fixture's cell texts follow the position, so cell 3,2 holds "8.2". Rows 0 and 1 and column 0 of
 * these grids behave as headings. Closing an editor and sending a command to the owner both finish
 * in the event loop, so tests call settle() before they look at either.
 */
#include "gridtestutil.h"
#include "support/langtexts.h"

#include <datalib/resmanager.h>
#include <framework/popupmenu.h>

#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using Note = GridRecorder::Note;

namespace {

// An active dialog with the grid, so that the focus moves between grid and editor.
struct ActiveGrid : GridFixture {
    // The focus moves between grid and editor only in an active window, so the constructor waits
    // for the activation before it gives the grid the focus.
    ActiveGrid(int rows = 8, int cols = 6) : GridFixture(rows, cols)
    {
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        grid->setFocus();
    }
    // Null while nothing is being edited. Moving on to another cell can bring a new editor, so
    // tests ask again each time instead of keeping the pointer.
    CInPlaceEdit* editor() const { return grid->GetInPlaceEditor(); }
    // Lets the closed editor go away and posted commands arrive.
    void settle() { QCoreApplication::processEvents(); }
};

} // namespace

TEST(GridInput, ClickFocusesThenClickEditsAndEnterCommits)
{
    ActiveGrid f;
    GridRecorder rec(f.grid);
    clickCell(f.grid, 3, 2);
    // The command to the owner is posted, so it is recorded only after the events have run.
    f.settle();
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(3, 2, 3, 2));
    EXPECT_EQ(rec.notes, (std::vector<Note>{{GVN_ITEMCHANGED, 3, 2}}));
    EXPECT_EQ(rec.commands, (std::vector<std::pair<int, int>>{{GridFixture::IDC_GRID, 0}}));
    EXPECT_EQ(f.editor(), nullptr);

    // A click on the focus cell edits it with the caret at the end.
    rec.notes.clear();
    clickCell(f.grid, 3, 2);
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->text(), "8.2");
    // The text "8.2" has three characters, so position 3 is its end.
    EXPECT_EQ(f.editor()->cursorPosition(), 3);
    EXPECT_FALSE(f.editor()->hasSelectedText());
    EXPECT_TRUE(f.editor()->hasFocus());
    // The comma is entered as a point, and the editor accepts it although the text already has
    // one. The Backspace that follows removes it again, so that 8.25 is what gets stored.
    QTest::keyClicks(f.editor(), "5,");
    EXPECT_EQ(f.editor()->text(), "8.25.");
    QTest::keyClick(f.editor(), Qt::Key_Backspace);
    QTest::keyClick(f.editor(), Qt::Key_Return);
    f.settle();
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_EQ(f.grid->GetCellText(3, 2), "8.25");
    EXPECT_TRUE(f.grid->GetModified());
    EXPECT_TRUE(f.grid->GetCellState(3, 2) & GVIS_MODIFIED);
    // Editing sends one begin and one end. The focus cell did not change, so there is no
    // GVN_ITEMCHANGED.
    EXPECT_EQ(rec.notes, (std::vector<Note>{{GVN_BEGINLABELEDIT, 3, 2}, {GVN_ENDLABELEDIT, 3, 2}}));
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(3, 2));
    EXPECT_TRUE(f.grid->hasFocus());
}

TEST(GridInput, UnchangedTextAndEscapeMarkNothing)
{
    // Two ways to end without a change: Return with nothing typed, and Escape after typing, which
    // throws the 99 away.
    struct Case {
        const char* typed;
        Qt::Key end;
    };
    for (const Case c : {Case{"", Qt::Key_Return}, Case{"99", Qt::Key_Escape}}) {
        ActiveGrid f;
        GridRecorder rec(f.grid);
        clickCell(f.grid, 4, 3);
        // The first click moves the focus to the cell, and the second one on the same cell opens
        // the editor.
        clickCell(f.grid, 4, 3);
        ASSERT_NE(f.editor(), nullptr);
        QTest::keyClicks(f.editor(), c.typed);
        QTest::keyClick(f.editor(), c.end);
        f.settle();
        EXPECT_EQ(f.editor(), nullptr);
        EXPECT_EQ(f.grid->GetCellText(4, 3), "9.3");
        EXPECT_FALSE(f.grid->GetModified());
        EXPECT_FALSE(f.grid->GetCellState(4, 3) & GVIS_MODIFIED);
        // The end notification also comes when nothing was stored, so an owner cannot take it as a
        // sign of a change.
        EXPECT_EQ(rec.notes.back(), (Note{GVN_ENDLABELEDIT, 4, 3}));
    }
}

TEST(GridInput, TypingReplacesTheTextAndTabEditsOn)
{
    ActiveGrid f(4, 4);
    GridRecorder rec(f.grid);
    f.grid->SetFocusCellChecked(2, 2);
    // A character typed on the focus cell opens the editor with that character in place of the old
    // text; a click would keep the text.
    QTest::keyClick(f.grid, '7');
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->text(), "7");
    QTest::keyClick(f.editor(), ',');
    QTest::keyClick(f.editor(), '5');
    // Tab stores the text and goes on in the next cell, whose text is selected.
    QTest::keyClick(f.editor(), Qt::Key_Tab);
    f.settle();
    EXPECT_EQ(f.grid->GetCellText(2, 2), "7.5");
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(2, 3));
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->row(), 2);
    EXPECT_EQ(f.editor()->column(), 3);
    EXPECT_EQ(f.editor()->selectedText(), "7.3");
    // The old text "7.3" is selected, so this digit replaces it and the cell ends up as "1".
    QTest::keyClick(f.editor(), '1');
    // From the last column to the first normal column of the next row.
    QTest::keyClick(f.editor(), Qt::Key_Tab);
    f.settle();
    EXPECT_EQ(f.grid->GetCellText(2, 3), "1");
    // Column 3 is the last of four, so Tab goes on to column 1 of row 3, passing over the heading
    // column.
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(3, 1));
    ASSERT_NE(f.editor(), nullptr);
    // Shift+Tab goes back to the last column of the row above.
    QTest::keyClick(f.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    f.settle();
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(2, 3));
    ASSERT_NE(f.editor(), nullptr);
    // An arrow ends editing typed into a cell and moves on.
    QTest::keyClick(f.editor(), Qt::Key_Down);
    f.settle();
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(3, 3));
    ASSERT_NE(f.editor(), nullptr);
    QTest::keyClick(f.editor(), Qt::Key_Escape);
    f.settle();
    EXPECT_EQ(f.editor(), nullptr);
    // Tab at the grid's last cell leaves editing and the grid.
    QTest::keyClick(f.grid, '4');
    QTest::keyClick(f.editor(), Qt::Key_Tab);
    f.settle();
    EXPECT_EQ(f.grid->GetCellText(3, 3), "4");
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(3, 3));
    EXPECT_EQ(f.editor(), nullptr);
}

// An editor opened by a click uses the arrows for its caret, while one opened by typing or by Tab
// gives them to the grid. Ctrl makes an arrow leave the cell in the first kind too.
TEST(GridInput, ClickStartedEditMovesWithinTheText)
{
    ActiveGrid f;
    clickCell(f.grid, 2, 1);
    clickCell(f.grid, 2, 1);
    ASSERT_NE(f.editor(), nullptr);
    QTest::keyClick(f.editor(), Qt::Key_Left);
    ASSERT_NE(f.editor(), nullptr);
    // The caret started behind the three characters of "7.1" and went one to the left.
    EXPECT_EQ(f.editor()->cursorPosition(), 2);
    // With Ctrl an arrow leaves the cell, and editing goes on in the next one.
    QTest::keyClick(f.editor(), Qt::Key_Right, Qt::ControlModifier);
    f.settle();
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(2, 2));
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->column(), 2);
}

TEST(GridInput, DeleteEmptiesAnEditableCellOnly)
{
    ActiveGrid f;
    GridRecorder rec(f.grid);
    f.grid->SetFocusCellChecked(3, 3);
    rec.notes.clear();
    QTest::keyClick(f.grid, Qt::Key_Delete);
    EXPECT_EQ(f.grid->GetCellText(3, 3), "");
    EXPECT_TRUE(f.grid->GetCellState(3, 3) & GVIS_MODIFIED);
    // Delete sends the same pair of notifications as an edit in the editor, so the owner needs no
    // separate case for it.
    EXPECT_EQ(rec.notes, (std::vector<Note>{{GVN_BEGINLABELEDIT, 3, 3}, {GVN_ENDLABELEDIT, 3, 3}}));

    // A read-only cell, and every cell of a grid that cannot be edited, stays as it is.
    f.grid->SetFocusCellChecked(4, 3);
    // The lock is on this one cell while the grid as a whole can still be edited.
    f.grid->AddCellState(4, 3, GVIS_READONLY);
    QTest::keyClick(f.grid, Qt::Key_Delete);
    QTest::keyClick(f.grid, '1');
    EXPECT_EQ(f.grid->GetCellText(4, 3), "9.3");
    EXPECT_EQ(f.editor(), nullptr);

    f.grid->m_bEditable = false;
    f.grid->SetFocusCellChecked(5, 2);
    // Moving the focus sends a notification of its own, which must not count against the empty
    // list expected at the end.
    rec.notes.clear();
    QTest::keyClick(f.grid, Qt::Key_Delete);
    QTest::keyClick(f.grid, '1');
    clickCell(f.grid, 5, 2);
    // Delete, typing, a click on the focus cell and a double click are the ways into a change;
    // with m_bEditable off none of them may edit or notify.
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(f.grid, 5, 2));
    EXPECT_EQ(f.grid->GetCellText(5, 2), "10.2");
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_TRUE(rec.notes.empty());
}

TEST(GridInput, KeysMoveTheFocusAndShiftExtends)
{
    ActiveGrid f;
    f.grid->SetFocusCellChecked(2, 1);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        CCellID focus;
        CCellRange selection;
    };
    // The cases run on one grid, each starting where the one before it ended, so their order
    // matters. With Shift the anchor 2,2 stays while the focus moves to 3,2 and 3,3. Tab goes from
    // the last column to column 1 of the next row and Shift+Tab back again. Ctrl+A selects the
    // normal cells and leaves the focus where it is.
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, {2, 1}, {}}, // not into the headings
        {Qt::Key_Left, Qt::NoModifier, {2, 1}, {}},
        {Qt::Key_Right, Qt::NoModifier, {2, 2}, {2, 2, 2, 2}},
        {Qt::Key_Down, Qt::ShiftModifier, {3, 2}, {2, 2, 3, 2}},
        {Qt::Key_Right, Qt::ShiftModifier, {3, 3}, {2, 2, 3, 3}},
        {Qt::Key_Down, Qt::NoModifier, {4, 3}, {4, 3, 4, 3}},
        {Qt::Key_End, Qt::NoModifier, {7, 3}, {7, 3, 7, 3}},
        {Qt::Key_Down, Qt::NoModifier, {7, 3}, {7, 3, 7, 3}}, // not past the last row
        {Qt::Key_Home, Qt::NoModifier, {2, 3}, {2, 3, 2, 3}},
        {Qt::Key_Tab, Qt::NoModifier, {2, 4}, {2, 4, 2, 4}},
        {Qt::Key_Tab, Qt::NoModifier, {2, 5}, {2, 5, 2, 5}},
        {Qt::Key_Tab, Qt::NoModifier, {3, 1}, {3, 1, 3, 1}},
        {Qt::Key_Backtab, Qt::ShiftModifier, {2, 5}, {2, 5, 2, 5}},
        {Qt::Key_A, Qt::ControlModifier, {2, 5}, {2, 1, 7, 5}},
    };
    for (const Case& c : cases) {
        QTest::keyClick(f.grid, static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_EQ(f.grid->GetFocusCell(), c.focus) << "key " << std::hex << c.key;
        // An empty range in the table stands for "not compared", as for the first two keys, which
        // leave the focus in place.
        if (c.selection.IsValid()) {
            EXPECT_EQ(f.grid->GetSelectionBounds(), c.selection) << "key " << std::hex << c.key;
        }
        EXPECT_EQ(f.editor(), nullptr);
    }
}

TEST(GridInput, CtrlClickKeepsAndShiftClickSpans)
{
    ActiveGrid f;
    clickCell(f.grid, 2, 1);
    clickCell(f.grid, 4, 3, Qt::ShiftModifier);
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(2, 1, 4, 3));
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(4, 3));
    clickCell(f.grid, 6, 5, Qt::ControlModifier);
    EXPECT_TRUE(f.grid->GetCellState(6, 5) & GVIS_SELECTED);
    EXPECT_TRUE(f.grid->GetCellState(3, 2) & GVIS_SELECTED);
    // The bounds are the smallest rectangle around all selected cells, not the selection itself:
    // 5,5 lies inside them and is not selected.
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(2, 1, 6, 5));
    EXPECT_FALSE(f.grid->GetCellState(5, 5) & GVIS_SELECTED);
    // A plain click selects only its cell again.
    clickCell(f.grid, 5, 4);
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(5, 4, 5, 4));
    // A heading row selects the column, a heading column the row, the corner everything.
    clickCell(f.grid, 0, 2);
    // The selection begins in row 2, so the heading rows are not part of a selected column.
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(2, 2, 7, 2));
    clickCell(f.grid, 3, 0);
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(3, 1, 3, 5));
    clickCell(f.grid, 0, 0);
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(2, 1, 7, 5));
    // Dragging over cells spans them.
    sendMouse(f.grid, QEvent::MouseButtonPress, cellCentre(f.grid, 2, 2), Qt::LeftButton, Qt::LeftButton);
    // A move names no button as its cause but reports the left one as held, and that makes it a
    // drag.
    sendMouse(f.grid, QEvent::MouseMove, cellCentre(f.grid, 3, 4), Qt::NoButton, Qt::LeftButton);
    sendMouse(f.grid, QEvent::MouseButtonRelease, cellCentre(f.grid, 3, 4), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(2, 2, 3, 4));
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(3, 4));
}

TEST(GridInput, ListModeSortsByHeadingClicks)
{
    ActiveGrid f(6, 3);
    f.grid->m_bListMode = true;
    const char* names[] = {"Berlin", "aachen", "Zwickau", "Bonn"};
    for (int r = 2; r < 6; ++r) {
        f.grid->SetCellText(r, 1, QString::fromLatin1(names[r - 2]));
        // The user value and the height record the row a text started in, so the test can tell
        // later whether they moved along with the text.
        f.grid->SetCellData(r, 1, r);
        f.grid->SetRowPixelHeight(r, 20 + r);
    }
    const auto column = [&] {
        QStringList out;
        for (int r = 2; r < 6; ++r)
            out << f.grid->GetCellText(r, 1);
        return out.join(',');
    };
    clickCell(f.grid, 0, 1);
    // Capitals come before small letters, which puts "aachen" last.
    EXPECT_EQ(column(), "Berlin,Bonn,Zwickau,aachen"); // exact character order
    EXPECT_EQ(f.grid->GetSortColumn(), 1);
    EXPECT_TRUE(f.grid->GetSortAscending());
    // Whole rows moved: user value and height went along.
    EXPECT_EQ(f.grid->GetCellData(5, 1), 3);
    EXPECT_EQ(f.grid->GetRowPixelHeight(5), 23);
    clickCell(f.grid, 0, 1);
    // A second click on the same heading turns the order round.
    EXPECT_EQ(column(), "aachen,Zwickau,Bonn,Berlin");
    EXPECT_FALSE(f.grid->GetSortAscending());
    EXPECT_FALSE(f.grid->GetFocusCell().IsValid());
    // A click on a normal cell selects its row.
    clickCell(f.grid, 3, 2);
    // In list mode a click takes the whole row, here columns 1 and 2 of the three, without the
    // heading column.
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(3, 1, 3, 2));
    // Sorting off: the heading click sorts nothing.
    f.grid->m_bSortOnClick = false;
    clickCell(f.grid, 0, 1);
    EXPECT_EQ(column(), "aachen,Zwickau,Bonn,Berlin");
}

TEST(GridInput, ContextMenuOfSolarDestinations)
{
    ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en")));
    ActiveGrid f;
    GridRecorder rec(f.grid);
    int menus = 0;
    QStringList shown;
    int choose = ID_SOLAR_WP;
    // Puts the former menu handler back when the test ends, also when an ASSERT leaves early. It
    // is declared after the variables the handler refers to, so the handler is gone before they
    // are.
    struct Restore {
        fw::PopupMenuHandler previous;
        ~Restore() { fw::setPopupMenuHandler(std::move(previous)); }
    } restore;
    // Stands in for showing the menu: it notes the entries, counts the call and picks the entry
    // whose data is `choose`. A menu on screen would wait for a user.
    restore.previous = fw::setPopupMenuHandler([&](QMenu& menu, const QPoint&) -> QAction* {
        ++menus;
        shown.clear();
        QAction* chosen = nullptr;
        for (QAction* a : menu.actions()) {
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->data().toInt() == choose)
                chosen = a;
        }
        return chosen;
    });

    // Without a menu id a right click only selects the cell under the mouse.
    const QPoint at = cellCentre(f.grid, 3, 2);
    // The event carries the position twice, relative to the viewport and on the screen.
    QContextMenuEvent plain(QContextMenuEvent::Mouse, at, f.grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.grid->viewport(), &plain);
    f.settle();
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(3, 2, 3, 2));
    EXPECT_EQ(rec.commands, (std::vector<std::pair<int, int>>{{GridFixture::IDC_GRID, 0}}));

    // Inside a selection of several cells the selection stays and the command reaches the owner.
    f.grid->m_nContextMenuId = 202;
    // The focus cell 3,2 is the anchor, so the selection now spans 3,2 to 5,4 and holds the cell
    // 4,3 used below.
    clickCell(f.grid, 5, 4, Qt::ShiftModifier);
    f.settle();
    // Drops the command caused by the click, so that only the one from the menu is left to
    // compare.
    rec.commands.clear();
    const QPoint inside = cellCentre(f.grid, 4, 3);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, inside, f.grid->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(f.grid->viewport(), &menu);
    f.settle();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(shown, (QStringList{"into hot water tank", "into house heating",
                                  "into heat pump and ground resp.", "-", "no solar input"}));
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(3, 2, 5, 4));
    // The chosen entry's id is the only command; the selection did not change, so the grid sends
    // none of its own.
    EXPECT_EQ(rec.commands, (std::vector<std::pair<int, int>>{{ID_SOLAR_WP, 0}}));

    // Dismissing the menu sends nothing; an unknown menu id shows none.
    choose = 0;
    rec.commands.clear();
    QApplication::sendEvent(f.grid->viewport(), &menu);
    f.settle();
    EXPECT_TRUE(rec.commands.empty());
    f.grid->m_nContextMenuId = 203;
    QApplication::sendEvent(f.grid->viewport(), &menu);
    // The count of 2 comes from the two menus with id 202. The unknown id never reached the
    // handler.
    EXPECT_EQ(menus, 2);

    // On an editable grid a right click on the focus cell edits it.
    f.grid->m_nContextMenuId = 0;
    f.grid->SetFocusCellChecked(6, 1);
    f.grid->ResetSelection();
    f.grid->SetFocusCellChecked(6, 1);
    const QPoint focus = cellCentre(f.grid, 6, 1);
    QContextMenuEvent onFocus(QContextMenuEvent::Mouse, focus, f.grid->viewport()->mapToGlobal(focus));
    QApplication::sendEvent(f.grid->viewport(), &onFocus);
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->row(), 6);
}

TEST(GridInput, DividersSizeAndFitColumns)
{
    ActiveGrid f;
    // Makes row 3 the widest cell of the column, which is what the later fit is measured against.
    f.grid->SetCellText(3, 2, QStringLiteral("a much longer text than the others"));
    QRect heading;
    ASSERT_TRUE(f.grid->GetCellBounds(0, 2, heading));
    // Hovering the divider right of column 2 (the left edge of column 3), then dragging it 25
    // pixels to the right.
    const int width = f.grid->GetColumnPixelWidth(2);
    const QPoint divider(heading.left() + width, heading.center().y());
    // The plain move comes first, as with a real mouse: it puts the grid into the mode "over a
    // divider", and the press then turns that into sizing.
    sendMouse(f.grid, QEvent::MouseMove, divider, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.grid->GetMouseMode(), CGridCtrl::MOUSE_OVER_COL_DIVIDE);
    sendMouse(f.grid, QEvent::MouseButtonPress, divider, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(f.grid->GetMouseMode(), CGridCtrl::MOUSE_SIZING_COL);
    const QPoint dropped = divider + QPoint(25, 0);
    sendMouse(f.grid, QEvent::MouseMove, dropped, Qt::NoButton, Qt::LeftButton);
    sendMouse(f.grid, QEvent::MouseButtonRelease, dropped, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.grid->GetColumnPixelWidth(2), width + 25);
    // The columns started equally wide. Column 3 keeps its width and is only moved to the right.
    EXPECT_EQ(f.grid->GetColumnPixelWidth(3), width);

    // Double-clicking the divider fits the column on its left to its widest cell.
    ASSERT_TRUE(f.grid->GetCellBounds(0, 2, heading));
    // QRect::right() is the last pixel inside the rectangle, so one more is the left edge of
    // column 3.
    const QPoint again(heading.right() + 1, heading.center().y());
    sendMouse(f.grid, QEvent::MouseMove, again, Qt::NoButton, Qt::NoButton);
    sendMouse(f.grid, QEvent::MouseButtonPress, again, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.grid, QEvent::MouseButtonRelease, again, Qt::LeftButton, Qt::NoButton);
    // Qt reports a double click as press, release, double click and release, so the whole sequence
    // is sent. The first press and release do not move the mouse and so leave the width alone.
    sendMouse(f.grid, QEvent::MouseButtonDblClick, again, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.grid, QEvent::MouseButtonRelease, again, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.grid->GetColumnPixelWidth(2), f.grid->MeasureCell(3, 2).width());

    // Column sizing can be switched off.
    f.grid->m_bAllowColumnResize = false;
    sendMouse(f.grid, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    sendMouse(f.grid, QEvent::MouseMove, again, Qt::NoButton, Qt::NoButton);
    EXPECT_NE(f.grid->GetMouseMode(), CGridCtrl::MOUSE_OVER_COL_DIVIDE);
}

TEST(GridInput, DoubleClickEditsAndTheFocusCellScrollsIntoView)
{
    ActiveGrid f(30, 12);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(f.grid, 2, 1));
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(f.grid, 2, 1));
    ASSERT_NE(f.editor(), nullptr);
    QTest::keyClick(f.editor(), Qt::Key_Escape);
    f.settle();
    // Far down and right: the grid scrolls so the focus cell is shown.
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(f.grid, Qt::Key_Down);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(f.grid, Qt::Key_Right);
    // 25 steps down from row 2 and 9 to the right from column 1 lead to 27,10.
    EXPECT_EQ(f.grid->GetFocusCell(), CCellID(27, 10));
    EXPECT_TRUE(f.grid->IsCellOnScreen(27, 10));
    EXPECT_GT(f.grid->GetScrollPos(Qt::Vertical), 0);
    EXPECT_GT(f.grid->GetScrollPos(Qt::Horizontal), 0);
    // Typing must open the editor at a scrolled position as well.
    QTest::keyClick(f.grid, '3');
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->text(), "3");
}

TEST(GridInput, TabWithoutFocusCellOrHandlingLeavesTheGrid)
{
    struct Case {
        bool focusCell;
        bool handleTab;
        bool leaves;
    };
    // Tab stays in the grid only if there is a focus cell and the grid handles the key; each of
    // the first two cases lacks one of these.
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        ActiveGrid f(4, 4);
        auto* next = new QLineEdit(f.dialog.get());
        next->show();
        // Names the widget that Tab has to reach, so that leaving the grid can be seen by its
        // focus.
        QWidget::setTabOrder(f.grid, next);
        f.grid->m_bHandleTabKey = c.handleTab;
        if (c.focusCell)
            f.grid->SetFocusCellChecked(2, 1);
        f.grid->setFocus();
        ASSERT_TRUE(f.grid->hasFocus());
        QTest::keyClick(f.grid, Qt::Key_Tab);
        EXPECT_EQ(next->hasFocus(), c.leaves) << c.focusCell << c.handleTab;
        if (c.focusCell && c.handleTab) {
            EXPECT_EQ(f.grid->GetFocusCell(), CCellID(2, 2));
        }
    }
}

TEST(GridInput, EditorWidensWithItsTextAndEndsWithItsRow)
{
    ActiveGrid f;
    GridRecorder rec(f.grid);
    f.grid->SetFocusCellChecked(3, 4);
    QTest::keyClick(f.grid, '1');
    ASSERT_NE(f.editor(), nullptr);
    // Taken with one character in the editor, as the start size for the comparison.
    const QRect start = f.editor()->geometry();
    QTest::keyClicks(f.editor(), "234567890123456789012345678901234567890");
    const QRect wide = f.editor()->geometry();
    // The editor grows to the right only: its left edge stays on the cell, and the growth stops at
    // the last pixel of the viewport.
    EXPECT_EQ(wide.left(), start.left());
    EXPECT_GT(wide.width(), start.width());
    EXPECT_LE(wide.right(), f.grid->viewport()->width() - 1);

    // Cutting off the edited row ends editing first; the text lands before the row goes.
    rec.notes.clear();
    // Three rows are 0 to 2, so row 3 with its open editor and the focus cell is cut off.
    f.grid->SetTotalRows(3);
    f.settle();
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_EQ(rec.notes.back(), (Note{GVN_ENDLABELEDIT, 3, 4}));
    // The focus cell went with its row, while the modified mark shows that the typed text had been
    // stored before.
    EXPECT_FALSE(f.grid->GetFocusCell().IsValid());
    EXPECT_TRUE(f.grid->GetModified());
    EXPECT_TRUE(f.grid->hasFocus());
}

TEST(GridInput, DraggingBelowTheGridScrollsAndExtends)
{
    ActiveGrid f(30, 4);
    const QPoint start = cellCentre(f.grid, 3, 1);
    sendMouse(f.grid, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The point lies 20 pixels below the visible area, where there is no cell to move to directly.
    // The focus can only follow by scrolling.
    const QPoint below(start.x(), f.grid->viewport()->height() + 20);
    sendMouse(f.grid, QEvent::MouseMove, below, Qt::NoButton, Qt::LeftButton);
    // The drag timer moves the focus down a row at a time while the mouse stays below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.grid->GetFocusCell().row >= 12; }, 5000));
    sendMouse(f.grid, QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton);
    const int row = f.grid->GetFocusCell().row;
    // Gives a timer that is still running the time to move the focus once more.
    QTest::qWait(80);
    EXPECT_EQ(f.grid->GetFocusCell().row, row); // the timer ends with the button
    EXPECT_GT(f.grid->GetScrollPos(Qt::Vertical), 0);
    const CCellRange selection = f.grid->GetSelectionBounds();
    EXPECT_EQ(selection.GetMinRow(), 3);
    // How far the drag got depends on the timing, so only the lower limit is compared; the start
    // cell 3,1 fixes the other two edges exactly.
    EXPECT_GE(selection.GetMaxRow(), 12);
    EXPECT_EQ(selection.GetMinCol(), 1);
}

TEST(GridInput, RowDividerSizesTheRowAbove)
{
    ActiveGrid f;
    QRect heading;
    ASSERT_TRUE(f.grid->GetCellBounds(3, 0, heading));
    const int height = f.grid->GetRowPixelHeight(3);
    // The top edge of row 4 is the divider below row 3.
    const QPoint divider(heading.center().x(), heading.top() + height);
    sendMouse(f.grid, QEvent::MouseMove, divider, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.grid->GetMouseMode(), CGridCtrl::MOUSE_OVER_ROW_DIVIDE);
    sendMouse(f.grid, QEvent::MouseButtonPress, divider, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(f.grid->GetMouseMode(), CGridCtrl::MOUSE_SIZING_ROW);
    // Dragging above the row's top cannot make it negative.
    const QPoint dropped(divider.x(), heading.top() - 30);
    sendMouse(f.grid, QEvent::MouseMove, dropped, Qt::NoButton, Qt::LeftButton);
    sendMouse(f.grid, QEvent::MouseButtonRelease, dropped, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.grid->GetRowPixelHeight(3), 0);
    // The rows start out equally high, and the row below the divider keeps its height.
    EXPECT_EQ(f.grid->GetRowPixelHeight(4), height);
}
