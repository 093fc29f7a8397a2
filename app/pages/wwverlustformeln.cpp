/*
 * Calculates the losses in double precision from plain numbers, without any state; GanzerVerlust
 * turns a result into the whole number to store.
 */
#include "wwverlustformeln.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the difference to the 20 °C inside from turning negative.
double Temperatur(uint32_t sollTemp)
{
    return std::max<double>(sollTemp, 20.0);
}

} // namespace

float BereitschaftsVerlust(uint32_t volumen)
{
    if (volumen == 0)
        return 0.0f;
    return static_cast<float>(0.4 + 0.2 * std::pow(static_cast<double>(volumen), 0.4));
}

// With 50 °C, q = 2 and p = 0: inside 560 - 0.85 × 560 × 0.4625 = 339.85, outside 690.67.
double SpeicherVerlust(uint32_t sollTemp, bool innen, float q, uint32_t p)
{
    const double d = Temperatur(sollTemp) - (innen ? 20.0 : 13.0);
    const double x = d * q * 9.33333 + p;
    const double f = innen ? 0.15 : 1.0;
    return x - (1.0 - f) * x * 0.4625;
}

double ZirkulationsVerlust(uint32_t sollTemp, float u, uint32_t laenge, uint32_t laengeInnen, float stunden)
{
    const double t = Temperatur(sollTemp);
    const double innen = (t - 20.0) * laengeInnen * u * stunden * 0.35;
    const double aussen =
        (t - 13.0) * (static_cast<double>(laenge) - static_cast<double>(laengeInnen)) * u * stunden * 0.35;
    return innen + aussen - 0.44928571 * innen;
}

// The limits come first because converting a double outside the range of uint32_t is undefined.
uint32_t GanzerVerlust(double verlust)
{
    if (!std::isfinite(verlust) || verlust <= 0.0)
        return 0;
    if (verlust >= 4294967296.0)
        return 4294967295u;
    return static_cast<uint32_t>(verlust);
}
