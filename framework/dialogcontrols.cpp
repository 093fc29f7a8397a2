/*
 * Exchanges a control a dialog already has for a widget supplied by the caller. The control is
 * found by its id, then the layouts of its parent are searched recursively for the one whose own
 * item holds it, since the slot may lie in a nested layout. The placeholder is not deleted.
 */
#include "dialogcontrols.h"

#include "controlid.h"

#include <QLayout>
#include <QWidget>

namespace fw {

namespace {

// The layout (possibly nested) of parent that manages the widget.
QLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout* inner = layoutHolding(item->layout(), widget))
            return inner;
    }
    return nullptr;
}

} // namespace

bool replaceControl(QWidget* dialog, int id, QWidget* widget)
{
    if (!dialog || !widget)
        return false;
    QWidget* placeholder = controlById(dialog, id);
    if (!placeholder || placeholder == widget)
        return false;
    QWidget* parent = placeholder->parentWidget();
    // isHidden gives the control's own state; isVisible would also be false while the dialog
    // itself is not on the screen.
    const bool visible = !placeholder->isHidden();
    QLayout* layout = parent ? layoutHolding(parent->layout(), placeholder) : nullptr;
    if (layout) {
        // replaceWidget hands the old layout item to its caller, so it is deleted here; the
        // placeholder widget survives that.
        delete layout->replaceWidget(placeholder, widget);
    } else {
        widget->setParent(parent);
        widget->setGeometry(placeholder->geometry());
    }
    if (parent)
        QWidget::setTabOrder(placeholder, widget);
    setControlId(placeholder, 0);
    placeholder->hide();
    setControlId(widget, id);
    widget->setVisible(visible);
    return true;
}

} // namespace fw
