/*
 * Keeps control groups by id and applies them to dialogs on request.
 */
#include "propertymanager.h"

#include <app/services/fehler.h>
#include <app/services/optionsmanager.h>

void CPropertyManager::SetGroup(uint16_t id, std::unique_ptr<CPropertyGroup> group)
{
    // Entering an id again destroys its former group.
    m_Gruppen[id] = std::move(group);
}

int CPropertyManager::ApplyGroup(uint16_t id, fw::Form* dialog)
{
    // Looked up with find, since operator[] would enter an empty group for an unknown id.
    const auto it = m_Gruppen.find(id);
    if (it == m_Gruppen.end())
        return 0;
    if (!it->second)
        ThrowFehler(0);
    it->second->Apply(dialog);
    return 1;
}

void CPropertyManager::SetExMode(int32_t mode)
{
    // Only the stored command changes; a dialog follows at its next ApplyGroup.
    for (auto& [id, gruppe] : m_Gruppen)
        if (gruppe)
            gruppe->m_nShow = mode > 0 ? CPropertyGroup::SW_SHOW : CPropertyGroup::SW_HIDE;
}

int32_t CPropertyManager::GetExMode() const
{
    return GetOptionsManager()->GetLongOption(OPT_ExMode);
}
