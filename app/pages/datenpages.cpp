#include "datenpages.h"

#include "projektpage.h"

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>

void RegistriereDatenPages()
{
    CDatenPageFabrik::Registriere(
        DPID_PROJEKT, [](CKorvexDoc* doc, bool wizard, bool) { return new CProjektPage(doc, wizard); });
}
