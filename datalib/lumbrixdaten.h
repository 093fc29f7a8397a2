#pragma once

#include "tsmstring.h"

#include <cstdint>

// Data rules of the Lumbrix product range.
class CLumbrixDaten {
public:
    virtual ~CLumbrixDaten();

    // Storage kinds.
    static constexpr uint32_t kuiSpRohr = 0;
    static constexpr uint32_t kuiSpMantel = 1;
    static constexpr uint32_t kuiSpMulti = 2;

    // A model whose name holds "134a" after its first character runs on R134a.
    static bool istWPmit134A(const CTsmString& modell);
    // Every other model runs on R404A or R407C.
    static bool istWPmit404A_407C(const CTsmString& modell);
    static uint32_t getSpTyp(uint32_t speicherArt);

    // Not provided for this range: each raises library error 0.
    static uint32_t getSpIndex(const CTsmString& modell);
    static uint32_t getSpVolumen(uint32_t speicherArt);
    static uint32_t getSpTverluste(uint32_t speicherArt);
    static uint32_t GetIdBitmapWw(uint32_t nummer);

private:
    CLumbrixDaten() = default;
};
