#pragma once

#include <QLineEdit>
#include <QPointer>

class CGridCtrl;

// Editor of one grid cell, laid over the cell while it is edited; it reports the text to the
// grid when editing ends (Tab, Enter, Esc, a leaving arrow key or any loss of focus) and then
// deletes itself.
class CInPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    // style: ES_LEFT (0), ES_CENTER (1) or ES_RIGHT (2). firstKey: the key or character that
    // started editing (VK_LBUTTON for a click).
    CInPlaceEdit(CGridCtrl* grid, const QRect& rect, uint32_t style, int id, int row, int col,
                 const QString& initText, int firstKey);

    int row() const { return m_nRow; }
    int column() const { return m_nCol; }
    int lastKey() const { return m_nLastChar; }

    // Sends the end-edit record to the grid once and closes the editor.
    void SendEndEdit();
    // The grid is going away: end without reporting.
    void Abandon();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void OnKeyDown(QKeyEvent* event);
    void OnChar(QKeyEvent* event);

private:
    void applyFirstKey(int firstKey);
    void typeCharacter(QChar ch);
    void widenToText();
    void endWith(int key);

    QPointer<CGridCtrl> m_grid;
    int m_nRow;
    int m_nCol;
    QString m_sInitText;
    int m_nLastChar = 0;
    bool m_bExitOnArrows;
    bool m_bEnded = false;
    QRect m_Rect;
};
