// The project copy and the saving or discarding of every component of a project at once.
#include "korvexdoc.h"

#include "korvexapp.h"

#include <app/services/globals.h>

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
    SetProjektDaten(DID_Tarif, m_projekt.getWert(DID_Tarif).GetStringVal(), true);
    SetProjektDaten(DID_WPumpe, m_projekt.getWert(DID_WPumpe).GetStringVal(), true);
    m_saetze.ModuleZuruecksetzen();
}

void CKorvexDoc::SaveProjektDaten()
{
    m_saetze.Speichern([] { return GetApp()->IstWartungsModus(); });
    SetProjektDaten(DID_Tarif, m_projekt.getWert(DID_Tarif).GetStringVal(), true);
    SetProjektDaten(DID_WPumpe, m_projekt.getWert(DID_WPumpe).GetStringVal(), true);
    m_saetze.ModuleSpeichern();
}
