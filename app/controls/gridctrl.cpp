/*
 * Implements a scrolling grid of cells. m_RowData owns the cells row by row, m_geo holds the row
 * and column sizes and does the pixel arithmetic, and m_SelectedCellMap lists the selected cells;
 * the methods that change the dimensions keep these in step. The constructor builds the cells, and
 * CreateGrid then attaches the grid to its parent, measures the font and sets the default sizes.
 * Until then, and while drawing is switched off, the scroll bars are left alone.
 */
#include "gridctrl.h"

#include "inplaceedit.h"

#include <framework/connect.h>
#include <framework/controlid.h>
#include <framework/wheelscroll.h>

#include <QApplication>
#include <QFontDatabase>
#include <QScrollBar>

#include <algorithm>

namespace {

// Packs a cell's position into one map key, column in the high half and row in the low: row 2,
// column 1 gives 0x0000000100000002. The casts through uint32_t keep a negative row from spreading
// its sign into the column's half.
quint64 cellKey(int row, int col)
{
    return (static_cast<quint64>(static_cast<uint32_t>(col)) << 32) | static_cast<uint32_t>(row);
}

} // namespace

bool CGridCtrl::IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Creation, font and colours

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols, QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // The system colours are read first, as the grid's own colours start as copies of them.
    // OnSysColorChange later compares the two to see which are still at their default.
    ResetSystemColours();
    m_crTextColour = m_crSysWindowText;
    m_crTextBkColour = m_crSysWindow;
    m_crGridBkColour = m_crSys3DShadow;
    m_crFixedTextColour = m_crSysWindowText;
    m_crFixedBkColour = m_crSys3DFace;

    m_nRowsPerWheelNotch = fw::wheelScrollLines();
    // This font holds only until OnSetFont runs, in CreateGrid or on a font change, and replaces
    // it with the widget's own.
    m_Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (QApplication::instance())
        m_Font = QApplication::font("QMessageBox");

    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the background before painting, so the paint code has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // actionTriggered reports the user's scroll actions, not setRange or setValue, so the range
    // updates in UpdateScrollBars do not come back through it. It arrives before the bar's value
    // has taken the new position.
    fw::connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
                [this](int action) { onScrollAction(Qt::Vertical, action); });
    fw::connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
                [this](int action) { onScrollAction(Qt::Horizontal, action); });

    // Totals come before headers, since the header setters raise a total that is too small: 0 rows
    // with 1 fixed row gives 1 row. Negative counts become 0 here because the setters refuse them.
    SetTotalRows(std::max(nRows, 0));
    SetTotalColumns(std::max(nCols, 0));
    SetHeaderRows(std::max(nFixedRows, 0));
    SetHeaderColumns(std::max(nFixedCols, 0));
}

CGridCtrl::~CGridCtrl()
{
    if (m_pEditor)
        m_pEditor->Abandon();
    KillDragTimer();
    // With drawing off, UpdateScrollBars returns at once should it be called during the teardown.
    m_bAllowDraw = false;
    m_RowData.clear();
}

QColor CGridCtrl::sysColour(QPalette::ColorRole role) const
{
    return QApplication::palette().color(QPalette::Active, role);
}

void CGridCtrl::ResetSystemColours()
{
    m_crSysWindowText = fw::toColorRef(sysColour(QPalette::Text));
    m_crSysWindow = fw::toColorRef(sysColour(QPalette::Base));
    m_crSys3DFace = fw::toColorRef(sysColour(QPalette::Button));
    m_crSys3DShadow = fw::toColorRef(sysColour(QPalette::Dark));
}

bool CGridCtrl::CreateGrid(const QRect& rect, QWidget* parent, unsigned int nID, uint32_t dwStyle)
{
    setParent(parent);
    setGeometry(rect);
    fw::setControlId(this, static_cast<int>(nID));
    // Has to be set before UpdateScrollBars below, which does nothing for a grid that is not
    // created.
    m_bCreated = true;

    m_arRowLineFlags.assign(static_cast<size_t>(GetRowCount()), 0);
    m_arColLineFlags.assign(static_cast<size_t>(GetColumnCount()), 0);
    // Creating the window applies the grid font, which measures the default sizes.
    OnSetFont();
    // Every row and column takes the default size, so sizes set before CreateGrid are lost.
    m_geo.SetAllRowHeights(m_nDefCellHeight);
    m_geo.SetAllColumnWidths(m_nDefCellWidth);
    UpdateScrollBars();
    // The bits are those of the Windows styles WS_VISIBLE and WS_BORDER. setParent has hidden the
    // widget, so it shows only if the visible bit asks for it.
    constexpr uint32_t kVisible = 0x10000000u, kBorder = 0x00800000u;
    if (!(dwStyle & kBorder))
        setFrameStyle(QFrame::NoFrame);
    setVisible((dwStyle & kVisible) != 0);
    return true;
}

void CGridCtrl::OnSetFont()
{
    m_Font = font();
    // Overwrites the font of each cell, including those given one through SetCellFont.
    for (auto& row : m_RowData)
        for (auto& cell : row)
            cell->lfFont = m_Font;
    const QFontMetrics fm(m_Font);
    // The margin is one space wide and is added on both sides. With a space of 4, a font height of
    // 16, no leading and an average character of 7 pixels, the defaults are 16 + 8 = 24 high and
    // 12 * 7 + 8 = 92 wide. Existing rows and columns keep their sizes.
    m_nMargin = fm.horizontalAdvance(QLatin1Char(' '));
    m_nDefCellHeight = fm.height() + fm.leading() + 2 * m_nMargin;
    m_nDefCellWidth = 12 * fm.averageCharWidth() + 2 * m_nMargin;
    viewport()->update();
}

void CGridCtrl::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        OnSetFont();
    else if (event->type() == QEvent::ApplicationPaletteChange)
        OnSysColorChange();
}

void CGridCtrl::OnSysColorChange()
{
    // The old values are saved before the reset so that each grid colour can be compared with
    // them. A colour still equal to its old system colour follows the new one; a colour set to
    // something else stays.
    const fw::ColorRef oldText = m_crSysWindowText, oldWindow = m_crSysWindow, oldFace = m_crSys3DFace,
                       oldShadow = m_crSys3DShadow;
    ResetSystemColours();
    if (m_crTextColour == oldText)
        m_crTextColour = m_crSysWindowText;
    if (m_crTextBkColour == oldWindow)
        m_crTextBkColour = m_crSysWindow;
    if (m_crGridBkColour == oldShadow)
        m_crGridBkColour = m_crSys3DShadow;
    if (m_crFixedTextColour == oldText)
        m_crFixedTextColour = m_crSysWindowText;
    if (m_crFixedBkColour == oldFace)
        m_crFixedBkColour = m_crSys3DFace;
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Dimensions

std::unique_ptr<CGridCell> CGridCtrl::NewCell(int row, int col)
{
    auto cell = std::make_unique<CGridCell>();
    // A new cell takes its text format from the cell above it, so a column's alignment continues
    // into added rows. Row 0, or a cell with none above, keeps format 0.
    if (row > 0 && col >= 0 && col < GetColumnCount() && static_cast<size_t>(row - 1) < m_RowData.size() &&
        static_cast<size_t>(col) < m_RowData[static_cast<size_t>(row - 1)].size())
        cell->nFormat = m_RowData[static_cast<size_t>(row - 1)][static_cast<size_t>(col)]->nFormat;
    cell->lfFont = m_Font;
    cell->crBkClr = m_crDefaultCellBkColour;
    return cell;
}

void CGridCtrl::ReleaseCell(CGridCell* cell, int row, int col)
{
    if (!cell)
        return;
    // Clearing the state also takes the cell out of m_SelectedCellMap, which would otherwise keep
    // the position of a removed cell. It must happen while the cell can still be found by GetCell;
    // the memory is freed later, when the row or column is cut.
    SetCellState(row, col, 0);
    cell->szText.clear();
}

bool CGridCtrl::SetTotalRows(int n)
{
    if (n < 0)
        return false;
    if (n == GetRowCount())
        return true;
    // A current cell or editor in a row about to go is dealt with while its cell still exists.
    if (m_idCurrentCell.row >= n)
        m_idCurrentCell = CCellID();
    if (m_pEditor && m_pEditor->row() >= n)
        EndEditing();

    // Kept because the rows and the geometry change below while the loops still need the old
    // count. When the grid grows, the release loop does not run.
    const int old = GetRowCount();
    for (int row = n; row < old; ++row)
        for (int col = 0; col < GetColumnCount(); ++col)
            ReleaseCell(GetCell(row, col), row, col);
    m_RowData.resize(static_cast<size_t>(n));
    m_geo.SetRowCount(n, m_nDefCellHeight);
    m_arRowLineFlags.resize(static_cast<size_t>(n), 0);
    // Rows are filled from the top down so that each finds a finished row above to copy formats
    // from: growing from 3 to 5 rows, row 3 copies row 2 and row 4 copies row 3.
    for (int row = old; row < n; ++row) {
        auto& cells = m_RowData[static_cast<size_t>(row)];
        cells.reserve(static_cast<size_t>(GetColumnCount()));
        for (int col = 0; col < GetColumnCount(); ++col)
            cells.push_back(NewCell(row, col));
    }
    if (m_bCreated && m_bAllowDraw) {
        UpdateScrollBars();
        viewport()->update();
    }
    return true;
}

bool CGridCtrl::SetTotalColumns(int n)
{
    if (n < 0)
        return false;
    if (n == GetColumnCount())
        return true;
    if (m_idCurrentCell.col >= n)
        m_idCurrentCell = CCellID();
    if (m_pEditor && m_pEditor->column() >= n)
        EndEditing();

    const int old = GetColumnCount();
    // The cells are released before the geometry and the rows shrink, as in SetTotalRows.
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = n; col < old; ++col)
            ReleaseCell(GetCell(row, col), row, col);
    m_geo.SetColumnCount(n, m_nDefCellWidth);
    m_arColLineFlags.resize(static_cast<size_t>(n), 0);
    for (int row = 0; row < GetRowCount(); ++row) {
        auto& cells = m_RowData[static_cast<size_t>(row)];
        // The smaller count only cuts and does not add null cells. From 3 to 5 columns it stays at
        // 3 and the loop adds columns 3 and 4; from 3 to 2 it cuts to 2 and the loop does not run.
        // Added columns start with format 0 throughout, since row 0 has nothing above to copy.
        cells.resize(static_cast<size_t>(std::min(old, n)));
        for (int col = old; col < n; ++col)
            cells.push_back(NewCell(row, col));
    }
    if (m_bCreated && m_bAllowDraw) {
        UpdateScrollBars();
        viewport()->update();
    }
    return true;
}

bool CGridCtrl::SetHeaderRows(int n)
{
    if (n < 0)
        return false;
    // More header rows than rows raises the total, as the headers are the first n rows of the same
    // grid.
    if (n > GetRowCount() && !SetTotalRows(n))
        return false;
    // A header row cannot hold the current cell, so a current cell that falls among the headers
    // loses its focus bit and is unset.
    if (m_idCurrentCell.row >= 0 && m_idCurrentCell.row < n) {
        RemoveCellState(m_idCurrentCell.row, m_idCurrentCell.col, GVIS_FOCUSED);
        m_idCurrentCell = CCellID();
    }
    m_geo.SetFixedRowCount(n);
    if (m_bAllowDraw)
        viewport()->update();
    return true;
}

bool CGridCtrl::SetHeaderColumns(int n)
{
    if (n < 0)
        return false;
    if (n > GetColumnCount() && !SetTotalColumns(n))
        return false;
    if (m_idCurrentCell.col >= 0 && m_idCurrentCell.col < n) {
        RemoveCellState(m_idCurrentCell.row, m_idCurrentCell.col, GVIS_FOCUSED);
        m_idCurrentCell = CCellID();
    }
    m_geo.SetFixedColumnCount(n);
    if (m_bAllowDraw)
        viewport()->update();
    return true;
}

int CGridCtrl::GetRowPixelHeight(int row) const
{
    return m_geo.RowHeight(row);
}

int CGridCtrl::GetColumnPixelWidth(int col) const
{
    return m_geo.ColumnWidth(col);
}

bool CGridCtrl::SetRowPixelHeight(int row, int height)
{
    // Changes the stored height only; unlike FitRowToContents, it does not update the scroll bars
    // itself.
    return m_geo.SetRowHeight(row, height);
}

bool CGridCtrl::SetColumnPixelWidth(int col, int width)
{
    return m_geo.SetColumnWidth(col, width);
}

int CGridCtrl::GetHeaderHeight() const
{
    return m_geo.HeaderHeight();
}

int CGridCtrl::GetHeaderWidth() const
{
    return m_geo.HeaderWidth();
}

int CGridCtrl::GetTotalHeight() const
{
    return m_geo.TotalHeight();
}

int CGridCtrl::GetTotalWidth() const
{
    return m_geo.TotalWidth();
}

bool CGridCtrl::FitColumnToContents(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return false;
    int width = 0;
    // Header rows are measured too, and the widest cell decides. Without rows the column gets
    // width 0.
    for (int row = 0; row < GetRowCount(); ++row)
        width = std::max(width, MeasureCell(row, col).width());
    m_geo.SetColumnWidth(col, width);
    UpdateScrollBars();
    return true;
}

bool CGridCtrl::FitRowToContents(int row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    int height = 0;
    for (int col = 0; col < GetColumnCount(); ++col)
        height = std::max(height, MeasureCell(row, col).height());
    m_geo.SetRowHeight(row, height);
    UpdateScrollBars();
    return true;
}

void CGridCtrl::StretchColumnsToFit()
{
    if (GetColumnCount() < 1)
        return;
    m_geo.StretchColumns(viewport()->width());
    if (m_bAllowDraw)
        viewport()->update();
}

void CGridCtrl::StretchRowsToFit()
{
    if (GetRowCount() < 1)
        return;
    m_geo.StretchRows(viewport()->height());
    if (m_bAllowDraw)
        viewport()->update();
}

void CGridCtrl::StretchToFit()
{
    StretchColumnsToFit();
    StretchRowsToFit();
    UpdateScrollBars();
    // The columns are stretched a second time because the scroll bar update may have shown or
    // hidden the vertical bar: if a bar of 16 pixels goes, a viewport of 400 becomes 416 wide and
    // the first result no longer fills it.
    StretchColumnsToFit();
}

void CGridCtrl::DeleteAllCells()
{
    // Editing ends while the edited cell still exists. The selection maps and the current cell are
    // emptied next, as they hold positions of cells about to go; ReleaseCell is therefore not
    // needed for each cell.
    EndEditing();
    m_SelectedCellMap.clear();
    m_PrevSelectedCellMap.clear();
    m_idCurrentCell = CCellID();
    m_RowData.clear();
    m_geo.Clear();
    m_arRowLineFlags.clear();
    m_arColLineFlags.clear();
    UpdateScrollBars();
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Cells

CGridCell* CGridCtrl::GetCell(int row, int col) const
{
    // The cell accessors below rely on this null for a position outside the grid: setters then
    // return false and getters a default. The grid keeps ownership, and a pointer is good only
    // until its row or column is removed.
    if (!IsValid(row, col))
        return nullptr;
    return m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
}

bool CGridCtrl::SetCellText(int row, int col, const QString& text)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    // Like the other cell setters, this stores the value without repainting; the caller asks for
    // the redraw.
    cell->szText = text;
    return true;
}

QString CGridCtrl::GetCellText(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->szText : QString();
}

bool CGridCtrl::SetCellData(int row, int col, int32_t value)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->lParam = value;
    return true;
}

int32_t CGridCtrl::GetCellData(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->lParam : 0;
}

int CGridCtrl::GetCellImage(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->iImage : -1;
}

uint32_t CGridCtrl::GetCellState(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->state : 0;
}

bool CGridCtrl::SetCellState(int row, int col, uint32_t state)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    const quint64 key = cellKey(row, col);
    // The state is replaced as a whole, and the map changes only when the selected bit does: from
    // 0x01 to 0x03 the cell is entered, from 0x03 to 0x01 it is removed. The comparison needs the
    // old state, so the new one is stored last.
    if ((state & GVIS_SELECTED) && !(cell->state & GVIS_SELECTED))
        m_SelectedCellMap.insert(key, CCellID(row, col));
    else if (!(state & GVIS_SELECTED) && (cell->state & GVIS_SELECTED))
        m_SelectedCellMap.remove(key);
    cell->state = state;
    return true;
}

bool CGridCtrl::AddCellState(int row, int col, uint32_t bits)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    // Changes the cell's bits but not m_SelectedCellMap, so a change of GVIS_SELECTED belongs in
    // SetCellState.
    cell->state |= bits;
    return true;
}

bool CGridCtrl::RemoveCellState(int row, int col, uint32_t bits)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    // Clears just the given bits: 0x09 without GVIS_FOCUSED (0x01) leaves 0x08. The selection map
    // is not touched here either.
    cell->state &= ~bits;
    return true;
}

bool CGridCtrl::SetCellFormat(int row, int col, uint32_t format)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->nFormat = format;
    return true;
}

uint32_t CGridCtrl::GetCellFormat(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->nFormat : 0;
}

bool CGridCtrl::SetCellBackColor(int row, int col, fw::ColorRef colour)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->crBkClr = colour;
    return true;
}

bool CGridCtrl::SetCellTextColor(int row, int col, fw::ColorRef colour)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->crFgClr = colour;
    return true;
}

fw::ColorRef CGridCtrl::GetCellBackColor(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->crBkClr : CLR_DEFAULT;
}

fw::ColorRef CGridCtrl::GetCellTextColor(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->crFgClr : CLR_DEFAULT;
}

bool CGridCtrl::SetCellFont(int row, int col, const QFont& font)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->lfFont = font;
    return true;
}

QFont CGridCtrl::GetCellFont(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->lfFont : m_Font;
}

void CGridCtrl::SetAllCellsBackColor(fw::ColorRef colour)
{
    // Covers the headers as well and replaces colours set on single cells. Cells added later start
    // with m_crDefaultCellBkColour instead.
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetColumnCount(); ++col)
            SetCellBackColor(row, col, colour);
}

// ---------------------------------------------------------------------------------------------
// Geometry

QPoint CGridCtrl::scrollPos() const
{
    // The geometry is handed the scroll position at each call, x from the horizontal bar and y
    // from the vertical one.
    return QPoint(GetScrollPos(Qt::Horizontal), GetScrollPos(Qt::Vertical));
}

CCellID CGridCtrl::GetTopLeftScrollCell() const
{
    return m_geo.TopLeftScrollCell(scrollPos());
}

CCellRange CGridCtrl::GetVisibleCellRange() const
{
    return m_geo.VisibleCellRange(viewport()->size(), scrollPos());
}

CCellRange CGridCtrl::GetFullyVisibleCellRange() const
{
    return m_geo.FullyVisibleCellRange(viewport()->size(), scrollPos());
}

bool CGridCtrl::GetCellTopLeft(int row, int col, QPoint& point) const
{
    return m_geo.CellTopLeft(row, col, scrollPos(), point);
}

bool CGridCtrl::GetCellBounds(int row, int col, QRect& rect) const
{
    // A column 80 pixels wide at x = 100 gives a width of 79, so the rectangle covers 100 to 178
    // and leaves out the column's last pixel, 179.
    QPoint origin;
    if (!GetCellTopLeft(row, col, origin))
        return false;
    // A Windows rectangle (right and bottom exclusive) of origin + size - 1, as a QRect whose
    // inclusive right and bottom are one less.
    rect = QRect(origin.x(), origin.y(), GetColumnPixelWidth(col) - 1, GetRowPixelHeight(row) - 1);
    return true;
}

CCellID CGridCtrl::CellFromPoint(const QPoint& point, bool allowHeadings) const
{
    return m_geo.CellFromPoint(point, allowHeadings, scrollPos());
}

bool CGridCtrl::IsCellOnScreen(int row, int col) const
{
    QPoint origin;
    if (!GetCellTopLeft(row, col, origin))
        return false;
    // Only the top left corner is compared with the right and bottom edges, so a cell cut off
    // there still counts as on screen.
    return origin.x() < viewport()->width() && origin.y() < viewport()->height();
}

int CGridCtrl::GetScrollPos(Qt::Orientation orientation) const
{
    return orientation == Qt::Vertical ? verticalScrollBar()->value() : horizontalScrollBar()->value();
}

int CGridCtrl::GetScrollMax(Qt::Orientation orientation) const
{
    // This is the maximum worked out by the geometry, not that of the Qt bar, whose range ends at
    // the Reachable value set in UpdateScrollBars.
    return orientation == Qt::Vertical ? m_nVScrollMax : m_nHScrollMax;
}

void CGridCtrl::UpdateScrollBars()
{
    if (!m_bAllowDraw || !m_bCreated)
        return;
    // The present ranges go in and the new ones come back in the same variables; when ScrollRanges
    // returns false, the members and the bars stay as they are.
    GridGeometry::ScrollRange vertical{m_nVScrollMax, m_nVPage}, horizontal{m_nHScrollMax, m_nHPage};
    if (!m_geo.ScrollRanges(viewport()->size(), scrollPos(), vertical, horizontal))
        return;
    m_nVScrollMax = vertical.max;
    m_nVPage = vertical.page;
    m_nHScrollMax = horizontal.max;
    m_nHPage = horizontal.page;
    // setRange can move a bar's value and so scroll the area before it returns; the flag is up for
    // just that time.
    m_bInScroll = true;
    verticalScrollBar()->setPageStep(std::max(m_nVPage, 1));
    // A Qt scroll bar's maximum is the highest position it can take, so the range is computed from
    // the maximum and the page together.
    verticalScrollBar()->setRange(0, GridGeometry::Reachable(m_nVScrollMax, m_nVPage));
    horizontalScrollBar()->setPageStep(std::max(m_nHPage, 1));
    horizontalScrollBar()->setRange(0, GridGeometry::Reachable(m_nHScrollMax, m_nHPage));
    m_bInScroll = false;
}

// ---------------------------------------------------------------------------------------------
// Separator lines

void CGridCtrl::SetColumnLineFlag(int col, unsigned int flag)
{
    // A column outside the grid is ignored here and reads as flag 0 in GetColumnLineFlag.
    if (col >= 0 && col < GetColumnCount())
        m_arColLineFlags[static_cast<size_t>(col)] = flag;
}

unsigned int CGridCtrl::GetColumnLineFlag(int col) const
{
    return col >= 0 && col < GetColumnCount() ? m_arColLineFlags[static_cast<size_t>(col)] : 0;
}
