// The project document's report figures of the yearly evaluation and of the cost comparisons: the
// expenditure factor, additional and operating costs and the investment figures; the energy costs
// and the yearly costs of the heating systems come from CProjektKosten, whose comment gives the
// order of the heating systems and of the operating-cost pairs.
#include "korvexdoc.h"

#include <app/models/aufwandszahlrechnung.h>
#include <app/models/auswertrechnung.h>
#include <app/models/wirtschaftrechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <app/services/optionids.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool In(unsigned int wert, unsigned int von, unsigned int bis)
{
    return wert >= von && wert <= bis;
}

} // namespace

// Sorts the id by family: cost differences, ids that yield a text or nothing, then figures that
// need the yearly evaluation. The result is cleared first, so an id that no branch answers comes
// back empty and not with the caller's old value.
void CKorvexDoc::ReportDatenJahr(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (In(n, 624, 629)) {
        // The other system's cost less the heat pump's, with its sign.
        if (!m_kosten.IstKostenWertVerfuegbar(n)) {
            a = GetKeinWertText2();
            return;
        }
        CTsmVariant wp, andere;
        // Ids 624 to 626 compare yearly costs, 627 to 629 the totals including the investment. For
        // n = 628 the ids are 1051 and 1056, which kGesamt in ReportDatenInvest lists for heating
        // systems 0 and 2.
        if (n <= 626) {
            ReportDatenBKosten(959, wp);
            ReportDatenBKosten(n == 624 ? 967 : n == 625 ? 969 : 974, andere);
        } else {
            ReportDatenInvest(1051, wp);
            ReportDatenInvest(n == 627 ? 1054 : n == 628 ? 1056 : 1059, andere);
        }
        // A side that is empty or not an unsigned number makes the difference unavailable. The
        // subtraction runs in 64 bits because an unsigned one would wrap: 900 less 1200 has to
        // give -300.
        if (wp.IsUInt() && !wp.IsEmpty() && andere.IsUInt() && !andere.IsEmpty())
            a = static_cast<int>(
                std::clamp<int64_t>(static_cast<int64_t>(andere.GetUIntVal()) - wp.GetUIntVal(),
                                    std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        else
            a = GetKeinWertText2();
        return;
    }
    // No figure is produced for these ids: the result is one of two texts or stays empty. The
    // missing cost value is tested first, so its text wins over the one tied to the cooling entry.
    if (In(n, 588, 599) || n == 643 || n == 644) {
        if (!m_kosten.IstKostenWertVerfuegbar(n)) {
            a = GetKeinWertText2();
            return;
        }
        if (!IstReportWertVerfuegbar(n, m_projekt.getWert(DID_Kuehl).GetStringVal()))
            a = GetKeinWertText();
        return;
    }
    if (n == 651)
        return;

    // j has to be filled before anything reads it. ReportJahresWert gets the first try at the id;
    // the switch is reached only when it returns false, and ReportEnergieKosten then works from
    // the same j.
    CAuswertDaten j;
    m_jahr.ReportJahresAuswertung(j);
    if (m_jahr.ReportJahresWert(n, j, a))
        return;
    switch (n) {
    case 623: {
        int mode = 1, traeger = 0;
        m_kosten.ErsteQuelleBetrieb(mode, traeger);
        CTsmString name;
        CAuswertRechnung::getNameZwErzeuger(mode, m_haus.getWert(DID_WWmitWP).GetIntVal(), traeger, name);
        a = name;
        break;
    }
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
        m_kosten.ReportEnergieKosten(n, j, a);
        break;
    case 584:
    case 654:
        ReportAufwandszahl(a);
        break;
    default:
        break;
    }
}

// Gives the expenditure factor or, in its place, a text saying why there is none. The first test
// that applies decides, so a bivalent system without hot water gets the bivalent text.
void CKorvexDoc::ReportAufwandszahl(CTsmVariant& a)
{
    if (m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.IstBiValent()) {
        a = CTsmString::languageText(
            txt::NotPossibleCalculateAnnual); // "... not possible ... for bivalent heating systems ..."
        return;
    }
    if (m_haus.getWert(DID_WWmitWP).GetIntVal() == 0) {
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
    d.wpArt = m_wpumpe.getWert(DID_MedienTyp).GetIntVal();
    if (!BerechneAufwandszahlDaten(d)) {
        a = GetKeinWertText2();
        return;
    }
    // The stored choices of the expenditure-factor dialog; its floor area is whole, and the hot
    // water needs 12.5 kWh a year on every square metre of it.
    const auto zahl = [&](TKorvexDatenID wert) { return m_projekt.getWert(wert).GetIntVal(); };
    // Cut down, not rounded: 149.8 becomes 149, which gives 149 * 12.5 = 1862.5 kWh for hot water.
    // The same cut area is passed again as its own argument, so both stay consistent.
    const float flaeche = std::trunc(d.intern);
    a = CAufwandszahlRechnung::BerechneAufwandszahl(
        OPT_PEFaktor, d.referenzHeizwaerme, d.jazHeizung, flaeche * 12.5f, d.jazWarmwasser, d.wwVerluste,
        d.zahl17 + d.stromHeizungspumpe, m_haus.getWert(DID_AuslegungVorlauf).GetFloatVal(),
        m_haus.getWert(DID_AuslegungRuecklauf).GetFloatVal(), zahl(DID_WawaBereitung),
        zahl(DID_GerAufstellung), static_cast<int>(d.wwModus), zahl(DID_TDR), flaeche,
        static_cast<float>(m_projekt.getWert(DID_PBV).GetUIntVal()));
}

// Gate in front of both cost reports. On true the result is empty and the caller fills it; on
// false it already holds the text to show, and the caller has to return without touching it.
bool CKorvexDoc::KostenWertGeben(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (!m_kosten.IstKostenWertVerfuegbar(n)) {
        a = GetKeinWertText2();
        return false;
    }
    if (!IstReportWertVerfuegbar(n, m_projekt.getWert(DID_Solar).GetStringVal())) {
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
        // The six single items of a system start at its kZusatz id: n = 838 lies in the block from
        // 836, so it is item 2 of system 1. The blocks are not evenly spaced (860, then 876), so
        // tables locate them instead of a formula.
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
                m_kosten.ErsteQuelleBetrieb(mode, traeger);
                const int zweiter = CProjektKosten::ZweiterETSystem(traeger);
                // System 0 is already in the sum, and a negative number would become a huge index
                // in the cast, so both are left out.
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
        // The position in the tables is the pair: 952 gives the price of pair 2 and 942 its
        // efficiency. The 0 can't match an id from 940 upwards, so pair 0 has no efficiency to
        // report.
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
        m_kosten.ReportJahresKosten(n, a);
}

// Calls itself for a total: the yearly cost of the investment comes from the kJaehrlich branch,
// which doesn't recurse further, and the running costs come from ReportDatenBKosten.
void CKorvexDoc::ReportDatenInvest(unsigned int n, CTsmVariant& a)
{
    if (!KostenWertGeben(n, a))
        return;
    if (In(n, 1127, 1141)) {
        ReportDatenBKosten(n, a);
        return;
    }
    if (n == 1019 || n == 1020) {
        m_projekt.GetProjektReportDaten(n == 1019 ? DID_VergleichJahre : DID_Zinssatz, a);
        return;
    }
    unsigned int paare[14][2];
    GetInvestKosten(paare);
    // Two id blocks read the two columns of the same fourteen rows: 1083 is paare[2][0] and 1106
    // is paare[2][1].
    if (In(n, 1081, 1094)) {
        a = paare[n - 1081][0];
        return;
    }
    if (In(n, 1104, 1117)) {
        a = paare[n - 1104][1];
        return;
    }
    int mode = 1, traeger = 0;
    m_kosten.ErsteQuelleBetrieb(mode, traeger);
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
            const unsigned int jahre = m_projekt.getWert(DID_VergleichJahre).GetUIntVal();
            const float zins = m_projekt.getWert(DID_Zinssatz).GetFloatVal();
            bool verfuegbar = false;
            int64_t summe =
                CWirtschaftRechnung::GetInvestKosten(paare, jahre, zins, art, true, true, &verfuegbar);
            // A bivalent heat pump carries its second carrier's system without heat delivery and
            // buffers.
            const int zweiter = CProjektKosten::ZweiterETSystem(traeger);
            // The second call reports through the same flag, so if it clears the flag the whole
            // sum is withdrawn instead of leaving a partial one.
            if (verfuegbar && art == 0 && CWQuelle2::IstBiValent(mode) && zweiter > 0)
                summe += CWirtschaftRechnung::GetInvestKosten(paare, jahre, zins, zweiter, false, false,
                                                              &verfuegbar);
            if (verfuegbar)
                CProjektKosten::Betrag(summe, a);
            else
                a = GetKeinWertText2();
            return;
        }
        if (n == kGesamt[art]) {
            CTsmVariant invest, laufend;
            ReportDatenInvest(kJaehrlich[art], invest);
            ReportDatenBKosten(kLaufend[art], laufend);
            // For n = 1056 the two parts are 1041 and 1132. Without both there is no total, and
            // the addition is done in 64 bits so that two large unsigned values don't wrap.
            if (invest.IsUInt() && !invest.IsEmpty() && laufend.IsUInt() && !laufend.IsEmpty())
                CProjektKosten::Betrag(static_cast<int64_t>(invest.GetUIntVal()) + laufend.GetUIntVal(), a);
            else
                a = GetKeinWertText2();
            return;
        }
    }
}
