#include "tsmcompmanager.h"

#include "fehler.h"

#include <datalib/korvexlistid.h>
#include <datalib/tsmdatenprovider.h>

#include <iterator>

namespace {

// By component kind, the provider list that holds the names; -1 where the kind has none.
constexpr int kListen[] = {
    LIST_HAEUSER,          // 0 building
    LIST_WPUMPEN,          // 1 heat pump
    LIST_WQUELLEN,         // 2 heat source
    LIST_TARIFE,           // 3 tariff
    LIST_BODENORTE,        // 4 ground-temperature location
    LIST_KLIMAORTE,        // 5 climate location
    LIST_WETTERORTE,       // 6 weather location
    LIST_PROJEKTE,         // 7 project
    LIST_BODENARTEN,       // 8 kind of soil
    LIST_SOLARANLAGEN,     // 9 solar system
    LIST_SOLARKOLLEKTOREN, // 10 solar collector
    LIST_SONNENORTE,       // 11 sunshine location
    LIST_KUEHLANLAGEN,     // 12 cooling system
    LIST_ABLUFTANLAGEN,    // 13 exhaust-air system
    -1,                    // 14
    -1,                    // 15
    LIST_PVANLAGEN,        // 16 photovoltaic system
};

} // namespace

void CTsmcompManager::add(unsigned int kind, const CTsmString& name)
{
    if (kind >= std::size(kListen) || kListen[kind] < 0)
        ThrowFehler(txt::SwitchWrong, CTsmString(u"CTsmcompManager::add()"), 0);
    CTsmdatenProvider::get().addToListe(static_cast<TKorvexListID>(kListen[kind]), name);
}
