/*
 * Routes each way text can enter a line edit through one virtual filter. Paste key, menu paste,
 * middle click and drop all end in TypeText, which makes a key event of each character and hands
 * it to the derived control's TypeCharacter. A derived control has to call HandlePasteKey from its
 * own key handler, as this class does not override keyPressEvent.
 */
#include "filterededit.h"

#include <framework/connect.h>
#include <framework/popupmenu.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

CFilteredEdit::CFilteredEdit(QWidget* parent) : QLineEdit(parent) {}

void CFilteredEdit::TypeText(const QString& text)
{
    if (isReadOnly())
        return;
    for (const QChar c : text) {
        // Line breaks of a pasted block end the text, as a single-line edit does.
        if (c == u'\n' || c == u'\r')
            break;
        // The event has key code 0 and no modifiers, so a filter has to judge by the event's text.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        TypeCharacter(&key);
    }
}

bool CFilteredEdit::HandlePasteKey(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Paste))
        return false;
    TypeText(QApplication::clipboard()->text());
    event->accept();
    return true;
}

void CFilteredEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the filter too.
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            // Drops the standard paste connection, which would otherwise insert the clipboard
            // unfiltered as well.
            a->disconnect();
            fw::connect(a, &QAction::triggered, this,
                        [this] { TypeText(QApplication::clipboard()->text()); });
        }
    }
    fw::trackPopupMenu(*menu, event->globalPos());
    // The caller owns the menu that createStandardContextMenu returns.
    delete menu;
    event->accept();
}

void CFilteredEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        TypeText(QApplication::clipboard()->text(QClipboard::Selection));
        // The base class is not called here, as it would paste the selection itself, past the
        // filter.
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CFilteredEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText() || isReadOnly()) {
        event->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    // With a selection left, the first typed character would replace it instead of being inserted
    // at the drop point.
    deselect();
    TypeText(event->mimeData()->text());
    // Reported as a copy, so that the drag's source does not remove its text as after a move.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
