#pragma once

#include <cstdint>

// The losses of a hot-water store and of its circulation line after DIN V 4701-10. Target
// temperatures below 20 °C count as 20 °C.

// The standby losses in kWh/day of a store of the volume in litres: 0.4 + 0.2 × V^0.4, none for
// no volume.
float BereitschaftsVerlust(uint32_t volumen);

// The yearly losses in kWh of a store at the target temperature with the standby losses q
// (kWh/day), inside or outside the heated envelope, plus the further losses p (kWh/year). Inside
// the envelope 85 % of 46.25 % of the losses count as heating gains.
double SpeicherVerlust(uint32_t sollTemp, bool innen, float q, uint32_t p);

// The yearly losses in kWh of a circulation line of the length (m), of which the inside length
// runs in the heated envelope, with the heat transfer coefficient u (W/(m·K)) and the pump's
// daily running hours. Of the inside part 44.9 % count as heating gains.
double ZirkulationsVerlust(uint32_t sollTemp, float u, uint32_t laenge, uint32_t laengeInnen, float stunden);

// A loss as the whole number it is stored as: its whole part; 0 for a negative loss or one that is
// not finite, the largest number for one beyond the range.
uint32_t GanzerVerlust(double verlust);
