/*
 * Turns temperatures, volumes and heat loads into heating and hot-water figures, handing results
 * back as return values, out parameters or fields of CWawaDaten and keeping nothing between calls.
 * The heating-month test decides whether a demand arises at all, and the litre-to-kWh conversion
 * serves both the monthly volume demand and the stepwise storage heating. A month counts as 30
 * days throughout. Unusable input leaves through ThrowFehler where a routine checks for it, so
 * callers need to expect exceptions rather than error values.
 */
#include "hausberechnung.h"

#include "wawadaten.h"

#include <app/services/fehler.h>
#include <app/services/modellkontext.h>

#include <framework/userexception.h>

#include <algorithm>
#include <cmath>

// Both comparisons are strict, so the lower limit decides and a month exactly on it is not heated:
// with room 20 and limit 15, 14.9 counts and 15.0 does not.
bool CHausBerechnung::IstHeizMonat(float temp, int raumTemp, int heizGrenze)
{
    return temp < static_cast<float>(heizGrenze) && temp < static_cast<float>(raumTemp);
}

int CHausBerechnung::AnzahlHeizMonate(const float temps[12], int raumTemp, int heizGrenze)
{
    int anzahl = 0;
    for (int i = 0; i < 12; ++i) {
        if (IstHeizMonat(temps[i], raumTemp, heizGrenze))
            ++anzahl;
    }
    return anzahl;
}

void CHausBerechnung::MomentanerHeizbedarf(float temp, float normwaerme, float normAussen, int raumTemp,
                                           int heizGrenze, float gewinnIntern, float gewinnSolar, float& out)
{
    out = 0.0f;
    if (IstHeizMonat(temp, raumTemp, heizGrenze)) {
        // The curve needs a design outside temperature below the room temperature.
        const float spanne = static_cast<float>(raumTemp) - normAussen;
        // Written as a negation so that a NaN design temperature is rejected along with a zero or
        // negative span.
        if (!(spanne > 0.0f))
            ThrowFehler(txt::NoResults, u"CHausBerechnung::MomentanerHeizbedarf");
        // With 10 kW at -12 °C and a room at 20 °C, 4 °C outside gives 10 / 32 * 16 = 5 kW.
        out = normwaerme / spanne * (static_cast<float>(raumTemp) - temp);
    }
    // The factor is 1 / 720, the hours of 30 days, and turns the month's kWh into a mean kW: gains
    // of 720 kWh take off 1 kW.
    out -= (gewinnIntern + gewinnSolar) * 0.0013888889f;
    // Outside the heating months the demand starts at 0 and the gains push it below, so this also
    // brings those months back to 0.
    if (out < 0.0f)
        out = 0.0f;
}

void CHausBerechnung::MonatlicherWWbedarf(uint16_t monat, float bedarfsKennzahl, float& out)
{
    // The month is only checked for its range; the result is the same for each month.
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CHausBerechnung::MonatlicherWWbedarf(BKZ)");
    // An index of 1 gives 360 kWh. A negative index has no real power with this exponent and
    // becomes NaN, which the next check turns into an error.
    out = std::pow(bedarfsKennzahl, 0.82f) * 360.0f;
    if (!std::isfinite(out))
        ThrowFehler(txt::NoResults, u"CHausBerechnung::MonatlicherWWbedarf(BKZ)");
}

void CHausBerechnung::MonatlicheWWbedarfe(float bedarfsKennzahl, float out[12])
{
    for (uint16_t m = 0; m < 12; ++m)
        MonatlicherWWbedarf(m, bedarfsKennzahl, out[m]);
}

void CHausBerechnung::MonatlicherWWbedarf(uint16_t monat, unsigned int literProTag, float kaltTemp,
                                          float sollTemp, float& out)
{
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CHausBerechnung::MonatlicherWWbedarf(Vol)");
    // 200 litres from 10 to 60 °C need about 11.68 kWh a day, so about 350 kWh a month.
    out = WWEnergie(static_cast<float>(literProTag), kaltTemp, sollTemp) * 30.0f;
}

void CHausBerechnung::MonatlicheWWbedarfeVol(unsigned int literProTag, float kaltTemp, float sollTemp,
                                             float out[12])
{
    for (uint16_t m = 0; m < 12; ++m)
        MonatlicherWWbedarf(m, literProTag, kaltTemp, sollTemp, out[m]);
}

float CHausBerechnung::HeizkurvenTemp(float vorlauf, float raumTemp, float bedarf, float normwaerme,
                                      float exponent)
{
    if (!(exponent > 0.0f))
        ThrowFehler(txt::NoResults, u"CHausBerechnung::HeizkurvenTemp");
    // The share is held at 0 or above because a negative base has no real fractional power.
    // Without a standard heat load the share is 0 and the result is the room temperature.
    const float verhaeltnis = normwaerme > 0.0f ? std::max(bedarf / normwaerme, 0.0f) : 0.0f;
    // Flow 35, room 20, half the load and exponent 1 give 15 * 0.5 + 20 = 27.5; a larger exponent
    // raises the part-load temperature.
    const float temp = (vorlauf - raumTemp) * std::pow(verhaeltnis, 1.0f / exponent) + raumTemp;
    if (!std::isfinite(temp))
        ThrowFehler(txt::NoResults, u"CHausBerechnung::HeizkurvenTemp");
    return temp;
}

float CHausBerechnung::WWEnergie(float liter, float t1, float t2)
{
    // The factor equals 4.2 / 3597.1223, the inverse of the conversion in WWMenge, so both must
    // change together. A t2 below t1 gives a negative energy.
    return (t2 - t1) * liter * 0.0011676f;
}

float CHausBerechnung::WWMenge(float energie, float t1, float t2)
{
    const float spanne = t2 - t1;
    if (spanne == 0.0f)
        ThrowFehler(txt::NoResults, u"CHausBerechnung::WWMenge");
    return energie * 3597.1223f / (spanne * 4.2f);
}

// Sums one day's heating over steps of at most 5 K, stretches the sums to the full range and
// multiplies them by 30. The unnamed parameter is not used, and k is read for storage type 3 only.
void CHausBerechnung::WarmwasserEnergie(uint16_t monat, CWawaDaten& w, float, float k)
{
    try {
        if (monat >= 12)
            ThrowFehler(txt::DataMissingOrWrong, u"CHausBerechnung::WarmwasserEnergie");
        w.Reset();
        // The inputs are read after Reset, so Reset has to leave them intact.
        const int verluste = w.m_iTempVerluste;
        const int ta = w.m_iKaltWTemp + verluste;
        // The loss supplement shifts both ends: cold 10, set 50 and loss 5 run from 15 to 55,
        // still a span of 40 K.
        int tEnde = w.m_iSollTemp + verluste;
        bool gekappt = false;
        if (tEnde > w.m_iMaxVorlaufTemp) {
            tEnde = w.m_iMaxVorlaufTemp;
            gekappt = true;
        }

        int t0 = 0;
        switch (w.m_iSpeicherTyp) {
        case 0:
            t0 = verluste + std::max(35, ta);
            break;
        case 1:
            // Type 1 calculates just the last 5 K; its factor further down stretches that one step
            // over the whole range.
            t0 = tEnde - 5;
            break;
        case 2:
        case 4:
        case 5:
            t0 = w.m_iEintrittsTemp + verluste;
            break;
        case 3:
            t0 = ta;
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CHausBerechnung::WarmwasserEnergie");
        }

        const bool typ3 = w.m_iSpeicherTyp == 3;
        const float liter = static_cast<float>(w.m_iLiterProTag);
        float wwEnergie = 0.0f;
        float elEnergie = 0.0f;
        float quellEnergie = 0.0f;
        float laufzeit = 0.0f;
        for (int t = t0; t < tEnde;) {
            // The last step may be shorter: 35 to 48 runs as 40, 45, 48. The outputs are taken at
            // the step's upper temperature.
            const int stufe = std::min(t + 5, tEnde);
            float quelle = 0.0f;
            float heizung = 0.0f;
            float elektrisch = 0.0f;
            if (!typ3) {
                // Fetched only here, so storage type 3 needs no heat-pump outputs.
                IModellKontext& kontext = IModellKontext::get(u"CHausBerechnung::WarmwasserEnergie");
                const float vorlauf = static_cast<float>(stufe);
                quelle = kontext.WPLeistungOhneKorr(0, w.m_fQuellTemp, vorlauf);
                heizung = kontext.WPLeistungOhneKorr(1, w.m_fQuellTemp, vorlauf);
                elektrisch = kontext.WPLeistungOhneKorr(2, w.m_fQuellTemp, vorlauf);
            }
            const float e = WWEnergie(liter, static_cast<float>(t), static_cast<float>(stufe));
            wwEnergie += e;
            float stunden = 0.0f;
            // Unless m_iWWmitWP is 1 the hours stay 0, and with them the pump's electricity and
            // source energy.
            if (!typ3 && w.m_iWWmitWP == 1) {
                if (heizung <= 0.01f)
                    ThrowFehler(0);
                stunden = e / heizung;
            }
            laufzeit += stunden;
            if (typ3) {
                if (!(k > 0.0f))
                    ThrowFehler(0);
                elEnergie += e / k;
            } else {
                elEnergie += elektrisch * stunden;
                quellEnergie += quelle * stunden;
            }
            t = stufe;
        }

        // What the heat pump cannot reach above its maximum flow temperature.
        float zeEnergie = 0.0f;
        if (gekappt) {
            const int plus = w.m_iWWmitWP == 3 ? verluste : 0;
            // No step ran, so the whole range from cold to set falls to the additional generator.
            // Otherwise it takes over where the pump stops, with the loss removed from tEnde: a
            // maximum of 55, loss 5 and set 60 leave 50 to 60.
            if (tEnde <= t0)
                zeEnergie = WWEnergie(liter, static_cast<float>(w.m_iKaltWTemp + plus),
                                      static_cast<float>(w.m_iSollTemp + plus));
            else
                zeEnergie = WWEnergie(liter, static_cast<float>(tEnde - verluste),
                                      static_cast<float>(w.m_iSollTemp + plus));
        }

        // The steps covered T0 to the end; scale them to the whole range from the cold water.
        if (tEnde > t0) {
            // With ta 15 and tEnde 55, type 1 gets 40 * 0.2 = 8, while a start at 35 gets 40 / 20
            // = 2. Type 3 keeps 1 because its steps already begin at ta.
            float faktor = 1.0f;
            if (w.m_iSpeicherTyp == 1)
                faktor = static_cast<float>(tEnde - ta) * 0.2f;
            else if (!typ3)
                faktor = static_cast<float>(tEnde - ta) / static_cast<float>(tEnde - t0);
            wwEnergie *= faktor;
            elEnergie *= faktor;
            quellEnergie *= faktor;
            laufzeit *= faktor;
        }

        w.m_fZEEnergie = zeEnergie * 30.0f;
        w.m_fElEnergie = elEnergie * 30.0f;
        w.m_fQuellEnergie = quellEnergie * 30.0f;
        w.m_fLaufzeit = laufzeit * 30.0f;
        w.m_fWWEnergie = wwEnergie * 30.0f + w.m_fZEEnergie;
        // Must follow the total above: the generator then carries the entire hot water, including
        // the part just added.
        if (w.m_iWWmitWP != 1)
            w.m_fZEEnergie = w.m_fWWEnergie;
    } catch (const fw::UserException&) {
        // Replaces the step errors raised with 0 by one error that callers can report.
        ThrowFehler(txt::NoResults, u"HausBerechnung::WarmwasserEnergie");
    }
}
