#pragma once

#include <cstdint>

// Rules of the solar feed-in calculation.

// The share of a month's solar yield the hot-water storage can take: by the storage volume over
// the daily demand, the volume per collector area and the month (0 = January), at most 1. Hot
// water not made by the heat pump, or no daily demand: 1. A collector area of 0.1 m² or less is
// error 3105.
float WwSpeicherFaktorSolar(unsigned int volumen, unsigned int tagesBedarf, float flaeche, uint16_t monat,
                            bool durchWP);

// The feed temperature of the heating destination: the flow temperature plus the exchanger
// losses, raised to the next multiple of ten above it (43 and 40 both give 50). A sum that is no
// finite number is error 3122.
int SolarHeizTemperatur(float vorlaufTemp, unsigned int tauscherVerlust);
