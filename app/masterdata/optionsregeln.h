#pragma once

#include <datalib/tsmstring.h>

#include <QList>

#include <cstdint>

// Rules of the option pages that need no window.

// The countries shown in the climate lists as the option keeps them: the short code of each
// country, in the given order, in parentheses ("(A)(D)"); empty for none.
CTsmString LaenderAnzeige(const QList<uint32_t>& codes);
// Whether that text names the country of the short code.
bool IstLandAngezeigt(const CTsmString& anzeige, const CTsmString& kuerzel);

// Whether a new file can be created in the folder: a test file of a fixed name is created, only
// if none of that name exists, and removed again.
bool IstOrdnerBeschreibbar(const QString& folder);
