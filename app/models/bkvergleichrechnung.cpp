/*
 * Works out yearly costs for comparing heating systems. One calculator uses plain numbers alone,
 * the other reads the servicing costs of the active project. Both keep no state between calls and
 * answer missing input through their outputs: cost 0 with a false flag, or sums left at 0.
 */
#include "bkvergleichrechnung.h"

#include "projekt2.h"
#include "wquelle2.h"

#include <app/services/modellkontext.h>

#include <framework/userexception.h>

#include <cmath>
#include <limits>

// The percent of the efficiency and the cents of the price cancel out, so no factor of 100
// appears. 20000 kWh at 90 % and 8 Ct give 1777.8, cut to 1777; with 150 and 100 added the result
// is 2027.
unsigned int CBKVergleichRechnung::BerechneJahresKosten(unsigned int energie, int wirkungsgrad, float preis,
                                                        int32_t zusatz, unsigned int fest, bool* verfuegbar)
{
    // Set first so that both early returns below report the cost as not available.
    if (verfuegbar)
        *verfuegbar = false;
    if (wirkungsgrad <= 0)
        return 0;
    const double energieKosten = std::trunc(static_cast<double>(energie) / wirkungsgrad * preis);
    const double kosten = energieKosten + zusatz + fest;
    // The negated test also rejects NaN. Casting a value outside the unsigned range would be
    // undefined.
    if (!(kosten >= 0.0 && kosten <= std::numeric_limits<unsigned int>::max()))
        return 0;
    if (verfuegbar)
        *verfuegbar = true;
    return static_cast<unsigned int>(kosten);
}

void CBKVergleichRechnung::GetZusatzKostenSummen(int32_t& wp, int32_t& oel, int32_t& gas, int32_t& eigener,
                                                 int32_t& nachtspeicher, int32_t& direkt, int32_t& zweiter,
                                                 bool mitWP, int betriebsweise, int zweiterET)
{
    // The slots follow the comparison index, and kArt below must list the project's number for
    // each slot in this same order.
    int32_t* const summen[6] = {&wp, &oel, &gas, &eigener, &nachtspeicher, &direkt};
    for (int32_t* summe : summen)
        *summe = 0;
    zweiter = 0;
    IModellKontext* kontext = IModellKontext::instance();
    CProjekt2* projekt = kontext ? kontext->AktivesProjekt() : nullptr;
    if (!projekt)
        return;
    // The project keeps its additional costs in name order: heat pump, oil, gas, night storage,
    // electric direct, user-named carrier.
    static const unsigned int kArt[6] = {0, 1, 2, 5, 3, 4};
    try {
        for (int i = 0; i < 6; ++i) {
            int32_t werte[7];
            projekt->GetZusatzKosten(kArt[i], werte);
            *summen[i] = werte[2];
        }
        // Translates the second-carrier kind into a slot of summen: kind 0 (gas) reads slot 2,
        // kind 4 slot 3. It must run after the loop, which fills those slots.
        static const int kSystem[5] = {2, 1, 4, 5, 3};
        if (mitWP && CWQuelle2::IstBiValent(betriebsweise) && zweiterET >= 0 && zweiterET <= 4)
            zweiter = *summen[kSystem[zweiterET]];
    } catch (const fw::UserException&) {
        // Its box was shown; the sums read so far stand.
    }
}
