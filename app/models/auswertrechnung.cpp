/*
 * Turns yearly energy and running-time figures into a seasonal performance factor, a breakdown of
 * energy costs and the name of the additional heat generator. The three static methods keep no
 * state and do not call each other, so callers may use them in any order; results leave through
 * the return value or reference parameters. Both calculators check the operating mode first, then
 * split shared amounts between heating and hot water by running time. Costs are summed as signed
 * 64-bit values and only limited to the unsigned outputs at the end.
 */
#include "auswertrechnung.h"

#include "auswertdaten.h"
#include "wquelle2.h"

#include <app/services/fehler.h>
#include <app/services/optionsmanager.h>

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Both calculators call this before they touch an output. getNameZwErzeuger has its own check,
// reached once neither group of modes matches.
void PruefeBetriebsweise(int betriebsweise, const char16_t* label)
{
    if (betriebsweise < 0 || betriebsweise > 8)
        ThrowFehler(txt::SwitchWrong, label);
}

// Monovalent and monoenergetic modes: the additional heat comes from heating elements.
bool MitHeizstab(int betriebsweise)
{
    return betriebsweise == 1 || CWQuelle2::IstMonoEnergetisch(betriebsweise);
}

// The share of the first running time in both; 0 when the heat pump did not run.
float Anteil(float laufzeit, float andere)
{
    const float summe = laufzeit + andere;
    // The negated comparison also catches a NaN sum, so neither a zero division nor NaN reaches
    // the callers. Running times of 1500 and 500 give 0.75.
    if (!(summe > 0.0f))
        return 0.0f;
    return std::clamp(laufzeit / summe, 0.0f, 1.0f);
}

// An output of whole currency units; a cost below 0 is none.
unsigned int Kosten(int64_t wert)
{
    // Limiting happens in 64 bits before the cast; a negative value cast directly would wrap to a
    // huge unsigned cost.
    return static_cast<unsigned int>(std::clamp<int64_t>(wert, 0, std::numeric_limits<unsigned int>::max()));
}

} // namespace

float CAuswertRechnung::BerechneJahresarbeitszahl(const CAuswertDaten& d, int mitQuellenpumpe,
                                                  int mitHeizungspumpen, int betriebsweise, bool solarHeizung,
                                                  bool solarWarmwasser, bool solarErdreich, int regenerativ,
                                                  float, int wwModus, unsigned int solarPumpe,
                                                  CTsmString& liste, int, float zusatzWaerme, bool heizung,
                                                  bool warmwasser, bool mitZusatzWaerme)
{
    PruefeBetriebsweise(betriebsweise, u"CAuswertDlg::BerechneJahresarbeitszahl");
    // Cleared up front because the path for one use alone returns without filling it.
    liste.clear();
    const bool heizstab = MitHeizstab(betriebsweise);
    // A bivalent system with electric hot-water heating still has its heating element.
    const bool heizstabWW = heizstab || wwModus == 2;
    const bool quellenpumpe = mitQuellenpumpe && !d.VSE;

    if (heizung != warmwasser) {
        // One use alone: the shared electricity is split by the running times.
        const float anteil = heizung ? Anteil(d.HeizLaufzeitJahr, d.WWLaufzeitJahr)
                                     : Anteil(d.WWLaufzeitJahr, d.HeizLaufzeitJahr);
        float strom = heizung ? d.HeizElEnergieJahr : d.WWElEnergieJahr;
        if (quellenpumpe)
            strom += anteil * d.StromQuellenpumpe;
        float hilf = d.StromHeizungspumpe + d.Zahl13 + d.Zahl19;
        if (!d.AVE)
            hilf += d.StromAbtauen;
        if (solarHeizung || solarWarmwasser || solarErdreich)
            hilf += 2.0f * static_cast<float>(solarPumpe);
        // If the other use ran for 1 or less, this use carries the auxiliary electricity in full
        // instead of by its share.
        if ((heizung ? d.WWLaufzeitJahr : d.HeizLaufzeitJahr) > 1.0f)
            hilf *= anteil;
        float zusatz = 0.0f;
        if (heizung && heizstab)
            zusatz = d.HeizWaermeZE;
        else if (warmwasser && heizstabWW)
            zusatz = d.WWWaermeZE;
        // Added after the scaling because this energy already belongs to one use. It counts as
        // heat and as electricity alike: 9000 heat plus 500 from the elements over 2500
        // electricity plus 500 gives 9500 / 3000, about 3.17.
        hilf += zusatz;
        const float waerme = (heizung ? d.HeizWaermeWP : d.WWWaermeWP) + zusatz;
        return static_cast<float>(GetArbeitszahl(waerme, strom + hilf, 0.0f));
    }

    // From here both flags are equal, so heizung alone tells "both uses" from "neither".
    const bool beide = heizung;
    float strom = d.HeizElEnergieJahr + d.WWElEnergieJahr;
    if (beide) {
        if (quellenpumpe)
            strom += d.StromQuellenpumpe;
        if (mitZusatzWaerme)
            strom += d.Zahl18;
    } else {
        if (mitZusatzWaerme)
            strom += d.Zahl18;
        // Without the split, only VSE decides about the source pump; mitQuellenpumpe has no
        // influence here.
        if (!d.VSE)
            strom += d.StromQuellenpumpe;
    }

    QStringList namen;
    float hilf = 0.0f;
    if (heizstabWW) {
        // Without the split the heating elements are named only; their energy is not counted.
        if (beide)
            hilf = heizstab ? d.HeizWaermeZE + d.WWWaermeZE : d.WWWaermeZE;
        namen << CTsmString::languageText(txt::HeatingElementsInText);
    }
    if (mitHeizungspumpen) {
        hilf += d.StromHeizungspumpe;
        hilf += d.Zahl17;
        // The energy is added in any case, but amounts up to 0.1 are not worth a name in the list.
        if (d.StromHeizungspumpe > 0.1f)
            namen << CTsmString::languageText(txt::HeatCirculationPumpInText);
        if (d.Zahl17 > 0.1f)
            namen << CTsmString::languageText(txt::CirculationPump);
    }
    if (!d.AVE) {
        hilf += d.StromAbtauen;
        if (d.StromAbtauen > 0.1f)
            namen << CTsmString::languageText(txt::DefrostingEnergy);
    }

    float waerme = d.HeizWaermeWP + d.WWWaermeWP;
    if (mitZusatzWaerme)
        waerme = zusatzWaerme + waerme - d.SolarHeizJahr - d.SolarWWJahr;
    // Mirrors the amount put into hilf above, so the elements enter heat and electricity equally.
    // Outside the heating element modes, only the hot-water part is electric and counts. Change
    // both places together.
    if (beide && heizstabWW)
        waerme += heizstab ? d.HeizWaermeZE + d.WWWaermeZE : d.WWWaermeZE;
    const float abzug =
        (regenerativ == 0 && (solarHeizung || solarWarmwasser)) ? d.SolarHeizJahr + d.SolarWWJahr : 0.0f;
    liste = namen.join(QStringLiteral(", "));
    return static_cast<float>(GetArbeitszahl(waerme, strom + hilf, abzug));
}

void CAuswertRechnung::BerechneEnergiekosten(
    const SPreise& p, float pumpenStrom, float wpHeizung, float wpWarmwasser, float quellenpumpe,
    float solarpumpenStrom, float zusatzStrom, unsigned int anteil1, unsigned int anteil2, float,
    float abtauen, int betriebsweise, int zweiterET, float zeHeizung, float zeWarmwasser,
    float laufzeitHeizung, float laufzeitWarmwasser, unsigned int& tag, unsigned int& nacht,
    unsigned int& pumpen, unsigned int& abtauKosten, unsigned int& zweiter, unsigned int& heizKosten,
    unsigned int& wwKosten, unsigned int& gesamt, const SBetriebsKosten paare[6], float,
    unsigned int& reserviert, unsigned int& zusatzKosten, bool flagA, bool flagB, int wwModus, int wpTyp,
    float)
{
    PruefeBetriebsweise(betriebsweise, u"CAuswertDlg::BerechneEnergiekosten");
    if (wpTyp < 0 || wpTyp > 4)
        ThrowFehler(txt::SwitchWrong, u"CAuswertDlg::BerechneEnergiekosten");
    const float* preis = p.Preis;
    // A price of the heat pump's two tariff periods when the flag says so, else its own.
    const auto tarif = [&](bool wieWP, float energie, float eigenerPreis) -> int64_t {
        return GetTarifKosten(wieWP, energie, preis[0], anteil1, preis[1], anteil2, eigenerPreis);
    };
    // A use passed as 0 is left out of the second generator's costs; the switch below relies on
    // this to keep heating and hot water apart.
    const auto zweiterErzeuger = [&](float heizung, float warmwasser) -> int64_t {
        return GetKostenZweiterET(static_cast<unsigned int>(betriebsweise),
                                  static_cast<unsigned int>(zweiterET), heizung, warmwasser, p, anteil1,
                                  anteil2, paare);
    };

    const int64_t pumpe = tarif(p.P6wieWP, pumpenStrom, preis[5]);
    // A share of 100 charges the whole energy at one price, without a tariff split.
    const int64_t solar = GetEnergieKosten(solarpumpenStrom, preis[8], 100);

    float wpStrom = wpHeizung + wpWarmwasser;
    if (!flagB)
        wpStrom += quellenpumpe;
    // For type 4 without flagB this cancels the addition above, for example 4000 + 300 - 300 =
    // 4000. That agrees with heizStrom below, which leaves the source pump out for this type.
    if (wpTyp == 4)
        wpStrom -= quellenpumpe;
    int64_t t1 = GetEnergieKosten(wpStrom, preis[0], anteil1);
    int64_t t2 = GetEnergieKosten(wpStrom, preis[1], anteil2);
    // The circulation pumps are split between the tariff periods, the tariff-1 part rounded.
    const int64_t pumpe1 = (pumpe * anteil1 + 50) / 100;
    t1 += pumpe1;
    t2 += pumpe - pumpe1;
    t1 += solar;
    const int64_t zusatz = GetEnergieKosten(zusatzStrom, preis[0], 100);
    t1 += zusatz;
    const int64_t reserve = 0;

    const int64_t abtau = tarif(p.P5wieWP, abtauen, preis[4]);

    int64_t wwZusatz = 0;
    int64_t zweit = 0;
    // In modes 2 and 3, zweit holds heating costs only and wwZusatz the hot water. Otherwise one
    // call covers both uses, and zweit may have to be divided later.
    switch (wwModus) {
    case 2:
        wwZusatz = tarif(p.P4wieWP, zeWarmwasser, preis[3]);
        zweit = zweiterErzeuger(zeHeizung, 0.0f);
        break;
    case 3:
        wwZusatz = zweiterErzeuger(0.0f, zeWarmwasser);
        zweit = zweiterErzeuger(zeHeizung, 0.0f);
        break;
    default:
        zweit = zweiterErzeuger(zeHeizung, zeWarmwasser);
        break;
    }

    // Circulation pumps, solar pump and zusatz are already inside t1 and t2, so they must not be
    // added again.
    int64_t summe = reserve + zweit + t1 + wwZusatz + t2;
    if (!flagA)
        summe += abtau;

    const float anteil = Anteil(laufzeitHeizung, laufzeitWarmwasser);
    float heizStrom = wpHeizung;
    if (!flagB && wpTyp != 4)
        heizStrom += anteil * quellenpumpe;
    int64_t heiz = GetEnergieKosten(heizStrom, preis[0], anteil1) +
                   GetEnergieKosten(heizStrom, preis[1], anteil2) + solar;
    // Modes 2 and 3 have only heating in zweit, and mode 0 also charges it wholly to heating. With
    // mode 1 and betriebsweise 1 heating gets nothing of it. Other cases divide it by running
    // time: 400 at a share of 0.75 puts 300 on heating.
    if (wwModus == 0 || wwModus == 2 || wwModus == 3)
        heiz += zweit;
    else if (!(wwModus == 1 && betriebsweise == 1))
        heiz += static_cast<int64_t>(static_cast<float>(zweit) * anteil);

    // Hot water is the remainder of the total, so it picks up wwZusatz, the rest of zweit and
    // rounding differences. A new cost item in summe lands here unless it is subtracted or added
    // to heiz.
    int64_t ww = summe - pumpe - reserve - zusatz - heiz;
    if (!flagA)
        ww -= abtau;
    if (flagA) {
        // Defrosting in the heat pump's own figures: taken out of both uses by running time.
        const int64_t abtauHeiz = static_cast<int64_t>(static_cast<float>(abtau) * anteil);
        heiz = heiz <= abtauHeiz ? 0 : heiz - abtauHeiz;
        // Taken as a difference so that both parts add up to abtau: 80 at a share of 0.75 gives 60
        // and 20. Without running times the share is 0 and hot water bears it all.
        const int64_t abtauWW = abtau - abtauHeiz;
        ww = ww <= abtauWW ? 0 : ww - abtauWW;
    }
    // Must come after summe and heiz are formed; earlier, the total would hold wwZusatz twice and
    // heating could be charged for hot water.
    zweit += wwZusatz;

    tag = Kosten(t1);
    nacht = Kosten(t2);
    pumpen = Kosten(pumpe);
    abtauKosten = Kosten(abtau);
    zweiter = Kosten(zweit);
    heizKosten = Kosten(heiz);
    wwKosten = Kosten(ww);
    gesamt = Kosten(summe);
    reserviert = Kosten(reserve);
    // For information only: this amount is already contained in tag, as pumpen is in tag and nacht
    // together. Adding either to gesamt would count it twice.
    zusatzKosten = Kosten(zusatz);
}

void CAuswertRechnung::getNameZwErzeuger(int betriebsweise, int wwModus, int zweiterET, CTsmString& name)
{
    if (betriebsweise == 1 || CWQuelle2::IstMonoEnergetisch(betriebsweise)) {
        // Electric hot water takes precedence here and replaces the name of the heating elements,
        // whereas in the bivalent modes below it is appended to the generator's name with " + ".
        if (wwModus == 2)
            name = CTsmString::languageText(txt::HotWaterElectric);
        else
            name =
                CTsmString::languageText(betriebsweise == 1 ? txt::HotWaterHeatingRod : txt::HeatingElements);
        return;
    }
    // Reached only by modes outside the heating element group, so anything not bivalent is an
    // invalid mode.
    if (!CWQuelle2::IstBiValent(betriebsweise))
        ThrowFehler(txt::SwitchWrong, u"CAuswertDlg::getNameZwErzeuger");
    CTsmString eigenerName;
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigenerName);
    name = GetZweiterETName(static_cast<unsigned int>(zweiterET), eigenerName);
    if (wwModus == 2) {
        name += u" + ";
        name += CTsmString::languageText(txt::HotWaterElectric);
    }
}
