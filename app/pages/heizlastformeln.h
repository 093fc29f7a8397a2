#pragma once

#include <cstdint>

// The rough estimate of a building's standard heat load: by heated area and specific load, or from
// a former yearly fuel consumption. Products are formed wide, so no input wraps around.

// The heat load in kW of the area (m²) at the specific load (W/m²).
float HeizlastNachFlaeche(uint32_t flaeche, uint32_t spezLast);

// The yearly heating energy in kWh of a former fuel consumption (litres of oil or m³ of gas, about
// 10 kWh each) burnt at the yearly efficiency in %, less 800 kWh per person whose hot water the
// consumption included. Small consumptions give a negative energy.
double HeizenergieAusVerbrauch(uint32_t verbrauch, uint32_t wirkungsgrad, uint32_t personen);

// The specific load in W/m² that the heat load in kW gives over the area, rounded; the previous
// value when there is no area or the load is negative, not finite or beyond any specific load.
uint32_t SpezHeizlast(float lastKW, uint32_t flaeche, uint32_t bisher);
