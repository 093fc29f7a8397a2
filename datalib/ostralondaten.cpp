/*
 * Returns a storage kind unchanged as its type, and answers the three other lookups with library
 * error 0 whatever the argument.
 */
#include "ostralondaten.h"

#include "globerror.h"

COstralonDaten::~COstralonDaten() = default;

uint32_t COstralonDaten::getSpTyp(uint32_t speicherArt)
{
    return speicherArt;
}

uint32_t COstralonDaten::getSpIndex(const CTsmString&)
{
    ThrowGlobError(0);
}

uint32_t COstralonDaten::getSpVolumen(uint32_t)
{
    ThrowGlobError(0);
}

uint32_t COstralonDaten::getSpTverluste(uint32_t)
{
    ThrowGlobError(0);
}
