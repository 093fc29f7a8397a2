/*
 * Answers two questions about whole-hour tariff periods, how long one lasts and whether those in
 * use fill the day.
 */
#include "tarifzeiten.h"

unsigned int TarifDauer(unsigned int von, unsigned int bis)
{
    // From 22 until 6 gives (6 + 24 - 22) % 24 = 8; the added 24 keeps the unsigned difference
    // from wrapping below zero.
    const unsigned int stunden = (bis % 24 + 24 - von % 24) % 24;
    return stunden == 0 ? 24 : stunden;
}

bool TarifeDeckenDenTag(bool tag, unsigned int von1, unsigned int bis1, bool nacht, unsigned int von2,
                        unsigned int bis2)
{
    if (tag && nacht)
        return von1 == bis2 && bis1 == von2;
    if (tag)
        return von1 == bis1;
    if (nacht)
        return von2 == bis2;
    return true;
}
