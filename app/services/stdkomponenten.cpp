/*
 * Picks default component names, clearing or overwriting the caller's name first and raising an
 * error when the chosen name is empty.
 */
#include "stdkomponenten.h"

#include "fehler.h"
#include "globals.h"

#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmstringarray.h>

bool GetStdFSMittel(CTsmString& name)
{
    name.clear();
    CTsmStringArray namen;
    CTsmdatenProvider::get().getListe(namen, LIST_FROSTSCHUTZMITTEL, 1, nullptr, 0);
    if (namen.isEmpty())
        return false;
    const CTsmString glykol = CTsmString::languageText(txt::Monoethylenglycol);
    // The first entry is the fallback, and a later match replaces it. The search stops at the
    // first match, so list order decides between several.
    name = namen.front();
    for (const CTsmString& n : namen) {
        if (n.contains(glykol, Qt::CaseSensitive)) {
            name = n;
            break;
        }
    }
    if (name.isEmpty())
        ThrowFehler(0);
    return true;
}

bool GetStdAbsMaterial(CTsmString& name)
{
    name = GetDefMaterialPE();
    if (name.isEmpty())
        ThrowFehler(0);
    return true;
}
