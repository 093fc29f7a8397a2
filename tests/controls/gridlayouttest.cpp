/*
 * Checks how the grid turns row and column sizes into positions: stretching to the client area,
 * finding cells from points, scroll ranges and steps, fitting to contents, and the limits on
 * sizes. The tests build their own fixtures, set sizes in pixels, refresh the scroll bars where
 * positions matter, and compare the grid's answers with numbers worked out by hand. The client
 * area is the base of most of these numbers, so scroll bars are switched off where they would take
 * space from it. Calls with cells outside the grid must leave it unchanged and give neutral
 * results.
 */
#include "gridtestutil.h"
#include "support/hookguard.h"

#include <framework/wheelscroll.h>

#include <QFontMetrics>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A grid of known sizes: one heading row and column, columns 50, 40, 30, 60, 70 and rows
// 20, 15, 25, 30, 10 pixels, in a 200 x 100 client area.
struct SizedGrid : GridFixture {
    SizedGrid() : GridFixture(5, 5, QSize(202, 102))
    {
        // Running sums give the edges the tests rely on: columns start at x = 0, 50, 90, 120 and
        // 180 and end at 250, rows start at y = 0, 20, 35, 60 and 90 and end at 100. The rows fill
        // the client height exactly, while the last column runs past the right edge.
        const int widths[] = {50, 40, 30, 60, 70};
        const int heights[] = {20, 15, 25, 30, 10};
        for (int i = 0; i < 5; ++i) {
            grid->SetColumnPixelWidth(i, widths[i]);
            grid->SetRowPixelHeight(i, heights[i]);
        }
        grid->SetHeaderRows(1);
        grid->SetHeaderColumns(1);
        // A visible scroll bar would take its thickness from the client area, and the expected
        // cells and ranges assume the full 200 x 100.
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Pending events are handled first, so that the scroll ranges are computed from the
        // settled client area.
        QCoreApplication::processEvents();
        grid->UpdateScrollBars();
    }
};

} // namespace

TEST(GridLayout, StretchColumnsSpreadsTheSpareWidth)
{
    struct Case {
        std::vector<int> widths; // the last column takes the rest up to the client width - spare
        int spare;
        std::vector<int> deltas;
    };
    // The spare width is divided by the number of columns and the remainder goes out one pixel at
    // a time from the left: 7 over 3 columns is 2 each with 1 left, so 3, 2, 2. A negative spare
    // works the same way: -6 over 4 columns is -1 each with -2 left, so -2, -2, -1, -1. In the
    // last case the share is -4, but the 2-pixel columns can give up only 2, and what they could
    // not give is not passed on to the last column.
    const Case cases[] = {
        {{60, 60, 0}, 7, {3, 2, 2}},
        {{60, 60, 0}, -7, {-3, -2, -2}},
        {{60, 60, 0}, 0, {0, 0, 0}},
        {{60, 60, 0}, 2, {1, 1, 0}},
        {{60, 60, 0}, -1, {-1, 0, 0}},
        {{0}, 5, {5}},
        {{30, 30, 30, 0}, -6, {-2, -2, -1, -1}},
        {{2, 2, 0}, -12, {-2, -2, -4}}, // no column narrower than nothing
    };
    for (const Case& c : cases) {
        GridFixture f(3, static_cast<int>(c.widths.size()), QSize(300, 120));
        f.grid->SetHeaderRows(0);
        f.grid->SetHeaderColumns(0);
        const int client = f.grid->viewport()->width();
        int used = 0;
        for (size_t i = 0; i + 1 < c.widths.size(); ++i) {
            f.grid->SetColumnPixelWidth(static_cast<int>(i), c.widths[i]);
            used += c.widths[i];
        }
        const int last = static_cast<int>(c.widths.size()) - 1;
        // Makes the total width the client width minus the spare. A negative spare therefore makes
        // the columns too wide by that amount, and stretching has to shrink them.
        f.grid->SetColumnPixelWidth(last, client - c.spare - used);
        // The widths are read back because the last one depends on the client width; the cases can
        // then state plain differences.
        std::vector<int> before;
        for (int i = 0; i <= last; ++i)
            before.push_back(f.grid->GetColumnPixelWidth(i));
        f.grid->StretchColumnsToFit();
        for (int i = 0; i <= last; ++i)
            EXPECT_EQ(f.grid->GetColumnPixelWidth(i) - before[static_cast<size_t>(i)],
                      c.deltas[static_cast<size_t>(i)])
                << "spare " << c.spare << " column " << i;
    }
}

TEST(GridLayout, StretchRowsAndEmptyGrid)
{
    GridFixture f(3, 2, QSize(200, 100));
    f.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QCoreApplication::processEvents();
    const int client = f.grid->viewport()->height();
    f.grid->SetRowPixelHeight(0, 20);
    f.grid->SetRowPixelHeight(1, 20);
    // The three rows add up to 8 pixels less than the client height. 8 over 3 rows is 2 each with
    // 2 left, so the first two rows grow by 3 to 23 and the last by 2.
    f.grid->SetRowPixelHeight(2, client - 40 - 8);
    f.grid->StretchRowsToFit();
    EXPECT_EQ(f.grid->GetRowPixelHeight(0), 23);
    EXPECT_EQ(f.grid->GetRowPixelHeight(1), 23);
    EXPECT_EQ(f.grid->GetTotalHeight(), client);

    // With no rows or columns there is nothing to share the spare space among, so stretching must
    // cope with a count of zero.
    GridFixture empty(0, 0);
    empty.grid->StretchToFit();
    EXPECT_EQ(empty.grid->GetScrollMax(Qt::Vertical), 0);
    EXPECT_EQ(empty.grid->GetScrollMax(Qt::Horizontal), 0);
    EXPECT_FALSE(empty.grid->GetVisibleCellRange().IsValid());
}

TEST(GridLayout, CellsFromPointsAndBounds)
{
    SizedGrid f;
    ASSERT_EQ(f.grid->viewport()->width(), 200);
    struct Case {
        QPoint point;
        bool headings;
        int row, col;
    };
    // The points sit on both sides of cell edges: x = 49 is the last pixel of column 0 and x = 50
    // the first of column 1. Without headings, a point in the heading row or column gives -1 for
    // that direction alone, so (10, 30) still finds row 1. A point outside the grid or client area
    // likewise loses just the direction that is outside.
    const Case cases[] = {
        {{0, 0}, true, 0, 0},     {{49, 19}, true, 0, 0},  {{50, 20}, true, 1, 1},  {{89, 34}, true, 1, 1},
        {{90, 35}, true, 2, 2},   {{120, 60}, true, 3, 3}, {{199, 99}, true, 4, 4}, {{10, 30}, false, 1, -1},
        {{60, 5}, false, -1, 1},  {{60, 5}, true, 0, 1},   {{-1, 30}, true, 1, -1}, {{60, 300}, true, -1, 1},
        {{260, 30}, true, 1, -1},
    };
    for (const Case& c : cases) {
        const CCellID cell = f.grid->CellFromPoint(c.point, c.headings);
        EXPECT_EQ(cell.row, c.row) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(cell.col, c.col) << c.point.x() << "," << c.point.y();
    }
    struct Bounds {
        int row, col;
        QRect windowsRect; // left, top, right, bottom as Windows gives them
    };
    // Right and bottom are the last pixels of the cell: column 2 starts at 90 and is 30 wide, so
    // its right is 119. The last entry ends at 249, beyond the 200-pixel client area, because
    // bounds are not clipped to it.
    const Bounds bounds[] = {{0, 0, {0, 0, 49, 19}},
                             {1, 1, {50, 20, 89, 34}},
                             {3, 2, {90, 60, 119, 89}},
                             {0, 4, {180, 0, 249, 19}}};
    for (const Bounds& b : bounds) {
        QRect rect;
        ASSERT_TRUE(f.grid->GetCellBounds(b.row, b.col, rect));
        // QRect takes x, y, width and height, and its right() is left + width - 1. Adding 1 gives
        // back the edge the grid put in, and since both sides pass through the same constructor,
        // the four numbers are compared one by one.
        EXPECT_EQ(QRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1), b.windowsRect);
    }
    QRect rect;
    EXPECT_FALSE(f.grid->GetCellBounds(5, 0, rect));
    EXPECT_FALSE(f.grid->GetCellBounds(0, -1, rect));
    EXPECT_EQ(f.grid->GetHeaderWidth(), 50);
    EXPECT_EQ(f.grid->GetHeaderHeight(), 20);
    EXPECT_EQ(f.grid->GetTotalWidth(), 250);
    EXPECT_EQ(f.grid->GetTotalHeight(), 100);
    EXPECT_EQ(f.grid->GetVisibleCellRange(), CCellRange(1, 1, 4, 4));
    // Column 4 covers 180 to 249 and is cut off at 200, so it counts as visible but not as fully
    // visible. Row 4 ends at pixel 99 and just fits.
    EXPECT_EQ(f.grid->GetFullyVisibleCellRange(), CCellRange(1, 1, 4, 3));

    // One column to the right: column 1 leaves the view, column 2 follows the headings.
    f.grid->OnHScroll(SB_LINEDOWN);
    // The step is the width of the column that leaves the view, here the 40 pixels of column 1.
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Horizontal), 40);
    EXPECT_EQ(f.grid->GetTopLeftScrollCell(), CCellID(1, 2));
    EXPECT_EQ(f.grid->CellFromPoint(QPoint(60, 30)), CCellID(1, 2));
    EXPECT_FALSE(f.grid->GetCellBounds(1, 1, rect));
    EXPECT_FALSE(f.grid->IsCellOnScreen(1, 1));
    // Column 4 now covers 140 to 209, so a partly visible cell still counts as on screen.
    EXPECT_TRUE(f.grid->IsCellOnScreen(1, 4));
    f.grid->OnHScroll(SB_LINEUP);
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Horizontal), 0);
}

TEST(GridLayout, ScrollRangesAndLineScrolling)
{
    struct Case {
        int rows;
        int rowHeight;
        int expectedMax; // total - heading - 1 when that exceeds the area (80 px), else 0; no area: 0
    };
    GridFixture probe(1, 1, QSize(202, 102));
    probe.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    probe.grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Five rows of 20 leave exactly 80 pixels below the heading, which fit, so there is no range;
    // a sixth gives 120 - 20 - 1 = 99. With rows of 15 the area is 85 and the maximum 150 - 15 - 1
    // = 134. In the last case the 200-pixel heading covers the whole client area, leaving nothing
    // to scroll.
    const Case cases[] = {{5, 20, 0}, {6, 20, 99}, {7, 20, 119}, {10, 15, 134}, {2, 200, 0}};
    for (const Case& c : cases) {
        GridFixture f(c.rows, 2, QSize(202, 102));
        f.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        f.grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        f.grid->SetHeaderRows(1);
        f.grid->SetHeaderColumns(0);
        for (int r = 0; r < c.rows; ++r)
            f.grid->SetRowPixelHeight(r, c.rowHeight);
        f.grid->UpdateScrollBars();
        ASSERT_EQ(f.grid->viewport()->height(), 100);
        EXPECT_EQ(f.grid->GetScrollMax(Qt::Vertical), c.expectedMax) << c.rows << " x " << c.rowHeight;
    }

    // Line, page and end scrolling of a long table.
    GridFixture f(12, 2, QSize(202, 102));
    f.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.grid->SetHeaderRows(1);
    // Row 1 differs in height so that the checks can tell a step by the first visible row from a
    // fixed step: the position goes 0, 30, 50.
    for (int r = 0; r < 12; ++r)
        f.grid->SetRowPixelHeight(r, r == 1 ? 30 : 20);
    QCoreApplication::processEvents();
    f.grid->UpdateScrollBars();
    EXPECT_EQ(f.grid->GetTopLeftScrollCell().row, 1);
    f.grid->OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), 30); // the height of the first visible row
    EXPECT_EQ(f.grid->GetTopLeftScrollCell().row, 2);
    f.grid->OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), 50);
    f.grid->OnVScroll(SB_LINEUP);
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), 30);
    f.grid->OnVScroll(SB_BOTTOM);
    const int bottom = f.grid->GetScrollPos(Qt::Vertical);
    EXPECT_GT(bottom, 0);
    EXPECT_EQ(f.grid->GetVisibleCellRange().GetMaxRow(), 11);
    f.grid->OnVScroll(SB_LINEDOWN); // at the end nothing moves
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), bottom);
    f.grid->OnVScroll(SB_TOP);
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), 0);
    f.grid->OnVScroll(SB_LINEUP); // at the top nothing moves
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), 0);
    f.grid->OnVScroll(SB_PAGEDOWN);
    // A page is the client height less the 20-pixel heading, unless the end of the table comes
    // first.
    EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), std::min(bottom, f.grid->viewport()->height() - 20));
}

TEST(GridLayout, WheelScrollsLinesOrPages)
{
    struct Case {
        int lines;
        int delta;
        int expectedPos;
    };
    // Rows of 20 pixels below a 20-pixel heading; a client area of 100 pixels shows 4 rows.
    const Case cases[] = {{3, -120, 60}, {1, -120, 20},  {3, -240, 120},
                          {3, -40, 20},  {-1, -120, 80}, {3, 120, 0}};
    for (const Case& c : cases) {
        // Held in a named variable so that it lives until the end of the iteration, past the wheel
        // step.
        const auto lines = hooks::wheelScrollLines(c.lines);
        GridFixture f(20, 2, QSize(202, 102));
        f.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        f.grid->SetHeaderRows(1);
        for (int r = 0; r < 20; ++r)
            f.grid->SetRowPixelHeight(r, 20);
        QCoreApplication::processEvents();
        f.grid->UpdateScrollBars();
        EXPECT_EQ(f.grid->GetWheelScrollLines(), c.lines);
        f.grid->OnMouseWheel(c.delta);
        EXPECT_EQ(f.grid->GetScrollPos(Qt::Vertical), c.expectedPos)
            << c.lines << " lines, delta " << c.delta;
    }
    GridFixture f(1, 1);
    EXPECT_EQ(f.grid->GetWheelScrollLines(), 3);
}

TEST(GridLayout, RowsColumnsAndHeadings)
{
    GridFixture f(4, 3);
    f.grid->m_crDefaultCellBkColour = fw::rgb(1, 2, 3);
    // This format sits in the row that is cut off below. When row 3 is added again it must show
    // the format of row 2, not this old one.
    f.grid->SetCellFormat(3, 1, fw::DT_CENTER);
    f.grid->SetFocusCellChecked(3, 1);
    // Without a focus cell at this point, the check after the cut would pass without proving
    // anything.
    ASSERT_EQ(f.grid->GetFocusCell(), CCellID(3, 1));
    // Cutting off the focus cell clears the focus.
    f.grid->SetTotalRows(3);
    EXPECT_FALSE(f.grid->GetFocusCell().IsValid());
    EXPECT_EQ(f.grid->GetRowCount(), 3);
    // New rows take the format of the cell above and the default background.
    f.grid->SetCellFormat(2, 1, fw::DT_RIGHT);
    f.grid->SetTotalRows(5);
    // Two rows are added at once, so the format has to carry from row 2 through row 3 to row 4.
    EXPECT_EQ(f.grid->GetCellFormat(3, 1), uint32_t(fw::DT_RIGHT));
    EXPECT_EQ(f.grid->GetCellFormat(4, 1), uint32_t(fw::DT_RIGHT));
    EXPECT_EQ(f.grid->GetCellBackColor(4, 1), fw::rgb(1, 2, 3));
    EXPECT_EQ(f.grid->GetCellText(4, 1), QString());
    EXPECT_EQ(f.grid->GetRowPixelHeight(4), f.grid->GetDefaultRowHeight());
    // More heading rows than rows grows the grid first.
    GridFixture small(2, 2);
    EXPECT_TRUE(small.grid->SetHeaderRows(3));
    EXPECT_EQ(small.grid->GetRowCount(), 3);
    EXPECT_EQ(small.grid->GetFixedRowCount(), 3);
    // Fewer rows than heading rows lowers the heading count.
    EXPECT_TRUE(small.grid->SetTotalRows(1));
    EXPECT_EQ(small.grid->GetFixedRowCount(), 1);
    // Default sizes follow the font.
    const QFontMetrics fm(f.grid->font());
    EXPECT_EQ(f.grid->GetMargin(), fm.horizontalAdvance(QLatin1Char(' ')));
    EXPECT_EQ(f.grid->GetDefaultRowHeight(), fm.height() + fm.leading() + 2 * f.grid->GetMargin());
    EXPECT_EQ(f.grid->GetDefaultColumnWidth(), 12 * fm.averageCharWidth() + 2 * f.grid->GetMargin());

    f.grid->DeleteAllCells();
    EXPECT_EQ(f.grid->GetRowCount(), 0);
    EXPECT_EQ(f.grid->GetColumnCount(), 0);
    EXPECT_EQ(f.grid->GetFixedRowCount(), 0);
    EXPECT_EQ(f.grid->GetCellText(0, 0), QString());
}

TEST(GridLayout, OutOfRangeCellsAreRefused)
{
    GridFixture f(3, 3);
    // An index outside the grid still yields a font; it is kept here as the one that the other
    // refused cells must return too.
    const QFont gridFont = f.grid->GetCellFont(-1, 0);
    struct Case {
        int row, col;
    };
    // The indexes cover one below the first and one past the last in each direction, then both far
    // outside.
    for (const Case c : {Case{-1, 0}, Case{0, -1}, Case{3, 0}, Case{0, 3}, Case{100, 100}}) {
        EXPECT_FALSE(f.grid->SetCellText(c.row, c.col, QStringLiteral("x")));
        EXPECT_EQ(f.grid->GetCellText(c.row, c.col), QString());
        EXPECT_FALSE(f.grid->SetCellData(c.row, c.col, 5));
        EXPECT_EQ(f.grid->GetCellData(c.row, c.col), 0);
        EXPECT_EQ(f.grid->GetCellImage(c.row, c.col), -1);
        EXPECT_FALSE(f.grid->SetCellState(c.row, c.col, GVIS_SELECTED));
        EXPECT_EQ(f.grid->GetCellState(c.row, c.col), 0u);
        EXPECT_FALSE(f.grid->SetCellFormat(c.row, c.col, 1));
        EXPECT_EQ(f.grid->GetCellFormat(c.row, c.col), 0u);
        EXPECT_FALSE(f.grid->SetCellBackColor(c.row, c.col, 1));
        EXPECT_FALSE(f.grid->SetCellTextColor(c.row, c.col, 1));
        EXPECT_EQ(f.grid->GetCellFont(c.row, c.col), gridFont);
        EXPECT_FALSE(f.grid->CanEditCell(c.row, c.col));
        QPoint p;
        EXPECT_FALSE(f.grid->GetCellTopLeft(c.row, c.col, p));
        f.grid->SetFocusCellChecked(c.row, c.col);
        EXPECT_FALSE(f.grid->GetFocusCell().IsValid());
        // These calls return nothing to compare; they must simply come back without touching a
        // cell, and no editor may open.
        f.grid->RedrawSingleCell(c.row, c.col);
        f.grid->ScrollCellIntoView(c.row, c.col);
        f.grid->BeginCellEdit(c.row, c.col, '5');
        EXPECT_EQ(f.grid->GetInPlaceEditor(), nullptr);
    }
    // A size of -1 marks an invalid index, which keeps it apart from 0, a legal size.
    EXPECT_EQ(f.grid->GetRowPixelHeight(3), -1);
    EXPECT_EQ(f.grid->GetColumnPixelWidth(-1), -1);
    EXPECT_FALSE(f.grid->SetRowPixelHeight(3, 10));
    EXPECT_FALSE(f.grid->SetColumnPixelWidth(0, -1));
    EXPECT_TRUE(f.grid->SetColumnPixelWidth(0, 0)); // a zero-width column is allowed
    EXPECT_FALSE(f.grid->FitColumnToContents(3));
    EXPECT_FALSE(f.grid->FitRowToContents(-1));
    EXPECT_FALSE(f.grid->SetTotalRows(-1));
    f.grid->SetColumnLineFlag(3, 1);
    f.grid->SetColumnLineFlag(-1, 1);
    EXPECT_EQ(f.grid->GetColumnLineFlag(3), 0u);
    f.grid->SortByColumn(7, true);
    // A range that reaches outside the 3 x 3 cells is refused as a whole, not cut down to the
    // cells that exist.
    f.grid->SelectRange(0, 0, 5, 5);
    EXPECT_FALSE(f.grid->GetSelectionBounds().IsValid());
}

TEST(GridLayout, FitToContentsAndSelectedMap)
{
    GridFixture f(3, 3);
    f.grid->SetCellText(2, 1, QStringLiteral("a rather long text"));
    ASSERT_TRUE(f.grid->FitColumnToContents(1));
    const int margin = f.grid->GetMargin();
    // Measured with the font of the cell itself, the one cell given a text, so its size decides
    // both results.
    const QFontMetrics fm(f.grid->GetCellFont(2, 1));
    EXPECT_EQ(f.grid->GetColumnPixelWidth(1),
              fm.horizontalAdvance(QStringLiteral("a rather long text")) + 4 * margin);
    ASSERT_TRUE(f.grid->FitRowToContents(2));
    EXPECT_EQ(f.grid->GetRowPixelHeight(2), fm.height() + 2 * margin);

    // The selected map follows SetCellState, not the bit helpers.
    f.grid->SetCellState(2, 2, GVIS_SELECTED);
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(2, 2, 2, 2));
    f.grid->AddCellState(1, 1, GVIS_SELECTED);
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(2, 2, 2, 2));
    f.grid->SetCellState(2, 2, 0);
    EXPECT_FALSE(f.grid->GetSelectionBounds().IsValid());
    // The empty result has the row and column counts as its minimum and -1 as its maximum. Minimum
    // above maximum is what makes it invalid.
    EXPECT_EQ(f.grid->GetSelectionBounds(), CCellRange(3, 3, -1, -1));
}

TEST(GridLayout, SizesAreBoundedAndNoTotalOverflows)
{
    GridFixture f(2, 2);
    // Too large a size is accepted and lowered to the bound, unlike a negative one, which is
    // refused.
    EXPECT_TRUE(f.grid->SetRowPixelHeight(1, INT_MAX));
    EXPECT_EQ(f.grid->GetRowPixelHeight(1), GridGeometry::kMaxSize);
    EXPECT_TRUE(f.grid->SetColumnPixelWidth(1, INT_MAX));
    EXPECT_EQ(f.grid->GetColumnPixelWidth(1), GridGeometry::kMaxSize);
    // 70,000 rows of the largest height below the two headings: the total stops at the bound,
    // the grid still scrolls, finds its cells and paints.
    f.grid->SetTotalRows(70000);
    // Row 1 still has the largest height from the checks above.
    f.grid->SetRowPixelHeight(1, 20);
    for (int r = 2; r < 70000; ++r)
        f.grid->SetRowPixelHeight(r, INT_MAX);
    EXPECT_EQ(f.grid->GetTotalHeight(), GridGeometry::kMaxExtent);
    f.grid->UpdateScrollBars();
    EXPECT_EQ(f.grid->GetScrollMax(Qt::Vertical), GridGeometry::kMaxExtent - f.grid->GetHeaderHeight() - 1);
    f.grid->OnVScroll(SB_BOTTOM);
    const CCellID topLeft = f.grid->GetTopLeftScrollCell();
    // As the total stops at its bound, the end of the scroll range need not reach the last row, so
    // the check asks just for a row far down.
    EXPECT_GT(topLeft.row, 30000);
    // A point 5 pixels below the headings must lead back to the same top row, so that scrolling
    // and finding cells agree at positions near the bound.
    EXPECT_EQ(f.grid->CellFromPoint(QPoint(5, f.grid->GetHeaderHeight() + 5)).row, topLeft.row);
    EXPECT_FALSE(f.grid->viewport()->grab().isNull());
}
