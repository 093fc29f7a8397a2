/*
 * Turns two lists of sizes, a count of leading fixed entries for each and a scroll position into
 * cell positions, visible ranges and hit tests. No position is cached: the queries add up the
 * current sizes each time, so nothing has to be refreshed after a setter. The row and column
 * counts must be set before the fixed counts, which are cut to them. TopLeftScrollCell is the
 * common start of the queries that take a scroll position.
 */
#include "gridgeometry.h"

#include <algorithm>
#include <utility>

namespace {

int bounded(long long extent)
{
    return static_cast<int>(
        std::clamp<long long>(extent, -GridGeometry::kMaxExtent, GridGeometry::kMaxExtent));
}

int size(int value)
{
    return std::clamp(value, 0, GridGeometry::kMaxSize);
}

} // namespace

void GridGeometry::SetRowCount(int n, int height)
{
    // Rows that stay keep their heights; only added ones take the new size. A negative count
    // empties the list, and the heading count follows so that it never exceeds RowCount().
    m_rowHeights.resize(static_cast<size_t>(std::max(n, 0)), size(height));
    m_fixedRows = std::min(m_fixedRows, RowCount());
}

void GridGeometry::SetColumnCount(int n, int width)
{
    m_colWidths.resize(static_cast<size_t>(std::max(n, 0)), size(width));
    m_fixedCols = std::min(m_fixedCols, ColumnCount());
}

void GridGeometry::SetFixedRowCount(int n)
{
    m_fixedRows = std::clamp(n, 0, RowCount());
}

void GridGeometry::SetFixedColumnCount(int n)
{
    m_fixedCols = std::clamp(n, 0, ColumnCount());
}

void GridGeometry::Clear()
{
    m_rowHeights.clear();
    m_colWidths.clear();
    m_fixedRows = m_fixedCols = 0;
}

int GridGeometry::RowHeight(int row) const
{
    return row >= 0 && row < RowCount() ? m_rowHeights[static_cast<size_t>(row)] : -1;
}

int GridGeometry::ColumnWidth(int col) const
{
    return col >= 0 && col < ColumnCount() ? m_colWidths[static_cast<size_t>(col)] : -1;
}

bool GridGeometry::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= RowCount() || height < 0)
        return false;
    m_rowHeights[static_cast<size_t>(row)] = size(height);
    return true;
}

bool GridGeometry::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= ColumnCount() || width < 0)
        return false;
    m_colWidths[static_cast<size_t>(col)] = size(width);
    return true;
}

void GridGeometry::SetAllRowHeights(int height)
{
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), size(height));
}

void GridGeometry::SetAllColumnWidths(int width)
{
    std::fill(m_colWidths.begin(), m_colWidths.end(), size(width));
}

void GridGeometry::SwapRows(int a, int b)
{
    // Both indices must be valid rows. Only the heights change places; the number of heading rows
    // stays.
    std::swap(m_rowHeights[static_cast<size_t>(a)], m_rowHeights[static_cast<size_t>(b)]);
}

int GridGeometry::sum(const std::vector<int>& sizes, int first, int end)
{
    const int count = static_cast<int>(sizes.size());
    long long total = 0;
    // The range is clipped to the list, so an empty or reversed one gives 0. No size exceeds
    // kMaxSize, so the total passes kMaxExtent by less than one size before the loop ends and
    // bounded cuts it.
    for (int i = std::max(first, 0); i < std::min(end, count) && total < kMaxExtent; ++i)
        total += sizes[static_cast<size_t>(i)];
    return bounded(total);
}

int GridGeometry::RowsHeight(int first, int end) const
{
    return sum(m_rowHeights, first, end);
}

int GridGeometry::ColumnsWidth(int first, int end) const
{
    return sum(m_colWidths, first, end);
}

CCellID GridGeometry::TopLeftScrollCell(QPoint scroll) const
{
    int row = m_fixedRows;
    // With rows 20 high and scroll.y() 30, the rows starting at 0 and 20 are passed and the one
    // starting at 40 is the result. When all rows are headings the result is RowCount(), and
    // lastShown then finds nothing.
    for (long long top = 0; top < scroll.y() && row < RowCount() - 1;)
        top += RowHeight(row++);
    int col = m_fixedCols;
    for (long long left = 0; left < scroll.x() && col < ColumnCount() - 1;)
        left += ColumnWidth(col++);
    return CCellID(row, col);
}

int GridGeometry::lastShown(const std::vector<int>& sizes, int first, int start, int limit, bool fully)
{
    int last = first - 1;
    long long edge = start;
    for (int i = first; i < static_cast<int>(sizes.size()); ++i) {
        // Here edge is the start of entry i, below it is its end. With sizes of 20, start 20 and
        // limit 50, the entry from 40 to 60 still counts as partly shown but not as fully shown.
        if (!fully && edge >= limit)
            break;
        edge += sizes[static_cast<size_t>(i)];
        if (fully && edge > limit)
            break;
        last = i;
    }
    return last;
}

CCellRange GridGeometry::VisibleCellRange(QSize client, QPoint scroll) const
{
    const CCellID topLeft = TopLeftScrollCell(scroll);
    return CCellRange(topLeft.row, topLeft.col,
                      lastShown(m_rowHeights, topLeft.row, HeaderHeight(), client.height(), false),
                      lastShown(m_colWidths, topLeft.col, HeaderWidth(), client.width(), false));
}

CCellRange GridGeometry::FullyVisibleCellRange(QSize client, QPoint scroll) const
{
    const CCellID topLeft = TopLeftScrollCell(scroll);
    return CCellRange(topLeft.row, topLeft.col,
                      lastShown(m_rowHeights, topLeft.row, HeaderHeight(), client.height(), true),
                      lastShown(m_colWidths, topLeft.col, HeaderWidth(), client.width(), true));
}

bool GridGeometry::CellTopLeft(int row, int col, QPoint scroll, QPoint& point) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount())
        return false;
    const CCellID topLeft = TopLeftScrollCell(scroll);
    // Headings do not scroll and always pass. A normal cell beyond the client area passes too and
    // gets a position outside it.
    if ((col >= m_fixedCols && col < topLeft.col) || (row >= m_fixedRows && row < topLeft.row))
        return false;
    const long long x = col < m_fixedCols
                            ? ColumnsWidth(0, col)
                            : static_cast<long long>(HeaderWidth()) + ColumnsWidth(topLeft.col, col);
    const long long y = row < m_fixedRows
                            ? RowsHeight(0, row)
                            : static_cast<long long>(HeaderHeight()) + RowsHeight(topLeft.row, row);
    // Two bounded sums can add up to twice kMaxExtent, more than an int holds, hence the wide
    // addition before the cut.
    point = QPoint(bounded(x), bounded(y));
    return true;
}

namespace {

// The index under a position along one axis: the headings from 0, the normal ones from their
// first shown; -1 before the start and, without headings allowed, within them.
int indexAt(int pos, bool allowHeadings, int fixedCount, int fixedExtent, int firstShown, int count,
            int (GridGeometry::*extent)(int) const, const GridGeometry& g)
{
    if (pos < 0 || (!allowHeadings && pos < fixedExtent))
        return -1;
    const bool inHeadings = pos < fixedExtent;
    long long edge = inHeadings ? 0 : fixedExtent;
    int index = inHeadings ? 0 : firstShown;
    const int end = inHeadings ? fixedCount : count;
    // An entry of size 0 never moves edge past pos, so it cannot be hit: sizes 50, 0, 50 from edge
    // 0 with pos 60 give index 2.
    for (; index < end; ++index) {
        edge += (g.*extent)(index);
        if (edge > pos)
            break;
    }
    // Behind the last entry the loop runs out with index equal to count.
    return index < count ? index : -1;
}

} // namespace

CCellID GridGeometry::CellFromPoint(QPoint point, bool allowHeadings, QPoint scroll) const
{
    const CCellID topLeft = TopLeftScrollCell(scroll);
    const int col = indexAt(point.x(), allowHeadings, m_fixedCols, HeaderWidth(), topLeft.col, ColumnCount(),
                            &GridGeometry::ColumnWidth, *this);
    const int row = indexAt(point.y(), allowHeadings, m_fixedRows, HeaderHeight(), topLeft.row, RowCount(),
                            &GridGeometry::RowHeight, *this);
    return CCellID(row, col);
}

void GridGeometry::stretch(std::vector<int>& sizes, int difference)
{
    const int n = static_cast<int>(sizes.size());
    if (n < 1)
        return;
    // The division rounds towards zero and the remainder goes to the first entries: 10 over 4
    // gives 3, 3, 2, 2, and -10 gives -3, -3, -2, -2. An entry held at 0 or kMaxSize keeps the
    // total from matching the client exactly.
    const int each = difference / n;
    for (int i = 0; i < n; ++i) {
        int s = sizes[static_cast<size_t>(i)] + each;
        if (difference >= 1 && i < difference % n)
            ++s;
        else if (difference < 1 && i < (-difference) % n)
            --s;
        sizes[static_cast<size_t>(i)] = size(s);
    }
}

void GridGeometry::StretchColumns(int clientWidth)
{
    stretch(m_colWidths, clientWidth - TotalWidth());
}

void GridGeometry::StretchRows(int clientHeight)
{
    stretch(m_rowHeights, clientHeight - TotalHeight());
}

bool GridGeometry::ScrollRanges(QSize client, QPoint scroll, ScrollRange& vertical,
                                ScrollRange& horizontal) const
{
    const int fixedW = HeaderWidth(), fixedH = HeaderHeight();
    const int areaW = client.width() - fixedW, areaH = client.height() - fixedH;
    if (areaW <= 0 || areaH <= 0)
        return false;
    if (FullyVisibleCellRange(client, scroll).IsValid()) {
        horizontal.page = areaW;
        vertical.page = areaH;
    }
    const int totalH = TotalHeight() - fixedH, totalW = TotalWidth() - fixedW;
    // The maximum is the last pixel, not the extent: 250 pixels of cells in an area of 100 give
    // 249, from which Reachable makes 249 - 100 + 1 = 150, the position showing the last 100
    // pixels.
    vertical.max = totalH - 1 > areaH ? totalH - 1 : 0;
    horizontal.max = totalW - 1 > areaW ? totalW - 1 : 0;
    return true;
}

int GridGeometry::Reachable(int max, int page)
{
    return max > 0 ? std::max(0, max - std::max(page, 1) + 1) : 0;
}
