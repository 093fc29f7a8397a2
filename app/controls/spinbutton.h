#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The up-down arrows beside a numeric edit (its buddy): each click steps the whole number in the
// edit by one within a range, as typing it would, so the edit reports the change as usual. The
// arrows are enabled and shown with their buddy.
class CSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButton(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* edit);
    void SetRange(int lower, int upper);
    // Steps the buddy's number up (positive) or down, clamped to the range; a text that holds no
    // number counts as the lower end.
    void Step(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 0;
    int m_upper = 100;
};
