#include "datenpages.h"

#include "tarifpage.h"
#include "wp1page.h"
#include "wp2page.h"

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>

void RegistriereDatenPages()
{
    CDatenPageFabrik::Registriere(DPID_WP2, [](CKorvexDoc*, bool, bool) { return new CWP2Page; });
    CDatenPageFabrik::Registriere(DPID_WP1, [](CKorvexDoc*, bool, bool) { return new CWP1Page; });
    CDatenPageFabrik::Registriere(DPID_TARIF,
                                  [](CKorvexDoc*, bool wizard, bool) { return new CTarifPage(wizard); });
}
