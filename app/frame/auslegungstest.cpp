/*
 * Rates a heat source at its design point and reports whether it passes, with and without solar.
 * getAuslegungsTestwerte reads the stored source, lets PruefeTestMedium reject media that have no
 * test, converts the dimensions with TestMasse and passes everything to calcAuslegungsTestwerte,
 * which runs the load calculation twice and fills the result struct. The models and calculation
 * objects are held by reference, so they must outlive this object. A fw::UserException ends in a
 * return of false, which makes the return value the sign of whether the figures may be used.
 */
#include "auslegungstest.h"

#include "auslegungsrechnung.h"
#include "projektrechnung.h"

#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/wpumpe2.h>
#include <app/models/wqberechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>
#include <framework/ui.h>
#include <framework/userexception.h>

CAuslegungsTest::CAuslegungsTest(const SProjektModelle& m, CProjektRechnung& rechnung,
                                 CAuslegungsRechnung& auslegung)
    : m_haus(m.haus), m_wpumpe(m.wpumpe), m_kombiWQuelle(m.kombiWQuelle), m_rechnung(rechnung),
      m_auslegung(auslegung)
{
}

// Picks the getter that matches the stored type. A type not listed, such as text, counts as 0, so
// a caller cannot tell it from a stored zero.
float CAuslegungsTest::ZahlVon(const CTsmVariant& v)
{
    switch (v.GetTsmType()) {
    case TSM_FLOAT:
        return v.GetFloatVal();
    case TSM_UINT:
    case TSM_ULONG:
        return static_cast<float>(v.GetUIntVal());
    case TSM_USHORT:
        return static_cast<float>(v.GetUShortVal());
    case TSM_INT:
    case TSM_LONG:
    case TSM_BOOL:
        return static_cast<float>(v.GetIntVal());
    default:
        return 0.0f;
    }
}

// Together with Alternativ this splits the modes: 0, 2 and 5 to 8 are parallel, 3 and 4
// alternative, and 1 is neither. No mode is both.
bool CAuslegungsTest::Parallel(int mode)
{
    return mode == 0 || mode == 2 || mode == 5 || mode == 6 || mode == 7 || mode == 8;
}

bool CAuslegungsTest::Alternativ(int mode)
{
    return mode == 3 || mode == 4;
}

bool CAuslegungsTest::PruefeTestMedium(int medium, bool quiet)
{
    switch (medium) {
    case 0:
    case 1:
        return true;
    case 2:
        if (!quiet)
            MsgBox(txt::DesignTestAirNotPossible, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    case 3:
        if (!quiet)
            MsgBox(txt::DesignTestWaterNotPossible, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    case 6:
        if (!quiet)
            MsgBox(txt::DesignTestEwtsNotPossible, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    // An unknown medium is an error rather than a refusal, so it is raised even when quiet is set.
    default:
        ThrowFehler(txt::SwitchWrong, u"KorvexDoc::AuslegungTestWQuelle");
    }
}

void CAuslegungsTest::TestMasse(int medium, float laenge, unsigned int kreise, float flaeche,
                                float* testLaenge, float* testFlaeche, float* sondenTemp)
{
    *sondenTemp = 0.0f;
    // Three probes of 80 m give a test length of 240 m, but the temperature is taken at 80 m,
    // since the probes stand side by side.
    if (medium == 0) {
        // Probes: every probe of the length; the temperature of one probe's depth.
        *testLaenge = laenge * static_cast<float>(kreise);
        *testFlaeche = 1.0f;
        // Converting a float outside the range of unsigned int is undefined. The bound is the
        // largest float below 2^32; lengths from there on, negative ones and NaN all become depth
        // 0.
        const float tiefe = laenge > 0.0f && laenge < 4294967040.0f ? laenge : 0.0f;
        *sondenTemp = CWQuelle2::GetSondenTemp(static_cast<unsigned int>(tiefe),
                                               m_haus.getWert(DID_Klimaort).GetStringVal());
    } else {
        *testLaenge = laenge;
        *testFlaeche = flaeche;
    }
}

bool CAuslegungsTest::getAuslegungsTestwerte(CWQuelle2* quelle, bool quiet, SAuslegungsTest& werte)
{
    try {
        if (!quelle)
            ThrowFehler(0);
        const int medium = quelle->getWert(DID_QuellMediumIdx).GetIntVal();
        // PruefeTestMedium has already told the user the reason, so this exit shows no second box.
        // werte is still untouched here.
        if (!PruefeTestMedium(medium, quiet))
            return false;
        float laenge = 0.0f, flaeche = 0.0f, sondenTemp = 0.0f;
        // Length and area go through ZahlVon because their stored type may vary.
        TestMasse(medium, ZahlVon(quelle->getWert(DID_WQuelleLaenge)),
                  quelle->getWert(DID_SoleKreise).GetUIntVal(), ZahlVon(quelle->getWert(DID_WQuelleFlaeche)),
                  &laenge, &flaeche, &sondenTemp);
        const int mode = quelle->getWert(DID_BetrWeiseIdx).GetIntVal();
        // With a second heat generator the design point is the source's own stored temperature,
        // otherwise the standard outdoor temperature of the house. The cast cuts toward zero:
        // -12.5 becomes -12.
        const int t = Parallel(mode) || Alternativ(mode)
                          ? quelle->getWert(DID_DimPunktTemp).GetIntVal()
                          : static_cast<int>(m_haus.GetNormAussenTemp().GetFloatVal());
        return calcAuslegungsTestwerte(quelle, medium, quelle->getWert(DID_AbsLageBodenIdx).GetIntVal(),
                                       quelle->getWert(DID_AbsRichtungIdx).GetIntVal(), laenge, flaeche,
                                       quelle->getWert(DID_SoleKreise).GetUIntVal(),
                                       quelle->getWert(DID_Waermeleitzahl).GetFloatVal(), sondenTemp, mode, t,
                                       quelle->getWert(DID_RohrAussen).GetFloatVal(),
                                       quelle->getWert(DID_Sondenart).GetIntVal(), quiet, werte);
    } catch (const fw::UserException&) {
        if (!quiet)
            FehlerMsg(txt::TestNotDone);
        return false;
    }
}

// Expects laenge and flaeche as TestMasse delivers them, and a quelle that is not null, as it is
// used without a check.
bool CAuslegungsTest::calcAuslegungsTestwerte(CWQuelle2* quelle, int medium, int lage, int richtung,
                                              float laenge, float flaeche, unsigned int kreise,
                                              float leitfaehigkeit, float, int mode, int t, float rohr,
                                              int sondenart, bool quiet, SAuslegungsTest& werte)
{
    try {
        // Clears figures of an earlier run. A later exit with false can still leave the values of
        // the first pass in werte, so read them only after true.
        werte = SAuslegungsTest{};
        float quellTemp = 0.0f, vorlauf = 0.0f, erforderlich = 0.0f, wwAnteil = 0.0f;
        m_auslegung.GetDimDaten(medium, t, Parallel(mode), Alternativ(mode),
                                static_cast<int>(m_wpumpe.GetAnzahl()), &quellTemp, &vorlauf, &erforderlich,
                                false, quelle, &wwAnteil, true);
        const float ruecklauf = m_haus.getWert(DID_AuslegungRuecklauf).GetFloatVal();
        const CTsmString klima = m_haus.getWert(DID_Klimaort).GetStringVal();
        const bool direkt = m_rechnung.IstDirektverdampfung();
        // The share of the combined source that falls to this one. Both passes scale q and e by
        // it, so the source is rated on its own part of the load.
        const float anteil = CAuswertManager::GetQuellenAnteil(&m_kombiWQuelle, quelle, &m_haus, direkt);
        // Less than 1 W per metre of probe or square metre of collector is no extraction the test can
        // rate: the source is then far larger than the heat pump needs.
        const float bezug = medium == 0 ? laenge : flaeche;
        // For example, 0.2 kW over 240 m is 0.83 W per metre and ends the test, while 12 kW gives
        // 50 W and goes on. A reference of zero or less skips the check and so the division.
        const auto zuGross = [&](float leistung) {
            if (!(bezug > 0.0f) || leistung * 1000.0f / bezug >= 1.0f)
                return false;
            if (!quiet)
                MsgBox(txt::DesignTestSourceTooLarge, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
            return true;
        };
        float q = 0.0f, e = 0.0f;
        // First pass, without solar: the flag before klima is false here and true in the second
        // pass.
        m_auslegung.CirkaKaelteLeistungen(&q, &e, nullptr, vorlauf, ruecklauf, vorlauf, quellTemp, quelle,
                                          erforderlich, false, klima);
        q *= anteil;
        e *= anteil;
        // Must follow the scaling, because the limit applies to this source's share and not to the
        // whole output.
        if (zuGross(q))
            return false;
        werte.ohneSolar = quelle->TesteWQuelle(medium, q, e, direkt, klima, laenge, flaeche, leitfaehigkeit,
                                               lage, richtung, -1);
        werte.mse = quelle->GetMSE(medium, q, laenge, flaeche, klima, rohr, direkt);
        werte.mseGrenze =
            quelle->GetMSEGrenze(medium, leitfaehigkeit, lage, richtung, klima, rohr, direkt, sondenart);
        werte.eje = CWQBerechnung::GetEJE(medium, e, laenge, flaeche);
        werte.ejeGrenze = CWQBerechnung::GetEJEGrenze(medium, leitfaehigkeit, lage, richtung);
        // Overwrites q and e with unscaled values, so the share has to be applied again and the
        // first pass's figures must already be stored.
        m_auslegung.CirkaKaelteLeistungen(&q, &e, nullptr, vorlauf, ruecklauf, vorlauf, quellTemp, quelle,
                                          erforderlich, true, klima);
        q *= anteil;
        e *= anteil;
        if (zuGross(q))
            return false;
        werte.mitSolar = quelle->TesteWQuelle(medium, q, e, direkt, klima, laenge, flaeche, leitfaehigkeit,
                                              lage, richtung, -1);
        // Only the yearly extraction is kept a second time. Its limit depends on soil and laying,
        // not on the load, so ejeGrenze serves both passes.
        werte.ejeSolar = CWQBerechnung::GetEJE(medium, e, laenge, flaeche);
        // For probes, TestMasse has already multiplied the count into laenge; applying it here
        // would count it twice.
        Q_UNUSED(kreise);
        return true;
    } catch (const fw::UserException&) {
        // The failure's own box named it; this one says what did not happen.
        if (!quiet)
            FehlerMsg(txt::TestNotDone);
        return false;
    }
}
