/*
 * Each call passes straight on to IGlobal; the object itself holds no data, so two instances given
 * the same arguments act alike.
 */
#include "tsmdb.h"

#include "global.h"

void CTsmdb::readWert(const CTsmString& section, const CTsmString& key, CTsmwert& value)
{
    IGlobal::readWert(section, key, value);
}

void CTsmdb::writeWert(const CTsmString& section, const CTsmString& key, const CTsmwert& value, int flush)
{
    IGlobal::writeWert(section, key, value, flush);
}

void CTsmdb::makePersistent()
{
    IGlobal::saveToDisk(CTsmString(), nullptr, nullptr, 0);
}
