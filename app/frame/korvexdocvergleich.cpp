/*
 * Compares the yearly heating costs of the open project with those of other systems, in a dialog
 * or as a chart. The project is calculated first, then the yearly evaluation supplies costs and
 * heat amounts, which are gathered in one structure and handed to the pages. Without a folder the
 * user gets a modal sheet with three pages. With a folder a hidden sheet with two pages is
 * created, just to show or save one chart. Framework user exceptions on the way end in a single
 * message.
 */
#include "korvexdoc.h"

#include "korvexapp.h"
#include "mainframe.h"
#include "tsmpropertysheet.h"

#include <app/models/jahreskosten.h>
#include <app/pages/bkvergleichpage.h>
#include <app/pages/heizsystempage.h>
#include <app/pages/wirtschaftpage.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <framework/userexception.h>

#include <cmath>

namespace {

// What the document hands the comparison pages: the heat pump's yearly figures and the flags.
struct SVergleichsDaten {
    int summe = 0;
    int wpKosten = 0;
    int zweiterKosten = 0;
    bool solar = false;
    bool warmwasser = false;
    bool heizung = false;
    int betriebsweise = 1;
    int zweiterET = 0;
    int wpTyp = 0;
    unsigned int zahl17 = 0;
    float zweiterEnergie = 0.0f;
    float solarHeizung = 0.0f;
    float solarWasser = 0.0f;
};

// Keeps the long positional argument list in one place, so that the dialog and the hidden sheet
// can't pass the figures in different orders. The zeros and the false values are fixed arguments,
// not results of the calculation.
void Uebergib(CBKVergleichPage& seite, const CTsmString& projekt, const SVergleichsDaten& d)
{
    seite.SetVergleichsDaten(projekt, d.summe, d.wpKosten, 0, 0, 0, 0, 0, 0, 0, d.zweiterKosten, d.solar,
                             false, d.warmwasser, false, d.heizung, d.betriebsweise, d.wpTyp == 3, d.zahl17,
                             d.wpTyp, d.zweiterET, d.zweiterEnergie, d.solarHeizung, d.solarWasser);
}

} // namespace

void CKorvexDoc::OnHeizkostenVergleich()
{
    CTsmString name;
    ShowHeizkostenVergleich(CTsmString(), name, 1, 0);
}

// An empty folder selects the dialog, where modus 2 opens the second page and other values the
// first. With a folder, -2 and 2 address the economic page and -1 and 1 the cost page; negative
// values show the chart, positive ones save it under folder and name. Other values draw nothing.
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
        // The call also fills d.zweiterKosten through its last argument, so it has to come before
        // the figures go to a page.
        d.wpKosten =
            GetJahresKosten(jahr, preise, anteil1, anteil2, static_cast<unsigned int>(d.betriebsweise),
                            static_cast<unsigned int>(d.zweiterET), paare, 0, solarPumpe, d.zweiterKosten);
        d.summe = GetKostenSumme(&jahr);
        // Heat from the heat pump and from the second generator are tested separately against 0.1:
        // 0.08 from each still counts as no heating, although the sum is 0.16.
        d.heizung = jahr.HeizWaermeWP > 0.1f || jahr.HeizWaermeZE > 0.1f;
        d.warmwasser = jahr.WWWaermeWP > 0.1f || jahr.WWWaermeZE > 0.1f;
        d.solar = !solarName.isEmpty() && m_haus.MitSolar();
        // The test guards the cast, since converting NaN, infinity or a negative number below -1
        // to unsigned is undefined. 87.6 becomes 87, and unusable values become 0.
        d.zahl17 =
            std::isfinite(jahr.Zahl17) && jahr.Zahl17 > 0.0f ? static_cast<unsigned int>(jahr.Zahl17) : 0u;
        d.zweiterEnergie = jahr.HeizWaermeZE + jahr.WWWaermeZE;
        d.solarHeizung = jahr.SolarHeizJahr;
        d.solarWasser = jahr.SolarWWJahr;
        const CTsmString projekt = GetProjektName();

        // The pages outlive the sheet: a page that went while the sheet held it would make
        // another page active.
        CBKVergleichPage betrieb(this);
        // The pages are chained by pointer: this one refers to the cost page, and the system page
        // below refers to this one, so the order of construction is fixed.
        CWirtschaftPage wirtschaft(this, &betrieb);
        if (ordner.isEmpty()) {
            CHeizSystemPage systeme(this, &wirtschaft);
            const QString titel =
                CTsmString::languageText(txt::EconomicComparisons) + QStringLiteral(" - ") + projekt;
            CTsmPropertySheet sheet(titel, GetMainFrame(), 0);
            sheet.SetShowHelp(false);
            sheet.SetShowApply(false);
            sheet.SetSizeOfLargestPage();
            // The figures have to be in the pages before DoModal, which runs the dialog until the
            // user closes it.
            Uebergib(betrieb, projekt, d);
            sheet.AddPage(&betrieb);
            wirtschaft.SetVergleichsDaten(projekt, d.betriebsweise, d.zweiterET, true);
            sheet.AddPage(&wirtschaft);
            sheet.AddPage(&systeme);
            sheet.SetActivePage(modus == 2 ? 1 : 0);
            sheet.DoModal();
            return;
        }

        CTsmPropertySheet sheet;
        sheet.AddPage(&betrieb);
        sheet.AddPage(&wirtschaft);
        wirtschaft.SetVergleichsDaten(projekt, d.betriebsweise, d.zweiterET, true);
        Uebergib(betrieb, projekt, d);
        // Both pages get their windows while the sheet stays hidden.
        sheet.Create(nullptr);
        sheet.SetActivePage(1);
        switch (modus) {
        case -2:
            wirtschaft.ShowGrafik(nullptr);
            break;
        case -1:
            betrieb.ShowGrafik(nullptr);
            break;
        case 1:
            betrieb.SaveGrafik(ordner, name);
            break;
        case 2:
            wirtschaft.SaveGrafik(ordner, name);
            break;
        default:
            break;
        }
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoHeatingCostComparison);
    }
}
