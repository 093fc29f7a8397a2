// The project document's calculations: the project check, the yearly evaluation, the design test
// of the heat source, the design data and the small helpers the pages and reports share.
#include "korvexdoc.h"

#include "korvexapp.h"
#include "kvxdatenpage.h"

#include <app/models/dimensionierung.h>
#include <app/models/tarifberechnung.h>
#include <app/models/wqberechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/solar.h>
#include <datalib/korvexdatenid.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmvariant.h>
#include <framework/modulelibrary.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QDialog>
#include <QDir>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr unsigned int kUngesicherteSeiten = 3350; // "There are unsaved inputs in at least one data page."
constexpr unsigned int kUnvollstaendig =
    3260; // "Calculations are only possible if all project components exist"
constexpr unsigned int kKeinErdreich =
    3400; // "Each heat source of a combined one must be a ground collector"
constexpr unsigned int kAndereBetriebsweise = 3398;
constexpr unsigned int kAndereBivalenz = 3399;
constexpr unsigned int kNichtKompatibel = 3126;
constexpr unsigned int kSolarEinspeisung = 3668;
constexpr unsigned int kLeistungZuKlein = 3261;
constexpr unsigned int kRatMonovalent = 6091;
constexpr unsigned int kRatSonst = 6092;
constexpr unsigned int kVorlaufZuKlein = 3375;
constexpr unsigned int kNurMitSolar = 3711;
constexpr unsigned int kQuelleZuKlein = 3154;
constexpr unsigned int kTestNichtMoeglich = 3113;
constexpr unsigned int kMonatOhneLeistung = 3256;
constexpr unsigned int kKeineAuswertung = 3125;
constexpr unsigned int kLaufzeit = 5690;
constexpr unsigned int kZuLangsam = 3288;
constexpr unsigned int kZuSchnell = 5685;
constexpr unsigned int kVorlaufWP = 3119;
constexpr unsigned int kSolepumpe = 3409;

TKorvexDatenID id(unsigned int n)
{
    return static_cast<TKorvexDatenID>(n);
}

bool IstErdreich(int medium)
{
    return medium == 0 || medium == 1 || medium == 4 || medium == 6;
}

// A float truncated towards zero into an int; a value that does not fit is a calculation error.
int Ganz(float v, const char16_t* label)
{
    if (!std::isfinite(v) || v >= 2147483648.0f || v <= -2147483649.0f)
        ThrowFehler(kKeineErgebnisse, label);
    return static_cast<int>(v);
}

} // namespace

bool CKorvexDoc::KlassifiziereModus(bool* monoEnergetisch, bool* bivalent, bool* parallel, bool* alternativ)
{
    CWQuelle2* erste = m_kombiWQuelle.istInitialisiert() ? QuelleOderNull(true) : nullptr;
    const int mode = erste ? erste->getWert(id(283)).GetIntVal() : 1;
    *monoEnergetisch = mode == 0 || mode == 3 || mode == 5 || mode == 7;
    *bivalent = mode == 2 || mode == 4 || mode == 6 || mode == 8;
    *parallel = mode == 0 || mode == 2 || mode == 5 || mode == 6 || mode == 7 || mode == 8;
    *alternativ = mode == 3 || mode == 4;
    return erste != nullptr;
}

// --- the project check -----------------------------------------------------------------------------

bool CKorvexDoc::CalculateProject(bool* status, bool hide, bool quiet)
{
    try {
        m_auswertung.SetUngueltig();
        bool warteDialog = false;
        if (QDialog* wait = m_dlgWait.GetWindow(); wait && wait->isVisible()) {
            quiet = true;
            warteDialog = true;
        }
        const bool interaktiv = !quiet && !warteDialog;
        const bool regelMeldung = !quiet || warteDialog;
        const CTsmString projekt = GetProjektName();
        const auto meldung = [&](unsigned int textId) {
            MsgBoxCaption(textId, projekt, fw::MB_ICONINFORMATION);
        };
        if (status)
            *status = true;

        if (!quiet && IstDatenSeiteGeaendert(hide, nullptr)) {
            if (MsgBoxCaption(kUngesicherteSeiten, projekt, fw::MB_YESNO | fw::MB_ICONQUESTION) !=
                fw::IDYES) {
                m_auswertung.SetUngueltig();
                return false;
            }
        }
        if (!m_projekt.IstVollstaendig()) {
            if (regelMeldung)
                meldung(kUnvollstaendig);
            m_auswertung.SetUngueltig();
            return false;
        }
        bool mono = false, biv = false, parallel = false, alternativ = false;
        KlassifiziereModus(&mono, &biv, &parallel, &alternativ);
        const CTsmString solar = m_projekt.getWert(id(461)).GetStringVal();
        if (!m_haus.DatenOK(mono || biv, solar, interaktiv) ||
            !m_haus.PruefeSolarWohin(solar, m_wpumpe.getWert(id(388)).GetIntVal(), -1, interaktiv)) {
            m_auswertung.SetUngueltig();
            return false;
        }
        const CTsmString klima = m_haus.getWert(id(206)).GetStringVal();
        CWQuelle2* erste = QuelleOderNull(true);
        const bool direkt = IstDirektverdampfung();
        if (erste)
            erste->DatenOK(direkt, interaktiv);
        const bool zwei = m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.GetCount() > 1;
        CWQuelle2* zweite = zwei ? QuelleOderNull(false) : nullptr;
        if (zweite)
            zweite->DatenOK(direkt, interaktiv);

        const int t = (mono || biv) && erste
                          ? erste->getWert(id(284)).GetIntVal()
                          : Ganz(m_haus.GetNormAussenTemp().GetFloatVal(), u"CalculateProject");
        if (zweite) {
            const int m1 = erste->getWert(id(261)).GetIntVal();
            const int m2 = zweite->getWert(id(261)).GetIntVal();
            unsigned int fehler = 0;
            const int mode2 = zweite->getWert(id(283)).GetIntVal();
            if (!IstErdreich(m1) || !IstErdreich(m2))
                fehler = kKeinErdreich;
            else if (CWQuelle2::IstMonoEnergetisch(mode2) != mono || CWQuelle2::IstBiValent(mode2) != biv)
                fehler = kAndereBetriebsweise;
            else if ((mono || biv) && zweite->getWert(id(284)).GetIntVal() != t)
                fehler = kAndereBivalenz;
            if (fehler != 0) {
                if (regelMeldung)
                    meldung(fehler);
                m_auswertung.SetUngueltig();
                return false;
            }
        }
        PruefeWPZuQuelle();

        if (interaktiv && m_haus.MitSolar()) {
            const int32_t limit = GetOptionsManager()->GetLongOption(1303);
            for (uint16_t m = 0; m < 12; ++m) {
                if (ISolar::GetErdEinspeiseTemp(solar, m) > limit) {
                    CTsmString text;
                    text.Format(kSolarEinspeisung, static_cast<unsigned int>(limit));
                    MsgBoxText(text, kProgrammName, fw::MB_ICONINFORMATION);
                    break;
                }
            }
        }
        if (!quiet) {
            if (!CheckReynoldsZahl(true) || (zweite && !CheckReynoldsZahl(false))) {
                m_auswertung.SetUngueltig();
                return false;
            }
        }
        CheckVorlaufTempWP();
        CheckSolepumpenLstg(interaktiv);
        if (quiet) {
            m_auswertung.SetUngueltig();
            return true;
        }

        const int medium = erste ? erste->getWert(id(261)).GetIntVal() : 0;
        float quellTemp = 0.0f, vorlauf = 0.0f, erforderlich = 0.0f, wwAnteil = 0.0f;
        GetDimDaten(medium, t, parallel, alternativ, 1, &quellTemp, &vorlauf, &erforderlich, false, erste,
                    &wwAnteil, true);
        float leistung = 0.0f;
        m_wpumpe.WPLeistung(1, quellTemp, vorlauf, vorlauf, m_haus.getWert(id(181)).GetFloatVal(), leistung,
                            0.0f, erforderlich);
        if (leistung + 0.11f < erforderlich) {
            CTsmString text;
            text.Format(kLeistungZuKlein, static_cast<double>(leistung), static_cast<double>(erforderlich));
            MsgBoxTextCaption(text, projekt, fw::MB_ICONINFORMATION);
            const int mode = erste ? erste->getWert(id(283)).GetIntVal() : 1;
            MsgBox(mode == 1 ? kRatMonovalent : kRatSonst, kProgrammName, fw::MB_ICONINFORMATION);
            m_auswertung.SetUngueltig();
            return false;
        }
        const int mode = erste ? erste->getWert(id(283)).GetIntVal() : 1;
        float maxVorlauf = 0.0f, noetig = 0.0f;
        if (PruefeMaxVorlaufTemp(&m_wpumpe, m_haus.getWert(id(179)).GetFloatVal(),
                                 m_haus.getWert(id(180)).GetFloatVal(), vorlauf, mode == 0 || mode == 2,
                                 &maxVorlauf, &noetig, mode == 5 || mode == 6 || mode == 7 || mode == 8)) {
            CTsmString text;
            text.Format(kVorlaufZuKlein, static_cast<double>(maxVorlauf), static_cast<double>(noetig));
            MsgBoxTextCaption(text, projekt, fw::MB_ICONINFORMATION);
        }

        const auto teste = [&](CWQuelle2* quelle) {
            if (!quelle || !IstErdreich(quelle->getWert(id(261)).GetIntVal()))
                return;
            const float ruecklauf = m_haus.getWert(id(252)).GetFloatVal();
            const float anteil = CAuswertManager::GetQuellenAnteil(&m_kombiWQuelle, quelle, &m_haus, direkt);
            const auto pruefen = [&](bool mitSolar) {
                float q = 0.0f, e = 0.0f;
                CirkaKaelteLeistungen(&q, &e, nullptr, vorlauf, ruecklauf, vorlauf, quellTemp, quelle,
                                      erforderlich, mitSolar, klima);
                return quelle->TesteWQuelle(-1, q * anteil, e * anteil, direkt, klima, 0.0f, 0.0f, -1.0f, -1,
                                            -1, -1);
            };
            const bool ok = pruefen(false);
            if (!ok) {
                if (status)
                    *status = false;
                const bool mitSolar = m_haus.MitSolar() ? pruefen(true) : false;
                CTsmString name = m_kombiWQuelle.getName();
                const qsizetype wqx = name.indexOf(QStringLiteral("_WQX"));
                if (wqx > 0)
                    name = CTsmString(name.left(wqx));
                MsgBoxCaption(mitSolar ? kNurMitSolar : kQuelleZuKlein, name, fw::MB_ICONINFORMATION);
            } else if (m_haus.MitSolar()) {
                float q = 0.0f, e = 0.0f;
                CirkaKaelteLeistungen(&q, &e, nullptr, vorlauf, ruecklauf, vorlauf, quellTemp, quelle,
                                      erforderlich, true, klima);
            }
        };
        teste(erste);
        teste(zweite);
        m_auswertung.SetUngueltig();
        return true;
    } catch (const fw::UserException&) {
        m_auswertung.SetUngueltig();
        return false;
    }
}

bool CKorvexDoc::PruefeWPZuQuelle()
{
    if (m_bDimModus || !m_kombiWQuelle.istInitialisiert() || !m_wpumpe.istInitialisiert())
        return true;
    CWQuelle2* erste = QuelleOderNull(true);
    const int m1 = erste ? erste->getWert(id(261)).GetIntVal() : -2;
    const int m2 = m_kombiWQuelle.GetCount() >= 2 && QuelleOderNull(false)
                       ? QuelleOderNull(false)->getWert(id(261)).GetIntVal()
                       : -2;
    if (!m_wpumpe.PasstZuQuellenMedium(m1, m2))
        ThrowFehler(kNichtKompatibel);
    return true;
}

bool CKorvexDoc::PruefeMaxVorlaufTemp(CWPumpe2* wp, float normHeizlast, float hausVorlauf, float dimVorlauf,
                                      bool mitHausVorlauf, float* maxVorlauf, float* erforderlich,
                                      bool ueberspringen)
{
    if (ueberspringen)
        return false;
    CWPumpe2* pumpe = wp ? wp : &m_wpumpe;
    const float mvt = pumpe->getMVT(GetAuslegungsQuellTemp());
    *maxVorlauf = std::isfinite(mvt) ? std::trunc(mvt) : 0.0f;
    *erforderlich = 0.0f;
    if (normHeizlast <= 0.0f)
        return false;
    *erforderlich = mitHausVorlauf ? hausVorlauf : dimVorlauf;
    return *maxVorlauf + 0.5f < *erforderlich;
}

bool CKorvexDoc::IstDirektverdampfung()
{
    return m_wpumpe.istInitialisiert() && m_wpumpe.getWert(id(388)).GetIntVal() == 3;
}

void CKorvexDoc::MomHeizbedarf(uint16_t month, float* demand, bool mitWP, float quellTemp, CWPumpe2* wp)
{
    m_haus.MomHeizbedarf(month, *demand, true);
    if (!mitWP)
        return;
    CAuswertManager::SBetriebspunkte punkte;
    m_auswertung.MomHeizbedarfDurchWP(month, *demand, wp ? wp : &m_wpumpe, &m_kombiWQuelle, &m_haus, &m_tarif,
                                      quellTemp, 0.0f, punkte);
    *demand = punkte.wpAnteil;
}

void CKorvexDoc::MomentaneVorlaufTemp(uint16_t month, float* out)
{
    const float faktor = CTarifBerechnung::GetSperrzeitFaktor(m_tarif.GetSperrStunden(),
                                                              !m_tarif.getWert(id(440)).GetBoolVal());
    m_haus.MomentaneVorlaufTemp(month, faktor, *out, false);
}

float CKorvexDoc::SolarenHeizanteil()
{
    try {
        double q = 0.0;
        for (uint16_t m = 0; m < 12; ++m) {
            float demand = 0.0f;
            MomHeizbedarf(m, &demand, false, 0.0f, nullptr);
            q += static_cast<double>(demand) * 720.0;
        }
        const double g = m_haus.getWert(id(201)).GetUIntVal();
        // No gains and no demand: no share (the quotient would be 0/0).
        if (g + q <= 0.0)
            return 0.0f;
        const double share = g / (g + q) * 100.0;
        return std::isfinite(share) ? static_cast<float>(share) : 0.0f;
    } catch (const fw::UserException&) {
        return 0.0f;
    } catch (const std::exception&) {
        FehlerMsg(kKeineErgebnisse, u"KorvexDoc::SolarenHeizanteil");
        return 0.0f;
    }
}

float CKorvexDoc::GetAuslegungsQuellTemp()
{
    if (!m_wpumpe.istInitialisiert() || !m_haus.istInitialisiert() || !m_kombiWQuelle.istInitialisiert())
        return 0.0f;
    CWQuelle2* erste = QuelleOderNull(true);
    if (!erste)
        return 0.0f;
    const int mode = erste->getWert(id(283)).GetIntVal();
    const int t = mode != 1 ? erste->getWert(id(284)).GetIntVal()
                            : Ganz(m_haus.GetNormAussenTemp().GetFloatVal(), u"GetAuslegungsQuellTemp");
    return GetDimQuellenTemp(erste->getWert(id(261)).GetIntVal(), mode != 1, t, erste);
}

float CKorvexDoc::WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp)
{
    float out = 0.0f;
    try {
        m_wpumpe.WPLeistungOhneKorr(art, quellTemp, vorlaufTemp, out, 0.0f, 0.0f);
    } catch (const fw::UserException&) {
        ThrowFehler(kKeineErgebnisse, u"KorvexDoc::WPLeistungOhneKorr");
    }
    return out;
}

// --- the yearly evaluation ---------------------------------------------------------------------------

void CKorvexDoc::AktualisiereAuswertung(CKorvexErgebnisse& ergebnisse, uint16_t flags, float wwBedarf)
{
    if (!m_wpumpe.istInitialisiert())
        return;
    if (!m_auswertung.IstAktuell(flags)) {
        m_auswertung.InitAuswertung(flags, &m_projekt, &m_kombiWQuelle, &m_wpumpe, &m_haus, &m_tarif,
                                    m_projekt.getWert(id(461)).GetStringVal(), wwBedarf);
        m_auswertung.DoAuswertung();
    }
    m_auswertung.GetErgebnisse(ergebnisse);
    PruefeWPLaufzeit(ergebnisse, false);
}

void CKorvexDoc::BerechneAuswertung(CKorvexErgebnisse& e, CAuswertDaten& jahr, float strom[12],
                                    uint16_t flags, float wwBedarf)
{
    jahr.Reset();
    for (int m = 0; m < 12; ++m)
        strom[m] = 0.0f;
    AktualisiereAuswertung(e, flags, wwBedarf);
    SJahresEingaben in;
    if (m_wpumpe.istInitialisiert() && !m_bDimModus) {
        in.ave = m_wpumpe.getWert(id(414)).GetBoolVal();
        in.vse = m_wpumpe.getWert(id(416)).GetBoolVal();
    }
    in.wpArt = m_wpumpe.getWert(id(388)).GetIntVal();
    in.leistungSP = static_cast<float>(m_projekt.getWert(id(477)).GetUIntVal());
    in.leistungHUP = static_cast<float>(m_projekt.getWert(id(478)).GetUIntVal());
    in.laufzeitHUP = static_cast<float>(m_projekt.getWert(id(474)).GetUIntVal());
    in.hybridArt = m_projekt.getWert(id(541)).GetIntVal();
    in.deckungFlaeche = m_haus.GetDeckungFlaechenheizung();
    in.solarWohin = m_haus.MitSolar() && (m_haus.HatSolarWohin(1) || m_haus.HatSolarWohin(2));
    in.erdEinspeisZuschlag = m_haus.GetErdEinspeisZuschlag(m_projekt.getWert(id(461)).GetStringVal());
    in.stromAbtauen = static_cast<float>(m_projekt.getWert(id(467)).GetUIntVal());
    in.berechneAbtauen = m_projekt.getWert(id(511)).GetBoolVal();
    SummiereJahr(e, in, jahr, strom);
}

void CKorvexDoc::SummiereJahr(const CKorvexErgebnisse& e, const SJahresEingaben& in, CAuswertDaten& jahr,
                              float strom[12])
{
    jahr.Reset();
    jahr.AVE = in.ave;
    jahr.VSE = in.vse;
    // The source pump of a direct-evaporation heat pump has no power of its own.
    const float pSP = in.wpArt == 3 ? 0.0f : in.leistungSP;
    for (int m = 0; m < 12; ++m) {
        if (e.HeizLeistung[m] <= 0.001f)
            ThrowFehler(kMonatOhneLeistung);
        jahr.HeizQuellenEnergieJahr += e.HeizQuellenEnergie[m];
        jahr.WWQuellenEnergieJahr += e.WWQuellenEnergie[m];
        jahr.HeizLaufzeitJahr += e.HeizLaufzeit[m];
        jahr.WWLaufzeitJahr += e.WWLaufzeit[m];
        jahr.HeizElEnergieJahr += e.HeizElEnergie[m];
        jahr.WWElEnergieJahr += e.WWElEnergie[m];
        strom[m] = e.WWElEnergie[m] + e.HeizElEnergie[m];
        jahr.HeizWaermeWP += e.HeizBedarfOhneZE[m] * 720.0f;
        jahr.HeizWaermeZE += (e.HeizBedarf[m] - e.HeizBedarfOhneZE[m]) * 720.0f;
        jahr.WWWaermeWP += e.WWMonatsEnergie[m] - e.WWZusatzEnergie[m];
        jahr.WWWaermeZE += e.WWZusatzEnergie[m];
        jahr.StromQuellenpumpe += (e.WWLaufzeit[m] + e.HeizLaufzeit[m]) * pSP * 0.001f;
        jahr.SolarHeizJahr += e.SolarHeizGedeckt[m];
        jahr.SolarWWJahr += e.SolarWWGedeckt[m];
        jahr.SolarErdreichJahr += e.SolarInQuelle2[m] + e.SolarInQuelle1[m];
        jahr.SolarAlsQuelleJahr += e.SolarAlsQuelle[m];
        jahr.KuehlGewinnJahr += e.KuehlGewinn[m];
        jahr.AbluftGewinnJahr += e.AbluftGewinn[m];
    }
    if (in.hybridArt == 2 && in.deckungFlaeche < 99.5f) {
        float el = jahr.WWElEnergieJahr + jahr.HeizElEnergieJahr;
        if (!jahr.VSE)
            el += jahr.StromQuellenpumpe;
        if (el < 0.0f)
            el = 0.0f;
        // The defrosting electricity is not known yet at this point: StromAbtauen is 0 here.
        if (!jahr.AVE)
            el += jahr.StromAbtauen;
        const float solar = in.solarWohin ? jahr.SolarWWJahr + jahr.SolarHeizJahr : 0.0f;
        const float jaz = static_cast<float>(GetArbeitszahl(jahr.HeizWaermeWP + jahr.WWWaermeWP, el, solar));
        korrigiereHybrid2ZS(2, in.wpArt, in.deckungFlaeche * 0.01f, jaz, jahr);
    }
    jahr.StromQuellenpumpe += in.erdEinspeisZuschlag * pSP * 0.001f;
    jahr.AbtauenGeschaetzt = (jahr.HeizWaermeWP + jahr.WWWaermeWP) * 0.025f;
    jahr.StromHeizungspumpe = in.laufzeitHUP * in.leistungHUP * 0.001f;
    jahr.Zahl13 = 0.0f;
    jahr.Zahl17 = 0.0f;
    jahr.StromAbtauen = 0.0f;
    if (in.wpArt == 1)
        jahr.StromAbtauen = in.berechneAbtauen ? jahr.AbtauenGeschaetzt : in.stromAbtauen;
    jahr.Zahl19 = 0.0f;
}

void CKorvexDoc::korrigiereHybrid2ZS(int art, int wpArt, float anteil, float jaz, CAuswertDaten& jahr)
{
    if (art != 2)
        ThrowFehler(kKeineErgebnisse, u"korrigiereHybrid2ZS");
    if (wpArt > 5 || wpArt < 0)
        ThrowFehler(kSchalterFalsch, u"korrigiereHybrid2ZS");
    float f = 0.75f;
    if (wpArt == 0 || wpArt == 3)
        f = 0.8f;
    else if (wpArt == 2)
        f = 1.3f;
    const float d = f * anteil + jaz;
    // No correction without a divisor: the year stays as it was evaluated.
    if (!(d > 0.0f) || !std::isfinite(d))
        return;
    jahr.HeizElEnergieJahr = jahr.HeizWaermeWP / d;
    jahr.WWElEnergieJahr = jahr.WWWaermeWP / d;
    jahr.HeizQuellenEnergieJahr = jahr.HeizWaermeWP - jahr.HeizElEnergieJahr;
    jahr.WWQuellenEnergieJahr = jahr.WWWaermeWP - jahr.WWElEnergieJahr;
    const float k = jaz / d;
    jahr.HeizLaufzeitJahr *= k;
    jahr.WWLaufzeitJahr *= k;
}

bool CKorvexDoc::BerechneAuswertungGeprueft(CKorvexErgebnisse& e, CAuswertDaten& jahr, float strom[12],
                                            uint16_t flags, float wwBedarf)
{
    try {
        bool status = true;
        if (!CalculateProject(&status, true, false))
            return false;
        BerechneAuswertung(e, jahr, strom, flags, wwBedarf);
        return true;
    } catch (const fw::UserException&) {
        FehlerMsg(kKeineAuswertung);
        return false;
    }
}

bool CKorvexDoc::PruefeWPLaufzeit(const CKorvexErgebnisse& e, bool quiet)
{
    if (QDialog* wait = m_dlgWait.GetWindow(); (wait && wait->isVisible()) || quiet)
        return true;
    try {
        const double verfuegbar = (24.0 - m_tarif.GetSperrStunden()) * 365.0;
        double genutzt = 0.0;
        for (int m = 0; m < 12; ++m)
            genutzt += static_cast<double>(e.HeizLaufzeit[m]) + e.WWLaufzeit[m];
        if (genutzt <= verfuegbar)
            return true;
        MsgBox(kLaufzeit, kProgrammName, fw::MB_ICONINFORMATION);
        return false;
    } catch (const fw::UserException&) {
        return false;
    }
}

void CKorvexDoc::GetAbluftStromEinsparung(float out[12])
{
    for (int m = 0; m < 12; ++m)
        out[m] = 0.0f;
    CKorvexErgebnisse a, b;
    CAuswertDaten ja, jb;
    float strom[12];
    BerechneAuswertung(a, ja, strom, 0, 0.0f);
    m_auswertung.SetUngueltig();
    BerechneAuswertung(b, jb, strom, 2, 0.0f);
    m_auswertung.SetUngueltig();
    for (int m = 0; m < 12; ++m) {
        const float d = (b.HeizLaufzeit[m] * b.ElLeistung[m] + b.WWElEnergie[m]) -
                        (a.HeizLaufzeit[m] * a.ElLeistung[m] + a.WWElEnergie[m]);
        out[m] = d < 1.0f ? 0.0f : d;
    }
}

bool CKorvexDoc::PruefeWawaVerluste(unsigned int* textId)
{
    *textId = 0;
    if (m_haus.GetMonatsWWVerluste() >= 0.1f)
        return true;
    switch (m_haus.getWert(id(188)).GetIntVal()) {
    case 1:
    case 3:
        *textId = 5641;
        return false;
    case 2:
        *textId = 5642;
        return true;
    default:
        return true;
    }
}

// --- the design test ---------------------------------------------------------------------------------

unsigned int CKorvexDoc::ReynoldsMeldung(float re)
{
    if (re < 800.0f)
        return kZuLangsam;
    if (re > 5000.0f)
        return kZuSchnell;
    return 0;
}

bool CKorvexDoc::CheckReynoldsZahl(bool erste)
{
    try {
        if (!erste && (!m_kombiWQuelle.istInitialisiert() || m_kombiWQuelle.GetCount() <= 1))
            ThrowFehler(kDatenFehlen, u"CKorvexDoc::CheckReynoldsZahl");
        CWQuelle2* quelle = QuelleOderNull(erste);
        if (quelle && quelle->getWert(id(261)).GetIntVal() == 4)
            return true;
        if (!quelle)
            return true;
        const int medium = quelle->getWert(id(261)).GetIntVal();
        if (medium != 0 && medium != 1 && medium != 6)
            return true;
        if (!m_wpumpe.istInitialisiert())
            return false;
        if (IstDirektverdampfung())
            return true;
        if (const unsigned int text = ReynoldsMeldung(quelle->GetReynoldsZahl()))
            MsgBox(text, kProgrammName, fw::MB_ICONINFORMATION);
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

void CKorvexDoc::CirkaKaelteLeistungen(float* q, float* e, CWPumpe2* wp, float vorlauf, float ruecklauf,
                                       float vorlauf2, float quellTemp, CWQuelle2* quelle, float erforderlich,
                                       bool mitSolar, const CTsmString& klimaort)
{
    try {
        *q = 0.0f;
        *e = 0.0f;
        CWPumpe2* pumpe = wp ? wp : &m_wpumpe;
        pumpe->WPLeistung(0, quellTemp, vorlauf, vorlauf2, ruecklauf, *q, 0.0f, erforderlich);
        const float cop = pumpe->GetCOP(quellTemp, vorlauf, vorlauf2, ruecklauf, 0.0f, erforderlich);
        float ww[12] = {};
        if (m_haus.getWert(id(188)).GetIntVal() == 1 &&
            GetWWSpeicherTyp(m_haus.getWert(id(194)).GetIntVal()) != 3)
            MonatlicherWWbedarf(ww);
        float t[12] = {};
        if (quelle)
            quelle->GetQuellenTempsU(t, static_cast<unsigned int>(Ganz(quellTemp, u"CirkaKaelteLeistungen")),
                                     -1, true, klimaort);
        if (pumpe->getWert(id(388)).GetIntVal() == 0)
            for (float& v : t)
                v -= 4.0f;
        double energie = 0.0;
        for (uint16_t m = 0; m < 12; ++m) {
            float tv = 0.0f;
            MomentaneVorlaufTemp(m, &tv);
            float src = 0.0f, hz = 0.0f;
            pumpe->WPLeistung(0, t[m], tv, vorlauf2, ruecklauf, src, 0.0f, erforderlich);
            pumpe->WPLeistung(1, t[m], tv, vorlauf2, ruecklauf, hz, 0.0f, erforderlich);
            float d = 0.0f;
            MomHeizbedarf(m, &d, true, t[m], pumpe);
            if (hz > 0.0f)
                energie += static_cast<double>(d) / hz * src;
            if (cop + 1.0f > 0.0f)
                energie += static_cast<double>(cop) * ww[m] / (cop + 1.0f) / 720.0;
        }
        *e = static_cast<float>(energie * 720.0);
        if (mitSolar) {
            CKorvexErgebnisse ergebnisse;
            CAuswertDaten jahr;
            float strom[12];
            BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
            *e = jahr.HeizQuellenEnergieJahr + jahr.WWQuellenEnergieJahr - jahr.SolarErdreichJahr -
                 jahr.KuehlGewinnJahr - jahr.AbluftGewinnJahr;
        }
        if (!std::isfinite(*q) || !std::isfinite(*e))
            ThrowFehler(kKeineErgebnisse, u"KorvexDoc::CirkaKaelteLeistungen");
    } catch (const fw::UserException&) {
        ThrowFehler(kKeineErgebnisse, u"KorvexDoc::CirkaKaelteLeistungen");
    }
}

// --- design data -------------------------------------------------------------------------------------

void CKorvexDoc::GetDimDaten(int medium, int t, bool parallel, bool alternativ, int anzahl, float* quellTemp,
                             float* vorlaufTemp, float* erforderlich, bool nurVorlauf, CWQuelle2* quelle,
                             float* wwAnteil, bool ohneMischung)
{
    const unsigned int ww = m_haus.getWert(id(190)).GetUIntVal();
    float wwMonate[12] = {};
    MonatlicherWWbedarf(wwMonate);
    const float w = wwMonate[0] / 30.0f;
    float q = 0.0f;
    m_haus.GetMonatsHeizbedarf(static_cast<float>(t), q, true);
    float tv = 0.0f;
    m_haus.MomentaneVorlaufTemp(static_cast<float>(t), 1.0f, tv, false);
    const float h = GetSperrStunden();
    int art = m_haus.getWert(id(188)).GetIntVal();
    if (GetWWSpeicherTyp(m_haus.getWert(id(194)).GetIntVal()) == 3)
        art = 0;
    const bool fest = MitFesterVorlaufTemp();
    *vorlaufTemp = CDimensionierung::GetDimVorlaufTemp(q, h, tv, w, ww, art, !fest, ohneMischung ? 1 : 0);
    if (nurVorlauf) {
        *quellTemp = 0.0f;
        *erforderlich = 0.0f;
        return;
    }
    float anteil = 0.0f;
    const float leistung =
        CDimensionierung::GetDimLeistung(q, h, w, m_haus.GetWWproTag(), art, !fest, anteil);
    if (wwAnteil)
        *wwAnteil = anteil;
    *erforderlich = anzahl > 0 ? leistung / static_cast<float>(anzahl) : leistung;
    *quellTemp = GetDimQuellenTemp(medium, parallel || alternativ, t, quelle);
}

void CKorvexDoc::GetDimDatenWP(int t, float* quellTemp, float* vorlaufTemp, float* erforderlich,
                               bool nurVorlauf, float* wwAnteil)
{
    CWQuelle2* erste = QuelleOderNull(true);
    const int medium = erste ? erste->getWert(id(261)).GetIntVal() : 0;
    bool mono = false, biv = false, parallel = false, alternativ = false;
    KlassifiziereModus(&mono, &biv, &parallel, &alternativ);
    GetDimDaten(medium, t, parallel, alternativ, static_cast<int>(m_projekt.getWert(id(491)).GetUIntVal()),
                quellTemp, vorlaufTemp, erforderlich, nurVorlauf, erste, wwAnteil, false);
}

float CKorvexDoc::GetDimQuellenTemp(int medium, bool monoBi, int t, CWQuelle2* quelle)
{
    if (IstUserQuellTemp(true)) {
        float temps[12] = {};
        QuelleOderNull(true)->GetUserQuellTemps(temps);
        float lowest = FLT_MAX;
        for (float v : temps)
            lowest = std::min(lowest, v);
        return lowest;
    }
    const unsigned int wasser = quelle ? quelle->getWert(id(281)).GetUIntVal() : 0;
    const uint8_t erdluft = quelle ? static_cast<uint8_t>(quelle->getWert(id(279)).GetBoolVal()) : 0;
    return CDimensionierung::GetDimQuellenTemp(medium, monoBi ? 1 : 0, t,
                                               m_haus.GetNormAussenTemp().GetFloatVal(), wasser, erdluft,
                                               m_haus.getWert(id(199)).GetUIntVal(), 0);
}

// --- helpers and checks ------------------------------------------------------------------------------

void CKorvexDoc::CheckVorlaufTempWP()
{
    if (m_kombiWQuelle.istInitialisiert() &&
        (m_kombiWQuelle.IstMonoEnergetisch() || m_kombiWQuelle.IstBiValent()))
        return;
    if (!m_haus.istInitialisiert())
        return;
    const float noetig = m_haus.getWert(id(180)).GetFloatVal();
    const int r = Ganz(noetig, u"CKorvexDoc::CheckVorlaufTempWP");
    int m = 0;
    try {
        m = Ganz(m_wpumpe.getMVT(GetAuslegungsQuellTemp()), u"CKorvexDoc::CheckVorlaufTempWP");
    } catch (const fw::UserException&) {
        ThrowFehler(kTestNichtMoeglich, u"CKorvexDoc::CheckVorlaufTempWP");
    }
    if (static_cast<unsigned int>(r) > static_cast<unsigned int>(m)) {
        CTsmString text;
        text.Format(kVorlaufWP, static_cast<double>(noetig), r);
        ThrowFehlerText(text);
    }
}

void CKorvexDoc::CheckSolepumpenLstg(bool check)
{
    if (!check || GetOptionsManager()->GetLongOption(1267) == 0 || !m_wpumpe.istInitialisiert())
        return;
    CWQuelle2* erste = QuelleOderNull(true);
    if (!erste || erste->getWert(id(261)).GetIntVal() != 1)
        return;
    if (m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.GetCount() > 1) {
        CWQuelle2* zweite = QuelleOderNull(false);
        if (!zweite || zweite->getWert(id(261)).GetIntVal() != 1)
            return;
    }
    bool direkt = false;
    unsigned int p = 0;
    try {
        direkt = m_wpumpe.getWert(id(388)).GetIntVal() == 3;
        p = m_projekt.getWert(id(477)).GetUIntVal();
    } catch (const fw::UserException&) {
        ThrowFehler(kTestNichtMoeglich, u"CKorvexDoc::CheckSolepumpenLstg");
    }
    if (direkt && p > 0)
        MsgBox(kSolepumpe, kProgrammName, fw::MB_ICONINFORMATION);
}

int CKorvexDoc::GetWawaNachheizTemp(int, int, int reduktion)
{
    if (!m_haus.istInitialisiert() || !m_wpumpe.istInitialisiert())
        return 0;
    float t = 0.0f;
    switch (m_wpumpe.getWert(id(388)).GetIntVal()) {
    case 1: {
        float temps[12];
        m_haus.GetKlimaMonatsTemps(temps);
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
        ThrowFehler(kSchalterFalsch, u"GetWawaNachheizTemp");
    }
    const int m = Ganz(m_wpumpe.getMVT(t), u"GetWawaNachheizTemp");
    if (reduktion < 0)
        reduktion = static_cast<int>(m_haus.getWert(id(204)).GetUIntVal());
    return m - reduktion;
}

void CKorvexDoc::GetKlimaortBild(CTsmString& pfad)
{
    CTsmString code;
    if (!CTsmdatenProvider::get().getPLZvonOrt(m_haus.getWert(id(206)).GetStringVal(), code) ||
        code.isEmpty())
        code = CTsmString(u"unknown");
    const QString ordner = QDir(fw::programFolder()).absolutePath() + u'/';
    pfad = CTsmString(QStringLiteral("%1images/%2.jpg").arg(ordner, code));
    if (!DateiExistiert(pfad))
        pfad = CTsmString(QStringLiteral("%1images/unknown.jpg").arg(ordner));
    pfad.replace(u'\\', u'/');
}

float CKorvexDoc::MinVolStromSole2(bool erste)
{
    if (!m_wpumpe.istInitialisiert() || !m_haus.istInitialisiert())
        return 2.0f;
    CWQuelle2* quelle = QuelleOderNull(erste);
    if (!quelle)
        return 2.0f;
    float quellTemp = 0.0f, vorlauf = 0.0f, bedarf = 0.0f;
    GetDimDatenWP(quelle->getWert(id(284)).GetIntVal(), &quellTemp, &vorlauf, &bedarf, false, nullptr);
    float p = 0.0f;
    m_wpumpe.WPLeistung(0, 0.0f, 35.0f, m_haus.getWert(id(251)).GetFloatVal(),
                        m_haus.getWert(id(252)).GetFloatVal(), p, 0.0f, bedarf);
    const float spreizung = m_projekt.getWert(id(479)).GetFloatVal();
    const float wpStrom =
        m_wpumpe.getWert(id(389)).GetFloatVal() * static_cast<float>(m_projekt.getWert(id(491)).GetUIntVal());
    return quelle->MinVolStromSole2(spreizung, p, wpStrom);
}

float CKorvexDoc::MinVolStromSole(bool erste, float dichte, float cp, float innen, float viskositaet, int art)
{
    if (!m_wpumpe.istInitialisiert() || !m_haus.istInitialisiert())
        return 2.0f;
    CWQuelle2* quelle = QuelleOderNull(erste);
    if (!quelle)
        return 2.0f;
    float quellTemp = 0.0f, vorlauf = 0.0f, bedarf = 0.0f;
    GetDimDatenWP(quelle->getWert(id(284)).GetIntVal(), &quellTemp, &vorlauf, &bedarf, false, nullptr);
    float p = 0.0f;
    m_wpumpe.WPLeistung(0, 0.0f, 35.0f, m_haus.getWert(id(251)).GetFloatVal(),
                        m_haus.getWert(id(252)).GetFloatVal(), p, 0.0f, bedarf);
    const float spreizung = m_projekt.getWert(id(479)).GetFloatVal();
    const float wpStrom =
        m_wpumpe.getWert(id(389)).GetFloatVal() * static_cast<float>(m_projekt.getWert(id(491)).GetUIntVal());
    float result = CWQuelle2::MinVolStromSole(spreizung, p, wpStrom, dichte, cp, innen, viskositaet, art);
    if (!erste) {
        CWQuelle2* ersteQuelle = QuelleOderNull(true);
        result -= ersteQuelle ? ersteQuelle->getWert(id(287)).GetFloatVal() : 0.0f;
        if (result < 0.0f)
            result = 1.0f;
    }
    return result;
}

unsigned int CKorvexDoc::BerechneStromAbtauen()
{
    try {
        bool status = true;
        if (!CalculateProject(&status, false, false))
            return 0;
        CKorvexErgebnisse e;
        CAuswertDaten jahr;
        float strom[12];
        BerechneAuswertung(e, jahr, strom, 0, 0.0f);
        const float v = jahr.AbtauenGeschaetzt + 0.5f;
        if (!std::isfinite(v) || v <= 0.0f || v >= 4294967040.0f)
            return 0;
        return static_cast<unsigned int>(v);
    } catch (const fw::UserException&) {
        return 0;
    }
}

float CKorvexDoc::GetRleistEnergie()
{
    const float r = static_cast<float>(m_projekt.getWert(id(515)).GetUIntVal());
    const float h = m_projekt.getWert(id(516)).GetBoolVal() ? m_tarif.GetSperrStunden() : 0.0f;
    return r * 360.0f * (24.0f - h) * 0.001f;
}

bool CKorvexDoc::IstUserQuellTemp(bool erste)
{
    CWQuelle2* quelle = QuelleOderNull(erste);
    return quelle && quelle->getWert(id(282)).GetBoolVal();
}

bool CKorvexDoc::MitFesterVorlaufTemp()
{
    return m_haus.istInitialisiert() && m_haus.MitFesterVorlaufTemp();
}

float CKorvexDoc::GetSperrStunden()
{
    return m_tarif.istInitialisiert() ? m_tarif.GetSperrStunden() : 0.0f;
}

void CKorvexDoc::GetInvestKosten(unsigned int paare[14][2])
{
    m_projekt.GetInvestKosten(paare);
}

void CKorvexDoc::MonatlicherWWbedarf(float out[12])
{
    m_haus.MonatlicherWWbedarf(out);
}

void CKorvexDoc::UpdateBodenart(const CTsmString& name)
{
    if (m_pWQ1Page)
        m_pWQ1Page->AddBodenart(name);
}

void CKorvexDoc::OnOptionenChanged(unsigned int hint)
{
    m_datenSheet.OnOptionenChanged(hint);
}

bool CKorvexDoc::UpdatePvDaten(bool, bool, const CTsmString&, bool)
{
    return true;
}
