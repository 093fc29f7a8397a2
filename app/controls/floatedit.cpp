/*
 * Filters a numeric field while it is typed into. Keys with a character go from keyPressEvent to
 * OnChar, pasted ones arrive there through TypeCharacter; the base edit then inserts the character
 * and CutDecimals trims the result.
 */
#include "floatedit.h"

#include <QKeyEvent>

CFloatEdit::CFloatEdit(QWidget* parent) : CFilteredEdit(parent) {}

void CFloatEdit::keyPressEvent(QKeyEvent* event)
{
    // Asked first, because a paste key with Ctrl would otherwise take the branch below and be
    // pasted unfiltered.
    if (HandlePasteKey(event))
        return;
    if (event->text().isEmpty() || (event->modifiers() & Qt::ControlModifier)) {
        // Keys without a character (caret moves, shortcuts) are not typed characters.
        QLineEdit::keyPressEvent(event);
        return;
    }
    OnChar(event);
}

bool CFloatEdit::OnChar(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool separator = typed == QLatin1String(",") || typed == QLatin1String(".");
    if (separator) {
        if (m_nDecimals == 0)
            return false;
        const QString current = text();
        if (current.contains(QLatin1Char(',')) || current.contains(QLatin1Char('.')))
            return false;
    }
    if (typed == QLatin1String(",")) {
        // The base edit inserts the text of the event, so a comma becomes a point through a
        // substitute event.
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        QLineEdit::keyPressEvent(&point);
    } else {
        QLineEdit::keyPressEvent(event);
    }
    CutDecimals();
    return true;
}

void CFloatEdit::CutDecimals()
{
    const QString current = text();
    const qsizetype p = current.indexOf(QLatin1Char('.'));
    if (p < 0)
        return;
    const qsizetype n = current.size();
    // With one decimal allowed, "12.345" has its point at 2 and 6 - 2 - 1 = 3 decimals, so the
    // first 2 + 1 + 1 characters stay: "12.3".
    if (n - p - 1 > m_nDecimals) {
        setText(current.left(p + 1 + m_nDecimals));
        setCursorPosition(static_cast<int>(text().size()));
    }
}
