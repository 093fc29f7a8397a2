// The design test of the heat source as the pages ask for it, the design assistant with its hand-over
// of the design, and the figures of the plant expenditure factor.
#include "korvexdoc.h"

#include "datenpagefabrik.h"
#include "korvexapp.h"
#include "kvxdatenpage.h"
#include "mainframe.h"

#include <app/models/haus2.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/pv.h>
#include <datalib/korvexdatenid.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmvariant.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <memory>

// --- the design test -----------------------------------------------------------------------------

bool CKorvexDoc::getAuslegungsTestwerte(CWQuelle2* quelle, bool quiet, SAuslegungsTest& werte)
{
    return m_test.getAuslegungsTestwerte(quelle, quiet, werte);
}

bool CKorvexDoc::DoAuslegungTestWQ(CKvxDatenPage* seite1, CKvxDatenPage* seite2, SAuslegungsTest* ergebnis)
{
    try {
        if (!m_haus.istInitialisiert() || !m_kombiWQuelle.istInitialisiert() ||
            !m_wpumpe.istInitialisiert() || !seite1 || !seite2) {
            MsgBox(txt::DesignTestNeedsComponents, txt::ProductName, fw::MB_ICONINFORMATION);
            return false;
        }
        if (m_pHausPage && m_pHausPage->IsModified()) {
            MsgBox(txt::SaveBuildingDataFirst, txt::ProductName, fw::MB_ICONINFORMATION);
            m_datenSheet.SetActivePageByID(DPID_HAUS);
            return false;
        }
        if (GetApp() && GetApp()->CheckStammdatenGespeichert())
            return false;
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
        const auto eingabe = [&v](CKvxDatenPage* page, unsigned int valueId) -> const CTsmVariant& {
            page->GetEingabe(valueId, v);
            return v;
        };
        const int medium = static_cast<int>(CAuslegungsTest::ZahlVon(eingabe(seite1, 261)));
        if (!m_wpumpe.PasstZuQuellenMedium(medium, -2)) {
            FehlerMsg(txt::HeatPumpAndSourceIncompatible);
            return false;
        }
        const auto kreiseZahl = CAuslegungsTest::ZahlVon(eingabe(seite1, 280));
        const unsigned int kreise = kreiseZahl > 0.0f ? static_cast<unsigned int>(kreiseZahl) : 0u;
        const float leitfaehigkeit = CAuslegungsTest::ZahlVon(eingabe(seite1, 262));
        const int lage = static_cast<int>(CAuslegungsTest::ZahlVon(eingabe(seite1, 275)));
        const int richtung = static_cast<int>(CAuslegungsTest::ZahlVon(eingabe(seite1, 276)));
        const float rohr = CAuslegungsTest::ZahlVon(eingabe(seite2, 268));
        if (!m_test.PruefeTestMedium(medium, false))
            return false;
        const float laenge = CAuslegungsTest::ZahlVon(eingabe(seite1, 271));
        const float flaeche = medium == 1 ? CAuslegungsTest::ZahlVon(eingabe(seite1, 270)) : 0.0f;
        float testLaenge = 0.0f, testFlaeche = 0.0f, sondenTemp = 0.0f;
        m_test.TestMasse(medium, laenge, kreise, flaeche, &testLaenge, &testFlaeche, &sondenTemp);
        const int mode = static_cast<int>(CAuslegungsTest::ZahlVon(eingabe(seite2, 283)));
        const int t = CAuslegungsTest::Parallel(mode) || CAuslegungsTest::Alternativ(mode)
                          ? static_cast<int>(CAuslegungsTest::ZahlVon(eingabe(seite2, 284)))
                          : static_cast<int>(m_haus.GetNormAussenTemp().GetFloatVal());
        CheckReynoldsZahl(true);
        if (m_kombiWQuelle.GetCount() > 1)
            CheckReynoldsZahl(false);
        CWQuelle2* erste = QuelleOderNull(true);
        const int sondenart = erste ? erste->getWert(DID_Sondenart).GetIntVal() : 0;
        SAuslegungsTest werte;
        if (!m_test.calcAuslegungsTestwerte(seite1->GetWQuelle(), medium, lage, richtung, testLaenge,
                                            testFlaeche, kreise, leitfaehigkeit, sondenTemp, mode, t, rohr,
                                            sondenart, false, werte))
            return false;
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
    if (!m_projekt.IstAenderbar(true))
        return;
    const auto gesetzt = [this](TKorvexDatenID valueId) {
        return !m_projekt.getWert(valueId).GetStringVal().isEmpty();
    };
    if (!gesetzt(DID_Haus) || !gesetzt(DID_Tarif) || !gesetzt(DID_WQuelle) || !m_haus.istInitialisiert() ||
        !m_tarif.istInitialisiert() || !m_kombiWQuelle.istInitialisiert()) {
        MsgBox(txt::DesignNeedsComponents, txt::ProductName, fw::MB_ICONINFORMATION);
        return;
    }
    if (m_kombiWQuelle.GetCount() > 1) {
        MsgBox(txt::CombinedSourcesCannotBeDesigned, txt::ProductName, fw::MB_ICONINFORMATION);
        return;
    }
    if (IstDatenSeiteGeaendert(true, nullptr)) {
        MsgBox(txt::CloseDataPagesFirst, txt::ProductName, fw::MB_ICONINFORMATION);
        return;
    }
    m_bDimModus = true;
    bool fertig = false;
    auto wizard = std::make_unique<CKvxDatenSheet>(GetProjektName(), GetMainFrame(), 0);
    try {
        DeleteDatenPages(&m_datenSheet);
        wizard->SetDokument(this);
        const CTsmString projekt = GetProjektName();
        const auto neu = [this, &wizard](int pageId, std::unique_ptr<CKvxDatenPage>& slot) {
            slot = CDatenPageFabrik::Neu(pageId, this, true, true);
            if (!slot)
                ThrowFehler(0);
            wizard->AddPage(slot.get());
        };
        neu(DPID_HAUS, m_pHausPage);
        neu(DPID_WW, m_pWWPage);
        neu(DPID_TARIF, m_pTarifPage);
        neu(DPID_WQ1, m_pWQ1Page);
        neu(DPID_DIM, m_pDimPage);
        m_pHausPage->Init(m_haus.getName(), projekt);
        m_pWWPage->Init(m_haus.getName(), projekt);
        m_pTarifPage->Init(m_tarif.getName(), projekt);
        m_pWQ1Page->Init(GetWQuellenName(true), projekt);
        m_pDimPage->SetPageCaption(projekt);
        wizard->SetWizardMode();
        wizard->SetSizeOfLargestPage();
        fertig = wizard->DoModal() == fw::PropertySheet::ID_WIZFINISH;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::DesignAborted);
    } catch (const std::exception& e) {
        FehlerMsgText(CTsmString(QString::fromLocal8Bit(e.what())));
        FehlerMsg(txt::DesignAborted);
    }
    // The assistant's pages go with it; design mode ends on every way out.
    try {
        DeleteDatenPages(wizard.get());
    } catch (const fw::UserException&) {
    }
    wizard.reset();
    m_bDimModus = false;
    try {
        UpdateProjektBearbeiten(TUpdateHint::Alles);
        if (m_datenSheet.hasWindow()) {
            m_datenSheet.UpdatePageDaten2(TUpdateHint::Alles);
            if (fertig) {
                MsgBox(txt::CheckPumpPowers, txt::ProductName, fw::MB_ICONINFORMATION);
                OnEditDatenPage(DPID_PROJEKT);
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
    if (!m_bDimModus)
        ThrowFehler(txt::NotInDesignMode, u"CKorvexDoc::BroadcastDimDaten");
    BroadcastWPDimDaten(wpumpe, anzahl, medium, 0, CTsmString(), save, true);
    m_projekt.SaveWert(DID_VPF, CTsmVariant(medium == 3 ? 1.14f : 1.075f), save ? 1 : 0);
    if (m_wpumpe.getWert(DID_AVE).GetBoolVal()) {
        m_projekt.SaveWert(DID_StromAbtauen, CTsmVariant(0u), save ? 1 : 0);
        m_projekt.SaveWert(DID_BerechAT, CTsmVariant(false), save ? 1 : 0);
    }
    const float strom = m_wpumpe.getWert(DID_VolStromSole).GetFloatVal() * static_cast<float>(anzahl);
    const float vorlauf = m_haus.getWert(DID_HeizVorlauf).GetFloatVal();
    const float ruecklauf = m_haus.getWert(DID_HeizRuecklauf).GetFloatVal();
    float quellTemp = 0.0f;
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
        quellTemp = static_cast<float>(m_haus.getWert(DID_MittlRaumTemp).GetUIntVal());
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::BroadcastDimDaten");
    }
    float quellLeistung = 0.0f;
    m_wpumpe.WPLeistung(0, quellTemp, 35.0f, vorlauf, ruecklauf, quellLeistung, 0.0f, erforderlich);
    m_haus.SaveWert(DID_MRU, CTsmVariant(CHaus2::GetStdMinRuecklaufTemp()), save ? 1 : 0);
    m_projekt.SaveWert(DID_TVT, CTsmVariant(tvt), save ? 1 : 0);
    m_kombiWQuelle.SetDimDaten(medium, masse.sondenLaenge, masse.anzahl, masse.rohrAussen, masse.flaeche,
                               masse.kollektorLaenge, mode, dimPunkt,
                               m_projekt.getWert(DID_TempDiffVerdampf2).GetFloatVal(), quellLeistung, strom,
                               m_wpumpe.getWert(DID_MedienTyp).GetIntVal(), quellFlag, save);
    if (IPv::IstGeladen())
        UpdatePvDaten(true, true, CTsmString(), false);
    UpdateAllViews(nullptr, hintNummer(TUpdateHint::WQuelleGewechselt));
}

void CKorvexDoc::BroadcastWPDimDaten(const CTsmString& wpumpe, unsigned int anzahl, int, int,
                                     const CTsmString&, bool, bool saveProjekt)
{
    if (!m_bDimModus)
        ThrowFehler(txt::NotInDesignMode, u"CKorvexDoc::BroadcastWPDimDaten");
    CAuswertManager::SetAlleUngueltig();
    if (!SetProjektDaten(DID_WPumpe, wpumpe, true))
        ThrowFehler(txt::HeatPumpNotTakenIntoProject, wpumpe);
    if (!SetProjektDaten2(DID_AnzahlWP, anzahl, true))
        ThrowFehler(txt::HeatPumpCountNotTaken, wpumpe);
    const auto wp = [this](TKorvexDatenID valueId) { return m_wpumpe.getWert(valueId); };
    m_projekt.getWert(DID_TempDiffVerdampf2) = wp(DID_TempDiffVerdampf).GetFloatVal();
    m_projekt.getWert(DID_TempDiffVerfluess2) = wp(DID_TempDiffVerfluess).GetFloatVal();
    const unsigned int zkwt = wp(DID_ZKWTverlust).GetUIntVal();
    m_projekt.getWert(DID_ZKWTV2) = zkwt == 0 ? 3u : zkwt;
    m_projekt.getWert(DID_LeistungSP2) = wp(DID_LeistungSP).GetUIntVal() * anzahl;
    m_projekt.getWert(DID_LeistungHUP2) = wp(DID_LeistungUP).GetUIntVal() * anzahl;
    m_projekt.getWert(DID_LeistHUPk) = wp(DID_LeistungUP).GetUIntVal() * anzahl;
    m_projekt.getWert(DID_LaufHUPk) = m_projekt.getWert(DID_LaufzeitHUP).GetUIntVal();
    if (m_haus.getWert(DID_WWmitWP).GetIntVal() == 1 &&
        static_cast<int>(m_haus.getWert(DID_WWSollTemp).GetUIntVal()) > GetWawaNachheizTemp(0, 0, -1))
        MsgBox(txt::HotWaterNeedsReheating, txt::ProductName, fw::MB_ICONINFORMATION);
    if (saveProjekt)
        CTsmdatenProvider::get().save(CTsmdatenProvider::get().getWerte(m_projekt.getName()), 1);
    UpdateAllViews(nullptr, hintNummer(TUpdateHint::WPumpeGewechselt));
    UpdateAllViews(nullptr, hintNummer(TUpdateHint::AnzahlWP));
}

// --- the expenditure factor -------------------------------------------------------------------------

bool CKorvexDoc::BerechneAufwandszahlDaten(SAufwandszahlDaten& daten)
{
    return m_aufwand.BerechneAufwandszahlDaten(daten);
}
