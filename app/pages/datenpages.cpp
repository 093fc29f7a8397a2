#include "datenpages.h"

#include "wq1page.h"
#include "wq2page.h"

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>

void RegistriereDatenPages()
{
    CDatenPageFabrik::Registriere(DPID_WQ1, [](CKorvexDoc*, bool wizard, bool ersteQuelle) {
        return new CWQ1Page(ersteQuelle, wizard);
    });
    CDatenPageFabrik::Registriere(
        DPID_WQ2, [](CKorvexDoc*, bool, bool ersteQuelle) { return new CWQ2Page(ersteQuelle); });
}
