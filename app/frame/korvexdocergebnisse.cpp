/*
 * Answers the menu requests for calculated results by running a calculation and opening a modal
 * dialog. The yearly results come from the checked evaluation; prices, cost pairs and settings are
 * then gathered from the tariff, project, house, heat pump and heat source and handed to the
 * dialog as single values. The house and source results run CalculateProject and give their dialog
 * the document itself. A calculation that fails ends the handler before a dialog is built.
 */
#include "korvexdoc.h"

#include "korvexapp.h"
#include "mainframe.h"

#include <app/pages/auswertdlg.h>
#include <app/pages/korvexview2dlg.h>
#include <app/pages/korvexviewdlg.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/korvexdatenid.h>
#include <framework/ui.h>

#include <QDialog>

namespace {

constexpr uint16_t kOptWPLaufzeit = 1314;

} // namespace

bool CKorvexDoc::IstWarteDialogSichtbar() const
{
    // Without a window there is nothing to ask for visibility, so null counts as not visible.
    const QDialog* wait = m_dlgWait.GetWindow();
    return wait && wait->isVisible();
}

void CKorvexDoc::OnJahresErgebnisse()
{
    ZeigeJahresErgebnisse(0);
}

void CKorvexDoc::ZeigeJahresErgebnisse(int)
{
    CKorvexErgebnisse ergebnisse;
    CAuswertDaten jahr;
    float strom[12];
    if (!BerechneAuswertungGeprueft(ergebnisse, jahr, strom, 0, 0.0f))
        return;
    SPreise preise;
    m_tarif.GetPreise(preise);
    const unsigned int anteil1 = m_projekt.getWert(DID_TAnteil1).GetUIntVal();
    const unsigned int anteil2 = m_projekt.getWert(DID_TAnteil2).GetUIntVal();
    const int wpTyp = m_wpumpe.getWert(DID_MedienTyp).GetIntVal();
    CWQuelle2* quelle = GetWQuelle(true);
    // Without a heat source the dialog still opens, with operating mode index 1 and second
    // generator index 0.
    const int betriebsweise = quelle ? quelle->getWert(DID_BetrWeiseIdx).GetIntVal() : 1;
    const int zweiterET = quelle ? quelle->getWert(DID_ZweiterETIdx).GetIntVal() : 0;
    const int wwModus = m_haus.getWert(DID_WWmitWP).GetIntVal();
    const int speicherTyp = GetWWSpeicherTyp(m_haus.getWert(DID_WWSpTyp).GetIntVal());
    SBetriebsKosten paare[6];
    m_projekt.GetBKostenDaten(paare);

    const int32_t grenze = GetOptionsManager()->GetLongOption(kOptWPLaufzeit);
    // Heating and hot water hours count together, and only a sum above the limit is reported: with
    // a limit of 2000, exactly 2000 hours pass silently. The message only informs; the results
    // follow either way.
    if (jahr.HeizLaufzeitJahr + jahr.WWLaufzeitJahr > static_cast<float>(grenze)) {
        CTsmString text;
        text.Format(txt::RunningTimeAboveHours, grenze);
        MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
    }
    const bool pv = m_haus.IstPvProjekt(m_projekt.getWert(DID_Photo).GetStringVal());
    const bool solar = m_haus.IstSolarProjekt(m_projekt.getWert(DID_Solar).GetStringVal());
    const unsigned int solarPumpe = m_projekt.getWert(DID_SolarPumpe).GetUIntVal();

    CAuswertDlg dlg(jahr, paare, solar, pv, anteil1, anteil2, preise, 0, wpTyp, wpTyp == 3, betriebsweise,
                    zweiterET, solarPumpe, wwModus, speicherTyp, GetProjektName(), CAuswertDlg::IDD, nullptr);
    dlg.DoModal();
}

void CKorvexDoc::OnHausErgebnisse()
{
    // The results show even when the heat source is too small.
    bool status = true;
    if (!CalculateProject(&status, true, false))
        return;
    CKorvexViewDlg dlg(this, GetMainFrame());
    dlg.DoModal();
}

void CKorvexDoc::OnQuellenErgebnisse()
{
    bool status = true;
    if (!CalculateProject(&status, true, false))
        return;
    CKorvexView2Dlg dlg(this, GetMainFrame());
    dlg.DoModal();
}
