/*
 * Keeps the grid's selected cells and focus cell in step with their state bits, sorts the rows
 * below the headings, and runs an in-place edit from opening to storing its text. Selection
 * requests are reduced to a rectangle and end in SelectRange, with m_SelectionStartCell as the
 * fixed corner of a span and m_MouseMode choosing the kind. An edit starts in BeginCellEdit and
 * returns through OnEndInPlaceEdit, which may move the focus and open the next editor. Sorting
 * moves whole rows, so positions held in the selection and focus are dropped first.
 */
#include "gridctrl.h"

#include "inplaceedit.h"

#include <framework/textformat.h>
#include <framework/ui.h>

#include <algorithm>

// The grid's selection and focus, sorting in list mode, and in-place editing.

// ---------------------------------------------------------------------------------------------
// Selection and focus

void CGridCtrl::RepaintFixedCellsOf(int row, int col, bool rowChanged, bool colChanged)
{
    // A column change affects the heading cells above that column, a row change those at the left
    // of that row.
    if (colChanged)
        for (int r = 0; r < GetFixedRowCount(); ++r)
            InvalidateCell(CCellID(r, col));
    if (rowChanged)
        for (int c = 0; c < GetFixedColumnCount(); ++c)
            InvalidateCell(CCellID(row, c));
}

// Returns the previous focus cell. Coordinates outside the grid, such as (-1, -1), take the focus
// away without focusing another cell.
CCellID CGridCtrl::ChangeFocusCell(int row, int col)
{
    const CCellID old = m_idCurrentCell;
    const CCellID next(row, col);
    if (next == old)
        return old;
    // Stored before the notifications go out, so a slot that calls GetFocusCell during
    // GVN_ITEMCHANGING already gets the new cell.
    m_idCurrentCell = next;
    if (IsValid(old)) {
        emit gridNotify(GVN_ITEMCHANGING, old.row, old.col);
        RemoveCellState(old.row, old.col, GVIS_FOCUSED);
        InvalidateCell(old);
        // Moving from (2, 1) to (2, 3) repaints the headings of columns 1 and 3 but not the
        // heading of row 2, which stays current.
        RepaintFixedCellsOf(old.row, old.col, old.row != next.row, old.col != next.col);
    }
    if (IsValid(next)) {
        AddCellState(next.row, next.col, GVIS_FOCUSED);
        InvalidateCell(next);
        RepaintFixedCellsOf(next.row, next.col, old.row != next.row, old.col != next.col);
        emit gridNotify(GVN_ITEMCHANGED, next.row, next.col);
    }
    return old;
}

// Replaces the selection in three steps: clear the old cells, restore the kept ones, then add the
// rectangle. The order matters because clearing last would also remove the kept and new cells.
void CGridCtrl::SelectRange(int minRow, int minCol, int maxRow, int maxCol, bool)
{
    if (!m_bEnableSelection)
        return;
    const CCellRange range(minRow, minCol, maxRow, maxCol);
    // Looping over a copy keeps the iteration valid even if a state change alters the map.
    const auto selected = m_SelectedCellMap;
    for (const CCellID& cell : selected) {
        SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) & ~GVIS_SELECTED);
        // Cells inside the new range lose their bit here too, so the steps below see them as
        // unselected, set them again and invalidate them there.
        if (!range.InRange(cell))
            InvalidateCell(cell);
    }
    if (!m_bSingleRowSelection) {
        for (const CCellID& cell : std::as_const(m_PrevSelectedCellMap)) {
            // Kept positions can outlast a reduction of the rows or columns, so those now outside
            // the grid are skipped.
            if (!IsValid(cell))
                continue;
            SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GVIS_SELECTED);
            InvalidateCell(cell);
        }
    }
    // A range of -1 thus only clears, leaving any kept cells. A grid with one row that is also its
    // heading row gives minRow 1 and maxRow 0, which selects nothing.
    if (minRow < 0 || minCol < 0 || maxRow < 0 || maxCol < 0 || maxRow >= GetRowCount() ||
        maxCol >= GetColumnCount() || minRow > maxRow || minCol > maxCol)
        return;
    for (int row = minRow; row <= maxRow; ++row)
        for (int col = minCol; col <= maxCol; ++col) {
            const uint32_t state = GetCellState(row, col);
            if (!(state & GVIS_SELECTED)) {
                SetCellState(row, col, state | GVIS_SELECTED);
                InvalidateCell(CCellID(row, col));
            }
        }
}

void CGridCtrl::SelectWholeGrid()
{
    if (m_bEnableSelection)
        SelectRange(GetFixedRowCount(), GetFixedColumnCount(), GetRowCount() - 1, GetColumnCount() - 1);
}

void CGridCtrl::SpanColumns(const CCellID& cell)
{
    if (!m_bEnableSelection || !IsValid(cell) || cell.col < GetFixedColumnCount())
        return;
    // The start column may lie on either side: start 4 and cell 2 select columns 2 to 4 over all
    // normal rows.
    SelectRange(GetFixedRowCount(), std::min(m_SelectionStartCell.col, cell.col), GetRowCount() - 1,
                std::max(m_SelectionStartCell.col, cell.col));
}

void CGridCtrl::SpanRows(const CCellID& cell)
{
    if (!m_bEnableSelection || !IsValid(cell) || cell.row < GetFixedRowCount())
        return;
    // With single row selection in list mode the start cell is ignored, so the selection follows
    // the pointer's row instead of growing.
    if (m_bListMode && m_bSingleRowSelection)
        SelectRange(cell.row, GetFixedColumnCount(), cell.row, GetColumnCount() - 1);
    else
        SelectRange(std::min(m_SelectionStartCell.row, cell.row), GetFixedColumnCount(),
                    std::max(m_SelectionStartCell.row, cell.row), GetColumnCount() - 1);
}

void CGridCtrl::SpanCells(const CCellID& cell)
{
    if (!m_bEnableSelection || !IsValid(cell) || cell.row < GetFixedRowCount() ||
        cell.col < GetFixedColumnCount())
        return;
    // Taking minimum and maximum separately makes each drag direction work: start (5, 2) and cell
    // (3, 4) give rows 3 to 5 and columns 2 to 4.
    SelectRange(std::min(m_SelectionStartCell.row, cell.row), std::min(m_SelectionStartCell.col, cell.col),
                std::max(m_SelectionStartCell.row, cell.row), std::max(m_SelectionStartCell.col, cell.col));
}

// The mouse mode must be set before this call; in modes that are not selection modes the selection
// stays as it is.
void CGridCtrl::ExtendSelection(const CCellID& cell)
{
    if (!m_bEnableSelection)
        return;
    switch (m_MouseMode) {
    case MOUSE_SELECT_ALL:
        SelectWholeGrid();
        break;
    case MOUSE_SELECT_COL:
        SpanColumns(cell);
        break;
    case MOUSE_SELECT_ROW:
        SpanRows(cell);
        break;
    case MOUSE_SELECT_CELLS:
        SpanCells(cell);
        break;
    default:
        break;
    }
}

// Gives the bounding box, which may include unselected cells: (2, 3) and (5, 1) yield rows 2 to 5
// and columns 1 to 3. With no selection the minimums exceed the maximums, so a loop over the range
// does nothing.
CCellRange CGridCtrl::GetSelectionBounds() const
{
    if (m_SelectedCellMap.isEmpty())
        return CCellRange(GetRowCount(), GetColumnCount(), -1, -1);
    int minRow = GetRowCount(), minCol = GetColumnCount(), maxRow = -1, maxCol = -1;
    for (const CCellID& cell : m_SelectedCellMap) {
        minRow = std::min(minRow, cell.row);
        minCol = std::min(minCol, cell.col);
        maxRow = std::max(maxRow, cell.row);
        maxCol = std::max(maxCol, cell.col);
    }
    return CCellRange(minRow, minCol, maxRow, maxCol);
}

// Cells in m_PrevSelectedCellMap are selected again by SelectRange unless the caller empties that
// map first. The focus is dropped even when selection is disabled.
void CGridCtrl::ResetSelection()
{
    SelectRange(-1, -1, -1, -1);
    ChangeFocusCell(-1, -1);
}

bool CGridCtrl::CanEditCell(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return m_bEditable && cell && !(cell->state & GVIS_READONLY);
}

void CGridCtrl::ScrollCellIntoView(int row, int col)
{
    if (!IsValid(row, col))
        return;
    const CCellRange visible = GetVisibleCellRange();
    if (col >= GetFixedColumnCount() && visible.GetMinCol() >= 0) {
        // The range was read before scrolling, so the loop counts the columns still missing: last
        // visible 5 and target 8 make three steps.
        for (int i = visible.GetMaxCol(); i < col; ++i)
            OnHScroll(SB_LINEDOWN);
        for (int i = col; i < visible.GetMinCol(); ++i)
            OnHScroll(SB_LINEUP);
    }
    if (row >= GetFixedRowCount() && visible.GetMinRow() >= 0) {
        for (int i = visible.GetMaxRow(); i < row; ++i)
            OnVScroll(SB_LINEDOWN);
        for (int i = row; i < visible.GetMinRow(); ++i)
            OnVScroll(SB_LINEUP);
    }
    // The last visible cell may be cut off at the edge, so its bounds are read after the scrolling
    // and one more step is made if it sticks out.
    QRect rect;
    if (GetCellBounds(row, col, rect)) {
        if (rect.right() + 1 > viewport()->width())
            OnHScroll(SB_LINEDOWN);
        if (rect.bottom() + 1 > viewport()->height())
            OnVScroll(SB_LINEDOWN);
    }
}

void CGridCtrl::SetModifiedFlag(bool modified, int row, int col)
{
    // Row 0 or column 0 addresses the grid as a whole, as the default -1 does, so no cell is
    // marked for it.
    if (row < 1 || col < 1) {
        m_bModified = modified;
    } else if (modified) {
        AddCellState(row, col, GVIS_MODIFIED);
        m_bModified = true;
    } else {
        // Clearing one cell leaves the grid's own flag set, since other cells may still be
        // modified.
        RemoveCellState(row, col, GVIS_MODIFIED);
    }
    // An unmodified grid may hold no modified cell. The loop dereferences each entry, so none may
    // be null.
    if (!m_bModified)
        for (auto& cells : m_RowData)
            for (auto& cell : cells)
                cell->state &= ~GVIS_MODIFIED;
}

void CGridCtrl::SwapRows(int a, int b)
{
    // Swapping the row vectors moves ownership of the cells without copying them; the geometry
    // must follow so that both agree on row positions.
    std::swap(m_RowData[static_cast<size_t>(a)], m_RowData[static_cast<size_t>(b)]);
    m_geo.SwapRows(a, b);
}

void CGridCtrl::SortRows(int col, bool ascending, int low, int high)
{
    // Quicksort with the middle row's text as the pivot; bounded by the range, as each pass
    // shrinks it.
    while (low < high) {
        // The text is held by value because the pivot row itself may be swapped away. Comparison
        // is by characters, so ascending order puts "10" before "9", and rows with equal texts may
        // change their order.
        const QString pivot = GetCellText((low + high) / 2, col);
        int lo = low, hi = high;
        while (lo <= hi) {
            if (ascending) {
                while (lo < high && GetCellText(lo, col) < pivot)
                    ++lo;
                while (hi > low && GetCellText(hi, col) > pivot)
                    --hi;
            } else {
                while (lo < high && GetCellText(lo, col) > pivot)
                    ++lo;
                while (hi > low && GetCellText(hi, col) < pivot)
                    --hi;
            }
            if (lo <= hi) {
                if (GetCellText(lo, col) != GetCellText(hi, col))
                    SwapRows(lo, hi);
                // Both indexes move even without a swap, otherwise equal texts would stop the loop
                // from ending.
                ++lo;
                --hi;
            }
        }
        // Recurse into the smaller part, loop over the larger one.
        if (hi - low < high - lo) {
            // The recursive part is at most about half the range, which keeps the recursion depth
            // logarithmic even with poor pivots.
            if (low < hi)
                SortRows(col, ascending, low, hi);
            low = lo;
        } else {
            if (lo < high)
                SortRows(col, ascending, lo, high);
            high = hi;
        }
    }
}

void CGridCtrl::SortByColumn(int col, bool ascending)
{
    // Rows move: no selection, kept selection or focus survives by position.
    m_PrevSelectedCellMap.clear();
    // Runs before the column check, so selection and focus are lost even if nothing is sorted.
    // Repainting the moved rows is left to the caller.
    ResetSelection();
    if (col < 0 || col >= GetColumnCount() || GetRowCount() - GetFixedRowCount() < 2)
        return;
    SortRows(col, ascending, GetFixedRowCount(), GetRowCount() - 1);
}

// ---------------------------------------------------------------------------------------------
// Editing

void CGridCtrl::TakeFocus()
{
    EndEditing();
    setFocus(Qt::OtherFocusReason);
}

void CGridCtrl::EndEditing()
{
    if (!m_pEditor)
        return;
    CInPlaceEdit* editor = m_pEditor;
    // The focus stays in the grid rather than moving on when the editor closes.
    if (editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    // The focus change may already have ended the edit, so the editor is told to finish only if it
    // is still the open one.
    if (m_pEditor == editor)
        editor->SendEndEdit();
}

void CGridCtrl::BeginCellEdit(int row, int col, int key)
{
    if (!IsValid(row, col))
        return;
    // Scrolling comes first because the visibility test and the editor's rectangle depend on the
    // scroll position.
    ScrollCellIntoView(row, col);
    if (!CanEditCell(row, col) || !IsCellOnScreen(row, col))
        return;
    QRect rect;
    if (!GetCellBounds(row, col, rect))
        return;
    // Sent before the text is read, so a change made by a directly connected slot appears in the
    // editor.
    emit gridNotify(GVN_BEGINLABELEDIT, row, col);
    const uint32_t format = GetCellFormat(row, col);
    uint32_t style = ES_LEFT;
    if (format & fw::DT_RIGHT)
        style = ES_RIGHT;
    else if (format & fw::DT_CENTER)
        style = ES_CENTER;
    MakeInPlaceEditor(rect, style, IDC_INPLACE_EDIT, row, col, GetCellText(row, col), key);
}

void CGridCtrl::MakeInPlaceEditor(const QRect& rect, uint32_t style, int id, int row, int col,
                                  const QString& text, int key)
{
    // The old edit must end before the new pointer is stored, as OnEndInPlaceEdit sets m_pEditor
    // to null.
    if (m_pEditor)
        m_pEditor->SendEndEdit();
    m_pEditor = new CInPlaceEdit(this, rect, style, id, row, col, text, key);
}

void CGridCtrl::FinishCellEdit(int row, int col, const QString& text)
{
    // Unchanged text leaves the modified flags alone.
    if (text == GetCellText(row, col))
        return;
    SetModifiedFlag(true, row, col);
    SetCellText(row, col, text);
}

void CGridCtrl::OnEndInPlaceEdit(const GV_DISPINFO& info)
{
    // Cleared first so that the BeginCellEdit below does not try to end this same editor again.
    m_pEditor = nullptr;
    FinishCellEdit(info.row, info.col, info.szText);
    InvalidateCell(CCellID(info.row, info.col));
    emit gridNotify(GVN_ENDLABELEDIT, info.row, info.col);
    const int key = info.lParam;
    if (IsNavigationKey(key)) {
        const CCellID before = m_idCurrentCell;
        // The record carries only a key, so the Shift that belongs to a back tab is supplied here.
        OnKeyDown(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // Editing goes on in the next cell; at the grid's end the focus has moved on.
        if (m_idCurrentCell != before)
            BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, key);
    }
}

void CGridCtrl::HandleFixedRowClick(const CCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (!m_bListMode) {
        m_MouseMode = cell.col < GetFixedColumnCount() ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
        ExtendSelection(cell);
        return;
    }
    if (!m_bSortOnClick)
        return;
    fw::WaitCursor wait;
    // Clicking column 3 repeatedly sorts ascending, descending, ascending; another column starts
    // ascending again.
    if (cell.col != m_nSortColumn) {
        m_nSortColumn = cell.col;
        m_bAscending = true;
    } else {
        m_bAscending = !m_bAscending;
    }
    SortByColumn(m_nSortColumn, m_bAscending);
    viewport()->update();
}

void CGridCtrl::HandleFixedColumnClick(const CCellID& cell)
{
    if (!IsValid(cell))
        return;
    // The corner cell belongs to both heading areas and selects everything, as in
    // HandleFixedRowClick.
    m_MouseMode = cell.row < GetFixedRowCount() ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
    ExtendSelection(cell);
}

// ---------------------------------------------------------------------------------------------
// Context menu, separator lines, picture file

void CGridCtrl::SetFocusCellChecked(int row, int col)
{
    // Without this check, coordinates outside the grid would make ChangeFocusCell remove the
    // present focus.
    if (row >= 0 && row < GetRowCount() && col >= 0 && col < GetColumnCount())
        ChangeFocusCell(row, col);
}
