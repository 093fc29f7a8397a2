#pragma once

// The investment costs of the heating systems of the economic comparison from the project's
// fourteen investment pairs (price in whole currency units, life span in years). The economic
// comparison page derives from this class; the report data call the same calculators.
//
// Kinds: 0 heat pump, 1 oil, 2 gas, 3 night storage, 4 electric direct, 5 user-named carrier.
// Pairs: 0 to 2 heat pump's heat delivery, heat source and unit; 3, 4 oil boiler and tank; 5, 6
// gas boiler and connection; 7 user-named carrier; 8 night storage; 9 electric direct; 10, 11
// buffers and heat delivery of the other systems; 12 heat pump's buffers; 13 second heat producer.
class CWirtschaftRechnung {
public:
    // The sum of the prices of the kind's components; a bivalent heat pump also carries its
    // second carrier's (kind 0 gas, 1 oil, 2 night storage, 3 electric direct, 4 user-named).
    static unsigned int GetInvestKosten(const unsigned int paare[14][2], int art, int betriebsweise,
                                        int zweiterET);

    // The yearly investment cost over jahre years at the interest rate (%): trunc(n × a × S) with
    // S the sum of price over life span of the kind's components (life 0 adds nothing) and a the
    // annuity factor, 1 / n below a rate of 0.01 %. Without years, or when the cost leaves the
    // range, 0 with verfuegbar false, which callers show as not available; else verfuegbar true.
    static unsigned int GetInvestKosten(const unsigned int paare[14][2], unsigned int jahre, float zinssatz,
                                        int art, bool mitWaermeverteilung, bool mitSpeicher,
                                        bool* verfuegbar = nullptr);

    // Whether the kind's main components all have a price and a life span; an air heat pump (type
    // 1) needs no heat-source price.
    static bool HatInvestKostenDaten(const unsigned int paare[14][2], int art, int wpTyp);
};
