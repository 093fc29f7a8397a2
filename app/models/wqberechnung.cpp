/*
 * Calculates how a heat pump's source reacts to the heat drawn from it, and tests and sizes that
 * source. One path turns monthly heat figures into source temperatures, another turns a source
 * temperature into the brine temperature entering the ground circuit. Both fill a shared working
 * set that their helper methods read, so each run must load it first and two runs must not
 * overlap. The remaining methods work from their arguments: they compare momentary and yearly
 * extraction with limits from soil properties, or divide the demand by those limits to get a size.
 * The source kind number chooses the formulas throughout, and a kind without a formula mostly ends
 * in an error.
 */
#include "wqberechnung.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>

#include <framework/userexception.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415925f;
// Every month counts as 30 days of 24 hours, so 720 kWh in a month is a mean power of 1 kW.
constexpr float kStundenProMonat = 720.0f;
constexpr float kProStunde = 0.0013888889f; // 1 / 720

// The work values shared by every calculation.
struct Arbeitswerte {
    int K = 0;
    // QuellenTemperatur stores the soil value here and SoleEintrittsTemp overwrites it with that
    // of the pipe, so a helper must run only after its own entry method has loaded the set.
    float lambda = 0.0f; // soil, or pipe material for the brine
    float C = 0.0f;      // MJ/(m³·K)
    float L = 0.0f;
    float n = 0.0f;
    float r = 1.0f;
    float A = 0.0f;
    float s = 0.0f;
    float a = 0.0f; // pipe radius, m
    // Compared with n × L × W/m × hours for a probe, and L1 × W/m × hours for a collector, so it
    // is in Wh for the whole source.
    float QL = 0.0f;
    bool gefroren = false;
    // L1 is the total pipe length that exchanges heat, L2 the length of one flow path. Both come
    // from setzeLaengen.
    float L1 = 0.0f;
    float L2 = 0.0f;
    // Monthly arrays of QuellenTemperatur; S is the working copy of the source temperatures.
    float U[12] = {};
    float recharge[12] = {};
    float heating[12] = {};
    float hotWater[12] = {};
    float S[12] = {};
    // Brine.
    float rho = 0.0f;
    float c = 0.0f;
    float lambdaF = 0.0f;
    float nu = 0.0f;
    float di = 0.0f;
    float dout = 0.0f;
    float V = 0.0f;
    float dT = 0.0f;
    bool direkt = false;
    int sondenArt = 0;
    // Circuits and probe rows as given: n and r hold them as floats for the formulas.
    unsigned int kreise = 0;
    unsigned int reihen = 0;
};

Arbeitswerte w;
// Kept between calls. Value 14 lowers the yearly limit in GetEJEGrenze, so it must be set before
// limits, tests or sizing are asked for.
int32_t userLang = 0;

// The monthly diffusion area (m²).
float diffusionsFlaeche()
{
    // The factor 278 turns MJ into Wh, which leaves m²/h before the hours are applied. With lambda
    // 2 and C 2 the result is 2 / 556 × 720 = 2.59 m².
    return w.lambda / (w.C * 278.0f) * kStundenProMonat;
}

void setzeLaengen()
{
    // A probe pipe runs down and up again, hence the factor 2. Two circuits of 100 m in one row
    // give L1 = 400 and L2 = 200. The other kinds keep the earlier lengths, which their formulas
    // do not read.
    if (w.K == 0) {
        w.L1 = 2.0f * w.n * w.L;
        w.L2 = 2.0f * w.r * w.L;
    } else if (w.K == 1) {
        w.L1 = w.L;
        // Without circuits L2 becomes 0 instead of a division by zero, and the check in
        // SoleETemperatur then rejects it.
        w.L2 = w.n > 0.0f ? w.L / w.n : 0.0f;
    }
}

// A divisor the formulas need: zero or negative is wrong data.
void pruefePositiv(float value, const char16_t* label)
{
    // The negated comparison also catches NaN, which would pass a plain test for value <= 0.
    if (!(value > 0.0f) || !std::isfinite(value))
        ThrowFehler(txt::DataMissingOrWrong, label);
}

} // namespace

void CWQBerechnung::SetUserLang(int32_t lang)
{
    userLang = lang;
}

int32_t CWQBerechnung::GetUserLang()
{
    return userLang;
}

// ---- Source temperatures --------------------------------------------------------------------

void CWQBerechnung::QuellenTemperatur(uint16_t month, int kind, const float undisturbed[12],
                                      const float recharge[12], const float heatingExtraction[12],
                                      const float hotWaterExtraction[12], float conductivity, float area,
                                      float length, float distance, unsigned int circuits,
                                      float outerDiameter, float heatCapacity, float latentHeat,
                                      unsigned int probeRows, const float sourceTemps[12], float& out)
{
    // Stands before the try block so that a bad month keeps its own error and is not turned into
    // NoResults.
    if (month > 11)
        ThrowFehler(txt::DataMissingOrWrong, u"CWQBerechnung::QuellenTemperatur");
    try {
        w.K = kind;
        w.lambda = conductivity;
        w.C = heatCapacity;
        w.L = length;
        w.n = static_cast<float>(circuits);
        w.r = static_cast<float>(probeRows);
        w.A = area;
        w.s = distance;
        // The diameter comes in mm and the formulas need the radius in m: 32 becomes 0.016.
        w.a = outerDiameter * 0.5f * 0.001f;
        w.QL = latentHeat;
        w.gefroren = false;
        // Needs K, L, n and r from above, and must run before KollektorTemp uses L1.
        setzeLaengen();
        std::copy_n(undisturbed, 12, w.U);
        std::copy_n(recharge, 12, w.recharge);
        std::copy_n(heatingExtraction, 12, w.heating);
        std::copy_n(hotWaterExtraction, 12, w.hotWater);
        // The probe formulas read the results of earlier months from this array. The caller
        // therefore has to go from July through to June and put each result into its array before
        // asking for the next month.
        std::copy_n(sourceTemps, 12, w.S);
        QuellenTemp(month);
        // Only the requested month is handed back, even when a collector run has recalculated
        // several. After an error out keeps its old value.
        out = w.S[month];
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"WQBerechnung::QuellenTemperatur");
    }
}

// Writes the temperature of month m into the working set. The thermal year starts in July (index
// 6), when the ground counts as undisturbed, and the extraction is summed from there.
void CWQBerechnung::QuellenTemp(uint16_t m)
{
    if (m > 11)
        ThrowFehler(txt::DataMissingOrWrong, u"CWQBerechnung::QuellenTemp");
    switch (w.K) {
    case 0: {
        // A probe needs its soil, its spacing and its length.
        for (float v : {w.lambda, w.C, w.s, w.n, w.L})
            pruefePositiv(v, u"CWQBerechnung::QuellenTemp");
        if (m == 6) {
            w.S[6] = w.U[6];
        } else if (m >= 7 || m == 0) {
            // January is passed as 12, not 0, so that the sum runs from July across the turn of
            // the year. SummeEntzug maps the index back.
            w.S[m] = SondenTemp(w.U[m], SummeEntzug(6, m == 0 ? 12 : m, true));
        } else if (w.S[m - 1] + 0.1f > w.U[m - 1]) {
            // Back within 0.1 K of the undisturbed temperature: the mirror month of the autumn.
            w.S[m] = w.S[(13 - m) % 12];
        } else {
            // February to June are not summed further. The ground recovers, so its temperature is
            // taken from the autumn month mirrored around January. The two January values differ
            // in the recharge alone, and delta is the temperature gained through it.
            const float x1 = SondenTemp(w.U[0], SummeEntzug(6, 12, false));
            const float x2 = SondenTemp(w.U[0], SummeEntzug(6, 12, true));
            const float delta = x2 - x1;
            if (m == 1) {
                // Adding delta below turns this into x2, the January load with recharge, still
                // capped at the undisturbed temperature of February.
                w.S[1] = x1;
            } else {
                // April (m = 3) takes k = 10, the load summed from July to November.
                const int k = 13 - m;
                w.S[m] = SondenTemp(w.U[k], SummeEntzug(6, k, false));
            }
            // Recovery and recharge together may not lift the ground above its undisturbed
            // temperature. The surplus added by the loop below comes after this cap and can exceed
            // it.
            w.S[m] = std::min(w.S[m] + delta, w.U[m]);
            for (int j = m - 1; j >= 1; --j) {
                // A negative sum means that the month put more heat into the ground than it took
                // out. SondenTemp then gives a value above U[j], and the difference is carried on
                // to month m.
                const float sj = SummeEntzug(j, j, true);
                if (sj < 0.0f)
                    w.S[m] += SondenTemp(w.U[j], sj) - w.U[j];
            }
        }
        break;
    }
    case 1: {
        // The collector's length carries the extraction; its pipe must fit the laying distance.
        for (float v : {w.lambda, w.C, w.s, w.a, w.L})
            pruefePositiv(v, u"CWQBerechnung::QuellenTemp");
        // With a = s the divisor as − as² in KollektorTemp would be zero, and with a larger radius
        // negative.
        if (!(w.a < w.s))
            ThrowFehler(txt::DataMissingOrWrong, u"CWQBerechnung::QuellenTemp");
        // A collector needs no earlier results: each call rebuilds the whole chain from July up to
        // the requested month. For July itself the loop does not run.
        w.S[6] = w.U[6];
        float entzug = 0.0f;
        // January to June become 12 to 17 so that the loop passes December. For March (m = 2) it
        // runs from 7 to 14, and idx wraps back to 0, 1 and 2.
        const int bis = m < 6 ? m + 12 : m;
        for (int i = 7; i <= bis; ++i) {
            const int idx = i >= 12 ? i - 12 : i;
            // The load adds up from month to month, in W per metre of pipe. With L = 500, 720 kWh
            // adds 1000 / 500 = 2 W/m, and recharge is subtracted in the same way.
            entzug += (w.heating[idx] + w.hotWater[idx]) * kProStunde * 1000.0f / w.L -
                      w.recharge[idx] * kProStunde * 1000.0f / w.L;
            w.S[idx] = KollektorTemp(w.U[idx], entzug);
        }
        break;
    }
    case 2:
    // These kinds are not changed by the extraction, so the undisturbed temperatures are the
    // result.
    case 3:
    case 5:
        std::copy_n(w.U, 12, w.S);
        break;
    case 4: {
        static const float c[12] = {4.0f, 3.5f, 4.0f, 4.5f, 3.5f, 3.0f, 2.0f, 1.0f, 2.0f, 4.5f, 6.5f, 4.5f};
        // The added 1 is taken off again for this kind in SoleETemperatur. January with U = −1
        // gives −4 here and −5 there.
        w.S[m] = w.U[m] - c[m] + 1.0f;
        break;
    }
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::QuellenTemp2");
    }
    // Last guard against extreme input that passed the checks but produced infinity or NaN in the
    // logarithm or the powers.
    if (!std::isfinite(w.S[m]))
        ThrowFehler(txt::DataMissingOrWrong, u"CWQBerechnung::QuellenTemp");
}

// Temperature of a probe's ground after a load of q W/m, starting from t0. With lambda 2, C 2 and
// a spacing of 1 m, f is 2.59 and g 0.805, so 50 W/m lowers 10 °C by 3.69 to 6.31 °C. A negative q
// raises the temperature.
float CWQBerechnung::SondenTemp(float t0, float q)
{
    const float f = diffusionsFlaeche() / (w.s * w.s);
    // For positive f this sum has its minimum of about 0.17 near f = 0.24, so g stays positive and
    // can serve as the divisor below.
    const float g = std::log10(f) + 0.106f / f + 0.351f;
    const float t = t0 - q * 0.1833f / w.lambda * g;
    if (t >= 0.0f)
        return t;
    // The ground freezes: first its latent heat covers the surplus of the month.
    const float q0 = w.lambda * t0 * 5.4555373f / g;
    const float e = w.n * w.L * (q - q0) * kStundenProMonat;
    // While the latent heat lasts, freezing holds the ground at 0 °C. Beyond that, the load left
    // over cools it further, counted from 0 and not from t0.
    if (e <= w.QL) {
        w.gefroren = false;
        return 0.0f;
    }
    w.gefroren = true;
    const float qr = (e - w.QL) / (w.n * w.L) / kStundenProMonat;
    return -qr * 0.1833f / w.lambda * g;
}

// Mixes two models, heat flowing to a single pipe and heat flowing to a closed plane, by the ratio
// of pipe radius to laying distance. Needs 0 < a < s, which QuellenTemp checks.
float CWQBerechnung::KollektorTemp(float t0, float q)
{
    const float as = w.a / w.s;
    const float k = 0.125f / (as - as * as);
    // At a ratio of 0.5, k is 0.5 and the pipe share 0. With a = 0.016 and s = 0.8 the ratio is
    // 0.02, k 6.38 and the pipe share 0.92.
    const float gewicht = (k - 0.5f) / (kPi * as * as + k);
    const float wurzel2D = std::sqrt(2.0f * diffusionsFlaeche());
    const auto dPlane = [&](float x) { return wurzel2D * x / (std::sqrt(kPi) * w.lambda * w.s); };
    const auto dPipe = [&](float x) {
        return std::pow(w.a / wurzel2D, 0.8265f) * 2.03f / (2.0f * kPi * w.lambda) * x;
    };
    const float t = gewicht * (t0 - dPipe(q)) + (1.0f - gewicht) * (t0 - dPlane(q));
    if (t >= 0.0f)
        return t;
    // Both drops are proportional to the load, so their values at 1 W/m are slopes, and t0 divided
    // by the mixed slope is the load that reaches 0 °C.
    const float q0 = t0 / ((1.0f - gewicht) * dPlane(1.0f) + gewicht * dPipe(1.0f));
    const float e = (q - q0) * kStundenProMonat * w.L1;
    if (e <= w.QL) {
        w.gefroren = false;
        return 0.0f;
    }
    w.gefroren = true;
    const float qr = (e - w.QL) / w.L1 / kStundenProMonat;
    return gewicht * -dPipe(qr) + (1.0f - gewicht) * -dPlane(qr);
}

// Adds the mean load per metre of probe for months m0 to m1, both included; 12 stands for January.
// An empty range gives 0. Circuits and length must be positive, as QuellenTemp has checked.
float CWQBerechnung::SummeEntzug(int m0, int m1, bool withRecharge)
{
    if (w.K != 0)
        ThrowFehler(0);
    float summe = 0.0f;
    if (m0 > m1)
        return summe;
    const float nl = w.n * w.L;
    for (int j = m0; j <= m1; ++j) {
        const int idx = j >= 12 ? j - 12 : j;
        summe += (w.heating[idx] + w.hotWater[idx]) * kProStunde * 1000.0f / nl;
        if (withRecharge)
            summe -= w.recharge[idx] * kProStunde * 1000.0f / nl;
        // Ground warmer than its undisturbed state loses heat to its surroundings, which counts
        // like extraction: 1 K at lambda 2 adds 2.05 W/m. The month m1 is left out because its
        // temperature may be the one being calculated.
        if (j < m1 && w.S[idx] > w.U[idx])
            summe += (w.S[idx] - w.U[idx]) * w.lambda * 1.023751f;
    }
    return summe;
}

// ---- Brine ----------------------------------------------------------------------------------

void CWQBerechnung::SoleEintrittsTemp(uint16_t month, int kind, float sourceTemp, float sourcePower,
                                      float spread, float density, float specificHeat,
                                      float brineConductivity, float viscosity, float pipeConductivity,
                                      float innerDiameter, float outerDiameter, float length,
                                      unsigned int circuits, bool directEvaporation, float flow,
                                      unsigned int probeRows, float& out, int probeType)
{
    if (month > 11)
        ThrowFehler(txt::DataMissingOrWrong, u"CWQBerechnung::SoleEintrittsTemp");
    w.K = kind;
    w.lambda = pipeConductivity;
    w.L = length;
    w.n = static_cast<float>(circuits);
    w.r = static_cast<float>(probeRows);
    w.kreise = circuits;
    w.reihen = probeRows;
    w.rho = density;
    w.c = specificHeat;
    w.lambdaF = brineConductivity;
    w.nu = viscosity;
    w.di = innerDiameter;
    w.dout = outerDiameter;
    w.V = flow;
    w.dT = spread;
    w.direkt = directEvaporation;
    w.sondenArt = probeType;
    // Practically no power is drawn, so the brine takes the source temperature and the exchanger
    // data need not be valid.
    if (sourcePower < 0.1f) {
        out = sourceTemp;
        return;
    }
    out = SoleETemperatur(sourceTemp);
}

// Finds the brine inlet temperature at which the pipe can transfer the required heat to a brine
// warmed by dT. Ground kinds go through the heat transfer calculation, the others return a fixed
// offset or none.
float CWQBerechnung::SoleETemperatur(float t)
{
    switch (w.K) {
    case 2:
    case 3:
    case 5:
        return t;
    case 4:
        return t - 1.0f;
    case 6:
        return t - w.dT;
    case 0:
    case 1:
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::SoleETemperatur");
    }
    setzeLaengen();
    if (w.direkt)
        return t - w.dT * 0.5f;
    // Without flow nothing passes the exchanger: the brine stays at the source temperature.
    if (!(w.V > 0.0f))
        return t;
    for (float v : {w.rho, w.c, w.lambdaF, w.nu, w.lambda, w.di, w.dout, w.L1, w.L2})
        pruefePositiv(v, u"CWQBerechnung::SoleETemperatur");
    const float re = BerechneReynoldsZahl(w.K, w.di, w.kreise, w.V, w.nu, w.reihen, w.sondenArt);
    const float pr = w.nu * 1e-6f * w.c * 1000.0f * w.rho / w.lambdaF;
    // Below a Reynolds number of about 650 the first bracket, and with it nu, turns negative.
    const float nu = 0.012f * (std::pow(re, 0.87f) - 280.0f) * std::pow(pr, 0.4f) *
                     (1.0f + std::pow(w.di / w.L2, 2.0f / 3.0f));
    // Two resistances in series, from brine to pipe wall and through the wall. The factor pi is
    // left out here and applied in tq.
    const float u = 1.0f / (1.0f / (nu * w.lambdaF) + std::log(w.dout / w.di) / (2.0f * w.lambda));
    // A heat transfer the correlation cannot give (no turbulence at all) leaves the brine at the
    // source temperature.
    if (!std::isfinite(u) || !(u > 0.0f))
        return t;
    // The heat flow in W divided by the transfer of the whole pipe length: the logarithmic mean
    // temperature difference needed between ground and brine.
    const float tq = w.V / 3600.0f * (w.c * 1000.0f) * w.dT * w.rho / (w.L1 * u * kPi);
    // A zero spread also ends here, which keeps the division by tq below valid.
    if (!(tq >= 0.01f) || !std::isfinite(tq))
        return t;
    // T − ΔT × e^x / (e^x − 1), written so that a large x does not overflow.
    const double x = static_cast<double>(w.dT) / tq;
    // With dT = 3 and tq = 3, x is 1 and the inlet lies 3 / 0.632 = 4.75 K below the source. For a
    // very small tq the drop approaches dT itself.
    return static_cast<float>(t - w.dT / -std::expm1(-x));
}

float CWQBerechnung::BerechneVolStrom(float a, float b, float c, float power)
{
    // The factor 0.278 is 1000 / 3600. The order of a, b and c does not matter: 1000, 4.2 and 3
    // with a power of 10 give 10000 / 3502.8 = 2.85.
    const float nenner = a * b * c * 0.278f;
    if (nenner == 0.0f || !std::isfinite(nenner))
        ThrowFehler(txt::DataMissingOrWrong, u"CWQBerechnung::BerechneVolStrom");
    return power * 1000.0f / nenner;
}

// Needs flow in m³/h, diameter in mm and viscosity in mm²/s. One circuit of 26 mm at 1 m³/h and
// viscosity 4 has 531 mm², a velocity of 0.523 m/s and a result of about 3400. Unusable input
// gives 0, not an error.
float CWQBerechnung::BerechneReynoldsZahl(int kind, float innerDiameter, unsigned int circuits, float flow,
                                          float viscosity, unsigned int probeRows, int probeType)
{
    float querschnitt = 0.0f;
    switch (kind) {
    case 1:
    case 6:
        querschnitt = static_cast<float>(circuits) * innerDiameter * innerDiameter * 0.7853981f;
        break;
    case 0:
        if (probeRows == 0)
            return 0.0f;
        querschnitt = static_cast<float>(circuits) * innerDiameter * innerDiameter * 0.7853981f;
        if (probeType == 0)
            querschnitt *= 2.0f;
        // Rows are passed one after another, so the flow is shared by fewer parallel pipes and
        // moves faster.
        querschnitt /= static_cast<float>(probeRows);
        break;
    default:
        return 0.0f;
    }
    // No cross-section or no viscosity: no number to give; nor for figures beyond any number.
    if (!(querschnitt > 0.0f) || !(viscosity > 0.0f))
        return 0.0f;
    const float re = flow * 0.00027777778f / (querschnitt * 1e-6f) * 1000.0f * innerDiameter / viscosity;
    return std::isfinite(re) ? re : 0.0f;
}

// ---- Extraction and limits ------------------------------------------------------------------

float CWQBerechnung::GetMSE(int kind, float power, float length, float area)
{
    constexpr const char16_t* label = u"akt. momentaner Entzug";
    float mse = 0.0f;
    try {
        switch (kind) {
        case 0:
        case 1: {
            // A probe is rated per metre, a collector per m²: 10 kW on 200 gives 50.
            const float bezug = kind == 0 ? length : area;
            if (!(bezug > 0.0f))
                ThrowFehler(txt::NoResults, label);
            mse = power * 1000.0f / bezug;
            break;
        }
        case 2:
        case 3:
            ThrowFehler(txt::NoResults, label);
        default:
            ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::GetMSE");
        }
    } catch (const fw::UserException&) {
        // Kinds 0 to 3 already carry the error meant for the user. An unknown kind arrives with
        // the switch error, which is replaced.
        if (kind >= 0 && kind <= 3)
            throw;
        ThrowFehler(txt::NoResults, label);
    }
    // A load below 1 counts as no result. A very small power therefore makes the design tests end
    // in an error instead of passing.
    if (mse < 1.0f)
        ThrowFehler(txt::NoResults, label);
    return mse;
}

float CWQBerechnung::GetEJE(int kind, float energy, float length, float area)
{
    constexpr const char16_t* label = u"akt. jährlicher Entzug";
    if ((kind == 0 && !(length > 0.0f)) || (kind == 1 && !(area > 0.0f)))
        ThrowFehler(txt::NoResults, label);
    try {
        switch (kind) {
        case 0:
            return energy / length;
        case 1:
            return energy / area;
        case 2:
        case 3:
            // Unlike GetMSE, these kinds give 0 here and no error.
            return 0.0f;
        default:
            ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::GetEJE");
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, label);
    }
}

// Multiplies factors for soil, moisture and orientation into one for collectors; conductivity 1.5,
// moisture 1 and orientation 0 give 1.0 × 1.0 × 0.9 = 0.9. A value outside the tables ends in
// NoResults for the caller.
float CWQBerechnung::GetBFSProdukt(int kind, float conductivity, int moisture, int orientation)
{
    try {
        if (kind != 1)
            ThrowFehler(txt::DataMissingOrWrong, u"CWQBerechnung::GetBFSProdukt");
        float boden = 0.0f;
        // The bounds lie slightly above round values, so a conductivity of 1.6 still gets 1.0. The
        // lowest bound includes 0.2 itself.
        if (conductivity > 1.605f)
            boden = 1.1f;
        else if (conductivity > 0.905f)
            boden = 1.0f;
        else if (conductivity > 0.605f)
            boden = 0.9f;
        else if (conductivity > 0.405f)
            boden = 0.8f;
        else if (conductivity >= 0.2f)
            boden = 0.7f;
        else
            ThrowFehler(txt::NoGroundFactor);
        static const float feuchte[3] = {0.85f, 1.0f, 1.15f};
        static const float richtung[3] = {0.9f, 1.0f, 0.77f};
        if (moisture < 0 || moisture > 2)
            ThrowFehler(txt::NoMoistureFactor);
        if (orientation < 0 || orientation > 2)
            ThrowFehler(txt::NoOrientationFactor);
        return boden * feuchte[moisture] * richtung[orientation];
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"WQBerechnung::BFSProdukt");
    }
}

float CWQBerechnung::GetMSEGrenze(int kind, float conductivity, int moisture, int orientation, int probeType)
{
    constexpr const char16_t* label = u"max. momentane Entzugsgrenze";
    (void)probeType;
    if (kind == 2 || kind == 3)
        ThrowFehler(txt::NoResults, label);
    float grenze = 0.0f;
    try {
        if (kind == 0) {
            struct Stufe {
                float ab;
                float grenze;
            };
            // Must stay in descending order, since the first match ends the search. The comparison
            // is strict: 2.0 gives 55, not 60, and 1.5 or less keeps the 25 set below.
            static const Stufe stufen[] = {{3.0f, 80}, {2.7f, 75},  {2.4f, 70}, {2.2f, 65},
                                           {2.0f, 60}, {1.85f, 55}, {1.7f, 50}, {1.65f, 45},
                                           {1.6f, 40}, {1.55f, 35}, {1.5f, 30}};
            grenze = 25.0f;
            for (const Stufe& s : stufen)
                if (conductivity > s.ab) {
                    grenze = s.grenze;
                    break;
                }
        } else if (kind == 1) {
            const float p = GetBFSProdukt(1, conductivity, moisture, orientation);
            // The product 0.9 falls between 0.89 and 0.91 despite float rounding and gives 30.
            if (p > 0.91f)
                grenze = 40.0f;
            else if (p > 0.89f)
                grenze = 30.0f;
            else if (p > 0.8f)
                grenze = 25.0f;
            else if (p > 0.7f)
                grenze = 20.0f;
            else if (p > 0.65f)
                grenze = 15.0f;
            else
                grenze = 10.0f;
        } else {
            ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::GetMSEGrenze");
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, label);
    }
    if (grenze < 1.0f)
        ThrowFehler(txt::NoResults, label);
    return grenze;
}

float CWQBerechnung::GetEJEGrenze(int kind, float conductivity, int moisture, int orientation)
{
    constexpr const char16_t* label = u"max. jährliche Entzugsgrenze";
    if (kind == 2 || kind == 3)
        ThrowFehler(txt::NoResults, label);
    float grenze = 0.0f;
    try {
        if (kind == 0) {
            // Strict bounds again: exactly 3.0 gives 100 and exactly 1.7 gives 65.
            grenze = conductivity > 3.0f ? 135.0f : (conductivity > 1.7f ? 100.0f : 65.0f);
        } else if (kind == 1) {
            grenze = 60.0f * GetBFSProdukt(1, conductivity, moisture, orientation);
            // Divides the limit by 1.1, so a product of 0.9 gives 49.1 instead of 54.
            if (userLang == 14)
                grenze *= 0.9090909f;
        } else {
            ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::GetEJEGrenze");
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, label);
    }
    if (grenze < 1.0f)
        ThrowFehler(txt::NoResults, label);
    return grenze;
}

// ---- Design test and sizing -----------------------------------------------------------------

bool CWQBerechnung::TesteWQuelle(int kind, float power, float energy, float length, float area,
                                 float conductivity, int moisture, int orientation, int probeType)
{
    switch (kind) {
    case 0:
        return TesteSondenWerte(power, energy, length, area, conductivity, moisture, orientation, probeType);
    case 1:
    // Kind 4 is tested with the collector's formulas and limits, since the method called passes
    // kind 1 on.
    case 4:
        return TesteFlachKWerte(power, energy, length, area, conductivity, moisture, orientation, probeType);
    case 2:
    case 5:
        ThrowFehler(txt::TestNotDone, u"WQBerechnung::TesteLuftAbsWerte");
    case 3:
        ThrowFehler(txt::TestNotDone, u"WQBerechnung::TesteWasserAbsWerte");
    case 6:
        return true;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::TesteWQuelle");
    }
}

bool CWQBerechnung::TesteSondenWerte(float power, float energy, float length, float area, float conductivity,
                                     int moisture, int orientation, int probeType)
{
    try {
        // A missing length is a failed test, not an error. Without this line GetMSE would throw.
        if (!(length > 0.0f))
            return false;
        if (GetMSE(0, power, length, area) > GetMSEGrenze(0, conductivity, moisture, orientation, probeType))
            return false;
        // A value exactly at the limit passes, for the momentary and the yearly test alike.
        return GetEJE(0, energy, length, area) <= GetEJEGrenze(0, conductivity, moisture, orientation);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::TestNotDone, u"WQBerechnung::TesteSondenWerte");
    }
}

bool CWQBerechnung::TesteFlachKWerte(float power, float energy, float length, float area, float conductivity,
                                     int moisture, int orientation, int probeType)
{
    try {
        if (!(length > 0.0f) || !(area > 0.0f))
            return false;
        if (GetMSE(1, power, length, area) > GetMSEGrenze(1, conductivity, moisture, orientation, probeType))
            return false;
        return GetEJE(1, energy, length, area) <= GetEJEGrenze(1, conductivity, moisture, orientation);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::TestNotDone, u"WQBerechnung::TesteFlachKWerte");
    }
}

void CWQBerechnung::DimensioniereWQuelle(int kind, float power, float energy, float conductivity,
                                         int moisture, int orientation, float outerDiameter,
                                         bool directEvaporation, float& out1, float& out2)
{
    switch (kind) {
    case 0:
        DimensioniereSonde(power, energy, conductivity, moisture, orientation, out1, out2);
        break;
    case 1:
        DimensioniereFlachK(power, energy, conductivity, moisture, orientation, outerDiameter,
                            directEvaporation, out1, out2);
        break;
    case 4:
        // Here out2 is an input that the caller must have set: 10 gives 80.5.
        out1 = 8.0f * out2 + 0.5f;
        break;
    case 2:
    case 5:
        ThrowFehler(txt::NoResults, u"WQBerechnung::DimensioniereLuftAbs");
    case 3:
        ThrowFehler(txt::NoResults, u"WQBerechnung::DimensioniereWasserAbs");
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQBerechnung::DimensioniereWQuelle");
    }
}

void CWQBerechnung::DimensioniereSonde(float power, float energy, float conductivity, int moisture,
                                       int orientation, float& out1, float& out2)
{
    out1 = 1.0f;
    // The momentary limit first: its error is the one shown.
    const float nachLeistung = power * 1000.0f / GetMSEGrenze(0, conductivity, moisture, orientation, 0);
    // The stricter limit decides. At conductivity 2.0, 8 kW needs 8000 / 55 = 145.5 m and 12000
    // kWh needs 120 m, so the length is 145.5 m.
    out2 = std::max(nachLeistung, energy / GetEJEGrenze(0, conductivity, moisture, orientation));
}

void CWQBerechnung::DimensioniereFlachK(float power, float energy, float conductivity, int moisture,
                                        int orientation, float outerDiameter, bool directEvaporation,
                                        float& out1, float& out2)
{
    try {
        const float nachLeistung = power * 1000.0f / GetMSEGrenze(1, conductivity, moisture, orientation, 0);
        // The area has to satisfy both limits. With a product of 1.0, 8 kW needs 200 m² and 15000
        // kWh needs 250 m², so 250 m² is used and the pipe length is derived from it.
        const float flaeche =
            std::max(nachLeistung, energy / GetEJEGrenze(1, conductivity, moisture, orientation));
        out1 = flaeche;
        out2 = static_cast<float>(GetRohrLaenge(flaeche, outerDiameter, directEvaporation ? 1 : 0));
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"WQBerechnung::DimensioniereFlachK");
    }
}
