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

// Media 0, 1, 4 and 6 count as ground here. CalculateProject uses this both to decide whether two
// sources may be combined and to choose which sources get the TesteWQuelle test, so adding a
// medium changes both rules.
bool IstErdreich(int medium)
{
    return medium == 0 || medium == 1 || medium == 4 || medium == 6;
}

} // namespace

// --- the project check -----------------------------------------------------------------------------

bool CKorvexDoc::CalculateProject(bool* status, bool hide, bool quiet)
{
    // Checks run from cheap to costly: completeness, house data, sources, pump against source,
    // then output and source size. The return value says whether the check got through; *status
    // separately says whether a source is large enough. A source that is too small gives true with
    // *status false, while the early exits leave *status true, so a caller has to read both.
    try {
        // m_auswertung is marked here and again before each return, so no path through the check
        // leaves an earlier evaluation standing as current.
        m_auswertung.SetUngueltig();
        bool warteDialog = false;
        // A visible wait dialog forces quiet, which drops the questions and ends the check early,
        // but keeps the messages about broken rules. Plain quiet gives interaktiv false and
        // regelMeldung false; the wait dialog gives false and true; a normal call gives true and
        // true.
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

        // A quiet run skips the question about changed pages and calculates with the data as
        // stored. In a normal run any answer other than yes ends the check with false.
        if (!quiet && IstDatenSeiteGeaendert(hide, nullptr)) {
            if (MsgBoxCaption(txt::UnsavedPages, projekt, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES) {
                m_auswertung.SetUngueltig();
                return false;
            }
        }
        if (!m_projekt.IstVollstaendig()) {
            if (regelMeldung)
                meldung(txt::ComponentsMissing);
            m_auswertung.SetUngueltig();
            return false;
        }
        bool mono = false, biv = false, parallel = false, alternativ = false;
        m_rechnung.KlassifiziereModus(&mono, &biv, &parallel, &alternativ);
        const CTsmString solar = m_projekt.getWert(DID_Solar).GetStringVal();
        // The order matters: the solar target is tested only after the house data pass, because ||
        // stops at the first failure. Either failure ends the check.
        if (!m_haus.DatenOK(mono || biv, solar, interaktiv) ||
            !m_haus.PruefeSolarWohin(solar, m_wpumpe.getWert(DID_MedienTyp).GetIntVal(), -1, interaktiv)) {
            m_auswertung.SetUngueltig();
            return false;
        }
        const CTsmString klima = m_haus.getWert(DID_Klimaort).GetStringVal();
        CWQuelle2* erste = QuelleOderNull(true);
        const bool direkt = m_rechnung.IstDirektverdampfung();
        if (erste)
            erste->DatenOK(direkt, interaktiv);
        // A second source exists only when the combination is initialised and holds more than one
        // entry; otherwise zweite stays null and the later steps for it are skipped.
        const bool zwei = m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.GetCount() > 1;
        CWQuelle2* zweite = zwei ? QuelleOderNull(false) : nullptr;
        if (zweite)
            zweite->DatenOK(direkt, interaktiv);

        // The design temperature is the first source's own design point in the mono or biv modes,
        // and otherwise the house's standard outdoor temperature made whole by Ganz. It is reused
        // below to compare the second source and to fetch the design data.
        const int t =
            (mono || biv) && erste
                ? erste->getWert(DID_DimPunktTemp).GetIntVal()
                : CProjektRechnung::Ganz(m_haus.GetNormAussenTemp().GetFloatVal(), u"CalculateProject");
        if (zweite) {
            const int m1 = erste->getWert(DID_QuellMediumIdx).GetIntVal();
            const int m2 = zweite->getWert(DID_QuellMediumIdx).GetIntVal();
            unsigned int fehler = 0;
            const int mode2 = zweite->getWert(DID_BetrWeiseIdx).GetIntVal();
            // The first broken rule wins, so one message appears at most: both media must be
            // ground, then the modes must match, then the design points. In mono or biv mode a
            // first source at -5 and a second at -3 give t = -5 and end in
            // CombinedSourcesBivalentTemp.
            if (!IstErdreich(m1) || !IstErdreich(m2))
                fehler = txt::CombinedSourcesGroundOnly;
            else if (CWQuelle2::IstMonoEnergetisch(mode2) != mono || CWQuelle2::IstBiValent(mode2) != biv)
                fehler = txt::CombinedSourcesMode;
            else if ((mono || biv) && zweite->getWert(DID_DimPunktTemp).GetIntVal() != t)
                fehler = txt::CombinedSourcesBivalentTemp;
            if (fehler != 0) {
                if (regelMeldung)
                    meldung(fehler);
                m_auswertung.SetUngueltig();
                return false;
            }
        }
        // The result is not read because a mismatch is reported through ThrowFehler, not by
        // returning false. This step and CheckVorlaufTempWP run in quiet mode too.
        PruefeWPZuQuelle();

        // Advice only: the check goes on after the message. The loop leaves at the first month
        // above the limit, so several warm months still produce a single box.
        if (interaktiv && m_haus.MitSolar()) {
            const int32_t limit = GetOptionsManager()->GetLongOption(OPT_GrenzEinT);
            for (uint16_t m = 0; m < 12; ++m) {
                if (ISolar::GetErdEinspeiseTemp(solar, m) > limit) {
                    CTsmString text;
                    text.Format(txt::SolarFeedTooWarm, static_cast<unsigned int>(limit));
                    MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
                    break;
                }
            }
        }
        // A flow outside the recommended range does not stop the check, since CheckReynoldsZahl
        // returns true after its message. False comes from an uninitialised heat pump or a caught
        // error.
        if (!quiet) {
            if (!CheckReynoldsZahl(true) || (zweite && !CheckReynoldsZahl(false))) {
                m_auswertung.SetUngueltig();
                return false;
            }
        }
        CheckVorlaufTempWP();
        CheckSolepumpenLstg(interaktiv);
        // A quiet run ends here with true. Pump output, maximum flow temperature and source size
        // have not been tested at this point, so a true from a quiet call says nothing about them.
        if (quiet) {
            m_auswertung.SetUngueltig();
            return true;
        }

        // Without a first source the code falls back to medium 0, and further down to operating
        // mode 1.
        const int medium = erste ? erste->getWert(DID_QuellMediumIdx).GetIntVal() : 0;
        float quellTemp = 0.0f, vorlauf = 0.0f, erforderlich = 0.0f, wwAnteil = 0.0f;
        // Fills the source temperature, flow temperature and required output that all the
        // remaining tests share, including the test of a second source, so this call has to come
        // before them.
        GetDimDaten(medium, t, parallel, alternativ, 1, &quellTemp, &vorlauf, &erforderlich, false, erste,
                    &wwAnteil, true);
        float leistung = 0.0f;
        m_wpumpe.WPLeistung(1, quellTemp, vorlauf, vorlauf, m_haus.getWert(DID_HeizRuecklauf).GetFloatVal(),
                            leistung, 0.0f, erforderlich);
        // The 0.11 is a tolerance that keeps small differences from failing the project. With 10.0
        // required, an output of 9.9 gives 10.01 and passes, while 9.8 gives 9.91 and fails.
        if (leistung + 0.11f < erforderlich) {
            CTsmString text;
            text.Format(txt::HeatPumpOutputTooSmall, static_cast<double>(leistung),
                        static_cast<double>(erforderlich));
            MsgBoxTextCaption(text, projekt, fw::MB_ICONINFORMATION);
            const int mode = erste ? erste->getWert(DID_BetrWeiseIdx).GetIntVal() : 1;
            // In mode 1 the advice is limited to a stronger heat pump; the other modes also offer
            // the bivalent way out.
            MsgBox(mode == 1 ? txt::SelectStrongerHeatPump : txt::SelectStrongerOrBivalent, txt::ProductName,
                   fw::MB_ICONINFORMATION);
            m_auswertung.SetUngueltig();
            return false;
        }
        const int mode = erste ? erste->getWert(DID_BetrWeiseIdx).GetIntVal() : 1;
        float maxVorlauf = 0.0f, noetig = 0.0f;
        // A true result means the flow temperature is not reached, but it leads to a message and
        // not to an abort. Modes 0 and 2 bring in the house's flow temperature, and modes 5 to 8
        // set the skip argument.
        if (PruefeMaxVorlaufTemp(&m_wpumpe, m_haus.getWert(DID_NormwaermeBedarf).GetFloatVal(),
                                 m_haus.getWert(DID_HeizVorlauf).GetFloatVal(), vorlauf,
                                 mode == 0 || mode == 2, &maxVorlauf, &noetig,
                                 mode == 5 || mode == 6 || mode == 7 || mode == 8)) {
            CTsmString text;
            text.Format(txt::HeatPumpFlowTempTooLow, static_cast<double>(maxVorlauf),
                        static_cast<double>(noetig));
            MsgBoxTextCaption(text, projekt, fw::MB_ICONINFORMATION);
        }

        // Runs once per source and ignores a null source or one outside the ground media. It
        // captures the design values by reference, so it must stay below the GetDimDaten call.
        const auto teste = [&](CWQuelle2* quelle) {
            if (!quelle || !IstErdreich(quelle->getWert(DID_QuellMediumIdx).GetIntVal()))
                return;
            const float ruecklauf = m_haus.getWert(DID_AuslegungRuecklauf).GetFloatVal();
            // The source's share scales both loads before the test, so combined sources are not
            // each tested against the full load. With a share of 0.6 and q = 8, the source is
            // tested with 4.8.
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
                // The second run, with solar included, only picks the message: SourceNeedsSolar if
                // solar would make the source sufficient, SourceTooSmall otherwise. *status stays
                // false in both cases.
                const bool mitSolar = m_haus.MitSolar() ? pruefen(true) : false;
                CTsmString name = m_kombiWQuelle.getName();
                // Cuts the name at the "_WQX" marker for display, so "Feld_WQX2" is shown as
                // "Feld". A marker at position 0 is left alone, since cutting there would leave an
                // empty name.
                const qsizetype wqx = name.indexOf(QStringLiteral("_WQX"));
                if (wqx > 0)
                    name = CTsmString(name.left(wqx));
                MsgBoxCaption(mitSolar ? txt::SourceNeedsSolar : txt::SourceTooSmall, name,
                              fw::MB_ICONINFORMATION);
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
        // Errors raised by any step end up here and become a plain false without a message, so
        // callers need not expect a UserException from this method's steps.
        m_auswertung.SetUngueltig();
        return false;
    }
}

bool CKorvexDoc::PruefeWPZuQuelle()
{
    // Nothing is compared in design mode or while the source or the heat pump is not set up; that
    // counts as a match.
    if (m_bDimModus || !m_kombiWQuelle.istInitialisiert() || !m_wpumpe.istInitialisiert())
        return true;
    CWQuelle2* erste = QuelleOderNull(true);
    // -2 stands for "no source" in either position and is passed on to PasstZuQuellenMedium, so it
    // must stay distinct from the real media numbers.
    const int m1 = erste ? erste->getWert(DID_QuellMediumIdx).GetIntVal() : -2;
    const int m2 = m_kombiWQuelle.GetCount() >= 2 && QuelleOderNull(false)
                       ? QuelleOderNull(false)->getWert(DID_QuellMediumIdx).GetIntVal()
                       : -2;
    if (!m_wpumpe.PasstZuQuellenMedium(m1, m2))
        ThrowFehler(txt::HeatPumpAndSourceIncompatible);
    return true;
}

// --- the yearly evaluation ---------------------------------------------------------------------------

bool CKorvexDoc::BerechneAuswertungGeprueft(CKorvexErgebnisse& e, CAuswertDaten& jahr, float strom[12],
                                            uint16_t flags, float wwBedarf)
{
    // The guarded way into the evaluation: the project check runs first, with messages allowed,
    // and a false from it stops here. The local status is not consulted, so an undersized source,
    // already reported by the check, does not block the evaluation.
    try {
        bool status = true;
        if (!CalculateProject(&status, true, false))
            return false;
        BerechneAuswertung(e, jahr, strom, flags, wwBedarf);
        return true;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoEvaluationPossible);
        return false;
    }
}

// --- the design test ---------------------------------------------------------------------------------

unsigned int CKorvexDoc::ReynoldsMeldung(float re)
{
    // Returns a text id, with 0 meaning nothing to report. Both limits are themselves accepted:
    // 799 is too slow, 800 and 5000 give 0, and 5001 is reported as fast.
    if (re < 800.0f)
        return txt::CollectorFlowTooSlow;
    if (re > 5000.0f)
        return txt::CollectorFlowFast;
    return 0;
}

bool CKorvexDoc::CheckReynoldsZahl(bool erste)
{
    try {
        // Asking for the second source without a real combination is an error. It is raised inside
        // the try block, so the caller sees false.
        if (!erste && (!m_kombiWQuelle.istInitialisiert() || m_kombiWQuelle.GetCount() <= 1))
            ThrowFehler(txt::DataMissingOrWrong, u"CKorvexDoc::CheckReynoldsZahl");
        CWQuelle2* quelle = QuelleOderNull(erste);
        // Medium 4 counts as ground in IstErdreich but is exempt from the flow check, which covers
        // media 0, 1 and 6.
        if (quelle && quelle->getWert(DID_QuellMediumIdx).GetIntVal() == 4)
            return true;
        if (!quelle)
            return true;
        const int medium = quelle->getWert(DID_QuellMediumIdx).GetIntVal();
        if (medium != 0 && medium != 1 && medium != 6)
            return true;
        // Tested after the medium, so a source that needs no flow check passes even without a heat
        // pump.
        if (!m_wpumpe.istInitialisiert())
            return false;
        // With direct evaporation the Reynolds number is not looked at.
        if (m_rechnung.IstDirektverdampfung())
            return true;
        if (const unsigned int text = ReynoldsMeldung(quelle->GetReynoldsZahl()))
            MsgBox(text, txt::ProductName, fw::MB_ICONINFORMATION);
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

// --- design data -------------------------------------------------------------------------------------

// --- helpers and checks ------------------------------------------------------------------------------

void CKorvexDoc::CheckVorlaufTempWP()
{
    // Mono and biv systems are exempt from this comparison. CalculateProject covers the flow
    // temperature in more detail later through PruefeMaxVorlaufTemp, outside quiet runs.
    if (m_kombiWQuelle.istInitialisiert() &&
        (m_kombiWQuelle.IstMonoEnergetisch() || m_kombiWQuelle.IstBiValent()))
        return;
    if (!m_haus.istInitialisiert())
        return;
    const float noetig = m_haus.getWert(DID_HeizVorlauf).GetFloatVal();
    const int r = CProjektRechnung::Ganz(noetig, u"CKorvexDoc::CheckVorlaufTempWP");
    int m = 0;
    // An error while finding the pump's maximum flow temperature is replaced by the general
    // TestNotDone message, so the user learns which check failed to run and not an inner detail.
    try {
        m = CProjektRechnung::Ganz(m_wpumpe.getMVT(GetAuslegungsQuellTemp()),
                                   u"CKorvexDoc::CheckVorlaufTempWP");
    } catch (const fw::UserException&) {
        ThrowFehler(txt::TestNotDone, u"CKorvexDoc::CheckVorlaufTempWP");
    }
    // Both sides are whole numbers here and equality passes: 55 needed against a maximum of 55 is
    // accepted, 55 against 50 is reported. The message carries the needed value both as entered
    // and made whole.
    if (static_cast<unsigned int>(r) > static_cast<unsigned int>(m)) {
        CTsmString text;
        text.Format(txt::DesignedFlowTempNeedsHeatPump, static_cast<double>(noetig), r);
        ThrowFehlerText(text);
    }
}

void CKorvexDoc::CheckSolepumpenLstg(bool check)
{
    // The caller passes its interactive state as check, so this advice stays out of quiet runs.
    // The user can also switch it off by setting OPT_WarnDVundSP to 0.
    if (!check || GetOptionsManager()->GetLongOption(OPT_WarnDVundSP) == 0 || !m_wpumpe.istInitialisiert())
        return;
    CWQuelle2* erste = QuelleOderNull(true);
    if (!erste || erste->getWert(DID_QuellMediumIdx).GetIntVal() != 1)
        return;
    // With a combination, both sources must have medium 1; one source of another medium suppresses
    // the advice.
    if (m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.GetCount() > 1) {
        CWQuelle2* zweite = QuelleOderNull(false);
        if (!zweite || zweite->getWert(DID_QuellMediumIdx).GetIntVal() != 1)
            return;
    }
    bool direkt = false;
    unsigned int p = 0;
    try {
        direkt = m_wpumpe.getWert(DID_MedienTyp).GetIntVal() == 3;
        p = m_projekt.getWert(DID_LeistungSP2).GetUIntVal();
    } catch (const fw::UserException&) {
        ThrowFehler(txt::TestNotDone, u"CKorvexDoc::CheckSolepumpenLstg");
    }
    // Advice only: the check continues although the project holds a pump output above 0 that
    // direct evaporation does not use.
    if (direkt && p > 0)
        MsgBox(txt::BrinePumpIgnored, txt::ProductName, fw::MB_ICONINFORMATION);
}

unsigned int CKorvexDoc::BerechneStromAbtauen()
{
    // Runs the full check and a fresh evaluation, so dialogs may appear and the call is not a
    // cheap getter. 0 is returned for failure as well as for a result that rounds to nothing.
    try {
        bool status = true;
        if (!CalculateProject(&status, false, false))
            return 0;
        CKorvexErgebnisse e;
        CAuswertDaten jahr;
        float strom[12];
        BerechneAuswertung(e, jahr, strom, 0, 0.0f);
        // Adding 0.5 before the cut rounds to the nearest whole number: 12.6 becomes 13.1 and then
        // 13, while 0.4 becomes 0.9 and then 0.
        const float v = jahr.AbtauenGeschaetzt + 0.5f;
        // Converting a float that does not fit into unsigned int is undefined in C++, so NaN,
        // infinity and values outside the range are turned into 0 first. 4294967040 is the largest
        // float below 2 to the power of 32.
        if (!std::isfinite(v) || v <= 0.0f || v >= 4294967040.0f)
            return 0;
        return static_cast<unsigned int>(v);
    } catch (const fw::UserException&) {
        return 0;
    }
}

void CKorvexDoc::GetInvestKosten(unsigned int paare[14][2])
{
    // The caller owns the array and must provide all 14 pairs.
    m_projekt.GetInvestKosten(paare);
}

void CKorvexDoc::MonatlicherWWbedarf(float out[12])
{
    m_haus.MonatlicherWWbedarf(out);
}

void CKorvexDoc::UpdateBodenart(const CTsmString& name)
{
    // Without the page there is nothing to update and the name is dropped.
    if (m_pWQ1Page)
        m_pWQ1Page->AddBodenart(name);
}

void CKorvexDoc::OnOptionenChanged(TUpdateHint hint)
{
    m_datenSheet.OnOptionenChanged(hint);
}

bool CKorvexDoc::UpdatePvDaten(bool, bool, const CTsmString&, bool)
{
    return true;
}

// --- the arithmetic's entry points -----------------------------------------------------------------

CWQuelle2* CKorvexDoc::GetWQuelle(bool erste)
{
    return m_rechnung.GetWQuelle(erste);
}

CWQuelle2* CKorvexDoc::QuelleOderNull(bool erste)
{
    // Callers must test the result for null, as CalculateProject and the checks above do before
    // reading a medium or mode.
    return m_rechnung.QuelleOderNull(erste);
}

bool CKorvexDoc::PruefeMaxVorlaufTemp(CWPumpe2* wp, float normHeizlast, float hausVorlauf, float dimVorlauf,
                                      bool mitHausVorlauf, float* maxVorlauf, float* erforderlich,
                                      bool ueberspringen)
{
    // True signals a problem: CalculateProject then shows the two output values as reached and
    // needed flow temperature.
    return m_auslegung.PruefeMaxVorlaufTemp(wp, normHeizlast, hausVorlauf, dimVorlauf, mitHausVorlauf,
                                            maxVorlauf, erforderlich, ueberspringen);
}

void CKorvexDoc::MomentaneVorlaufTemp(uint16_t month, float* out)
{
    m_rechnung.MomentaneVorlaufTemp(month, out);
}

float CKorvexDoc::SolarenHeizanteil()
{
    return m_rechnung.SolarenHeizanteil();
}

float CKorvexDoc::GetAuslegungsQuellTemp()
{
    // CheckVorlaufTempWP wraps this call in a try block, so keep new callers prepared for a
    // UserException.
    return m_auslegung.GetAuslegungsQuellTemp();
}

float CKorvexDoc::WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp)
{
    return m_rechnung.WPLeistungOhneKorr(art, quellTemp, vorlaufTemp);
}

void CKorvexDoc::AktualisiereAuswertung(CKorvexErgebnisse& ergebnisse, uint16_t flags, float wwBedarf)
{
    m_jahr.AktualisiereAuswertung(ergebnisse, flags, wwBedarf);
}

void CKorvexDoc::BerechneAuswertung(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr, float strom[12],
                                    uint16_t flags, float wwBedarf)
{
    // Does not run the project check itself. Callers that cannot rely on a checked project should
    // go through BerechneAuswertungGeprueft.
    m_jahr.BerechneAuswertung(ergebnisse, jahr, strom, flags, wwBedarf);
}

bool CKorvexDoc::PruefeWPLaufzeit(const CKorvexErgebnisse& ergebnisse, bool quiet)
{
    return m_jahr.PruefeWPLaufzeit(ergebnisse, quiet);
}

void CKorvexDoc::SummiereJahr(const CKorvexErgebnisse& ergebnisse, const SJahresEingaben& eingaben,
                              CAuswertDaten& jahr, float strom[12])
{
    // Called on the class and not on m_jahr, so the sum depends on the arguments and not on the
    // document's state. The same holds for korrigiereHybrid2ZS.
    CJahresRechnung::SummiereJahr(ergebnisse, eingaben, jahr, strom);
}

void CKorvexDoc::korrigiereHybrid2ZS(int art, int wpArt, float anteil, float jaz, CAuswertDaten& jahr)
{
    CJahresRechnung::korrigiereHybrid2ZS(art, wpArt, anteil, jaz, jahr);
}

bool CKorvexDoc::PruefeWawaVerluste(unsigned int* textId)
{
    return m_rechnung.PruefeWawaVerluste(textId);
}

void CKorvexDoc::GetDimDaten(int medium, int t, bool parallel, bool alternativ, int anzahl, float* quellTemp,
                             float* vorlaufTemp, float* erforderlich, bool nurVorlauf, CWQuelle2* quelle,
                             float* wwAnteil, bool ohneMischung)
{
    // Results come back through the pointers. The operating mode is passed in as flags, which
    // CalculateProject obtains beforehand from KlassifiziereModus.
    m_auslegung.GetDimDaten(medium, t, parallel, alternativ, anzahl, quellTemp, vorlaufTemp, erforderlich,
                            nurVorlauf, quelle, wwAnteil, ohneMischung);
}

void CKorvexDoc::CirkaKaelteLeistungen(float* q, float* e, CWPumpe2* wp, float vorlauf, float ruecklauf,
                                       float vorlauf2, float quellTemp, CWQuelle2* quelle, float erforderlich,
                                       bool mitSolar, const CTsmString& klimaort)
{
    // q and e are for the whole system as CalculateProject uses them; it multiplies them by the
    // source's share afterwards. It also passes null for wp.
    m_auslegung.CirkaKaelteLeistungen(q, e, wp, vorlauf, ruecklauf, vorlauf2, quellTemp, quelle, erforderlich,
                                      mitSolar, klimaort);
}

int CKorvexDoc::GetWawaNachheizTemp(int speicherTyp, int unbenutzt, int reduktion)
{
    return m_rechnung.GetWawaNachheizTemp(speicherTyp, unbenutzt, reduktion);
}

void CKorvexDoc::GetKlimaortBild(CTsmString& pfad)
{
    m_rechnung.GetKlimaortBild(pfad);
}

float CKorvexDoc::MinVolStromSole2(bool erste)
{
    return m_auslegung.MinVolStromSole2(erste);
}

float CKorvexDoc::MinVolStromSole(bool erste, float dichte, float cp, float innen, float viskositaet, int art)
{
    return m_auslegung.MinVolStromSole(erste, dichte, cp, innen, viskositaet, art);
}

bool CKorvexDoc::IstUserQuellTemp(bool erste)
{
    return m_rechnung.IstUserQuellTemp(erste);
}

bool CKorvexDoc::MitFesterVorlaufTemp()
{
    return m_rechnung.MitFesterVorlaufTemp();
}

float CKorvexDoc::GetSperrStunden()
{
    return m_rechnung.GetSperrStunden();
}
