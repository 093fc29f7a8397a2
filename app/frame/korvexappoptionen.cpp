// The program options' sheet.
#include "korvexapp.h"

#include "mainframe.h"
#include "optionenfabrik.h"

#include <app/models/auswertmanager.h>
#include <app/services/optionsmanager.h>
#include <datalib/textids.h>
#include <framework/propertypage.h>
#include <framework/propertysheet.h>
#include <framework/ui.h>

// Shows the options modally, opening on startPage. A negative number or one past the end selects
// page 0: with five pages, 5 falls back to 0.
void CKorvexApp::ShowOptionen(int startPage)
{
    // The pages outlive the sheet, which never owns them.
    const COptionenFabrik::Seiten seiten = COptionenFabrik::Neu();
    fw::PropertySheet sheet(CTsmString::languageText(txt::ProgramOptions), m_pMainFrame.get());
    for (const auto& page : seiten)
        sheet.AddPage(page.get());
    sheet.SetActivePage(startPage >= 0 && startPage < sheet.GetPageCount() ? startPage : 0);
    // Runs before the dialog opens, so cancelling does not prevent it; saving needs OK.
    CAuswertManager::SetAlleUngueltig();
    if (sheet.DoModal() == fw::IDOK)
        GetOptionsManager()->SaveOptions();
}
