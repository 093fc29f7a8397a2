/*
 * Gives each hint the same colours and margin; only word wrapping is left to the caller.
 */
#include "hinweislabel.h"

#include <framework/colors.h>

fw::Label* NeuerHinweis(QWidget* parent, bool umbrechen)
{
    auto* label = new fw::Label(parent);
    label->setTextColor(fw::rgb(21, 59, 99));
    label->setBkColor(fw::rgb(223, 233, 244));
    label->setWordWrap(umbrechen);
    label->setMargin(4);
    return label;
}
