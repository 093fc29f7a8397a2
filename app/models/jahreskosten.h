#pragma once

#include "app/services/globals.h"

class CAuswertDaten;

// The yearly running cost of the heat-pump system from the yearly results, in whole currency
// units. share1/share2: the percentages of the heat pump's electricity in the two tariff periods;
// operatingKind and carrier: the source's operating mode and second energy carrier; flags bit 0
// leaves out the extra energy (priced at the ninth price), bit 1 number 19 (priced at Preis8).
// secondCarrierCost receives the additional generator's part of the result.
int GetJahresKosten(const CAuswertDaten& r, const SPreise& p, unsigned int share1, unsigned int share2,
                    unsigned int operatingKind, unsigned int carrier, const SBetriebsKosten pairs[6],
                    unsigned char flags, float extraEnergy, int& secondCarrierCost);

// The rounded total heat of the year; 0 for no record.
int GetKostenSumme(const CAuswertDaten* r);
