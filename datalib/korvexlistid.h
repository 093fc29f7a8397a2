#pragma once

#include "tsmstring.h"
#include "tsmstringarray.h"

#include <cstdint>

// The kinds of named lists. Each kind has a list section in the library file that holds the
// names of all its objects.
enum TKorvexListID : int32_t {
    LIST_PROJEKTE = 0,
    LIST_HAEUSER = 1,
    LIST_KLIMAORTE = 2,
    LIST_TARIFE = 3,
    LIST_WPUMPEN = 4,
    LIST_UMHUELLUNGEN_ABS = 5,
    LIST_MATERIALIEN_ABS = 6,
    LIST_FROSTSCHUTZMITTEL = 7,
    LIST_BODENORTE = 8,
    LIST_WQUELLEN = 9,
    LIST_BODENARTEN = 10,
    LIST_WETTERORTE = 11,
    LIST_SOLARANLAGEN = 12,
    LIST_SOLARKOLLEKTOREN = 13,
    LIST_SONNENORTE = 14,
    LIST_KUEHLANLAGEN = 15,
    LIST_ABLUFTANLAGEN = 16,
    LIST_LAENDER = 17,
    LIST_KOLLEKTOREN_SOLAR = 18,
    LIST_PVANLAGEN = 19,
    LIST_KOLLEKTOREN_PV = 20,
};

// The kind's list section, the key prefix of a new list entry, and the key under which other
// records name an object of the kind. Any other kind raises error 3162.
void GetSectionAndKeys(TKorvexListID kind, CTsmString& section, CTsmString& keyPrefix, CTsmString& useKey);

// Removes from the list every element the include list does not hold, keeping the order.
// Countries compare by their numeric code (the text before the first "#"), all other kinds by
// name without regard to case (KvxcompareNoCase).
void FilterListe(TKorvexListID kind, const CTsmStringArray& include, CTsmStringArray& list);
