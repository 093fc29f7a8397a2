/*
 * Shares out one month's collector yield among up to three outputs. BerechneEinspeisung checks the
 * input, reads the collector area and runs BerechneEinspeisSchritt for the outputs in order. The
 * link between the steps is the free share in percent: it starts at 100, and each step computes
 * its offer from it and writes back what is left, so an earlier output has first call on the
 * yield. The static functions supply the allowances and limits that a step applies. Amounts inside
 * a step are for the whole area and are divided by it at the end.
 */
#include "solaropt.h"

#include "modellwerte.h"

#include <app/services/fehler.h>
#include <app/services/solar.h>

#include <datalib/korvexdatenid.h>
#include <datalib/solaregewinne.h>
#include <datalib/tsmwert.h>

#include <algorithm>

namespace {

constexpr float kProStunde = 0.0013888889f; // 1 / 720 h of a month

bool IstWinterMonat(uint16_t monat)
{
    // Months count from 0, so this is October to March; April (3) is already outside.
    return monat >= 9 || monat <= 2;
}

} // namespace

void CSolarOpt::Pruefe(const CTsmString& name, uint16_t monat, const char16_t* label, const char16_t* label3,
                       const char16_t* label2)
{
    // The labels tell the failed check apart: label for solar data not loaded, label3 for the
    // month, label2 for the empty name.
    if (!ISolar::IstGeladen())
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(label));
    if (monat >= 12)
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(label3));
    if (name.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(label2));
}

float CSolarOpt::GetErdZuschlagFaktor(uint16_t monat, float flaeche)
{
    switch (monat) {
    case 0:
    case 11:
        return 6.0f;
    case 1:
        return 6.1f;
    case 2:
        return 6.2f;
    case 3:
    case 10:
        return 6.4f;
    case 4:
    case 8:
    case 9:
        return 6.6f;
    // The bounds are exclusive: exactly 20 m² still gets 35. The caller multiplies by the area, so
    // that makes 700 for the month.
    default:
        // June to August by the collector area.
        if (flaeche > 20.0f)
            return 50.0f;
        if (flaeche > 15.0f)
            return 35.0f;
        if (flaeche > 8.0f)
            return 20.0f;
        return 10.0f;
    }
}

float CSolarOpt::GetWarmwasserGrenze(float r, uint16_t monat)
{
    // June to August, then April, May and September; the other months fall through to the lowest
    // limit.
    const bool sommer = monat >= 5 && monat <= 7;
    const bool uebergang = monat == 3 || monat == 4 || monat == 8;
    if (r <= 1.5f)
        return sommer ? 0.92f : uebergang ? 0.80f : 0.60f;
    if (r <= 1.75f)
        return sommer ? 0.96f : uebergang ? 0.88f : 0.72f;
    // A limit of 1 switches the hot water cut off, since nothing exceeds full coverage.
    return 1.0f;
}

// deckungFB is a percentage. A buffer of 500 litres at 10 K without internal gains yields 5000 ×
// 0.035028, about 175 kWh.
float CSolarOpt::BerechneSpeicherZuschlag(float pufferVolumen, float pufferUeTemp, float gewinnIntern,
                                          unsigned int deckungFB)
{
    // 0.035028 = 0.0011676 kWh per litre and kelvin, times 30 days.
    return static_cast<float>(deckungFB) * 0.01f * gewinnIntern * 0.032f * 2.28f +
           pufferVolumen * pufferUeTemp * 0.035028f;
}

float CSolarOpt::GetSperrzeitEinspeisFaktor(float sperrStunden, int jedenTag, float stunden)
{
    const float tage = jedenTag ? 30.0f : 22.0f;
    // Without sunshine hours the ratio has the same closed form.
    if (stunden <= 0.0f)
        return 1.0f - tage * sperrStunden / 1440.0f;
    // stunden cancels out, and 720 with the factor 0.5 gives the 1440: 2 blocked hours every day
    // leave 1 - 60 / 1440, about 0.96.
    return (stunden - tage * sperrStunden * (stunden * kProStunde) * 0.5f) / stunden;
}

void CSolarOpt::BerechneEinspeisung(uint16_t ziel1, uint16_t ziel2, uint16_t ziel3, const CTsmString& name,
                                    uint16_t monat, float energie1, unsigned int temp1, float speicherFaktor,
                                    unsigned int pufferVolumen, unsigned int pufferUeTemp,
                                    unsigned int gewinnIntern, unsigned int deckungFB, unsigned int temp2,
                                    float energie2, unsigned int temp3, float energie3, float sperrStunden,
                                    int jedenTag, unsigned int sonnenStunden, float& gewinn1, float& gewinn2,
                                    float& gewinn3, int& ok1, int& ok2, int& ok3, float solarVerhaeltnis)
{
    Pruefe(name, monat, u"CSolarOpt::BerechneEinspeisung", u"CSolarOpt::BerechneEinspeisung(P3)",
           u"CSolarOpt::BerechneEinspeisung(P2)");
    gewinn1 = gewinn2 = gewinn3 = 0.0f;
    ok1 = ok2 = ok3 = 0;

    const float flaeche = WertFloat(ISolar::get(name, DID_KFlaeche));
    const float erdZuschlag = GetErdZuschlagFaktor(monat, flaeche) * flaeche;
    float rest = 100.0f;
    // Indexed by destination number; entry 0 stays false because destination 0 is never run.
    bool bedient[4] = {false, false, false, false};
    bool berechnet = false;

    auto schritt = [&](uint16_t ziel, float energie, unsigned int temp, float& gewinn, int& ok) {
        // berechnet is read before it is set below, so just the first output computed gets first =
        // 1.
        BerechneEinspeisSchritt(berechnet ? 0 : 1, ziel, flaeche, erdZuschlag, name, monat, energie, temp,
                                speicherFaktor, pufferVolumen, pufferUeTemp, gewinnIntern, deckungFB,
                                sperrStunden, jedenTag, sonnenStunden, gewinn, rest, solarVerhaeltnis);
        ok = 1;
        berechnet = true;
        // The first output may carry any nonzero destination, so the bound keeps the index inside
        // the array.
        if (ziel <= 3)
            bedient[ziel] = true;
    };

    if (ziel1 != 0)
        schritt(ziel1, energie1, temp1, gewinn1, ok1);
    if (ziel2 >= 1 && ziel2 <= 3 && !bedient[ziel2])
        schritt(ziel2, energie2, temp2, gewinn2, ok2);
    if (ziel3 >= 1 && ziel3 <= 3 && !bedient[ziel3])
        schritt(ziel3, energie3, temp3, gewinn3, ok3);
}

void CSolarOpt::BerechneEinspeisSchritt(int first, uint16_t ziel, float flaeche, float erdZuschlag,
                                        const CTsmString& name, uint16_t monat, float energie,
                                        unsigned int temp, float speicherFaktor, unsigned int pufferVolumen,
                                        unsigned int pufferUeTemp, unsigned int gewinnIntern,
                                        unsigned int deckungFB, float sperrStunden, int jedenTag,
                                        unsigned int sonnenStunden, float& gewinn, float& restAnteil,
                                        float solarVerhaeltnis)
{
    Pruefe(name, monat, u"CSolarOpt::BerechneEinspeisSchritt", u"CSolarOpt::BerechneEinspeisSchritt(P3)",
           u"CSolarOpt::BerechneEinspeisSchritt(P2)");
    gewinn = 0.0f;
    // Without a destination the free share stays untouched for the next output.
    if (ziel == 0)
        return;
    // The gain is given per m² of collector area; without an area there is none to divide by.
    if (!(flaeche > 0.0f))
        ThrowFehler(txt::DataMissingOrWrong, u"CSolarOpt::BerechneEinspeisSchritt");
    // The ground allowance counts only for the ground destination, and only when another output
    // was computed before it.
    if (ziel != 3 || first == 1)
        erdZuschlag = 0.0f;

    CSolareGewinne ertraege(1);
    ISolar::GetKollektorErtraege(name, temp & 0xFFFFu, ertraege);
    float ertrag = ertraege.GetGewinnWert(monat) * flaeche;

    // Hot water is reckoned over the full 720 hours, the other destinations over the sunshine
    // hours.
    float stunden = 720.0f;
    if (ziel == 1) {
        ertrag *= speicherFaktor;
    } else {
        if (sonnenStunden > 720)
            ThrowFehler(0);
        stunden = static_cast<float>(sonnenStunden);
    }

    // energie stands for a full month: with 180 sunshine hours the heating demand is a quarter of
    // it.
    float bedarf = energie * stunden * kProStunde;
    if (ziel == 3) {
        // The ground has no demand of its own; it takes the yield less the blocking times. energie
        // follows so that the cap further down does not cut it.
        bedarf = GetSperrzeitEinspeisFaktor(sperrStunden, jedenTag, stunden) * ertrag;
        energie = bedarf;
    }

    float zuschlag = 0.0f;
    if (ziel == 2)
        zuschlag =
            BerechneSpeicherZuschlag(static_cast<float>(pufferVolumen), static_cast<float>(pufferUeTemp),
                                     static_cast<float>(gewinnIntern), deckungFB);

    float angebot = ertrag * restAnteil * 0.01f + erdZuschlag;
    if (IstWinterMonat(monat)) {
        if (ziel == 1)
            angebot += flaeche * 10.0f;
        else if (ziel == 2)
            angebot += flaeche * 15.0f;
    }
    // Scaled last, so the allowances are weighted by the solar ratio too.
    angebot *= solarVerhaeltnis;

    float rest = angebot - bedarf;
    // Without demand there is no gain, not even for storage, and the whole offer stays free.
    if (bedarf > 0.0f) {
        const float grenze = GetWarmwasserGrenze(solarVerhaeltnis, monat);
        float genutzt;
        if (angebot >= bedarf) {
            if (ziel == 1) {
                // What the limit withholds moves from the demand to the remainder: 120 offered
                // against 100 at limit 0.80 uses 80 and leaves 40.
                const float kuerzung = (1.0f - grenze) * bedarf;
                bedarf -= kuerzung;
                rest += kuerzung;
            }
            genutzt = bedarf;
        } else {
            if (ziel == 1) {
                const float anteil = angebot / bedarf;
                // Coverage above the limit is brought back to it: 95 offered against 100 at limit
                // 0.80 counts as 80 used.
                if (anteil > grenze) {
                    const float kuerzung = (anteil - grenze) * bedarf;
                    angebot -= kuerzung;
                    rest += kuerzung;
                }
            }
            // A shortfall must not stay negative, since the remainder is added to the gain below.
            if (rest < 0.0f)
                rest = 0.0f;
            genutzt = angebot;
        }
        gewinn += genutzt;

        // Storage takes from the remainder up to zuschlag: of 30 left with 20 storable, 20 join
        // the gain and 10 stay free. For destinations other than heating zuschlag is 0 and nothing
        // moves.
        if (rest < zuschlag) {
            gewinn += rest;
            rest = 0.0f;
        } else {
            gewinn += zuschlag;
            rest -= zuschlag;
        }

        // The cap is the full month's energie, not the demand during the sunshine hours, so stored
        // heat can lift the gain above bedarf. The excess becomes free again.
        if (gewinn > energie) {
            rest += gewinn - energie;
            gewinn = energie;
        }
    }

    gewinn /= flaeche;

    const float verfuegbar = ertrag + erdZuschlag;
    // With practically no yield the share is reset to 100 rather than divided by almost zero.
    restAnteil = verfuegbar < 0.001f ? 100.0f : rest * 100.0f / verfuegbar;
    // The winter extras and the solar ratio are not in verfuegbar, so the quotient can pass 100.
    restAnteil = std::clamp(restAnteil, 0.0f, 100.0f);
}
