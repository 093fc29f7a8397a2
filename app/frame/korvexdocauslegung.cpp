// The design test of the heat source, the design assistant with its hand-over of the design, and
// the figures of the plant expenditure factor.
#include "korvexdoc.h"

#include "datenpagefabrik.h"
#include "korvexapp.h"
#include "kvxdatenpage.h"
#include "mainframe.h"

#include <app/models/auswertrechnung.h>
#include <app/models/haus2.h>
#include <app/models/wqberechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/pv.h>
#include <datalib/korvexdatenid.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmvariant.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <cmath>
#include <memory>

namespace {
constexpr const char16_t* kEwtsNichtMoeglich = u"Auslegungstest für EWTS-Sonden nicht möglich";

// Values are addressed by bare numbers throughout this file. The cast checks nothing, so a
// mistyped number compiles and simply names another value.
TKorvexDatenID id(unsigned int n)
{
    return static_cast<TKorvexDatenID>(n);
}

// Sets a number in the value's own type, so that it is stored as it was.
void SetzeZahl(CTsmwert& wert, int zahl)
{
    switch (wert.GetTsmType()) {
    case TSM_FLOAT:
        wert = static_cast<float>(zahl);
        break;
    case TSM_INT:
        wert = zahl;
        break;
    case TSM_LONG:
        wert = static_cast<long>(zahl);
        break;
    // Unlisted types are assigned as unsigned int, so a negative number would wrap round here. The
    // callers in this file pass 50, 10 and 19.
    default:
        wert = static_cast<unsigned int>(zahl);
        break;
    }
}

// A number of any stored type.
float ZahlVon(const CTsmVariant& v)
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
    // A text or any other unlisted type counts as 0, so a caller cannot tell such an entry from a
    // zero that was typed in.
    default:
        return 0.0f;
    }
}

// Together with Alternativ this covers modes 0 and 2 to 8 without overlap. Mode 1 is in neither,
// and the design test then takes its temperature from the house instead of value 284.
bool Parallel(int mode)
{
    return mode == 0 || mode == 2 || mode == 5 || mode == 6 || mode == 7 || mode == 8;
}

bool Alternativ(int mode)
{
    return mode == 3 || mode == 4;
}

} // namespace

// --- the design test -----------------------------------------------------------------------------

bool CKorvexDoc::PruefeTestMedium(int medium, bool quiet)
{
    // Only media 0 and 1 can be tested. Media 2, 3 and 6 are refused with a box, or silently when
    // quiet; any other number raises an error even when quiet, which the callers' catch blocks
    // turn into a failed test.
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
            MsgBoxText(CTsmString(kEwtsNichtMoeglich), txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    default:
        ThrowFehler(txt::SwitchWrong, u"KorvexDoc::AuslegungTestWQuelle");
    }
}

// Brings both kinds of source to one length and one area. Three probes of 80 give a test length of
// 240, an area of 1 and the temperature for depth 80, not 240. Any medium other than 0 keeps its
// length and area and gets temperature 0.
void CKorvexDoc::TestMasse(int medium, float laenge, unsigned int kreise, float flaeche, float* testLaenge,
                           float* testFlaeche, float* sondenTemp)
{
    *sondenTemp = 0.0f;
    if (medium == 0) {
        // Probes: every probe of the length; the temperature of one probe's depth.
        *testLaenge = laenge * static_cast<float>(kreise);
        *testFlaeche = 1.0f;
        // Converting a negative or too large float to unsigned int is undefined in C++, so the
        // length is bounded first. The limit is the largest float below 2^32. A NaN fails both
        // comparisons and also becomes depth 0.
        const float tiefe = laenge > 0.0f && laenge < 4294967040.0f ? laenge : 0.0f;
        *sondenTemp = CWQuelle2::GetSondenTemp(static_cast<unsigned int>(tiefe),
                                               m_haus.getWert(id(206)).GetStringVal());
    } else {
        *testLaenge = laenge;
        *testFlaeche = flaeche;
    }
}

// Tests a source with the values stored in its model, whereas DoAuslegungTestWQ takes the entries
// of the pages. A null source, a refused medium and a raised error all end in false; quiet only
// suppresses the boxes. Read werte only after true, since a failure can leave it untouched or
// partly filled.
bool CKorvexDoc::getAuslegungsTestwerte(CWQuelle2* quelle, bool quiet, SAuslegungsTest& werte)
{
    try {
        if (!quelle)
            ThrowFehler(0);
        const int medium = quelle->getWert(id(261)).GetIntVal();
        if (!PruefeTestMedium(medium, quiet))
            return false;
        float laenge = 0.0f, flaeche = 0.0f, sondenTemp = 0.0f;
        TestMasse(medium, ZahlVon(quelle->getWert(id(271))), quelle->getWert(id(280)).GetUIntVal(),
                  ZahlVon(quelle->getWert(id(270))), &laenge, &flaeche, &sondenTemp);
        const int mode = quelle->getWert(id(283)).GetIntVal();
        // Modes with a switching point use the source's value 284; mode 1 uses the house's
        // standard outdoor temperature. The cast cuts towards zero, so -12.5 becomes -12.
        const int t = Parallel(mode) || Alternativ(mode)
                          ? quelle->getWert(id(284)).GetIntVal()
                          : static_cast<int>(m_haus.GetNormAussenTemp().GetFloatVal());
        return calcAuslegungsTestwerte(
            quelle, medium, quelle->getWert(id(275)).GetIntVal(), quelle->getWert(id(276)).GetIntVal(),
            laenge, flaeche, quelle->getWert(id(280)).GetUIntVal(), quelle->getWert(id(262)).GetFloatVal(),
            sondenTemp, mode, t, quelle->getWert(id(268)).GetFloatVal(), quelle->getWert(id(318)).GetIntVal(),
            quiet, werte);
    } catch (const fw::UserException&) {
        if (!quiet)
            FehlerMsg(txt::TestNotDone, u"KorvexDoc::getAuslegungsTestwerte");
        return false;
    }
}

// Works out the two cooling figures q and e twice, without and with the solar share, and tests the
// source with each pair. Both test entry points end here. The result is emptied first, so an error
// part way leaves the remaining fields at their defaults.
bool CKorvexDoc::calcAuslegungsTestwerte(CWQuelle2* quelle, int medium, int lage, int richtung, float laenge,
                                         float flaeche, unsigned int kreise, float leitfaehigkeit, float,
                                         int mode, int t, float rohr, int sondenart, bool quiet,
                                         SAuslegungsTest& werte)
{
    try {
        werte = SAuslegungsTest{};
        float quellTemp = 0.0f, vorlauf = 0.0f, erforderlich = 0.0f, wwAnteil = 0.0f;
        // The design point comes first: source temperature, flow temperature and required output
        // from here feed both runs of CirkaKaelteLeistungen below.
        GetDimDaten(medium, t, Parallel(mode), Alternativ(mode), static_cast<int>(m_wpumpe.GetAnzahl()),
                    &quellTemp, &vorlauf, &erforderlich, false, quelle, &wwAnteil, true);
        const float ruecklauf = m_haus.getWert(id(252)).GetFloatVal();
        const CTsmString klima = m_haus.getWert(id(206)).GetStringVal();
        const bool direkt = IstDirektverdampfung();
        // The part of the load that falls on this source. With a share of 0.5, a q of 8 is tested
        // as 4.
        const float anteil = CAuswertManager::GetQuellenAnteil(&m_kombiWQuelle, quelle, &m_haus, direkt);
        float q = 0.0f, e = 0.0f;
        CirkaKaelteLeistungen(&q, &e, nullptr, vorlauf, ruecklauf, vorlauf, quellTemp, quelle, erforderlich,
                              false, klima);
        q *= anteil;
        e *= anteil;
        werte.ohneSolar = quelle->TesteWQuelle(medium, q, e, direkt, klima, laenge, flaeche, leitfaehigkeit,
                                               lage, richtung, -1);
        // These figures need q and e of the run without solar, so they must be taken before the
        // second run overwrites both.
        werte.mse = quelle->GetMSE(medium, q, laenge, flaeche, klima, rohr, direkt);
        werte.mseGrenze =
            quelle->GetMSEGrenze(medium, leitfaehigkeit, lage, richtung, klima, rohr, direkt, sondenart);
        werte.eje = CWQBerechnung::GetEJE(medium, e, laenge, flaeche);
        werte.ejeGrenze = CWQBerechnung::GetEJEGrenze(medium, leitfaehigkeit, lage, richtung);
        // Only the solar flag differs from the first run. The call writes fresh values for the
        // whole load into q and e, so the share has to be applied again.
        CirkaKaelteLeistungen(&q, &e, nullptr, vorlauf, ruecklauf, vorlauf, quellTemp, quelle, erforderlich,
                              true, klima);
        q *= anteil;
        e *= anteil;
        werte.mitSolar = quelle->TesteWQuelle(medium, q, e, direkt, klima, laenge, flaeche, leitfaehigkeit,
                                              lage, richtung, -1);
        werte.ejeSolar = CWQBerechnung::GetEJE(medium, e, laenge, flaeche);
        Q_UNUSED(kreise);
        return true;
    } catch (const fw::UserException&) {
        if (!quiet)
            FehlerMsg(txt::TestNotDone, u"KorvexDoc::calcAuslegungsTestwerte");
        return false;
    }
}

// Tests what is typed into the two source pages, even before it is saved. Everything else comes
// from the models, which is why the checks up front insist on saved data there. False means
// refused or failed, true that the figures were calculated, not that the source is large enough.
bool CKorvexDoc::DoAuslegungTestWQ(CKvxDatenPage* seite1, CKvxDatenPage* seite2, SAuslegungsTest* ergebnis)
{
    try {
        if (!m_haus.istInitialisiert() || !m_kombiWQuelle.istInitialisiert() ||
            !m_wpumpe.istInitialisiert() || !seite1 || !seite2) {
            MsgBox(txt::DesignTestNeedsComponents, txt::ProductName, fw::MB_ICONINFORMATION);
            return false;
        }
        // The calculation reads m_haus and not the page, so unsaved building entries would be
        // ignored. The user is taken to that page instead.
        if (m_pHausPage && m_pHausPage->IsModified()) {
            MsgBox(txt::SaveBuildingDataFirst, txt::ProductName, fw::MB_ICONINFORMATION);
            m_datenSheet.SetActivePageByID(DPID_HAUS);
            return false;
        }
        if (GetApp() && GetApp()->CheckStammdatenGespeichert())
            return false;
        // With two sources the share of each is derived from the stored combined source, so all
        // four source pages must exist and be saved. A missing page raises an error and ends in
        // the box of the catch block.
        if (m_kombiWQuelle.GetCount() > 1) {
            if (!m_pWQ1Page || !m_pWQ2Page || !m_pWQ1Page2 || !m_pWQ2Page2)
                ThrowFehler(0);
            if (m_pWQ1Page->IsModified() || m_pWQ1Page2->IsModified()) {
                MsgBox(txt::SaveSourcePage1First, txt::ProductName, fw::MB_ICONINFORMATION);
                return false;
            }
            if (m_pWQ2Page->IsModified() || m_pWQ2Page2->IsModified()) {
                MsgBox(txt::SaveSourcePage2First, txt::ProductName, fw::MB_ICONINFORMATION);
                return false;
            }
        }
        if (!seite1->CheckEingaben())
            return false;
        CTsmVariant v;
        // Every call returns a reference to the same v. Convert the result to a number before
        // asking for the next entry, or it will hold that entry's value.
        const auto eingabe = [&v](CKvxDatenPage* page, unsigned int valueId) -> const CTsmVariant& {
            page->GetEingabe(valueId, v);
            return v;
        };
        const int medium = static_cast<int>(ZahlVon(eingabe(seite1, 261)));
        if (!m_wpumpe.PasstZuQuellenMedium(medium, -2)) {
            FehlerMsg(txt::HeatPumpAndSourceIncompatible);
            return false;
        }
        const auto kreiseZahl = ZahlVon(eingabe(seite1, 280));
        // A zero or negative entry becomes 0, because converting a negative float to unsigned int
        // is undefined. Fractions are cut, so 2.9 gives 2.
        const unsigned int kreise = kreiseZahl > 0.0f ? static_cast<unsigned int>(kreiseZahl) : 0u;
        const float leitfaehigkeit = ZahlVon(eingabe(seite1, 262));
        const int lage = static_cast<int>(ZahlVon(eingabe(seite1, 275)));
        const int richtung = static_cast<int>(ZahlVon(eingabe(seite1, 276)));
        const float rohr = ZahlVon(eingabe(seite2, 268));
        if (!PruefeTestMedium(medium, false))
            return false;
        const float laenge = ZahlVon(eingabe(seite1, 271));
        // The area is read for medium 1 only. For probes TestMasse sets its own area of 1, so the
        // 0 given here has no effect.
        const float flaeche = medium == 1 ? ZahlVon(eingabe(seite1, 270)) : 0.0f;
        float testLaenge = 0.0f, testFlaeche = 0.0f, sondenTemp = 0.0f;
        TestMasse(medium, laenge, kreise, flaeche, &testLaenge, &testFlaeche, &sondenTemp);
        const int mode = static_cast<int>(ZahlVon(eingabe(seite2, 283)));
        const int t = Parallel(mode) || Alternativ(mode)
                          ? static_cast<int>(ZahlVon(eingabe(seite2, 284)))
                          : static_cast<int>(m_haus.GetNormAussenTemp().GetFloatVal());
        // The return value is not used, so the outcome of the flow check does not stop the test.
        CheckReynoldsZahl(true);
        if (m_kombiWQuelle.GetCount() > 1)
            CheckReynoldsZahl(false);
        CWQuelle2* erste = QuelleOderNull(true);
        const int sondenart = erste ? erste->getWert(id(318)).GetIntVal() : 0;
        SAuslegungsTest werte;
        if (!calcAuslegungsTestwerte(seite1->GetWQuelle(), medium, lage, richtung, testLaenge, testFlaeche,
                                     kreise, leitfaehigkeit, sondenTemp, mode, t, rohr, sondenart, false,
                                     werte))
            return false;
        // The caller may pass null when only success matters; the target is written only after a
        // complete calculation.
        if (ergebnis)
            *ergebnis = werte;
        return true;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::TestNotDone, u"KorvexDoc::AuslegungTestWQuelle");
        return false;
    }
}

// --- the design assistant ------------------------------------------------------------------------

void CKorvexDoc::DoDimensionierung(int)
{
    // The assistant runs modally on the project's own models and page slots. The checks come
    // before anything is changed, so each early return leaves pages and design mode as they were.
    if (!m_projekt.IstAenderbar(true))
        return;
    const auto gesetzt = [this](unsigned int valueId) {
        return !m_projekt.getWert(id(valueId)).GetStringVal().isEmpty();
    };
    // The heat pump is not demanded here, since it is a result of the design: BroadcastWPDimDaten
    // enters it as value 458.
    if (!gesetzt(457) || !gesetzt(460) || !gesetzt(459) || !m_haus.istInitialisiert() ||
        !m_tarif.istInitialisiert() || !m_kombiWQuelle.istInitialisiert()) {
        MsgBox(txt::DesignNeedsComponents, txt::ProductName, fw::MB_ICONINFORMATION);
        return;
    }
    if (m_kombiWQuelle.GetCount() > 1) {
        MsgBox(txt::CombinedSourcesCannotBeDesigned, txt::ProductName, fw::MB_ICONINFORMATION);
        return;
    }
    // The project's pages are deleted below, and unsaved entries would go with them.
    if (IstDatenSeiteGeaendert(true, nullptr)) {
        MsgBox(txt::CloseDataPagesFirst, txt::ProductName, fw::MB_ICONINFORMATION);
        return;
    }
    // Has to be set before the assistant runs, because both Broadcast methods raise an error
    // outside design mode.
    m_bDimModus = true;
    bool fertig = false;
    auto wizard = std::make_unique<CKvxDatenSheet>(GetProjektName(), GetMainFrame(), 0);
    try {
        // The assistant puts its pages into the same member slots as the normal data sheet, so the
        // old pages must be gone before the slots are filled again.
        DeleteDatenPages(&m_datenSheet);
        wizard->SetDokument(this);
        const CTsmString projekt = GetProjektName();
        // Creates a page, enters it in its slot and adds it to the assistant. A page the factory
        // does not deliver raises an error, which ends the design with the abort message.
        const auto neu = [this, &wizard](int pageId, CKvxDatenPage** slot) {
            *slot = CDatenPageFabrik::Neu(pageId, this, true, true);
            if (!*slot)
                ThrowFehler(0);
            wizard->AddPage(*slot);
        };
        neu(DPID_HAUS, &m_pHausPage);
        neu(DPID_WW, &m_pWWPage);
        neu(DPID_TARIF, &m_pTarifPage);
        neu(DPID_WQ1, &m_pWQ1Page);
        neu(DPID_DIM, &m_pDimPage);
        m_pHausPage->Init(m_haus.getName(), projekt);
        m_pWWPage->Init(m_haus.getName(), projekt);
        m_pTarifPage->Init(m_tarif.getName(), projekt);
        m_pWQ1Page->Init(GetWQuellenName(true), projekt);
        m_pDimPage->SetPageCaption(projekt);
        wizard->SetWizardMode();
        wizard->SetSizeOfLargestPage();
        // Stays false after a cancel or an error; the steps after the cleanup depend on it.
        fertig = wizard->DoModal() == fw::PropertySheet::ID_WIZFINISH;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::DesignAborted);
    } catch (const std::exception& e) {
        FehlerMsgText(CTsmString(QString::fromLocal8Bit(e.what())));
        FehlerMsg(txt::DesignAborted);
    }
    // The assistant's pages go with it; design mode ends on every way out.
    try {
        // An error while deleting is swallowed so that the lines below still run. Otherwise the
        // document would remain in design mode.
        DeleteDatenPages(wizard.get());
    } catch (const fw::UserException&) {
    }
    wizard.reset();
    m_bDimModus = false;
    try {
        // The project view and the open sheet are refreshed after a cancel too, since the normal
        // pages were deleted at the start.
        UpdateProjektBearbeiten(70);
        if (m_datenSheet.hasWindow()) {
            m_datenSheet.UpdatePageDaten2(70);
            // Only a finished design sends the user on to check the pump powers; otherwise the
            // main window just comes to the front.
            if (fertig) {
                MsgBox(txt::CheckPumpPowers, txt::ProductName, fw::MB_ICONINFORMATION);
                OnEditDatenPage(8);
            } else if (GetMainFrame()) {
                GetMainFrame()->raise();
            }
        }
    } catch (const fw::UserException&) {
    }
    m_bDimModus = false;
}

void CKorvexDoc::BroadcastDimDaten(float erforderlich, const CTsmString& wpumpe, unsigned int anzahl,
                                   int medium, const SQuellenMasse& masse, int mode, int dimPunkt, int tvt,
                                   int quellFlag, bool save)
{
    // Takes a finished design into project, house and source. The order matters: the heat pump
    // goes first, because that step writes project value 479, which SetDimDaten receives further
    // down.
    if (!m_bDimModus)
        ThrowFehler(txt::NotInDesignMode, u"CKorvexDoc::BroadcastDimDaten");
    BroadcastWPDimDaten(wpumpe, anzahl, medium, 0, CTsmString(), save, true);
    m_projekt.SaveWert(id(520), CTsmVariant(medium == 3 ? 1.14f : 1.075f), save ? 1 : 0);
    // Written only for a pump with 414 set; for any other pump the project keeps its values 467
    // and 511.
    if (m_wpumpe.getWert(id(414)).GetBoolVal()) {
        m_projekt.SaveWert(id(467), CTsmVariant(0u), save ? 1 : 0);
        m_projekt.SaveWert(id(511), CTsmVariant(false), save ? 1 : 0);
    }
    // Value 389 applies to one pump: 1.5 with two pumps gives 3.0.
    const float strom = m_wpumpe.getWert(id(389)).GetFloatVal() * static_cast<float>(anzahl);
    const float vorlauf = m_haus.getWert(id(180)).GetFloatVal();
    const float ruecklauf = m_haus.getWert(id(181)).GetFloatVal();
    float quellTemp = 0.0f;
    // The source temperature at which the pump's output is taken. Medium 5 uses the house's value
    // 199, the others a fixed figure. An unknown medium raises an error only here, after the pump
    // has already been entered in the project, and nothing is rolled back.
    switch (medium) {
    case 0:
    case 1:
    case 4:
    case 6:
        quellTemp = 0.0f;
        break;
    case 2:
        quellTemp = 2.0f;
        break;
    case 3:
        quellTemp = 10.0f;
        break;
    case 5:
        quellTemp = static_cast<float>(m_haus.getWert(id(199)).GetUIntVal());
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::BroadcastDimDaten");
    }
    float quellLeistung = 0.0f;
    // Must run before SetDimDaten, which is given quellLeistung to size the source.
    m_wpumpe.WPLeistung(0, quellTemp, 35.0f, vorlauf, ruecklauf, quellLeistung, 0.0f, erforderlich);
    m_haus.SaveWert(id(242), CTsmVariant(CHaus2::GetStdMinRuecklaufTemp()), save ? 1 : 0);
    m_projekt.SaveWert(id(540), CTsmVariant(tvt), save ? 1 : 0);
    m_kombiWQuelle.SetDimDaten(medium, masse.sondenLaenge, masse.anzahl, masse.rohrAussen, masse.flaeche,
                               masse.kollektorLaenge, mode, dimPunkt,
                               m_projekt.getWert(id(479)).GetFloatVal(), quellLeistung, strom,
                               m_wpumpe.getWert(id(388)).GetIntVal(), quellFlag, save);
    if (IPv::IstGeladen())
        UpdatePvDaten(true, true, CTsmString(), false);
    // The views are told last, once project, house and source all hold the new design.
    UpdateAllViews(nullptr, 21);
}

void CKorvexDoc::BroadcastWPDimDaten(const CTsmString& wpumpe, unsigned int anzahl, int, int,
                                     const CTsmString&, bool, bool saveProjekt)
{
    // Enters pump and count in the project and copies the pump's figures to it. Name and count are
    // saved at once; saveProjekt decides only whether the whole set of project values is saved at
    // the end.
    if (!m_bDimModus)
        ThrowFehler(txt::NotInDesignMode, u"CKorvexDoc::BroadcastWPDimDaten");
    // Evaluations made with the former pump no longer hold, so they are discarded before the
    // project changes.
    CAuswertManager::SetAlleUngueltig();
    if (!SetProjektDaten(458, wpumpe, true))
        ThrowFehler(txt::HeatPumpNotTakenIntoProject, wpumpe);
    if (!SetProjektDaten2(491, anzahl, true))
        ThrowFehler(txt::HeatPumpCountNotTaken, wpumpe);
    const auto wp = [this](unsigned int valueId) { return m_wpumpe.getWert(id(valueId)); };
    // From here on the values are plainly assigned to the project; the save further down stores
    // them when saveProjekt is set.
    m_projekt.getWert(id(479)) = wp(381).GetFloatVal();
    m_projekt.getWert(id(485)) = wp(396).GetFloatVal();
    const unsigned int zkwt = wp(406).GetUIntVal();
    // A pump value of 0 is entered in the project as 3; any other value is taken over unchanged.
    m_projekt.getWert(id(533)) = zkwt == 0 ? 3u : zkwt;
    // Per-pump figures are multiplied by the count: 60 with two pumps gives 120. Values 478 and
    // 512 both start from the same product.
    m_projekt.getWert(id(477)) = wp(382).GetUIntVal() * anzahl;
    m_projekt.getWert(id(478)) = wp(384).GetUIntVal() * anzahl;
    m_projekt.getWert(id(512)) = wp(384).GetUIntVal() * anzahl;
    m_projekt.getWert(id(513)) = m_projekt.getWert(id(474)).GetUIntVal();
    // A notice only; the design goes on. The cast to int keeps the comparison signed, as a
    // negative limit would otherwise turn into a huge unsigned number.
    if (m_haus.getWert(id(188)).GetIntVal() == 1 &&
        static_cast<int>(m_haus.getWert(id(190)).GetUIntVal()) > GetWawaNachheizTemp(0, 0, -1))
        MsgBox(txt::HotWaterNeedsReheating, txt::ProductName, fw::MB_ICONINFORMATION);
    if (saveProjekt)
        CTsmdatenProvider::get().save(CTsmdatenProvider::get().getWerte(m_projekt.getName()), 1);
    UpdateAllViews(nullptr, 22);
    UpdateAllViews(nullptr, 35);
}

// --- the expenditure factor -------------------------------------------------------------------------

bool CKorvexDoc::BerechneAufwandszahlDaten(SAufwandszahlDaten& d)
{
    // Evaluates the project as it stands and then once more under reference conditions, filling d
    // from both. A bivalent source returns false with d untouched. The caller must set d.wpArt
    // beforehand, because it is read here and not written. Errors pass through to the caller.
    if (m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.IstBiValent())
        return false;
    CKorvexErgebnisse e;
    CAuswertDaten jahr;
    float strom[12];
    BerechneAuswertung(e, jahr, strom, 0, 0.0f);
    bool solarHeizung = false, solarWW = false, solarErde = false;
    if (m_haus.MitSolar()) {
        solarHeizung = m_haus.HatSolarWohin(2);
        solarWW = m_haus.HatSolarWohin(1);
        solarErde = m_haus.HatSolarWohin(3);
    }
    CWQuelle2* erste = QuelleOderNull(true);
    // Without a first source the calculation goes on with mode 1.
    const int mode = erste ? erste->getWert(id(283)).GetIntVal() : 1;
    const unsigned int solarPumpe = m_projekt.getWert(id(484)).GetUIntVal();
    const int wwModus = m_haus.getWert(id(188)).GetIntVal();
    d.wwModus = static_cast<float>(wwModus);
    CTsmString liste;
    // The two calls differ only in the pair of flags near the end: true, false gives the heating
    // figure and false, true the hot water figure.
    d.jazHeizung = CAuswertRechnung::BerechneJahresarbeitszahl(jahr, 1, 1, mode, solarHeizung, solarWW,
                                                               solarErde, 0, 0.0f, wwModus, solarPumpe, liste,
                                                               d.wpArt, 0.0f, true, false, false);
    d.jazWarmwasser = CAuswertRechnung::BerechneJahresarbeitszahl(jahr, 1, 1, mode, solarHeizung, solarWW,
                                                                  solarErde, 0, 0.0f, wwModus, solarPumpe,
                                                                  liste, d.wpArt, 0.0f, false, true, false);
    d.wert621 = 0.0f;
    d.wert9 = -1.0f;
    d.wwVerluste = m_haus.GetMonatsWWVerluste() * 12.0f;
    d.zahl17 = jahr.Zahl17;
    d.stromHeizungspumpe = jahr.StromHeizungspumpe;
    d.heizEnergie = jahr.Zahl16 + jahr.Zahl15 + jahr.Zahl13 + jahr.StromQuellenpumpe +
                    jahr.HeizElEnergieJahr + jahr.StromHeizungspumpe + jahr.Zahl17;
    d.wwEnergie = jahr.WWElEnergieJahr;
    // Decides where the additional heat counts. Modes 0, 1, 3, 5 and 7 add it to heating and hot
    // water. Modes 2, 4, 6 and 8 never add it to heating, and to hot water only when wwModus is 2;
    // mode 2 with wwModus 1 adds nothing.
    if (mode == 0 || mode == 1 || mode == 3 || mode == 5 || mode == 7) {
        d.heizEnergie += jahr.HeizWaermeZE;
        d.wwEnergie += jahr.WWWaermeZE;
    } else if ((mode == 2 || mode == 4 || mode == 6 || mode == 8) && wwModus == 2) {
        d.wwEnergie += jahr.WWWaermeZE;
    }
    // A stored value of 2200 gives 100 here and a hot water demand of 1250 below. Losses under 0.1
    // are then replaced by a tenth of that demand, 125, unless wwModus is 2.
    const float v = static_cast<float>(m_haus.getWert(id(200)).GetUIntVal()) / 22.0f;
    d.intern = v;
    d.wwBedarf = v * 12.5f;
    if (wwModus != 2 && d.wwVerluste < 0.1f)
        d.wwVerluste = d.wwBedarf * 0.1f;

    // The reference run at the reference place, with the house's four values restored on every way.
    struct Gesichert {
        TKorvexDatenID id;
        std::shared_ptr<CTsmwert> wert;
        CTsmVariant inhalt;
    };
    std::vector<Gesichert> gesichert;
    // The order counts: the restoring code takes the fourth entry as value 199.
    for (unsigned int valueId : {206u, 190u, 202u, 199u}) {
        const auto& w = m_haus.getWert(id(valueId));
        // The cast copies just the variant part, the content; restoring writes back the same part.
        gesichert.push_back({id(valueId), nullptr, static_cast<const CTsmVariant&>(w)});
    }
    // Puts the house back and discards the evaluation, whose results still belong to the reference
    // conditions. It must run after the reference calculation on success as well as on error.
    const auto wiederherstellen = [&]() {
        for (const Gesichert& g : gesichert)
            static_cast<CTsmVariant&>(m_haus.getWert(g.id)) = g.inhalt;
        m_haus.SaveWert(id(199), gesichert[3].inhalt, 1);
        m_auswertung.SetUngueltig();
    };
    try {
        CTsmString ort = CTsmString::languageText(txt::ReferenceClimatePlace);
        // A result starting with "Msg: " or an empty one counts as a missing text, and a fixed
        // place name steps in. The library marker is appended in either case.
        if (ort.startsWith(QStringLiteral("Msg: ")) || ort.isEmpty())
            ort = CTsmString(u"Potsdam 14xxx (D)");
        ort += QStringLiteral(" ") + CTsmString::languageText(txt::LibraryMarker);
        m_haus.getWert(id(206)) = ort;
        SetzeZahl(m_haus.getWert(id(190)), 50);
        SetzeZahl(m_haus.getWert(id(202)), 10);
        SetzeZahl(m_haus.getWert(id(199)), 19);
        // The house values were changed directly, so the evaluation has to be marked invalid
        // before it can be calculated for the reference place.
        m_auswertung.SetUngueltig();
        // With the demand of 1250 and losses of 125 from above this is 1375 / 360, about 3.82.
        // Without hot water (wwModus 0) it is 0.
        const float ww = wwModus != 0 ? (d.wwBedarf + d.wwVerluste) / 360.0f : 0.0f;
        CKorvexErgebnisse re;
        CAuswertDaten rj;
        BerechneAuswertung(re, rj, strom, 0, ww);
        // The house is restored before the results are read; they lie in the local rj and are not
        // affected.
        wiederherstellen();
        d.referenzHeizwaerme = rj.HeizWaermeWP + rj.HeizWaermeZE;
        d.referenzSolar = rj.SolarWWJahr + rj.SolarHeizJahr;
    } catch (...) {
        // Catches every kind of exception, so the user's house never keeps the reference values,
        // and then passes the error on.
        wiederherstellen();
        throw;
    }
    return true;
}
