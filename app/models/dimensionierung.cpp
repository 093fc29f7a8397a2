/*
 * Turns heat demand, hot-water energy and blocked hours into design values. Energy that the
 * blocked hours withhold has to be delivered in the rest of the day, so outputs grow by 24 / (24 -
 * blockH), and the blocking time is checked before that division.
 */
#include "dimensionierung.h"

#include <app/services/fehler.h>

namespace {

// A day's blocking time of 24 hours or more leaves no hour to deliver the energy in.
void pruefeSperrzeit(float blockH)
{
    // Written as a negation so that NaN is refused together with 24 and more.
    if (!(blockH < 24))
        ThrowFehler(0);
}

} // namespace

float CDimensionierung::GetWWAnteil(int kind, float wwEnergy, float blockH)
{
    pruefeSperrzeit(blockH);
    // The factor is 1/24 and turns a day's energy into a mean output. 12 kWh give 0.5 kW, and with
    // 6 blocked hours 0.5 * 24 / 18 = 0.67 kW.
    const float leistung = kind == 1 ? wwEnergy * 0.041666668f : 0.0f;
    return leistung * 24 / (24 - blockH);
}

float CDimensionierung::GetDimLeistung(float q, float blockH, float wwEnergy, unsigned int /*wwLiter*/,
                                       int kind, int /*nichtFest*/, float& wwAnteil)
{
    pruefeSperrzeit(blockH);
    const float anteil = GetWWAnteil(kind, wwEnergy, blockH);
    wwAnteil = anteil;
    // The share already contains the blocking factor, so only q is scaled here. With q = 9, 6
    // blocked hours and a share of 0.67 the result is 12.67 kW.
    return anteil + q * 24 / (24 - blockH);
}

float CDimensionierung::GetDimVorlaufTemp(float q, float blockH, float tv, float wwEnergy,
                                          unsigned int wwTemp, int kind, int /*nichtFest*/,
                                          uint8_t ohneMischung)
{
    pruefeSperrzeit(blockH);
    if (kind != 1 || ohneMischung)
        return tv;
    const float p = q * 24 / (24 - blockH);
    const float ww = wwEnergy / (24 - blockH);
    const float s = ww + p;
    // Keeps the division by s below away from zero when there is practically no demand.
    if (s < 0.01f)
        return tv;
    // For p = 12 and ww = 1, a hot-water temperature of 55 and tv = 35 this gives (55 + 420) / 13
    // = 36.5 °C.
    return ww / s * static_cast<float>(wwTemp) + p / s * tv;
}

float CDimensionierung::GetDimQuellenTemp(int quellenArt, int bivalent, int t, float normAussenTemp,
                                          unsigned int wasserTemp, uint8_t erdluft, unsigned int raumTemp,
                                          int abgesenkt)
{
    switch (quellenArt) {
    case 0:
    case 1:
    case 4:
    case 6:
        return 0.0f;
    case 2:
        if (bivalent) {
            // With erdluft set, t only selects one of four fixed steps: -7 gives 1, and 0 or more
            // gives 3.
            if (!erdluft)
                return static_cast<float>(t);
            if (t < -10)
                return 0.0f;
            if (t < -5)
                return 1.0f;
            if (t < 0)
                return 2.0f;
            return 3.0f;
        }
        return erdluft ? 0.0f : normAussenTemp;
    case 3:
        return static_cast<float>(wasserTemp) - (abgesenkt ? 3.0f : 0.0f);
    case 5:
        return static_cast<float>(raumTemp);
    default:
        ThrowFehler(txt::SwitchWrong, CTsmString(u"CDimensionierung::GetDimQuellenTemp"));
    }
}
