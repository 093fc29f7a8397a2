#pragma once

#include <cstdint>

// What the heat-pump model asks of a project document for one month of the evaluation: the
// figures of the document's house. The project document implements it; tests fake it.
class IWPDokument {
public:
    virtual ~IWPDokument() = default;

    // The house's exhaust-air volume flow (m³/h).
    virtual float GetAbluftVolumenstrom() = 0;
    // The house's heating demand of the month (0 = January) with its gains, kW.
    virtual float MomHeizbedarf(uint16_t month) = 0;
};
