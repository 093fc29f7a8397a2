/*
 * Two stateless rules of the solar feed-in: a storage factor limited to 1 and a feed temperature
 * in steps of ten.
 */
#include "solarregeln.h"

#include <app/services/fehler.h>

#include <cmath>

float WwSpeicherFaktorSolar(unsigned int volumen, unsigned int tagesBedarf, float flaeche, uint16_t monat,
                            bool durchWP)
{
    // Written as a negated comparison so that a NaN area is refused too.
    if (!(flaeche > 0.1f))
        ThrowFehler(txt::DataMissingOrWrong, u"CKorvexDoc::WwSpeicherFaktorSolar");
    if (!durchWP || tagesBedarf == 0)
        return 1.0f;
    // A store of several days' demand keeps more of the yield.
    const float r = static_cast<float>(volumen) / static_cast<float>(tagesBedarf);
    // Stays at 1.1 for a store of at most 1.5 days' demand.
    float f = 1.1f;
    if (r > 5.0f)
        f = 0.5f;
    else if (r > 4.0f)
        f = 0.6f;
    else if (r > 3.0f)
        f = 0.7f;
    else if (r > 2.0f)
        f = 0.9f;
    else if (r > 1.5f)
        f = 1.0f;
    // 300 of volume, 100 of daily demand and 10 of area give r = 3, f = 0.9 and x = 0.67: January
    // yields 0.33, March 1.33, cut to 1.
    const float x = static_cast<float>(volumen) / flaeche * 0.02f / f;
    float faktor = 1.0f;
    switch (monat) {
    case 0:
    case 11:
        faktor = 0.5f * x;
        break;
    case 1:
    case 10:
        faktor = x;
        break;
    case 2:
    case 9:
        faktor = 2.0f * x;
        break;
    case 3:
    case 8:
        faktor = 5.0f * x;
        break;
    case 4:
        faktor = 5.5f * x;
        break;
    case 5:
    case 6:
    case 7:
        faktor = 1.0f;
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::WwSpeicherFaktorSolar");
    }
    return faktor > 1.0f ? 1.0f : faktor;
}

int SolarHeizTemperatur(float vorlaufTemp, unsigned int tauscherVerlust)
{
    const double zehntel = (static_cast<double>(tauscherVerlust) + vorlaufTemp) * -0.1;
    // The limit keeps both the cast and the later multiplication by ten within int.
    if (!std::isfinite(zehntel) || std::fabs(zehntel) > 1.0e8)
        ThrowFehler(txt::NoResults, u"CKorvexDoc::DoSolarEinspeisung");
    // A sum of 43 becomes -4.3, truncated to -4, and 10 * (1 + 4) = 50.
    return 10 * (1 - static_cast<int>(zehntel));
}
