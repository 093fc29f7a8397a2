/*
 * Turns the twelve months of the evaluation engine into one yearly record and the figures a report
 * asks for. AktualisiereAuswertung brings the engine's months up to date, BerechneAuswertung adds
 * the project's inputs, and SummiereJahr sums both into the record, with a correction for one
 * hybrid kind. ReportJahresWert reads a finished record, so the year has to be evaluated before it
 * is asked. The evaluation manager is shared state: it keeps the last result per flags, and the
 * savings calculation invalidates it on purpose.
 */
#include "jahresrechnung.h"

#include <app/models/auswertdaten.h>
#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/projekt2.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <cmath>

CJahresRechnung::CJahresRechnung(const SProjektModelle& m)
    : m_projekt(m.projekt), m_haus(m.haus), m_wpumpe(m.wpumpe), m_kombiWQuelle(m.kombiWQuelle),
      m_tarif(m.tarif), m_auswertung(m.auswertung), m_bDimModus(m.dimModus),
      m_warteDialogSichtbar(m.warteDialogSichtbar)
{
}

void CJahresRechnung::AktualisiereAuswertung(CKorvexErgebnisse& ergebnisse, uint16_t flags, float wwBedarf)
{
    // Without a heat pump the results stay exactly as the caller passed them in.
    if (!m_wpumpe.istInitialisiert())
        return;
    // The engine runs only when its stored result does not match the flags. InitAuswertung hands
    // it the models first, then DoAuswertung calculates.
    if (!m_auswertung.IstAktuell(flags)) {
        m_auswertung.InitAuswertung(flags, &m_projekt, &m_kombiWQuelle, &m_wpumpe, &m_haus, &m_tarif,
                                    m_projekt.getWert(DID_Solar).GetStringVal(), wwBedarf);
        m_auswertung.DoAuswertung();
    }
    m_auswertung.GetErgebnisse(ergebnisse);
    // The check also runs on a reused result. Its return value is dropped, because here the
    // message box is the whole point.
    PruefeWPLaufzeit(ergebnisse, false);
}

void CJahresRechnung::BerechneAuswertung(CKorvexErgebnisse& e, CAuswertDaten& jahr, float strom[12],
                                         uint16_t flags, float wwBedarf)
{
    // Record and months are cleared before the engine runs, so an exception on the way leaves
    // zeros and no stale figures.
    jahr.Reset();
    for (int m = 0; m < 12; ++m)
        strom[m] = 0.0f;
    AktualisiereAuswertung(e, flags, wwBedarf);
    SJahresEingaben in;
    // In dim mode, or without a heat pump, both flags keep their default false, and the pump and
    // defrosting electricity then count as separate consumers.
    if (m_wpumpe.istInitialisiert() && !m_bDimModus) {
        in.ave = m_wpumpe.getWert(DID_AVE).GetBoolVal();
        in.vse = m_wpumpe.getWert(DID_VSE).GetBoolVal();
    }
    in.wpArt = m_wpumpe.getWert(DID_MedienTyp).GetIntVal();
    in.leistungSP = static_cast<float>(m_projekt.getWert(DID_LeistungSP2).GetUIntVal());
    in.leistungHUP = static_cast<float>(m_projekt.getWert(DID_LeistungHUP2).GetUIntVal());
    in.laufzeitHUP = static_cast<float>(m_projekt.getWert(DID_LaufzeitHUP).GetUIntVal());
    in.hybridArt = m_projekt.getWert(DID_HYA).GetIntVal();
    in.deckungFlaeche = m_haus.GetDeckungFlaechenheizung();
    in.solarWohin = m_haus.MitSolar() && (m_haus.HatSolarWohin(1) || m_haus.HatSolarWohin(2));
    in.erdEinspeisZuschlag = m_haus.GetErdEinspeisZuschlag(m_projekt.getWert(DID_Solar).GetStringVal());
    in.stromAbtauen = static_cast<float>(m_projekt.getWert(DID_StromAbtauen).GetUIntVal());
    in.berechneAbtauen = m_projekt.getWert(DID_BerechAT).GetBoolVal();
    SummiereJahr(e, in, jahr, strom);
}

void CJahresRechnung::SummiereJahr(const CKorvexErgebnisse& e, const SJahresEingaben& in, CAuswertDaten& jahr,
                                   float strom[12])
{
    jahr.Reset();
    jahr.AVE = in.ave;
    jahr.VSE = in.vse;
    // The source pump of a direct-evaporation heat pump has no power of its own.
    const float pSP = in.wpArt == 3 ? 0.0f : in.leistungSP;
    for (int m = 0; m < 12; ++m) {
        // A month without heating output makes the whole year unusable, so the summation stops
        // with an error and leaves the record partly summed.
        if (e.HeizLeistung[m] <= 0.001f)
            ThrowFehler(txt::MonthWithoutOutput);
        jahr.HeizQuellenEnergieJahr += e.HeizQuellenEnergie[m];
        jahr.WWQuellenEnergieJahr += e.WWQuellenEnergie[m];
        jahr.HeizLaufzeitJahr += e.HeizLaufzeit[m];
        jahr.WWLaufzeitJahr += e.WWLaufzeit[m];
        jahr.HeizElEnergieJahr += e.HeizElEnergie[m];
        jahr.WWElEnergieJahr += e.WWElEnergie[m];
        strom[m] = e.WWElEnergie[m] + e.HeizElEnergie[m];
        // The heat demand is split by who covers it. With a demand of 5, of which 4 come without
        // the auxiliary heater, the month adds 4 * 720 = 2880 to the heat pump and 720 to the
        // auxiliary heater.
        jahr.HeizWaermeWP += e.HeizBedarfOhneZE[m] * 720.0f;
        jahr.HeizWaermeZE += (e.HeizBedarf[m] - e.HeizBedarfOhneZE[m]) * 720.0f;
        jahr.WWWaermeWP += e.WWMonatsEnergie[m] - e.WWZusatzEnergie[m];
        jahr.WWWaermeZE += e.WWZusatzEnergie[m];
        // Hours times watts times 0.001 gives kWh: 100 h of heating and hot water at 200 W add 20
        // kWh.
        jahr.StromQuellenpumpe += (e.WWLaufzeit[m] + e.HeizLaufzeit[m]) * pSP * 0.001f;
        jahr.SolarHeizJahr += e.SolarHeizGedeckt[m];
        jahr.SolarWWJahr += e.SolarWWGedeckt[m];
        jahr.SolarErdreichJahr += e.SolarInQuelle2[m] + e.SolarInQuelle1[m];
        jahr.SolarAlsQuelleJahr += e.SolarAlsQuelle[m];
        jahr.KuehlGewinnJahr += e.KuehlGewinn[m];
        jahr.AbluftGewinnJahr += e.AbluftGewinn[m];
    }
    // A floor and wall share of 99.5 % or more counts as full cover and needs no correction.
    if (in.hybridArt == 2 && in.deckungFlaeche < 99.5f) {
        float el = jahr.WWElEnergieJahr + jahr.HeizElEnergieJahr;
        // With VSE set the source pump is already contained in the heat pump's own figures, so
        // adding it would count it twice.
        if (!jahr.VSE)
            el += jahr.StromQuellenpumpe;
        if (el < 0.0f)
            el = 0.0f;
        // The defrosting electricity is not known yet at this point: StromAbtauen is 0 here.
        if (!jahr.AVE)
            el += jahr.StromAbtauen;
        const float solar = in.solarWohin ? jahr.SolarWWJahr + jahr.SolarHeizJahr : 0.0f;
        const float jaz = static_cast<float>(GetArbeitszahl(jahr.HeizWaermeWP + jahr.WWWaermeWP, el, solar));
        // The share goes in as a fraction, 40 % as 0.4. The correction rewrites the yearly sums
        // but not strom, whose months stay as the engine gave them.
        korrigiereHybrid2ZS(2, in.wpArt, in.deckungFlaeche * 0.01f, jaz, jahr);
    }
    // Added after the correction, so the hours of the solar ground feed do not influence the
    // performance factor used there.
    jahr.StromQuellenpumpe += in.erdEinspeisZuschlag * pSP * 0.001f;
    // The estimate is 2.5 % of the heat pump's heat: 10000 kWh of heat give 250 kWh for
    // defrosting.
    jahr.AbtauenGeschaetzt = (jahr.HeizWaermeWP + jahr.WWWaermeWP) * 0.025f;
    jahr.StromHeizungspumpe = in.laufzeitHUP * in.leistungHUP * 0.001f;
    jahr.Zahl13 = 0.0f;
    jahr.Zahl17 = 0.0f;
    jahr.StromAbtauen = 0.0f;
    // Kind 1 alone gets defrosting electricity, either the estimate above or the project's own
    // figure. The other kinds keep 0.
    if (in.wpArt == 1)
        jahr.StromAbtauen = in.berechneAbtauen ? jahr.AbtauenGeschaetzt : in.stromAbtauen;
    jahr.Zahl19 = 0.0f;
}

void CJahresRechnung::korrigiereHybrid2ZS(int art, int wpArt, float anteil, float jaz, CAuswertDaten& jahr)
{
    // Both range checks come before the first write, so a wrong argument leaves the record
    // untouched.
    if (art != 2)
        ThrowFehler(txt::NoResults, u"korrigiereHybrid2ZS");
    if (wpArt > 5 || wpArt < 0)
        ThrowFehler(txt::SwitchWrong, u"korrigiereHybrid2ZS");
    // The weight of the share depends on the kind: 0.8 for 0 and 3, 1.3 for 2, and 0.75 for 1, 4
    // and 5.
    float f = 0.75f;
    if (wpArt == 0 || wpArt == 3)
        f = 0.8f;
    else if (wpArt == 2)
        f = 1.3f;
    const float d = f * anteil + jaz;
    // No correction without a divisor: the year stays as it was evaluated.
    if (!(d > 0.0f) || !std::isfinite(d))
        return;
    // Example with kind 0, share 0.5 and jaz 3.6: d = 0.8 * 0.5 + 3.6 = 4.0. Heat of 8000 kWh then
    // takes 2000 kWh of electricity and 6000 kWh from the source, and the running times shrink by
    // 3.6 / 4.0 = 0.9. Electricity and source energy together always equal the heat.
    jahr.HeizElEnergieJahr = jahr.HeizWaermeWP / d;
    jahr.WWElEnergieJahr = jahr.WWWaermeWP / d;
    jahr.HeizQuellenEnergieJahr = jahr.HeizWaermeWP - jahr.HeizElEnergieJahr;
    jahr.WWQuellenEnergieJahr = jahr.WWWaermeWP - jahr.WWElEnergieJahr;
    const float k = jaz / d;
    jahr.HeizLaufzeitJahr *= k;
    jahr.WWLaufzeitJahr *= k;
}

bool CJahresRechnung::PruefeWPLaufzeit(const CKorvexErgebnisse& e, bool quiet)
{
    // A suppressed check counts as passed, and nothing is calculated.
    if (m_warteDialogSichtbar() || quiet)
        return true;
    try {
        // With 6 blocked hours a day, 18 * 365 = 6570 hours are left for heating and hot water
        // together.
        const double verfuegbar = (24.0 - m_tarif.GetSperrStunden()) * 365.0;
        double genutzt = 0.0;
        for (int m = 0; m < 12; ++m)
            genutzt += static_cast<double>(e.HeizLaufzeit[m]) + e.WWLaufzeit[m];
        if (genutzt <= verfuegbar)
            return true;
        MsgBox(txt::RunningTimeTooLong, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    } catch (const fw::UserException&) {
        // A tariff that cannot give its blocked hours counts as a failed check, without a box from
        // here.
        return false;
    }
}

void CJahresRechnung::GetAbluftStromEinsparung(float out[12])
{
    for (int m = 0; m < 12; ++m)
        out[m] = 0.0f;
    CKorvexErgebnisse a, b;
    CAuswertDaten ja, jb;
    float strom[12];
    // The year is evaluated with flags 0 and again with flags 2, and the saving is the difference
    // of the two. Each run is invalidated afterwards, so neither result is taken for a current one
    // later.
    BerechneAuswertung(a, ja, strom, 0, 0.0f);
    m_auswertung.SetUngueltig();
    BerechneAuswertung(b, jb, strom, 2, 0.0f);
    m_auswertung.SetUngueltig();
    for (int m = 0; m < 12; ++m) {
        const float d = (b.HeizLaufzeit[m] * b.ElLeistung[m] + b.WWElEnergie[m]) -
                        (a.HeizLaufzeit[m] * a.ElLeistung[m] + a.WWElEnergie[m]);
        // Differences below 1, negative ones included, count as no saving: 300 against 250 gives
        // 50, but 250.6 against 250 gives 0.
        out[m] = d < 1.0f ? 0.0f : d;
    }
}

void CJahresRechnung::ReportJahresAuswertung(CAuswertDaten& jahr)
{
    CKorvexErgebnisse ergebnisse;
    float strom[12];
    // Months and electricity are dropped here, only the record leaves. A result of the engine that
    // is still current for flags 0 is used again.
    BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
}

bool CJahresRechnung::ReportJahresWert(unsigned int n, const CAuswertDaten& j, CTsmVariant& a)
{
    // Each known id sets the answer. An unknown id leaves it untouched and returns false, so the
    // caller can look elsewhere.
    switch (n) {
    case 556:
        a = j.HeizLaufzeitJahr;
        break;
    case 557:
        a = j.WWLaufzeitJahr;
        break;
    case 558:
        a = j.HeizQuellenEnergieJahr;
        break;
    case 559:
        a = j.WWQuellenEnergieJahr;
        break;
    case 560:
        a = j.HeizElEnergieJahr;
        break;
    case 561:
        a = j.WWElEnergieJahr;
        break;
    case 562:
        a = j.StromQuellenpumpe;
        break;
    case 563:
        a = j.Zahl13 + j.Zahl17 + j.StromHeizungspumpe;
        break;
    case 564:
        a = j.HeizWaermeZE;
        break;
    case 565:
        a = j.WWWaermeZE;
        break;
    case 572:
        a = j.StromAbtauen;
        break;
    case 573:
        a = j.HeizWaermeWP - j.SolarHeizJahr;
        break;
    case 574:
        a = j.WWWaermeWP - j.SolarWWJahr;
        break;
    case 575:
        a = j.HeizWaermeWP;
        break;
    case 576:
        a = j.WWWaermeWP;
        break;
    case 577:
        a = j.SolarHeizJahr;
        break;
    case 578:
        a = j.SolarWWJahr;
        break;
    case 579:
        a = j.SolarErdreichJahr;
        break;
    case 601:
        a = j.Zahl18;
        break;
    case 603:
        a = j.Zahl16;
        break;
    case 605:
        a = j.Zahl19;
        break;
    case 608:
    case 613:
        a = j.WWElEnergieJahr + j.HeizElEnergieJahr;
        break;
    case 609:
    case 611: {
        // The electricity that the exhaust-air gains save over the year.
        float einsparung[12];
        // This evaluates the year up to twice per request and leaves the engine's result invalid.
        // The record passed in is not changed.
        GetAbluftStromEinsparung(einsparung);
        float s = 0.0f;
        for (float v : einsparung)
            s += v;
        if (n == 611)
            a = s;
        else
            a = (j.HeizWaermeWP + j.WWWaermeWP) - (j.SolarHeizJahr + j.SolarWWJahr + j.SolarErdreichJahr) -
                s - (j.HeizElEnergieJahr + j.WWElEnergieJahr);
        break;
    }
    case 610:
        a = j.SolarErdreichJahr + j.SolarWWJahr + j.SolarHeizJahr;
        break;
    case 612:
        a = j.WWWaermeWP + j.HeizWaermeWP + j.Zahl19 + j.Zahl18;
        break;
    case 614:
        a = j.Zahl16 + j.Zahl13 + j.Zahl17 + j.StromHeizungspumpe + j.StromQuellenpumpe;
        break;
    case 615:
        a = j.WWWaermeZE + j.HeizWaermeZE;
        break;
    case 616: {
        float summe = j.Zahl16 + j.WWWaermeZE + j.HeizWaermeZE + j.Zahl13 + j.Zahl17 + j.StromHeizungspumpe +
                      j.WWElEnergieJahr + j.HeizElEnergieJahr;
        // The total leaves the source pump out when the heat pump's data already include it, while
        // id 614 adds it in either case.
        if (!j.VSE)
            summe += j.StromQuellenpumpe;
        a = summe;
        break;
    }
    case 647:
        a = j.WWQuellenEnergieJahr + j.HeizQuellenEnergieJahr;
        break;
    default:
        return false;
    }
    return true;
}
