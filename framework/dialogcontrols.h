#pragma once

class QWidget;

namespace fw {

// Puts widget in the place of the dialog's control with the id (a placeholder laid out in the
// dialog's code): it takes the placeholder's slot in its layout, or its parent and geometry when
// it has none, its visibility and its control id; the placeholder is hidden and loses the id.
// Returns false, changing nothing, when the dialog has no control with the id or widget is null.
bool replaceControl(QWidget* dialog, int id, QWidget* widget);

} // namespace fw
