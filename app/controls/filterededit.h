#pragma once

#include <QLineEdit>

// An edit whose typed characters pass a filter of the derived control. Pasted and dropped text
// (the paste key, the context menu, the middle button, drag and drop) goes through the same
// filter, character by character, as if it were typed.
class CFilteredEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFilteredEdit(QWidget* parent = nullptr);

    // Types the text at the caret through the filter.
    void TypeText(const QString& text);

protected:
    // One typed character (the event's text), filtered by the derived control.
    virtual void TypeCharacter(QKeyEvent* event) = 0;

    // Paste keys; returns true when the event was a paste and was handled.
    bool HandlePasteKey(QKeyEvent* event);
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
