#pragma once

#include "filterededit.h"

// Strict numeric edit: digits, one point (a typed comma is entered as a point), a leading
// minus where allowed, and no more decimals than set. It holds its value as a number and shows
// it formatted ("%.*f") whenever it gets or loses the focus. Pasted and dropped text is filtered
// as typing is.
class CNumEdit : public CFilteredEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // Stores value, decimals and sign rule, shows the formatted value and takes the focus.
    void InitValue(double value, int decimals, bool signAllowed);
    // Stores the value and shows it with the current decimals.
    void SetValue(double value);
    // Reads the text as a number (C rules: longest numeric prefix, 0.0 when none), stores and
    // returns it.
    double GetValue();

    // Whether the character may be typed at the current caret.
    bool IsValidChar(QChar ch) const;

    int decimals() const { return m_nDecimals; }
    bool signAllowed() const { return m_bSignAllowed; }
    const QString& displayText() const { return m_strDisplay; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void OnChar(QKeyEvent* event);
    void TypeCharacter(QKeyEvent* event) override { OnChar(event); }
    void OnSetfocus();
    void OnKillfocus();

private:
    QString formatValue() const;
    double parseText() const;

    double m_dValue = 0.0;
    int m_nDecimals = 2;
    bool m_bSignAllowed = true;
    QString m_strDisplay = QStringLiteral("0.00");
};
