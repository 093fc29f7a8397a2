/*
 * Gives four physical properties of a heat-transfer fluid from its name, concentration and
 * temperature. Each public getter finds the fluid kind by name and passes on to a formula for
 * kinds 0 and 1 or to a table for kind 2. The viscosity formulas share GlykolViskos, which bends
 * their straight line above 10 °C, and the table readers share TabellenWert. All data is constant,
 * so calls do not depend on each other.
 */
#include "fsmdaten.h"

#include <app/services/fehler.h>

#include <datalib/texthelpers.h>

#include <algorithm>
#include <cmath>

namespace {

// In all four tables the temperature rises by row and the concentration falls by column. kRowTemp
// and kColKonz must keep the same order, since TabellenWert uses one index for both.
constexpr CFSMdaten::Tabelle kDichte = {
    {943.76f, 962.52f, 974.91f, 979.64f}, {936.66f, 956.08f, 970.32f, 977.64f},
    {929.17f, 949.34f, 965.24f, 975.57f}, {921.59f, 942.38f, 959.73f, 972.52f},
    {913.77f, 935.15f, 953.78f, 968.61f},
};
constexpr CFSMdaten::Tabelle kKinViskos = {
    {3.11f, 3.14f, 3.16f, 3.19f}, {2.30f, 2.30f, 2.31f, 2.31f}, {1.74f, 1.74f, 1.73f, 1.73f},
    {1.35f, 1.34f, 1.34f, 1.33f}, {1.07f, 1.06f, 1.05f, 1.00f},
};
constexpr CFSMdaten::Tabelle kSpezWaerme = {
    {3.22f, 3.43f, 3.65f, 3.87f}, {3.22f, 3.43f, 3.64f, 3.85f}, {3.24f, 3.44f, 3.64f, 3.83f},
    {3.26f, 3.45f, 3.64f, 3.83f}, {3.29f, 3.47f, 3.65f, 3.83f},
};
constexpr CFSMdaten::Tabelle kWaermeleit = {
    {0.295f, 0.331f, 0.372f, 0.418f}, {0.297f, 0.335f, 0.378f, 0.428f}, {0.299f, 0.338f, 0.384f, 0.437f},
    {0.300f, 0.341f, 0.389f, 0.445f}, {0.300f, 0.343f, 0.394f, 0.452f},
};

// The linear viscosity formulas hold over the brine temperatures of heating, -5 to +10 °C.
constexpr float kFormelVon = -5.0f;
constexpr float kFormelBis = 10.0f;
constexpr float kKelvin = 273.15f;

// Kinematic viscosity of water in mm²/s: Vogel's equation for the dynamic viscosity in mPa·s over a
// density of 1000 kg/m³.
float WasserViskos(float t)
{
    // The temperature comes in °C and is moved to kelvin here. At 20 °C the exponent is 507.88 /
    // 143.85 = 3.53, which gives about 1.00 mm²/s.
    return 0.02939f * std::exp(507.88f / (t + kKelvin - 149.3f));
}

// A glycol mixture's kinematic viscosity from its linear formula. Above the formula's range the
// viscosity of a liquid falls exponentially in 1/T (Andrade): it continues along that curve through
// the formula's values at both ends of its range instead of the straight line, which reaches zero
// in summer. No glycol mixture is thinner than water at the same temperature.
template <class Formel> float GlykolViskos(Formel linear, float t)
{
    // This value stands for every temperature up to 10 °C, including those below -5 °C, unless
    // water is thicker.
    float v = linear(t);
    if (t > kFormelBis) {
        const float unten = linear(kFormelVon);
        const float oben = linear(kFormelBis);
        // The logarithm needs two positive values, and the curve must fall with temperature.
        // Otherwise the straight line is kept and only the water limit applies.
        if (oben > 0.0f && unten > oben) {
            // Example for kind 0 at 30 %: the line is 4.3 - 0.13 * t, so 4.95 at -5 °C and 3.0 at
            // 10 °C. That gives b of about 2535 and 2.21 at 20 °C, where the line would give 1.7.
            const float b =
                std::log(unten / oben) / (1.0f / (kFormelVon + kKelvin) - 1.0f / (kFormelBis + kKelvin));
            v = oben * std::exp(b * (1.0f / (t + kKelvin) - 1.0f / (kFormelBis + kKelvin)));
        }
    }
    return std::max(v, WasserViskos(t));
}

// The axis values for the rows and columns of the tables, used as the end points of each
// interpolation.
constexpr float kRowTemp[5] = {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f};
constexpr float kColKonz[4] = {50.0f, 40.0f, 30.0f, 20.0f};

} // namespace

int CFSMdaten::GetFSMArt(const CTsmString& name)
{
    // The name only has to contain the text, so additions before or after it do not matter. A name
    // with neither text falls through to kind 1.
    if (name.contains(CTsmString::languageText(txt::Monoethylenglycol)))
        return 0;
    if (name.contains(CTsmString::languageText(txt::Propylenglycol)))
        return 2;
    return 1;
}

float CFSMdaten::getDichte(const CTsmString& name, unsigned int konz, float temp)
{
    const float c = static_cast<float>(konz);
    switch (GetFSMArt(name)) {
    case 0:
        return DichteArt0(c, temp);
    case 1:
        return DichteArt1(c, temp);
    case 2:
        return DichteTabelle(c, temp);
    }
    // GetFSMArt returns 0, 1 or 2, so this is reached only if a further kind is added there
    // without a case here. The same holds for the other three getters.
    ThrowFehler(txt::SwitchWrong, u"CFSMdaten::getDichte", 0);
}

float CFSMdaten::getKinViskos(const CTsmString& name, unsigned int konz, float temp)
{
    const float c = static_cast<float>(konz);
    switch (GetFSMArt(name)) {
    case 0:
        return KinViskosArt0(c, temp);
    case 1:
        return KinViskosArt1(c, temp);
    case 2:
        // The table value is returned as interpolated; the limit to the viscosity of water applies
        // only to the two formula kinds.
        return KinViskosTabelle(c, temp);
    }
    ThrowFehler(txt::SwitchWrong, u"CFSMdaten::getKinViskos", 0);
}

float CFSMdaten::getSpezWaerme(const CTsmString& name, unsigned int konz, float temp)
{
    const float c = static_cast<float>(konz);
    switch (GetFSMArt(name)) {
    case 0:
        return SpezWaermeArt0(c, temp);
    case 1:
        return SpezWaermeArt1(c, temp);
    case 2:
        return SpezWaermeTabelle(c, temp);
    }
    ThrowFehler(txt::SwitchWrong, u"CFSMdaten::getSpezWaerme", 0);
}

float CFSMdaten::getWaermeleit(const CTsmString& name, unsigned int konz, float temp)
{
    const float c = static_cast<float>(konz);
    switch (GetFSMArt(name)) {
    case 0:
        return WaermeleitArt0(c, temp);
    case 1:
        return WaermeleitArt1(c, temp);
    case 2:
        return WaermeleitTabelle(c, temp);
    }
    ThrowFehler(txt::SwitchWrong, u"CFSMdaten::getWaermeleit", 0);
}

// Monoethylene glycol.

float CFSMdaten::DichteArt0(float c, float t)
{
    // The base value belongs to 30 % and 0 °C. Each percent adds 1.7 kg/m³ and every 3 K take 1
    // off, so 25 % at 0 °C gives 1042.8.
    return 1051.3f - 0.33333334f * t + (c - 30.0f) * 1.7f;
}

float CFSMdaten::KinViskosArt0(float c, float t)
{
    // The concentration is captured and the temperature left open, because GlykolViskos also
    // evaluates the line at -5 and 10 °C.
    return GlykolViskos(
        [c](float tt) {
            if (c < 15.0f)
                return 1.6f - 0.03f * tt;
            return 3.4f - 0.15f * c + ((c - 30.0f) * 0.04f + 1.8f) * c * 0.1f - 0.004333333f * c * tt;
        },
        t);
}

float CFSMdaten::SpezWaermeArt0(float c, float t)
{
    // Below 10 % the temperature has no influence on the result.
    const float tc = c >= 10.0f ? t : 0.0f;
    // The two branches meet at 30 %: both give 3.76 at 0 °C, so there is no jump.
    if (c <= 30.0f)
        return 4.18f - 0.014f * c + 0.004f * tc;
    return 4.66f - 0.03f * c + 0.004f * tc;
}

float CFSMdaten::WaermeleitArt0(float c, float t)
{
    return 0.57f - 0.004f * c + 0.0014f * t;
}

// Other fluids by formula.

float CFSMdaten::DichteArt1(float c, float t)
{
    return 1036.3f - 0.33333334f * t + (c - 30.0f) * 1.2f;
}

float CFSMdaten::KinViskosArt1(float c, float t)
{
    return GlykolViskos(
        [c](float tt) {
            if (c < 15.0f)
                return 1.6f - 0.03f * tt;
            return 4.8f - 0.39f * c + ((c - 30.0f) * 0.1f + 4.7f) * c * 0.1f - 0.01f * c * tt;
        },
        t);
}

float CFSMdaten::SpezWaermeArt1(float c, float t)
{
    // Concentrations below 10 % count as 10 %, which holds the value at 4.17 for 0 °C.
    const float cc = c < 10.0f ? 10.0f : c;
    return 4.37f - 0.02f * cc + 0.0001f * cc * t;
}

float CFSMdaten::WaermeleitArt1(float c, float t)
{
    // Weak mixtures share the formula of kind 0.
    if (c < 10.0f)
        return WaermeleitArt0(c, t);
    return 0.5f - 0.004f * c + 0.0025f * t;
}

// The fluid of the property tables.

float CFSMdaten::DichteTabelle(float c, float t)
{
    return TabellenWert(kDichte, c, t);
}

float CFSMdaten::KinViskosTabelle(float c, float t)
{
    return TabellenWert(kKinViskos, c, t);
}

float CFSMdaten::SpezWaermeTabelle(float c, float t)
{
    return TabellenWert(kSpezWaerme, c, t);
}

float CFSMdaten::WaermeleitTabelle(float c, float t)
{
    return TabellenWert(kWaermeleit, c, t);
}

float CFSMdaten::TabellenWert(const Tabelle& table, float c, float t)
{
    // Columns of the concentration band, the lower concentration first.
    int lowCol = 0;
    int highCol = 0;
    // A concentration of exactly 30 or 40 % belongs to the upper band. The column at the edge is
    // common to both bands, so the result is the same either way.
    if (c < 30.0f) {
        lowCol = 3;
        highCol = 2;
    } else if (c < 40.0f) {
        lowCol = 2;
        highCol = 1;
    } else {
        lowCol = 1;
        highCol = 0;
    }
    // Rows of the temperature band, the lower temperature first.
    int lowRow = 0;
    // The tests run from the outside inwards, and the last branch is left with the range between 0
    // and 10 °C. Row 3 is the highest start, because highRow must stay within the five rows.
    if (t >= 10.0f)
        lowRow = 3;
    else if (t <= -10.0f)
        lowRow = 0;
    else if (t <= 0.0f)
        lowRow = 1;
    else
        lowRow = 2;
    const int highRow = lowRow + 1;

    auto overKonz = [&](int row) {
        return InterpoliereLinear(kColKonz[lowCol], kColKonz[highCol], c, table[row][lowCol],
                                  table[row][highCol]);
    };
    // For the density at 25 % and 5 °C the rows 0 and 10 °C give 970.41 and 966.13 over the
    // concentration, and the mean of these is 968.27.
    return InterpoliereLinear(kRowTemp[lowRow], kRowTemp[highRow], t, overKonz(lowRow), overKonz(highRow));
}
