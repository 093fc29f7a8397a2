/*
 * Answers the reports' cost ids from the project's models. An id is first mapped to a heating
 * system, which decides the calculation and the index of its price and efficiency. Prices, cost
 * pairs and the first source's mode are collected by one shared step, the year's energy figures
 * come from the yearly calculation, and CAuswertRechnung and CReportKostenRechnung do the
 * arithmetic. An answer is an unsigned number, or the no-cost-value text when the figure cannot be
 * given. The models are held by reference and must outlive this object.
 */
#include "projektkosten.h"

#include "jahresrechnung.h"
#include "projektrechnung.h"

#include <app/models/auswertdaten.h>
#include <app/models/auswertrechnung.h>
#include <app/models/bkvergleichrechnung.h>
#include <app/models/haus2.h>
#include <app/models/jahreskosten.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/projekt2.h>
#include <app/models/reportkostenrechnung.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <datalib/tsmvariant.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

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

// The operating-cost pair of a heating system.
int BKostenPaar(int system)
{
    // Translates the system order into the pair order: night storage, system 3, has pair 4, and
    // the user-named carrier, system 5, has pair 3. The argument must be 0 to 5.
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
    // Wider than the ranges of KostenSystem: 960, for example, is a heat pump cost here, while
    // KostenSystem gives -1 for it.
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

} // namespace

CProjektKosten::CProjektKosten(const SProjektModelle& m, CProjektRechnung& rechnung, CJahresRechnung& jahr)
    : m_projekt(m.projekt), m_haus(m.haus), m_wpumpe(m.wpumpe), m_kombiWQuelle(m.kombiWQuelle),
      m_tarif(m.tarif), m_rechnung(rechnung), m_jahr(jahr)
{
}

int CProjektKosten::ZweiterETSystem(int traeger)
{
    static const int kSystem[5] = {2, 1, 3, 4, 5};
    return traeger >= 0 && traeger <= 4 ? kSystem[traeger] : -1;
}

void CProjektKosten::Betrag(int64_t summe, CTsmVariant& a)
{
    // The sum arrives in 64 bits so that the range can be tested before narrowing: 4294967295 is
    // still a number, while 4294967296 and -1 give the text.
    if (summe < 0 || summe > std::numeric_limits<unsigned int>::max())
        a = GetKeinWertText2();
    else
        a = static_cast<unsigned int>(summe);
}

bool CProjektKosten::IstKostenWertVerfuegbar(unsigned int n)
{
    const int system = KostenSystem(n);
    // An id that belongs to no system does not depend on the comparison and counts as available.
    if (system == -1)
        return true;
    if (system == -2)
        return m_projekt.GetHeizsystemJN(2) || m_projekt.GetHeizsystemJN(1) || m_projekt.GetHeizsystemJN(5);
    return m_projekt.GetHeizsystemJN(static_cast<unsigned int>(system));
}

void CProjektKosten::ErsteQuelleBetrieb(int& mode, int& traeger)
{
    // Without an initialised source model or a first source nothing is written, so callers set
    // their defaults beforehand; the report methods use mode 1 and carrier 0.
    if (CWQuelle2* erste = m_kombiWQuelle.istInitialisiert() ? m_rechnung.QuelleOderNull(true) : nullptr) {
        mode = erste->getWert(DID_BetrWeiseIdx).GetIntVal();
        traeger = erste->getWert(DID_ZweiterETIdx).GetIntVal();
    }
}

void CProjektKosten::KostenDaten(SPreise& preise, SBetriebsKosten paare[6], int& mode, int& traeger)
{
    m_tarif.GetPreise(preise);
    m_projekt.GetBKostenDaten(paare);
    ErsteQuelleBetrieb(mode, traeger);
}

float CProjektKosten::SolarPumpenStrom()
{
    const CTsmString solar = m_projekt.getWert(DID_Solar).GetStringVal();
    if (!m_haus.istInitialisiert() || !m_haus.IstSolarProjekt(solar))
        return 0.0f;
    return 2.0f * static_cast<float>(m_projekt.getWert(DID_SolarPumpe).GetUIntVal());
}

bool CProjektKosten::OhneWirkungsgradZweiterET()
{
    CWQuelle2* erste = m_kombiWQuelle.istInitialisiert() ? m_rechnung.QuelleOderNull(true) : nullptr;
    if (!erste || !CWQuelle2::IstBiValent(erste->getWert(DID_BetrWeiseIdx).GetIntVal()))
        return false;
    // Carrier to cost pair, not to heating system: carrier 2, night storage, has pair 4 here but
    // system 3 in ZweiterETSystem.
    static const int kPaar[5] = {2, 1, 4, 5, 3};
    const int traeger = erste->getWert(DID_ZweiterETIdx).GetIntVal();
    if (traeger < 0 || traeger > 4)
        return false;
    SBetriebsKosten paare[6];
    m_projekt.GetBKostenDaten(paare);
    return paare[kPaar[traeger]].wirkungsgrad <= 0;
}

void CProjektKosten::ReportEnergieKosten(unsigned int n, const CAuswertDaten& j, CTsmVariant& a)
{
    // The answer for ids 602 and 604, and for a project without an initialised tariff, is this
    // zero rather than the text.
    a = 0u;
    if (!m_tarif.istInitialisiert() || n == 602 || n == 604)
        return;
    // Tested before the calculation, so one missing efficiency of the second carrier turns all the
    // remaining ids into the text, even those that do not concern that carrier.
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
    // One call computes all the amounts; the switch below only picks the one asked for.
    CAuswertRechnung::BerechneEnergiekosten(
        preise, j.StromHeizungspumpe + j.Zahl13 + j.Zahl17, j.HeizElEnergieJahr, j.WWElEnergieJahr,
        j.StromQuellenpumpe, SolarPumpenStrom(), j.Zahl18, m_projekt.getWert(DID_TAnteil1).GetUIntVal(),
        m_projekt.getWert(DID_TAnteil2).GetUIntVal(), j.Zahl15, j.StromAbtauen, mode, traeger, j.HeizWaermeZE,
        j.WWWaermeZE, j.HeizLaufzeitJahr, j.WWLaufzeitJahr, tag, nacht, pumpen, abtau, zweiter, heizung,
        warmwasser, gesamt, paare, j.Zahl19, reserviert, zusatz, j.AVE, j.VSE,
        m_haus.getWert(DID_WWmitWP).GetIntVal(), m_wpumpe.getWert(DID_MedienTyp).GetIntVal(), j.Zahl16);
    switch (n) {
    case 566:
        // The cast makes the addition run in 64 bits: 3000000000 + 2000000000 stays 5000000000 and
        // gives the text instead of wrapping round. Defrosting is added only when AVE is not set.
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

void CProjektKosten::ReportJahresKosten(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    // Ids from 1127 on average over the comparison period; the lower ones, such as 959, cover a
    // single year.
    const unsigned int jahre = n >= 1127 ? m_projekt.getWert(DID_VergleichJahre).GetUIntVal() : 1;
    const double faktor =
        CReportKostenRechnung::Steigerungsfaktor(m_projekt.getWert(DID_Steigerung).GetFloatVal());
    CAuswertDaten j;
    m_jahr.ReportJahresAuswertung(j);
    SPreise preise;
    SBetriebsKosten paare[6];
    int mode = 1, traeger = 0;
    KostenDaten(preise, paare, mode, traeger);
    const int system = JahresKostenSystem(n);
    int64_t mittel = 0;

    // The heat pump has its own path, because its cost can include a second carrier.
    if (system == 0) {
        if (OhneWirkungsgradZweiterET()) {
            a = GetKeinWertText2();
            return;
        }
        int zweiter = 0;
        const int kosten =
            GetJahresKosten(j, preise, m_projekt.getWert(DID_TAnteil1).GetUIntVal(),
                            m_projekt.getWert(DID_TAnteil2).GetUIntVal(), static_cast<unsigned int>(mode),
                            static_cast<unsigned int>(traeger), paare, 0, SolarPumpenStrom(), zweiter);
        // The year's cost and the second carrier's share go in separately; the average comes back
        // in mittel. A false result means there is no figure.
        if (!CReportKostenRechnung::WPKosten(kosten, zweiter, jahre, faktor, mittel)) {
            a = GetKeinWertText2();
            return;
        }
        // Only 959 and 1127 include the heat pump's own additional costs.
        if (n == 959 || n == 1127)
            mittel += m_projekt.GetZusatzKostenSumme(0);
        // A bivalent source brings in the additional costs of its carrier's system too, for every
        // heat pump id: carrier 0, gas, adds the sum of system 2. The test above 0 leaves out a
        // carrier outside 0 to 4, which maps to -1.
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
        // Ids 976 to 992 leave out the additional costs: for oil, 967 and 1130 contain them, 984
        // does not.
        if (!In(n, 976, 992))
            zusatz = m_projekt.GetZusatzKostenSumme(static_cast<unsigned int>(system));
        int32_t wp = 0, oel = 0, gas = 0, eigener = 0, nachtspeicher = 0, direkt = 0, zweiter = 0;
        CBKVergleichRechnung::GetZusatzKostenSummen(wp, oel, gas, eigener, nachtspeicher, direkt, zweiter,
                                                    false, mode, traeger);
        // The sums above arrive with the user-named carrier in fourth place; this table puts them
        // into system order, where it comes last.
        const int32_t kWartung[6] = {wp, oel, gas, nachtspeicher, direkt, eigener};
        wartung = kWartung[system];
    }
    // Night storage and electric direct, systems 3 and 4, keep a pump energy of 0. An id of no
    // system gets the pump energy as well.
    if (system <= 0 || system == 1 || system == 2 || system == 5) {
        const uint64_t leistung = m_projekt.getWert(DID_LeistHUPk).GetUIntVal();
        const uint64_t laufzeit = m_projekt.getWert(DID_LaufHUPk).GetUIntVal();
        // The product is formed in 64 bits and capped before narrowing: a power of 80 and a
        // running time of 5000 give 80 * 5000 / 1000 = 400.
        pumpenEnergie = static_cast<unsigned int>(
            std::min<uint64_t>(leistung * laufzeit / 1000, std::numeric_limits<unsigned int>::max()));
    }
    // The heat to deliver: the year's heat less what the sun gives.
    const float waerme =
        std::trunc(static_cast<float>(GetKostenSumme(&j)) - (j.SolarHeizJahr + j.SolarWWJahr));
    // Heat of 20000 with 5000.5 from the sun leaves 14999 after truncation; a surplus of sun
    // counts as 0. The cap is the largest float below 2 to the power of 32, since converting a
    // larger value to unsigned int would be undefined.
    const unsigned int h = waerme > 0.0f ? static_cast<unsigned int>(std::min(waerme, 4294967040.0f)) : 0u;
    // Pair 0 supplies the price of the pumps' electricity, whichever system is being calculated.
    if (!CReportKostenRechnung::SystemKosten(h, wirkungsgrad, preis, zusatz, wartung, paare[0].preis,
                                             pumpenEnergie, j.Zahl17, jahre, faktor, mittel)) {
        a = GetKeinWertText2();
        return;
    }
    Betrag(mittel, a);
}
