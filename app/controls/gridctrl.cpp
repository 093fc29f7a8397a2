#include "gridctrl.h"

#include "inplaceedit.h"

#include <app/services/fehler.h>
#include <datalib/tsmstring.h>
#include <framework/bmpwriter.h>
#include <framework/controlid.h>
#include <framework/popupmenu.h>
#include <framework/textformat.h>
#include <framework/ui.h>
#include <framework/userexception.h>
#include <framework/wheelscroll.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTimerInterval = 25;

quint64 cellKey(int row, int col)
{
    return (static_cast<quint64>(static_cast<uint32_t>(col)) << 32) | static_cast<uint32_t>(row);
}

// The error routine: the language text with the failing operation in parentheses, under the
// program's name, then the user exception.
void fillSolid(QPainter* dc, const QRect& rect, fw::ColorRef colour)
{
    if (rect.isValid())
        dc->fillRect(rect, fw::toQColor(colour));
}

bool isNavigationKey(int key)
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

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation, font and colours

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols, QWidget* parent)
    : QAbstractScrollArea(parent)
{
    ResetSystemColours();
    m_crTextColour = m_crSysWindowText;
    m_crTextBkColour = m_crSysWindow;
    m_crGridBkColour = m_crSys3DShadow;
    m_crFixedTextColour = m_crSysWindowText;
    m_crFixedBkColour = m_crSys3DFace;

    m_nRowsPerWheelNotch = fw::wheelScrollLines();
    m_Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (QApplication::instance())
        m_Font = QApplication::font("QMessageBox");

    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { onScrollAction(Qt::Vertical, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { onScrollAction(Qt::Horizontal, action); });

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
    m_bCreated = true;

    m_arRowHeights.assign(static_cast<size_t>(m_nRows), 0);
    m_arColWidths.assign(static_cast<size_t>(m_nCols), 0);
    m_arRowLineFlags.assign(static_cast<size_t>(m_nRows), 0);
    m_arColLineFlags.assign(static_cast<size_t>(m_nCols), 0);
    // Creating the window applies the grid font, which measures the default sizes.
    OnSetFont();
    std::fill(m_arRowHeights.begin(), m_arRowHeights.end(), static_cast<uint32_t>(m_nDefCellHeight));
    std::fill(m_arColWidths.begin(), m_arColWidths.end(), static_cast<uint32_t>(m_nDefCellWidth));
    UpdateScrollBars();
    constexpr uint32_t kVisible = 0x10000000u, kBorder = 0x00800000u;
    if (!(dwStyle & kBorder))
        setFrameStyle(QFrame::NoFrame);
    setVisible((dwStyle & kVisible) != 0);
    return true;
}

void CGridCtrl::OnSetFont()
{
    m_Font = font();
    for (auto& row : m_RowData)
        for (auto& cell : row)
            cell->lfFont = m_Font;
    const QFontMetrics fm(m_Font);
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
    if (row > 0 && col >= 0 && col < m_nCols && static_cast<size_t>(row - 1) < m_RowData.size() &&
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
    SetCellState(row, col, 0);
    cell->szText.clear();
}

bool CGridCtrl::SetTotalRows(int n)
{
    if (n < 0)
        return false;
    if (n == m_nRows)
        return true;
    if (m_nFixedRows > n)
        m_nFixedRows = n;
    if (m_idCurrentCell.row >= n)
        m_idCurrentCell = CCellID();
    if (m_pEditor && m_pEditor->row() >= n)
        EndEditing();

    const int old = m_nRows;
    for (int row = n; row < old; ++row)
        for (int col = 0; col < m_nCols; ++col)
            ReleaseCell(GetCell(row, col), row, col);
    m_RowData.resize(static_cast<size_t>(n));
    m_nRows = n;
    m_arRowHeights.resize(static_cast<size_t>(n), static_cast<uint32_t>(m_nDefCellHeight));
    m_arRowLineFlags.resize(static_cast<size_t>(n), 0);
    for (int row = old; row < n; ++row) {
        auto& cells = m_RowData[static_cast<size_t>(row)];
        cells.reserve(static_cast<size_t>(m_nCols));
        for (int col = 0; col < m_nCols; ++col)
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
    if (n == m_nCols)
        return true;
    if (m_nFixedCols > n)
        m_nFixedCols = n;
    if (m_idCurrentCell.col >= n)
        m_idCurrentCell = CCellID();
    if (m_pEditor && m_pEditor->column() >= n)
        EndEditing();

    const int old = m_nCols;
    for (int row = 0; row < m_nRows; ++row)
        for (int col = n; col < old; ++col)
            ReleaseCell(GetCell(row, col), row, col);
    m_nCols = n;
    m_arColWidths.resize(static_cast<size_t>(n), static_cast<uint32_t>(m_nDefCellWidth));
    m_arColLineFlags.resize(static_cast<size_t>(n), 0);
    for (int row = 0; row < m_nRows; ++row) {
        auto& cells = m_RowData[static_cast<size_t>(row)];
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
    if (n > m_nRows && !SetTotalRows(n))
        return false;
    if (m_idCurrentCell.row >= 0 && m_idCurrentCell.row < n) {
        RemoveCellState(m_idCurrentCell.row, m_idCurrentCell.col, GVIS_FOCUSED);
        m_idCurrentCell = CCellID();
    }
    m_nFixedRows = n;
    if (m_bAllowDraw)
        viewport()->update();
    return true;
}

bool CGridCtrl::SetHeaderColumns(int n)
{
    if (n < 0)
        return false;
    if (n > m_nCols && !SetTotalColumns(n))
        return false;
    if (m_idCurrentCell.col >= 0 && m_idCurrentCell.col < n) {
        RemoveCellState(m_idCurrentCell.row, m_idCurrentCell.col, GVIS_FOCUSED);
        m_idCurrentCell = CCellID();
    }
    m_nFixedCols = n;
    if (m_bAllowDraw)
        viewport()->update();
    return true;
}

int CGridCtrl::GetRowPixelHeight(int row) const
{
    if (row < 0 || row >= m_nRows)
        return -1;
    return static_cast<int>(m_arRowHeights[static_cast<size_t>(row)]);
}

int CGridCtrl::GetColumnPixelWidth(int col) const
{
    if (col < 0 || col >= m_nCols)
        return -1;
    return static_cast<int>(m_arColWidths[static_cast<size_t>(col)]);
}

bool CGridCtrl::SetRowPixelHeight(int row, int height)
{
    if (row < 0 || row >= m_nRows || height < 0)
        return false;
    m_arRowHeights[static_cast<size_t>(row)] = static_cast<uint32_t>(height);
    return true;
}

bool CGridCtrl::SetColumnPixelWidth(int col, int width)
{
    if (col < 0 || col >= m_nCols || width < 0)
        return false;
    m_arColWidths[static_cast<size_t>(col)] = static_cast<uint32_t>(width);
    return true;
}

int CGridCtrl::GetHeaderHeight() const
{
    int h = 0;
    for (int row = 0; row < m_nFixedRows; ++row)
        h += GetRowPixelHeight(row);
    return h;
}

int CGridCtrl::GetHeaderWidth() const
{
    int w = 0;
    for (int col = 0; col < m_nFixedCols; ++col)
        w += GetColumnPixelWidth(col);
    return w;
}

int CGridCtrl::GetTotalHeight() const
{
    int h = 0;
    for (int row = 0; row < m_nRows; ++row)
        h += GetRowPixelHeight(row);
    return h;
}

int CGridCtrl::GetTotalWidth() const
{
    int w = 0;
    for (int col = 0; col < m_nCols; ++col)
        w += GetColumnPixelWidth(col);
    return w;
}

bool CGridCtrl::FitColumnToContents(int col)
{
    if (col < 0 || col >= m_nCols)
        return false;
    int width = 0;
    for (int row = 0; row < m_nRows; ++row)
        width = std::max(width, MeasureCell(row, col).width());
    m_arColWidths[static_cast<size_t>(col)] = static_cast<uint32_t>(width);
    UpdateScrollBars();
    return true;
}

bool CGridCtrl::FitRowToContents(int row)
{
    if (row < 0 || row >= m_nRows)
        return false;
    int height = 0;
    for (int col = 0; col < m_nCols; ++col)
        height = std::max(height, MeasureCell(row, col).height());
    m_arRowHeights[static_cast<size_t>(row)] = static_cast<uint32_t>(height);
    UpdateScrollBars();
    return true;
}

namespace {

// Spreads d pixels over the sizes: d / n each (toward zero), then one more pixel for each of
// the first |d| mod n entries in the direction of d. No size goes below zero.
void stretch(std::vector<uint32_t>& sizes, int d)
{
    const int n = static_cast<int>(sizes.size());
    if (n < 1)
        return;
    const int each = d / n;
    for (int i = 0; i < n; ++i) {
        int size = static_cast<int>(sizes[static_cast<size_t>(i)]) + each;
        if (d >= 1 && i < d % n)
            ++size;
        else if (d < 1 && i < (-d) % n)
            --size;
        sizes[static_cast<size_t>(i)] = static_cast<uint32_t>(std::max(size, 0));
    }
}

} // namespace

void CGridCtrl::StretchColumnsToFit()
{
    if (m_nCols < 1)
        return;
    stretch(m_arColWidths, viewport()->width() - GetTotalWidth());
    if (m_bAllowDraw)
        viewport()->update();
}

void CGridCtrl::StretchRowsToFit()
{
    if (m_nRows < 1)
        return;
    stretch(m_arRowHeights, viewport()->height() - GetTotalHeight());
    if (m_bAllowDraw)
        viewport()->update();
}

void CGridCtrl::StretchToFit()
{
    StretchColumnsToFit();
    StretchRowsToFit();
    UpdateScrollBars();
    StretchColumnsToFit();
}

void CGridCtrl::DeleteAllCells()
{
    EndEditing();
    m_SelectedCellMap.clear();
    m_PrevSelectedCellMap.clear();
    m_idCurrentCell = CCellID();
    m_RowData.clear();
    m_arRowHeights.clear();
    m_arColWidths.clear();
    m_arRowLineFlags.clear();
    m_arColLineFlags.clear();
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    UpdateScrollBars();
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Cells

CGridCell* CGridCtrl::GetCell(int row, int col) const
{
    if (!IsValid(row, col))
        return nullptr;
    return m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
}

bool CGridCtrl::SetCellText(int row, int col, const QString& text)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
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
    cell->state |= bits;
    return true;
}

bool CGridCtrl::RemoveCellState(int row, int col, uint32_t bits)
{
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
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

// ---------------------------------------------------------------------------------------------
// Geometry

CCellID CGridCtrl::GetTopLeftScrollCell() const
{
    const int vpos = GetScrollPos(Qt::Vertical);
    const int hpos = GetScrollPos(Qt::Horizontal);
    int row = m_nFixedRows, top = 0;
    while (top < vpos && row < m_nRows - 1)
        top += GetRowPixelHeight(row++);
    int col = m_nFixedCols, left = 0;
    while (left < hpos && col < m_nCols - 1)
        left += GetColumnPixelWidth(col++);
    return CCellID(row, col);
}

CCellRange CGridCtrl::GetVisibleCellRange() const
{
    const CCellID topLeft = GetTopLeftScrollCell();
    const int clientH = viewport()->height(), clientW = viewport()->width();
    int bottom = GetHeaderHeight(), maxRow = topLeft.row - 1;
    for (int row = topLeft.row; row < m_nRows && bottom < clientH; ++row) {
        bottom += GetRowPixelHeight(row);
        maxRow = row;
    }
    int right = GetHeaderWidth(), maxCol = topLeft.col - 1;
    for (int col = topLeft.col; col < m_nCols && right < clientW; ++col) {
        right += GetColumnPixelWidth(col);
        maxCol = col;
    }
    return CCellRange(topLeft.row, topLeft.col, maxRow, maxCol);
}

CCellRange CGridCtrl::GetFullyVisibleCellRange() const
{
    const CCellID topLeft = GetTopLeftScrollCell();
    const int clientH = viewport()->height(), clientW = viewport()->width();
    int bottom = GetHeaderHeight(), maxRow = topLeft.row - 1;
    for (int row = topLeft.row; row < m_nRows; ++row) {
        bottom += GetRowPixelHeight(row);
        if (bottom > clientH)
            break;
        maxRow = row;
    }
    int right = GetHeaderWidth(), maxCol = topLeft.col - 1;
    for (int col = topLeft.col; col < m_nCols; ++col) {
        right += GetColumnPixelWidth(col);
        if (right > clientW)
            break;
        maxCol = col;
    }
    return CCellRange(topLeft.row, topLeft.col, maxRow, maxCol);
}

bool CGridCtrl::GetCellTopLeft(int row, int col, QPoint& point) const
{
    if (!IsValid(row, col))
        return false;
    const CCellID topLeft = GetTopLeftScrollCell();
    if ((col >= m_nFixedCols && col < topLeft.col) || (row >= m_nFixedRows && row < topLeft.row))
        return false;
    int x = 0;
    if (col < m_nFixedCols) {
        for (int i = 0; i < col; ++i)
            x += GetColumnPixelWidth(i);
    } else {
        x = GetHeaderWidth();
        for (int i = topLeft.col; i < col; ++i)
            x += GetColumnPixelWidth(i);
    }
    int y = 0;
    if (row < m_nFixedRows) {
        for (int i = 0; i < row; ++i)
            y += GetRowPixelHeight(i);
    } else {
        y = GetHeaderHeight();
        for (int i = topLeft.row; i < row; ++i)
            y += GetRowPixelHeight(i);
    }
    point = QPoint(x, y);
    return true;
}

bool CGridCtrl::GetCellBounds(int row, int col, QRect& rect) const
{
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
    const CCellID topLeft = GetTopLeftScrollCell();
    CCellID cell;
    const int fixedW = GetHeaderWidth();
    if (point.x() < 0 || (!allowHeadings && point.x() < fixedW)) {
        cell.col = -1;
    } else if (point.x() < fixedW) {
        int x = 0, col = 0;
        for (; col < m_nFixedCols; ++col) {
            x += GetColumnPixelWidth(col);
            if (x > point.x())
                break;
        }
        cell.col = col;
    } else {
        int x = fixedW, col = topLeft.col;
        for (; col < m_nCols; ++col) {
            x += GetColumnPixelWidth(col);
            if (x > point.x())
                break;
        }
        cell.col = col;
    }
    const int fixedH = GetHeaderHeight();
    if (point.y() < 0 || (!allowHeadings && point.y() < fixedH)) {
        cell.row = -1;
    } else if (point.y() < fixedH) {
        int y = 0, row = 0;
        for (; row < m_nFixedRows; ++row) {
            y += GetRowPixelHeight(row);
            if (y > point.y())
                break;
        }
        cell.row = row;
    } else {
        int y = fixedH, row = topLeft.row;
        for (; row < m_nRows; ++row) {
            y += GetRowPixelHeight(row);
            if (y > point.y())
                break;
        }
        cell.row = row;
    }
    if (cell.col >= m_nCols)
        cell.col = -1;
    if (cell.row >= m_nRows)
        cell.row = -1;
    return cell;
}

bool CGridCtrl::IsCellOnScreen(int row, int col) const
{
    QPoint origin;
    if (!GetCellTopLeft(row, col, origin))
        return false;
    return origin.x() < viewport()->width() && origin.y() < viewport()->height();
}

int CGridCtrl::GetScrollPos(Qt::Orientation orientation) const
{
    return orientation == Qt::Vertical ? verticalScrollBar()->value() : horizontalScrollBar()->value();
}

int CGridCtrl::GetScrollMax(Qt::Orientation orientation) const
{
    return orientation == Qt::Vertical ? m_nVScrollMax : m_nHScrollMax;
}

void CGridCtrl::UpdateScrollBars()
{
    if (!m_bAllowDraw || !m_bCreated)
        return;
    const int fixedW = GetHeaderWidth(), fixedH = GetHeaderHeight();
    const QRect area(fixedW, fixedH, viewport()->width() - fixedW, viewport()->height() - fixedH);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    if (GetFullyVisibleCellRange().IsValid()) {
        m_nHPage = area.width();
        m_nVPage = area.height();
    }
    const int totalH = GetTotalHeight() - fixedH, totalW = GetTotalWidth() - fixedW;
    m_nVScrollMax = totalH - 1 > area.height() ? totalH - 1 : 0;
    m_nHScrollMax = totalW - 1 > area.width() ? totalW - 1 : 0;
    // A Windows scroll bar with a page reaches its maximum less the page plus one.
    const auto reachable = [](int max, int page) {
        return max > 0 ? std::max(0, max - std::max(page, 1) + 1) : 0;
    };
    m_bInScroll = true;
    verticalScrollBar()->setPageStep(std::max(m_nVPage, 1));
    verticalScrollBar()->setRange(0, reachable(m_nVScrollMax, m_nVPage));
    horizontalScrollBar()->setPageStep(std::max(m_nHPage, 1));
    horizontalScrollBar()->setRange(0, reachable(m_nHScrollMax, m_nHPage));
    m_bInScroll = false;
}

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

void CGridCtrl::setScrollPos(Qt::Orientation orientation, int pos)
{
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    m_bInScroll = true;
    bar->setValue(pos);
    m_bInScroll = false;
}

void CGridCtrl::invalidateNormalArea()
{
    viewport()->update(QRect(GetHeaderWidth(), GetHeaderHeight(), viewport()->width(), viewport()->height()));
}

void CGridCtrl::scrollBar(Qt::Orientation orientation, int code, int trackPos)
{
    if (!hasFocus())
        TakeFocus();
    const bool vertical = orientation == Qt::Vertical;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int pos = bar->value();
    const int max = bar->maximum();
    const CCellID topLeft = GetTopLeftScrollCell();
    const int fixedW = GetHeaderWidth(), fixedH = GetHeaderHeight();
    const QRect normalArea(fixedW, fixedH, viewport()->width() - fixedW, viewport()->height() - fixedH);
    // Moves the painted cells by the distance between the old and the new first visible cell.
    const auto scrollArea = [&](const CCellID& before) {
        const CCellID after = GetTopLeftScrollCell();
        int d = 0;
        if (vertical) {
            for (int r = std::min(before.row, after.row); r < std::max(before.row, after.row); ++r)
                d += GetRowPixelHeight(r);
            if (after.row > before.row)
                d = -d;
            if (d != 0)
                viewport()->scroll(0, d, normalArea);
        } else {
            for (int c = std::min(before.col, after.col); c < std::max(before.col, after.col); ++c)
                d += GetColumnPixelWidth(c);
            if (after.col > before.col)
                d = -d;
            if (d != 0)
                viewport()->scroll(d, 0, normalArea);
        }
    };
    const int clientExtent = vertical ? viewport()->height() - fixedH : viewport()->width() - fixedW;
    switch (code) {
    case SB_LINEUP: {
        const int first = vertical ? m_nFixedRows : m_nFixedCols;
        const int index = vertical ? topLeft.row : topLeft.col;
        if (pos > 0 && index > first) {
            const int size = vertical ? GetRowPixelHeight(index - 1) : GetColumnPixelWidth(index - 1);
            setScrollPos(orientation, std::max(0, pos - size));
            scrollArea(topLeft);
        }
        break;
    }
    case SB_LINEDOWN:
        if (pos < max) {
            const int size = vertical ? GetRowPixelHeight(topLeft.row) : GetColumnPixelWidth(topLeft.col);
            setScrollPos(orientation, std::min(max, pos + std::max(size, 0)));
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

void CGridCtrl::onScrollAction(Qt::Orientation orientation, int action)
{
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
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

void CGridCtrl::scrollContentsBy(int, int)
{
    if (!m_bInScroll)
        viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void CGridCtrl::AllowRedraw(bool allow, bool updateScrollBars)
{
    if (allow && !m_bAllowDraw)
        viewport()->update();
    m_bAllowDraw = allow;
    if (updateScrollBars)
        UpdateScrollBars();
}

void CGridCtrl::InvalidateCell(const CCellID& cell)
{
    if (!m_bCreated || !m_bAllowDraw || !IsValid(cell) || !IsCellOnScreen(cell.row, cell.col))
        return;
    QRect rect;
    if (GetCellBounds(cell.row, cell.col, rect))
        viewport()->update(rect.adjusted(0, 0, 1, 1));
}

bool CGridCtrl::RedrawSingleCell(int row, int col, QPainter* dc)
{
    if (!IsValid(row, col))
        return false;
    QRect rect;
    if (!GetCellBounds(row, col, rect))
        return false;
    if (!dc) {
        // Widgets paint only in their paint event: the cell is invalidated.
        InvalidateCell(CCellID(row, col));
        return true;
    }
    if (row < m_nFixedRows || col < m_nFixedCols)
        return PaintFixedCell(dc, row, col, rect, true);
    const bool result = PaintCell(dc, row, col, rect, true);
    QPen pen(fw::toQColor(m_crGridLineColour), 0);
    dc->save();
    dc->setPen(pen);
    const int right = rect.right() + 1, bottom = rect.bottom() + 1;
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ)
        dc->drawLine(rect.left(), bottom, right + 1, bottom);
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT)
        dc->drawLine(right, rect.top(), right, bottom + 1);
    dc->restore();
    return result;
}

void CGridCtrl::paintEvent(QPaintEvent* event)
{
    QPainter dc(viewport());
    dc.setClipRegion(event->region());
    PaintGrid(&dc);
    if (m_bShowSizingLine && m_bAllowDraw) {
        // The line that follows the divider while a row or column is sized.
        dc.setClipping(false);
        dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        if (m_MouseMode == MOUSE_SIZING_COL)
            dc.fillRect(QRect(m_LastMousePoint.x(), 0, 2, viewport()->height()), Qt::white);
        else if (m_MouseMode == MOUSE_SIZING_ROW)
            dc.fillRect(QRect(0, m_LastMousePoint.y(), viewport()->width(), 2), Qt::white);
    }
}

void CGridCtrl::PaintGrid(QPainter* dc)
{
    const QRect client(0, 0, viewport()->width(), viewport()->height());
    const QRect clipBox = dc->hasClipping() ? dc->clipBoundingRect().toAlignedRect() & client : client;
    if (clipBox.isEmpty())
        return;
    const int fixedW = GetHeaderWidth(), fixedH = GetHeaderHeight();
    const CCellRange visible = GetVisibleCellRange();

    // Right and bottom of the visible cells.
    int visRight = fixedW, visBottom = fixedH;
    for (int col = visible.GetMinCol(); col <= visible.GetMaxCol() && col >= 0; ++col)
        visRight += GetColumnPixelWidth(col);
    for (int row = visible.GetMinRow(); row <= visible.GetMaxRow() && row >= 0; ++row)
        visBottom += GetRowPixelHeight(row);
    if (m_nCols == 0)
        visRight = 0;
    if (m_nRows == 0)
        visBottom = 0;
    visRight = std::min(visRight, client.width());
    visBottom = std::min(visBottom, client.height());

    // Background: grid background outside the cells, fixed background under the headings and
    // the text background under the normal cells.
    fillSolid(dc, clipBox, m_crGridBkColour);
    fillSolid(dc, QRect(0, 0, std::min(fixedW, visRight), visBottom) & clipBox, m_crFixedBkColour);
    fillSolid(dc, QRect(0, 0, visRight, std::min(fixedH, visBottom)) & clipBox, m_crFixedBkColour);
    fillSolid(dc, QRect(fixedW, fixedH, visRight - fixedW, visBottom - fixedH) & clipBox, m_crTextBkColour);

    const auto paintOne = [&](int row, int col, int x, int y, bool fixed) {
        const QRect full(x, y, GetColumnPixelWidth(col), GetRowPixelHeight(row));
        if (!full.intersects(clipBox))
            return;
        const QRect rect(x, y, full.width() - 1, full.height() - 1);
        if (fixed)
            PaintFixedCell(dc, row, col, rect, false);
        else
            PaintCell(dc, row, col, rect, false);
    };

    // Corner cells.
    int y = 0;
    for (int row = 0; row < m_nFixedRows; ++row) {
        int x = 0;
        for (int col = 0; col < m_nFixedCols; ++col) {
            paintOne(row, col, x, y, true);
            x += GetColumnPixelWidth(col);
        }
        y += GetRowPixelHeight(row);
    }
    if (visible.GetMinRow() >= 0 && visible.GetMaxRow() >= visible.GetMinRow()) {
        // Heading columns of the visible rows.
        y = fixedH;
        for (int row = visible.GetMinRow(); row <= visible.GetMaxRow(); ++row) {
            int x = 0;
            for (int col = 0; col < m_nFixedCols; ++col) {
                paintOne(row, col, x, y, true);
                x += GetColumnPixelWidth(col);
            }
            y += GetRowPixelHeight(row);
        }
    }
    if (visible.GetMinCol() >= 0 && visible.GetMaxCol() >= visible.GetMinCol()) {
        // Heading rows of the visible columns.
        y = 0;
        for (int row = 0; row < m_nFixedRows; ++row) {
            int x = fixedW;
            for (int col = visible.GetMinCol(); col <= visible.GetMaxCol(); ++col) {
                paintOne(row, col, x, y, true);
                x += GetColumnPixelWidth(col);
            }
            y += GetRowPixelHeight(row);
        }
    }
    if (!visible.IsValid())
        return;
    // Normal cells.
    y = fixedH;
    for (int row = visible.GetMinRow(); row <= visible.GetMaxRow(); ++row) {
        int x = fixedW;
        for (int col = visible.GetMinCol(); col <= visible.GetMaxCol(); ++col) {
            paintOne(row, col, x, y, false);
            x += GetColumnPixelWidth(col);
        }
        y += GetRowPixelHeight(row);
    }

    // Grid lines, twice as wide after a column or row whose separator flag is 1.
    dc->save();
    QPen thin(fw::toQColor(m_crGridLineColour), 0);
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT) {
        int x = fixedW;
        for (int col = visible.GetMinCol(); col <= visible.GetMaxCol(); ++col) {
            x += GetColumnPixelWidth(col);
            if (m_arColLineFlags[static_cast<size_t>(col)] == 1) {
                // Two pixels wide, ending on the column's last pixel.
                dc->fillRect(QRect(x - 2, fixedH, 2, visBottom - fixedH), fw::toQColor(m_crGridLineColour));
            } else {
                dc->setPen(thin);
                dc->drawLine(x - 1, fixedH, x - 1, visBottom - 1);
            }
        }
    }
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ) {
        int yy = fixedH;
        for (int row = visible.GetMinRow(); row <= visible.GetMaxRow(); ++row) {
            yy += GetRowPixelHeight(row);
            if (m_arRowLineFlags[static_cast<size_t>(row)] == 1) {
                dc->fillRect(QRect(fixedW, yy - 2, visRight - fixedW, 2), fw::toQColor(m_crGridLineColour));
            } else {
                dc->setPen(thin);
                dc->drawLine(fixedW, yy - 1, visRight - 1, yy - 1);
            }
        }
    }
    dc->restore();
}

bool CGridCtrl::PaintFixedCell(QPainter* dc, int row, int col, QRect rect, bool)
{
    const CGridCell* cell = GetCell(row, col);
    if (!m_bAllowDraw || !cell)
        return false;
    fillSolid(dc, rect, cell->crBkClr == CLR_DEFAULT ? m_crFixedBkColour : cell->crBkClr);
    const fw::ColorRef textColour = cell->crFgClr == CLR_DEFAULT ? m_crFixedTextColour : cell->crFgClr;
    dc->save();
    QFont font = cell->lfFont;
    const bool inFocusLine =
        m_idCurrentCell.IsValid() && (m_idCurrentCell.row == row || m_idCurrentCell.col == col);
    if (inFocusLine)
        font.setWeight(QFont::DemiBold);

    const QRect full = rect.adjusted(0, 0, 1, 1);
    if (inFocusLine) {
        // Pressed: a sunken inner edge.
        const QColor dark = sysColour(QPalette::Shadow), light = sysColour(QPalette::Light);
        dc->fillRect(QRect(full.left(), full.top(), full.width(), 1), dark);
        dc->fillRect(QRect(full.left(), full.top(), 1, full.height()), dark);
        dc->fillRect(QRect(full.left(), full.bottom(), full.width(), 1), light);
        dc->fillRect(QRect(full.right(), full.top(), 1, full.height()), light);
        rect = full.adjusted(1, 1, -1, -1);
    } else {
        // Raised: highlight along the top and left, dark shadow along the right and bottom.
        const QColor light = sysColour(QPalette::Light), dark = sysColour(QPalette::Shadow);
        dc->fillRect(QRect(full.left(), full.top(), full.width(), 1), light);
        dc->fillRect(QRect(full.left(), full.top(), 1, full.height()), light);
        dc->fillRect(QRect(full.right(), full.top(), 1, full.height()), dark);
        dc->fillRect(QRect(full.left(), full.bottom(), full.width(), 1), dark);
        rect = rect.adjusted(1, 1, -1, -1);
    }
    rect.adjust(m_nMargin, 0, -m_nMargin, 0);
    dc->setFont(font);
    dc->setPen(fw::toQColor(textColour));
    dc->drawText(rect, fw::toQtTextFlags(cell->nFormat), cell->szText);
    dc->restore();
    return true;
}

bool CGridCtrl::PaintCell(QPainter* dc, int row, int col, QRect rect, bool)
{
    const CGridCell* cell = GetCell(row, col);
    if (!m_bAllowDraw || !cell)
        return false;
    const fw::ColorRef bk = cell->crBkClr == CLR_DEFAULT ? m_crTextBkColour : cell->crBkClr;
    fw::ColorRef textColour = cell->crFgClr == CLR_DEFAULT ? m_crTextColour : cell->crFgClr;
    dc->save();
    if (cell->state & GVIS_FOCUSED) {
        fillSolid(dc, rect.adjusted(0, 0, 1, 1), bk);
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(Qt::NoBrush);
        dc->drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    } else if (cell->state & GVIS_SELECTED) {
        dc->fillRect(rect, sysColour(QPalette::Highlight));
        textColour = fw::toColorRef(sysColour(QPalette::HighlightedText));
    } else {
        fillSolid(dc, rect, bk);
    }
    if (cell->state & GVIS_DROPHILITED) {
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(Qt::NoBrush);
        dc->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    rect.adjust(m_nMargin, 0, -m_nMargin, 0);
    dc->setFont(cell->lfFont);
    dc->setPen(fw::toQColor(textColour));
    dc->drawText(rect, fw::toQtTextFlags(cell->nFormat), cell->szText);
    dc->restore();
    return true;
}

QSize CGridCtrl::MeasureCell(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    if (!cell)
        return QSize(0, 0);
    QFont font = cell->lfFont;
    if (row < m_nFixedRows || col < m_nFixedCols)
        font.setWeight(QFont::DemiBold);
    // The text extent of one line, as the text is drawn.
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(cell->szText);
    const int height = fm.height();
    return QSize(width + 4 * m_nMargin, height + 2 * m_nMargin);
}

// ---------------------------------------------------------------------------------------------
// Selection and focus

void CGridCtrl::RepaintFixedCellsOf(int row, int col, bool rowChanged, bool colChanged)
{
    if (colChanged)
        for (int r = 0; r < m_nFixedRows; ++r)
            InvalidateCell(CCellID(r, col));
    if (rowChanged)
        for (int c = 0; c < m_nFixedCols; ++c)
            InvalidateCell(CCellID(row, c));
}

CCellID CGridCtrl::ChangeFocusCell(int row, int col)
{
    const CCellID old = m_idCurrentCell;
    const CCellID next(row, col);
    if (next == old)
        return old;
    m_idCurrentCell = next;
    if (IsValid(old)) {
        emit gridNotify(GVN_ITEMCHANGING, old.row, old.col);
        RemoveCellState(old.row, old.col, GVIS_FOCUSED);
        InvalidateCell(old);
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

void CGridCtrl::SelectRange(int minRow, int minCol, int maxRow, int maxCol, bool)
{
    if (!m_bEnableSelection)
        return;
    const CCellRange range(minRow, minCol, maxRow, maxCol);
    const auto selected = m_SelectedCellMap;
    for (const CCellID& cell : selected) {
        SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) & ~GVIS_SELECTED);
        if (!range.InRange(cell))
            InvalidateCell(cell);
    }
    if (!m_bSingleRowSelection) {
        for (const CCellID& cell : std::as_const(m_PrevSelectedCellMap)) {
            if (!IsValid(cell))
                continue;
            SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GVIS_SELECTED);
            InvalidateCell(cell);
        }
    }
    if (minRow < 0 || minCol < 0 || maxRow < 0 || maxCol < 0 || maxRow >= m_nRows || maxCol >= m_nCols ||
        minRow > maxRow || minCol > maxCol)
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
        SelectRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

void CGridCtrl::SpanColumns(const CCellID& cell)
{
    if (!m_bEnableSelection || !IsValid(cell) || cell.col < m_nFixedCols)
        return;
    SelectRange(m_nFixedRows, std::min(m_SelectionStartCell.col, cell.col), m_nRows - 1,
                std::max(m_SelectionStartCell.col, cell.col));
}

void CGridCtrl::SpanRows(const CCellID& cell)
{
    if (!m_bEnableSelection || !IsValid(cell) || cell.row < m_nFixedRows)
        return;
    if (m_bListMode && m_bSingleRowSelection)
        SelectRange(cell.row, m_nFixedCols, cell.row, m_nCols - 1);
    else
        SelectRange(std::min(m_SelectionStartCell.row, cell.row), m_nFixedCols,
                    std::max(m_SelectionStartCell.row, cell.row), m_nCols - 1);
}

void CGridCtrl::SpanCells(const CCellID& cell)
{
    if (!m_bEnableSelection || !IsValid(cell) || cell.row < m_nFixedRows || cell.col < m_nFixedCols)
        return;
    SelectRange(std::min(m_SelectionStartCell.row, cell.row), std::min(m_SelectionStartCell.col, cell.col),
                std::max(m_SelectionStartCell.row, cell.row), std::max(m_SelectionStartCell.col, cell.col));
}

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

CCellRange CGridCtrl::GetSelectionBounds() const
{
    if (m_SelectedCellMap.isEmpty())
        return CCellRange(m_nRows, m_nCols, -1, -1);
    int minRow = m_nRows, minCol = m_nCols, maxRow = -1, maxCol = -1;
    for (const CCellID& cell : m_SelectedCellMap) {
        minRow = std::min(minRow, cell.row);
        minCol = std::min(minCol, cell.col);
        maxRow = std::max(maxRow, cell.row);
        maxCol = std::max(maxCol, cell.col);
    }
    return CCellRange(minRow, minCol, maxRow, maxCol);
}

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
    if (col >= m_nFixedCols && visible.GetMinCol() >= 0) {
        for (int i = visible.GetMaxCol(); i < col; ++i)
            OnHScroll(SB_LINEDOWN);
        for (int i = col; i < visible.GetMinCol(); ++i)
            OnHScroll(SB_LINEUP);
    }
    if (row >= m_nFixedRows && visible.GetMinRow() >= 0) {
        for (int i = visible.GetMaxRow(); i < row; ++i)
            OnVScroll(SB_LINEDOWN);
        for (int i = row; i < visible.GetMinRow(); ++i)
            OnVScroll(SB_LINEUP);
    }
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
    if (row < 1 || col < 1) {
        m_bModified = modified;
    } else if (modified) {
        AddCellState(row, col, GVIS_MODIFIED);
        m_bModified = true;
    } else {
        RemoveCellState(row, col, GVIS_MODIFIED);
    }
    if (!m_bModified)
        for (auto& cells : m_RowData)
            for (auto& cell : cells)
                cell->state &= ~GVIS_MODIFIED;
}

void CGridCtrl::SwapRows(int a, int b)
{
    std::swap(m_RowData[static_cast<size_t>(a)], m_RowData[static_cast<size_t>(b)]);
    std::swap(m_arRowHeights[static_cast<size_t>(a)], m_arRowHeights[static_cast<size_t>(b)]);
}

void CGridCtrl::SortRows(int col, bool ascending, int low, int high)
{
    // Quicksort with the middle row's text as the pivot; bounded by the range, as each pass
    // shrinks it.
    while (low < high) {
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
                ++lo;
                --hi;
            }
        }
        // Recurse into the smaller part, loop over the larger one.
        if (hi - low < high - lo) {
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
    ResetSelection();
    if (col < 0 || col >= m_nCols || m_nRows - m_nFixedRows < 2)
        return;
    SortRows(col, ascending, m_nFixedRows, m_nRows - 1);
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
    if (m_pEditor == editor)
        editor->SendEndEdit();
}

void CGridCtrl::BeginCellEdit(int row, int col, int key)
{
    if (!IsValid(row, col))
        return;
    ScrollCellIntoView(row, col);
    if (!CanEditCell(row, col) || !IsCellOnScreen(row, col))
        return;
    QRect rect;
    if (!GetCellBounds(row, col, rect))
        return;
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
    if (m_pEditor)
        m_pEditor->SendEndEdit();
    m_pEditor = new CInPlaceEdit(this, rect, style, id, row, col, text, key);
}

void CGridCtrl::FinishCellEdit(int row, int col, const QString& text)
{
    if (text == GetCellText(row, col))
        return;
    SetModifiedFlag(true, row, col);
    SetCellText(row, col, text);
}

void CGridCtrl::OnEndInPlaceEdit(const GV_DISPINFO& info)
{
    m_pEditor = nullptr;
    FinishCellEdit(info.row, info.col, info.szText);
    InvalidateCell(CCellID(info.row, info.col));
    emit gridNotify(GVN_ENDLABELEDIT, info.row, info.col);
    const int key = info.lParam;
    if (isNavigationKey(key)) {
        const CCellID before = m_idCurrentCell;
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
        m_MouseMode = cell.col < m_nFixedCols ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
        ExtendSelection(cell);
        return;
    }
    if (!m_bSortOnClick)
        return;
    fw::WaitCursor wait;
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
    m_MouseMode = cell.row < m_nFixedRows ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
    ExtendSelection(cell);
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool CGridCtrl::MouseOverColumnResizeArea(const QPoint& point) const
{
    if (point.y() >= GetHeaderHeight())
        return false;
    const CCellID cell = CellFromPoint(point);
    QPoint start;
    if (!GetCellTopLeft(cell.row, cell.col, start))
        return false;
    const int endX = start.x() + GetColumnPixelWidth(cell.col);
    return (point.x() - start.x() <= m_nResizeCaptureRange && cell.col != 0) ||
           endX - point.x() <= m_nResizeCaptureRange;
}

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

void CGridCtrl::KillDragTimer()
{
    if (m_nTimerID != 0) {
        killTimer(m_nTimerID);
        m_nTimerID = 0;
    }
}

void CGridCtrl::OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    m_LeftClickDownPoint = point;
    m_LeftClickDownCell = CellFromPoint(point);
    if (!IsValid(m_LeftClickDownCell))
        return;
    m_SelectionStartCell = (modifiers & Qt::ShiftModifier) ? m_idCurrentCell : m_LeftClickDownCell;
    TakeFocus();
    if (m_LeftClickDownCell == m_idCurrentCell) {
        m_MouseMode = MOUSE_PREPARE_EDIT;
        return;
    }
    if (m_MouseMode != MOUSE_OVER_COL_DIVIDE && m_MouseMode != MOUSE_OVER_ROW_DIVIDE) {
        ChangeFocusCell(-1, -1);
        ChangeFocusCell(std::max(m_LeftClickDownCell.row, m_nFixedRows),
                        std::max(m_LeftClickDownCell.col, m_nFixedCols));
    }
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
        if (GetCellTopLeft(m_LeftClickDownCell.row, m_LeftClickDownCell.col, start) &&
            point.x() - start.x() <= m_nResizeCaptureRange && m_LeftClickDownCell.col > 0)
            m_nSizingIndex = m_LeftClickDownCell.col - 1;
        else
            m_nSizingIndex = m_LeftClickDownCell.col;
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

    m_PrevSelectedCellMap.clear();
    if (modifiers & Qt::ControlModifier)
        m_PrevSelectedCellMap = m_SelectedCellMap;

    if (m_LeftClickDownCell.row < m_nFixedRows) {
        HandleFixedRowClick(m_LeftClickDownCell);
    } else if (m_LeftClickDownCell.col < m_nFixedCols) {
        HandleFixedColumnClick(m_LeftClickDownCell);
    } else {
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        ExtendSelection(m_LeftClickDownCell);
    }
    if (m_nTimerID == 0)
        m_nTimerID = startTimer(kTimerInterval);
    m_LastMousePoint = point;
}

void CGridCtrl::OnMouseMove(const QPoint& point, Qt::MouseButtons buttons)
{
    if ((buttons & Qt::LeftButton) && m_MouseMode != MOUSE_NOTHING) {
        if (IsValid(m_LeftClickDownCell)) {
            if (m_MouseMode == MOUSE_SELECT_COL || m_MouseMode == MOUSE_SELECT_ROW ||
                m_MouseMode == MOUSE_SELECT_CELLS) {
                const CCellID cell = CellFromPoint(point);
                if (IsValid(cell) && cell != m_idCurrentCell) {
                    ExtendSelection(cell);
                    if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols)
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
                const QRect oldLine = col ? QRect(m_LastMousePoint.x(), 0, 2, viewport()->height())
                                          : QRect(0, m_LastMousePoint.y(), viewport()->width(), 2);
                m_LastMousePoint = clamped;
                const QRect newLine = col ? QRect(clamped.x(), 0, 2, viewport()->height())
                                          : QRect(0, clamped.y(), viewport()->width(), 2);
                viewport()->update(oldLine);
                viewport()->update(newLine);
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

void CGridCtrl::OnLButtonUp(const QPoint& point)
{
    KillDragTimer();
    if (m_MouseMode == MOUSE_PREPARE_EDIT) {
        BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
    } else if (m_MouseMode == MOUSE_SIZING_COL || m_MouseMode == MOUSE_SIZING_ROW) {
        m_bShowSizingLine = false;
        const bool col = m_MouseMode == MOUSE_SIZING_COL;
        if (point != m_LeftClickDownPoint) {
            QPoint start;
            const bool known =
                col ? GetCellTopLeft(std::max(m_LeftClickDownCell.row, 0), m_nSizingIndex, start)
                    : GetCellTopLeft(m_nSizingIndex, std::max(m_LeftClickDownCell.col, 0), start);
            if (known) {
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
        const int id = fw::controlId(this);
        QPointer<CGridCtrl> self(this);
        QTimer::singleShot(0, this, [self, id] {
            if (self)
                emit self->command(id, 0);
        });
    }
}

void CGridCtrl::OnLButtonDblClk(const QPoint& point)
{
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        const CCellID cell = CellFromPoint(point);
        QPoint start;
        if (GetCellTopLeft(cell.row, cell.col, start)) {
            int col = cell.col;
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
        if (IsValid(m_LeftClickDownCell) && m_LeftClickDownCell.row >= m_nFixedRows &&
            m_LeftClickDownCell.col >= m_nFixedCols) {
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

void CGridCtrl::OnTimer()
{
    const QPoint pt = m_LastMousePoint;
    const int w = viewport()->width(), h = viewport()->height();
    const int fixedW = GetHeaderWidth(), fixedH = GetHeaderHeight();
    if (pt.y() > h) {
        OnKeyDown(Qt::Key_Down, Qt::NoModifier);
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
    if (m_nRowsPerWheelNotch == -1) {
        const int pages = delta / 120;
        for (int i = 0; i < std::abs(pages); ++i)
            OnVScroll(pages > 0 ? SB_PAGEUP : SB_PAGEDOWN);
        return;
    }
    const int lines = delta * m_nRowsPerWheelNotch / 120;
    for (int i = 0; i < std::abs(lines); ++i)
        OnVScroll(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
}

void CGridCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint(), event->modifiers());
    event->accept();
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event)
{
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
    if (isNavigationKey(key) || key == Qt::Key_Delete || (key == Qt::Key_A && (mods & Qt::ControlModifier))) {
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

bool CGridCtrl::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!IsValid(m_idCurrentCell))
        return false;
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        SelectWholeGrid();
        return true;
    }
    const bool shift = (modifiers & Qt::ShiftModifier) || key == Qt::Key_Backtab;
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    CCellID next = m_idCurrentCell;
    bool wrapped = false;
    const auto pageMove = [&](int code) {
        const CCellID before = GetTopLeftScrollCell();
        OnVScroll(code);
        const int moved = GetTopLeftScrollCell().row - before.row;
        if (moved == 0)
            next.row = code == SB_PAGEDOWN ? m_nRows - 1 : m_nFixedRows;
        else
            next.row = std::clamp(next.row + moved, m_nFixedRows, m_nRows - 1);
    };
    if (tab && !shift) {
        if (next.col < m_nCols - 1) {
            ++next.col;
        } else if (next.row < m_nRows - 1) {
            next.col = m_nFixedCols;
            ++next.row;
            wrapped = true;
        } else {
            focusNextPrevChild(true);
            return true;
        }
    } else if (tab) {
        if (next.col > m_nFixedCols) {
            --next.col;
        } else if (next.row > m_nFixedRows) {
            next.col = m_nCols - 1;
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
            next.row = m_nFixedRows;
            break;
        case Qt::Key_End:
            OnVScroll(SB_BOTTOM);
            next.row = m_nRows - 1;
            break;
        case Qt::Key_Left:
            if (next.col > m_nFixedCols)
                --next.col;
            break;
        case Qt::Key_Right:
            if (next.col < m_nCols - 1)
                ++next.col;
            break;
        case Qt::Key_Up:
            if (next.row > m_nFixedRows)
                --next.row;
            break;
        case Qt::Key_Down:
            if (next.row < m_nRows - 1)
                ++next.row;
            break;
        case Qt::Key_Delete:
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
    if (m_MouseMode == MOUSE_NOTHING) {
        m_PrevSelectedCellMap.clear();
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        if (!shift || tab)
            m_SelectionStartCell = next;
        ExtendSelection(next);
        m_MouseMode = MOUSE_NOTHING;
    }
    ChangeFocusCell(next.row, next.col);
    if (!IsCellOnScreen(next.row, next.col)) {
        ScrollCellIntoView(next.row, next.col);
        if (tab && !shift) {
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
        viewport()->update();
    }
    return true;
}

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
    if (self && chosen && chosen->data().isValid())
        emit command(chosen->data().toInt(), 0);
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(event->globalPos());
    event->accept();
}

void CGridCtrl::SetColumnLineFlag(int col, unsigned int flag)
{
    if (col >= 0 && col < m_nCols)
        m_arColLineFlags[static_cast<size_t>(col)] = flag;
}

unsigned int CGridCtrl::GetColumnLineFlag(int col) const
{
    return col >= 0 && col < m_nCols ? m_arColLineFlags[static_cast<size_t>(col)] : 0;
}

void CGridCtrl::CopyToFile(const QString& fileName)
{
    if (fileName.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CGridCtrl::CopyToFile");
    const QSize size = viewport()->size();
    QImage image;
    if (size.width() > 0 && size.height() > 0) {
        image = QImage(size, QImage::Format_RGB32);
        if (!image.isNull()) {
            image.fill(Qt::white);
            QPainter dc(&image);
            PaintGrid(&dc);
        }
    }
    if (image.isNull())
        ThrowFehler(txt::ChartError, u"CGridCtrl::CopyToFile2");
    if (!fw::writeBmp(image, fileName))
        ThrowFehler(txt::ChartError, u"CGridCtrl::CopyToFile3");
}

void CGridCtrl::SetFocusCellChecked(int row, int col)
{
    if (row >= 0 && row < m_nRows && col >= 0 && col < m_nCols)
        ChangeFocusCell(row, col);
}

void CGridCtrl::SetAllCellsBackColor(fw::ColorRef colour)
{
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col)
            SetCellBackColor(row, col, colour);
}
