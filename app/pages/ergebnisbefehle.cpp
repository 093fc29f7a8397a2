/*
 * Connects the result commands of the menu to the windows that answer them. Each handler gets the
 * current document, has it calculate what the window needs, and gives up without opening anything
 * when that calculation fails. The window then runs modally on the handler's stack, so its inputs
 * live as long as it does. One shared state function enables the commands, and the registration at
 * the end also installs the object through which the document opens result windows itself.
 */
#include "ergebnisbefehle.h"

#include "auswertdlg.h"
#include "dlgaufwandszahl.h"
#include "ergebnisdialoge.h"
#include "korvexview2dlg.h"
#include "korvexviewdlg.h"

#include <app/frame/befehlsids.h>
#include <app/frame/dialogbefehle.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/mainframe.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionids.h>
#include <app/services/optionsmanager.h>
#include <datalib/korvexdatenid.h>
#include <framework/ui.h>

#include <memory>

namespace {

// The yearly results of the evaluation (command ID_JAHRESAUSWERTUNG).
void ZeigeJahresErgebnisse(CKorvexDoc& doc)
{
    // One checked call fills the results, the yearly figures and the twelve monthly electricity
    // values; on failure nothing is shown.
    CKorvexErgebnisse ergebnisse;
    CAuswertDaten jahr;
    float strom[12];
    if (!doc.BerechneAuswertungGeprueft(ergebnisse, jahr, strom, 0, 0.0f))
        return;
    CProjekt2& projekt = doc.GetProjekt();
    CHaus2& haus = doc.GetHaus();
    SPreise preise;
    doc.GetTarif().GetPreise(preise);
    const unsigned int anteil1 = projekt.getWert(DID_TAnteil1).GetUIntVal();
    const unsigned int anteil2 = projekt.getWert(DID_TAnteil2).GetUIntVal();
    const int wpTyp = doc.GetWPumpe()->getWert(DID_MedienTyp).GetIntVal();
    // There may be no heat source here, so both values read from it have a default: operating mode
    // 1 and second energy carrier 0.
    CWQuelle2* quelle = doc.GetWQuelle(true);
    const int betriebsweise = quelle ? quelle->getWert(DID_BetrWeiseIdx).GetIntVal() : 1;
    const int zweiterET = quelle ? quelle->getWert(DID_ZweiterETIdx).GetIntVal() : 0;
    const int wwModus = haus.getWert(DID_WWmitWP).GetIntVal();
    const int speicherTyp = GetWWSpeicherTyp(haus.getWert(DID_WWSpTyp).GetIntVal());
    SBetriebsKosten paare[6];
    projekt.GetBKostenDaten(paare);

    const int32_t grenze = GetOptionsManager()->GetLongOption(OPT_WPLaufzeit);
    // Heating and hot water hours count together against the limit from the options. With a limit
    // of 2400, 1900 and 600 hours make 2500 and bring up the message. It only informs; the
    // evaluation opens all the same.
    if (jahr.HeizLaufzeitJahr + jahr.WWLaufzeitJahr > static_cast<float>(grenze)) {
        CTsmString text;
        text.Format(txt::RunningTimeAboveHours, grenze);
        MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
    }
    const bool pv = haus.IstPvProjekt(projekt.getWert(DID_Photo).GetStringVal());
    const bool solar = haus.IstSolarProjekt(projekt.getWert(DID_Solar).GetStringVal());
    const unsigned int solarPumpe = projekt.getWert(DID_SolarPumpe).GetUIntVal();

    CAuswertDlg dlg(jahr, paare, solar, pv, anteil1, anteil2, preise, 0, wpTyp, wpTyp == 3, betriebsweise,
                    zweiterET, solarPumpe, wwModus, speicherTyp, doc.GetProjektName(), CAuswertDlg::IDD,
                    nullptr);
    dlg.DoModal();
}

// The house's results (command ID_HAUSERGEBNISSE); they show even when the heat source is too small.
void ZeigeHausErgebnisse(CKorvexDoc& doc)
{
    // Only the return value decides whether the window opens. What the calculation leaves in
    // status is not looked at here.
    bool status = true;
    if (!doc.CalculateProject(&status, true, false))
        return;
    CKorvexViewDlg dlg(&doc, GetMainFrame());
    dlg.DoModal();
}

// The heat source's results (command ID_QUELLENERGEBNISSE).
void ZeigeQuellenErgebnisse(CKorvexDoc& doc)
{
    bool status = true;
    if (!doc.CalculateProject(&status, true, false))
        return;
    CKorvexView2Dlg dlg(&doc, GetMainFrame());
    dlg.DoModal();
}

// The plant expenditure factor of the project (command ID_PRIMAERENERGIE): not for bivalent systems, and only
// with hot water.
void OnPrimaerenergie(CKorvexDoc& doc)
{
    // The checks run from the cheapest to the full calculation: bivalent system, hot water, hot
    // water losses, then the project itself. Where the user can mend the cause in the hot water
    // data, the handler opens that page before it returns.
    CHaus2& haus = doc.GetHaus();
    // The combined source is asked whether it is bivalent only once it is known to be initialised.
    if (doc.GetKombiWQuelle().istInitialisiert() && doc.GetKombiWQuelle().IstBiValent()) {
        MsgBox(txt::NotPossibleCalculateAnnual, txt::ProductName,
               fw::MB_OK | fw::MB_ICONINFORMATION); // "... not for bivalent heating systems ..."
        return;
    }
    if (haus.getWert(DID_WWmitWP).GetIntVal() == 0) {
        MsgBox(txt::NotPossibleCalculatePrimary, txt::ProductName,
               fw::MB_OK | fw::MB_ICONINFORMATION); // "... without hot water production ..."
        doc.ZeigeSeite(DPID_WW, txt::HotWaterData);
        return;
    }
    // The message and the verdict are independent. A text id other than 0 is shown even if the
    // losses pass, and the command then goes on; a false verdict leads to the hot water page with
    // or without a message.
    unsigned int textId = 0;
    const bool verluste = doc.PruefeWawaVerluste(&textId);
    if (textId != 0)
        MsgBox(textId, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
    if (!verluste) {
        doc.ZeigeSeite(DPID_WW, txt::HotWaterData);
        return;
    }
    bool status = true;
    if (!doc.CalculateProject(&status, true, false))
        return;
    // Gathered after CalculateProject has succeeded; if the data cannot be worked out, the command
    // ends without a message from here.
    SAufwandszahlDaten d;
    if (!doc.BerechneAufwandszahlDaten(d))
        return;
    CProjekt2& projekt = doc.GetProjekt();
    const bool solar = haus.IstSolarProjekt(projekt.getWert(DID_Solar).GetStringVal());
    // The floor area follows from the internal gains; the pumps' electricity is further electricity.
    CDlgAufwandszahl dlg(d.referenzHeizwaerme, d.jazHeizung, d.jazWarmwasser, d.intern,
                         static_cast<int>(d.wwModus), d.wwVerluste, d.zahl17 + d.stromHeizungspumpe, solar,
                         &projekt, haus.getWert(DID_AuslegungVorlauf).GetFloatVal(),
                         haus.getWert(DID_AuslegungRuecklauf).GetFloatVal());
    dlg.DoModal();
}

// The cost comparison sheet (command ID_HEIZKOSTENVERGLEICH).
void OnHeizkostenVergleich(CKorvexDoc& doc)
{
    // The folder is left empty, which CErgebnisDialoge::ZeigeKostenvergleich takes as the request
    // for the modal sheet rather than a picture. No picture is wanted, so name is not read
    // afterwards.
    CTsmString name;
    doc.ShowHeizkostenVergleich(CTsmString(), name, 1, 0);
}

// The results need a complete project.
void Vollstaendig(CKorvexDoc& doc, fw::CommandState& s)
{
    // The handlers do not test completeness themselves, so a new command that needs a complete
    // project should be registered with this function too.
    s.enabled = doc.IstProjektVollstaendig();
}

} // namespace

void RegistriereErgebnisBefehle()
{
    CDialogBefehle::RegistriereDokument(ID_HAUSERGEBNISSE, ZeigeHausErgebnisse, Vollstaendig);
    CDialogBefehle::RegistriereDokument(ID_QUELLENERGEBNISSE, ZeigeQuellenErgebnisse, Vollstaendig);
    CDialogBefehle::RegistriereDokument(ID_JAHRESAUSWERTUNG, ZeigeJahresErgebnisse, Vollstaendig);
    CDialogBefehle::RegistriereDokument(ID_PRIMAERENERGIE, OnPrimaerenergie, Vollstaendig);
    CDialogBefehle::RegistriereDokument(ID_HEIZKOSTENVERGLEICH, OnHeizkostenVergleich, Vollstaendig);
    // Ownership of the window object passes to IErgebnisAnzeige.
    IErgebnisAnzeige::setInstance(std::make_unique<CErgebnisDialoge>());
}
