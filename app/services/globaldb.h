#pragma once

#include <datalib/tsmstring.h>
#include <datalib/tsmwert.h>

class CTsmVariant;

// The user's company data that reports print, and the deletion of a named component with
// everything derived from it. Every value lives in the library file; the object keeps no data.
class CGlobalDB {
public:
    CGlobalDB() = default;
    virtual ~CGlobalDB() = default;

    // The item of the data id (663, 673 to 680) from section "Allgemein", as a string value whose
    // default is text 3719; the logo (679) reads as a picture path. Other ids: error 3162.
    CTsmwert GetBenutzerDaten(unsigned int id);
    // Writes the value's text under the item's key and writes the file. Other ids: error 3162.
    void SetBenutzerDaten(unsigned int id, const CTsmVariant& value);
    // Deletes the component of the list kind (0 to 14) and what was derived from it. FALSE when
    // it is still in use (information box) or a step failed (error box 3309); then the store
    // holds what it held before and the file is unchanged. List kind 12 and kinds outside the
    // table raise error 3162.
    int DeleteKvxKomponente(unsigned int listKind, const CTsmString& name);
};
