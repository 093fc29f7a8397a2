/*
 * Clears one month's computed results and leaves the inputs as set.
 */
#include "wawadaten.h"

void CWawaDaten::Reset()
{
    m_fElEnergie = 0.0f;
    m_fZEEnergie = 0.0f;
    m_fQuellEnergie = 0.0f;
    m_fLaufzeit = 0.0f;
    m_fWWEnergie = 0.0f;
}
