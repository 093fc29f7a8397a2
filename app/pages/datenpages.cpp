#include "datenpages.h"

#include "dimpage.h"
#include "hauspage.h"
#include "projektpage.h"
#include "solarpage.h"
#include "tarifpage.h"
#include "wp1page.h"
#include "wp2page.h"
#include "wq1page.h"
#include "wq2page.h"
#include "wwpage.h"

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>

#include <memory>

void RegistriereDatenPages()
{
    CDatenPageFabrik::Registriere(DPID_WP2,
                                  [](CKorvexDoc*, bool, bool) { return std::make_unique<CWP2Page>(); });
    CDatenPageFabrik::Registriere(DPID_WP1,
                                  [](CKorvexDoc*, bool, bool) { return std::make_unique<CWP1Page>(); });
    CDatenPageFabrik::Registriere(
        DPID_TARIF, [](CKorvexDoc*, bool wizard, bool) { return std::make_unique<CTarifPage>(wizard); });
    CDatenPageFabrik::Registriere(DPID_PROJEKT, [](CKorvexDoc* doc, bool wizard, bool) {
        return std::make_unique<CProjektPage>(doc, wizard);
    });
    CDatenPageFabrik::Registriere(DPID_HAUS, [](CKorvexDoc* doc, bool wizard, bool) {
        return std::make_unique<CHausPage>(doc, wizard);
    });
    CDatenPageFabrik::Registriere(
        DPID_WW, [](CKorvexDoc* doc, bool wizard, bool) { return std::make_unique<CWWPage>(doc, wizard); });
    CWWPage::RegistriereSkizzen();
    CDatenPageFabrik::Registriere(DPID_WQ1, [](CKorvexDoc*, bool wizard, bool ersteQuelle) {
        return std::make_unique<CWQ1Page>(ersteQuelle, wizard);
    });
    CDatenPageFabrik::Registriere(
        DPID_DIM, [](CKorvexDoc* doc, bool wizard, bool) { return std::make_unique<CDimPage>(doc, wizard); });
    CDatenPageFabrik::Registriere(DPID_SOLAR, [](CKorvexDoc* doc, bool wizard, bool) {
        return std::make_unique<CSolarPage>(doc, wizard);
    });
    CDatenPageFabrik::Registriere(DPID_WQ2, [](CKorvexDoc*, bool, bool ersteQuelle) {
        return std::make_unique<CWQ2Page>(ersteQuelle);
    });
}
