/*
 * Opens the cost comparison for the user or, without showing the sheet, produces its charts, and
 * writes the pictures of the house and heat source results. The comparison has two paths chosen by
 * the folder: an empty one runs a modal sheet of three pages, any other builds a hidden sheet of
 * two pages and lets modus pick the chart. In both, the pages are declared before the sheet, so
 * they are destroyed after it.
 */
#include "ergebnisdialoge.h"

#include "bkvergleichpage.h"
#include "heizsystempage.h"
#include "korvexview2dlg.h"
#include "korvexviewdlg.h"
#include "wirtschaftpage.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/mainframe.h>
#include <app/frame/tsmpropertysheet.h>
#include <app/services/fehler.h>
#include <datalib/textids.h>

namespace {

// Both paths hand the figures to the operating-cost page through this one function, so the shown
// sheet and the pictures start from the same values.
void Uebergib(CBKVergleichPage& seite, const CTsmString& projekt, const SVergleichsDaten& d)
{
    seite.SetVergleichsDaten(projekt, d.summe, d.wpKosten, 0, 0, 0, 0, 0, 0, 0, d.zweiterKosten, d.solar,
                             false, d.warmwasser, false, d.heizung, d.betriebsweise, d.wpTyp == 3, d.zahl17,
                             d.wpTyp, d.zweiterET, d.zweiterEnergie, d.solarHeizung, d.solarWasser);
}

} // namespace

void CErgebnisDialoge::ZeigeKostenvergleich(CKorvexDoc& doc, const SVergleichsDaten& d,
                                            const CTsmString& ordner, CTsmString& name, int modus)
{
    const CTsmString projekt = doc.GetProjektName();
    // The pages outlive the sheet: a page that went while the sheet held it would make
    // another page active.
    CBKVergleichPage betrieb(&doc);
    // Each page is given the one before it, so the order of declaration matters: a page goes
    // before the one it points to.
    CWirtschaftPage wirtschaft(&doc, &betrieb);
    if (ordner.isEmpty()) {
        CHeizSystemPage systeme(&doc, &wirtschaft);
        const QString titel =
            CTsmString::languageText(txt::EconomicComparisons) + QStringLiteral(" - ") + projekt;
        CTsmPropertySheet sheet(titel, GetMainFrame(), 0);
        sheet.SetShowHelp(false);
        sheet.SetShowApply(false);
        sheet.SetSizeOfLargestPage();
        Uebergib(betrieb, projekt, d);
        sheet.AddPage(&betrieb);
        wirtschaft.SetVergleichsDaten(projekt, d.betriebsweise, d.zweiterET, true);
        sheet.AddPage(&wirtschaft);
        sheet.AddPage(&systeme);
        // Pages are counted from 0 in the order they were added: modus 2 opens on the economic
        // page, any other on the operating costs.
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
    // Negative modes show a chart, positive ones save it; 1 stands for operating costs and 2 for
    // the economic chart, whatever the sign. For the negative modes the folder only has to be
    // non-empty. Any other modus does nothing and leaves name as it was.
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
}

bool CErgebnisDialoge::SpeichereHausGrafik(CKorvexDoc& doc, const CTsmString& ordner, CTsmString& name)
{
    CKorvexViewDlg dlg(&doc);
    // The picture is drawn from the dialog's window, so a dialog that got none is reported as an
    // error before saving.
    if (!dlg.hasWindow())
        ThrowFehler(0);
    return dlg.SaveGrafik(ordner, name);
}

bool CErgebnisDialoge::SpeichereQuellenGrafik(CKorvexDoc& doc, const CTsmString& ordner, CTsmString& name,
                                              bool ersteGrafik)
{
    CKorvexView2Dlg dlg(&doc);
    if (!dlg.hasWindow())
        ThrowFehler(0);
    return dlg.SaveGrafik(ordner, name, ersteGrafik);
}
