/*
 * Keeps a control's numeric id and its scope mark as dynamic properties on the widget itself, so
 * no separate table has to follow widgets as they come and go. Lookup walks the widget tree by
 * these properties and stops at marked scopes. Text goes in and out through a pair of functions
 * that test the widget's class in the same order; a label's text is altered on the way in and
 * converted back on the way out.
 */
#include "controlid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace fw {

namespace {
constexpr const char* kIdProperty = "tsmControlId";
constexpr const char* kScopeProperty = "tsmControlScope";
constexpr QChar kWordJoiner(0x2060);
constexpr QChar kNoBreakSpace(0x00A0);

// A unit in brackets ("[kWh / year]") stays on one line where a label wraps: its blanks become
// no-break spaces and a word joiner follows each slash.
QString keepUnitsTogether(const QString& text)
{
    // For "[kWh / year]" the result is "[kWh", a no-break space, the slash, a word joiner, a
    // no-break space and "year]". A closing bracket without an opening one is ignored; an opening
    // one that is never closed joins everything up to the end.
    QString shown;
    shown.reserve(text.size() + 4);
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'[')
            ++depth;
        else if (c == u']' && depth > 0)
            --depth;
        shown += depth > 0 && c == u' ' ? kNoBreakSpace : c;
        if (depth > 0 && c == u'/')
            shown += kWordJoiner;
    }
    return shown;
}

// Has to undo each replacement that keepUnitsTogether makes; a new one added there needs its
// reverse here.
QString withoutUnitJoins(QString shown)
{
    shown.remove(kWordJoiner);
    shown.replace(kNoBreakSpace, u' ');
    return shown;
}
} // namespace

void setControlId(QWidget* control, int id)
{
    if (control)
        control->setProperty(kIdProperty, id);
}

int controlId(const QWidget* control)
{
    return control ? control->property(kIdProperty).toInt() : 0;
}

QWidget* controlById(const QWidget* parent, int id)
{
    if (!parent)
        return nullptr;
    // Breadth first, so that the controls of the scope itself are found before nested ones.
    QList<const QWidget*> level{parent};
    while (!level.isEmpty()) {
        QList<const QWidget*> next;
        for (const QWidget* w : level) {
            const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* child : children) {
                // A nested scope is passed over before its own id is compared, so the scope widget
                // itself is not found either.
                if (isControlScope(child))
                    continue;
                // A control without an id counts as 0, so a search for 0 returns the first such
                // control.
                if (controlId(child) == id)
                    return child;
                next.append(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

void markControlScope(QWidget* widget)
{
    if (widget)
        widget->setProperty(kScopeProperty, true);
}

bool isControlScope(const QWidget* widget)
{
    return widget && widget->property(kScopeProperty).toBool();
}

void setControlText(QWidget* control, const QString& text)
{
    if (!control)
        return;
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(keepUnitsTogether(text));
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* c = qobject_cast<QComboBox*>(control)) {
        // A drop-down list can show only its own entries: a text equal to none of them gives index
        // -1 and clears the selection.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->setPlainText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setPlainText(text);
    else
        control->setWindowTitle(text);
}

QString controlText(const QWidget* control)
{
    if (!control)
        return {};
    if (auto* l = qobject_cast<const QLabel*>(control))
        return withoutUnitJoins(l->text());
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(control))
        return g->title();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    return control->windowTitle();
}

} // namespace fw
