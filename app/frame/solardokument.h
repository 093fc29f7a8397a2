#pragma once

#include <app/models/haus2.h>

#include <cstdint>

class CAuswertDaten;
class CKorvexErgebnisse;
class CSolareGewinne;

// What the solar page's feed-in calculation asks of its project document: the monthly
// distribution of the solar yield, the house's destination lists and the evaluation with its
// solar iteration. The project document implements it; tests fake it.
class ISolarDokument {
public:
    virtual ~ISolarDokument() = default;

    // Distributes each month's yield along the three priorities into the records of the
    // destinations (any of them may be null); false when it failed (its message was shown).
    virtual bool DoSolarEinspeisung(const CUIntArray& ziele1, const CUIntArray& ziele2,
                                    const CUIntArray& ziele3, CSolareGewinne* heizung,
                                    CSolareGewinne* warmwasser, CSolareGewinne* erdreich) = 0;
    // The house's destination list of the priority (1 to 3); save writes the house record.
    virtual void SetSolarWohin(const CUIntArray& ziele, uint16_t prioritaet, bool save) = 0;
    virtual void SetSolarIteration(int an) = 0;
    // The project's evaluation; strom receives each month's electricity of heating and hot water.
    virtual void BerechneAuswertung(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr, float strom[12],
                                    uint16_t flags, float wwBedarf) = 0;
    // 1 when the last evaluation raised a feed temperature into the ground.
    virtual int GetSolarIterationStatus() = 0;
    // The feed temperatures the last evaluation recorded.
    virtual void GetSolarTemps(float out[12]) = 0;
};
