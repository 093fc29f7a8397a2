/*
 * Starts the program, holds its application-wide state and passes changes on to the open projects.
 * StartUp runs in a fixed order: single instance, settings and command line, language library,
 * main window, databases, modules, options, then the first heat pump and tariff. Failures in it
 * travel as exceptions to InitInstance, which shows one closing message and takes the main window
 * down. Afterwards the object serves as the context through which models and dialogs reach the
 * active project, and ExitInstance releases things in reverse dependence.
 */
#include "korvexapp.h"

#include "childframe.h"
#include "datenbankpruefung.h"
#include "datenpagefabrik.h"
#include "konfigdatei.h"
#include "korvexdoc.h"
#include "kvxdatenpage.h"
#include "mainframe.h"
#include "splashcontroller.h"

#include <app/controls/namedlg.h>
#include <app/models/auswertmanager.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/kodierschalter.h>
#include <app/services/optionsmanager.h>
#include <app/services/pv.h>
#include <app/services/report.h>
#include <app/services/solar.h>
#include <app/services/stdkomponenten.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/global.h>
#include <datalib/inifile.h>
#include <datalib/korvexlistid.h>
#include <datalib/resmanager.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/commandregistry.h>
#include <framework/connect.h>
#include <framework/documentregistry.h>
#include <framework/frameworktexts.h>
#include <framework/guard.h>
#include <framework/help.h>
#include <framework/modulelibrary.h>
#include <framework/resourcemodule.h>
#include <framework/singleinstance.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {
// StartUp refuses a resource library with a lower version.
constexpr unsigned int kMinResourceVersion = 47000;
// Fixed text in two languages, independent of the language table.
constexpr const char16_t* kNoHeatPumps = u"Keine Wärmepumpen gefunden! No heat pumps found!";

// Set by the constructor and cleared by the destructor, so the free functions below return null
// outside the object's life.
CKorvexApp* g_app = nullptr;

// The files and texts of a language.
struct Sprache {
    // Compared with the low ten bits of a language id, which hold the primary language.
    int primaer;
    const char16_t* bibliothek;
    const char16_t* sprachDatei;
    unsigned int lngId;
    // Shown when the library of this language cannot be loaded; the next text closes any failed
    // start.
    const char16_t* fehltText;
    const char16_t* startFehlerText;
    fw::Language fwSprache;
};

constexpr Sprache kSprachen[] = {
    {7, u"tsmeditres.so", u"tsmeditlng.deu", 249, u"Resourcen-Datei (DEU) für Tsmedit nicht gefunden !",
     u"Tsmedit kann nicht initialisiert werden", fw::Language::German},
    {9, u"tsmeditreseng.so", u"tsmeditlng.eng", 250, u"Resource file (ENG) for Tsmedit not found !",
     u"Cannot initialize Tsmedit (ENG)", fw::Language::English},
    {16, u"tsmeditresita.so", u"tsmeditlng.ita", 251, u"Resource file (ITA) for Tsmedit not found !",
     u"Cannot initialize Tsmedit (ITA)", fw::Language::Italian},
};
// An unlisted language uses the German files but gets its start-up errors in English.
constexpr Sprache kSpracheSonst = {0,
                                   u"tsmeditres.so",
                                   u"tsmeditlng.deu",
                                   249,
                                   u"Resource file for Tsmedit not found !",
                                   u"Cannot initialize Tsmedit",
                                   fw::Language::German};

const Sprache& SpracheVon(int primaer)
{
    // The lookup always succeeds, so callers need no check for a missing entry.
    for (const Sprache& s : kSprachen)
        if (s.primaer == primaer)
            return s;
    return kSpracheSonst;
}

TUserLangID UserLangVon(int primaer, int sub)
{
    switch (primaer) {
    case 7:
        // The sub-language decides the country: 7 with 2 is Switzerland, 7 with 3 Austria, and any
        // other value with 7 Germany.
        return sub == 2 ? USERLANG_SCHWEIZ : sub == 3 ? USERLANG_OESTERREICH : USERLANG_DEUTSCHLAND;
    case 9:
        return sub == 6 ? USERLANG_IRLAND : USERLANG_ENGLISCH;
    case 16:
        return USERLANG_ITALIENISCH;
    default:
        return USERLANG_DEUTSCHLAND;
    }
}

// A path of the command line in the program's folder (with a slash at its end); empty, the
// program database beside the program.
CTsmString PfadIn(const CTsmString& ordner, const CTsmString& value)
{
    if (value.isEmpty())
        return ordner + CTsmString(CKorvexApp::kDatenbankName);
    // A path that is absolute stays as it is; a relative one is taken in the program's folder.
    if (QDir::isAbsolutePath(value))
        return value;
    // Cleaning resolves steps such as "..": "/opt/t/" with "../db/x" becomes "/opt/db/x". StartUp
    // compares such paths as text, so both sides must come from this function.
    return QDir::cleanPath(ordner + value);
}

// The command line read with the access words of the settings file in the program's folder.
KvxCommandLineWerte Befehlszeile(const CTsmString& ordner, const QStringList& arguments)
{
    const CKonfigDatei cfg(ordner + CTsmString(CKorvexApp::kKonfigDatei));
    // A word missing from the file keeps the default the structure brings along, as that default
    // is passed to each read.
    KvxZugangsWoerter woerter;
    woerter.wartung =
        cfg.ReadString(QStringLiteral("access"), QStringLiteral("maintenance"), woerter.wartung);
    woerter.exportCode =
        cfg.ReadString(QStringLiteral("access"), QStringLiteral("export"), woerter.exportCode);
    woerter.kollektor =
        cfg.ReadString(QStringLiteral("access"), QStringLiteral("collector"), woerter.kollektor);
    CKvxCommandLine cmd(woerter);
    cmd.Parse(arguments);
    return cmd.Werte();
}

// The program database being read ahead since before the application object was made.
CTsmString& VorausGelesen()
{
    // A static inside the function is created on first use, so it is ready even before the
    // application object exists.
    static CTsmString pfad;
    return pfad;
}

// The module libraries ask for report data through their host callback.
void ReportAnfrage(unsigned int code, int status)
{
    // A request that arrives while there is no main window is dropped.
    if (CMainFrame* frame = GetMainFrame())
        frame->OnReportCommunication(code, status);
}

} // namespace

CKorvexApp* GetApp()
{
    return g_app;
}

CMainFrame* GetMainFrame()
{
    return g_app ? g_app->GetMainFrame() : nullptr;
}

CKorvexApp::CKorvexApp()
{
    // Set first, so that code called from here on can already find the application.
    g_app = this;
    CResManager::init();
    // The libraries above the core registered their pages, dialogs and commands before.
    RegistriereBefehle();
    // F1 and the Help buttons of every form and page: the form's topic, the contents without one.
    fw::setHelpHandler([this](const QString& topic) {
        if (topic.isEmpty())
            WinHelp(0, 0);
        else
            ShowHelpTopic(topic);
    });
}

CKorvexApp::~CKorvexApp()
{
    // Each global pointer is cleared only if it still points here, so another object registered in
    // the meantime is left alone.
    if (IModellKontext::instance() == this)
        IModellKontext::setInstance(nullptr);
    if (IAnwendungsInfo::instance() == this)
        IAnwendungsInfo::setInstance(nullptr);
    if (IModulDaten::instance() == &m_modulDaten)
        IModulDaten::setInstance(nullptr);
    if (g_app == this) {
        g_app = nullptr;
        // The help handler captures this object and would call into freed memory if it stayed.
        fw::setHelpHandler({});
    }
}

// --- start-up ---------------------------------------------------------------------------------

bool CKorvexApp::IsFirstInstance()
{
    const QString key = QString::fromUtf16(kFensterKlasse);
    // A running program is told to come to the front, and this one ends without a message.
    if (fw::SingleInstance::send(key, QStringLiteral("activate")))
        return false;
    // The listener starts only after no running program has answered.
    m_pInstance = std::make_unique<fw::SingleInstance>(key);
    // Listening can fail because another start was faster. That one is then asked again; if nobody
    // answers, this program runs on without receiving requests.
    if (!m_pInstance->listen())
        return !fw::SingleInstance::send(key, QStringLiteral("activate"));
    fw::connect(m_pInstance.get(), &fw::SingleInstance::requestReceived, this,
                [this](const QString& request) {
                    if (!m_pMainFrame)
                        return;
                    if (request == QLatin1String("close")) {
                        // A request that comes while the program starts is answered once it
                        // runs (the other program repeats it): half started, the pages would
                        // refuse to be built and start-up would fail with a box.
                        if (!m_bGestartet)
                            return;
                        m_pMainFrame->OnClientCommunication();
                    } else if (request == QLatin1String("activate")) {
                        // A modal dialog blocks the main window, so it is the dialog that has to
                        // come to the front.
                        QWidget* front = QApplication::activeModalWidget();
                        if (!front)
                            front = m_pMainFrame.get();
                        if (front->isMinimized())
                            front->showNormal();
                        front->raise();
                        front->activateWindow();
                    }
                });
    return true;
}

void CKorvexApp::StartFehler(unsigned int textId, const CTsmString& path)
{
    // The splash picture goes first, so that it does not cover the error.
    if (m_pSplash)
        m_pSplash->SetVisible(false);
    ThrowFehler(textId, path, 0);
}

void CKorvexApp::StartFehlerText(const CTsmString& text, const CTsmString& path)
{
    if (m_pSplash)
        m_pSplash->SetVisible(false);
    ThrowFehlerText(text, path, 0);
}

CTsmString CKorvexApp::PfadImProgrammOrdner(const CTsmString& value) const
{
    return PfadIn(m_strProgrammOrdner, value);
}

void CKorvexApp::LiesBibliothekVoraus(const QString& programmOrdner, const QStringList& arguments)
{
    // The folder is built in the same form as in StartUp, with a slash at its end. Otherwise the
    // paths would differ there and the library would be read ahead twice.
    const CTsmString ordner = QDir(programmOrdner).absolutePath() + u'/';
    VorausGelesen() = PfadIn(ordner, Befehlszeile(ordner, arguments).biboPfad);
    CIniFile::Prefetch(VorausGelesen(), 1);
}

void CKorvexApp::LiesKonfiguration()
{
    const CKonfigDatei cfg(m_strProgrammOrdner + CTsmString(kKonfigDatei));
    if (!cfg.Existiert())
        cfg.ErzeugeLeer();
    // The default 0 means that no language is set, which makes WaehleSprache detect one.
    m_nSprachePrimaer = cfg.ReadInt(QStringLiteral("config"), QStringLiteral("lang_pri"), 0);
    m_nSpracheSub = cfg.ReadInt(QStringLiteral("config"), QStringLiteral("lang_sub"), 0);
}

bool CKorvexApp::WaehleSprache()
{
    const CKonfigDatei cfg(m_strProgrammOrdner + CTsmString(kKonfigDatei));
    // The first pass tries the configured language. If its library does not load, both numbers go
    // back to 0 and the second pass detects the language from the libraries present.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_nSprachePrimaer == 0) {
            const uint16_t id = GetSprachIDVonDatei(m_strProgrammOrdner, QStringLiteral("tsmres*.so"));
            // The low ten bits are the primary language, the rest the sub-language: 0x0807 gives 7
            // and 2, Swiss German.
            m_nSprachePrimaer = id & 0x3FF;
            m_nSpracheSub = id >> 10;
            // A detected language is stored, so the next start takes it from the settings.
            cfg.WriteString(QStringLiteral("config"), QStringLiteral("lang_pri"),
                            QString::number(m_nSprachePrimaer));
            cfg.WriteString(QStringLiteral("config"), QStringLiteral("lang_sub"),
                            QString::number(m_nSpracheSub));
        } else if (m_nSpracheSub == 0) {
            // A primary language without a sub-language gets sub-language 1.
            m_nSpracheSub = 1;
        }
        const Sprache& sprache = SpracheVon(m_nSprachePrimaer);
        // Set before the library is loaded, so a failure right here is already reported in the
        // chosen language.
        m_strStartFehler = CTsmString(sprache.startFehlerText);
        m_userLang = UserLangVon(m_nSprachePrimaer, m_nSpracheSub);
        m_nZeichensatz = 0;
        m_strResPfad = m_strProgrammOrdner + CTsmString(sprache.bibliothek);
        auto module = std::make_shared<fw::LibraryResourceModule>(m_strResPfad);
        if (module->isLoaded()) {
            // The module is handed over as a shared pointer, so it outlives this function.
            fw::setCurrentResourceModule(module);
            fw::setLanguage(sprache.fwSprache);
            return true;
        }
        if (attempt == 0) {
            m_nSprachePrimaer = 0;
            m_nSpracheSub = 0;
            continue;
        }
        StartFehlerText(CTsmString(sprache.fehltText), m_strResPfad);
    }
    return false;
}

bool CKorvexApp::InitInstance(const QStringList& arguments)
{
    // Created before anything can fail, because the error paths use the splash controller.
    m_pSplash = std::make_unique<CSplashController>();
    // This German text stands until WaehleSprache has settled on a language.
    m_strStartFehler = CTsmString(u"Tsmedit kann nicht initialisiert werden");
    try {
        return StartUp(arguments);
    } catch (const fw::UserException&) {
        m_pSplash->Hide(nullptr);
        FehlerMsgText(m_strStartFehler, CTsmString(), txt::ProductName);
        // The main window may already exist when a later step fails. It is destroyed here so that
        // no half-built window remains.
        if (m_pMainFrame) {
            m_pMainFrame->hide();
            m_pMainFrame.reset();
        }
        // Tells a failed start from the quiet end of a second instance, which also returns false.
        m_bStartFehlgeschlagen = true;
        return false;
    }
}

bool CKorvexApp::StartUp(const QStringList& arguments)
{
    // Comes before all file access, so a second instance leaves the settings file alone.
    if (!IsFirstInstance())
        return false;

    m_strProgrammOrdner = QDir(fw::programFolder()).absolutePath() + u'/';
    LiesKonfiguration();

    m_cmd = Befehlszeile(m_strProgrammOrdner, arguments);
    // The switches are set before the library is loaded and the first records are fetched further
    // down.
    CKodierSchalter::SetDecWP(m_cmd.decWP);
    CKodierSchalter::SetEncWP(m_cmd.encWP);
    CKodierSchalter::SetDecWD(m_cmd.decWD);
    CKodierSchalter::SetEncWD(m_cmd.encWD);
    CKodierSchalter::SetDecBT(m_cmd.decBT);
    CKodierSchalter::SetEncBT(m_cmd.encBT);
    // The library is read on a thread of its own while the window system, the splash picture and
    // the main window are set up; its load below takes what was read if the file is still the same.
    // A read begun before the application object was made is not begun again.
    const CTsmString bibo = PfadImProgrammOrdner(m_cmd.biboPfad);
    if (bibo != VorausGelesen())
        CIniFile::Prefetch(bibo, 1);
    // The remembered path serves this one comparison and is not needed again.
    VorausGelesen().clear();
    // The command line goes before the settings file. A part that is not given keeps the
    // configured value.
    if (m_cmd.sprachePrimaer > 0)
        m_nSprachePrimaer = static_cast<int>(m_cmd.sprachePrimaer);
    if (m_cmd.spracheSub > 0)
        m_nSpracheSub = static_cast<int>(m_cmd.spracheSub);

    WaehleSprache();

    // The language table: from the resource library, else from the language file beside the
    // program. The splash follows it, as its version line is in the user's language.
    const Sprache& sprache = SpracheVon(m_nSprachePrimaer);
    // The entry is looked up after WaehleSprache, because its second pass may have changed the
    // language.
    CResManager::setLang(sprache.lngId);
    if (CResManager::langResId() == 0) {
        const QString file = m_strProgrammOrdner + CTsmString(sprache.sprachDatei);
        if (QFileInfo(file).isFile())
            CResManager::setLang(CTsmString(file));
    }
    // Without a table from either source no text could be shown in any language, so the start ends
    // here.
    if (CResManager::langResId() == 0 && CResManager::langFile().isEmpty())
        StartFehler(txt::NoLanguageResource, CTsmString());
    if (!m_cmd.namensZusatz.isEmpty())
        CResManager::setEntry(txt::LibraryMarker, m_cmd.namensZusatz);
    m_pSplash->Show();

    const uint32_t version = IGlobal::GetDateiVersionsInfo(m_strResPfad);
    // Version 0 means that none could be read. It is tested first, since it would otherwise be
    // reported as too old.
    if (version == 0)
        StartFehler(txt::FileVersionError, m_strResPfad);
    if (version < kMinResourceVersion) {
        CTsmString text;
        text.Format(txt::VersionRequired, getVersionString(kMinResourceVersion), m_strResPfad);
        StartFehlerText(text, CTsmString());
    }

    m_pSplash->Aktualisiere();

    m_strDatenbankName = CTsmString(kDatenbankName);
    // These file names are texts of the language table, so they can be formed only after setLang.
    m_strProfilDatei = m_strProgrammOrdner + CTsmString::languageText(txt::ProfileFileName);
    m_strHilfeDatei = m_strProgrammOrdner + CTsmString::languageText(txt::HelpFileName);
    fw::setApplicationTitle(CTsmString::languageText(txt::ProductName));
    m_bKlasseRegistriert = true;

    InitGlobaleTexte();
    // From here on other layers reach this object through the two interfaces. The destructor
    // withdraws both.
    IAnwendungsInfo::setInstance(this);
    IModellKontext::setInstance(this);
    SetNamensDialog([](const CTsmString& prompt, unsigned int kind, CTsmString& name) {
        CNameDlg dlg(prompt, static_cast<int>(kind), ::GetMainFrame());
        // On cancel the caller's name stays as it was.
        if (dlg.DoModal() != fw::IDOK)
            return false;
        name = dlg.m_strName;
        return true;
    });
    // Functions are passed and not finished paths, because the data path is set only further down.
    COptionsManager::SetPfade({[this] { return GetDataDir(); }, [this] { return GetUserDir(); },
                               [this] { return GetDocOpenCommand(); }});
    m_pSplash->Aktualisiere();

    m_pMainFrame = std::make_unique<CMainFrame>();
    // Commands go to the active project first, then to the main window and the application.
    fw::CommandRegistry::instance().setRoute([this] {
        // The route is built anew for each call, since the active project and the main window
        // change while the program runs.
        QList<fw::CommandTarget*> route;
        if (fw::Document* doc = fw::DocumentRegistry::instance().active())
            route << doc;
        if (m_pMainFrame)
            route << m_pMainFrame.get();
        route << this;
        return route;
    });
    if (!m_pMainFrame->OnCreate())
        return false;
    m_pMainFrame->SetTitel(QStringLiteral("%1 - %2").arg(CTsmString::languageText(txt::ProductName),
                                                         CTsmString::languageText(txt::ProductTitle)));
    m_pSplash->Aktualisiere();

    if (!IGlobal::InitInterface(0, m_pMainFrame.get()))
        throw fw::UserException();
    CTsmdatenProvider::get().initGlobalVars(m_userLang);
    IModulDaten::setInstance(&m_modulDaten);
    // The list of recent files comes from the profile file, which SaveProfil writes again.
    m_recent.load(m_strProfilDatei);
    m_pSplash->Aktualisiere();

    // Without paths on the command line, this path and the library path below name the same file.
    m_strDatenPfad = PfadImProgrammOrdner(m_cmd.datenPfad);
    // The user database is not read here, but a folder, device or pipe in its place is never a
    // database.
    if (const unsigned int mangel = DatenbankArtMangel(m_strDatenPfad))
        StartFehler(mangel, m_strDatenPfad);
    IGlobal::SetDatenDir(QFileInfo(m_strDatenPfad).absolutePath());
    m_strBiboPfad = PfadImProgrammOrdner(m_cmd.biboPfad);
    // A database the program could not read whole, or could not save, is left as it is.
    if (const unsigned int mangel = DatenbankDateiMangel(m_strBiboPfad))
        StartFehler(mangel, m_strBiboPfad);
    IGlobal::SetBiboDatei(m_strBiboPfad, 1);
    m_pSplash->Aktualisiere();

    // The modules come after the database paths are set and before the options are loaded.
    ISolar::LoadModule();
    IPv::LoadModule();
    IReport::LoadModule(ReportAnfrage);
    m_pSplash->Aktualisiere();
    GetOptionsManager()->LoadOptions();
    m_pSplash->Aktualisiere();

    // The master data pages must not exist yet. The check after UpdateStammBearbeiten demands the
    // opposite for each page the factory knows.
    if (m_pWP2Page || m_pWP1Page || m_pTarifPage)
        ThrowFehler(0);
    CTsmStringArray names;
    GetWPumpenListe(names, 1);
    // The program needs at least one heat pump. The message explains the cause itself, so this
    // path returns without an exception and avoids a second box.
    if (names.GetSize() == 0) {
        m_pSplash->Hide(nullptr);
        MsgBoxText(CTsmString(kNoHeatPumps), txt::ProductName, fw::MB_ICONINFORMATION);
        m_bStartFehlgeschlagen = true;
        return false;
    }
    // The first entry of the list is the one the master data pages start with.
    CTsmdatenProvider::get().fill(m_wpumpe, names.GetAt(0));
    if (!m_wpumpe.istInitialisiert())
        ThrowFehler(0);
    names.RemoveAll();
    GetTarifListe(names, 1);
    // A tariff is optional, but one that is listed must also load.
    if (names.GetSize() > 0) {
        CTsmdatenProvider::get().fill(m_tarif, names.GetAt(0));
        if (!m_tarif.istInitialisiert())
            ThrowFehler(0);
    }
    m_pSplash->Aktualisiere();
    m_stammSheet.SetDokument(nullptr);
    UpdateStammBearbeiten(TUpdateHint::Alles);
    if ((m_wpumpe.istInitialisiert() && CDatenPageFabrik::Hat(DPID_WP2) && (!m_pWP2Page || !m_pWP1Page)) ||
        (m_tarif.istInitialisiert() && CDatenPageFabrik::Hat(DPID_TARIF) && !m_pTarifPage))
        ThrowFehler(0);

    // The picture is gone before the main window shows; the window takes the focus.
    m_pSplash->Hide(nullptr);
    // The available area leaves out panels and docks. On 1920 x 1040 a window of 1200 x 800 goes
    // to 360, 120.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_pMainFrame->move(screen->availableGeometry().center() - m_pMainFrame->rect().center());
    m_pMainFrame->show();
    m_pMainFrame->raise();
    m_pMainFrame->activateWindow();
    fw::CommandRegistry::instance().updateActions();

    if (m_cmd.optionenBeimStart)
        ShowOptionen(0);
    // Set last, so a request to close is ignored until the options shown at the start are done as
    // well.
    m_bGestartet = true;
    return true;
}

int CKorvexApp::ExitInstance()
{
    // The pages go first, while the data providers and resources released below still exist.
    DeleteDatenPages(m_stammSheet);
    m_stammSheet.hide();
    if (IModulDaten::instance() == &m_modulDaten)
        IModulDaten::setInstance(nullptr);
    // The sheet is the application's own; the main window must not delete it with its children.
    m_stammSheet.setParent(nullptr);
    CTsmdatenProvider::get().remove();
    CTsmdatenProvider2::release();
    CResManager::freeRes();
    m_bKlasseRegistriert = false;
    // The window goes before the listener. A request arriving in between finds no main window and
    // is dropped.
    m_pMainFrame.reset();
    m_pInstance.reset();
    return 0;
}

void CKorvexApp::SaveProfil()
{
    m_recent.save(m_strProfilDatei);
}

// --- accessors ----------------------------------------------------------------------------------

CKorvexDoc* CKorvexApp::GetAktivesDokument(bool silent)
{
    try {
        // A missing main window is treated like a missing project, so callers have one kind of
        // failure to handle.
        if (!m_pMainFrame)
            throw fw::UserException();
        return m_pMainFrame->GetAktivesDokument();
    } catch (const fw::UserException&) {
        if (!silent)
            FehlerMsg(txt::NoCurrentProject);
        // The exception goes on even after the box. Callers that can do without a project catch it
        // and pass silent as true to avoid the message.
        throw;
    }
}

bool CKorvexApp::IstProjektOffen()
{
    try {
        return GetAktivesDokument(true) != nullptr;
    } catch (const fw::UserException&) {
        return false;
    }
}

CTsmString CKorvexApp::GetAktProjektName()
{
    try {
        // Asks aloud: without a project the user sees the message and the caller gets an empty
        // name.
        return GetAktivesDokument(false)->GetProjektName();
    } catch (const fw::UserException&) {
        return CTsmString();
    }
}

void CKorvexApp::GetUserQuellTemps(bool erste, float temps[12])
{
    CWQuelle2* quelle = GetAktivesDokument(false)->GetWQuelle(erste);
    // The project may lack the requested source, and temps is then left unwritten.
    if (!quelle)
        ThrowFehler(0);
    quelle->GetUserQuellTemps(temps);
}

CTsmString CKorvexApp::GetDatenbankDatei() const
{
    // While the library may be edited, changes belong to its file, otherwise to the user's
    // database.
    return IstBiboBearbeitbar() ? m_strBiboPfad : m_strDatenPfad;
}

CTsmString CKorvexApp::GetDataDir() const
{
    return QFileInfo(m_strDatenPfad).absolutePath();
}

CTsmString CKorvexApp::GetUserDir() const
{
    return QFileInfo(m_strProfilDatei).absolutePath();
}

CTsmString CKorvexApp::GetExeVersion() const
{
    return GetDateiVersionString(QCoreApplication::applicationFilePath());
}

CTsmString CKorvexApp::GetResDllVersion() const
{
    return GetDateiVersionString(m_strResPfad);
}

CTsmString CKorvexApp::GetClientVersion() const
{
    return GetDateiVersionString(m_strProgrammOrdner + QStringLiteral("tsmclient.so"));
}

bool CKorvexApp::GetStdFSMittel(CTsmString& name)
{
    // The leading colons call the free function; without them the method would call itself without
    // end.
    return ::GetStdFSMittel(name);
}

bool CKorvexApp::GetStdAbsMaterial(CTsmString& name)
{
    return ::GetStdAbsMaterial(name);
}

CTsmwert CKorvexApp::GetBenutzerDaten(unsigned int id)
{
    return m_benutzer.GetBenutzerDaten(id);
}

void CKorvexApp::ShowHelpTopic(const QString& topic, unsigned int, uint32_t)
{
    // Only a null text is an error. An empty one never gets here from the help handler, which
    // sends it to WinHelp.
    if (topic.isNull())
        ThrowFehler(0);
    ZeigeHilfeSeite(topic);
}

void CKorvexApp::WinHelp(uint32_t, unsigned int)
{
    // Every general help request opens the contents.
    ZeigeHilfeSeite(QStringLiteral("inhalt"));
}

void CKorvexApp::ZeigeHilfeSeite(const QString& topic)
{
    // The page is looked for before it is opened, so a missing one can be named with its path.
    const QString seite = fw::helpTopicPath(topic);
    if (QFileInfo(seite).isFile()) {
        fw::openHelpTopic(topic);
        return;
    }
    // Help that does nothing would leave the user guessing.
    CTsmString text;
    text.Format(txt::HelpPageMissing, topic, seite);
    MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
}

// --- IModellKontext ----------------------------------------------------------------------------

void CKorvexApp::SetAlleUngueltig()
{
    SetAuswertungenUngueltig();
}

float CKorvexApp::WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp)
{
    // Without a project the exception goes through to the caller, as no number could stand for "no
    // result".
    return GetAktivesDokument(true)->WPLeistungOhneKorr(art, quellTemp, vorlaufTemp);
}

bool CKorvexApp::IstDimModus()
{
    try {
        return GetAktivesDokument(true)->m_bDimModus;
    } catch (const fw::UserException&) {
        // Without a project there is no dim mode, so callers need no check of their own.
        return false;
    }
}

CHaus2* CKorvexApp::AktivesHaus()
{
    try {
        // The pointer belongs to the project and is valid only while that project stays open. Null
        // means that none is active.
        return &GetAktivesDokument(true)->GetHaus();
    } catch (const fw::UserException&) {
        return nullptr;
    }
}

CProjekt2* CKorvexApp::AktivesProjekt()
{
    try {
        return &GetAktivesDokument(true)->GetProjekt();
    } catch (const fw::UserException&) {
        return nullptr;
    }
}

IWPDokument* CKorvexApp::AktivesDokument()
{
    try {
        return GetAktivesDokument(true);
    } catch (const fw::UserException&) {
        return nullptr;
    }
}

void CKorvexApp::BerechneProjektStill()
{
    bool status = true;
    // The status is not passed on, and without an active project the exception reaches the caller.
    GetAktivesDokument(true)->CalculateProject(&status, false, true);
}

// --- broadcasts -------------------------------------------------------------------------------

QList<CKorvexDoc*> CKorvexApp::GetDokumente() const
{
    QList<CKorvexDoc*> docs;
    for (fw::Document* d : fw::DocumentRegistry::instance().documents()) {
        auto* doc = qobject_cast<CKorvexDoc*>(d);
        // A document of another type is an error here, whereas SetAuswertungenUngueltig just
        // passes over it.
        if (!doc)
            ThrowFehler(0);
        docs << doc;
    }
    return docs;
}

void CKorvexApp::KomponenteGeaendert(TUpdateHint kind, const CTsmString& name)
{
    // GetDokumente checks all documents before the first is notified, so an error there leaves
    // none of them changed.
    for (CKorvexDoc* doc : GetDokumente())
        doc->KomponenteGeaendert(kind, &name);
}

void CKorvexApp::UpdateAlleDaten(TUpdateHint hint)
{
    // Projects take over the options before their views are refreshed, so the views draw with the
    // new values. Master data pages and the main window follow.
    for (CKorvexDoc* doc : GetDokumente()) {
        doc->OnOptionenChanged(hint);
        doc->UpdateAllViews(nullptr, hintNummer(hint));
    }
    for (CKvxDatenPage* page : {m_pWP2Page.get(), m_pTarifPage.get(), m_pWP1Page.get()})
        if (page)
            page->OnOptionenChanged(hint);
    if (hint == TUpdateHint::OptionenAllgemein)
        m_propertyManager.SetExMode(m_propertyManager.GetExMode());
    if (m_pMainFrame)
        m_pMainFrame->OnUpdateDaten(hint);
}

void CKorvexApp::BroadcastBodenart(const CTsmString& name)
{
    CTsmStringArray names;
    // The name travels in a list because the views receive their details in that form.
    names.Add(name);
    for (CKorvexDoc* doc : GetDokumente())
        doc->UpdateAllViews(nullptr, hintNummer(TUpdateHint::Bodenarten), names);
}

void CKorvexApp::SetAuswertungenUngueltig()
{
    for (fw::Document* d : fw::DocumentRegistry::instance().documents())
        if (auto* doc = qobject_cast<CKorvexDoc*>(d))
            doc->GetAuswertManager().SetUngueltig();
}

void CKorvexApp::GetWPumpenListe(CTsmStringArray& out, int flag)
{
    CTsmdatenProvider::get().getListe(out, LIST_WPUMPEN, flag, nullptr, 1);
}

void CKorvexApp::GetTarifListe(CTsmStringArray& out, int flag)
{
    CTsmdatenProvider::get().getListe(out, LIST_TARIFE, flag, nullptr, 1);
}

void CKorvexApp::OnReportMessage(unsigned int wParam, long lParam)
{
    // Parameter 0 reports the end of the report, with the status in lParam. Any other value is a
    // data id, and only ids of range 14 are answered here, with a null pointer as data.
    if (wParam == 0) {
        ZeigeReportEnde(lParam);
        return;
    }
    if (GetDatenBereich(wParam) == 14)
        IReport::SetzeReportDaten(wParam, nullptr);
}

void CKorvexApp::ZeigeReportEnde(long status)
{
    // Status 0 and 10 save the report and open it in the configured application. Other values
    // below 100 show an error, 12 for example with "(Code 12)", and from 100 on nothing is shown.
    if (status == 0 || status == 10) {
        IReport::SaveReport();
        CTsmString app;
        GetOptionsManager()->GetStringOption(OPT_ReportApp, app);
        IReport::ShowReport1(app, static_cast<uint32_t>(GetOptionsManager()->GetLongOption(OPT_ReportPrint)));
    } else if (status < 100) {
        CTsmString text;
        text.Format(u"%s (Code %u)", CTsmString::languageText(txt::ReportError),
                    static_cast<unsigned int>(status));
        MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
    }
}
