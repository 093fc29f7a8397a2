#pragma once

#include <QStringList>

class QWidget;

// The texts of a window that their controls do not give room: a label, a button's, check box's
// or radio button's caption, a group box's title, a tab's caption or a list row that its control
// cuts (wider or taller than the control, or its glyphs reaching beyond it), and a push button
// whose caption keeps less than the style's padding (its button margin and frame) on either side.
// One line for each, naming the control, its text and the room it lacks; empty when all fit.
QStringList AbgeschnitteneTexte(QWidget* fenster);
