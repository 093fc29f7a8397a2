/*
 * Tests the grid's layout arithmetic without a window: sizes, scroll positions, the cell under a
 * point, stretching and scroll ranges. Most of the numbers refer to the small grid built by
 * sized(), whose headings take 50 by 20 pixels. Scroll positions count pixels of the normal area
 * behind the headings, and the headings themselves do not scroll. The last test uses very large
 * grids to show that the sums stop at a limit instead of overflowing.
 */
#include <app/controls/gridgeometry.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// One heading row and column; columns 50, 40, 30, 60, 70 and rows 20, 15, 25, 30, 10 pixels.
GridGeometry sized()
{
    GridGeometry g;
    g.SetRowCount(5, 0);
    g.SetColumnCount(5, 0);
    const int widths[] = {50, 40, 30, 60, 70};
    const int heights[] = {20, 15, 25, 30, 10};
    for (int i = 0; i < 5; ++i) {
        g.SetColumnWidth(i, widths[i]);
        g.SetRowHeight(i, heights[i]);
    }
    // The heading counts come after the rows and columns because they are capped by the number
    // present; set on an empty grid they would end up as 0.
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
    return g;
}

// Less the headings of 50 and 20 pixels, 150 by 80 pixels remain for normal cells.
const QSize kClient(200, 100);

} // namespace

TEST(GridGeometry, SizesAreBoundedWhereTheyAreSet)
{
    GridGeometry g;
    // A default size out of range is brought into range: INT_MAX becomes kMaxSize and -4 becomes
    // 0.
    g.SetRowCount(3, INT_MAX);
    g.SetColumnCount(2, -4);
    EXPECT_EQ(g.RowHeight(0), GridGeometry::kMaxSize);
    EXPECT_EQ(g.ColumnWidth(1), 0);
    EXPECT_TRUE(g.SetRowHeight(1, INT_MAX));
    EXPECT_EQ(g.RowHeight(1), GridGeometry::kMaxSize);
    EXPECT_TRUE(g.SetRowHeight(1, 0));
    EXPECT_EQ(g.RowHeight(1), 0);
    // A single size below zero is refused, not raised to 0, whereas one that is too large is cut.
    // Indexes outside the grid are refused too, and reading them gives -1.
    EXPECT_FALSE(g.SetRowHeight(1, -1));
    EXPECT_FALSE(g.SetRowHeight(3, 10));
    EXPECT_FALSE(g.SetColumnWidth(-1, 10));
    EXPECT_EQ(g.RowHeight(3), -1);
    EXPECT_EQ(g.ColumnWidth(-1), -1);
    // Headings never outnumber the rows and columns.
    g.SetFixedRowCount(9);
    EXPECT_EQ(g.FixedRowCount(), 3);
    g.SetRowCount(1, 5);
    EXPECT_EQ(g.FixedRowCount(), 1);
}

TEST(GridGeometry, ExtentsOfHeadingsAndTotals)
{
    const GridGeometry g = sized();
    EXPECT_EQ(g.HeaderWidth(), 50);
    EXPECT_EQ(g.HeaderHeight(), 20);
    EXPECT_EQ(g.TotalWidth(), 250);
    EXPECT_EQ(g.TotalHeight(), 100);
    // The end index is exclusive: rows 1 and 2 give 15 + 25 = 40. Indexes outside the grid are
    // clipped, so columns 3 to 9 give 60 + 70 = 130 and -2 to 1 gives column 0 alone.
    EXPECT_EQ(g.RowsHeight(1, 3), 40);
    EXPECT_EQ(g.ColumnsWidth(3, 9), 130);
    EXPECT_EQ(g.ColumnsWidth(-2, 1), 50);
}

TEST(GridGeometry, WhatAScrollPositionShows)
{
    struct Case {
        QPoint scroll;
        CCellID topLeft;
        CCellRange visible, fully;
    };
    const GridGeometry g = sized();
    // Scrolled by 40 and 15, exactly the size of column 1 and row 1, the grid begins with cell
    // 2,2. Columns 2 and 3 then reach 50 + 30 + 60 = 140 of 200 pixels and column 4 would end at
    // 210, so it is visible but not fully.
    const Case cases[] = {
        // Columns 1 to 3 fill 50 + 130 of 200 pixels, column 4 reaches beyond; rows 1 to 3 fill
        // 20 + 70 of 100, row 4 ends at 100.
        {{0, 0}, {1, 1}, {1, 1, 4, 4}, {1, 1, 4, 3}},
        // A position inside a cell shows the next one first.
        {{1, 1}, {2, 2}, {2, 2, 4, 4}, {2, 2, 4, 3}},
        {{40, 15}, {2, 2}, {2, 2, 4, 4}, {2, 2, 4, 3}},
        // Never beyond the last row and column.
        {{9999, 9999}, {4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll.x());
        EXPECT_EQ(g.TopLeftScrollCell(c.scroll), c.topLeft);
        EXPECT_EQ(g.VisibleCellRange(kClient, c.scroll), c.visible);
        EXPECT_EQ(g.FullyVisibleCellRange(kClient, c.scroll), c.fully);
    }
    // A client area no larger than the headings shows no normal cell.
    EXPECT_FALSE(g.VisibleCellRange(QSize(50, 20), {}).IsValid());
}

TEST(GridGeometry, CellPositionsAndTheCellUnderAPoint)
{
    const GridGeometry g = sized();
    struct Case {
        int row, col;
        QPoint scroll;
        bool shown;
        QPoint topLeft;
    };
    // Cell 2,3 lies at 50 + 40 + 30 = 120 and 20 + 15 = 35. Scrolling by 40 moves it to 80 and
    // pushes column 1 out of sight. A heading cell moves only along its own direction: 3,0
    // scrolled by 15 goes from 60 to 45 and stays at the left edge.
    const Case corners[] = {
        {0, 0, {}, true, {0, 0}},        {2, 3, {}, true, {120, 35}}, {4, 4, {}, true, {180, 90}},
        {2, 3, {40, 0}, true, {80, 35}}, {2, 1, {40, 0}, false, {}},  {0, 3, {40, 15}, true, {80, 0}},
        {3, 0, {0, 15}, true, {0, 45}},  {5, 0, {}, false, {}},
    };
    for (const Case& c : corners) {
        SCOPED_TRACE(QString("%1,%2").arg(c.row).arg(c.col).toStdString());
        // No expected corner has this value, so a call that reports success without writing the
        // point is noticed.
        QPoint p(-7, -7);
        EXPECT_EQ(g.CellTopLeft(c.row, c.col, c.scroll, p), c.shown);
        if (c.shown) {
            EXPECT_EQ(p, c.topLeft);
        }
    }

    struct PointCase {
        QPoint point;
        bool headings;
        QPoint scroll;
        CCellID cell;
    };
    // A cell begins with its first pixel, so 49,19 is still the corner heading and 50,20 is cell
    // 1,1. Row and column are found separately, and one can be -1 while the other is valid. With a
    // scroll of 40,15 the point 60,30 stands for 100,45, which is in cell 2,2.
    const PointCase points[] = {
        {{10, 10}, true, {}, {0, 0}},       {{10, 10}, false, {}, {-1, -1}},
        {{49, 19}, true, {}, {0, 0}},       {{50, 20}, true, {}, {1, 1}},
        {{121, 36}, true, {}, {2, 3}},      {{-1, 5}, true, {}, {0, -1}},
        {{260, 30}, true, {}, {1, -1}},     {{60, 120}, true, {}, {-1, 1}},
        {{60, 30}, true, {40, 15}, {2, 2}}, {{10, 30}, true, {40, 15}, {2, 0}},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(QString("%1,%2").arg(c.point.x()).arg(c.point.y()).toStdString());
        EXPECT_EQ(g.CellFromPoint(c.point, c.headings, c.scroll), c.cell);
    }
}

TEST(GridGeometry, StretchingSpreadsTheDifference)
{
    struct Case {
        std::vector<int> sizes;
        int client;
        std::vector<int> stretched;
    };
    // 187 is 7 more than 180: each size gets 2 and the first also the remaining 1. 173 is 7 less:
    // each loses 2 and the first one more. In the third case a column of 2 stops at 0 instead of
    // going to -2, so the sum stays above the client size.
    const Case cases[] = {
        {{60, 60, 60}, 187, {63, 62, 62}},
        {{60, 60, 60}, 173, {57, 58, 58}},
        {{2, 2, 10}, 2, {0, 0, 6}}, // 4 less each, none below nothing
        {{}, 50, {}},
    };
    for (const Case& c : cases) {
        GridGeometry g;
        g.SetColumnCount(static_cast<int>(c.sizes.size()), 0);
        g.SetRowCount(static_cast<int>(c.sizes.size()), 0);
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            g.SetColumnWidth(static_cast<int>(i), c.sizes[i]);
            g.SetRowHeight(static_cast<int>(i), c.sizes[i]);
        }
        g.StretchColumns(c.client);
        g.StretchRows(c.client);
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(g.ColumnWidth(static_cast<int>(i)), c.stretched[i]) << c.client << " " << i;
            EXPECT_EQ(g.RowHeight(static_cast<int>(i)), c.stretched[i]) << c.client << " " << i;
        }
    }
}

TEST(GridGeometry, ScrollRangesOfTheNormalArea)
{
    const GridGeometry g = sized();
    // The start values of 7 show later whether a call wrote to a range or left it alone.
    GridGeometry::ScrollRange v{7, 7}, h{7, 7};
    // 150 pixels of normal area over 80 rows' pixels: only the width scrolls.
    ASSERT_TRUE(g.ScrollRanges(QSize(200, 100), {}, v, h));
    EXPECT_EQ(h.page, 150);
    // The normal columns are 200 pixels wide and max is the last pixel, so 199. The farthest
    // scroll position is 199 - 150 + 1 = 50. The rows need exactly the 80 pixels they have, which
    // leaves their max at 0.
    EXPECT_EQ(h.max, 199);
    EXPECT_EQ(v.page, 80);
    EXPECT_EQ(v.max, 0);
    EXPECT_EQ(GridGeometry::Reachable(h.max, h.page), 50);
    EXPECT_EQ(GridGeometry::Reachable(0, 10), 0);
    EXPECT_EQ(GridGeometry::Reachable(5, 0), 5);
    // No normal area: nothing changes.
    GridGeometry::ScrollRange v2{7, 7}, h2{7, 7};
    EXPECT_FALSE(g.ScrollRanges(QSize(50, 100), {}, v2, h2));
    EXPECT_EQ(v2.max, 7);
    // No cell showing fully keeps the pages.
    GridGeometry wide;
    // Cells of 500 pixels cannot fit into 100, so the pages keep 11 and 12, while max is still
    // worked out as 2 * 500 - 1 = 999.
    wide.SetRowCount(2, 500);
    wide.SetColumnCount(2, 500);
    GridGeometry::ScrollRange v3{0, 11}, h3{0, 12};
    ASSERT_TRUE(wide.ScrollRanges(QSize(100, 100), {}, v3, h3));
    EXPECT_EQ(v3.page, 11);
    EXPECT_EQ(h3.page, 12);
    EXPECT_EQ(v3.max, 999);
}

TEST(GridGeometry, NoNumberOfRowsOverflowsAPosition)
{
    // 100,000 rows of the largest height reach far beyond any int of pixels; sums stop at
    // kMaxExtent.
    GridGeometry g;
    g.SetRowCount(100000, INT_MAX);
    g.SetColumnCount(70000, INT_MAX);
    EXPECT_EQ(g.TotalHeight(), GridGeometry::kMaxExtent);
    EXPECT_EQ(g.TotalWidth(), GridGeometry::kMaxExtent);
    // 65538 cells of 32767 pixels end at INT_MAX - 1.
    EXPECT_EQ(g.CellFromPoint(QPoint(INT_MAX - 1, INT_MAX - 1), true, {}), CCellID(65538, 65538));
    // Cell 65538 begins at INT_MAX - 1 and is cut by one pixel at this position, so the next cell
    // is the first to show.
    EXPECT_EQ(g.TopLeftScrollCell(QPoint(INT_MAX, INT_MAX)), CCellID(65539, 65539));
    EXPECT_EQ(g.VisibleCellRange(QSize(800, 600), {INT_MAX, INT_MAX}),
              CCellRange(65539, 65539, 65539, 65539));
    QPoint p;
    ASSERT_TRUE(g.CellTopLeft(99999, 69999, {}, p));
    EXPECT_EQ(p, QPoint(GridGeometry::kMaxExtent, GridGeometry::kMaxExtent));
    GridGeometry::ScrollRange v, h;
    ASSERT_TRUE(g.ScrollRanges(QSize(800, 600), {0, INT_MAX}, v, h));
    EXPECT_EQ(v.max, GridGeometry::kMaxExtent - 1);
    EXPECT_EQ(v.page, 0);
    // Headings beyond the client area leave no normal area.
    g.SetFixedRowCount(70000);
    EXPECT_EQ(g.HeaderHeight(), GridGeometry::kMaxExtent);
    EXPECT_FALSE(g.ScrollRanges(QSize(800, 600), {}, v, h));
    // Row 1 covers the pixels from 32767 to 65533, so 40000 falls into it even though the total
    // height has reached its limit.
    EXPECT_EQ(g.CellFromPoint(QPoint(10, 40000), true, {}), CCellID(1, 0));
}
