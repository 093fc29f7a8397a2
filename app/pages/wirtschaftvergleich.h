#pragma once

#include <datalib/tsmstring.h>

#include <cstdint>

class CKostenVergleich;

// The economic comparison of the heating systems: per system the average running costs over the
// comparison period, the servicing costs, the investment costs spread over the life spans of the
// components with interest, and their sum. Free of widgets: the economic comparison page keeps
// one and shows its figures.
//
// Heating-system index as in CKostenVergleich; investment kinds: 0 heat pump, 1 oil, 2 gas, 3
// night storage, 4 electric direct, 5 user-named carrier.
class CWirtschaftVergleich {
public:
    // The investment kind of a heating-system index.
    static int InvestArt(int index);

    // Recomputes every figure from the running costs of the operating-cost comparison. A system
    // whose running costs cannot be given is not available. With meldungen, missing investment
    // data are reported (3767 for the second carrier of a bivalent heat pump, 3769 for the
    // systems); the figures are computed all the same.
    void Berechne(CKostenVergleich& betrieb, bool meldungen);

    // The heat pump's total less what its second carrier adds (investment, running part and
    // servicing), and that addition.
    int64_t WPOhneZweiten() const;
    int64_t ZweiterZusatz() const;

    unsigned int m_paare[14][2] = {};
    unsigned int m_nJahre = 10;
    float m_fZins = 5.0f;
    float m_fSteigerung = 0.0f;
    int m_nBetriebsweise = 1;
    int m_nZweiterET = 0;
    bool m_bSpeicher = true;
    int m_nWPTyp = 0;
    bool m_bFlags[6] = {true, true, true, true, true, true};

    int64_t m_nBetrieb[6] = {};
    int64_t m_nWartung[6] = {};
    int64_t m_nInvest[6] = {};
    int64_t m_nSumme[6] = {};
    bool m_bVerfuegbar[6] = {true, true, true, true, true, true};
    unsigned int m_nZweiterInvest = 0;
    int64_t m_nZweiterBetrieb = 0;
    int32_t m_nZweiterWartung = 0;
    // The names of selected systems whose investment data are not complete, joined with ", ".
    CTsmString m_strFehlend;
};
