/*
 * Works out a project's single figures on demand from models it only references, so every call
 * reads their current state and no result is kept here. QuelleOderNull is the guarded way to a
 * heat source, and the operating mode and the user-temperature question go through it.
 * SolarenHeizanteil sums MomHeizbedarf over twelve months, and GetWawaNachheizTemp rounds through
 * Ganz. Several queries answer false or 0 while their model is not initialised, whereas figures
 * that cannot be calculated are raised through ThrowFehler.
 */
#include "projektrechnung.h"

#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/projekt2.h>
#include <app/models/tarif2.h>
#include <app/models/tarifberechnung.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/modulelibrary.h>
#include <framework/userexception.h>

#include <QDir>

#include <algorithm>
#include <cfloat>
#include <cmath>

CProjektRechnung::CProjektRechnung(const SProjektModelle& m)
    : m_projekt(m.projekt), m_haus(m.haus), m_wpumpe(m.wpumpe), m_kombiWQuelle(m.kombiWQuelle),
      m_tarif(m.tarif), m_auswertung(m.auswertung)
{
}

int CProjektRechnung::Ganz(float v, const char16_t* label)
{
    // The test must come before the cast, because converting a NaN, an infinity or an out-of-range
    // float to int is undefined in C++. The upper bound is 2^31, one more than the largest 32-bit
    // int and exact as a float.
    if (!std::isfinite(v) || v >= 2147483648.0f || v <= -2147483649.0f)
        ThrowFehler(txt::NoResults, label);
    // The cast cuts off the fraction: 7.9 gives 7 and -7.9 gives -7.
    return static_cast<int>(v);
}

CWQuelle2* CProjektRechnung::GetWQuelle(bool erste)
{
    return erste ? m_kombiWQuelle.GetErsteWQuelle() : m_kombiWQuelle.GetZweiteWQuelle();
}

CWQuelle2* CProjektRechnung::QuelleOderNull(bool erste)
{
    // The first source needs a count of at least 1, the second at least 2. The initialised state
    // is asked first, so the count is not read from an uninitialised combined source.
    if (!m_kombiWQuelle.istInitialisiert() || m_kombiWQuelle.GetCount() < (erste ? 1 : 2))
        return nullptr;
    return GetWQuelle(erste);
}

bool CProjektRechnung::KlassifiziereModus(bool* monoEnergetisch, bool* bivalent, bool* parallel,
                                          bool* alternativ)
{
    CWQuelle2* erste = m_kombiWQuelle.istInitialisiert() ? QuelleOderNull(true) : nullptr;
    // Without a first source mode 1 stands in, which sets none of the flags, so all four outputs
    // are written even when the result is false. Modes 0 and 2 to 8 each set one flag of either
    // pair: 0 gives monoenergetic and parallel, 4 gives bivalent and alternative.
    const int mode = erste ? erste->getWert(DID_BetrWeiseIdx).GetIntVal() : 1;
    *monoEnergetisch = mode == 0 || mode == 3 || mode == 5 || mode == 7;
    *bivalent = mode == 2 || mode == 4 || mode == 6 || mode == 8;
    *parallel = mode == 0 || mode == 2 || mode == 5 || mode == 6 || mode == 7 || mode == 8;
    *alternativ = mode == 3 || mode == 4;
    return erste != nullptr;
}

bool CProjektRechnung::IstDirektverdampfung()
{
    return m_wpumpe.istInitialisiert() && m_wpumpe.getWert(DID_MedienTyp).GetIntVal() == 3;
}

bool CProjektRechnung::IstUserQuellTemp(bool erste)
{
    CWQuelle2* quelle = QuelleOderNull(erste);
    return quelle && quelle->getWert(DID_UserQuellTemp).GetBoolVal();
}

bool CProjektRechnung::MitFesterVorlaufTemp()
{
    return m_haus.istInitialisiert() && m_haus.MitFesterVorlaufTemp();
}

float CProjektRechnung::GetSperrStunden()
{
    return m_tarif.istInitialisiert() ? m_tarif.GetSperrStunden() : 0.0f;
}

float CProjektRechnung::GetRleistEnergie()
{
    const float r = static_cast<float>(m_projekt.getWert(DID_Rleist).GetUIntVal());
    const float h = m_projekt.getWert(DID_Rlauf).GetBoolVal() ? GetSperrStunden() : 0.0f;
    // 100 W with 2 blocking hours a day gives 100 * 360 * 22 * 0.001 = 792 kWh; running through
    // them it is 864 kWh.
    return r * 360.0f * (24.0f - h) * 0.001f;
}

bool CProjektRechnung::PruefeWawaVerluste(unsigned int* textId)
{
    *textId = 0;
    // Losses from 0.1 upwards count as known. Below that the hot-water setting decides: 1 and 3
    // refuse with a text, 2 passes but still hands out a text, and other values pass silently.
    if (m_haus.GetMonatsWWVerluste() >= 0.1f)
        return true;
    switch (m_haus.getWert(DID_WWmitWP).GetIntVal()) {
    case 1:
    case 3:
        *textId = txt::HotWaterLossesMissing;
        return false;
    case 2:
        *textId = txt::HotWaterLossesElectric;
        return true;
    default:
        return true;
    }
}

void CProjektRechnung::GetKlimaortBild(CTsmString& pfad)
{
    CTsmString code;
    // A failed lookup and an empty code both end at the unknown picture; the test further down
    // catches a valid code that has no picture.
    if (!CTsmdatenProvider::get().getPLZvonOrt(m_haus.getWert(DID_Klimaort).GetStringVal(), code) ||
        code.isEmpty())
        code = CTsmString(u"unknown");
    const QString ordner = QDir(fw::programFolder()).absolutePath() + u'/';
    pfad = CTsmString(QStringLiteral("%1images/%2.jpg").arg(ordner, code));
    if (!DateiExistiert(pfad))
        pfad = CTsmString(QStringLiteral("%1images/unknown.jpg").arg(ordner));
    pfad.replace(u'\\', u'/');
}

float CProjektRechnung::WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp)
{
    float out = 0.0f;
    try {
        // The model's user exception is replaced by the general no-results error, labelled with
        // this calculation; other exceptions pass through unchanged.
        m_wpumpe.WPLeistungOhneKorr(art, quellTemp, vorlaufTemp, out, 0.0f, 0.0f);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"KorvexDoc::WPLeistungOhneKorr");
    }
    return out;
}

void CProjektRechnung::MomHeizbedarf(uint16_t month, float* demand, bool mitWP, float quellTemp, CWPumpe2* wp)
{
    // The house's full demand is written first because the evaluation below takes it as input;
    // demand is then overwritten with the heat pump's part.
    m_haus.MomHeizbedarf(month, *demand, true);
    if (!mitWP)
        return;
    CAuswertManager::SBetriebspunkte punkte;
    // A null wp stands for the project's own heat pump, so a caller can try another one against
    // the same house, sources and tariff.
    m_auswertung.MomHeizbedarfDurchWP(month, *demand, wp ? wp : &m_wpumpe, &m_kombiWQuelle, &m_haus, &m_tarif,
                                      quellTemp, 0.0f, punkte);
    *demand = punkte.wpAnteil;
}

void CProjektRechnung::MomentaneVorlaufTemp(uint16_t month, float* out)
{
    const float faktor = CTarifBerechnung::GetSperrzeitFaktor(m_tarif.GetSperrStunden(),
                                                              !m_tarif.getWert(DID_SZWoEnde).GetBoolVal());
    m_haus.MomentaneVorlaufTemp(month, faktor, *out, false);
}

float CProjektRechnung::SolarenHeizanteil()
{
    try {
        double q = 0.0;
        for (uint16_t m = 0; m < 12; ++m) {
            float demand = 0.0f;
            // Called without the heat pump, so the house's whole demand counts and the null pump
            // is not used. Twelve times 720 is 8640, the hours of the 360 days that
            // GetRleistEnergie also reckons with.
            MomHeizbedarf(m, &demand, false, 0.0f, nullptr);
            q += static_cast<double>(demand) * 720.0;
        }
        const double g = m_haus.getWert(DID_GewinnSolar).GetUIntVal();
        // No gains and no demand: no share (the quotient would be 0/0).
        if (g + q <= 0.0)
            return 0.0f;
        // Gains of 3000 against a demand of 9000 give 3000 / 12000 * 100 = 25 %.
        const double share = g / (g + q) * 100.0;
        return std::isfinite(share) ? static_cast<float>(share) : 0.0f;
    } catch (const fw::UserException&) {
        // A user exception ends quietly in 0, while another standard exception also shows a
        // message; neither leaves this method.
        return 0.0f;
    } catch (const std::exception&) {
        FehlerMsg(txt::NoResults, u"KorvexDoc::SolarenHeizanteil");
        return 0.0f;
    }
}

int CProjektRechnung::GetWawaNachheizTemp(int, int, int reduktion)
{
    if (!m_haus.istInitialisiert() || !m_wpumpe.istInitialisiert())
        return 0;
    float t = 0.0f;
    switch (m_wpumpe.getWert(DID_MedienTyp).GetIntVal()) {
    case 1: {
        float temps[12];
        m_haus.GetKlimaMonatsTemps(temps);
        // The search for the coldest month starts at the largest float, so the first month's
        // temperature replaces it.
        t = FLT_MAX;
        for (float v : temps)
            t = std::min(t, v);
        break;
    }
    case 0:
    case 2:
    case 3:
    case 4:
        t = 0.0f;
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"GetWawaNachheizTemp");
    }
    // The flow temperature is truncated before the losses come off: 55.8 less 5 gives 50.
    const int m = Ganz(m_wpumpe.getMVT(t), u"GetWawaNachheizTemp");
    // Only a negative reduction asks for the house's losses; 0 is a real value and takes nothing
    // off.
    if (reduktion < 0)
        reduktion = static_cast<int>(m_haus.getWert(DID_WWTVerluste).GetUIntVal());
    return m - reduktion;
}
