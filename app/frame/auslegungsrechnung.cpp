/*
 * Derives the design figures by combining the house's demand with the heat pump's output and the
 * source's temperature. GetDimDatenWP works out the operating mode and hands over to GetDimDaten,
 * which asks the house for demand and flow temperature and lets CDimensionierung size from them.
 * GetDimQuellenTemp supplies the source temperature to that path and to the flow temperature
 * check. Both brine flow methods start from SoleAmDimPunkt, which itself goes through
 * GetDimDatenWP. CirkaKaelteLeistungen stands apart and adds up twelve months or takes the yearly
 * evaluation.
 */
#include "auslegungsrechnung.h"

#include "jahresrechnung.h"
#include "projektrechnung.h"

#include <app/models/auswertdaten.h>
#include <app/models/dimensionierung.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/projekt2.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

CAuslegungsRechnung::CAuslegungsRechnung(const SProjektModelle& m, CProjektRechnung& rechnung,
                                         CJahresRechnung& jahr)
    : m_projekt(m.projekt), m_haus(m.haus), m_wpumpe(m.wpumpe), m_kombiWQuelle(m.kombiWQuelle),
      m_rechnung(rechnung), m_jahr(jahr)
{
}

bool CAuslegungsRechnung::PruefeMaxVorlaufTemp(CWPumpe2* wp, float normHeizlast, float hausVorlauf,
                                               float dimVorlauf, bool mitHausVorlauf, float* maxVorlauf,
                                               float* erforderlich, bool ueberspringen)
{
    // When skipped, neither output is written.
    if (ueberspringen)
        return false;
    CWPumpe2* pumpe = wp ? wp : &m_wpumpe;
    // The limit is cut to whole degrees, and a result that is not finite counts as 0. It is
    // reported even when there is no heat load and the check ends with false.
    const float mvt = pumpe->getMVT(GetAuslegungsQuellTemp());
    *maxVorlauf = std::isfinite(mvt) ? std::trunc(mvt) : 0.0f;
    *erforderlich = 0.0f;
    if (normHeizlast <= 0.0f)
        return false;
    *erforderlich = mitHausVorlauf ? hausVorlauf : dimVorlauf;
    // Half a degree is tolerated: a limit of 55.9 is cut to 55, so 55.5 required still passes,
    // while 56 does not.
    return *maxVorlauf + 0.5f < *erforderlich;
}

float CAuslegungsRechnung::GetAuslegungsQuellTemp()
{
    // 0 also stands for "not known" here, so a caller cannot tell it from a real 0 degrees.
    if (!m_wpumpe.istInitialisiert() || !m_haus.istInitialisiert() || !m_kombiWQuelle.istInitialisiert())
        return 0.0f;
    CWQuelle2* erste = m_rechnung.QuelleOderNull(true);
    if (!erste)
        return 0.0f;
    const int mode = erste->getWert(DID_BetrWeiseIdx).GetIntVal();
    // Mode 1 is designed for the standard outside temperature, made a whole number; the other
    // modes use the source's own design point.
    const int t = mode != 1 ? erste->getWert(DID_DimPunktTemp).GetIntVal()
                            : CProjektRechnung::Ganz(m_haus.GetNormAussenTemp().GetFloatVal(),
                                                     u"GetAuslegungsQuellTemp");
    return GetDimQuellenTemp(erste->getWert(DID_QuellMediumIdx).GetIntVal(), mode != 1, t, erste);
}

void CAuslegungsRechnung::CirkaKaelteLeistungen(float* q, float* e, CWPumpe2* wp, float vorlauf,
                                                float ruecklauf, float vorlauf2, float quellTemp,
                                                CWQuelle2* quelle, float erforderlich, bool mitSolar,
                                                const CTsmString& klimaort)
{
    try {
        *q = 0.0f;
        *e = 0.0f;
        CWPumpe2* pumpe = wp ? wp : &m_wpumpe;
        // Selector 0 gives the output drawn from the source, selector 1, used in the loop below,
        // the heating output.
        pumpe->WPLeistung(0, quellTemp, vorlauf, vorlauf2, ruecklauf, *q, 0.0f, erforderlich);
        const float cop = pumpe->GetCOP(quellTemp, vorlauf, vorlauf2, ruecklauf, 0.0f, erforderlich);
        float ww[12] = {};
        // ww stays at zero, and hot water adds nothing, unless WWmitWP is 1 and the tank type is
        // not 3.
        if (m_haus.getWert(DID_WWmitWP).GetIntVal() == 1 &&
            GetWWSpeicherTyp(m_haus.getWert(DID_WWSpTyp).GetIntVal()) != 3)
            m_haus.MonatlicherWWbedarf(ww);
        float t[12] = {};
        // Without a source all twelve temperatures stay at 0.
        if (quelle)
            quelle->GetQuellenTempsU(
                t, static_cast<unsigned int>(CProjektRechnung::Ganz(quellTemp, u"CirkaKaelteLeistungen")), -1,
                true, klimaort);
        // For medium type 0 the pump is reckoned with 4 degrees less than the source has, in every
        // month.
        if (pumpe->getWert(DID_MedienTyp).GetIntVal() == 0)
            for (float& v : t)
                v -= 4.0f;
        double energie = 0.0;
        for (uint16_t m = 0; m < 12; ++m) {
            float tv = 0.0f;
            m_rechnung.MomentaneVorlaufTemp(m, &tv);
            float src = 0.0f, hz = 0.0f;
            pumpe->WPLeistung(0, t[m], tv, vorlauf2, ruecklauf, src, 0.0f, erforderlich);
            pumpe->WPLeistung(1, t[m], tv, vorlauf2, ruecklauf, hz, 0.0f, erforderlich);
            float d = 0.0f;
            m_rechnung.MomHeizbedarf(m, &d, true, t[m], pumpe);
            // The demand over the heating output is the share of time the pump runs, and that
            // share of src is taken from the source: demand 6, output 12 and src 9 give 4.5. A
            // month without heating output is left out, which also avoids dividing by zero.
            if (hz > 0.0f)
                energie += static_cast<double>(d) / hz * src;
            // Of the hot water heat, cop / (cop + 1) is charged to the source. With cop 3 and 240
            // in the month this adds 0.25, which the factor 720 after the loop turns into 180.
            if (cop + 1.0f > 0.0f)
                energie += static_cast<double>(cop) * ww[m] / (cop + 1.0f) / 720.0;
        }
        *e = static_cast<float>(energie * 720.0);
        // With solar gains the monthly sum is replaced by the evaluation's extraction, less what
        // solar, cooling and exhaust air give back.
        if (mitSolar) {
            CKorvexErgebnisse ergebnisse;
            CAuswertDaten jahr;
            float strom[12];
            m_jahr.BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
            *e = jahr.HeizQuellenEnergieJahr + jahr.WWQuellenEnergieJahr - jahr.SolarErdreichJahr -
                 jahr.KuehlGewinnJahr - jahr.AbluftGewinnJahr;
        }
        // Infinite or undefined results are reported as an error and do not reach the caller as
        // figures.
        if (!std::isfinite(*q) || !std::isfinite(*e))
            ThrowFehler(txt::NoResults, u"KorvexDoc::CirkaKaelteLeistungen");
    } catch (const fw::UserException&) {
        // A user exception from any of the calculations above ends in the same "no results"
        // message; other exceptions pass through unchanged.
        ThrowFehler(txt::NoResults, u"KorvexDoc::CirkaKaelteLeistungen");
    }
}

void CAuslegungsRechnung::GetDimDaten(int medium, int t, bool parallel, bool alternativ, int anzahl,
                                      float* quellTemp, float* vorlaufTemp, float* erforderlich,
                                      bool nurVorlauf, CWQuelle2* quelle, float* wwAnteil, bool ohneMischung)
{
    const unsigned int ww = m_haus.getWert(DID_WWSollTemp).GetUIntVal();
    float wwMonate[12] = {};
    m_haus.MonatlicherWWbedarf(wwMonate);
    // The first month's hot water as a daily amount: 300 gives 10.
    const float w = wwMonate[0] / 30.0f;
    float q = 0.0f;
    m_haus.GetMonatsHeizbedarf(static_cast<float>(t), q, true);
    float tv = 0.0f;
    m_haus.MomentaneVorlaufTemp(static_cast<float>(t), 1.0f, tv, false);
    const float h = m_rechnung.GetSperrStunden();
    int art = m_haus.getWert(DID_WWmitWP).GetIntVal();
    // With tank type 3 the sizing leaves hot water out, whatever WWmitWP says.
    if (GetWWSpeicherTyp(m_haus.getWert(DID_WWSpTyp).GetIntVal()) == 3)
        art = 0;
    const bool fest = m_rechnung.MitFesterVorlaufTemp();
    *vorlaufTemp = CDimensionierung::GetDimVorlaufTemp(q, h, tv, w, ww, art, !fest, ohneMischung ? 1 : 0);
    // Ends before the output is sized; wwAnteil is not written on this way.
    if (nurVorlauf) {
        *quellTemp = 0.0f;
        *erforderlich = 0.0f;
        return;
    }
    float anteil = 0.0f;
    // The output of the whole plant. It is divided among the pumps below, so 18 for two pumps
    // becomes 9 each; a count of zero or less leaves it undivided.
    const float leistung =
        CDimensionierung::GetDimLeistung(q, h, w, m_haus.GetWWproTag(), art, !fest, anteil);
    if (wwAnteil)
        *wwAnteil = anteil;
    *erforderlich = anzahl > 0 ? leistung / static_cast<float>(anzahl) : leistung;
    *quellTemp = GetDimQuellenTemp(medium, parallel || alternativ, t, quelle);
}

void CAuslegungsRechnung::GetDimDatenWP(int t, float* quellTemp, float* vorlaufTemp, float* erforderlich,
                                        bool nurVorlauf, float* wwAnteil)
{
    // Without a first source the sizing goes on with medium 0 and a null source, which
    // GetDimQuellenTemp accepts.
    CWQuelle2* erste = m_rechnung.QuelleOderNull(true);
    const int medium = erste ? erste->getWert(DID_QuellMediumIdx).GetIntVal() : 0;
    bool mono = false, biv = false, parallel = false, alternativ = false;
    // Only parallel and alternativ are passed on; the call fills the other two as well.
    m_rechnung.KlassifiziereModus(&mono, &biv, &parallel, &alternativ);
    GetDimDaten(medium, t, parallel, alternativ,
                static_cast<int>(m_projekt.getWert(DID_AnzahlWP).GetUIntVal()), quellTemp, vorlaufTemp,
                erforderlich, nurVorlauf, erste, wwAnteil, false);
}

float CAuslegungsRechnung::GetDimQuellenTemp(int medium, bool monoBi, int t, CWQuelle2* quelle)
{
    // Temperatures entered by the user take precedence: the coldest of the twelve months is the
    // design value, and medium, t and quelle are not looked at.
    if (m_rechnung.IstUserQuellTemp(true)) {
        float temps[12] = {};
        m_rechnung.QuelleOderNull(true)->GetUserQuellTemps(temps);
        float lowest = FLT_MAX;
        for (float v : temps)
            lowest = std::min(lowest, v);
        return lowest;
    }
    // A null source counts as water temperature 0 and no exhaust of ground air flag.
    const unsigned int wasser = quelle ? quelle->getWert(DID_WasserTemp).GetUIntVal() : 0;
    const uint8_t erdluft = quelle ? static_cast<uint8_t>(quelle->getWert(DID_ErdluftAbs).GetBoolVal()) : 0;
    return CDimensionierung::GetDimQuellenTemp(medium, monoBi ? 1 : 0, t,
                                               m_haus.GetNormAussenTemp().GetFloatVal(), wasser, erdluft,
                                               m_haus.getWert(DID_MittlRaumTemp).GetUIntVal(), 0);
}

std::optional<CAuslegungsRechnung::SoleAuslegung> CAuslegungsRechnung::SoleAmDimPunkt(bool erste)
{
    if (!m_wpumpe.istInitialisiert() || !m_haus.istInitialisiert())
        return std::nullopt;
    SoleAuslegung a;
    a.quelle = m_rechnung.QuelleOderNull(erste);
    if (!a.quelle)
        return std::nullopt;
    float quellTemp = 0.0f, vorlauf = 0.0f, bedarf = 0.0f;
    // Only bedarf is used afterwards; the two temperatures are filled because the call delivers
    // them together.
    GetDimDatenWP(a.quelle->getWert(DID_DimPunktTemp).GetIntVal(), &quellTemp, &vorlauf, &bedarf, false,
                  nullptr);
    // The output is taken at the fixed point of source 0 and flow 35, not at the temperatures just
    // found.
    m_wpumpe.WPLeistung(0, 0.0f, 35.0f, m_haus.getWert(DID_AuslegungVorlauf).GetFloatVal(),
                        m_haus.getWert(DID_AuslegungRuecklauf).GetFloatVal(), a.leistung, 0.0f, bedarf);
    a.spreizung = m_projekt.getWert(DID_TempDiffVerdampf2).GetFloatVal();
    // The flow of one pump times their number: 1.5 with two pumps gives 3.
    a.wpStrom = m_wpumpe.getWert(DID_VolStromSole).GetFloatVal() *
                static_cast<float>(m_projekt.getWert(DID_AnzahlWP).GetUIntVal());
    return a;
}

float CAuslegungsRechnung::MinVolStromSole2(bool erste)
{
    // Without heat pump, house or source there is nothing to size from, and 2 is returned as a
    // default.
    const auto a = SoleAmDimPunkt(erste);
    if (!a)
        return 2.0f;
    return a->quelle->MinVolStromSole2(a->spreizung, a->leistung, a->wpStrom);
}

float CAuslegungsRechnung::MinVolStromSole(bool erste, float dichte, float cp, float innen, float viskositaet,
                                           int art)
{
    const auto a = SoleAmDimPunkt(erste);
    if (!a)
        return 2.0f;
    // Uses the properties of the brine given by the caller, where MinVolStromSole2 leaves the
    // calculation to the source object.
    float result = CWQuelle2::MinVolStromSole(a->spreizung, a->leistung, a->wpStrom, dichte, cp, innen,
                                              viskositaet, art);
    // The second source only has to carry what the first does not: 3.0 needed and 1.8 through the
    // first leave 1.2. If the first already carries more than is needed, the result is 1 and not a
    // negative flow.
    if (!erste) {
        CWQuelle2* ersteQuelle = m_rechnung.QuelleOderNull(true);
        result -= ersteQuelle ? ersteQuelle->getWert(DID_VolStrom).GetFloatVal() : 0.0f;
        if (result < 0.0f)
            result = 1.0f;
    }
    return result;
}
