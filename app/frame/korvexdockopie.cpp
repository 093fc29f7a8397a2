// The project copy and the saving or discarding of every component of a project at once.
#include "korvexdoc.h"

#include "korvexapp.h"

#include <app/services/globals.h>

namespace {

TKorvexDatenID id(unsigned int n)
{
    return static_cast<TKorvexDatenID>(n);
}

} // namespace

void CKorvexDoc::OnProjektKopieren()
{
    CTsmString neu;
    if (!FrageNeuenNamen(7, neu))
        return;
    if (!m_saetze.Kopiere(neu))
        return;
    GetApp()->OpenProjekt(neu, 0);
}

void CKorvexDoc::ResetProjektDaten()
{
    m_saetze.Zuruecksetzen();
    SetProjektDaten(460, m_projekt.getWert(id(460)).GetStringVal(), true);
    SetProjektDaten(458, m_projekt.getWert(id(458)).GetStringVal(), true);
    m_saetze.ModuleZuruecksetzen();
}

void CKorvexDoc::SaveProjektDaten()
{
    m_saetze.Speichern([] { return GetApp()->IstWartungsModus(); });
    SetProjektDaten(460, m_projekt.getWert(id(460)).GetStringVal(), true);
    SetProjektDaten(458, m_projekt.getWert(id(458)).GetStringVal(), true);
    m_saetze.ModuleSpeichern();
}
