#pragma once

#include <cstdint>

// The average yearly running costs of the heating systems of the cost comparison over a period
// of years whose energy prices rise by a yearly factor, as the report gives them. Amounts in
// whole currency units, prices in Ct/kWh. Each year's figures are truncated before the next
// year is derived from them; the average is the sum of the years divided by their number,
// rounded down.
class CReportKostenRechnung {
public:
    // The factor by which prices rise from one year to the next: 1 + 0.01 × percent.
    static double Steigerungsfaktor(float prozent);

    // The heat pump: kosten is the first year's cost and zweiter the additional generator's part
    // of it. Each further year: kosten := trunc(zweiter × faktor + (kosten − zweiter) × faktor),
    // zweiter := trunc(zweiter × faktor). False without years or when a figure leaves the range.
    static bool WPKosten(int32_t kosten, int32_t zweiter, unsigned int jahre, double faktor, int64_t& mittel);

    // A conventional system: each year's cost is the heat over the efficiency times the price
    // (CBKVergleichRechnung::BerechneJahresKosten) plus the additional costs plus the circulation
    // pumps, trunc(pumpenPreis × pumpenEnergie × 0.01) + trunc(trunc(weitereEnergie) × pumpenPreis
    // × 0.01); a cost below the yearly maintenance is the maintenance. Then both prices rise by
    // faktor. False without years, without an efficiency or when a figure leaves the range.
    static bool SystemKosten(unsigned int waerme, int wirkungsgrad, float preis, int32_t zusatz,
                             int32_t wartung, float pumpenPreis, unsigned int pumpenEnergie,
                             float weitereEnergie, unsigned int jahre, double faktor, int64_t& mittel);
};
