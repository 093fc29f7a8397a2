/*
 * Paints the grid in layers: backgrounds, heading cells, normal cells, then the grid lines on top.
 * PaintGrid does this for any painter, so paintEvent and CopyToFile share it; the sizing line is
 * added by paintEvent alone and does not get into the picture file. Changes to a cell do not paint
 * at once but invalidate its area, and the next paint event draws it. While m_bAllowDraw is off,
 * the cell painters draw nothing and return false.
 */
#include "gridctrl.h"

#include <app/services/fehler.h>
#include <app/services/schreibziel.h>
#include <framework/bmpwriter.h>
#include <framework/textformat.h>
#include <framework/userexception.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

// The grid's painting: headings raised, normal cells flat between grid lines, the line that
// follows a divider being dragged, and the picture file of the client area.

namespace {

void fillSolid(QPainter* dc, const QRect& rect, fw::ColorRef colour)
{
    // Intersections with the clip box are often empty; such a rectangle is not valid and is
    // skipped.
    if (rect.isValid())
        dc->fillRect(rect, fw::toQColor(colour));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Painting

void CGridCtrl::AllowRedraw(bool allow, bool updateScrollBars)
{
    // Compares with the old flag, so it must come before the assignment. Cells changed while
    // drawing was off were not invalidated, hence the full repaint on switching it on again.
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
    // One pixel more to the right and below takes in the grid line next to the cell.
    if (GetCellBounds(cell.row, cell.col, rect))
        viewport()->update(rect.adjusted(0, 0, 1, 1));
}

// Without a painter this merely asks for a repaint; with one it paints the cell and its lines at
// once. Returns false for a cell that is invalid or has no bounds.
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
    // Headings bring their own raised or sunken edges, so they get no grid lines.
    if (row < GetFixedRowCount() || col < GetFixedColumnCount())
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
        // XOR with white inverts the pixels beneath, which keeps the line visible on light and
        // dark cells. PaintGrid has just redrawn them, so no earlier line needs to be undone.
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
    // paintEvent sets a clip region, so just the changed part is painted; CopyToFile sets none and
    // gets the whole client area.
    const QRect clipBox = dc->hasClipping() ? dc->clipBoundingRect().toAlignedRect() & client : client;
    if (clipBox.isEmpty())
        return;
    const int fixedW = GetHeaderWidth(), fixedH = GetHeaderHeight();
    const CCellRange visible = GetVisibleCellRange();

    // Right and bottom of the visible cells.
    int visRight = fixedW, visBottom = fixedH;
    // An invalid range starts at a negative index and ends the loop at once, leaving the width of
    // the headings alone.
    for (int col = visible.GetMinCol(); col <= visible.GetMaxCol() && col >= 0; ++col)
        visRight += GetColumnPixelWidth(col);
    for (int row = visible.GetMinRow(); row <= visible.GetMaxRow() && row >= 0; ++row)
        visBottom += GetRowPixelHeight(row);
    if (GetColumnCount() == 0)
        visRight = 0;
    if (GetRowCount() == 0)
        visBottom = 0;
    visRight = std::min(visRight, client.width());
    visBottom = std::min(visBottom, client.height());

    // Background: grid background outside the cells, fixed background under the headings and
    // the text background under the normal cells.
    fillSolid(dc, clipBox, m_crGridBkColour);
    fillSolid(dc, QRect(0, 0, std::min(fixedW, visRight), visBottom) & clipBox, m_crFixedBkColour);
    fillSolid(dc, QRect(0, 0, visRight, std::min(fixedH, visBottom)) & clipBox, m_crFixedBkColour);
    fillSolid(dc, QRect(fixedW, fixedH, visRight - fixedW, visBottom - fixedH) & clipBox, m_crTextBkColour);

    // Paints one cell if it touches the clip box. The rectangle handed on is one pixel short at
    // the right and bottom: a column 60 wide at x = 100 fills 100 to 158 and leaves 159 for the
    // grid line.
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

    // Corner cells; the headings stop where the client area ends.
    int y = 0;
    for (int row = 0; row < GetFixedRowCount() && y < client.height(); ++row) {
        int x = 0;
        for (int col = 0; col < GetFixedColumnCount() && x < client.width(); ++col) {
            paintOne(row, col, x, y, true);
            x += GetColumnPixelWidth(col);
        }
        y += GetRowPixelHeight(row);
    }
    // Rows and columns are tested separately, so the headings of one direction still appear when
    // no normal cell is visible in the other.
    if (visible.GetMinRow() >= 0 && visible.GetMaxRow() >= visible.GetMinRow()) {
        // Heading columns of the visible rows.
        y = fixedH;
        for (int row = visible.GetMinRow(); row <= visible.GetMaxRow(); ++row) {
            int x = 0;
            for (int col = 0; col < GetFixedColumnCount() && x < client.width(); ++col) {
                paintOne(row, col, x, y, true);
                x += GetColumnPixelWidth(col);
            }
            y += GetRowPixelHeight(row);
        }
    }
    if (visible.GetMinCol() >= 0 && visible.GetMaxCol() >= visible.GetMinCol()) {
        // Heading rows of the visible columns.
        y = 0;
        for (int row = 0; row < GetFixedRowCount() && y < client.height(); ++row) {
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
    // The lines come after the cells and lie on top of them, within the normal area only. With a
    // pen width of 0 they stay one pixel wide.
    QPen thin(fw::toQColor(m_crGridLineColour), 0);
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT) {
        int x = fixedW;
        for (int col = visible.GetMinCol(); col <= visible.GetMaxCol(); ++col) {
            x += GetColumnPixelWidth(col);
            // For a column that ends before x = 160, the plain line is at 159 and the wide one
            // covers 158 and 159, so it takes the last pixel of the cell.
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

// Draws a heading over its full area, including the pixel that normal cells leave to the grid
// line. Headings in the row or column of the focus cell look pressed and use a heavier font.
bool CGridCtrl::PaintFixedCell(QPainter* dc, int row, int col, QRect rect, bool)
{
    const CGridCell* cell = GetCell(row, col);
    if (!m_bAllowDraw || !cell)
        return false;
    fillSolid(dc, rect, cell->crBkClr == CLR_DEFAULT ? m_crFixedBkColour : cell->crBkClr);
    const fw::ColorRef textColour = cell->crFgClr == CLR_DEFAULT ? m_crFixedTextColour : cell->crFgClr;
    dc->save();
    // A copy, so that the heavier weight does not change the cell's stored font.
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
        // Starts from the full area, so the pressed text area is one pixel wider and higher than
        // the raised one, which starts from the shortened rectangle.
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
    // CLR_DEFAULT stands for the grid's own colour. The text colour can still change below, when
    // the cell is selected.
    fw::ColorRef textColour = cell->crFgClr == CLR_DEFAULT ? m_crTextColour : cell->crFgClr;
    dc->save();
    // Focus comes before selection: a focused cell keeps its own background and gets a black
    // frame, even if it is selected too.
    if (cell->state & GVIS_FOCUSED) {
        fillSolid(dc, rect.adjusted(0, 0, 1, 1), bk);
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(Qt::NoBrush);
        // With a one pixel pen, drawRect covers one pixel more than the rectangle's width and
        // height, hence the -1 on both.
        dc->drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    } else if (cell->state & GVIS_SELECTED) {
        // The palette's highlight colours replace the cell's own background and text colour.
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

// Gives the space a cell's text needs, or 0 by 0 if there is no cell.
QSize CGridCtrl::MeasureCell(int row, int col) const
{
    const CGridCell* cell = GetCell(row, col);
    if (!cell)
        return QSize(0, 0);
    QFont font = cell->lfFont;
    // Headings are measured in the heavier font that PaintFixedCell uses on the focus row and
    // column, so the text still fits when the focus arrives.
    if (row < GetFixedRowCount() || col < GetFixedColumnCount())
        font.setWeight(QFont::DemiBold);
    // The text extent of one line, as the text is drawn.
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(cell->szText);
    const int height = fm.height();
    // With a margin of 3, a text of 40 by 16 pixels needs 40 + 12 = 52 by 16 + 6 = 22. The sides
    // get twice as much because painting also takes off edges and margins there.
    return QSize(width + 4 * m_nMargin, height + 2 * m_nMargin);
}

// ---------------------------------------------------------------------------------------------
// Context menu, separator lines, picture file

void CGridCtrl::CopyToFile(const QString& fileName)
{
    if (fileName.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CGridCtrl::CopyToFile");
    // The target is checked before anything is painted or written, so a refused name leaves the
    // file as it was.
    if (!PruefeSchreibziel(fileName))
        throw fw::UserException(CTsmString::languageText(txt::ExportNotOverDatabase));
    const QSize size = viewport()->size();
    QImage image;
    // The image stays null for an empty viewport and also when its memory cannot be had; both
    // cases end in the same error below.
    if (size.width() > 0 && size.height() > 0) {
        image = QImage(size, QImage::Format_RGB32);
        if (!image.isNull()) {
            image.fill(Qt::white);
            // The painter lives in this block, so it has finished with the image before writeBmp
            // reads it.
            QPainter dc(&image);
            PaintGrid(&dc);
        }
    }
    if (image.isNull())
        ThrowFehler(txt::ChartError, u"CGridCtrl::CopyToFile2");
    if (!fw::writeBmp(image, fileName))
        ThrowFehler(txt::ChartError, u"CGridCtrl::CopyToFile3");
}
