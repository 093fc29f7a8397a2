#include "wquelle2.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/tsmdatenprovider2.h>

#include <datalib/tsmdatenprovider.h>
#include <framework/format.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>

float CWQuelle2::GetSondenTemp(unsigned int depth, const CTsmString& climateLocation)
{
    if (!IstOrtGesetzt(climateLocation) || depth == 0)
        ThrowFehler(3105, u"CWQuelle2::GetSondenTemp()");
    CTsmdatenProvider2& provider = CTsmdatenProvider2::get();
    float air[12];
    provider.getKlimaMonatsTemps(climateLocation, air);
    float summe = 0.0f;
    for (float t : air)
        summe += t;
    const float tm = summe * 0.0833333f;
    const float d = static_cast<float>(depth);
    const float td = tm + d * 0.01f * 3.0f;
    float ground[12];
    provider.getBodenMonatsTemps(provider.getBodenort(climateLocation), ground, climateLocation);
    const float gmin = std::min(*std::min_element(ground, ground + 12), 100.0f);
    const float r = (gmin + tm) * 0.5f * 10.0f / d + (d - 10.0f) / d * td;
    if (CTsmdatenProvider::get().getLandKuerzel(climateLocation) != u"FIN")
        return r;
    if (tm > 6.0f)
        return r - 2.0f;
    if (tm > 3.0f)
        return r - 1.0f;
    if (tm > 1.0f)
        return r;
    return r + 1.0f;
}

float CWQuelle2::BerechneBodenMittelwert(unsigned int id, int kind, unsigned int length,
                                         const unsigned int depths[4], const CTsmString soils[4],
                                         unsigned int top)
{
    if (id != 262 && id != 264 && id != 265)
        ThrowFehler(0);
    if (depths[0] == 0 || soils[0].isEmpty())
        return 0.0f;
    CTsmdatenProvider2& provider = CTsmdatenProvider2::get();
    const float p1 = provider.GetBodenDaten(id, soils[0]);
    if (kind != 0 && kind != 6)
        return p1;
    const float oben = static_cast<float>(top);
    float s = 0.0f;
    float rest = 0.0f;
    if (depths[0] > top)
        s = (static_cast<float>(depths[0]) - oben) * p1;
    else
        rest = oben - static_cast<float>(depths[0]);
    float d = static_cast<float>(depths[0]);
    const unsigned int boden = top + length;
    bool geschnitten = false;
    if (depths[0] < boden) {
        for (int i = 1; i < 4; ++i) {
            unsigned int tiefe = depths[i];
            const bool letzte = tiefe > boden && !soils[i].isEmpty();
            if (letzte)
                tiefe = boden;
            if (tiefe > 0 && !soils[i].isEmpty()) {
                if (tiefe > top) {
                    s += (static_cast<float>(tiefe) - d - rest) * provider.GetBodenDaten(id, soils[i]);
                    rest = 0.0f;
                } else {
                    rest = oben - static_cast<float>(tiefe);
                }
                d = static_cast<float>(tiefe);
            }
            if (letzte) {
                geschnitten = i < 3;
                break;
            }
        }
        if (!geschnitten && rest > 0.1f)
            return 0.0f;
    }
    // Layers that end at or above the top leave nothing to average.
    if (!(d - oben > 0.0f))
        return 0.0f;
    return s / (d - oben);
}

unsigned int CWQuelle2::BerechneBodenTiefe(const unsigned int depths[4], const CTsmString soils[4])
{
    for (int i = 3; i >= 0; --i)
        if (!soils[i].isEmpty())
            return depths[i];
    return 0;
}

unsigned int CWQuelle2::BerechneSoleVolumen(int kind, float innerDiameter, unsigned int length,
                                            unsigned int circuits, bool noBrine, int probeType)
{
    if (noBrine || kind > 6)
        return 0;
    double rohr = 0.0;
    switch (kind) {
    case 0:
        rohr = static_cast<double>(length) * circuits * (probeType == 1 ? 2 : 4);
        break;
    case 1:
        rohr = length;
        break;
    case 4:
        return circuits * 2;
    case 6:
        rohr = static_cast<double>(length) * circuits;
        break;
    default:
        return 0;
    }
    const double di = innerDiameter * 0.01f;
    const double volumen = rohr * 10.0 * di * di * 0.785398f;
    return volumen > 0.0 && std::isfinite(volumen) ? static_cast<unsigned int>(volumen) : 0;
}

unsigned int CWQuelle2::BerechneFrostschutzMenge(int kind, float innerDiameter, unsigned int length,
                                                 unsigned int circuits, bool noBrine, int probeType,
                                                 unsigned int concentration)
{
    const unsigned int volumen =
        BerechneSoleVolumen(kind, innerDiameter, length, circuits, noBrine, probeType);
    return static_cast<unsigned int>(volumen * static_cast<double>(concentration) * 0.01);
}

float CWQuelle2::MinVolStromSole(float spread, float power, float heatPumpFlow, float density,
                                 float specificHeat, float innerDiameter, float viscosity, int kind)
{
    (void)heatPumpFlow;
    (void)innerDiameter;
    (void)viscosity;
    (void)kind;
    try {
        float strom = CWQBerechnung::BerechneVolStrom(specificHeat, density, spread, power) + 0.1f;
        if (!(strom > 0.1f))
            strom = 0.1f;
        if (!std::isfinite(strom))
            ThrowFehler(3105, u"CWQuelle2::MinVolStromSole");
        return std::trunc(strom * 10.0f) / 10.0f;
    } catch (const fw::UserException&) {
        ThrowFehler(3122, u"WQuelle::MinVolStromSole");
    }
}

bool CWQuelle2::CheckQuellenMedium(int heatPumpType, int kind, bool skip)
{
    if (skip || heatPumpType < 0)
        return true;
    bool passt = false;
    switch (heatPumpType) {
    case 0:
        passt = kind == 0 || kind == 1 || kind == 4 || kind == 6;
        break;
    case 3:
        passt = kind == 0 || kind == 1;
        break;
    case 1:
        passt = kind == 2;
        break;
    case 4:
        passt = kind == 5;
        break;
    case 2:
        passt = kind == 3;
        break;
    default:
        break;
    }
    if (!passt)
        ThrowFehler(3124);
    return true;
}

void CWQuelle2::DatenOK(int kind, int mode, float flow, float innerDiameter, float outerDiameter,
                        const CTsmString& material, const CTsmString& antifreeze, int designTemp,
                        bool monoenergetic, bool bivalent, bool directEvaporation)
{
    if (mode < 0)
        ThrowFehler(3221);
    if ((monoenergetic || bivalent) && designTemp > 12)
        ThrowFehlerText(CTsmString(fw::format(CTsmString::languageText(3374), 12)));
    switch (kind) {
    case 0:
    case 1:
    case 6:
        if (!directEvaporation && flow < 0.1f)
            ThrowFehler(3530);
        if (innerDiameter < 1.0f || outerDiameter < 1.0f)
            ThrowFehler(3348);
        if (innerDiameter >= outerDiameter)
            ThrowFehler(3050);
        if (material.isEmpty())
            ThrowFehler(3222);
        if (antifreeze.isEmpty() && !directEvaporation)
            ThrowFehler(3224);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        break;
    default:
        ThrowFehler(3162, u"CWQuelle2::DatenOK(...)");
    }
}
