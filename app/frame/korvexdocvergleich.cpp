#include "korvexdoc.h"

#include "ergebnisanzeige.h"

#include <app/models/jahreskosten.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <framework/userexception.h>

#include <cmath>

void CKorvexDoc::ShowHeizkostenVergleich(const CTsmString& ordner, CTsmString& name, int modus, int)
{
    try {
        bool status = true;
        if (!CalculateProject(&status, true, false))
            return;

        SPreise preise;
        m_tarif.GetPreise(preise);
        const unsigned int anteil1 = m_projekt.getWert(DID_TAnteil1).GetUIntVal();
        const unsigned int anteil2 = m_projekt.getWert(DID_TAnteil2).GetUIntVal();
        SVergleichsDaten d;
        d.wpTyp = m_wpumpe.getWert(DID_MedienTyp).GetIntVal();
        CWQuelle2* quelle = GetWQuelle(true);
        if (!quelle)
            ThrowFehler(txt::ObjectNotInitialized, u"CKorvexDoc::ShowHeizkostenVergleich");
        d.zweiterET = quelle->getWert(DID_ZweiterETIdx).GetIntVal();
        d.betriebsweise = quelle->getWert(DID_BetrWeiseIdx).GetIntVal();
        SBetriebsKosten paare[6];
        m_projekt.GetBKostenDaten(paare);
        const CTsmString solarName = m_projekt.getWert(DID_Solar).GetStringVal();
        const float solarPumpe =
            m_haus.IstSolarProjekt(solarName) ? 2.0f * m_projekt.getWert(DID_SolarPumpe).GetUIntVal() : 0.0f;

        CKorvexErgebnisse ergebnisse;
        CAuswertDaten jahr;
        float strom[12];
        BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
        d.wpKosten =
            GetJahresKosten(jahr, preise, anteil1, anteil2, static_cast<unsigned int>(d.betriebsweise),
                            static_cast<unsigned int>(d.zweiterET), paare, 0, solarPumpe, d.zweiterKosten);
        d.summe = GetKostenSumme(&jahr);
        d.heizung = jahr.HeizWaermeWP > 0.1f || jahr.HeizWaermeZE > 0.1f;
        d.warmwasser = jahr.WWWaermeWP > 0.1f || jahr.WWWaermeZE > 0.1f;
        d.solar = !solarName.isEmpty() && m_haus.MitSolar();
        d.zahl17 =
            std::isfinite(jahr.Zahl17) && jahr.Zahl17 > 0.0f ? static_cast<unsigned int>(jahr.Zahl17) : 0u;
        d.zweiterEnergie = jahr.HeizWaermeZE + jahr.WWWaermeZE;
        d.solarHeizung = jahr.SolarHeizJahr;
        d.solarWasser = jahr.SolarWWJahr;
        IErgebnisAnzeige::get().ZeigeKostenvergleich(*this, d, ordner, name, modus);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoHeatingCostComparison);
    }
}
