#pragma once

#include <app/models/haus2.h>
#include <datalib/tsmstring.h>

#include <array>
#include <cstdint>
#include <functional>

class CAuswertDaten;
class CKorvexErgebnisse;
class CSolareGewinne;
class ISolarDokument;

// The destinations of the solar system's three outputs, priority 1 first, twelve monthly codes
// each: 0 no feed, 1 hot-water storage, 2 space heating, 3 heat pump / ground.
using SolarZiele = std::array<CUIntArray, 3>;

// The solar page's feed-in calculation on its destination lists: the monthly distribution
// stored as the solar system's gains, the evaluation that may find the feed into the ground too
// cold and raise its temperatures, and the search for the order of destinations under which the
// heat pump uses the least electricity in each month.
class CSolarRechnung {
public:
    // The preconditions of every calculation (they show their own messages).
    using Vorbedingungen = std::function<bool()>;

    CSolarRechnung(ISolarDokument& doc, const CTsmString& solarName, SolarZiele& ziele,
                   Vorbedingungen vorbedingungen);

    // One distribution along the lists with its evaluation, and at most one correction pass: true
    // when feed temperatures into the ground were raised. The three records are filled and
    // stored with the module. ok (when given) is false when the preconditions refused or a pass
    // failed; a failure of a pass or of its evaluation was reported as error 3122.
    bool BerechneSolarEinspeisung(CSolareGewinne& heizung, CSolareGewinne& warmwasser,
                                  CSolareGewinne& erdreich, CKorvexErgebnisse& ergebnisse,
                                  CAuswertDaten& jahr, float strom[12], bool* ok = nullptr);

    // Calculates the four orders of destinations for the whole year, each from the same stored
    // feed into the ground, and keeps for each month the order of the least electricity: its
    // codes go to the house's lists, its gains to the module. An order whose calculation failed
    // is never chosen; when none succeeded nothing is written. trace receives the electricity of
    // the orders month by month. True when some order raised feed temperatures.
    bool Optimiere(bool wwErlaubt, bool erdeErlaubt, CTsmString& trace);

    // The codes of priorities 1 to 3 of the order with the least electricity (a, b, c, d of the
    // orders A heating first, B hot water first, C ground first, D ground, hot water, heating);
    // ties go to B, then A, then C. Hot water or ground not allowed gives 0 in their place.
    static void WaehleVariante(float a, float b, float c, float d, uint16_t& ziel1, uint16_t& ziel2,
                               uint16_t& ziel3, bool wwErlaubt, bool erdeErlaubt);

private:
    // The order of the least electricity: 0 A, 1 B, 2 C, 3 D, ties in the order B, A, C.
    static int Reihenfolge(float a, float b, float c, float d);
    // The code of the priority (0 to 2) in the order (0 A to 3 D).
    static uint16_t Ziel(int reihenfolge, int prioritaet, bool wwErlaubt, bool erdeErlaubt);

    ISolarDokument& m_doc;
    CTsmString m_strSolar;
    SolarZiele& m_ziele;
    Vorbedingungen m_vorbedingungen;
};
