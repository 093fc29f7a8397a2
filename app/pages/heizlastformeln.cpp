/*
 * Stateless arithmetic on building figures; the three functions do not call one another.
 */
#include "heizlastformeln.h"

#include <cmath>

float HeizlastNachFlaeche(uint32_t flaeche, uint32_t spezLast)
{
    return static_cast<float>(static_cast<double>(flaeche) * spezLast * 0.001);
}

double HeizenergieAusVerbrauch(uint32_t verbrauch, uint32_t wirkungsgrad, uint32_t personen)
{
    // About 10 kWh per litre of oil or cubic metre of gas.
    const double energie = static_cast<double>(verbrauch) * wirkungsgrad * 10.0 * 0.01;
    return energie - 800.0 * personen;
}

uint32_t SpezHeizlast(float lastKW, uint32_t flaeche, uint32_t bisher)
{
    if (flaeche == 0)
        return bisher;
    // The added half makes the cast round: 10 kW over 150 m² gives 67.17, cut to 67.
    const double w = static_cast<double>(lastKW) * 1000.0 / flaeche + 0.5;
    // A cast from outside the uint32_t range would be undefined.
    if (!std::isfinite(w) || w < 0.0 || w >= 4294967296.0)
        return bisher;
    return static_cast<uint32_t>(w);
}
