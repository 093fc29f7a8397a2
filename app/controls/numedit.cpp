/*
 * Keeps a number, its formatted text and the visible text of an edit field in step. Typed
 * characters pass from keyPressEvent to OnChar, where IsValidChar decides whether they reach
 * QLineEdit. While the user types, only the visible text changes; GetValue reads it into m_dValue,
 * and losing the focus also renews m_strDisplay. Gaining the focus shows m_strDisplay again.
 */
#include "numedit.h"

#include <framework/numbers.h>

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

CNumEdit::CNumEdit(QWidget* parent) : CFilteredEdit(parent) {}

QString CNumEdit::formatValue() const
{
    // "%.*f" with a negative precision means the default of six decimals.
    return fw::formatDouble(m_dValue, m_nDecimals < 0 ? 6 : m_nDecimals);
}

double CNumEdit::parseText() const
{
    const double value = fw::toDouble(text());
    // A text such as "1e999" reads as infinity; the control holds only finite numbers.
    return std::isfinite(value) ? value : 0.0;
}

void CNumEdit::InitValue(double value, int decimals, bool signAllowed)
{
    m_dValue = std::isfinite(value) ? value : 0.0;
    m_nDecimals = decimals;
    m_bSignAllowed = signAllowed;
    m_strDisplay = formatValue();
    // The focus handler shows the text; a window that is not active gets no focus event.
    setText(m_strDisplay);
    setFocus();
}

void CNumEdit::SetValue(double value)
{
    m_dValue = std::isfinite(value) ? value : 0.0;
    m_strDisplay = formatValue();
    setText(m_strDisplay);
}

double CNumEdit::GetValue()
{
    // Only m_dValue follows the text here; the shown text is not reformatted until the focus
    // leaves.
    m_dValue = parseText();
    return m_dValue;
}

bool CNumEdit::IsValidChar(QChar ch) const
{
    const char16_t code = ch.unicode();
    const bool separator = ch == QLatin1Char('.') || ch == QLatin1Char(',');
    const bool minus = ch == QLatin1Char('-');
    // Codes below 32 are control characters such as Backspace, which arrive as typed text too.
    const bool candidate = code < 32 || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
                           (minus && m_bSignAllowed) || (separator && m_nDecimals > 0);
    if (!candidate)
        return false;

    const QString current = text();
    if (current.isEmpty())
        return true;
    // With a selection, the typed character lands at its start, not at the caret.
    const int s = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype point = current.indexOf(QLatin1Char('.'));
    for (const QChar c : current) {
        if (separator && c == QLatin1Char('.'))
            return false;
        if (separator && s == 0)
            return false;
        if (minus && c == QLatin1Char('-'))
            return false;
        if (minus && s != 0)
            return false;
        // Backspace skips the decimal limits below, otherwise a full fraction could not be
        // shortened.
        if (code == 8)
            continue;
        if (point >= 0) {
            // With two decimals and "12.34" the point is at 2: position 5 is past the last decimal
            // and is refused here, position 3 is refused below because the fraction is full, and
            // position 1 is still open for digits. In "12.3", position 4 passes both tests.
            if (s > point + m_nDecimals)
                return false;
            if (point < s && s < current.size() && current.size() - point - 1 >= m_nDecimals)
                return false;
        }
    }
    return true;
}

void CNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (HandlePasteKey(event))
        return;
    // Keys without text, such as arrows, and Ctrl combinations go straight to QLineEdit; OnChar
    // relies on at least one character being there.
    if (event->text().isEmpty() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    OnChar(event);
}

void CNumEdit::OnChar(QKeyEvent* event)
{
    const QChar ch = event->text().at(0);
    if (!IsValidChar(ch)) {
        QApplication::beep();
        return;
    }
    if (ch == QLatin1Char(',')) {
        // The field must hold a point, since IsValidChar looks for '.' alone when it finds the
        // fraction.
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        QLineEdit::keyPressEvent(&point);
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void CNumEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void CNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    OnSetfocus();
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    // The value is stored and reformatted before QLineEdit handles the event, so receivers of its
    // editingFinished signal see the final text.
    OnKillfocus();
    QLineEdit::focusOutEvent(event);
}

void CNumEdit::OnSetfocus()
{
    // A text put in by setText alone is replaced here; SetValue also updates m_strDisplay.
    setText(m_strDisplay);
}

void CNumEdit::OnKillfocus()
{
    // With two decimals "7.5" becomes "7.50", and a lone "-" becomes "0.00".
    m_dValue = parseText();
    m_strDisplay = formatValue();
    setText(m_strDisplay);
}
