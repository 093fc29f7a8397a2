/*
 * Prices the year's electricity use item by item, adds the second energy carrier and separately
 * rounds the year's total heat. Both functions only read the yearly results; the tariff rules sit
 * in the helpers they call.
 */
#include "app/models/jahreskosten.h"

#include "app/models/auswertdaten.h"
#include "app/services/fehler.h"

#include <cmath>

int GetJahresKosten(const CAuswertDaten& r, const SPreise& p, unsigned int share1, unsigned int share2,
                    unsigned int operatingKind, unsigned int carrier, const SBetriebsKosten pairs[6],
                    unsigned char flags, float extraEnergy, int& secondCarrierCost)
{
    const float* preis = p.Preis;
    float e = r.HeizElEnergieJahr + r.WWElEnergieJahr;
    // With VSE set, the source pump's electricity stays out of both tariff parts.
    if (!r.VSE)
        e += r.StromQuellenpumpe;
    const int c1 = GetEnergieKosten(e, preis[0], share1);
    const int c2 = GetEnergieKosten(e, preis[1], share2);
    // Also part of the returned total, so a caller must not add it again.
    secondCarrierCost =
        GetKostenZweiterET(operatingKind, carrier, r.HeizWaermeZE, r.WWWaermeZE, p, share1, share2, pairs);
    const int c3 =
        r.AVE ? 0 : GetTarifKosten(p.P5wieWP, r.StromAbtauen, preis[0], share1, preis[1], share2, preis[4]);
    const int c4 = GetTarifKosten(p.P6wieWP, r.StromHeizungspumpe + r.Zahl13, preis[0], share1, preis[1],
                                  share2, preis[5]);
    const int c5 = GetTarifKosten(p.P6wieWP, r.Zahl17, preis[0], share1, preis[1], share2, preis[5]);
    const int c6 = GetTarifKosten(true, r.Zahl16, preis[0], share1, preis[1], share2, preis[5]);
    // The share of 100 charges the whole amount at one price, without the tariff split.
    const int c7 = (flags & 0x02) ? 0 : GetEnergieKosten(r.Zahl19, preis[7], 100);
    const int c8 = (flags & 0x01) ? 0 : GetEnergieKosten(extraEnergy, preis[8], 100);
    return c1 + c2 + c3 + c4 + c5 + c6 + c7 + c8 + secondCarrierCost;
}

int GetKostenSumme(const CAuswertDaten* r)
{
    if (!r)
        return 0;
    // Adding 0.5 before the truncating cast rounds a non-negative sum: 1234.5 becomes 1235.
    const double sum =
        static_cast<double>(r->HeizWaermeWP + r->WWWaermeWP + r->HeizWaermeZE + r->WWWaermeZE) + 0.5;
    // A sum outside the range of int is a calculation error, not a wrapped amount.
    if (!std::isfinite(sum) || sum >= 2147483648.0 || sum <= -2147483649.0)
        ThrowFehler(txt::DataMissingOrWrong, u"GetKostenSumme");
    return static_cast<int>(sum);
}
