#pragma once

#include <QString>

class QWidget;

// Controls of dialogs and pages are known by their numeric control ids, as the language texts,
// the data exchange and the tests address them.
namespace fw {

void setControlId(QWidget* control, int id);
// The id of a control, 0 when it has none.
int controlId(const QWidget* control);
// The first descendant of parent with the id, or null. The search stays within parent's own
// controls: it does not enter a nested control scope (a page inside a sheet, a form inside a
// form), which has ids of its own.
QWidget* controlById(const QWidget* parent, int id);
// Marks a widget as a control scope: the dialog or page whose controls its ids name.
void markControlScope(QWidget* widget);
bool isControlScope(const QWidget* widget);
// Sets the visible text of a control, whatever kind of control it is. A label keeps each unit in
// brackets on one line where it wraps.
void setControlText(QWidget* control, const QString& text);
// The visible text of a control, as it was set.
QString controlText(const QWidget* control);

} // namespace fw
