/*
 * Raises the heat output by the hours lost: 6 blocked hours give 24 / 18 = 1.33.
 */
#include "tarifberechnung.h"

#include <app/services/fehler.h>

float CTarifBerechnung::GetSperrzeitFaktor(float sperrStunden, bool jedenTag)
{
    // Negated so that NaN is refused as well.
    if (!(sperrStunden < 24.0f))
        ThrowFehler(0);
    const float faktor = 24.0f / (24.0f - sperrStunden);
    return jedenTag ? faktor : faktor * 0.714f + 0.286f;
}
