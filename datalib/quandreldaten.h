#pragma once

#include "tsmstring.h"

#include <cstdint>

// Data rules of the Quandrel product range: storage kinds and losses, intermediate heat
// exchangers and hybrids by model name, and the data of its ground-probe types.
class CQuandrelDaten {
public:
    virtual ~CQuandrelDaten();

    // Storage kinds.
    static constexpr uint32_t kuiSpRohr = 0;
    static constexpr uint32_t kuiSpMantel = 1;
    static constexpr uint32_t kuiSpMulti = 2;
    static constexpr uint32_t kuiSpPuffer = 3;
    // Probe types.
    static constexpr uint32_t kuiSondentypAllgemein = 0;
    static constexpr uint32_t kuiSondentypBSGera = 1;
    static constexpr uint32_t kuiSondentyp1URohr = 2;

    // 1 for 1, 2 for 2 and 3, 0 for any other kind.
    static uint32_t getSpTyp(uint32_t speicherArt);
    // Storage losses: 7 for 0, 3 for 1 and 3, 5 for 2, 0 for any other kind.
    static uint32_t getSpTverluste(uint32_t speicherArt);
    // A brine heat pump with intermediate heat exchanger: "zwt" after the name's first character.
    static bool istSoleWPmitZWT(const CTsmString& modell);
    // A "kzr" model whose name ends with "S", or a brine heat pump with intermediate exchanger.
    static bool istWPmitZWT(const CTsmString& modell);
    // "hybrid" after the name's first character.
    static bool istHybridWP(const CTsmString& modell);

    // Data of a probe type: antifreeze record name, its concentration in percent, inner and outer
    // pipe diameter in mm, probe material record name, thermal conductivity of the pipe in W/(m K).
    static CTsmString getSondentypFSM(uint32_t sondentyp);
    static uint32_t getSondentypFSK(uint32_t sondentyp);
    static float getSondentypQRI(uint32_t sondentyp);
    static float getSondentypQRA(uint32_t sondentyp);
    static CTsmString getSondentypQAM(uint32_t sondentyp);
    static float getSondentypQWA(uint32_t sondentyp);

    // Not provided for this range: each raises library error 0.
    static uint32_t getSpIndex(const CTsmString& modell);
    static uint32_t getSpVolumen(uint32_t speicherArt);
    static uint32_t GetIdBitmapWw(uint32_t nummer);

private:
    CQuandrelDaten() = default;
};
