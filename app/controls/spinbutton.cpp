/*
 * Two auto-repeating arrow buttons call Step, which reads the number in the buddy's text, moves it
 * and writes it back. The edit's text is the only store of the value, so typing and clicking
 * cannot drift apart. An event filter installed by SetBuddy makes the arrows follow the edit's
 * enabled state and visibility.
 */
#include "spinbutton.h"

#include <framework/connect.h>
#include <framework/numbers.h>

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        // Keeps the keyboard focus in the edit while an arrow is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    fw::connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    fw::connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButton::SetBuddy(QLineEdit* edit)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = edit;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
        setEnabled(m_buddy->isEnabled());
    }
}

void CSpinButton::SetRange(int lower, int upper)
{
    // std::clamp in Step needs lower <= upper, so swapped ends are sorted here. The text already
    // in the edit is left alone until the next step.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
}

void CSpinButton::Step(int steps)
{
    if (!m_buddy || !m_buddy->isEnabled())
        return;
    qsizetype read = 0;
    const int64_t current = fw::toLong(m_buddy->text(), &read);
    // With the range 0 to 100 an empty text steps up to 1, and down to 0 after the clamp.
    const int64_t start = read > 0 ? current : m_lower;
    const int64_t value = std::clamp<int64_t>(start + steps, m_lower, m_upper);
    m_buddy->setText(QString::number(value));
}

bool CSpinButton::eventFilter(QObject* watched, QEvent* event)
{
    // Only these events are looked at: the buddy may be half destroyed when others come.
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (watched == m_buddy)
            setEnabled(m_buddy->isEnabled());
        break;
    case QEvent::ShowToParent:
        if (watched == m_buddy)
            show();
        break;
    case QEvent::HideToParent:
        if (watched == m_buddy)
            hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
