#pragma once

#include <datalib/tsmstring.h>

#include <cstdint>

// Solar feed-in of one month: the solar system's up to three outputs, each serving hot water (1),
// heating (2) or the heat pump's source, the ground (3), take in turn what their destination can
// use of the collector yield that is still free. Holds no state; everything lives in the call.
class CSolarOpt {
public:
    CSolarOpt() = default;
    virtual ~CSolarOpt() = default;

    // Computes the accepted gains (kWh per m² of collector area) of the three outputs for the month
    // (0 = January). A destination already served by an earlier output is not served again; its
    // output keeps gain 0 and accepted flag 0.
    void BerechneEinspeisung(uint16_t ziel1, uint16_t ziel2, uint16_t ziel3, const CTsmString& name,
                             uint16_t monat, float energie1, unsigned int temp1, float speicherFaktor,
                             unsigned int pufferVolumen, unsigned int pufferUeTemp, unsigned int gewinnIntern,
                             unsigned int deckungFB, unsigned int temp2, float energie2, unsigned int temp3,
                             float energie3, float sperrStunden, int jedenTag, unsigned int sonnenStunden,
                             float& gewinn1, float& gewinn2, float& gewinn3, int& ok1, int& ok2, int& ok3,
                             float solarVerhaeltnis);

    // One output's step. first is 1 when no earlier output of the month was computed; restAnteil
    // is the percentage of the collector yield still free, read and rewritten.
    void BerechneEinspeisSchritt(int first, uint16_t ziel, float flaeche, float erdZuschlag,
                                 const CTsmString& name, uint16_t monat, float energie, unsigned int temp,
                                 float speicherFaktor, unsigned int pufferVolumen, unsigned int pufferUeTemp,
                                 unsigned int gewinnIntern, unsigned int deckungFB, float sperrStunden,
                                 int jedenTag, unsigned int sonnenStunden, float& gewinn, float& restAnteil,
                                 float solarVerhaeltnis);

    // The heat the heating destination can store beyond its direct demand (kWh per month).
    static float BerechneSpeicherZuschlag(float pufferVolumen, float pufferUeTemp, float gewinnIntern,
                                          unsigned int deckungFB);

    // The share of the ground destination's intake left after the blocking times: 1 - n b / 1440
    // with n = 30 blocked days a month when blocking applies every day, else 22.
    static float GetSperrzeitEinspeisFaktor(float sperrStunden, int jedenTag, float stunden);

    // The month's value of the ground allowance per m² of collector area.
    static float GetErdZuschlagFaktor(uint16_t monat, float flaeche);
    // The limit of solar coverage of hot water by the location's solar ratio and the month.
    static float GetWarmwasserGrenze(float solarVerhaeltnis, uint16_t monat);

private:
    static void Pruefe(const CTsmString& name, uint16_t monat, const char16_t* label, const char16_t* label3,
                       const char16_t* label2);
};
