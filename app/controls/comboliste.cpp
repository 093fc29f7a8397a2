#include "comboliste.h"

#include <QComboBox>

int AddSortiert(QComboBox* combo, const QString& text)
{
    int pos = 0;
    while (pos < combo->count() && QString::compare(combo->itemText(pos), text, Qt::CaseInsensitive) <= 0)
        ++pos;
    combo->insertItem(pos, text);
    return pos;
}
