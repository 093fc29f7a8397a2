#pragma once

#include "tsmstring.h"

#include <cstdint>

// Data rules of the Ostralon product range.
class COstralonDaten {
public:
    virtual ~COstralonDaten();

    // Storage kinds.
    static constexpr uint32_t kuiSpRohr = 0;
    static constexpr uint32_t kuiSpMantel = 1;
    static constexpr uint32_t kuiSpMulti = 2;

    static uint32_t getSpTyp(uint32_t speicherArt);

    // Not provided for this range: each raises library error 0.
    static uint32_t getSpIndex(const CTsmString& modell);
    static uint32_t getSpVolumen(uint32_t speicherArt);
    static uint32_t getSpTverluste(uint32_t speicherArt);

private:
    COstralonDaten() = default;
};
