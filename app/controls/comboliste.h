#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// Adds the text to a combo box that keeps its entries sorted (as text, without regard to case)
// and returns the entry's index.
int AddSortiert(QComboBox* combo, const QString& text);

// Widens the combo box, never narrowing it, so that each of the texts shows in full, and stops the
// box from measuring its entries itself: a box of thousands of entries is sized from the advances
// of its texts' characters instead of laying out every text.
void BreiteFuerTexte(QComboBox* combo, const QStringList& texte);
