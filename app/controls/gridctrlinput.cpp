/*
 * Turns Qt's events into grid actions: the event overrides translate an event and pass it to a
 * method that works in cells and points. The shared state is m_MouseMode: hovering or a press sets
 * it, moves and the release act on it, and the release clears it. The drag timer and the keyboard
 * both go through OnKeyDown, which moves the focus cell, selects and scrolls. Scrolling through
 * scrollBar ends in setScrollPos, whose m_bInScroll flag tells scrollContentsBy that the caller
 * looks after the repainting.
 */
#include "gridctrl.h"

#include "inplaceedit.h"

#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/controlid.h>
#include <framework/popupmenu.h>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

// The grid's input: scrolling, the mouse (selection, sizing rows and columns, the drag timer),
// the wheel, the keyboard and the context menu.

namespace {

// The drag timer's period (ms) while the mouse selects beyond the client area.
constexpr int kTimerInterval = 25;

} // namespace

// ---------------------------------------------------------------------------------------------
// Scrolling

void CGridCtrl::OnVScroll(int code, int trackPos)
{
    scrollBar(Qt::Vertical, code, trackPos);
}

void CGridCtrl::OnHScroll(int code, int trackPos)
{
    scrollBar(Qt::Horizontal, code, trackPos);
}

// setValue calls scrollContentsBy before it returns, so the flag needs to be set just around it.
// Whoever calls this must shift or invalidate the changed area, because the full repaint in
// scrollContentsBy is skipped.
void CGridCtrl::setScrollPos(Qt::Orientation orientation, int pos)
{
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    m_bInScroll = true;
    bar->setValue(pos);
    m_bInScroll = false;
}

// The rectangle starts below and right of the headings but has the size of the whole viewport, so
// it reaches past the edge; Qt clips the excess. The headings are left alone.
void CGridCtrl::invalidateNormalArea()
{
    viewport()->update(QRect(GetHeaderWidth(), GetHeaderHeight(), viewport()->width(), viewport()->height()));
}

// Carries out one scroll request for either direction. Line steps move by the size of a whole row
// or column and shift the pixels already painted; pages and thumb moves repaint the normal cells;
// top and bottom repaint the whole viewport. trackPos counts for the thumb codes alone.
void CGridCtrl::scrollBar(Qt::Orientation orientation, int code, int trackPos)
{
    if (!hasFocus())
        TakeFocus();
    const bool vertical = orientation == Qt::Vertical;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int pos = bar->value();
    const int max = bar->maximum();
    // Has to be read before the bar moves: scrollArea and the thumb case compare it with the first
    // visible cell afterwards.
    const CCellID topLeft = GetTopLeftScrollCell();
    const int fixedW = GetHeaderWidth(), fixedH = GetHeaderHeight();
    const QRect normalArea(fixedW, fixedH, viewport()->width() - fixedW, viewport()->height() - fixedH);
    // Moves the painted cells by the distance between the old and the new first visible cell.
    const auto scrollArea = [&](const CCellID& before) {
        // The sign follows the content, not the bar. If the first visible row goes from 5 to 7 and
        // the rows between are 20 pixels high each, d becomes -40 and the picture moves up by 40.
        // Qt then repaints the strip that was uncovered.
        const CCellID after = GetTopLeftScrollCell();
        int d = 0;
        if (vertical) {
            d = m_geo.RowsHeight(std::min(before.row, after.row), std::max(before.row, after.row));
            if (after.row > before.row)
                d = -d;
            if (d != 0)
                viewport()->scroll(0, d, normalArea);
        } else {
            d = m_geo.ColumnsWidth(std::min(before.col, after.col), std::max(before.col, after.col));
            if (after.col > before.col)
                d = -d;
            if (d != 0)
                viewport()->scroll(d, 0, normalArea);
        }
    };
    const int clientExtent = vertical ? viewport()->height() - fixedH : viewport()->width() - fixedW;
    switch (code) {
    case SB_LINEUP: {
        const int first = vertical ? GetFixedRowCount() : GetFixedColumnCount();
        const int index = vertical ? topLeft.row : topLeft.col;
        // The step is the size of the row or column before the first visible one, the one about to
        // appear. The test against the fixed count keeps index - 1 from reaching into the
        // headings.
        if (pos > 0 && index > first) {
            const int size = vertical ? GetRowPixelHeight(index - 1) : GetColumnPixelWidth(index - 1);
            setScrollPos(orientation, std::max(0, pos - size));
            scrollArea(topLeft);
        }
        break;
    }
    case SB_LINEDOWN:
        if (pos < max) {
            // Here the step is the size of the first visible row or column, the one that leaves.
            // Near the end it is cut: at position 40 with a maximum of 50, a row of 20 pixels
            // gives 50, not 60.
            const int size = vertical ? GetRowPixelHeight(topLeft.row) : GetColumnPixelWidth(topLeft.col);
            setScrollPos(orientation, std::min(max, pos + std::max(size, 0)));
            // A row or column of size 0 leaves the bar where it was, and then there is nothing to
            // shift.
            if (bar->value() != pos)
                scrollArea(topLeft);
        }
        break;
    case SB_PAGEUP:
        if (pos > 0) {
            setScrollPos(orientation, std::max(0, pos - clientExtent));
            invalidateNormalArea();
        }
        break;
    case SB_PAGEDOWN:
        if (pos < max) {
            setScrollPos(orientation, std::min(max, pos + clientExtent));
            invalidateNormalArea();
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        setScrollPos(orientation, trackPos);
        // Several bar positions can share the same first visible cell, so dragging the thumb
        // repaints just when that cell changes.
        if (GetTopLeftScrollCell() != topLeft)
            invalidateNormalArea();
        break;
    case SB_TOP:
        if (pos > 0) {
            setScrollPos(orientation, 0);
            viewport()->update();
        }
        break;
    case SB_BOTTOM:
        if (pos < max) {
            setScrollPos(orientation, max);
            viewport()->update();
        }
        break;
    default:
        break;
    }
}

// Maps the actions of a Qt scroll bar to the scroll codes of scrollBar, so that a click on an
// arrow steps by a whole row or column instead of the bar's own step.
void CGridCtrl::onScrollAction(Qt::Orientation orientation, int action)
{
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    // While an action is reported, sliderPosition is already the new position and value still the
    // old one. The new one must be saved before the reset below, as SliderMove needs it for the
    // thumb position.
    const int track = bar->sliderPosition();
    // The bar has moved its slider already; undo that and scroll the grid's way.
    bar->setSliderPosition(bar->value());
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        scrollBar(orientation, SB_LINEUP, 0);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        scrollBar(orientation, SB_LINEDOWN, 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        scrollBar(orientation, SB_PAGEUP, 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        scrollBar(orientation, SB_PAGEDOWN, 0);
        break;
    case QAbstractSlider::SliderToMinimum:
        scrollBar(orientation, SB_TOP, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        scrollBar(orientation, SB_BOTTOM, 0);
        break;
    case QAbstractSlider::SliderMove:
        scrollBar(orientation, SB_THUMBTRACK, track);
        break;
    default:
        break;
    }
}

// Qt calls this when a bar's value changes. Changes made by setScrollPos are repainted by its
// caller; for changes from elsewhere the whole viewport is repainted.
void CGridCtrl::scrollContentsBy(int, int)
{
    if (!m_bInScroll)
        viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool CGridCtrl::MouseOverColumnResizeArea(const QPoint& point) const
{
    // Columns are sized from the heading rows alone, so a point below them is never on a divider.
    if (point.y() >= GetHeaderHeight())
        return false;
    const CCellID cell = CellFromPoint(point);
    QPoint start;
    if (!GetCellTopLeft(cell.row, cell.col, start))
        return false;
    // Both edges of the cell count. With a capture range of 3, a column that starts at 100 and is
    // 60 wide reacts up to 103 and from 157 on. The left edge of column 0 is left out because no
    // column lies before it to be sized.
    const int endX = start.x() + GetColumnPixelWidth(cell.col);
    return (point.x() - start.x() <= m_nResizeCaptureRange && cell.col != 0) ||
           endX - point.x() <= m_nResizeCaptureRange;
}

// The same test for rows: the point must lie in the heading columns, and the top edge of row 0
// does not count.
bool CGridCtrl::MouseOverRowResizeArea(const QPoint& point) const
{
    if (point.x() >= GetHeaderWidth())
        return false;
    const CCellID cell = CellFromPoint(point);
    QPoint start;
    if (!GetCellTopLeft(cell.row, cell.col, start))
        return false;
    const int endY = start.y() + GetRowPixelHeight(cell.row);
    return (point.y() - start.y() <= m_nResizeCaptureRange && cell.row != 0) ||
           endY - point.y() <= m_nResizeCaptureRange;
}

void CGridCtrl::SetMouseCursor(Qt::CursorShape shape)
{
    viewport()->setCursor(shape);
}

// Zero in m_nTimerID means that no timer runs, so this may be called at any time; OnLButtonDown
// relies on the zero before it starts a new one.
void CGridCtrl::KillDragTimer()
{
    if (m_nTimerID != 0) {
        killTimer(m_nTimerID);
        m_nTimerID = 0;
    }
}

// Decides what a press begins: editing, sizing or selecting. The choice is left in m_MouseMode for
// OnMouseMove, OnTimer and OnLButtonUp.
void CGridCtrl::OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    m_LeftClickDownPoint = point;
    // Stored even when no cell was hit, because OnLButtonUp and OnLButtonDblClk test this cell
    // later; an invalid one keeps the release from sending a command.
    m_LeftClickDownCell = CellFromPoint(point);
    if (!IsValid(m_LeftClickDownCell))
        return;
    m_SelectionStartCell = (modifiers & Qt::ShiftModifier) ? m_idCurrentCell : m_LeftClickDownCell;
    TakeFocus();
    // A press on the cell that already has the focus merely prepares editing; the release opens
    // the editor. Selection and drag timer are not started.
    if (m_LeftClickDownCell == m_idCurrentCell) {
        m_MouseMode = MOUSE_PREPARE_EDIT;
        return;
    }
    if (m_MouseMode != MOUSE_OVER_COL_DIVIDE && m_MouseMode != MOUSE_OVER_ROW_DIVIDE) {
        ChangeFocusCell(-1, -1);
        // A heading never receives the focus: with one fixed row and one fixed column, a click on
        // cell (0, 3) moves it to (1, 3).
        ChangeFocusCell(std::max(m_LeftClickDownCell.row, GetFixedRowCount()),
                        std::max(m_LeftClickDownCell.col, GetFixedColumnCount()));
    }
    // Hovering normally sets the divider modes beforehand. This catches a press that arrives
    // without a move first, so that sizing still starts.
    if (m_MouseMode == MOUSE_NOTHING) {
        if (m_bAllowColumnResize && MouseOverColumnResizeArea(point)) {
            SetMouseCursor(Qt::SizeHorCursor);
            m_MouseMode = MOUSE_OVER_COL_DIVIDE;
        } else if (m_bAllowRowResize && MouseOverRowResizeArea(point)) {
            SetMouseCursor(Qt::SizeVerCursor);
            m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
        }
    }
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        m_MouseMode = MOUSE_SIZING_COL;
        QPoint start;
        // Near its left edge a column stands for the divider of the one before it. With a range of
        // 3 and column 4 starting at 100, a press at 102 sizes column 3, while one at its right
        // edge sizes column 4.
        if (GetCellTopLeft(m_LeftClickDownCell.row, m_LeftClickDownCell.col, start) &&
            point.x() - start.x() <= m_nResizeCaptureRange && m_LeftClickDownCell.col > 0)
            m_nSizingIndex = m_LeftClickDownCell.col - 1;
        else
            m_nSizingIndex = m_LeftClickDownCell.col;
        // From here on paintEvent draws the sizing line at m_LastMousePoint, so both must be set
        // before the update.
        m_bShowSizingLine = true;
        m_LastMousePoint = point;
        viewport()->update();
        return;
    }
    if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        m_MouseMode = MOUSE_SIZING_ROW;
        QPoint start;
        if (GetCellTopLeft(m_LeftClickDownCell.row, m_LeftClickDownCell.col, start) &&
            point.y() - start.y() <= m_nResizeCaptureRange && m_LeftClickDownCell.row > 0)
            m_nSizingIndex = m_LeftClickDownCell.row - 1;
        else
            m_nSizingIndex = m_LeftClickDownCell.row;
        m_bShowSizingLine = true;
        m_LastMousePoint = point;
        viewport()->update();
        return;
    }

    // With Ctrl the cells selected so far are put aside before the new selection starts; without
    // it the map stays empty and nothing of the old selection is carried over.
    m_PrevSelectedCellMap.clear();
    if (modifiers & Qt::ControlModifier)
        m_PrevSelectedCellMap = m_SelectedCellMap;

    // Rows are tested first, so a click on a corner cell, which lies in both kinds of heading,
    // counts as a click on a heading row.
    if (m_LeftClickDownCell.row < GetFixedRowCount()) {
        HandleFixedRowClick(m_LeftClickDownCell);
    } else if (m_LeftClickDownCell.col < GetFixedColumnCount()) {
        HandleFixedColumnClick(m_LeftClickDownCell);
    } else {
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        ExtendSelection(m_LeftClickDownCell);
    }
    // The timer keeps the selection growing while the mouse rests outside the cells, when no move
    // events arrive. The test for 0 avoids a second timer whose id would overwrite the first.
    if (m_nTimerID == 0)
        m_nTimerID = startTimer(kTimerInterval);
    m_LastMousePoint = point;
}

// With the left button held, continues what OnLButtonDown began; otherwise looks for a divider
// under the mouse and sets mode and cursor to match.
void CGridCtrl::OnMouseMove(const QPoint& point, Qt::MouseButtons buttons)
{
    if ((buttons & Qt::LeftButton) && m_MouseMode != MOUSE_NOTHING) {
        if (IsValid(m_LeftClickDownCell)) {
            if (m_MouseMode == MOUSE_SELECT_COL || m_MouseMode == MOUSE_SELECT_ROW ||
                m_MouseMode == MOUSE_SELECT_CELLS) {
                const CCellID cell = CellFromPoint(point);
                if (IsValid(cell) && cell != m_idCurrentCell) {
                    ExtendSelection(cell);
                    // Dragging over a heading extends the selection, but the focus stays on the
                    // last normal cell.
                    if (cell.row >= GetFixedRowCount() && cell.col >= GetFixedColumnCount())
                        ChangeFocusCell(cell.row, cell.col);
                }
            } else if (m_MouseMode == MOUSE_SIZING_COL || m_MouseMode == MOUSE_SIZING_ROW) {
                // The line may not pass the start of the row or column being sized.
                QPoint clamped = point;
                QPoint start;
                const bool col = m_MouseMode == MOUSE_SIZING_COL;
                if (col && GetCellTopLeft(std::max(m_LeftClickDownCell.row, 0), m_nSizingIndex, start))
                    clamped.setX(std::max(point.x(), start.x()));
                if (!col && GetCellTopLeft(m_nSizingIndex, std::max(m_LeftClickDownCell.col, 0), start))
                    clamped.setY(std::max(point.y(), start.y()));
                // The old strip must be worked out before m_LastMousePoint is replaced, or the
                // previous line would stay on the screen. Both strips are 2 pixels wide, like the
                // line in paintEvent.
                const QRect oldLine = col ? QRect(m_LastMousePoint.x(), 0, 2, viewport()->height())
                                          : QRect(0, m_LastMousePoint.y(), viewport()->width(), 2);
                m_LastMousePoint = clamped;
                const QRect newLine = col ? QRect(clamped.x(), 0, 2, viewport()->height())
                                          : QRect(0, clamped.y(), viewport()->width(), 2);
                viewport()->update(oldLine);
                viewport()->update(newLine);
                // Leaves early so that the assignment at the end does not overwrite the clamped
                // point with the raw one.
                return;
            }
        }
    } else {
        if (m_bAllowColumnResize && MouseOverColumnResizeArea(point)) {
            if (m_MouseMode != MOUSE_OVER_COL_DIVIDE) {
                SetMouseCursor(Qt::SizeHorCursor);
                m_MouseMode = MOUSE_OVER_COL_DIVIDE;
            }
        } else if (m_bAllowRowResize && MouseOverRowResizeArea(point)) {
            if (m_MouseMode != MOUSE_OVER_ROW_DIVIDE) {
                SetMouseCursor(Qt::SizeVerCursor);
                m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
            }
        } else if (m_MouseMode != MOUSE_NOTHING) {
            SetMouseCursor(Qt::ArrowCursor);
            m_MouseMode = MOUSE_NOTHING;
        }
    }
    m_LastMousePoint = point;
}

// Finishes the action that the press began, then resets the mode, the sizing index and the cursor
// in that order, before the hover test runs again.
void CGridCtrl::OnLButtonUp(const QPoint& point)
{
    KillDragTimer();
    if (m_MouseMode == MOUSE_PREPARE_EDIT) {
        BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
    } else if (m_MouseMode == MOUSE_SIZING_COL || m_MouseMode == MOUSE_SIZING_ROW) {
        m_bShowSizingLine = false;
        const bool col = m_MouseMode == MOUSE_SIZING_COL;
        // A click on a divider without any movement leaves the size alone, which matters for a
        // double click, whose first click also passes through here.
        if (point != m_LeftClickDownPoint) {
            QPoint start;
            const bool known =
                col ? GetCellTopLeft(std::max(m_LeftClickDownCell.row, 0), m_nSizingIndex, start)
                    : GetCellTopLeft(m_nSizingIndex, std::max(m_LeftClickDownCell.col, 0), start);
            if (known) {
                // The new size is the distance from the start of the row or column, at least 0:
                // with a start of 100, a release at 180 gives 80 and one at 85 gives 0. The scroll
                // bars follow because the total extent has changed.
                if (col)
                    SetColumnPixelWidth(m_nSizingIndex, std::max(point.x() - start.x(), 0));
                else
                    SetRowPixelHeight(m_nSizingIndex, std::max(point.y() - start.y(), 0));
                UpdateScrollBars();
            }
        }
        viewport()->update();
    }
    m_MouseMode = MOUSE_NOTHING;
    m_nSizingIndex = -1;
    SetMouseCursor(Qt::ArrowCursor);
    // Releasing the mouse moves it in place, which finds a divider under it again (so a double
    // click on a divider sees it).
    OnMouseMove(point, Qt::NoButton);
    if (IsValid(m_LeftClickDownCell)) {
        // The command goes out from the event loop, after this handler has returned, so that its
        // receivers do not run in the middle of the mouse handling. It follows any press on a
        // valid cell, including headings and dividers.
        const int id = fw::controlId(this);
        QPointer<CGridCtrl> self(this);
        QTimer::singleShot(0, this, [self, id] {
            if (self)
                emit self->command(id, 0);
        });
    }
}

// Qt sends the double click in place of a second press, so OnLButtonDown does not run for it: the
// mode comes from the hover test at the last release or move, and m_LeftClickDownCell from the
// first click.
void CGridCtrl::OnLButtonDblClk(const QPoint& point)
{
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        const CCellID cell = CellFromPoint(point);
        QPoint start;
        if (GetCellTopLeft(cell.row, cell.col, start)) {
            int col = cell.col;
            // The same rule as for sizing: near the left edge the divider belongs to the column
            // before, so that one is fitted to its contents.
            if (point.x() - start.x() <= m_nResizeCaptureRange && col > 0)
                --col;
            FitColumnToContents(col);
            viewport()->update();
        }
    } else if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        const CCellID cell = CellFromPoint(point);
        QPoint start;
        if (GetCellTopLeft(cell.row, cell.col, start)) {
            int row = cell.row;
            if (point.y() - start.y() <= m_nResizeCaptureRange && row > 0)
                --row;
            FitRowToContents(row);
            viewport()->update();
        }
    } else if (m_MouseMode == MOUSE_NOTHING) {
        if (IsValid(m_LeftClickDownCell) && m_LeftClickDownCell.row >= GetFixedRowCount() &&
            m_LeftClickDownCell.col >= GetFixedColumnCount()) {
            BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
        } else if (m_bListMode) {
            const CCellID cell = CellFromPoint(point, false);
            BeginCellEdit(cell.row, cell.col, VK_LBUTTON);
        }
    }
}

void CGridCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerID)
        OnTimer();
    else
        QAbstractScrollArea::timerEvent(event);
}

// While the mouse is held outside the cells, each tick moves the focus one cell in that direction,
// which scrolls if needed, and then extends the selection to the cell at the edge. OnKeyDown
// leaves the selection alone here because m_MouseMode is not MOUSE_NOTHING.
void CGridCtrl::OnTimer()
{
    const QPoint pt = m_LastMousePoint;
    const int w = viewport()->width(), h = viewport()->height();
    const int fixedW = GetHeaderWidth(), fixedH = GetHeaderHeight();
    if (pt.y() > h) {
        OnKeyDown(Qt::Key_Down, Qt::NoModifier);
        // The other coordinate is pulled back into the viewport: at 400 by 300, a mouse at (450,
        // 320) looks up the cell at (399, 299). The inner max keeps the upper bound of clamp from
        // falling below 0 when the viewport is empty.
        ExtendSelection(CellFromPoint(QPoint(std::clamp(pt.x(), 0, std::max(w - 1, 0)), h - 1)));
    } else if (pt.y() < fixedH) {
        OnKeyDown(Qt::Key_Up, Qt::NoModifier);
        ExtendSelection(CellFromPoint(QPoint(std::clamp(pt.x(), 0, std::max(w - 1, 0)), fixedH + 1)));
    }
    if (pt.x() > w) {
        OnKeyDown(Qt::Key_Right, Qt::NoModifier);
        ExtendSelection(CellFromPoint(QPoint(w - 1, std::clamp(pt.y(), 0, std::max(h - 1, 0)))));
    } else if (pt.x() < fixedW) {
        OnKeyDown(Qt::Key_Left, Qt::NoModifier);
        ExtendSelection(CellFromPoint(QPoint(fixedW + 1, std::clamp(pt.y(), 0, std::max(h - 1, 0)))));
    }
}

void CGridCtrl::OnMouseWheel(int delta)
{
    // A value of -1 means that one notch scrolls a page. Qt reports 120 for a notch, positive when
    // the wheel turns away from the user, hence up.
    if (m_nRowsPerWheelNotch == -1) {
        const int pages = delta / 120;
        for (int i = 0; i < std::abs(pages); ++i)
            OnVScroll(pages > 0 ? SB_PAGEUP : SB_PAGEDOWN);
        return;
    }
    // Multiplying before dividing lets small deltas count: with 3 rows per notch, 40 gives 40 * 3
    // / 120 = 1 line, and a full notch gives 3.
    const int lines = delta * m_nRowsPerWheelNotch / 120;
    for (int i = 0; i < std::abs(lines); ++i)
        OnVScroll(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
}

void CGridCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint(), event->modifiers());
    // Other buttons are accepted too, so they do not travel on to the parent widget.
    event->accept();
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Move events carry no single button, so the state of all held buttons is passed on.
    OnMouseMove(event->position().toPoint(), event->buttons());
    event->accept();
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    event->accept();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
    event->accept();
}

void CGridCtrl::wheelEvent(QWheelEvent* event)
{
    OnMouseWheel(event->angleDelta().y());
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool CGridCtrl::event(QEvent* event)
{
    // Tab has to be caught here, because QWidget::event uses it to change the focus before
    // keyPressEvent would see it. Ctrl+Tab is left to Qt.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves the focus cell; without one it moves on in the dialog.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_bHandleTabKey &&
            !(key->modifiers() & Qt::ControlModifier) && IsValid(m_idCurrentCell)) {
            OnKeyDown(key->key(), key->modifiers());
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Handled before the text path, since Delete and Ctrl+A can carry a control character as text.
    // If OnKeyDown refuses for want of a current cell, the event is ignored and goes to the
    // parent.
    if (IsNavigationKey(key) || key == Qt::Key_Delete || (key == Qt::Key_A && (mods & Qt::ControlModifier))) {
        if (OnKeyDown(key, mods))
            event->accept();
        else
            event->ignore();
        return;
    }
    // Enter and Esc belong to the dialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && OnChar(text.at(0), mods)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Computes the next focus cell from the key, then selects, moves the focus and scrolls. Returns
// true when the key is used up, even if the cell cannot move further, and false without a valid
// current cell or for an unknown key.
bool CGridCtrl::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!IsValid(m_idCurrentCell))
        return false;
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        SelectWholeGrid();
        return true;
    }
    // Qt reports Shift+Tab as Key_Backtab, so that key counts as Shift as well.
    const bool shift = (modifiers & Qt::ShiftModifier) || key == Qt::Key_Backtab;
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    CCellID next = m_idCurrentCell;
    bool wrapped = false;
    // Scrolls first and then moves the focus by as many rows as the view moved: if the top row
    // goes from 5 to 15, a focus in row 7 lands in row 17. If the view could not move, the focus
    // jumps to the last or first normal row.
    const auto pageMove = [&](int code) {
        const CCellID before = GetTopLeftScrollCell();
        OnVScroll(code);
        const int moved = GetTopLeftScrollCell().row - before.row;
        if (moved == 0)
            next.row = code == SB_PAGEDOWN ? GetRowCount() - 1 : GetFixedRowCount();
        else
            next.row = std::clamp(next.row + moved, GetFixedRowCount(), GetRowCount() - 1);
    };
    if (tab && !shift) {
        // Tab runs through the normal cells row by row. After the last cell the focus leaves the
        // grid for the next widget, and Shift+Tab does the same backwards from the first.
        if (next.col < GetColumnCount() - 1) {
            ++next.col;
        } else if (next.row < GetRowCount() - 1) {
            next.col = GetFixedColumnCount();
            ++next.row;
            wrapped = true;
        } else {
            focusNextPrevChild(true);
            return true;
        }
    } else if (tab) {
        if (next.col > GetFixedColumnCount()) {
            --next.col;
        } else if (next.row > GetFixedRowCount()) {
            next.col = GetColumnCount() - 1;
            --next.row;
            wrapped = true;
        } else {
            focusNextPrevChild(false);
            return true;
        }
    } else {
        switch (key) {
        case Qt::Key_PageUp:
            pageMove(SB_PAGEUP);
            break;
        case Qt::Key_PageDown:
            pageMove(SB_PAGEDOWN);
            break;
        case Qt::Key_Home:
            OnVScroll(SB_TOP);
            next.row = GetFixedRowCount();
            break;
        case Qt::Key_End:
            OnVScroll(SB_BOTTOM);
            next.row = GetRowCount() - 1;
            break;
        case Qt::Key_Left:
            if (next.col > GetFixedColumnCount())
                --next.col;
            break;
        case Qt::Key_Right:
            if (next.col < GetColumnCount() - 1)
                ++next.col;
            break;
        case Qt::Key_Up:
            if (next.row > GetFixedRowCount())
                --next.row;
            break;
        case Qt::Key_Down:
            if (next.row < GetRowCount() - 1)
                ++next.row;
            break;
        case Qt::Key_Delete:
            // The two notifications enclose the change, as if the cell had been edited by hand. A
            // cell that cannot be edited still uses up the key.
            if (CanEditCell(next.row, next.col)) {
                emit gridNotify(GVN_BEGINLABELEDIT, next.row, next.col);
                SetCellText(next.row, next.col, QString());
                SetModifiedFlag(true, next.row, next.col);
                emit gridNotify(GVN_ENDLABELEDIT, next.row, next.col);
                RedrawSingleCell(next.row, next.col);
            }
            return true;
        default:
            return false;
        }
    }
    if (next == m_idCurrentCell || !IsValid(next))
        return true;
    // Skipped while the mouse is selecting, because OnTimer calls this and extends the selection
    // itself. The mode is set just for the ExtendSelection call and cleared again.
    if (m_MouseMode == MOUSE_NOTHING) {
        m_PrevSelectedCellMap.clear();
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        // Shift keeps the start cell, so the selection grows from there; Tab moves it in both
        // directions, because its Shift means backwards.
        if (!shift || tab)
            m_SelectionStartCell = next;
        ExtendSelection(next);
        m_MouseMode = MOUSE_NOTHING;
    }
    ChangeFocusCell(next.row, next.col);
    if (!IsCellOnScreen(next.row, next.col)) {
        ScrollCellIntoView(next.row, next.col);
        if (tab && !shift) {
            // After a wrap the new cell lies at the other end of the neighbouring row, so the
            // horizontal position jumps to that end instead of moving by one column.
            if (wrapped) {
                OnVScroll(SB_LINEDOWN);
                setScrollPos(Qt::Horizontal, 0);
            } else {
                OnHScroll(SB_LINEDOWN);
            }
        } else if (tab) {
            if (wrapped) {
                OnVScroll(SB_LINEUP);
                setScrollPos(Qt::Horizontal, horizontalScrollBar()->maximum());
            } else {
                OnHScroll(SB_LINEUP);
            }
        } else if (key == Qt::Key_Right) {
            OnHScroll(SB_LINEDOWN);
        } else if (key == Qt::Key_Left) {
            OnHScroll(SB_LINEUP);
        } else if (key == Qt::Key_Down) {
            OnVScroll(SB_LINEDOWN);
        } else if (key == Qt::Key_Up) {
            OnVScroll(SB_LINEUP);
        }
        // Needed because setScrollPos holds back the repaint that Qt's scrolling would trigger.
        viewport()->update();
    }
    return true;
}

// Opens the editor with the typed character. Returns false, so that Qt gets the key, with Ctrl
// held, during a mouse action or without a current cell.
bool CGridCtrl::OnChar(QChar ch, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::ControlModifier) || m_MouseMode != MOUSE_NOTHING)
        return false;
    if (ch == QLatin1Char('\t') && m_bHandleTabKey)
        return false;
    if (!IsValid(m_idCurrentCell))
        return false;
    const int key = ch == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(ch.unicode());
    BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, key);
    return true;
}

void CGridCtrl::resizeEvent(QResizeEvent* event)
{
    // UpdateScrollBars may show or hide a bar, which resizes the viewport and can lead back here;
    // the flag stops that recursion.
    if (m_bInSize)
        return;
    m_bInSize = true;
    // Resizing ends editing; the focus comes back to the grid only from its own editor.
    if (m_pEditor)
        TakeFocus();
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    m_bInSize = false;
}

// ---------------------------------------------------------------------------------------------
// Context menu, separator lines, picture file

std::unique_ptr<QMenu> CGridCtrl::LoadContextMenu(unsigned int menuId)
{
    // Menu 202: where the solar heat goes.
    if (menuId != 202)
        return nullptr;
    // The caller owns the menu through the returned pointer. An entry with command 0 becomes a
    // separator; for the others the command id is stored in the action's data, where OnContextMenu
    // reads it.
    auto menu = std::make_unique<QMenu>(this);
    const struct {
        int command;
        unsigned int textId;
    } items[] = {{ID_SOLAR_WW, txt::SolarIntoHotWater},
                 {ID_SOLAR_HEIZUNG, txt::SolarIntoHeating},
                 {ID_SOLAR_WP, txt::SolarIntoHeatPump},
                 {0, 0},
                 {ID_SOLAR_KEINE, txt::NoSolarInput}};
    for (const auto& item : items) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(CTsmString::languageText(item.textId));
        action->setData(item.command);
    }
    return menu;
}

void CGridCtrl::OnContextMenu(const QPoint& screenPoint)
{
    m_ContextPoint = screenPoint;
    const QPoint client = viewport()->mapFromGlobal(screenPoint);
    const CCellRange bounds = GetSelectionBounds();
    const bool severalCells = bounds.IsValid() && (bounds.GetMinRow() != bounds.GetMaxRow() ||
                                                   bounds.GetMinCol() != bounds.GetMaxCol());
    // Without a selection of several cells, a left click is played through first, so the cell
    // under the mouse gets the focus. A larger selection is kept for the menu to act on.
    if (!severalCells) {
        OnLButtonDown(client, Qt::NoModifier);
        OnLButtonUp(client);
    }
    if (m_nContextMenuId == 0 || !parentWidget())
        return;
    std::unique_ptr<QMenu> menu = LoadContextMenu(m_nContextMenuId);
    if (!menu)
        return;
    QPointer<CGridCtrl> self(this);
    QAction* chosen = fw::trackPopupMenu(*menu, screenPoint);
    // The grid may be destroyed while the menu is open, so self is tested before any member is
    // used.
    if (self && chosen && chosen->data().isValid())
        emit command(chosen->data().toInt(), 0);
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(event->globalPos());
    event->accept();
}
