/*
 * Switches two lists of controls in opposite directions; an id in both ends up as the second list
 * says.
 */
#include "propertygroup.h"

#include <app/services/fehler.h>
#include <framework/form.h>

void CPropertyGroup::Apply(fw::Form* dialog) const
{
    if (!dialog)
        ThrowFehler(0);
    // Any command other than SW_SHOW counts as hiding.
    const bool zeigen = m_nShow == SW_SHOW;
    for (unsigned int id : m_Folgen)
        if (dialog->GetDlgItem(static_cast<int>(id)))
            dialog->showItem(static_cast<int>(id), zeigen);
    for (unsigned int id : m_Gegen)
        if (dialog->GetDlgItem(static_cast<int>(id)))
            dialog->showItem(static_cast<int>(id), !zeigen);
}
