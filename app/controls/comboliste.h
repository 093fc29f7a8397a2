#pragma once

#include <QString>

class QComboBox;

// Adds the text to a combo box that keeps its entries sorted (as text, without regard to case)
// and returns the entry's index.
int AddSortiert(QComboBox* combo, const QString& text);
