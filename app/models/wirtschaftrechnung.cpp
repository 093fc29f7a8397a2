/*
 * Adds up component prices from the pair table for one heating system, either as a plain total or
 * as a yearly cost with interest. Both calculators take the kind's own components from Komponenten
 * and add heat delivery and buffers themselves: the plain total unconditionally, the yearly cost
 * as its two flags say. The second carrier of a bivalent heat pump enters the plain total only. An
 * unknown kind raises an error in both calculators, but merely yields false in the data test.
 */
#include "wirtschaftrechnung.h"

#include "wquelle2.h"

#include <app/services/fehler.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace {

// Row numbers of the pair table, so the values are tied to its layout. In each row column 0 is the
// price and column 1 the life span.
enum Paar {
    kWPVerteilung = 0,
    kWPQuelle = 1,
    kWPAggregat = 2,
    kOelKessel = 3,
    kOelTank = 4,
    kGasKessel = 5,
    kGasAnschluss = 6,
    kEigener = 7,
    kNachtspeicher = 8,
    kDirekt = 9,
    kSpeicher = 10,
    kVerteilung = 11,
    kWPSpeicher = 12,
};

[[noreturn]] void FalscheArt()
{
    ThrowFehler(txt::SwitchWrong, u"CWirtschaftPage::GetInvestKosten");
}

// The kind's own components, without heat delivery and buffers.
std::span<const int> Komponenten(int art)
{
    static const int kWP[] = {kWPQuelle, kWPAggregat};
    static const int kOel[] = {kOelKessel, kOelTank};
    static const int kGas[] = {kGasKessel, kGasAnschluss};
    static const int kNS[] = {kNachtspeicher};
    static const int kED[] = {kDirekt};
    static const int kET[] = {kEigener};
    switch (art) {
    case 0:
        return kWP;
    case 1:
        return kOel;
    case 2:
        return kGas;
    case 3:
        return kNS;
    case 4:
        return kED;
    case 5:
        return kET;
    default:
        FalscheArt();
    }
}

} // namespace

unsigned int CWirtschaftRechnung::GetInvestKosten(const unsigned int paare[14][2], int art, int betriebsweise,
                                                  int zweiterET)
{
    // Summed in 64 bits so that large prices cannot wrap round before the limit is applied at the
    // end.
    uint64_t summe = 0;
    const auto addiere = [&](std::span<const int> liste) {
        for (int k : liste)
            summe += paare[k][0];
    };
    addiere(Komponenten(art));
    if (art == 0) {
        static const int kWPZusatz[] = {kWPVerteilung, kWPSpeicher};
        addiere(kWPZusatz);
        // The second carrier's kind in the kinds of this comparison.
        static const int kZweiterArt[5] = {2, 1, 3, 4, 5};
        // Carrier 0 maps to kind 2, so gas boiler and connection (pairs 5 and 6) are added. A
        // carrier outside 0 to 4 adds nothing and raises no error.
        if (CWQuelle2::IstBiValent(betriebsweise) && zweiterET >= 0 && zweiterET <= 4)
            addiere(Komponenten(kZweiterArt[zweiterET]));
    } else if (art == 1 || art == 2 || art == 5) {
        static const int kZusatz[] = {kSpeicher, kVerteilung};
        addiere(kZusatz);
    }
    return static_cast<unsigned int>(std::min<uint64_t>(summe, std::numeric_limits<unsigned int>::max()));
}

unsigned int CWirtschaftRechnung::GetInvestKosten(const unsigned int paare[14][2], unsigned int jahre,
                                                  float zinssatz, int art, bool mitWaermeverteilung,
                                                  bool mitSpeicher, bool* verfuegbar)
{
    double summe = 0.0;
    const auto addiere = [&](int k) {
        // A life span of 0 would divide by zero.
        if (paare[k][1] > 0)
            summe += static_cast<double>(paare[k][0]) / paare[k][1];
    };
    for (int k : Komponenten(art))
        addiere(k);
    if (art == 0) {
        if (mitWaermeverteilung)
            addiere(kWPVerteilung);
        if (mitSpeicher)
            addiere(kWPSpeicher);
    } else if (art == 1 || art == 2 || art == 5) {
        if (mitWaermeverteilung)
            addiere(kVerteilung);
        if (mitSpeicher)
            addiere(kSpeicher);
    }

    if (verfuegbar)
        *verfuegbar = false;
    if (jahre == 0)
        return 0;
    const double n = jahre;
    double annuitaet = 1.0 / n;
    // At a rate near 0 q - 1 approaches 0, so 1 / n is kept and the cost equals the sum. With 20
    // years, 5 % and a sum of 500, q is 2.653, the annuity 0.0802 and the cost 802.
    if (zinssatz >= 0.01f) {
        const double i = zinssatz * 0.01;
        const double q = std::pow(1.0 + i, n);
        annuitaet = i * q / (q - 1.0);
    }
    const double kosten = std::trunc(n * annuitaet * summe);
    // The negated range test also catches NaN, which arises when q overflows to infinity.
    if (!(kosten >= 0.0 && kosten <= std::numeric_limits<unsigned int>::max()))
        return 0;
    if (verfuegbar)
        *verfuegbar = true;
    return static_cast<unsigned int>(kosten);
}

bool CWirtschaftRechnung::HatInvestKostenDaten(const unsigned int paare[14][2], int art, int wpTyp)
{
    const auto vorhanden = [&](int k) { return paare[k][0] > 0 && paare[k][1] > 0; };
    switch (art) {
    case 0:
        return vorhanden(kWPAggregat) && (wpTyp == 1 || vorhanden(kWPQuelle));
    case 1:
        return vorhanden(kOelKessel) && vorhanden(kOelTank);
    case 2:
        return vorhanden(kGasKessel) && vorhanden(kGasAnschluss);
    case 3:
        return vorhanden(kNachtspeicher);
    case 4:
        return vorhanden(kDirekt);
    case 5:
        return vorhanden(kEigener);
    default:
        return false;
    }
}
