/*
 * Keeps one process-wide table from page id to maker function, filled by Registriere and read by
 * Hat and Neu.
 */
#include "datenpagefabrik.h"

#include "kvxdatenpage.h"

#include <QHash>

namespace {
QHash<int, CDatenPageFabrik::Fabrik>& fabriken()
{
    // Created on first use, so registrations during static initialisation find it ready.
    static QHash<int, CDatenPageFabrik::Fabrik> f;
    return f;
}
} // namespace

void CDatenPageFabrik::Registriere(int pageId, Fabrik fabrik)
{
    fabriken().insert(pageId, std::move(fabrik));
}

bool CDatenPageFabrik::Hat(int pageId)
{
    const auto it = fabriken().constFind(pageId);
    // An empty function counts as not registered; calling it would throw.
    return it != fabriken().constEnd() && *it;
}

std::unique_ptr<CKvxDatenPage> CDatenPageFabrik::Neu(int pageId, CKorvexDoc* doc, bool wizard,
                                                     bool ersteQuelle)
{
    const auto it = fabriken().constFind(pageId);
    if (it == fabriken().constEnd() || !*it)
        return nullptr;
    return (*it)(doc, wizard, ersteQuelle);
}
