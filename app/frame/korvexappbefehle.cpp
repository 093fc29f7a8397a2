// The application's commands, the opening of projects and the master-data sheet's bookkeeping.
#include "korvexapp.h"

#include "aboutdlg.h"
#include "befehlsids.h"
#include "childframe.h"
#include "datenpagefabrik.h"
#include "dialogbefehle.h"
#include "korvexdoc.h"
#include "korvexview1.h"
#include "kvxdatenpage.h"
#include "mainframe.h"
#include "projektdlg.h"

#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/report.h>
#include <datalib/korvexlistid.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/commandregistry.h>
#include <framework/documentregistry.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QDir>
#include <QPointer>

namespace {
// The document type whose desktop program opens reports.
const QString kDocMimeTyp = QStringLiteral("application/msword");

// The master data a new object can be: its list, the page kind that shows it and the hint that
// tells the projects of it.
struct NeuesObjekt {
    TKorvexListID liste;
    // Counted as ShowStammdatenPage counts its kinds, 2 for the tariff and 3 for the heat pump.
    // This is not the kind that OnObjektNeu receives, where 3 means the tariff.
    int seite;
    TUpdateHint hint;
};
} // namespace

// Ties command ids to their handlers. An onCommand handler does the work and an onUpdate handler
// decides whether the command is enabled. Most of the handlers capture this, so they run on the
// application object's state at the time of the command, not on the state at registration.
void CKorvexApp::RegistriereBefehle()
{
    const auto wartung = [this](fw::CommandState& s) { s.enabled = IstWartungsModus(); };
    onCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    onCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    onCommand(ID_APP_ABOUT, [] {
        CAboutDlg dlg(::GetMainFrame());
        dlg.DoModal();
    });
    onCommand(fw::ID_HELP, [this] { WinHelp(0, 0); });
    onCommand(ID_HILFE_DURCHSUCHEN, [this] { WinHelp(0, 0); });
    // Folder and program are read from the options on each call, so a change in the options takes
    // effect with the next command, without registering again.
    onCommand(ID_REPORTS_ANZEIGEN, [] {
        CTsmString folder, program;
        GetOptionsManager()->GetStringOption(OPT_ReportDir, folder);
        GetOptionsManager()->GetStringOption(OPT_ReportApp, program);
        IReport::ShowReport2(folder, program);
    });
    onUpdate(ID_REPORTS_ANZEIGEN, [](fw::CommandState& s) { s.enabled = IReport::IstGeladen(); });
    // Import has a menu text and a prompt but no function.
    onCommand(ID_IMPORT, [] {});
    // Import and new tariffs are for the maintenance of the program database, as are the
    // master-data editors.
    for (int id : {ID_IMPORT, ID_NEUER_TARIF})
        onUpdate(id, wartung);
    onCommand(ID_NEUE_WPUMPE, [this] { OnNeueWPumpe(); });
    onCommand(ID_NEUER_TARIF, [this] { OnNeuerTarif(); });
    onCommand(ID_OPTIONEN, [this] { ShowOptionen(0); });
    onCommand(ID_WPUMPEN, [this] { ShowWPumpenPage(true); });
    // The page slot is the test: it stays null as long as UpdateStammBearbeiten had no initialised
    // heat pump to build the page from.
    onUpdate(ID_WPUMPEN, [this](fw::CommandState& s) { s.enabled = m_pWP2Page != nullptr; });
    onCommand(ID_TARIFE, [this] { ShowTarifPage(true); });
    onUpdate(ID_TARIFE,
             [this](fw::CommandState& s) { s.enabled = m_pTarifPage != nullptr && IstWartungsModus(); });
    // The master-data editors; their results are not used.
    // The master-data editors and the maintenance dialogs are the commands of their library.
    onCommandRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, [this](int id) {
        // The id's distance from the first one is the list index: ID_FILE_MRU_FIRST + 2 opens the
        // third entry. The id range may be longer than the list, hence the bounds check that
        // follows.
        const int index = id - ID_FILE_MRU_FIRST;
        const QStringList names = m_recent.entries();
        if (index >= names.size())
            return;
        try {
            OpenDocumentFile(names[index]);
        } catch (const fw::UserException&) {
            // The project is gone: its entry goes too.
            m_recent.remove(index);
            SaveProfil();
            throw;
        }
    });
    onUpdate(ID_FILE_MRU_FIRST, [this](fw::CommandState& s) { s.enabled = !m_recent.entries().isEmpty(); });
    CDialogBefehle::Verbinde(*this);
}

// --- projects -------------------------------------------------------------------------------------

void CKorvexApp::OnFileNew()
{
    CTsmString name;
    // When AddNeuesObjekt returns false, nothing is opened. Otherwise the project is opened and
    // ID_DIMENSIONIEREN is posted after it.
    if (AddNeuesObjekt(7, name))
        OpenProjekt(name, ID_DIMENSIONIEREN);
}

// Command 0 means just open. Any other command is posted only after the document is there; if
// opening throws, the exception passes through and nothing is posted.
void CKorvexApp::OpenProjekt(const CTsmString& name, unsigned int command)
{
    fw::WaitCursor wait;
    CKorvexDoc* doc = OpenDocumentFile(name);
    if (doc && command != 0)
        fw::CommandRegistry::instance().post(static_cast<int>(command));
}

void CKorvexApp::OnFileOpen()
{
    fw::WaitCursor wait;
    CTsmStringArray names;
    CTsmdatenProvider::get().getListe(names, LIST_PROJEKTE, 1, nullptr, 1);
    if (names.GetSize() == 0) {
        MsgBox(txt::NoProjects, txt::ProductName, fw::MB_ICONINFORMATION);
        return;
    }
    CProjektDlg dlg(::GetMainFrame());
    if (dlg.DoModal() != fw::IDOK)
        return;
    const CTsmString name = dlg.m_strProjekt;
    if (name.isEmpty())
        ThrowFehler(0);
    // A project that is already open is brought to the front by this call, and nothing more is to
    // be done.
    if (FindOffenesProjekt(name))
        return;
    OpenDocumentFile(name);
}

// More than a search: a hit also activates the project's frame. The document's path is cut to its
// bare file name before the comparison, so the name passed in must be bare too; OpenDocumentFile
// cuts it first. A matching document without a frame is an error, not a miss.
CKorvexDoc* CKorvexApp::FindOffenesProjekt(const CTsmString& name)
{
    for (CKorvexDoc* doc : GetDokumente()) {
        CTsmString docName = doc->GetPathName();
        GetDateiName(docName);
        if (docName != name)
            continue;
        CChildFrame* frame = doc->GetFrame();
        if (!frame)
            ThrowFehler(0);
        frame->ActivateFrame();
        return doc;
    }
    return nullptr;
}

// Opens a project by name or path, in a fixed order: cut to the bare name, check it against the
// database's project list, return the document if it is already open, then load, build the window
// and note it in the recent list. Problems end in an exception, so a caller that gets a result has
// a document with a window.
CKorvexDoc* CKorvexApp::OpenDocumentFile(const CTsmString& path)
{
    fw::WaitCursor wait;
    CTsmString name = path;
    GetDateiName(name);
    if (name.isEmpty())
        ThrowFehler(0);
    CTsmStringArray names;
    CTsmdatenProvider::get().getListe(names, LIST_PROJEKTE, 1, nullptr, 1);
    bool listed = false;
    for (int i = 0; i < names.GetSize(); ++i)
        if (names.GetAt(i) == name)
            listed = true;
    if (!listed) {
        CTsmString text;
        text.Format(txt::ProjectNotInDatabase, name, GetDatenbankDatei());
        ThrowFehlerText(text);
    }
    if (CKorvexDoc* open = FindOffenesProjekt(name))
        return open;

    auto doc = std::make_unique<CKorvexDoc>();
    // The registry gets a plain pointer while the unique_ptr still owns the document. Each failure
    // branch below must therefore remove it from the registry before the exception leaves, or the
    // registry would keep a pointer to a deleted document.
    fw::DocumentRegistry::instance().add(doc.get());
    bool opened = false;
    try {
        opened = doc->OnOpenDocument(name);
    } catch (...) {
        fw::DocumentRegistry::instance().remove(doc.get());
        doc->DeleteDatenPages(&doc->GetDatenSheet());
        throw;
    }
    if (!opened) {
        fw::DocumentRegistry::instance().remove(doc.get());
        ThrowFehler(txt::ProjectNotOpened, name);
    }
    // A project whose window cannot be opened is not open either.
    try {
        OeffneProjektFenster(doc.get());
    } catch (...) {
        fw::DocumentRegistry::instance().remove(doc.get());
        doc->DeleteDatenPages(&doc->GetDatenSheet());
        throw;
    }
    // The unique_ptr gives up the document only now that loading and window have both succeeded.
    // The recent list comes after that, so a project that failed to open is not added to it.
    CKorvexDoc* result = doc.release();
    AddToRecentFileList(name);
    return result;
}

void CKorvexApp::OeffneProjektFenster(CKorvexDoc* doc)
{
    // The frame holds the view; both go unless every step succeeds, then the window area holds
    // the frame.
    auto neu = std::make_unique<CKorvexView1>(doc);
    // The frame is built from a plain pointer, and neu lets go of the view only on the next line.
    // If the frame's constructor throws, neu still deletes the view; afterwards the frame answers
    // for it.
    auto frame = std::make_unique<CChildFrame>(doc, neu.get());
    CKorvexView1* view = neu.release();
    doc->AddView(view);
    m_pMainFrame->AddChildFrame(frame.get());
    view->OnInitialUpdate();
    frame.release();
    fw::DocumentRegistry::instance().setActive(doc);
    m_pMainFrame->ZeigeMenue(false);
    // Comes last, after the active document and the menu have changed, so that the enabled states
    // are worked out for the new project.
    fw::CommandRegistry::instance().updateActions();
}

void CKorvexApp::AddToRecentFileList(const CTsmString& path)
{
    CTsmString name = path;
    GetDateiName(name);
    // A project already on the list keeps its place.
    for (const QString& entry : m_recent.entries()) {
        CTsmString entryName = entry;
        GetDateiName(entryName);
        if (entryName == name)
            return;
    }
    m_recent.add(name);
    SaveProfil();
    // The list can be extended before the main window exists; then there is no menu to refresh
    // yet.
    if (m_pMainFrame)
        m_pMainFrame->AktualisiereZuletztGeoeffnet();
}

// --- master data ----------------------------------------------------------------------------------

void CKorvexApp::ShowWPumpenPage(bool frei)
{
    // Kind 3 is the heat pump here and 2 the tariff. The empty name lets InitStammdatenPage take
    // the one used by the active project.
    ShowStammdatenPage(3, frei, CTsmString());
}

void CKorvexApp::ShowTarifPage(bool frei)
{
    ShowStammdatenPage(2, frei, CTsmString());
}

// Turns every user-level failure into a message box: a false result and a UserException from
// InitStammdatenPage end in the same message. A kind other than 2 or 3 throws there and so gets
// the general text here.
void CKorvexApp::ShowStammdatenPage(int kind, bool frei, const CTsmString& name)
{
    bool ok = false;
    try {
        ok = InitStammdatenPage(kind, frei, name);
    } catch (const fw::UserException&) {
        ok = false;
    }
    if (ok) {
        m_stammSheet.show();
        m_stammSheet.raise();
        m_stammSheet.activateWindow();
        return;
    }
    if (kind == 2)
        FehlerMsg2(txt::PageShowError, txt::TariffData);
    else if (kind == 3)
        FehlerMsg2(txt::PageShowError, txt::HeatPumpData);
    else
        FehlerMsg(txt::PageShowError);
}

// Makes the page of the kind ready and active: finds or builds it, makes sure the sheet has its
// window, sets the selection mode on all pages and adds the object to the page's selection. False
// means that the page could not be built or not be activated.
bool CKorvexApp::InitStammdatenPage(int kind, bool frei, const CTsmString& name)
{
    fw::WaitCursor wait;
    const TUpdateHint hint = kind == 2   ? TUpdateHint::TarifGewechselt
                             : kind == 3 ? TUpdateHint::WPumpeGewechselt
                                         : TUpdateHint::Alles;
    CTsmString objekt = name;
    CKvxDatenPage* page = nullptr;
    if (kind == 2)
        page = m_pTarifPage.get();
    else if (kind == 3)
        page = m_pWP2Page.get();
    else
        ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::InitStammdatenPage");
    // A given name wins. Without one, the active project's tariff or heat pump is preselected, if
    // it is initialised. GetAktivesDokument is used without a null check, which relies on
    // IstProjektOffen having been asked first.
    if (page && objekt.isEmpty() && IstProjektOffen()) {
        CKorvexDoc* doc = GetAktivesDokument(true);
        if (kind == 2 && doc->GetTarif().istInitialisiert())
            objekt = doc->GetTarif().getName();
        if (kind == 3 && doc->GetWPumpe()->istInitialisiert())
            objekt = doc->GetWPumpe()->getName();
    }
    if (!page) {
        UpdateStammBearbeiten(hint);
        if (hint == TUpdateHint::TarifGewechselt)
            page = m_pTarifPage.get();
        else if (hint == TUpdateHint::WPumpeGewechselt)
            page = m_pWP2Page.get();
        else
            ThrowFehler(txt::SwitchWrong, u"CKorvexDoc::InitStammdatenPage2");
        if (!page)
            return false;
    }
    // If the window cannot be created, this deletes the pages and throws, so page is not touched
    // again on that path.
    ErstelleStammSheet();
    for (int i = 0; i < m_stammSheet.GetPageCount(); ++i)
        m_stammSheet.DatenPage(i)->m_bAuswahl = frei ? 1 : 0;
    const bool aktiv = m_stammSheet.SetActivePage(page);
    page->AddToAuswahl(objekt);
    // The heat pump has two pages; both get the name, so that they do not differ in what they
    // offer.
    if (kind == 3 && m_pWP1Page)
        m_pWP1Page->AddToAuswahl(objekt);
    return aktiv;
}

// Creates missing pages and refreshes existing ones. The hint limits only the refresh: with
// TarifGewechselt and all three pages present, just the tariff page is initialised again; with
// none present, each page whose record is initialised and which the factory has is built.
void CKorvexApp::UpdateStammBearbeiten(TUpdateHint hint)
{
    const auto seite = [this](std::unique_ptr<CKvxDatenPage>& slot, int pageId, IDatenConsumer& objekt,
                              bool aktualisieren) {
        if (!slot) {
            if (!objekt.istInitialisiert() || !CDatenPageFabrik::Hat(pageId))
                return;
            slot = CDatenPageFabrik::Neu(pageId, nullptr, false, true);
            if (!slot)
                ThrowFehler(0);
            // The slot owns the page and the sheet gets a plain pointer, so a page must leave the
            // sheet before its slot is reset, as DeleteDatenPages does.
            m_stammSheet.AddPage(slot.get());
            slot->Init(objekt.getName(), CTsmString());
        } else if (aktualisieren) {
            slot->Init(objekt.getName(), CTsmString());
        }
    };
    seite(m_pWP2Page, DPID_WP2, m_wpumpe,
          hint == TUpdateHint::Alles || hint == TUpdateHint::WPumpeGewechselt);
    seite(m_pWP1Page, DPID_WP1, m_wpumpe,
          hint == TUpdateHint::Alles || hint == TUpdateHint::WPumpeGewechselt);
    seite(m_pTarifPage, DPID_TARIF, m_tarif,
          hint == TUpdateHint::Alles || hint == TUpdateHint::TarifGewechselt);
}

void CKorvexApp::ErstelleStammSheet()
{
    // A sheet without pages gets no window, and one that has its window is left alone, so repeated
    // calls do no harm.
    if (!m_stammSheet.hasWindow() && m_stammSheet.GetPageCount() > 0) {
        m_stammSheet.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowCloseButtonHint);
        try {
            m_stammSheet.Create(m_pMainFrame.get());
        } catch (const fw::UserException&) {
            // With the slots empty again, the next UpdateStammBearbeiten builds the pages anew
            // instead of using those of the failed sheet.
            DeleteDatenPages(m_stammSheet);
            ThrowFehler(txt::PageWindowNotCreated, u"KorvexDoc::UpdateStammBearbeiten");
        }
    }
}

// True when the visible sheet holds changed input. A sheet without a window or a hidden one counts
// as unchanged without its pages being asked. With hide, an unchanged sheet disappears as a side
// effect; a changed one stays.
bool CKorvexApp::IstStammdatenGeaendert(bool hide)
{
    if (!m_stammSheet.hasWindow() || !m_stammSheet.isVisible())
        return false;
    if (m_stammSheet.IstSeiteGeaendert(nullptr))
        return true;
    if (hide)
        m_stammSheet.hide();
    return false;
}

// True means that unsaved input was found, not that all is saved. The pages are tried in the order
// tariff, heat pump 2, heat pump 1; the first modified one is reported and brought up, and the
// others are not looked at. Missing pages are skipped.
bool CKorvexApp::CheckStammdatenGespeichert()
{
    const struct {
        CKvxDatenPage* page;
        unsigned int text;
        unsigned int id;
    } pages[] = {
        {m_pTarifPage.get(), txt::SaveTariffFirst, DPID_TARIF},
        {m_pWP2Page.get(), txt::SaveHeatPumpFirst, DPID_WP2},
        {m_pWP1Page.get(), txt::SaveHeatPumpFirst, DPID_WP1},
    };
    for (const auto& p : pages) {
        if (p.page && p.page->IsModified()) {
            MsgBox(p.text, txt::ProductName, fw::MB_ICONINFORMATION);
            m_stammSheet.SetActivePageByID(p.id);
            return true;
        }
    }
    return false;
}

void CKorvexApp::DeleteDatenPages(CKvxDatenSheet& sheet)
{
    // Read once, because the sheet shrinks with each pass. With three pages and the first active,
    // the indexes removed are 1, 1 and 0.
    const int count = sheet.GetPageCount();
    int cleared = 0;
    for (int i = 0; i < count; ++i) {
        // The active page goes last, so that no other page is activated, and built, on the way.
        const int index = sheet.GetActiveIndex() == 0 && sheet.GetPageCount() > 1 ? 1 : 0;
        CKvxDatenPage* page = sheet.DatenPage(index);
        sheet.RemovePage(page);
        for (std::unique_ptr<CKvxDatenPage>* slot : {&m_pWP2Page, &m_pWP1Page, &m_pTarifPage}) {
            if (slot->get() == page) {
                slot->reset();
                ++cleared;
            }
        }
    }
    // Each removed page must belong to one of the three slots. A page from elsewhere leaves the
    // sheet but is not deleted here, and the counts then differ.
    if (cleared != count)
        ThrowFehler(txt::PagesNotDeleted, u"CKorvexApp::DeleteDatenPages");
}

CTsmString CKorvexApp::OnObjektNeu(int kind, bool show)
{
    // An unchanged sheet is just hidden. A changed one must close first; if it does not, nothing
    // is created and the empty name comes back without a message.
    if (IstStammdatenGeaendert(true) && !m_stammSheet.CloseSheet())
        return {};
    NeuesObjekt art{};
    if (kind == 1)
        art = {LIST_WPUMPEN, 3, TUpdateHint::NeueWPumpe};
    else if (kind == 3)
        art = {LIST_TARIFE, 2, TUpdateHint::NeuerTarif};
    else
        ThrowFehler(txt::SwitchWrong, u"CKorvexApp::OnObjektNeu");

    CTsmString name;
    bool neu = FrageNeuenNamen(static_cast<unsigned int>(kind), name) && IstNeuerNameFrei(art.liste, name);
    if (neu) {
        // The record first, its list entry last: no listed object is ever without its record.
        std::unique_ptr<IDatenConsumer> objekt;
        if (kind == 1)
            objekt = std::make_unique<CWPumpe2>();
        else
            objekt = std::make_unique<CTarif2>();
        CTsmdatenProvider& provider = CTsmdatenProvider::get();
        provider.fill(*objekt, name);
        provider.save(provider.getWerte(name), 1);
        neu = AddUniqueString(art.liste, name);
    }
    if (!neu) {
        // The message names the kind: "Heat pump" or "Tariff".
        name = CTsmString::languageText(kind == 1 ? txt::HeatPump : txt::Tariff);
        CTsmString text;
        text.Format(txt::CouldNotCreate, name);
        FehlerMsgText(text);
        return {};
    }
    // The open projects hear of the new name before the page is shown, each view getting it in a
    // one-element list.
    CTsmStringArray namen;
    namen.Add(name);
    for (CKorvexDoc* doc : GetDokumente())
        doc->UpdateAllViews(nullptr, hintNummer(art.hint), namen);
    if (show)
        ShowStammdatenPage(art.seite, true, name);
    return name;
}

void CKorvexApp::OnNeueWPumpe()
{
    // Not shown by OnObjektNeu, because m_wpumpe must hold the new record first: a page that does
    // not exist yet is built from m_wpumpe.
    const CTsmString name = OnObjektNeu(1, false);
    if (name.isEmpty())
        return;
    CTsmdatenProvider::get().fill(m_wpumpe, name);
    if (!m_wpumpe.istInitialisiert())
        ThrowFehler(0);
    ShowStammdatenPage(3, true, name);
}

void CKorvexApp::OnNeuerTarif()
{
    // Kind 3 creates the tariff, while its page is kind 2 below. As with the heat pump, m_tarif is
    // filled before the page is shown.
    const CTsmString name = OnObjektNeu(3, false);
    if (name.isEmpty())
        return;
    CTsmdatenProvider::get().fill(m_tarif, name);
    if (!m_tarif.istInitialisiert())
        ThrowFehler(0);
    ShowStammdatenPage(2, true, name);
}

bool CKorvexApp::DeleteKomponente(int list, const CTsmString& name)
{
    try {
        // The sign is tested before the cast, since -1 would turn into a huge unsigned list
        // number. The pages are told only after the database has deleted the component.
        if (list < 0 || !m_benutzer.DeleteKvxKomponente(static_cast<unsigned int>(list), name))
            return false;
        if (list == LIST_TARIFE) {
            if (!m_pTarifPage)
                ThrowFehler(0);
            m_pTarifPage->KomponenteGeloescht(name);
        } else if (list == LIST_WPUMPEN) {
            if (!m_pWP2Page || !m_pWP1Page)
                ThrowFehler(0);
            m_pWP2Page->KomponenteGeloescht(name);
            m_pWP1Page->KomponenteGeloescht(name);
        }
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

bool CKorvexApp::SaveStammdatenToFile(int kind, const CTsmString& path, CTsmString& fileName)
{
    // Stands outside the try block, so an empty path reaches the caller as an exception, while a
    // failure in writing the picture becomes false.
    if (path.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CKorvexApp::SaveStammdatenToFile");
    try {
        if (kind == 1 && m_pWP2Page)
            return m_pWP2Page->SaveTabelle(path, fileName);
    } catch (const fw::UserException&) {
    }
    return false;
}

bool CKorvexApp::AddUniqueString(int list, const CTsmString& name)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::AddUniqueString(list, name);
}

bool CKorvexApp::IstNameVergeben(const CTsmString& name)
{
    return ::IstNameVergeben(name);
}

bool CKorvexApp::DarfDatenSichern()
{
    if (IstProjektOffen()) {
        MsgBox(txt::CloseProjectsFirst, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    // Asked only when no project is open, so a refusal for an open project leaves the sheet as it
    // is and shows one message, not two.
    if (IstStammdatenGeaendert(true)) {
        MsgBox(txt::ClosePagesFirst, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    return true;
}

bool CKorvexApp::DarfKomponentenLoeschen()
{
    if (!IstProjektOffen())
        return true;
    MsgBox(txt::CloseProjectsFirst, txt::ProductName, fw::MB_ICONINFORMATION);
    return false;
}

CTsmString CKorvexApp::GetBodenartVorwahl()
{
    if (!IstProjektOffen())
        return {};
    CWQuelle2* quelle = GetAktivesDokument(true)->QuelleOderNull(true);
    // A project without a heat source gives an empty name, the same result as having no project.
    return quelle ? quelle->getWert(DID_Boden1).GetStringVal() : CTsmString();
}

// --- the ".doc" program --------------------------------------------------------------------------

const CTsmString& CKorvexApp::GetDocOpenCommand()
{
    // The flag is kept apart from the string because an empty command is a valid answer. Testing
    // the string instead would ask, and wait for, the desktop again each time when there is no
    // program.
    if (!m_bDocBefehlBekannt) {
        m_strDocBefehl = fw::Ui::instance().defaultProgramNow(kDocMimeTyp);
        m_bDocBefehlBekannt = true;
    }
    return m_strDocBefehl;
}

void CKorvexApp::FrageDocOpenCommand(QObject* context, std::function<void(const CTsmString&)> antwort)
{
    // The answer may come after the application object has gone, for its life is not tied to
    // context; the QPointer then reads as null and the stored command is left alone.
    const QPointer<CKorvexApp> app(this);
    fw::Ui::instance().defaultProgram(kDocMimeTyp, context ? context : this,
                                      [app, antwort = std::move(antwort)](const QString& befehl) {
                                          // The stored command is renewed before antwort runs, so
                                          // a GetDocOpenCommand called from there already gives
                                          // the new one. An empty antwort just renews it.
                                          if (app) {
                                              app->m_strDocBefehl = befehl;
                                              app->m_bDocBefehlBekannt = true;
                                          }
                                          if (antwort)
                                              antwort(CTsmString(befehl));
                                      });
}

CTsmString GetDocApp(const CTsmString& command)
{
    // A quote followed by a blank ends a quoted program, and the closing quote is kept. For
    // "/opt/my office/run" %U it is found at 19 and the first 20 characters are returned. This
    // test must come before the one for a blank, which would cut inside the path.
    const qsizetype quote = command.indexOf(QStringLiteral("\" "));
    if (quote > 0)
        return CTsmString(command.left(quote + 1));
    // Without quotes the first blank ends the program: office --view %U gives office. A command
    // with no blank is returned whole.
    const qsizetype blank = command.indexOf(u' ');
    if (blank > 0)
        return CTsmString(command.left(blank));
    return command;
}
