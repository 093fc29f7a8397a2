// The project document's report figures of the yearly evaluation and of the cost comparisons:
// energy costs, the expenditure factor, additional and operating costs, the yearly costs of the
// heating systems over the comparison period and the investment figures.
//
// Heating systems by index: 0 heat pump, 1 oil, 2 gas, 3 night storage, 4 electric direct, 5 the
// user-named carrier. The operating-cost pairs follow the chart order instead: 0 (whose price is
// that of the circulation pumps' electricity), 1 oil, 2 gas, 3 user-named carrier, 4 night
// storage, 5 electric direct.
#include "korvexdoc.h"

#include <app/models/aufwandszahlrechnung.h>
#include <app/models/auswertrechnung.h>
#include <app/models/bkvergleichrechnung.h>
#include <app/models/jahreskosten.h>
#include <app/models/reportkostenrechnung.h>
#include <app/models/wirtschaftrechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

TKorvexDatenID id(unsigned int n)
{
    return static_cast<TKorvexDatenID>(n);
}

bool In(unsigned int wert, unsigned int von, unsigned int bis)
{
    return wert >= von && wert <= bis;
}

bool Eines(unsigned int wert, std::initializer_list<unsigned int> liste)
{
    for (unsigned int n : liste)
        if (n == wert)
            return true;
    return false;
}

// The heating system of the second carrier (0 gas, 1 oil, 2 night storage, 3 electric direct,
// 4 user-named carrier); -1 outside.
int ZweiterETSystem(int traeger)
{
    static const int kSystem[5] = {2, 1, 3, 4, 5};
    return traeger >= 0 && traeger <= 4 ? kSystem[traeger] : -1;
}

// The operating-cost pair of a heating system.
int BKostenPaar(int system)
{
    static const int kPaar[6] = {0, 1, 2, 4, 5, 3};
    return kPaar[system];
}

// Which heating system a cost id belongs to: 0 to 5, -2 for the price of the circulation pumps
// (any of gas, oil and the user-named carrier), -1 for none.
int KostenSystem(unsigned int n)
{
    if (In(n, 828, 835) || Eines(n, {959, 976, 1021, 1036, 1051, 1127}))
        return 0;
    if (In(n, 836, 843) || Eines(n, {624, 627, 940, 950, 967, 984, 1024, 1039, 1054, 1130}))
        return 1;
    if (In(n, 844, 851) || Eines(n, {625, 628, 942, 952, 969, 986, 1026, 1041, 1056, 1132}))
        return 2;
    if (In(n, 852, 859) || Eines(n, {945, 955, 972, 989, 1027, 1042, 1057, 1133}))
        return 3;
    if (In(n, 860, 865) || Eines(n, {867, 946, 956, 973, 990, 1028, 1043, 1058, 1134}))
        return 4;
    if (In(n, 876, 881) || Eines(n, {626, 629, 883, 947, 957, 974, 991, 1029, 1044, 1059, 1135}))
        return 5;
    if (n == 949)
        return -2;
    return -1;
}

// The heating system whose yearly cost an id of 959 to 992 or 1127 to 1141 is; -1 for none.
int JahresKostenSystem(unsigned int n)
{
    if (In(n, 959, 966) || In(n, 976, 983) || In(n, 1127, 1129) || In(n, 1137, 1141))
        return 0;
    if (Eines(n, {967, 984, 1130}))
        return 1;
    if (Eines(n, {969, 986, 1132}))
        return 2;
    if (Eines(n, {972, 989, 1133}))
        return 3;
    if (Eines(n, {973, 990, 1134}))
        return 4;
    if (Eines(n, {974, 991, 1135}))
        return 5;
    return -1;
}

// A sum that an unsigned answer holds, else the no-cost-value text.
void Betrag(int64_t summe, CTsmVariant& a)
{
    if (summe < 0 || summe > std::numeric_limits<unsigned int>::max())
        a = GetKeinWertText2();
    else
        a = static_cast<unsigned int>(summe);
}

} // namespace

bool CKorvexDoc::IstKostenWertVerfuegbar(unsigned int n)
{
    const int system = KostenSystem(n);
    if (system == -1)
        return true;
    if (system == -2)
        return m_projekt.GetHeizsystemJN(2) || m_projekt.GetHeizsystemJN(1) || m_projekt.GetHeizsystemJN(5);
    return m_projekt.GetHeizsystemJN(static_cast<unsigned int>(system));
}

void CKorvexDoc::ErsteQuelleBetrieb(int& mode, int& traeger)
{
    if (CWQuelle2* erste = m_kombiWQuelle.istInitialisiert() ? QuelleOderNull(true) : nullptr) {
        mode = erste->getWert(id(283)).GetIntVal();
        traeger = erste->getWert(id(296)).GetIntVal();
    }
}

void CKorvexDoc::KostenDaten(SPreise& preise, SBetriebsKosten paare[6], int& mode, int& traeger)
{
    m_tarif.GetPreise(preise);
    m_projekt.GetBKostenDaten(paare);
    ErsteQuelleBetrieb(mode, traeger);
}

float CKorvexDoc::SolarPumpenStrom()
{
    const CTsmString solar = m_projekt.getWert(id(461)).GetStringVal();
    if (!m_haus.istInitialisiert() || !m_haus.IstSolarProjekt(solar))
        return 0.0f;
    return 2.0f * static_cast<float>(m_projekt.getWert(id(484)).GetUIntVal());
}

bool CKorvexDoc::OhneWirkungsgradZweiterET()
{
    CWQuelle2* erste = m_kombiWQuelle.istInitialisiert() ? QuelleOderNull(true) : nullptr;
    if (!erste || !CWQuelle2::IstBiValent(erste->getWert(id(283)).GetIntVal()))
        return false;
    static const int kPaar[5] = {2, 1, 4, 5, 3};
    const int traeger = erste->getWert(id(296)).GetIntVal();
    if (traeger < 0 || traeger > 4)
        return false;
    SBetriebsKosten paare[6];
    m_projekt.GetBKostenDaten(paare);
    return paare[kPaar[traeger]].wirkungsgrad <= 0;
}

void CKorvexDoc::ReportDatenJahr(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (In(n, 624, 629)) {
        // The other system's cost less the heat pump's, with its sign.
        if (!IstKostenWertVerfuegbar(n)) {
            a = GetKeinWertText2();
            return;
        }
        CTsmVariant wp, andere;
        if (n <= 626) {
            ReportDatenBKosten(959, wp);
            ReportDatenBKosten(n == 624 ? 967 : n == 625 ? 969 : 974, andere);
        } else {
            ReportDatenInvest(1051, wp);
            ReportDatenInvest(n == 627 ? 1054 : n == 628 ? 1056 : 1059, andere);
        }
        if (wp.IsUInt() && !wp.IsEmpty() && andere.IsUInt() && !andere.IsEmpty())
            a = static_cast<int>(
                std::clamp<int64_t>(static_cast<int64_t>(andere.GetUIntVal()) - wp.GetUIntVal(),
                                    std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        else
            a = GetKeinWertText2();
        return;
    }
    if (In(n, 588, 599) || n == 643 || n == 644) {
        if (!IstKostenWertVerfuegbar(n)) {
            a = GetKeinWertText2();
            return;
        }
        if (!IstReportWertVerfuegbar(n, m_projekt.getWert(id(495)).GetStringVal()))
            a = GetKeinWertText();
        return;
    }
    if (n == 651)
        return;

    CAuswertDaten j;
    m_jahr.ReportJahresAuswertung(j);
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
        m_jahr.GetAbluftStromEinsparung(einsparung);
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
        if (!j.VSE)
            summe += j.StromQuellenpumpe;
        a = summe;
        break;
    }
    case 623: {
        int mode = 1, traeger = 0;
        ErsteQuelleBetrieb(mode, traeger);
        CTsmString name;
        CAuswertRechnung::getNameZwErzeuger(mode, m_haus.getWert(id(188)).GetIntVal(), traeger, name);
        a = name;
        break;
    }
    case 647:
        a = j.WWQuellenEnergieJahr + j.HeizQuellenEnergieJahr;
        break;
    case 566:
    case 567:
    case 568:
    case 580:
    case 581:
    case 582:
    case 583:
    case 600:
    case 602:
    case 604:
        ReportEnergieKosten(n, j, a);
        break;
    case 584:
    case 654:
        ReportAufwandszahl(a);
        break;
    default:
        break;
    }
}

void CKorvexDoc::ReportEnergieKosten(unsigned int n, const CAuswertDaten& j, CTsmVariant& a)
{
    a = 0u;
    if (!m_tarif.istInitialisiert() || n == 602 || n == 604)
        return;
    if (OhneWirkungsgradZweiterET()) {
        a = GetKeinWertText2();
        return;
    }
    SPreise preise;
    SBetriebsKosten paare[6];
    int mode = 1, traeger = 0;
    KostenDaten(preise, paare, mode, traeger);
    unsigned int tag = 0, nacht = 0, pumpen = 0, abtau = 0, zweiter = 0, heizung = 0, warmwasser = 0,
                 gesamt = 0, reserviert = 0, zusatz = 0;
    CAuswertRechnung::BerechneEnergiekosten(
        preise, j.StromHeizungspumpe + j.Zahl13 + j.Zahl17, j.HeizElEnergieJahr, j.WWElEnergieJahr,
        j.StromQuellenpumpe, SolarPumpenStrom(), j.Zahl18, m_projekt.getWert(id(462)).GetUIntVal(),
        m_projekt.getWert(id(463)).GetUIntVal(), j.Zahl15, j.StromAbtauen, mode, traeger, j.HeizWaermeZE,
        j.WWWaermeZE, j.HeizLaufzeitJahr, j.WWLaufzeitJahr, tag, nacht, pumpen, abtau, zweiter, heizung,
        warmwasser, gesamt, paare, j.Zahl19, reserviert, zusatz, j.AVE, j.VSE,
        m_haus.getWert(id(188)).GetIntVal(), m_wpumpe.getWert(id(388)).GetIntVal(), j.Zahl16);
    switch (n) {
    case 566:
        Betrag(static_cast<int64_t>(tag) + nacht + (j.AVE ? 0 : abtau), a);
        break;
    case 567:
        a = zweiter;
        break;
    case 568:
        a = gesamt;
        break;
    case 580:
        a = heizung;
        break;
    case 581:
        a = warmwasser;
        break;
    case 582:
        a = abtau;
        break;
    case 583:
        a = pumpen;
        break;
    default:
        a = zusatz;
        break;
    }
}

void CKorvexDoc::ReportAufwandszahl(CTsmVariant& a)
{
    if (m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.IstBiValent()) {
        a = CTsmString::languageText(
            txt::NotPossibleCalculateAnnual); // "... not possible ... for bivalent heating systems ..."
        return;
    }
    if (m_haus.getWert(id(188)).GetIntVal() == 0) {
        a = CTsmString::languageText(
            txt::NotPossibleCalculatePrimary); // "... not possible ... without hot water production. ..."
        return;
    }
    unsigned int textId = 0;
    if (!PruefeWawaVerluste(&textId)) {
        a = CTsmString::languageText(textId);
        return;
    }
    SAufwandszahlDaten d;
    d.wpArt = m_wpumpe.getWert(id(388)).GetIntVal();
    if (!BerechneAufwandszahlDaten(d)) {
        a = GetKeinWertText2();
        return;
    }
    // The stored choices of the expenditure-factor dialog; its floor area is whole, and the hot
    // water needs 12.5 kWh a year on every square metre of it.
    const auto zahl = [&](unsigned int wert) { return m_projekt.getWert(id(wert)).GetIntVal(); };
    const float flaeche = std::trunc(d.intern);
    a = CAufwandszahlRechnung::BerechneAufwandszahl(
        1341, d.referenzHeizwaerme, d.jazHeizung, flaeche * 12.5f, d.jazWarmwasser, d.wwVerluste,
        d.zahl17 + d.stromHeizungspumpe, m_haus.getWert(id(251)).GetFloatVal(),
        m_haus.getWert(id(252)).GetFloatVal(), zahl(483), zahl(481), static_cast<int>(d.wwModus), zahl(517),
        flaeche, static_cast<float>(m_projekt.getWert(id(519)).GetUIntVal()));
}

bool CKorvexDoc::KostenWertGeben(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (!IstKostenWertVerfuegbar(n)) {
        a = GetKeinWertText2();
        return false;
    }
    if (!IstReportWertVerfuegbar(n, m_projekt.getWert(id(461)).GetStringVal())) {
        a = GetKeinWertText();
        return false;
    }
    return true;
}

void CKorvexDoc::ReportDatenBKosten(unsigned int n, CTsmVariant& a)
{
    if (!KostenWertGeben(n, a))
        return;
    // The first ids of the additional costs of heating systems 0 to 5, and the ids of their sums.
    static const unsigned int kZusatz[6] = {828, 836, 844, 852, 860, 876};
    static const unsigned int kSumme[6] = {835, 843, 851, 859, 867, 883};
    for (unsigned int system = 0; system < 6; ++system) {
        if (In(n, kZusatz[system], kZusatz[system] + 5)) {
            int32_t werte[7];
            m_projekt.GetZusatzKosten(system, werte);
            a = static_cast<int>(werte[n - kZusatz[system]]);
            return;
        }
        if (n == kSumme[system]) {
            int64_t summe = m_projekt.GetZusatzKostenSumme(system);
            // A bivalent heat pump carries its second carrier's additional costs.
            if (system == 0 && m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.IstBiValent()) {
                int mode = 1, traeger = -1;
                ErsteQuelleBetrieb(mode, traeger);
                const int zweiter = ZweiterETSystem(traeger);
                if (zweiter > 0)
                    summe += m_projekt.GetZusatzKostenSumme(static_cast<unsigned int>(zweiter));
            }
            a = static_cast<int>(
                std::clamp<int64_t>(summe, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            return;
        }
    }
    if (In(n, 940, 958)) {
        SBetriebsKosten paare[6];
        m_projekt.GetBKostenDaten(paare);
        static const unsigned int kPreis[6] = {949, 950, 952, 957, 955, 956};
        static const unsigned int kWirkungsgrad[6] = {0, 940, 942, 947, 945, 946};
        for (int paar = 0; paar < 6; ++paar) {
            if (n == kPreis[paar])
                a = paare[paar].preis;
            else if (n == kWirkungsgrad[paar])
                a = static_cast<unsigned int>(paare[paar].wirkungsgrad);
        }
        return;
    }
    if (In(n, 959, 992) || In(n, 1127, 1141))
        ReportJahresKosten(n, a);
}

void CKorvexDoc::ReportJahresKosten(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    const unsigned int jahre = n >= 1127 ? m_projekt.getWert(id(488)).GetUIntVal() : 1;
    const double faktor = CReportKostenRechnung::Steigerungsfaktor(m_projekt.getWert(id(514)).GetFloatVal());
    CAuswertDaten j;
    m_jahr.ReportJahresAuswertung(j);
    SPreise preise;
    SBetriebsKosten paare[6];
    int mode = 1, traeger = 0;
    KostenDaten(preise, paare, mode, traeger);
    const int system = JahresKostenSystem(n);
    int64_t mittel = 0;

    if (system == 0) {
        if (OhneWirkungsgradZweiterET()) {
            a = GetKeinWertText2();
            return;
        }
        int zweiter = 0;
        const int kosten =
            GetJahresKosten(j, preise, m_projekt.getWert(id(462)).GetUIntVal(),
                            m_projekt.getWert(id(463)).GetUIntVal(), static_cast<unsigned int>(mode),
                            static_cast<unsigned int>(traeger), paare, 0, SolarPumpenStrom(), zweiter);
        if (!CReportKostenRechnung::WPKosten(kosten, zweiter, jahre, faktor, mittel)) {
            a = GetKeinWertText2();
            return;
        }
        if (n == 959 || n == 1127)
            mittel += m_projekt.GetZusatzKostenSumme(0);
        if (CWQuelle2::IstBiValent(mode) && ZweiterETSystem(traeger) > 0)
            mittel += m_projekt.GetZusatzKostenSumme(static_cast<unsigned int>(ZweiterETSystem(traeger)));
        Betrag(mittel, a);
        return;
    }

    // The other systems; an id of no system has neither price nor efficiency.
    float preis = 0.0f;
    int wirkungsgrad = 0;
    int32_t zusatz = 0, wartung = 0;
    unsigned int pumpenEnergie = 0;
    if (system > 0) {
        preis = paare[BKostenPaar(system)].preis;
        wirkungsgrad = paare[BKostenPaar(system)].wirkungsgrad;
        if (!In(n, 976, 992))
            zusatz = m_projekt.GetZusatzKostenSumme(static_cast<unsigned int>(system));
        int32_t wp = 0, oel = 0, gas = 0, eigener = 0, nachtspeicher = 0, direkt = 0, zweiter = 0;
        CBKVergleichRechnung::GetZusatzKostenSummen(wp, oel, gas, eigener, nachtspeicher, direkt, zweiter,
                                                    false, mode, traeger);
        const int32_t kWartung[6] = {wp, oel, gas, nachtspeicher, direkt, eigener};
        wartung = kWartung[system];
    }
    if (system <= 0 || system == 1 || system == 2 || system == 5) {
        const uint64_t leistung = m_projekt.getWert(id(512)).GetUIntVal();
        const uint64_t laufzeit = m_projekt.getWert(id(513)).GetUIntVal();
        pumpenEnergie = static_cast<unsigned int>(
            std::min<uint64_t>(leistung * laufzeit / 1000, std::numeric_limits<unsigned int>::max()));
    }
    // The heat to deliver: the year's heat less what the sun gives.
    const float waerme =
        std::trunc(static_cast<float>(GetKostenSumme(&j)) - (j.SolarHeizJahr + j.SolarWWJahr));
    const unsigned int h = waerme > 0.0f ? static_cast<unsigned int>(std::min(waerme, 4294967040.0f)) : 0u;
    if (!CReportKostenRechnung::SystemKosten(h, wirkungsgrad, preis, zusatz, wartung, paare[0].preis,
                                             pumpenEnergie, j.Zahl17, jahre, faktor, mittel)) {
        a = GetKeinWertText2();
        return;
    }
    Betrag(mittel, a);
}

void CKorvexDoc::ReportDatenInvest(unsigned int n, CTsmVariant& a)
{
    if (!KostenWertGeben(n, a))
        return;
    if (In(n, 1127, 1141)) {
        ReportDatenBKosten(n, a);
        return;
    }
    if (n == 1019 || n == 1020) {
        m_projekt.GetProjektReportDaten(id(n == 1019 ? 488 : 489), a);
        return;
    }
    unsigned int paare[14][2];
    GetInvestKosten(paare);
    if (In(n, 1081, 1094)) {
        a = paare[n - 1081][0];
        return;
    }
    if (In(n, 1104, 1117)) {
        a = paare[n - 1104][1];
        return;
    }
    int mode = 1, traeger = 0;
    ErsteQuelleBetrieb(mode, traeger);
    // Heating systems 0 to 5: their investment, its yearly cost and the total with the running costs.
    static const unsigned int kInvest[6] = {1021, 1024, 1026, 1027, 1028, 1029};
    static const unsigned int kJaehrlich[6] = {1036, 1039, 1041, 1042, 1043, 1044};
    static const unsigned int kGesamt[6] = {1051, 1054, 1056, 1057, 1058, 1059};
    static const unsigned int kLaufend[6] = {1127, 1130, 1132, 1133, 1134, 1135};
    for (int art = 0; art < 6; ++art) {
        if (n == kInvest[art]) {
            a = art == 0 ? CWirtschaftRechnung::GetInvestKosten(paare, 0, mode, traeger)
                         : CWirtschaftRechnung::GetInvestKosten(paare, art, 1, 0);
            return;
        }
        if (n == kJaehrlich[art]) {
            const unsigned int jahre = m_projekt.getWert(id(488)).GetUIntVal();
            const float zins = m_projekt.getWert(id(489)).GetFloatVal();
            bool verfuegbar = false;
            int64_t summe =
                CWirtschaftRechnung::GetInvestKosten(paare, jahre, zins, art, true, true, &verfuegbar);
            // A bivalent heat pump carries its second carrier's system without heat delivery and
            // buffers.
            const int zweiter = ZweiterETSystem(traeger);
            if (verfuegbar && art == 0 && CWQuelle2::IstBiValent(mode) && zweiter > 0)
                summe += CWirtschaftRechnung::GetInvestKosten(paare, jahre, zins, zweiter, false, false,
                                                              &verfuegbar);
            if (verfuegbar)
                Betrag(summe, a);
            else
                a = GetKeinWertText2();
            return;
        }
        if (n == kGesamt[art]) {
            CTsmVariant invest, laufend;
            ReportDatenInvest(kJaehrlich[art], invest);
            ReportDatenBKosten(kLaufend[art], laufend);
            if (invest.IsUInt() && !invest.IsEmpty() && laufend.IsUInt() && !laufend.IsEmpty())
                Betrag(static_cast<int64_t>(invest.GetUIntVal()) + laufend.GetUIntVal(), a);
            else
                a = GetKeinWertText2();
            return;
        }
    }
}
