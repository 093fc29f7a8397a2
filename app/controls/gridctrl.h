#pragma once

#include "cellrange.h"
#include "gridcell.h"
#include "gridgeometry.h"
#include "inplaceedit.h"

#include <framework/colors.h>

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QMenu;
class QPainter;

// Grid lines between normal cells.
enum : int { GVL_NONE = 0, GVL_HORZ = 1, GVL_VERT = 2, GVL_BOTH = 3 };

// Notification codes sent to the owner (gridNotify).
enum : int {
    GVN_ITEMCHANGING = -100,
    GVN_ITEMCHANGED = -101,
    GVN_BEGINLABELEDIT = -175,
    GVN_ENDLABELEDIT = -176,
};

// Scroll codes of the scroll handlers (the line codes serve up/left and down/right).
enum : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
};

// Editing started by a mouse click (the first key of BeginCellEdit).
constexpr int VK_LBUTTON = 1;
// Id of the in-place editor.
constexpr int IDC_INPLACE_EDIT = 8;
// Alignment styles of the in-place editor.
enum : uint32_t { ES_LEFT = 0, ES_CENTER = 1, ES_RIGHT = 2 };
// Style the owners create the grid with (child, visible, tab stop, border).
constexpr uint32_t kGridStyle = 0x50810000u;

// Commands of the solar-destination context menu (menu 202).
enum : int { ID_SOLAR_WW = 32805, ID_SOLAR_HEIZUNG = 32806, ID_SOLAR_WP = 32807, ID_SOLAR_KEINE = 32808 };

// End-edit record of the in-place editor: the cell, its text and the key that ended editing.
struct GV_DISPINFO {
    int row = -1;
    int col = -1;
    uint32_t mask = 5;
    uint32_t state = 0;
    uint32_t nFormat = 0;
    QString szText;
    int iImage = -1;
    fw::ColorRef crBkClr = CLR_DEFAULT;
    fw::ColorRef crFgClr = CLR_DEFAULT;
    int32_t lParam = 0;
};

// The table control of the data pages: a rectangular array of cells with heading rows and
// columns drawn raised, normal cells drawn flat between grid lines, pixel scrolling, selection,
// in-place editing, list mode with sorting, a context menu, separator lines and a picture file.
// Heading rows and columns are called fixed as in the operations' names.
class CGridCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0,
                       QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // Puts the grid into parent over rect under the control id and sizes its arrays.
    bool CreateGrid(const QRect& rect, QWidget* parent, unsigned int nID, uint32_t dwStyle = kGridStyle);

    // Public settings of the owners.
    fw::ColorRef m_crTextColour;
    fw::ColorRef m_crTextBkColour;
    fw::ColorRef m_crGridBkColour;
    fw::ColorRef m_crFixedTextColour;
    fw::ColorRef m_crFixedBkColour;
    fw::ColorRef m_crGridLineColour = 0xC0C0C0;
    fw::ColorRef m_crDefaultCellBkColour = CLR_DEFAULT;
    int m_nGridLines = GVL_BOTH;
    bool m_bEditable = true;
    bool m_bListMode = false;
    bool m_bSingleRowSelection = false;
    bool m_bEnableSelection = true;
    bool m_bSortOnClick = true;
    bool m_bHandleTabKey = true;
    bool m_bAllowRowResize = true;
    bool m_bAllowColumnResize = true;
    unsigned int m_nContextMenuId = 0;

    int GetRowCount() const { return m_geo.RowCount(); }
    int GetColumnCount() const { return m_geo.ColumnCount(); }
    int GetFixedRowCount() const { return m_geo.FixedRowCount(); }
    int GetFixedColumnCount() const { return m_geo.FixedColumnCount(); }
    bool GetModified() const { return m_bModified; }
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    int GetSortColumn() const { return m_nSortColumn; }
    bool GetSortAscending() const { return m_bAscending; }
    int GetMargin() const { return m_nMargin; }
    int GetDefaultRowHeight() const { return m_nDefCellHeight; }
    int GetDefaultColumnWidth() const { return m_nDefCellWidth; }
    int GetWheelScrollLines() const { return m_nRowsPerWheelNotch; }
    // The open in-place editor, or null.
    CInPlaceEdit* GetInPlaceEditor() const { return m_pEditor; }

    // Dimensions. Row heights and column widths are bounded (GridGeometry::kMaxSize).
    bool SetTotalRows(int n);
    bool SetTotalColumns(int n);
    bool SetHeaderRows(int n);
    bool SetHeaderColumns(int n);
    int GetRowPixelHeight(int row) const;
    int GetColumnPixelWidth(int col) const;
    bool SetRowPixelHeight(int row, int height);
    bool SetColumnPixelWidth(int col, int width);
    int GetHeaderHeight() const;
    int GetHeaderWidth() const;
    int GetTotalHeight() const;
    int GetTotalWidth() const;
    bool FitColumnToContents(int col);
    bool FitRowToContents(int row);
    void StretchColumnsToFit();
    void StretchRowsToFit();
    void StretchToFit();
    void DeleteAllCells();

    // Cells.
    bool SetCellText(int row, int col, const QString& text);
    virtual QString GetCellText(int row, int col) const;
    bool SetCellData(int row, int col, int32_t value);
    int32_t GetCellData(int row, int col) const;
    int GetCellImage(int row, int col) const;
    uint32_t GetCellState(int row, int col) const;
    bool SetCellState(int row, int col, uint32_t state);
    bool AddCellState(int row, int col, uint32_t bits);
    bool RemoveCellState(int row, int col, uint32_t bits);
    bool SetCellFormat(int row, int col, uint32_t format);
    uint32_t GetCellFormat(int row, int col) const;
    bool SetCellBackColor(int row, int col, fw::ColorRef colour);
    bool SetCellTextColor(int row, int col, fw::ColorRef colour);
    fw::ColorRef GetCellBackColor(int row, int col) const;
    fw::ColorRef GetCellTextColor(int row, int col) const;
    bool SetCellFont(int row, int col, const QFont& font);
    QFont GetCellFont(int row, int col) const;
    bool IsValid(int row, int col) const
    {
        return row >= 0 && row < GetRowCount() && col >= 0 && col < GetColumnCount();
    }
    bool IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }

    // Drawing and geometry (client coordinates of the viewport).
    void AllowRedraw(bool allow, bool updateScrollBars = true);
    bool RedrawSingleCell(int row, int col, QPainter* dc = nullptr);
    void InvalidateCell(const CCellID& cell);
    bool GetCellTopLeft(int row, int col, QPoint& point) const;
    // Windows-style bounds: right and bottom one past the painted area, i.e. the grid lines.
    bool GetCellBounds(int row, int col, QRect& rect) const;
    CCellID CellFromPoint(const QPoint& point, bool allowHeadings = true) const;
    CCellID GetTopLeftScrollCell() const;
    CCellRange GetVisibleCellRange() const;
    CCellRange GetFullyVisibleCellRange() const;
    bool IsCellOnScreen(int row, int col) const;
    void UpdateScrollBars();
    int GetScrollPos(Qt::Orientation orientation) const;
    // The range maximum of the scroll bar as the Windows grid sets it (0: no scrolling).
    int GetScrollMax(Qt::Orientation orientation) const;

    virtual void PaintGrid(QPainter* dc);
    virtual bool PaintFixedCell(QPainter* dc, int row, int col, QRect rect, bool erase);
    virtual bool PaintCell(QPainter* dc, int row, int col, QRect rect, bool erase);
    virtual QSize MeasureCell(int row, int col) const;

    // Scroll handlers.
    void OnVScroll(int code, int trackPos = 0);
    void OnHScroll(int code, int trackPos = 0);

    // Selection and focus.
    CCellID ChangeFocusCell(int row, int col);
    void SelectRange(int minRow, int minCol, int maxRow, int maxCol, bool redrawNow = false);
    virtual void SelectWholeGrid();
    void SpanColumns(const CCellID& cell);
    void SpanRows(const CCellID& cell);
    void SpanCells(const CCellID& cell);
    void ExtendSelection(const CCellID& cell);
    CCellRange GetSelectionBounds() const;
    void ResetSelection();
    bool CanEditCell(int row, int col) const;
    void ScrollCellIntoView(int row, int col);
    void SetModifiedFlag(bool modified, int row = -1, int col = -1);
    void SortByColumn(int col, bool ascending);
    // Select all (command 57642) and whether it is available.
    void OnEditSelectAll() { SelectWholeGrid(); }
    bool OnUpdateEditSelectAll() const { return m_bEnableSelection; }

    // Editing.
    virtual void BeginCellEdit(int row, int col, int key);
    virtual void MakeInPlaceEditor(const QRect& rect, uint32_t style, int id, int row, int col,
                                   const QString& text, int key);
    virtual void FinishCellEdit(int row, int col, const QString& text);
    virtual void HandleFixedRowClick(const CCellID& cell);
    virtual void HandleFixedColumnClick(const CCellID& cell);
    // End-edit record of the in-place editor.
    void OnEndInPlaceEdit(const GV_DISPINFO& info);

    // Mouse and keyboard, in client coordinates; the Qt event handlers call them.
    void OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void OnMouseMove(const QPoint& point, Qt::MouseButtons buttons);
    void OnLButtonUp(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    void OnMouseWheel(int delta);
    // key: a Qt key code; returns false when the key was left to default processing.
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool OnChar(QChar ch, Qt::KeyboardModifiers modifiers);
    void OnContextMenu(const QPoint& screenPoint);
    void OnSysColorChange();

    // Separator lines, picture file and the pages' helpers.
    void SetColumnLineFlag(int col, unsigned int flag);
    unsigned int GetColumnLineFlag(int col) const;
    // Writes the grid's client area as a BMP file; reports failures through the error routine,
    // which throws the user exception.
    void CopyToFile(const QString& fileName);
    void SetFocusCellChecked(int row, int col);
    void SetAllCellsBackColor(fw::ColorRef colour);

    int GetMouseMode() const { return m_MouseMode; }
    // The layout arithmetic of the grid.
    const GridGeometry& Geometry() const { return m_geo; }

    // Mouse modes.
    enum : int {
        MOUSE_NOTHING = 0,
        MOUSE_SELECT_ALL = 1,
        MOUSE_SELECT_COL = 2,
        MOUSE_SELECT_ROW = 3,
        MOUSE_SELECT_CELLS = 4,
        MOUSE_OVER_ROW_DIVIDE = 6,
        MOUSE_SIZING_ROW = 7,
        MOUSE_OVER_COL_DIVIDE = 8,
        MOUSE_SIZING_COL = 9,
        MOUSE_PREPARE_EDIT = 10,
    };

signals:
    // WM_NOTIFY to the owner: code GVN_*, the cell.
    void gridNotify(int code, int row, int col);
    // WM_COMMAND to the owner: the grid's control id with code 0 after a click on a cell, or
    // a context-menu command.
    void command(int id, int code);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

    virtual std::unique_ptr<CGridCell> NewCell(int row, int col);
    virtual void ReleaseCell(CGridCell* cell, int row, int col);

private:
    // Whether a key moves the focus cell.
    static bool IsNavigationKey(int key);
    // The scroll position: horizontal, vertical.
    QPoint scrollPos() const;
    CGridCell* GetCell(int row, int col) const;
    void OnSetFont();
    void ResetSystemColours();
    void invalidateNormalArea();
    void scrollBar(Qt::Orientation orientation, int code, int trackPos);
    void setScrollPos(Qt::Orientation orientation, int pos);
    void onScrollAction(Qt::Orientation orientation, int action);
    // The grid takes the focus, which ends any in-place editing.
    void TakeFocus();
    void EndEditing();
    bool MouseOverColumnResizeArea(const QPoint& point) const;
    bool MouseOverRowResizeArea(const QPoint& point) const;
    void SetMouseCursor(Qt::CursorShape shape);
    void RepaintFixedCellsOf(int row, int col, bool rowChanged, bool colChanged);
    void SortRows(int col, bool ascending, int low, int high);
    void SwapRows(int a, int b);
    void KillDragTimer();
    void OnTimer();
    std::unique_ptr<QMenu> LoadContextMenu(unsigned int menuId);
    QColor sysColour(QPalette::ColorRole role) const;

    GridGeometry m_geo;
    bool m_bCreated = false;
    bool m_bAllowDraw = true;
    bool m_bModified = false;
    bool m_bInSize = false;
    bool m_bInScroll = false;

    std::vector<std::vector<std::unique_ptr<CGridCell>>> m_RowData;
    std::vector<uint32_t> m_arRowLineFlags;
    std::vector<uint32_t> m_arColLineFlags;

    int m_nMargin = 0;
    int m_nDefCellHeight = 10;
    int m_nDefCellWidth = 30;
    int m_nVScrollMax = 0;
    int m_nHScrollMax = 0;
    int m_nVPage = 0;
    int m_nHPage = 0;
    int m_nRowsPerWheelNotch = 3;
    QFont m_Font;

    // System colours the default colours came from.
    fw::ColorRef m_crSysWindowText;
    fw::ColorRef m_crSysWindow;
    fw::ColorRef m_crSys3DFace;
    fw::ColorRef m_crSys3DShadow;

    CCellID m_idCurrentCell;
    CCellID m_LeftClickDownCell;
    CCellID m_SelectionStartCell;
    QPoint m_LeftClickDownPoint;
    QPoint m_LastMousePoint;
    int m_MouseMode = MOUSE_NOTHING;
    int m_nTimerID = 0;
    int m_nResizeCaptureRange = 3;
    // The row or column being sized and the inverted line shown meanwhile.
    int m_nSizingIndex = -1;
    bool m_bShowSizingLine = false;
    QHash<quint64, CCellID> m_SelectedCellMap;
    QHash<quint64, CCellID> m_PrevSelectedCellMap;
    int m_nSortColumn = -1;
    bool m_bAscending = true;
    QPoint m_ContextPoint;
    QPointer<CInPlaceEdit> m_pEditor;
};
