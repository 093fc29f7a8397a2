#pragma once

// The periods of a tariff: the day tariff (1) and the night tariff (2), each from a whole hour
// until a whole hour (0 to 23).

// The length in hours of a period; a period that runs over midnight counts its hours on both
// days, and equal hours mean the whole day (24).
unsigned int TarifDauer(unsigned int von, unsigned int bis);

// Whether the periods in use cover the day: both tariffs meet at each end (the day tariff begins
// where the night tariff ends and ends where it begins), a single tariff runs 24 hours; with
// neither in use there is nothing to cover.
bool TarifeDeckenDenTag(bool tag, unsigned int von1, unsigned int bis1, bool nacht, unsigned int von2,
                        unsigned int bis2);
