// The program options' sheet.
#include "korvexapp.h"

#include "mainframe.h"

#include <app/masterdata/optspage1.h>
#include <app/masterdata/optspage2.h>
#include <app/masterdata/optspage3.h>
#include <app/masterdata/optspage4.h>
#include <app/masterdata/optspage5.h>
#include <app/masterdata/optspage7.h>
#include <app/models/auswertmanager.h>
#include <app/services/optionsmanager.h>
#include <datalib/textids.h>
#include <framework/propertysheet.h>
#include <framework/ui.h>

#include <initializer_list>

namespace {
} // namespace

void CKorvexApp::ShowOptionen(int startPage)
{
    // The pages outlive the sheet, which never owns them.
    COptsPage1 allgemein;
    COptsPage2 orte;
    COptsPage3 report;
    COptsPage4 betriebskosten;
    COptsPage7 investkosten;
    COptsPage5 farben;
    fw::PropertySheet sheet(CTsmString::languageText(txt::ProgramOptions), m_pMainFrame.get());
    for (fw::PropertyPage* page : std::initializer_list<fw::PropertyPage*>{
             &allgemein, &orte, &report, &betriebskosten, &investkosten, &farben})
        sheet.AddPage(page);
    sheet.SetActivePage(startPage >= 0 && startPage < sheet.GetPageCount() ? startPage : 0);
    CAuswertManager::SetAlleUngueltig();
    if (sheet.DoModal() == fw::IDOK)
        GetOptionsManager()->SaveOptions();
}
