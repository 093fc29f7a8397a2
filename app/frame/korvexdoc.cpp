// The project document: ownership, opening, pages, updates and the changes of components.
#include "korvexdoc.h"

#include "befehlsids.h"
#include "childframe.h"
#include "datenpagefabrik.h"
#include "dialogbefehle.h"
#include "korvexapp.h"
#include "korvexview1.h"
#include "kvxdatenpage.h"
#include "mainframe.h"

#include <app/models/wquelle2.h>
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

#include <QDialog>

namespace {

// The page updates ask this first, so a page kind the factory does not have is left out instead of
// making NeueSeite throw.
bool HatSeite(int pageId)
{
    return CDatenPageFabrik::Hat(pageId);
}

} // namespace

// C++ initialises members in the order the class declares them, whatever the order of this list.
// The class should therefore keep m_rechnung and m_jahr ahead of the helpers whose constructors
// receive them. The commands are registered last, when the members their handlers use exist.
CKorvexDoc::CKorvexDoc()
    : m_rechnung(Modelle()), m_jahr(Modelle()), m_auslegung(Modelle(), m_rechnung, m_jahr),
      m_test(Modelle(), m_rechnung, m_auslegung), m_aufwand(Modelle(), m_rechnung, m_jahr),
      m_kosten(Modelle(), m_rechnung, m_jahr), m_saetze(Modelle())
{
    RegistriereBefehle();
}

// The lambda holds this, so no bundle may be used after the document is gone. It asks for the wait
// dialog's state at the time of the call, not at construction.
SProjektModelle CKorvexDoc::Modelle()
{
    return {m_projekt, m_haus,       m_wpumpe,    m_kombiWQuelle,
            m_tarif,   m_auswertung, m_bDimModus, [this] { return IstWarteDialogSichtbar(); }};
}

// Pages leave the sheet while sheet and slots both still exist. A UserException is swallowed
// because an exception leaving a destructor would end the program; the slots free whatever pages
// they still hold.
CKorvexDoc::~CKorvexDoc()
{
    try {
        DeleteDatenPages(&m_datenSheet);
    } catch (const fw::UserException&) {
    }
}

// A wait dialog without a window counts as not visible.
bool CKorvexDoc::IstWarteDialogSichtbar() const
{
    const QDialog* wait = m_dlgWait.GetWindow();
    return wait && wait->isVisible();
}

// A missing source gives an empty name instead of an error, and the page updates pass that name on
// as it is.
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
    // The models must be filled before the next steps: the solar temperatures are read from
    // m_haus, and the component names in m_projekt decide which pages are made.
    LadeModelle(CTsmString(name));
    // The solar system takes the house's temperatures; they are stored with the project's data.
    SetSolarTemperaturen(TUpdateHint::Alles, false);
    // Opening expects a document without pages. A page left in one of these slots would only be
    // refreshed by UpdateProjektBearbeiten, not created, so it aborts the opening.
    for (const auto* slot : {&m_pProjektPage, &m_pWQ1Page, &m_pDimPage, &m_pHausPage, &m_pWWPage, &m_pWQ2Page,
                             &m_pWQ1Page2, &m_pWQ2Page2, &m_pSolarPage})
        if (*slot)
            ThrowFehler(0);
    UpdateProjektBearbeiten(TUpdateHint::Alles);
    return true;
}

// The project comes first because its record names all the other components. Each of those is
// loaded only if its name is not empty, so a project that is still incomplete opens too. A project
// that is not initialised after the fill ends the opening with an error that carries its name.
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
    if (!wert(DID_WPumpe).isEmpty()) {
        m_strWPumpe = wert(DID_WPumpe);
        provider.fill(m_wpumpe, m_strWPumpe);
        // The number of heat pumps comes from the project's record, so it has to be set again
        // after each fill of m_wpumpe. SetProjektDaten and KomponenteGeaendert do the same.
        m_wpumpe.SetAnzahl(m_projekt.getWert(DID_AnzahlWP).GetUIntVal());
    }
    if (!wert(DID_WQuelle).isEmpty()) {
        m_strWQuelle = wert(DID_WQuelle);
        // Has to run before the fill, which reads the combined record this call may complete with
        // its first source.
        ErzeugeErsteQuelle(m_strWQuelle);
        provider.fill(m_kombiWQuelle, m_strWQuelle);
    }
    if (!wert(DID_Haus).isEmpty()) {
        m_strHaus = wert(DID_Haus);
        provider.fill(m_haus, m_strHaus);
    }
    // The first source's ground location follows the house's climate location.
    if (m_haus.istInitialisiert() && m_kombiWQuelle.istInitialisiert()) {
        if (CWQuelle2* erste = QuelleOderNull(true)) {
            const CTsmString klima = m_haus.getWert(DID_Klimaort).GetStringVal();
            // Changes the source held in memory; nothing is saved at this point.
            erste->getWert(DID_WQuelleOrt) = CTsmdatenProvider2::get().getBodenort(klima);
        }
    }
    // If the solar module is not loaded, m_strSolar is not set even though the project names a
    // system. The photovoltaic system below is treated the same way.
    if (!wert(DID_Solar).isEmpty() && ISolar::IstGeladen()) {
        m_strSolar = wert(DID_Solar);
        ISolar::InitSolarAnlage(m_strSolar);
    }
    if (!wert(DID_Photo).isEmpty() && IPv::IstGeladen()) {
        m_strPv = wert(DID_Photo);
        IPv::InitPvAnlage(m_strPv);
    }
    if (!wert(DID_Tarif).isEmpty()) {
        m_strTarif = wert(DID_Tarif);
        provider.fill(m_tarif, m_strTarif);
    }
}

void CKorvexDoc::ErzeugeErsteQuelle(const CTsmString& name)
{
    // A new project's heat source holds no source yet; a combined source without one cannot be
    // loaded, so the project could neither open nor be designed. Its first source is made with
    // the defaults of a new source, the record first, its name in the combined record after it.
    auto& provider = CTsmdatenProvider::get();
    // Any one of these values shows that the record already describes a source, and then nothing
    // is written. After a first run DID_KQuelle1 is filled, so a repeated call changes nothing.
    if (provider.istWertVorhanden(name, DID_QuellMediumIdx) ||
        !provider.getWert(name, DID_KQuelle1).GetStringVal().isEmpty() ||
        !provider.getWert(name, DID_KQuelle2).GetStringVal().isEmpty())
        return;
    // A heat source called Feld gets Feld_(1) as its first source.
    const CTsmString erste = name + QStringLiteral("_(1)");
    CWQuelle2 quelle;
    provider.fill(quelle, erste);
    quelle.SaveWerte();
    CTsmwert wert(erste);
    provider.save(name, DID_KQuelle1, wert, 1);
}

// Hands the house's heating flow and hot water temperatures to the solar system as its set
// temperatures. Nothing happens if the project names no solar system, the solar module is not
// loaded or the project cannot be changed.
void CKorvexDoc::SetSolarTemperaturen(TUpdateHint hint, bool save)
{
    if (hint != TUpdateHint::Alles && hint != TUpdateHint::Haus)
        return;
    const CTsmString solar = m_projekt.getWert(DID_Solar).GetStringVal();
    if (solar.isEmpty() || !ISolar::IstGeladen() || !m_projekt.IstAenderbar(false))
        return;
    if (solar.isEmpty())
        ThrowFehler(0);
    const float vorlauf = m_haus.getWert(DID_HeizVorlauf).GetFloatVal();
    // The fraction is cut off, so 45.7 becomes 45. Converting a float outside the target's range
    // is undefined in C++, so negative, NaN and too large values become 0. The limit is the
    // largest float below 2 to the power of 32.
    const unsigned int vorlaufGanz =
        vorlauf > 0.0f && vorlauf < 4294967040.0f ? static_cast<unsigned int>(vorlauf) : 0u;
    const unsigned int wwTemp = m_haus.getWert(DID_WWSollTemp).GetUIntVal();
    const auto vorlaufId = DID_SolSollTempH;
    const auto wwId = DID_SolSollTemp;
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

std::unique_ptr<CKvxDatenPage> CKorvexDoc::NeueSeite(int pageId, bool wizard, bool ersteQuelle)
{
    std::unique_ptr<CKvxDatenPage> page = CDatenPageFabrik::Neu(pageId, this, wizard, ersteQuelle);
    // The callers use the page without a test of their own, so a null from the factory has to end
    // in an exception here.
    if (!page)
        ThrowFehler(0);
    return page;
}

// Decides whether the sheet is worth a window and whether its command is enabled. m_pDimPage and
// m_pTarifPage do not count.
bool CKorvexDoc::IrgendeineSeite() const
{
    for (const auto* p : {&m_pProjektPage, &m_pHausPage, &m_pWWPage, &m_pWQ1Page, &m_pWQ2Page, &m_pWQ1Page2,
                          &m_pWQ2Page2, &m_pSolarPage})
        if (*p)
            return true;
    return false;
}

// Brings the sheet in line with the project's data. A missing page is made as soon as the names it
// depends on are there, whatever the hint; an existing page is refreshed only for hints that
// concern it. While m_bDimModus is set, the sheet is left alone.
void CKorvexDoc::UpdateProjektBearbeiten(TUpdateHint hint)
{
    if (m_bDimModus)
        return;
    const CTsmString projekt = GetProjektName();
    const CTsmString haus = m_projekt.getWert(DID_Haus).GetStringVal();
    const CTsmString tarif = m_projekt.getWert(DID_Tarif).GetStringVal();
    // The project page needs both a house and a tariff. A project with only a house gets the house
    // and hot water pages below, but not this one.
    if (!haus.isEmpty() && !tarif.isEmpty() && HatSeite(DPID_PROJEKT)) {
        if (!m_pProjektPage) {
            m_pProjektPage = NeueSeite(DPID_PROJEKT, false, true);
            // The sheet gets a bare pointer and the slot stays the owner. A page must therefore be
            // taken out of the sheet before its slot is reset, as RemoveDatenPage does.
            m_datenSheet.AddPage(m_pProjektPage.get());
            m_pProjektPage->SetPageCaption(projekt);
        } else if (hint == TUpdateHint::Alles || hint == TUpdateHint::HausGewechselt ||
                   hint == TUpdateHint::TarifGewechselt || hint == TUpdateHint::WPumpeGewechselt) {
            m_pProjektPage->SetPageCaption(projekt);
        }
        if (!m_pProjektPage)
            ThrowFehler(0);
    }
    if (!haus.isEmpty() && HatSeite(DPID_HAUS) && HatSeite(DPID_WW)) {
        // The house and hot water pages are made as a pair, and m_pHausPage stands for both in
        // this test. That is why a missing m_pWWPage is an error in the refresh branch.
        if (!m_pHausPage) {
            m_pHausPage = NeueSeite(DPID_HAUS, false, true);
            m_pWWPage = NeueSeite(DPID_WW, false, true);
            m_datenSheet.AddPage(m_pHausPage.get());
            m_datenSheet.AddPage(m_pWWPage.get());
            m_pHausPage->Init(haus, projekt);
            m_pWWPage->Init(haus, projekt);
        } else if (hint == TUpdateHint::Alles || hint == TUpdateHint::HausGewechselt) {
            if (!m_pWWPage)
                ThrowFehler(0);
            m_pHausPage->Init(haus, projekt);
            m_pWWPage->Init(haus, projekt);
        }
    }
    UpdateSolarPage(hint);
    // The first source's pages come before the second's, because UpdateWQuellePages2 may refill
    // m_pWQ2Page with the name of the second source.
    UpdateWQuellePages1(hint);
    UpdateWQuellePages2(hint);
    // The window is made once, after the pages have been added, since its size is taken from the
    // largest of them. Without a page there is no window.
    if (!m_datenSheet.hasWindow() && IrgendeineSeite())
        ErstelleSheetFenster();
}

void CKorvexDoc::ErstelleSheetFenster()
{
    QWidget* owner = GetMainFrame();
    m_datenSheet.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint);
    // One size for every page, whichever is shown first.
    m_datenSheet.SetSizeOfLargestForm();
    // Both ways to fail, a false result and an exception, end in the handler below. It removes and
    // frees all pages before it throws again, so the caller is not left with pages in a sheet that
    // has no window.
    try {
        if (!m_datenSheet.Create(owner))
            ThrowFehler(txt::PageWindowNotCreated, u"KorvexDoc::UpdateProjektBearbeiten");
    } catch (const fw::UserException&) {
        DeleteDatenPages(&m_datenSheet);
        ThrowFehler(txt::PageWindowNotCreated, u"KorvexDoc::UpdateProjektBearbeiten");
    }
}

// The page needs a solar system, a house and a heat pump in the project. If one is missing, an
// existing page stays as it is and is returned, so the result can be null.
CKvxDatenPage* CKorvexDoc::UpdateSolarPage(TUpdateHint hint)
{
    const CTsmString solar = m_projekt.getWert(DID_Solar).GetStringVal();
    const CTsmString haus = m_projekt.getWert(DID_Haus).GetStringVal();
    const CTsmString wp = m_projekt.getWert(DID_WPumpe).GetStringVal();
    if (solar.isEmpty() || haus.isEmpty() || wp.isEmpty() || !ISolar::IstGeladen() || !HatSeite(DPID_SOLAR))
        return m_pSolarPage.get();
    if (!m_pSolarPage) {
        m_pSolarPage = NeueSeite(DPID_SOLAR, false, true);
        m_datenSheet.AddPage(m_pSolarPage.get());
        m_pSolarPage->Init(GetProjektName(), solar);
    } else if (hint == TUpdateHint::Alles || hint == TUpdateHint::KollektorGewechselt ||
               hint == TUpdateHint::HausGewechselt) {
        m_pSolarPage->Init(GetProjektName(), solar);
    }
    return m_pSolarPage.get();
}

// Keeps the two pages of the first source. They need a named heat source in the project and at
// least one source in the combined model; otherwise existing pages are left unchanged.
void CKorvexDoc::UpdateWQuellePages1(TUpdateHint hint)
{
    if (m_bDimModus || m_projekt.getWert(DID_WQuelle).GetStringVal().isEmpty() ||
        m_kombiWQuelle.GetCount() < 1)
        return;
    if (!HatSeite(DPID_WQ1) || !HatSeite(DPID_WQ2))
        return;
    const CTsmString projekt = GetProjektName();
    const CTsmString erste = GetWQuellenName(true);
    // With a single source the second name stays empty, and the page is filled without a partner.
    const CTsmString zweite = m_kombiWQuelle.GetCount() > 1 ? GetWQuellenName(false) : CTsmString();
    if (!m_pWQ1Page) {
        m_pWQ1Page = NeueSeite(DPID_WQ1, false, true);
        m_datenSheet.AddPage(m_pWQ1Page.get());
        m_pWQ1Page->Init(erste, projekt);
    } else if (hint == TUpdateHint::Alles || hint == TUpdateHint::WQuelleGewechselt) {
        m_pWQ1Page->Init(erste, projekt);
    }
    if (!m_pWQ2Page) {
        m_pWQ2Page = NeueSeite(DPID_WQ2, false, true);
        m_datenSheet.AddPage(m_pWQ2Page.get());
        // The page's own source comes first and its partner last. UpdateWQuellePages2 passes the
        // same two names the other way round.
        m_pWQ2Page->Init(erste, projekt, zweite);
    } else if (hint == TUpdateHint::Alles || hint == TUpdateHint::WQuelleGewechselt) {
        m_pWQ2Page->Init(erste, projekt, zweite);
    }
}

// The second source's pages follow the number of sources: with two or more they are made or
// refreshed, otherwise they are removed.
void CKorvexDoc::UpdateWQuellePages2(TUpdateHint hint)
{
    if (m_bDimModus)
        return;
    if (m_kombiWQuelle.GetCount() > 1 && HatSeite(DPID_WQ1) && HatSeite(DPID_WQ2)) {
        const CTsmString projekt = GetProjektName();
        const CTsmString erste = GetWQuellenName(true);
        const CTsmString zweite = GetWQuellenName(false);
        if (!m_pWQ1Page2) {
            m_pWQ1Page2 = NeueSeite(DPID_WQ1, false, false);
            m_datenSheet.AddPage(m_pWQ1Page2.get());
            m_pWQ1Page2->Init(zweite, projekt);
        } else if (hint == TUpdateHint::Alles || hint == TUpdateHint::WQuelleGewechselt) {
            m_pWQ1Page2->Init(zweite, projekt);
        }
        if (!m_pWQ2Page2) {
            m_pWQ2Page2 = NeueSeite(DPID_WQ2, false, false);
            m_datenSheet.AddPage(m_pWQ2Page2.get());
            m_pWQ2Page2->Init(zweite, projekt, erste);
            // The first source's page may have been filled while there was no second source. It
            // learns its partner's name here, even if the hint alone would not refresh it.
            if (m_pWQ2Page)
                m_pWQ2Page->Init(erste, projekt, zweite);
        } else if (hint == TUpdateHint::Alles || hint == TUpdateHint::WQuelleGewechselt) {
            m_pWQ2Page2->Init(zweite, projekt, erste);
        }
        return;
    }
    // At most one source: the second source's pages go.
    for (std::unique_ptr<CKvxDatenPage>* slot : {&m_pWQ1Page2, &m_pWQ2Page2}) {
        if (!*slot)
            continue;
        // RemoveDatenPage takes the page out of the sheet and empties its slot. A page the sheet
        // does not hold has a negative index and only needs to be freed.
        const int index = m_datenSheet.GetPageIndex(slot->get());
        if (index >= 0)
            RemoveDatenPage(&m_datenSheet, index);
        else
            slot->reset();
    }
}

// Finds the owner of a page known only by its bare pointer. Without the null test, a null page
// would match the first empty slot. A new page member must be added to this list, or
// RemoveDatenPage takes its page out of the sheet without freeing it.
std::unique_ptr<CKvxDatenPage>* CKorvexDoc::Slot(const CKvxDatenPage* page)
{
    for (std::unique_ptr<CKvxDatenPage>* slot :
         {&m_pProjektPage, &m_pWQ1Page, &m_pWQ2Page, &m_pWQ1Page2, &m_pWQ2Page2, &m_pHausPage, &m_pWWPage,
          &m_pSolarPage, &m_pDimPage, &m_pTarifPage})
        if (page && slot->get() == page)
            return slot;
    return nullptr;
}

// The sheet lets go of the page before the slot frees it; the other way round it would be asked to
// remove a destroyed page. A null sheet or an index past the end is ignored. A negative index is
// not tested, so callers must rule it out, as UpdateWQuellePages2 does.
void CKorvexDoc::RemoveDatenPage(CKvxDatenSheet* sheet, int index)
{
    if (!sheet || index >= sheet->GetPageCount())
        return;
    CKvxDatenPage* page = sheet->DatenPage(index);
    sheet->RemovePage(page);
    // Every page of the project's sheets is held by its slot.
    if (std::unique_ptr<CKvxDatenPage>* slot = Slot(page))
        slot->reset();
}

void CKorvexDoc::DeleteDatenPages(CKvxDatenSheet* sheet)
{
    if (!sheet)
        return;
    const int count = sheet->GetPageCount();
    if (count < 0)
        ThrowFehler(txt::PagesNotDeleted, u"CKorvexDoc::DeleteDatenPages");
    // The pages behind a removed one move up, so index 0 is right each time. With pages A, B and
    // C, removing index i instead would take A, then C, and leave B behind.
    for (int i = 0; i < count; ++i)
        RemoveDatenPage(sheet, 0);
}

// Activates the wanted page and brings the sheet to the front. A number outside the switch throws,
// which ZeigeSeite turns into a message. If no page matches, the sheet is shown with the page it
// already has; an empty sheet is not shown.
void CKorvexDoc::OnEditDatenPage(int pageId)
{
    fw::WaitCursor wait;
    int kind = -1;
    bool erste = true;
    switch (pageId) {
    case DPID_HAUS:
    case DPID_WW:
    case DPID_PROJEKT:
    case DPID_SOLAR:
        kind = pageId;
        break;
    case DPID_WQ1:
    case DPID_WQ2:
        kind = pageId;
        break;
    case 6:
    case 7:
        // 6 becomes 4 and 7 becomes 5. With erste false, the search below passes over the first
        // source's pages when the kind is DPID_WQ1 or DPID_WQ2.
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
        // Both sources use the same page kinds, so the kind alone could find the wrong source's
        // page.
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

// The menu commands come through here, so that a page that cannot be shown ends in a message with
// the command's caption and not in an exception.
void CKorvexDoc::ZeigeSeite(int pageId, unsigned int captionId)
{
    try {
        OnEditDatenPage(pageId);
    } catch (const fw::UserException&) {
        FehlerMsg2(txt::PageShowError, captionId);
    }
}

// Reports unsaved input in the sheet or in the application's master data. A sheet that is not
// visible is not asked. With hide set, the sheet disappears only if it has no changes, so unsaved
// input stays in view. The page given as except is handed on to the sheet's own test.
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

// Null if the document has no CKorvexView1 or if that view's parent is not a CChildFrame.
// ID_PROJEKTINFO then has the application open a project window.
CChildFrame* CKorvexDoc::GetFrame() const
{
    CKorvexView1* view = GetView1();
    return view ? qobject_cast<CChildFrame*>(view->parentWidget()) : nullptr;
}

// --- changes ---------------------------------------------------------------------------------------

bool CKorvexDoc::SetProjektDaten(TKorvexDatenID id, const CTsmString& name, bool save, int)
{
    if (name.isEmpty())
        return false;
    // Every UserException thrown below, from a locked project to a failed load, reaches the caller
    // as a plain false.
    try {
        if (!m_projekt.IstAenderbar(true))
            ThrowFehler(0);
        // This test relies on the order of the ids in their enum. The switch then decides which
        // ids within the range are accepted.
        if (id < DID_Notiz || id > DID_PVBez)
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten");
        TUpdateHint hint = TUpdateHint::Keine;
        auto& provider = CTsmdatenProvider::get();
        switch (id) {
        case DID_Notiz:
            hint = TUpdateHint::Notiz;
            break;
        case DID_Haus:
            // The model is filled before the project takes over the name. If loading throws,
            // m_projekt still names the previous house; the other components follow the same
            // order.
            provider.fill(m_haus, name);
            m_strHaus = name;
            hint = TUpdateHint::HausGewechselt;
            break;
        case DID_WPumpe:
            provider.fill(m_wpumpe, name);
            m_wpumpe.SetAnzahl(m_projekt.getWert(DID_AnzahlWP).GetUIntVal());
            m_strWPumpe = name;
            hint = TUpdateHint::WPumpeGewechselt;
            break;
        case DID_WQuelle:
            provider.fill(m_kombiWQuelle, name);
            m_strWQuelle = name;
            hint = TUpdateHint::WQuelleGewechselt;
            break;
        case DID_Tarif:
            provider.fill(m_tarif, name);
            m_strTarif = name;
            hint = TUpdateHint::TarifGewechselt;
            break;
        case DID_WPMan:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten(ID_PRW)");
        case DID_KollBez:
        case DID_PVBez:
            hint = TUpdateHint::KollektorGewechselt;
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten");
        }
        m_projekt.getWert(id) = name;
        // Results are invalidated before the pages and views are told of the change, so that an
        // update does not start from results of the previous component.
        CAuswertManager::SetAlleUngueltig();
        if (save)
            m_projekt.SaveWert(id, CTsmVariant(name), 1);
        SetSolarTemperaturen(hint, save);
        // Missing pages are made first, then an existing sheet updates its pages' data, and the
        // views come last.
        UpdateProjektBearbeiten(hint);
        if (m_datenSheet.hasWindow())
            m_datenSheet.UpdatePageDaten2(hint);
        UpdateAllViews(nullptr, hintNummer(hint));
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

// Stores a whole number in the project. DID_AnzahlWP is the special case: it also goes into the
// heat pump model, invalidates the results and updates the views. The other accepted ids are just
// stored.
bool CKorvexDoc::SetProjektDaten2(TKorvexDatenID id, unsigned int value, bool save)
{
    try {
        if (!m_projekt.IstAenderbar(true))
            ThrowFehler(0);
        if (id < DID_SolarPumpe || id > DID_VAP)
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten2");
        bool anzahl = false;
        switch (id) {
        case DID_SolarPumpe:
        case DID_VergleichJahre:
        case DID_Bund:
        case DID_Region:
        case DID_VOV:
        case DID_KWG:
        case DID_VHF:
        case DID_VSH:
        case DID_VGV:
        case DID_VSV:
        case DID_VAP:
            break;
        case DID_AnzahlWP:
            m_wpumpe.SetAnzahl(value);
            anzahl = true;
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten2");
        }
        m_projekt.SaveWert(id, CTsmVariant(value), save ? 1 : 0);
        // Comes after SaveWert, so a failed save leaves results and views alone.
        if (anzahl) {
            CAuswertManager::SetAlleUngueltig();
            UpdateAllViews(nullptr, hintNummer(TUpdateHint::AnzahlWP));
        }
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

// The counterpart of SetProjektDaten2 for decimal values. It stores them without invalidating
// results or updating views.
bool CKorvexDoc::SetProjektDaten4(TKorvexDatenID id, float value, bool save)
{
    try {
        if (!m_projekt.IstAenderbar(true))
            ThrowFehler(0);
        switch (id) {
        case DID_Zinssatz:
        case DID_Steigerung:
        case DID_VPF:
        case DID_WTM:
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::SetProjektDaten4");
        }
        m_projekt.SaveWert(id, CTsmVariant(value), save ? 1 : 0);
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

// Takes over a change made to a component's own data. For house, tariff, heat pump and hot water,
// name must match the component in the project; otherwise the change concerns another project and
// nothing happens. A null name counts as empty. After that the steps build on each other: reload
// the model, renew DID_StromAbtauen, calculate the project, update the views.
void CKorvexDoc::KomponenteGeaendert(TUpdateHint kind, const CTsmString* name)
{
    const CTsmString n = name ? *name : CTsmString();
    auto& provider = CTsmdatenProvider::get();
    switch (kind) {
    case TUpdateHint::Haus:
        if (!m_haus.istInitialisiert() || m_haus.getName() != n)
            return;
        if (m_pProjektPage)
            m_pProjektPage->RecalcTarifVerteilung(SolarenHeizanteil());
        break;
    case TUpdateHint::Tarif:
        if (!m_tarif.istInitialisiert() || m_tarif.getName() != n)
            return;
        provider.fill(m_tarif, n);
        if (m_pProjektPage)
            m_pProjektPage->RecalcTarifVerteilung(SolarenHeizanteil());
        break;
    case TUpdateHint::WQuelle:
        if (!m_kombiWQuelle.istInitialisiert())
            return;
        break;
    case TUpdateHint::WPumpe:
        if (!m_wpumpe.istInitialisiert() || m_wpumpe.getName() != n)
            return;
        provider.fill(m_wpumpe, n);
        m_wpumpe.SetAnzahl(m_projekt.getWert(DID_AnzahlWP).GetUIntVal());
        break;
    case TUpdateHint::Warmwasser:
        if (!m_haus.istInitialisiert() || m_haus.getName() != n)
            return;
        if (IPv::IstGeladen())
            UpdatePvDaten(true, true, CTsmString(), false);
        break;
    // Kinds without a component to compare, such as the operating costs from SetBKostenDaten, go
    // straight on to the calculation.
    default:
        break;
    }
    if (m_kombiWQuelle.istInitialisiert()) {
        CWQuelle2* erste = QuelleOderNull(true);
        // Without a first source the medium is -1, which matches neither of the two values tested
        // below.
        const int medium = erste ? erste->getWert(DID_QuellMediumIdx).GetIntVal() : -1;
        const bool berechnen = m_projekt.getWert(DID_BerechAT).GetBoolVal();
        // The value is renewed only for medium 2 or 5, only if the project has DID_BerechAT
        // switched on, and only after changes of the four kinds listed. It is saved before the
        // project is calculated below.
        if ((medium == 2 || medium == 5) && berechnen &&
            (kind == TUpdateHint::Haus || kind == TUpdateHint::WQuelle || kind == TUpdateHint::Warmwasser ||
             kind == TUpdateHint::Solar))
            m_projekt.SaveWert(DID_StromAbtauen, CTsmVariant(BerechneStromAbtauen()), 1);
    }
    // While m_bDimModus is set, the models above are still refreshed, but the project is not
    // calculated and the views are not updated.
    if (!m_bDimModus) {
        bool status = true;
        CalculateProject(&status, false, true);
        UpdateAllViews(nullptr, hintNummer(kind));
    }
}

// C++ passes an array parameter as a pointer, so the 6 is not enforced and the caller has to
// supply six entries. The empty name is enough, because operating costs are not matched against a
// component.
void CKorvexDoc::SetBKostenDaten(const SBetriebsKosten paare[6])
{
    m_projekt.SetBKostenDaten(paare);
    const CTsmString leer;
    KomponenteGeaendert(TUpdateHint::Betriebskosten, &leer);
}

// --- closing ---------------------------------------------------------------------------------------

void CKorvexDoc::OnCloseDocument()
{
    // Pages and sheet are dealt with first; no member is used after the base class has closed the
    // document.
    DeleteDatenPages(&m_datenSheet);
    m_datenSheet.hide();
    fw::Document::OnCloseDocument();
}

// False keeps the project open. Input in the pages is settled before the base class deals with the
// document's own changes, since saving a page can add to them.
bool CKorvexDoc::SaveModified()
{
    try {
        // The test is also true for changed master data of the application, so CloseSheet may be
        // called although the sheet itself has no changes.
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

void CKorvexDoc::RegistriereBefehle()
{
    // The handler refers to the slot, not to the page in it, so the command follows the page as it
    // comes and goes. This works because the slots passed in are members of the document; a local
    // pointer would be left dangling.
    const auto seite = [](const std::unique_ptr<CKvxDatenPage>& slot) {
        return [&slot](fw::CommandState& s) { s.enabled = slot != nullptr; };
    };
    onCommand(ID_PROJEKT_BEARBEITEN, [this] {
        if (m_datenSheet.GetPageCount() > 0) {
            m_datenSheet.show();
            m_datenSheet.raise();
        }
    });
    onUpdate(ID_PROJEKT_BEARBEITEN, [this](fw::CommandState& s) { s.enabled = IrgendeineSeite(); });
    onCommand(ID_PROJEKTDATEN, [this] { ZeigeSeite(DPID_PROJEKT, txt::ProjectData); });
    onUpdate(ID_PROJEKTDATEN, seite(m_pProjektPage));
    onCommand(ID_GEBAEUDEDATEN, [this] { ZeigeSeite(DPID_HAUS, txt::BuildingData); });
    onUpdate(ID_GEBAEUDEDATEN, seite(m_pHausPage));
    onCommand(ID_WARMWASSERDATEN, [this] { ZeigeSeite(DPID_WW, txt::HotWaterData); });
    onUpdate(ID_WARMWASSERDATEN, seite(m_pWWPage));
    onCommand(ID_SOLARDATEN, [this] {
        if (ISolar::IstGeladen())
            ZeigeSeite(DPID_SOLAR, txt::SolarSystemData);
    });
    // Apart from its page, this command also needs an initialised heat pump model.
    onUpdate(ID_SOLARDATEN,
             [this](fw::CommandState& s) { s.enabled = m_pSolarPage && m_wpumpe.istInitialisiert(); });
    onCommand(ID_WQUELLE1, [this] { ZeigeSeite(DPID_WQ1, txt::HeatSourceData1); });
    onUpdate(ID_WQUELLE1, seite(m_pWQ1Page));
    // In spite of its number, this opens another page of the first source: OnEditDatenPage
    // searches for DPID_WQ2 with erste true.
    onCommand(ID_WQUELLE2, [this] { ZeigeSeite(DPID_WQ2, txt::HeatSourceData2); });
    onUpdate(ID_WQUELLE2, seite(m_pWQ2Page));
    onUpdate(ID_KUEHLUNG, [](fw::CommandState& s) { s.enabled = false; });
    onCommand(ID_PROJEKTINFO, [this] {
        fw::WaitCursor wait;
        // A window the project already has is brought forward, so that no second one is opened.
        if (CChildFrame* frame = GetFrame())
            frame->ActivateFrame();
        else if (GetApp())
            GetApp()->OeffneProjektFenster(this);
    });
    onCommand(ID_PROJEKT_KOPIEREN, [this] { OnProjektKopieren(); });
    onCommand(ID_DIMENSIONIEREN, [this] { DoDimensionierung(); });
    onCommand(ID_REPORT_ERSTELLEN, [this] { OnReportErstellen(); });
    onUpdate(ID_REPORT_ERSTELLEN,
             [this](fw::CommandState& s) { s.enabled = IstProjektVollstaendig() && IReport::IstGeladen(); });
    // The document is closed only if SaveModified agrees; a refusal leaves project and pages open.
    onCommand(ID_FILE_CLOSE, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
    onUpdate(ID_FILE_NEW, [](fw::CommandState& s) { s.enabled = true; });
    onUpdate(ID_FILE_OPEN, [](fw::CommandState& s) { s.enabled = true; });
    // The commands of the results and comparisons come from the library of their dialogs.
    CDialogBefehle::Verbinde(*this);
}

// A UserException counts as incomplete, so the report command is disabled and its state handler
// does not throw.
bool CKorvexDoc::IstProjektVollstaendig()
{
    try {
        return m_projekt.IstVollstaendig();
    } catch (const fw::UserException&) {
        return false;
    }
}

// --- IWPDokument -------------------------------------------------------------------------------------

float CKorvexDoc::GetAbluftVolumenstrom()
{
    // The house has no exhaust-air module.
    return 0.0f;
}

// m_haus delivers the result through the second argument, which starts at 0 so that the return
// value is defined even if it is not set.
float CKorvexDoc::MomHeizbedarf(uint16_t month)
{
    float demand = 0.0f;
    m_haus.MomHeizbedarf(month, demand, true);
    return demand;
}
