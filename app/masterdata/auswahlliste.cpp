/*
 * Keeps combo boxes sorted by inserting each text at its own place, so the box itself never has to
 * sort. Changes run with the box's signals blocked, so selection handlers do not fire.
 */
#include "auswahlliste.h"

#include <app/services/fehler.h>
#include <datalib/textids.h>

#include <QComboBox>
#include <QSignalBlocker>

namespace {
} // namespace

int FindeEintrag(const QComboBox* box, const QString& text)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int FuegeSortiertEin(QComboBox* box, const QString& text)
{
    int i = 0;
    // Equal texts are passed over too: "Lehm" put into Kies, Lehm, Sand gets index 2.
    while (i < box->count() && box->itemText(i).compare(text, Qt::CaseInsensitive) <= 0)
        ++i;
    const QSignalBlocker block(box);
    box->insertItem(i, text);
    return i;
}

void FuelleSortiert(QComboBox* box, const CTsmStringArray& names)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const CTsmString& name : names)
        FuegeSortiertEin(box, name);
    // A list filled by the program has no selection until one is made.
    box->setCurrentIndex(-1);
}

void WaehleNeuenEintrag(QComboBox* box, const CTsmString& name)
{
    int i = FindeEintrag(box, name);
    // An empty name is not added; unless the box already holds an empty entry, it ends in the
    // error.
    if (i < 0 && !name.isEmpty())
        i = FuegeSortiertEin(box, name);
    if (i < 0)
        ThrowFehler(txt::NewEntryNotAdded);
    const QSignalBlocker block(box);
    box->setCurrentIndex(i);
}
