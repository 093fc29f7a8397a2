#pragma once

#include <datalib/korvexlistid.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmstringarray.h>

#include <span>

// The data groups that the export dialog offers, in the order of its list: the group's name and
// its list kind.
struct SExportGruppe {
    const char16_t* name;
    TKorvexListID liste;
};
std::span<const SExportGruppe> ExportGruppen();

// What the library export of the named objects of a list kind keeps: the list section (and, for
// the places, their data section) into `sektionen`; each name, followed for the places by the
// keys derived from it in the data section, into `eintraege`. A kind without a list raises
// error 3162.
void ExportFilter(TKorvexListID liste, const CTsmStringArray& namen, CTsmStringArray& sektionen,
                  CTsmStringArray& eintraege);
