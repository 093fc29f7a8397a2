#pragma once

#include <framework/colors.h>

class CGridCtrl;
class QWidget;

// A table of the solar page and the solar dialogs, made in its placeholder (which lays it out): not
// editable, black grid lines both ways on the cell background, no resizing, no selection. A table
// that cannot be created is error 3179.
CGridCtrl* NeueSolarTabelle(QWidget* platz, unsigned int id, int zeilen, int spalten, int kopfZeilen,
                            int kopfSpalten, fw::ColorRef hintergrund);
