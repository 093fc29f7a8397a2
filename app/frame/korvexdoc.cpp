// The project document: ownership, opening, pages, updates and the changes of components.
#include "korvexdoc.h"

#include "childframe.h"
#include "datenpagefabrik.h"
#include "korvexapp.h"
#include "korvexview1.h"
#include "kvxdatenpage.h"
#include "mainframe.h"

#include <app/models/wquelle2.h>
#include <app/pages/dlgaufwandszahl.h>
#include <app/services/fehler.h>
#include <app/services/pv.h>
#include <app/services/report.h>
#include <app/services/solar.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmvariant.h>
#include <framework/commandregistry.h>
#include <framework/ui.h>
#include <framework/userexception.h>

namespace {

bool HatSeite(int pageId)
{
    return CDatenPageFabrik::Hat(pageId);
}

// The project's component values.
constexpr TKorvexDatenID kNotiz = static_cast<TKorvexDatenID>(456);
constexpr TKorvexDatenID kHaus = static_cast<TKorvexDatenID>(457);
constexpr TKorvexDatenID kWPumpe = static_cast<TKorvexDatenID>(458);
constexpr TKorvexDatenID kWQuelle = static_cast<TKorvexDatenID>(459);
constexpr TKorvexDatenID kTarif = static_cast<TKorvexDatenID>(460);
constexpr TKorvexDatenID kSolar = static_cast<TKorvexDatenID>(461);
constexpr TKorvexDatenID kAnzahlWP = static_cast<TKorvexDatenID>(491);
constexpr TKorvexDatenID kPhoto = static_cast<TKorvexDatenID>(538);

} // namespace

CKorvexDoc::CKorvexDoc()
{
    RegistriereBefehle();
}

CKorvexDoc::~CKorvexDoc()
{
    try {
        DeleteDatenPages(&m_datenSheet);
    } catch (const fw::UserException&) {
    }
}

CWQuelle2* CKorvexDoc::GetWQuelle(bool erste)
{
    return erste ? m_kombiWQuelle.GetErsteWQuelle() : m_kombiWQuelle.GetZweiteWQuelle();
}

CWQuelle2* CKorvexDoc::QuelleOderNull(bool erste)
{
    if (!m_kombiWQuelle.istInitialisiert() || m_kombiWQuelle.GetCount() < (erste ? 1 : 2))
        return nullptr;
    return GetWQuelle(erste);
}

CTsmString CKorvexDoc::GetWQuellenName(bool erste)
{
    CWQuelle2* quelle = QuelleOderNull(erste);
    return quelle ? quelle->getName() : CTsmString();
}

bool CKorvexDoc::IsModified()
{
    return fw::Document::IsModified();
}

void CKorvexDoc::SetModifiedFlag(bool modified)
{
    fw::Document::SetModifiedFlag(modified);
}

// --- opening ---------------------------------------------------------------------------------------

bool CKorvexDoc::OnOpenDocument(const QString& name)
{
    IsModified();
    SetModifiedFlag(false);
    if (name.isNull())
        ThrowFehler(0);
    SetPathName(name);
    m_datenSheet.SetDokument(this);
    LadeModelle(CTsmString(name));
    // The solar system takes the house's temperatures; they are stored with the project's data.
    SetSolarTemperaturen(70, false);
    for (CKvxDatenPage* slot : {m_pProjektPage, m_pWQ1Page, m_pDimPage, m_pHausPage, m_pWWPage, m_pWQ2Page,
                                m_pWQ1Page2, m_pWQ2Page2, m_pSolarPage, m_pSpare})
        if (slot)
            ThrowFehler(0);
    UpdateProjektBearbeiten(70);
    return true;
}

void CKorvexDoc::LadeModelle(const CTsmString& name)
{
    auto& provider = CTsmdatenProvider::get();
    provider.fill(m_projekt, name);
    if (!m_projekt.istInitialisiert()) {
        CTsmString text;
        text.Format(txt::ProjectNotInitializedNamed, name);
        ThrowFehlerText(text);
    }
    const auto wert = [this](TKorvexDatenID id) { return m_projekt.getWert(id).GetStringVal(); };
    if (!wert(kWPumpe).isEmpty()) {
        m_strWPumpe = wert(kWPumpe);
        provider.fill(m_wpumpe, m_strWPumpe);
        m_wpumpe.SetAnzahl(m_projekt.getWert(kAnzahlWP).GetUIntVal());
    }
    if (!wert(kWQuelle).isEmpty()) {
        m_strWQuelle = wert(kWQuelle);
        ErzeugeErsteQuelle(m_strWQuelle);
        provider.fill(m_kombiWQuelle, m_strWQuelle);
    }
    if (!wert(kHaus).isEmpty()) {
        m_strHaus = wert(kHaus);
        provider.fill(m_haus, m_strHaus);
    }
    // The first source's ground location follows the house's climate location.
    if (m_haus.istInitialisiert() && m_kombiWQuelle.istInitialisiert()) {
        if (CWQuelle2* erste = QuelleOderNull(true)) {
            const CTsmString klima = m_haus.getWert(static_cast<TKorvexDatenID>(206)).GetStringVal();
            erste->getWert(static_cast<TKorvexDatenID>(277)) = CTsmdatenProvider2::get().getBodenort(klima);
        }
    }
    if (!wert(kSolar).isEmpty() && ISolar::IstGeladen()) {
        m_strSolar = wert(kSolar);
        ISolar::InitSolarAnlage(m_strSolar);
    }
    if (!wert(kPhoto).isEmpty() && IPv::IstGeladen()) {
        m_strPv = wert(kPhoto);
        IPv::InitPvAnlage(m_strPv);
    }
    if (!wert(kTarif).isEmpty()) {
        m_strTarif = wert(kTarif);
        provider.fill(m_tarif, m_strTarif);
    }
}

void CKorvexDoc::ErzeugeErsteQuelle(const CTsmString& name)
{
    // A new project's heat source holds no source yet; a combined source without one cannot be
    // loaded, so the project could neither open nor be designed. Its first source is made with
    // the defaults of a new source, the record first, its name in the combined record after it.
    auto& provider = CTsmdatenProvider::get();
    if (provider.istWertVorhanden(name, static_cast<TKorvexDatenID>(261)) ||
        !provider.getWert(name, static_cast<TKorvexDatenID>(295)).GetStringVal().isEmpty() ||
        !provider.getWert(name, static_cast<TKorvexDatenID>(355)).GetStringVal().isEmpty())
        return;
    const CTsmString erste = name + QStringLiteral("_(1)");
    CWQuelle2 quelle;
    provider.fill(quelle, erste);
    quelle.SaveWerte();
    CTsmwert wert(erste);
    provider.save(name, static_cast<TKorvexDatenID>(295), wert, 1);
}

void CKorvexDoc::SetSolarTemperaturen(unsigned int hint, bool save)
{
    if (hint != 70 && hint != 1)
        return;
    const CTsmString solar = m_projekt.getWert(kSolar).GetStringVal();
    if (solar.isEmpty() || !ISolar::IstGeladen() || !m_projekt.IstAenderbar(false))
        return;
    if (solar.isEmpty())
        ThrowFehler(0);
    const float vorlauf = m_haus.getWert(static_cast<TKorvexDatenID>(180)).GetFloatVal();
    const unsigned int vorlaufGanz =
        vorlauf > 0.0f && vorlauf < 4294967040.0f ? static_cast<unsigned int>(vorlauf) : 0u;
    const unsigned int wwTemp = m_haus.getWert(static_cast<TKorvexDatenID>(190)).GetUIntVal();
    const auto vorlaufId = static_cast<TKorvexDatenID>(25);
    const auto wwId = static_cast<TKorvexDatenID>(23);
    if (!save) {
        // Only into the system's record: the file gets them when the project's data are saved.
        ISolar::get(solar, vorlaufId) = CTsmVariant(vorlaufGanz);
        ISolar::get(solar, wwId) = CTsmVariant(wwTemp);
        return;
    }
    ISolar::set(solar, vorlaufId, CTsmVariant(vorlaufGanz), false);
    ISolar::set(solar, wwId, CTsmVariant(wwTemp), true);
}

// --- pages -----------------------------------------------------------------------------------------

CKvxDatenPage* CKorvexDoc::NeueSeite(int pageId, bool wizard, bool ersteQuelle)
{
    CKvxDatenPage* page = CDatenPageFabrik::Neu(pageId, this, wizard, ersteQuelle);
    if (!page)
        ThrowFehler(0);
    return page;
}

bool CKorvexDoc::IrgendeineSeite() const
{
    for (CKvxDatenPage* p : {m_pProjektPage, m_pHausPage, m_pWWPage, m_pWQ1Page, m_pWQ2Page, m_pWQ1Page2,
                             m_pWQ2Page2, m_pSolarPage, m_pSpare})
        if (p)
            return true;
    return false;
}

void CKorvexDoc::UpdateProjektBearbeiten(unsigned int hint)
{
    if (m_bDimModus)
        return;
    const CTsmString projekt = GetProjektName();
    const CTsmString haus = m_projekt.getWert(kHaus).GetStringVal();
    const CTsmString tarif = m_projekt.getWert(kTarif).GetStringVal();
    if (!haus.isEmpty() && !tarif.isEmpty() && HatSeite(DPID_PROJEKT)) {
        if (!m_pProjektPage) {
            m_pProjektPage = NeueSeite(DPID_PROJEKT, false, true);
            m_datenSheet.AddPage(m_pProjektPage);
            m_pProjektPage->SetPageCaption(projekt);
        } else if (hint == 70 || hint == 19 || hint == 20 || hint == 22) {
            m_pProjektPage->SetPageCaption(projekt);
        }
        if (!m_pProjektPage)
            ThrowFehler(0);
    }
    if (!haus.isEmpty() && HatSeite(DPID_HAUS) && HatSeite(DPID_WW)) {
        if (!m_pHausPage) {
            m_pHausPage = NeueSeite(DPID_HAUS, false, true);
            m_pWWPage = NeueSeite(DPID_WW, false, true);
            m_datenSheet.AddPage(m_pHausPage);
            m_datenSheet.AddPage(m_pWWPage);
            m_pHausPage->Init(haus, projekt);
            m_pWWPage->Init(haus, projekt);
        } else if (hint == 70 || hint == 19) {
            if (!m_pWWPage)
                ThrowFehler(0);
            m_pHausPage->Init(haus, projekt);
            m_pWWPage->Init(haus, projekt);
        }
    }
    UpdateSolarPage(hint);
    UpdateWQuellePages1(hint);
    UpdateWQuellePages2(hint);
    if (!m_datenSheet.hasWindow() && IrgendeineSeite())
        ErstelleSheetFenster();
}

void CKorvexDoc::ErstelleSheetFenster()
{
    QWidget* owner = GetMainFrame();
    m_datenSheet.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint);
    try {
        if (!m_datenSheet.Create(owner))
            ThrowFehler(txt::PageWindowNotCreated, u"KorvexDoc::UpdateProjektBearbeiten");
    } catch (const fw::UserException&) {
        DeleteDatenPages(&m_datenSheet);
        ThrowFehler(txt::PageWindowNotCreated, u"KorvexDoc::UpdateProjektBearbeiten");
    }
}

CKvxDatenPage* CKorvexDoc::UpdateSolarPage(unsigned int hint)
{
    const CTsmString solar = m_projekt.getWert(kSolar).GetStringVal();
    const CTsmString haus = m_projekt.getWert(kHaus).GetStringVal();
    const CTsmString wp = m_projekt.getWert(kWPumpe).GetStringVal();
    if (solar.isEmpty() || haus.isEmpty() || wp.isEmpty() || !ISolar::IstGeladen() || !HatSeite(DPID_SOLAR))
        return m_pSolarPage;
    if (!m_pSolarPage) {
        m_pSolarPage = NeueSeite(DPID_SOLAR, false, true);
        m_datenSheet.AddPage(m_pSolarPage);
        m_pSolarPage->Init(GetProjektName(), solar);
    } else if (hint == 70 || hint == 23 || hint == 19) {
        m_pSolarPage->Init(GetProjektName(), solar);
    }
    return m_pSolarPage;
}

void CKorvexDoc::UpdateWQuellePages1(unsigned int hint)
{
    if (m_bDimModus || m_projekt.getWert(kWQuelle).GetStringVal().isEmpty() || m_kombiWQuelle.GetCount() < 1)
        return;
    if (!HatSeite(DPID_WQ1) || !HatSeite(DPID_WQ2))
        return;
    const CTsmString projekt = GetProjektName();
    const CTsmString erste = GetWQuellenName(true);
    const CTsmString zweite = m_kombiWQuelle.GetCount() > 1 ? GetWQuellenName(false) : CTsmString();
    if (!m_pWQ1Page) {
        m_pWQ1Page = NeueSeite(DPID_WQ1, false, true);
        m_datenSheet.AddPage(m_pWQ1Page);
        m_pWQ1Page->Init(erste, projekt);
    } else if (hint == 70 || hint == 21) {
        m_pWQ1Page->Init(erste, projekt);
    }
    if (!m_pWQ2Page) {
        m_pWQ2Page = NeueSeite(DPID_WQ2, false, true);
        m_datenSheet.AddPage(m_pWQ2Page);
        m_pWQ2Page->Init(erste, projekt, zweite);
    } else if (hint == 70 || hint == 21) {
        m_pWQ2Page->Init(erste, projekt, zweite);
    }
}

void CKorvexDoc::UpdateWQuellePages2(unsigned int hint)
{
    if (m_bDimModus)
        return;
    if (m_kombiWQuelle.GetCount() > 1 && HatSeite(DPID_WQ1) && HatSeite(DPID_WQ2)) {
        const CTsmString projekt = GetProjektName();
        const CTsmString erste = GetWQuellenName(true);
        const CTsmString zweite = GetWQuellenName(false);
        if (!m_pWQ1Page2) {
            m_pWQ1Page2 = NeueSeite(DPID_WQ1, false, false);
            m_datenSheet.AddPage(m_pWQ1Page2);
            m_pWQ1Page2->Init(zweite, projekt);
        } else if (hint == 70 || hint == 21) {
            m_pWQ1Page2->Init(zweite, projekt);
        }
        if (!m_pWQ2Page2) {
            m_pWQ2Page2 = NeueSeite(DPID_WQ2, false, false);
            m_datenSheet.AddPage(m_pWQ2Page2);
            m_pWQ2Page2->Init(zweite, projekt, erste);
            if (m_pWQ2Page)
                m_pWQ2Page->Init(erste, projekt, zweite);
        } else if (hint == 70 || hint == 21) {
            m_pWQ2Page2->Init(zweite, projekt, erste);
        }
        return;
    }
    // At most one source: the second source's pages go.
    for (CKvxDatenPage* page : {m_pWQ1Page2, m_pWQ2Page2}) {
        if (!page)
            continue;
        const int index = m_datenSheet.GetPageIndex(page);
        if (index >= 0)
            RemoveDatenPage(&m_datenSheet, index);
        else if (CKvxDatenPage** slot = Slot(page)) {
            *slot = nullptr;
            delete page;
        }
    }
}

CKvxDatenPage** CKorvexDoc::Slot(CKvxDatenPage* page)
{
    for (CKvxDatenPage** slot : {&m_pProjektPage, &m_pWQ1Page, &m_pWQ2Page, &m_pWQ1Page2, &m_pWQ2Page2,
                                 &m_pHausPage, &m_pWWPage, &m_pSolarPage, &m_pDimPage, &m_pTarifPage})
        if (*slot == page)
            return slot;
    return nullptr;
}

void CKorvexDoc::RemoveDatenPage(CKvxDatenSheet* sheet, int index)
{
    if (!sheet || index >= sheet->GetPageCount())
        return;
    CKvxDatenPage* page = sheet->DatenPage(index);
    sheet->RemovePage(page);
    while (CKvxDatenPage** slot = Slot(page))
        *slot = nullptr;
    delete page;
}

void CKorvexDoc::DeleteDatenPages(CKvxDatenSheet* sheet)
{
    if (!sheet)
        return;
    const int count = sheet->GetPageCount();
    if (count < 0)
        ThrowFehler(txt::PagesNotDeleted, u"CKorvexDoc::DeleteDatenPages");
    for (int i = 0; i < count; ++i)
        RemoveDatenPage(sheet, 0);
}

void CKorvexDoc::OnEditDatenPage(int pageId)
{
    fw::WaitCursor wait;
    int kind = -1;
    bool erste = true;
    switch (pageId) {
    case 0:
    case 1:
    case 8:
    case 9:
        kind = pageId;
        break;
    case 4:
    case 5:
        kind = pageId;
        break;
    case 6:
    case 7:
        kind = pageId - 2;
        erste = false;
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::OnEditDatenPage");
    }
    for (int i = 0; i < m_datenSheet.GetPageCount(); ++i) {
        CKvxDatenPage* page = m_datenSheet.DatenPage(i);
        if (page->GetPageID() != kind)
            continue;
        if ((kind == DPID_WQ1 || kind == DPID_WQ2) && page->IstErsteWQuelle() != erste)
            continue;
        if (m_datenSheet.GetActivePage() != page)
            m_datenSheet.SetActivePage(page);
        break;
    }
    if (m_datenSheet.GetPageCount() > 0) {
        m_datenSheet.show();
        m_datenSheet.raise();
        m_datenSheet.activateWindow();
    }
}

void CKorvexDoc::ZeigeSeite(int pageId, unsigned int captionId)
{
    try {
        OnEditDatenPage(pageId);
    } catch (const fw::UserException&) {
        FehlerMsg2(txt::PageShowError, captionId);
    }
}

bool CKorvexDoc::IstDatenSeiteGeaendert(bool hide, CKvxDatenPage* except)
{
    if (m_datenSheet.hasWindow() && m_datenSheet.isVisible()) {
        if (m_datenSheet.IstSeiteGeaendert(except))
            return true;
        if (hide)
            m_datenSheet.hide();
    }
    return GetApp() && GetApp()->IstStammdatenGeaendert(hide);
}

CKorvexView1* CKorvexDoc::GetView1() const
{
    for (fw::View* v : views())
        if (auto* view = dynamic_cast<CKorvexView1*>(v))
            return view;
    return nullptr;
}

CChildFrame* CKorvexDoc::GetFrame() const
{
    CKorvexView1* view = GetView1();
    return view ? qobject_cast<CChildFrame*>(view->parentWidget()) : nullptr;
}

// --- changes ---------------------------------------------------------------------------------------

bool CKorvexDoc::SetProjektDaten(unsigned int id, const CTsmString& name, bool save, int)
{
    if (name.isEmpty())
        return false;
    try {
        if (!m_projekt.IstAenderbar(true))
            ThrowFehler(0);
        if (id < 456 || id > 539)
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten");
        unsigned int hint = 0;
        auto& provider = CTsmdatenProvider::get();
        switch (id) {
        case 456:
            hint = 24;
            break;
        case 457:
            provider.fill(m_haus, name);
            m_strHaus = name;
            hint = 19;
            break;
        case 458:
            provider.fill(m_wpumpe, name);
            m_wpumpe.SetAnzahl(m_projekt.getWert(kAnzahlWP).GetUIntVal());
            m_strWPumpe = name;
            hint = 22;
            break;
        case 459:
            provider.fill(m_kombiWQuelle, name);
            m_strWQuelle = name;
            hint = 21;
            break;
        case 460:
            provider.fill(m_tarif, name);
            m_strTarif = name;
            hint = 20;
            break;
        case 523:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten(ID_PRW)");
        case 536:
        case 539:
            hint = 23;
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten");
        }
        m_projekt.getWert(static_cast<TKorvexDatenID>(id)) = name;
        CAuswertManager::SetAlleUngueltig();
        if (save)
            m_projekt.SaveWert(static_cast<TKorvexDatenID>(id), CTsmVariant(name), 1);
        SetSolarTemperaturen(hint, save);
        UpdateProjektBearbeiten(hint);
        if (m_datenSheet.hasWindow())
            m_datenSheet.UpdatePageDaten2(hint);
        UpdateAllViews(nullptr, static_cast<int>(hint));
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

bool CKorvexDoc::SetProjektDaten2(unsigned int id, unsigned int value, bool save)
{
    try {
        if (!m_projekt.IstAenderbar(true))
            ThrowFehler(0);
        if (id < 484 || id > 547)
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten2");
        bool anzahl = false;
        switch (id) {
        case 484:
        case 488:
        case 530:
        case 531:
        case 532:
        case 534:
        case 543:
        case 544:
        case 545:
        case 546:
        case 547:
            break;
        case 491:
            m_wpumpe.SetAnzahl(value);
            anzahl = true;
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten2");
        }
        m_projekt.SaveWert(static_cast<TKorvexDatenID>(id), CTsmVariant(value), save ? 1 : 0);
        if (anzahl) {
            CAuswertManager::SetAlleUngueltig();
            UpdateAllViews(nullptr, 35);
        }
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

bool CKorvexDoc::SetProjektDaten4(unsigned int id, float value, bool save)
{
    try {
        if (!m_projekt.IstAenderbar(true))
            ThrowFehler(0);
        switch (id) {
        case 489:
        case 514:
        case 520:
        case 522:
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten4");
        }
        m_projekt.SaveWert(static_cast<TKorvexDatenID>(id), CTsmVariant(value), save ? 1 : 0);
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

void CKorvexDoc::KomponenteGeaendert(unsigned int kind, const CTsmString* name)
{
    const CTsmString n = name ? *name : CTsmString();
    auto& provider = CTsmdatenProvider::get();
    switch (kind) {
    case 1:
        if (!m_haus.istInitialisiert() || m_haus.getName() != n)
            return;
        if (m_pProjektPage)
            m_pProjektPage->RecalcTarifVerteilung(SolarenHeizanteil());
        break;
    case 2:
        if (!m_tarif.istInitialisiert() || m_tarif.getName() != n)
            return;
        provider.fill(m_tarif, n);
        if (m_pProjektPage)
            m_pProjektPage->RecalcTarifVerteilung(SolarenHeizanteil());
        break;
    case 3:
        if (!m_kombiWQuelle.istInitialisiert())
            return;
        break;
    case 4:
        if (!m_wpumpe.istInitialisiert() || m_wpumpe.getName() != n)
            return;
        provider.fill(m_wpumpe, n);
        m_wpumpe.SetAnzahl(m_projekt.getWert(kAnzahlWP).GetUIntVal());
        break;
    case 5:
        if (!m_haus.istInitialisiert() || m_haus.getName() != n)
            return;
        if (IPv::IstGeladen())
            UpdatePvDaten(true, true, CTsmString(), false);
        break;
    default:
        break;
    }
    if (m_kombiWQuelle.istInitialisiert()) {
        CWQuelle2* erste = QuelleOderNull(true);
        const int medium = erste ? erste->getWert(static_cast<TKorvexDatenID>(261)).GetIntVal() : -1;
        const bool berechnen = m_projekt.getWert(static_cast<TKorvexDatenID>(511)).GetBoolVal();
        if ((medium == 2 || medium == 5) && berechnen &&
            (kind == 1 || kind == 3 || kind == 5 || kind == 9 || kind == 10 || kind == 11))
            m_projekt.SaveWert(static_cast<TKorvexDatenID>(467), CTsmVariant(BerechneStromAbtauen()), 1);
    }
    if (!m_bDimModus) {
        bool status = true;
        CalculateProject(&status, false, true);
        UpdateAllViews(nullptr, static_cast<int>(kind));
    }
}

void CKorvexDoc::SetBKostenDaten(const SBetriebsKosten paare[6])
{
    m_projekt.SetBKostenDaten(paare);
    const CTsmString leer;
    KomponenteGeaendert(60, &leer);
}

// --- closing ---------------------------------------------------------------------------------------

void CKorvexDoc::OnCloseDocument()
{
    DeleteDatenPages(&m_datenSheet);
    m_datenSheet.hide();
    fw::Document::OnCloseDocument();
}

bool CKorvexDoc::SaveModified()
{
    try {
        if (IstDatenSeiteGeaendert(true, nullptr) && !m_datenSheet.CloseSheet())
            return false;
        // A page that could not save keeps the project open with its input.
        if (m_datenSheet.IstSeiteGeaendert(nullptr))
            return false;
    } catch (const fw::UserException&) {
    }
    return fw::Document::SaveModified();
}

// --- commands ----------------------------------------------------------------------------------------

void CKorvexDoc::OnPrimaerenergie()
{
    if (m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.IstBiValent()) {
        MsgBox(txt::NotPossibleCalculateAnnual, txt::ProductName,
               fw::MB_OK | fw::MB_ICONINFORMATION); // "... not for bivalent heating systems ..."
        return;
    }
    if (m_haus.getWert(static_cast<TKorvexDatenID>(188)).GetIntVal() == 0) {
        MsgBox(txt::NotPossibleCalculatePrimary, txt::ProductName,
               fw::MB_OK | fw::MB_ICONINFORMATION); // "... without hot water production ..."
        ZeigeSeite(1, txt::HotWaterData);
        return;
    }
    unsigned int textId = 0;
    const bool verluste = PruefeWawaVerluste(&textId);
    if (textId != 0)
        MsgBox(textId, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
    if (!verluste) {
        ZeigeSeite(1, txt::HotWaterData);
        return;
    }
    bool status = true;
    if (!CalculateProject(&status, true, false))
        return;
    SAufwandszahlDaten d;
    if (!BerechneAufwandszahlDaten(d))
        return;
    const bool solar = m_haus.IstSolarProjekt(m_projekt.getWert(kSolar).GetStringVal());
    // The floor area follows from the internal gains; the pumps' electricity is further electricity.
    CDlgAufwandszahl dlg(d.referenzHeizwaerme, d.jazHeizung, d.jazWarmwasser, d.intern,
                         static_cast<int>(d.wwModus), d.wwVerluste, d.zahl17 + d.stromHeizungspumpe, solar,
                         &m_projekt, m_haus.getWert(static_cast<TKorvexDatenID>(251)).GetFloatVal(),
                         m_haus.getWert(static_cast<TKorvexDatenID>(252)).GetFloatVal());
    dlg.DoModal();
}

void CKorvexDoc::RegistriereBefehle()
{
    const auto vollstaendig = [this](fw::CommandState& s) {
        try {
            s.enabled = m_projekt.IstVollstaendig();
        } catch (const fw::UserException&) {
            s.enabled = false;
        }
    };
    const auto seite = [](CKvxDatenPage* const& slot) {
        return [&slot](fw::CommandState& s) { s.enabled = slot != nullptr; };
    };
    onCommand(32844, [this] {
        if (m_datenSheet.GetPageCount() > 0) {
            m_datenSheet.show();
            m_datenSheet.raise();
        }
    });
    onUpdate(32844, [this](fw::CommandState& s) { s.enabled = IrgendeineSeite(); });
    onCommand(32845, [this] { ZeigeSeite(8, txt::ProjectData); });
    onUpdate(32845, seite(m_pProjektPage));
    onCommand(32846, [this] { ZeigeSeite(0, txt::BuildingData); });
    onUpdate(32846, seite(m_pHausPage));
    onCommand(32847, [this] { ZeigeSeite(1, txt::HotWaterData); });
    onUpdate(32847, seite(m_pWWPage));
    onCommand(32848, [this] {
        if (ISolar::IstGeladen())
            ZeigeSeite(9, txt::SolarSystemData);
    });
    onUpdate(32848, [this](fw::CommandState& s) { s.enabled = m_pSolarPage && m_wpumpe.istInitialisiert(); });
    onCommand(32849, [this] { ZeigeSeite(4, txt::HeatSourceData1); });
    onUpdate(32849, seite(m_pWQ1Page));
    onCommand(32781, [this] { ZeigeSeite(5, txt::HeatSourceData2); });
    onUpdate(32781, seite(m_pWQ2Page));
    onUpdate(32850, [](fw::CommandState& s) { s.enabled = false; });
    onCommand(32785, [this] {
        fw::WaitCursor wait;
        if (CChildFrame* frame = GetFrame())
            frame->ActivateFrame();
        else if (GetApp())
            GetApp()->OeffneProjektFenster(this);
    });
    onCommand(32815, [this] { OnProjektKopieren(); });
    onCommand(32814, [this] { OnPrimaerenergie(); });
    onCommand(32854, [this] { DoDimensionierung(); });
    onCommand(32851, [this] { OnHausErgebnisse(); });
    onCommand(32852, [this] { OnQuellenErgebnisse(); });
    onCommand(32853, [this] { OnJahresErgebnisse(); });
    onCommand(32855, [this] { OnHeizkostenVergleich(); });
    for (int id : {32851, 32852, 32853, 32814, 32855})
        onUpdate(id, vollstaendig);
    onCommand(32856, [this] { OnReportErstellen(); });
    onUpdate(32856, [vollstaendig](fw::CommandState& s) {
        vollstaendig(s);
        s.enabled = s.enabled && IReport::IstGeladen();
    });
    onCommand(57602, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
    onUpdate(57600, [](fw::CommandState& s) { s.enabled = true; });
    onUpdate(57601, [](fw::CommandState& s) { s.enabled = true; });
}

// --- IWPDokument -------------------------------------------------------------------------------------

float CKorvexDoc::GetAbluftVolumenstrom()
{
    // The house has no exhaust-air module.
    return 0.0f;
}

float CKorvexDoc::MomHeizbedarf(uint16_t month)
{
    float demand = 0.0f;
    m_haus.MomHeizbedarf(month, demand, true);
    return demand;
}
