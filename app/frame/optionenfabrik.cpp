/*
 * Holds one factory function, which a later registration replaces; each call for pages runs it
 * anew and hands the result to the caller.
 */
#include "optionenfabrik.h"

#include <framework/propertypage.h>

namespace {
COptionenFabrik::Fabrik& fabrik()
{
    // Created on first use, so a registration during static initialisation already finds it.
    static COptionenFabrik::Fabrik f;
    return f;
}
} // namespace

void COptionenFabrik::Registriere(Fabrik f)
{
    fabrik() = std::move(f);
}

COptionenFabrik::Seiten COptionenFabrik::Neu()
{
    return fabrik() ? fabrik()() : Seiten{};
}
