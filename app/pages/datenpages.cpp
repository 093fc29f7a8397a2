#include "datenpages.h"

#include "hauspage.h"
#include "projektpage.h"
#include "wwpage.h"

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>

void RegistriereDatenPages()
{
    CDatenPageFabrik::Registriere(
        DPID_PROJEKT, [](CKorvexDoc* doc, bool wizard, bool) { return new CProjektPage(doc, wizard); });
    CDatenPageFabrik::Registriere(
        DPID_HAUS, [](CKorvexDoc* doc, bool wizard, bool) { return new CHausPage(doc, wizard); });
    CDatenPageFabrik::Registriere(
        DPID_WW, [](CKorvexDoc* doc, bool wizard, bool) { return new CWWPage(doc, wizard); });
    CWWPage::RegistriereSkizzen();
}
