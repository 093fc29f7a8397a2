/*
 * Forwards each record call to the global data provider, fetched anew every time, so the object
 * holds no state; the flush flag becomes the 1 or 0 the provider takes.
 */
#include "moduldatenprovider.h"

#include <datalib/tsmdatenprovider.h>

CTsmwerteListe& CModulDatenProvider::getWerte(const CTsmString& section)
{
    return CTsmdatenProvider::get().getWerte(section);
}

void CModulDatenProvider::resetWerte(const CTsmString& section)
{
    CTsmdatenProvider::get().resetWerte(section);
}

void CModulDatenProvider::save(const CTsmwerteListe& record, bool flush)
{
    CTsmdatenProvider::get().save(record, flush ? 1 : 0);
}

void CModulDatenProvider::save(const CTsmString& section, TKorvexDatenID id, CTsmwert& value, bool flush)
{
    CTsmdatenProvider::get().save(section, id, value, flush ? 1 : 0);
}
