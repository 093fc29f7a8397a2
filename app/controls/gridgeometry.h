#pragma once

#include "cellrange.h"

#include <QPoint>
#include <QSize>

#include <vector>

// The layout arithmetic of the grid, free of the widget: the rows and columns with their sizes,
// the heading rows and columns before them, and what a client area shows at a scroll position
// (scroll.x() horizontal, scroll.y() vertical, in pixels of the normal area). Sizes are bounded
// where they are set and every sum is taken wide and bounded, so no number of rows or columns
// makes a position overflow.
class GridGeometry {
public:
    // The largest row height or column width.
    static constexpr int kMaxSize = 32767;
    // Where sums of sizes stop growing: far beyond any screen, and room left to add a size.
    static constexpr int kMaxExtent = 1 << 30;

    int RowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int ColumnCount() const { return static_cast<int>(m_colWidths.size()); }
    int FixedRowCount() const { return m_fixedRows; }
    int FixedColumnCount() const { return m_fixedCols; }

    // New rows or columns get the size; fewer drop the last ones and the headings beyond them.
    void SetRowCount(int n, int size);
    void SetColumnCount(int n, int size);
    // The heading rows and columns; at most as many as there are.
    void SetFixedRowCount(int n);
    void SetFixedColumnCount(int n);
    void Clear();

    // -1 outside the grid.
    int RowHeight(int row) const;
    int ColumnWidth(int col) const;
    // False outside the grid or for a negative size; a size above kMaxSize is kMaxSize.
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    void SetAllRowHeights(int height);
    void SetAllColumnWidths(int width);
    void SwapRows(int a, int b);

    // Sums of the heights of rows first to end - 1, and of the widths of columns.
    int RowsHeight(int first, int end) const;
    int ColumnsWidth(int first, int end) const;
    int HeaderHeight() const { return RowsHeight(0, m_fixedRows); }
    int HeaderWidth() const { return ColumnsWidth(0, m_fixedCols); }
    int TotalHeight() const { return RowsHeight(0, RowCount()); }
    int TotalWidth() const { return ColumnsWidth(0, ColumnCount()); }

    // The first normal cell shown at the scroll position: the first whose start is not above it,
    // at most the last row and column.
    CCellID TopLeftScrollCell(QPoint scroll) const;
    // The normal cells that reach into the client area, and those that show fully.
    CCellRange VisibleCellRange(QSize client, QPoint scroll) const;
    CCellRange FullyVisibleCellRange(QSize client, QPoint scroll) const;
    // The client position of a cell's top left corner; false for a normal cell scrolled away
    // before the first one shown.
    bool CellTopLeft(int row, int col, QPoint scroll, QPoint& point) const;
    // The cell under a client point; row or column -1 outside the cells, and in the headings when
    // they are not allowed.
    CCellID CellFromPoint(QPoint point, bool allowHeadings, QPoint scroll) const;

    // Spreads the difference between the client extent and the total over the columns or rows:
    // the same share each, one pixel more for the first ones; none below 0.
    void StretchColumns(int clientWidth);
    void StretchRows(int clientHeight);

    struct ScrollRange {
        int max = 0;  // the range's maximum as the grid sets it; 0: no scrolling
        int page = 0; // the extent of the normal area
    };
    // The scroll ranges of the client area. False, changing nothing, when the headings leave no
    // normal area; the pages change only while at least one cell shows fully.
    bool ScrollRanges(QSize client, QPoint scroll, ScrollRange& vertical, ScrollRange& horizontal) const;
    // The value a scroll bar with a page reaches: its maximum less the page plus one.
    static int Reachable(int max, int page);

private:
    static void stretch(std::vector<int>& sizes, int difference);
    static int sum(const std::vector<int>& sizes, int first, int end);
    // The last index from first on that the extent from start to limit shows: any part of it, or
    // all of it when fully; first - 1 for none.
    static int lastShown(const std::vector<int>& sizes, int first, int start, int limit, bool fully);

    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
};
