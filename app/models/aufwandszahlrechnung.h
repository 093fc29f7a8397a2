#pragma once

#include <cstdint>

// The plant expenditure factor after DIN V 4701-10: the primary energy of the heat-pump system per
// unit of useful heat. The expenditure-factor dialog derives from this class; the report data
// call the same calculator.
class CAufwandszahlRechnung {
public:
    // The factor from the yearly heat for heating qh and hot water qw (kWh), the seasonal
    // performance factors of both, the hot-water losses qv and further electricity eHilf (kWh),
    // the maximum flow and return temperatures (°C), the hot-water kind without heat pump (0
    // electric storage, 1 flow heater), the placement (0 outside, 1 inside the heated envelope),
    // the hot-water mode (0 none, 2 without heat pump), the buffer's control kind (0 to 3), the
    // floor area (m²) and the buffer's standby loss (kWh/day); the primary-energy factor is the
    // float option optionId. 0 when there is nothing to relate: no electricity, no useful heat,
    // or heating heat without a usable heating performance factor.
    static float BerechneAufwandszahl(unsigned int optionId, float qh, float jazHeizung, float qw,
                                      float jazWarmwasser, float qv, float eHilf, float vorlauf,
                                      float ruecklauf, int wwArt, int aufstellung, int wwModus, int regelung,
                                      float flaeche, float bereitschaftsverlust);
};
