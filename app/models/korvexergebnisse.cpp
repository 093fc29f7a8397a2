/*
 * Starts a project's monthly results at zero: the constructor calls Reset, and a later evaluation
 * can call it again to clear the previous run.
 */
#include "korvexergebnisse.h"

#include <algorithm>

CKorvexErgebnisse::CKorvexErgebnisse()
{
    Reset();
}

CKorvexErgebnisse::~CKorvexErgebnisse() = default;

void CKorvexErgebnisse::Reset()
{
    // The arrays are separate members, so a newly added quantity must be listed here or it starts
    // undefined.
    for (float* a : {QuellenLeistung,    HeizLeistung,     ElLeistung,    QuellenTemp1,    QuellenTemp2,
                     UngestoerteTemp1,   UngestoerteTemp2, SoleTemp,      WWMonatsEnergie, WWElEnergie,
                     WWZusatzEnergie,    WWQuellenEnergie, WWLaufzeit,    HeizBedarf,      HeizBedarfOhneZE,
                     HeizQuellenEnergie, HeizLaufzeit,     HeizElEnergie, SolarWWGedeckt,  SolarHeizGedeckt,
                     SolarInQuelle1,     SolarInQuelle2,   KuehlGewinn,   AbluftGewinn,    SolarAlsQuelle})
        std::fill(a, a + 12, 0.0f);
}
