#pragma once

#include <cstdint>

// The yearly operating cost of a conventional heating system and the servicing costs of the
// systems of the cost comparison. The operating-cost page derives from this class; the economic
// comparison and the report data call the same calculators.
//
// Heating-system index of the comparison: 0 heat pump, 1 oil, 2 gas, 3 user-named carrier, 4 night
// storage, 5 electric direct. Second-carrier kind: 0 gas, 1 oil, 2 night storage, 3 electric
// direct, 4 user-named carrier.
class CBKVergleichRechnung {
public:
    // The yearly cost in whole currency units: the energy (kWh) over the efficiency (%) times the
    // price (Ct/kWh), truncated, plus the additional and the fixed costs. A cost that cannot be
    // given (efficiency 0 or below, a total below 0 or beyond the range) is 0 with verfuegbar
    // false, which callers show as not available; verfuegbar is true otherwise.
    static unsigned int BerechneJahresKosten(unsigned int energie, int wirkungsgrad, float preis,
                                             int32_t zusatz, unsigned int fest, bool* verfuegbar = nullptr);

    // The yearly servicing cost (the third additional cost) of each heating system of the active
    // project, by comparison index. zweiter: for a selected heat pump in a bivalent mode, that of
    // the second carrier's system, else 0. Without an active project, or when reading fails, the
    // outputs stay as far as they were read.
    static void GetZusatzKostenSummen(int32_t& wp, int32_t& oel, int32_t& gas, int32_t& eigener,
                                      int32_t& nachtspeicher, int32_t& direkt, int32_t& zweiter, bool mitWP,
                                      int betriebsweise, int zweiterET);
};
