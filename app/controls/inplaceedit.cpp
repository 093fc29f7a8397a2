/*
 * Runs the life of a cell editor, from the key or click that opens it to the single report to the
 * grid. The constructor shows and focuses the editor and then applies the opening key. Key presses
 * go through keyPressEvent, which sends navigation keys to OnKeyDown and the rest to OnChar. The
 * keys that end editing lead to endWith, which records the key and moves the focus away; that and
 * other focus losses meet in SendEndEdit, where m_bEnded lets only the first call through.
 */
#include "inplaceedit.h"

#include "gridctrl.h"

#include <QKeyEvent>

// Opened by a click, the editor keeps the arrow and page keys for itself; opened by a key, it ends
// on them.
CInPlaceEdit::CInPlaceEdit(CGridCtrl* grid, const QRect& rect, uint32_t style, int id, int row, int col,
                           const QString& initText, int firstKey)
    : QLineEdit(grid->viewport()), m_grid(grid), m_nRow(row), m_nCol(col), m_sInitText(initText),
      m_bExitOnArrows(firstKey != VK_LBUTTON), m_Rect(rect)
{
    setObjectName(QStringLiteral("CInPlaceEdit"));
    Q_UNUSED(id);
    if (style == ES_RIGHT)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (style == ES_CENTER)
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrame(true);
    setFont(grid->font());
    setGeometry(m_Rect);
    setText(initText);
    show();
    setFocus(Qt::OtherFocusReason);
    applyFirstKey(firstKey);
}

void CInPlaceEdit::applyFirstKey(int firstKey)
{
    switch (firstKey) {
    case VK_LBUTTON:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        end(false);
        break;
    // The caret goes to the end first, so the opening Backspace removes the last character: "12.5"
    // becomes "12.".
    case Qt::Key_Backspace:
        end(false);
        backspace();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        selectAll();
        break;
    default:
        selectAll();
        // The insertion replaces the selection made above, so opening with '7' on "12.5" leaves
        // "7". Qt's codes for keys without a character, such as F2, lie above 0xFFFF and only
        // leave the text selected.
        if (firstKey > 0 && firstKey <= 0xFFFF)
            typeCharacter(QChar(static_cast<char16_t>(firstKey)));
        break;
    }
}

void CInPlaceEdit::typeCharacter(QChar ch)
{
    // A comma is entered as a point, as in the numeric edits.
    insert(ch == QLatin1Char(',') ? QStringLiteral(".") : QString(ch));
    widenToText();
}

void CInPlaceEdit::widenToText()
{
    if (!m_grid)
        return;
    const int width = fontMetrics().horizontalAdvance(text() + QStringLiteral("  "));
    if (width > m_Rect.width()) {
        // With left 10, a text width of 100 and a viewport of 300, right is 110 and the rectangle
        // ends at 109, since QRect's right edge is inclusive. The lower bound keeps one pixel of
        // width when the cell starts at or beyond the viewport's edge.
        const int right = std::min(m_Rect.left() + width, m_grid->viewport()->width());
        m_Rect.setRight(std::max(right - 1, m_Rect.left()));
        setGeometry(m_Rect);
    }
}

bool CInPlaceEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget would use Tab to move the focus before keyPressEvent sees it, and the grid would
        // not learn which key ended editing.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Esc and Enter end editing here, before any shortcut of the dialog.
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt+character (a dialog's mnemonic) is swallowed while editing.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            ((key->modifiers() & Qt::AltModifier) && !key->text().isEmpty())) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        OnKeyDown(event);
        return;
    default:
        break;
    }
    OnChar(event);
}

void CInPlaceEdit::OnKeyDown(QKeyEvent* event)
{
    if (m_bExitOnArrows || (event->modifiers() & Qt::ControlModifier)) {
        endWith(event->key());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CInPlaceEdit::OnChar(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        endWith((event->modifiers() & Qt::ShiftModifier) ? int(Qt::Key_Backtab) : key);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        endWith(key);
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        // The old text must be back before endWith, because SendEndEdit reports whatever the field
        // holds.
        setText(m_sInitText);
        endWith(Qt::Key_Escape);
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed == QLatin1String(",") && !(event->modifiers() & Qt::ControlModifier)) {
        typeCharacter(QLatin1Char(','));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (!typed.isEmpty())
        widenToText();
}

void CInPlaceEdit::endWith(int key)
{
    // Must be set before the focus moves: setFocus can run focusOutEvent at once, and SendEndEdit
    // reads the key from here.
    m_nLastChar = key;
    // The focus goes back to the grid, which ends editing; without a focus change (an inactive
    // window) the end is sent here.
    if (m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
    SendEndEdit();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    SendEndEdit();
}

void CInPlaceEdit::SendEndEdit()
{
    if (m_bEnded)
        return;
    // Set before hide(), which takes the focus away and can enter this method again. Deletion is
    // deferred because the call may come from one of the editor's own event handlers.
    m_bEnded = true;
    hide();
    deleteLater();
    if (!m_grid)
        return;
    GV_DISPINFO info;
    info.row = m_nRow;
    info.col = m_nCol;
    info.mask = 5;
    info.szText = text();
    info.lParam = m_nLastChar;
    m_grid->OnEndInPlaceEdit(info);
}

void CInPlaceEdit::Abandon()
{
    // A later focus loss now finds editing ended. The editor does not delete itself here; as a
    // child of the viewport it goes with it.
    m_bEnded = true;
    m_grid = nullptr;
}
