/*
 * Runs the main window: it builds the menu bar from tables, keeps title, status bar and menus in
 * step with the active project, and leads the program through its closing. Activation of a project
 * window is the main trigger: it updates the document registry, the choice between the two menus,
 * the title and the command states, in that order. Commands have actions in the shared command
 * registry, so both menus and the keys work on common texts and states. The constructor registers
 * handlers only; OnCreate must run before they are used, since it creates the window area they
 * work on.
 */
#include "mainframe.h"

#include "befehlsids.h"
#include "childframe.h"
#include "korvexapp.h"
#include "korvexdoc.h"
#include "mainframebkgnd.h"

#include <app/services/fehler.h>
#include <app/services/report.h>
#include <datalib/global.h>
#include <datalib/textids.h>
#include <datalib/tsmwertfabrik.h>
#include <framework/commandregistry.h>
#include <framework/connect.h>
#include <framework/dialog.h>
#include <framework/documentregistry.h>
#include <framework/guard.h>
#include <framework/resourcemodule.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

constexpr unsigned int kIdlePrompt = 57345; // string resource: "Press F1 to start help"

// Lets the static IstSchliessenAufAnfrage answer without a frame at hand; null before the frame
// exists and after it is gone, which reads as no request.
CMainFrame* g_frame = nullptr;

// The menus' structure: the drop-down menus and their commands (0 a separator).
using DropDown = std::vector<int>;
// The order of the menus must match kPopups128, which names them by position. ID_FILE_MRU_FIRST
// stands for the whole range of recent projects. A list should end with a command, because
// BaueMenue would keep a separator at the end.
const std::vector<DropDown> kMenue128 = {
    {ID_FILE_NEW, ID_FILE_OPEN, 0, ID_FILE_MRU_FIRST, 0, ID_APP_EXIT},
    {ID_VIEW_STATUS_BAR},
    {ID_OPTIONEN, ID_REPORTS_ANZEIGEN, ID_DATEN_SICHERN, ID_KOMPONENTEN_LOESCHEN, ID_EXPORT},
    {ID_WPUMPEN, ID_TARIFE, ID_NEUE_WPUMPE, ID_NEUER_TARIF, 0, ID_BODENARTEN, ID_ERDREICHTEMPERATUREN,
     ID_KLIMAORTE, ID_WETTERDATEN, ID_SONNENSTUNDEN},
    {fw::ID_HELP, ID_HILFE_DURCHSUCHEN, 0, ID_APP_ABOUT},
};
// Seven menus in the order of kPopups129. ID_WINDOW_FIRST_CHILD is a placeholder: BaueMenue adds
// no action for it, but marks the menu that receives the list of project windows.
const std::vector<DropDown> kMenue129 = {
    {ID_FILE_NEW, ID_FILE_OPEN, ID_PROJEKT_KOPIEREN, ID_FILE_CLOSE, 0, ID_FILE_MRU_FIRST, 0, ID_APP_EXIT},
    {ID_PROJEKT_BEARBEITEN, 0, ID_PROJEKTDATEN, ID_GEBAEUDEDATEN, ID_WARMWASSERDATEN, ID_SOLARDATEN,
     ID_WQUELLE1, ID_WQUELLE2, ID_KUEHLUNG},
    {ID_VIEW_STATUS_BAR, 0, ID_PROJEKTINFO, 0, ID_HAUSERGEBNISSE, ID_QUELLENERGEBNISSE, ID_JAHRESAUSWERTUNG,
     ID_PRIMAERENERGIE},
    {ID_DIMENSIONIEREN, ID_HEIZKOSTENVERGLEICH, ID_REPORT_ERSTELLEN, 0, ID_OPTIONEN, ID_REPORTS_ANZEIGEN,
     ID_DATEN_SICHERN, ID_KOMPONENTEN_LOESCHEN},
    {ID_WPUMPEN, ID_TARIFE, ID_NEUE_WPUMPE, ID_NEUER_TARIF, 0, ID_BODENARTEN, ID_ERDREICHTEMPERATUREN,
     ID_KLIMAORTE, ID_WETTERDATEN, 0, ID_BENUTZERINFO},
    {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE, 0, ID_WINDOW_FIRST_CHILD},
    {fw::ID_HELP, ID_HILFE_DURCHSUCHEN, 0, ID_APP_ABOUT},
};

// Texts of the drop-down menus by position.
constexpr std::array<unsigned int, 5> kPopups128 = {txt::File, txt::View, txt::Extras, txt::Master,
                                                    txt::HelpMenu};
constexpr std::array<unsigned int, 7> kPopups129 = {txt::File2,  txt::Edit,   txt::View2,   txt::Extras2,
                                                    txt::Master, txt::Window, txt::HelpMenu};

// Texts of the commands: without a project, with one (0: the row is not applied).
struct MenueText {
    int command;
    unsigned int ohne;
    unsigned int mit;
};
// A command keeps one action for both menus, so its text is set again whenever the menu changes. A
// row may name a command that neither menu holds, such as ID_IMPORT.
constexpr MenueText kMenueTexte[] = {
    {ID_FILE_NEW, txt::NewProjectTCtrlN, txt::NewProjectTCtrlN2},
    {ID_FILE_OPEN, txt::OpenProjectTCtrlO, txt::OpenProjectTCtrlO2},
    {ID_PROJEKT_KOPIEREN, 0, txt::CopyProject},
    {ID_FILE_CLOSE, 0, txt::CloseProject},
    {ID_FILE_MRU_FIRST, txt::MenuLastProject, txt::MenuLastProjectOpen},
    {ID_APP_EXIT, txt::ExitProgram, txt::ExitProgram2},
    {ID_VIEW_STATUS_BAR, txt::StatusBar, txt::StatusBar2},
    {ID_PROJEKT_BEARBEITEN, 0, txt::EditProjectTCtrlB},
    {ID_PROJEKTDATEN, 0, txt::Project2},
    {ID_GEBAEUDEDATEN, 0, txt::Building2},
    {ID_WARMWASSERDATEN, 0, txt::HotWaterData2},
    {ID_SOLARDATEN, 0, txt::SolarSystemData2},
    {ID_WQUELLE1, 0, txt::HeatSourcePageOne},
    {ID_WQUELLE2, 0, txt::HeatSourcePageTwo},
    {ID_PROJEKTINFO, 0, txt::ProjectInformation},
    {ID_HAUSERGEBNISSE, 0, txt::BuildingResults},
    {ID_QUELLENERGEBNISSE, 0, txt::HeatSourceResults},
    {ID_JAHRESAUSWERTUNG, 0, txt::AnnualEvaluation},
    {ID_PRIMAERENERGIE, 0, txt::PrimaryEnergyFactor2},
    {ID_OPTIONEN, txt::ProgramOptions2, txt::ProgramOptions3},
    {ID_DIMENSIONIEREN, 0, txt::DesignProject},
    {ID_HEIZKOSTENVERGLEICH, 0, txt::CompareHeatingCosts},
    {ID_REPORT_ERSTELLEN, 0, txt::CreateReport},
    {ID_REPORTS_ANZEIGEN, txt::ShowPrintReports, txt::ShowPrintReports2},
    {ID_DATEN_SICHERN, txt::SaveRestoreUser, txt::SaveRestoreUser2},
    {ID_KOMPONENTEN_LOESCHEN, txt::DeleteComponents, txt::DeleteComponents2},
    {ID_EXPORT, txt::Export, 0},
    {ID_IMPORT, txt::Import, 0},
    {ID_WPUMPEN, txt::HeatPumps, txt::HeatPumps},
    {ID_TARIFE, txt::TariffsRates, txt::TariffsRates},
    {ID_NEUE_WPUMPE, txt::AddHeatPump, txt::AddHeatPump},
    {ID_NEUER_TARIF, txt::AddTariffRate, txt::AddTariffRate},
    {ID_BODENARTEN, txt::KindsSoil, txt::KindsSoil},
    {ID_ERDREICHTEMPERATUREN, txt::GroundTemperatures3, txt::GroundTemperatures3},
    {ID_KLIMAORTE, txt::ClimateLocations, txt::ClimateLocations},
    {ID_WETTERDATEN, txt::Weather, txt::Weather},
    {ID_SONNENSTUNDEN, txt::SunshineHours2, txt::SunshineHours2},
    {ID_BENUTZERINFO, 0, txt::UserInformations},
    {ID_WINDOW_CASCADE, 0, txt::Cascade},
    {ID_WINDOW_TILE_HORZ, 0, txt::TileHorizontally},
    {ID_WINDOW_ARRANGE, 0, txt::ArrangeSymbols},
    {fw::ID_HELP, txt::HelpTF1, txt::HelpTF1},
    {ID_HILFE_DURCHSUCHEN, txt::SearchHelp, txt::SearchHelp},
    {ID_APP_ABOUT, txt::AboutTesmar, txt::AboutTesmar},
};

// The status prompts.
const std::map<int, unsigned int> kPrompts = {
    {ID_WQUELLE2, txt::ShowEditHeatSource},
    {ID_PROJEKTINFO, txt::ShowsInformationAboutCurrent},
    {ID_PRIMAERENERGIE, txt::ShowsDialogCalculatingPrimary},
    {ID_PROJEKT_KOPIEREN, txt::CopiesCurrentProjectInto},
    {ID_SONNENSTUNDEN, txt::ShowsSunshineDurationStored},
    {ID_OPTIONEN, txt::ShowEditProgramOptions},
    {ID_DATEN_SICHERN, txt::SavesUserDatabaseAnother},
    {ID_NEUE_WPUMPE, txt::CreateNewHeatPump},
    {ID_NEUER_TARIF, txt::CreateNewTariffRate},
    {ID_WPUMPEN, txt::ShowsMasterHeatPumps},
    {ID_TARIFE, txt::ShowEditTariffsRates},
    {ID_BODENARTEN, txt::ShowEditKindsSoil},
    {ID_ERDREICHTEMPERATUREN, txt::ShowEditGroundTemperature},
    {ID_WETTERDATEN, txt::ShowEditWeatherUsed},
    {ID_KLIMAORTE, txt::ShowEditClimateLocations},
    {ID_KOMPONENTEN_LOESCHEN, txt::ShowsDialogUserDefined},
    {ID_HILFE_DURCHSUCHEN, txt::OpensHelpFileSearch},
    {ID_REPORTS_ANZEIGEN, txt::AsksReportFileDisplays},
    {ID_BENUTZERINFO, txt::ShowEditInformationsProgram},
    {ID_PROJEKT_BEARBEITEN, txt::StartsDialogEditingProject},
    {ID_PROJEKTDATEN, txt::ShowEditProject},
    {ID_GEBAEUDEDATEN, txt::ShowEditBuilding},
    {ID_WARMWASSERDATEN, txt::ShowEditHotWater},
    {ID_SOLARDATEN, txt::ShowEditSolarSystem},
    {ID_WQUELLE1, txt::ShowEditHeatSource2},
    {ID_KUEHLUNG, txt::ShowEditCoolingSystem},
    {ID_HAUSERGEBNISSE, txt::ShowsResultsBuildingCalculations},
    {ID_QUELLENERGEBNISSE, txt::ShowsResultsHeatSource},
    {ID_JAHRESAUSWERTUNG, txt::ShowsResultsAnnualEvaluation},
    {ID_DIMENSIONIEREN, txt::StartsDesignModeCurrent},
    {ID_HEIZKOSTENVERGLEICH, txt::ShowsCostComparisonDialog},
    {ID_REPORT_ERSTELLEN, txt::CreatesReportAfterChoosing},
    {ID_EXPORT, txt::ExportsSelectedIntoFile},
    {ID_IMPORT, txt::ImportsFile},
    {ID_FILE_NEW, txt::CreatesNewProject},
    {ID_FILE_OPEN, txt::OpensExistingProject},
    {ID_FILE_CLOSE, txt::ClosesCurrentProject},
    {ID_FILE_MRU_FIRST, txt::OpensProject},
    {ID_WINDOW_ARRANGE, txt::ArrangeIconsBottomWindow},
    {ID_WINDOW_CASCADE, txt::ArrangeWindowsSoThey},
    {ID_WINDOW_TILE_HORZ, txt::ArrangeWindowsNonOverlapping},
    {ID_APP_ABOUT, txt::DisplayProgramInformationVersion},
    {ID_APP_EXIT, txt::ExitsApplication},
    {fw::ID_HELP, txt::ShowsHelpCurrentAction},
    {ID_VIEW_STATUS_BAR, txt::ShowHideStatusBar},
};

// The keys of the commands (the accelerator tables).
const std::map<int, QKeySequence> kKeys = {
    {ID_FILE_NEW, QKeySequence(Qt::CTRL | Qt::Key_N)},
    {ID_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
    {ID_PROJEKT_BEARBEITEN, QKeySequence(Qt::CTRL | Qt::Key_B)},
    {fw::ID_HELP, QKeySequence(Qt::Key_F1)},
    {ID_CONTEXT_HELP, QKeySequence(Qt::SHIFT | Qt::Key_F1)},
};

// Whether the command has a place in the menu of this run.
bool ImMenue(int id, bool ohneProjekt)
{
    // This entry stands in kMenue129 but is never put into the bar.
    if (id == ID_KUEHLUNG)
        return false;
    // Needs both: no open project and maintenance mode. The question is asked while the bar is
    // built, so a later change of mode shows only after the next build.
    if (id == ID_EXPORT || id == ID_SONNENSTUNDEN)
        return ohneProjekt && GetApp()->IstWartungsModus();
    if (id == ID_PRIMAERENERGIE) {
        const TUserLangID lang = GetApp()->GetUserLangID();
        return lang == USERLANG_DEUTSCHLAND || lang == USERLANG_ENGLISCH;
    }
    return true;
}

} // namespace

CMainFrame::CMainFrame()
{
    g_frame = this;
    // OnCreate gives the window a fixed size, so it cannot be maximized.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    // isHidden reports whether the bar itself was hidden; isVisible would also be false while the
    // frame is not yet on the screen.
    onCommand(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    onUpdate(ID_VIEW_STATUS_BAR, [this](fw::CommandState& s) { s.checked = !statusBar()->isHidden(); });
    // The handlers capture this and read m_pBkgnd when they run, because the area does not exist
    // yet at this point.
    onCommand(ID_WINDOW_CASCADE, [this] { m_pBkgnd->cascadeSubWindows(); });
    onCommand(ID_WINDOW_TILE_HORZ, [this] { m_pBkgnd->tileSubWindows(); });
    onCommand(ID_WINDOW_ARRANGE, [this] {
        for (QMdiSubWindow* w : m_pBkgnd->subWindowList())
            if (w->isMinimized())
                w->showMinimized();
    });
    onUpdate(ID_WINDOW_CASCADE,
             [this](fw::CommandState& s) { s.enabled = !m_pBkgnd->subWindowList().isEmpty(); });
    onUpdate(ID_WINDOW_TILE_HORZ,
             [this](fw::CommandState& s) { s.enabled = !m_pBkgnd->subWindowList().isEmpty(); });
    onUpdate(ID_WINDOW_ARRANGE,
             [this](fw::CommandState& s) { s.enabled = !m_pBkgnd->subWindowList().isEmpty(); });
    // The id is an offset into the list in creation order: ID_WINDOW_FIRST_CHILD + 2 activates the
    // third window. The list is fetched anew, so an entry whose window has closed in the meantime
    // can point past the end and is ignored.
    onCommandRange(ID_WINDOW_FIRST_CHILD, ID_WINDOW_LAST_CHILD, [this](int id) {
        const QList<CChildFrame*> fenster = ProjektFenster();
        const qsizetype i = id - ID_WINDOW_FIRST_CHILD;
        if (i < fenster.size())
            fenster[i]->ActivateFrame();
    });
    // Goes through closeEvent, so leaving by the menu asks the same questions as closing the
    // window.
    onCommand(ID_APP_EXIT, [this] { close(); });
    // Whatever they are asked for, they show the contents; context help has no mode of its own,
    // since every window it could be asked for leads there too.
    for (int id : {ID_CONTEXT_HELP, ID_HELP_FINDER, ID_DEFAULT_HELP})
        onCommand(id, [] { GetApp()->WinHelp(0, 0); });
}

CMainFrame::~CMainFrame()
{
    // Tested first, so that an old frame does not clear the pointer of a newer one.
    if (g_frame == this)
        g_frame = nullptr;
}

bool CMainFrame::IstSchliessenAufAnfrage()
{
    return g_frame && g_frame->m_bSchliessenAufAnfrage;
}

bool CMainFrame::OnCreate()
{
    m_pBkgnd = new CMainFrameBkgnd(this);
    m_pBkgnd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pBkgnd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(m_pBkgnd);
    fw::connect(m_pBkgnd, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // Only windows with a document are remembered; GetAktivesFenster falls back on this one
        // when the area names none.
        if (auto* frame = qobject_cast<CChildFrame*>(w); frame && frame->GetDokument())
            m_pLetztesFenster = frame;
        // The area also reports no window while another top-level window (a data sheet) has the
        // focus; the project active last stays active as long as its window is open.
        CChildFrame* frame = GetAktivesFenster();
        // The registry comes first and updateActions last: the handlers that set the command
        // states then see the new active document and the menu that belongs to it.
        fw::DocumentRegistry::instance().setActive(frame ? frame->GetDokument() : nullptr);
        ZeigeMenue(frame == nullptr);
        AktualisiereTitel();
        fw::CommandRegistry::instance().updateActions();
    });

    // Loaded before the first call of ZeigeLeerlaufText, which shows nothing while this text is
    // empty.
    m_strIdle = fw::loadResourceString(kIdlePrompt);
    statusBar()->setSizeGripEnabled(false);
    // Qt sends messageChanged with an empty text when a message ends, and the idle text then
    // returns. The direct call below is for the start, when no message has ended yet.
    fw::connect(statusBar(), &QStatusBar::messageChanged, this, &CMainFrame::ZeigeLeerlaufText);
    ZeigeLeerlaufText({});

    auto& commands = fw::CommandRegistry::instance();
    for (const auto& [id, key] : kKeys) {
        QAction* a = commands.add(id, {}, {}, key);
        // F1 in a dialog or sheet asks for its own topic, not the frame's.
        a->setShortcutContext(id == fw::ID_HELP || id == ID_CONTEXT_HELP ? Qt::WindowShortcut
                                                                         : Qt::ApplicationShortcut);
        // Added to the frame itself, since a key must not depend on a menu entry: ID_CONTEXT_HELP
        // is in neither menu, and ID_PROJEKT_BEARBEITEN is missing from the one without a project.
        addAction(a);
    }
    // This also registers an action for every command in the table, whether or not a menu shows
    // it.
    for (const auto& [id, text] : kPrompts)
        commands.add(id)->setStatusTip(GetMessageString(id));

    // The bar is still empty, so this builds it whatever m_bProjektMenue says.
    ZeigeMenue(true);
    // The project windows fill an area of 560 by 371 pixels under the menu.
    m_pBkgnd->setFixedSize(560, 371);
    adjustSize();
    // Taken after the menu bar, status bar and area are in place, because the size hint is made up
    // of them.
    setFixedSize(sizeHint());
    // Centred on the screen from the start: a box of the start-up, shown before the window, takes
    // its place from it.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    return true;
}

QList<CChildFrame*> CMainFrame::ProjektFenster() const
{
    QList<CChildFrame*> fenster;
    // Before OnCreate there is no area and thus no project window.
    if (!m_pBkgnd)
        return fenster;
    // Creation order does not change when another window is activated. The numbers in the window
    // menu, the command ids and the captured indexes all rely on that.
    for (QMdiSubWindow* w : m_pBkgnd->subWindowList(QMdiArea::CreationOrder))
        if (auto* frame = qobject_cast<CChildFrame*>(w); frame && frame->GetDokument())
            fenster << frame;
    return fenster;
}

CChildFrame* CMainFrame::GetAktivesFenster() const
{
    // The window active last, also while another program has the focus and Qt deactivates them all.
    if (!m_pBkgnd)
        return nullptr;
    if (auto* frame = qobject_cast<CChildFrame*>(m_pBkgnd->currentSubWindow()); frame && frame->GetDokument())
        return frame;
    // A window that closes has left its project.
    auto* letztes = qobject_cast<CChildFrame*>(m_pLetztesFenster.data());
    // The remembered window counts only while it has a document and is still in the area's list.
    if (letztes && letztes->GetDokument() && ProjektFenster().contains(letztes))
        return letztes;
    return nullptr;
}

CKorvexDoc* CMainFrame::GetAktivesDokument()
{
    CChildFrame* frame = GetAktivesFenster();
    // Throws instead of returning null; OnReportCommunication uses this to pass the message on to
    // the application.
    if (!frame || !frame->GetDokument())
        throw fw::UserException();
    return frame->GetDokument();
}

void CMainFrame::AddChildFrame(CChildFrame* frame)
{
    m_pBkgnd->addSubWindow(frame);
    // Activation needs the window to be in the area already, so it follows addSubWindow.
    frame->ActivateFrame();
    AktualisiereTitel();
}

void CMainFrame::SetTitel(const QString& titel)
{
    m_strTitel = titel;
    AktualisiereTitel();
}

void CMainFrame::AktualisiereTitel()
{
    QString titel = m_strTitel;
    // With the title "T" and the project "Haus 5" the window shows "T - [Haus 5]"; without a
    // project it shows "T" alone.
    if (CChildFrame* frame = GetAktivesFenster(); frame && frame->GetDokument())
        titel += QStringLiteral(" - [%1]").arg(frame->GetDokument()->GetProjektName());
    // A new title comes back as an event through changeEvent, which calls this method again; the
    // comparison ends the round on the second pass.
    if (windowTitle() != titel)
        setWindowTitle(titel);
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt writes the title of a maximized subwindow into the main window's title; the frame's own
    // form is restored here. Nothing happens until SetTitel has given a title. The guard is there
    // because exceptions must not leave a Qt event handler.
    if (event->type() == QEvent::WindowTitleChange && !m_strTitel.isEmpty())
        fw::guard([this] { AktualisiereTitel(); });
}

QString CMainFrame::GetMessageString(int id)
{
    // The window entries share one prompt, so they need no rows in kPrompts; an id without a
    // prompt gets the idle text below.
    if (id >= ID_WINDOW_FIRST_CHILD && id <= ID_WINDOW_LAST_CHILD)
        return CTsmString::languageText(txt::ActivatesProjectWindow);
    const auto it = kPrompts.find(id);
    if (it != kPrompts.end())
        return CTsmString::languageText(it->second);
    return fw::loadResourceString(kIdlePrompt);
}

void CMainFrame::ZeigeLeerlaufText(const QString& message)
{
    // showMessage raises messageChanged again, now with a text, so the second call stops here.
    if (message.isEmpty() && !m_strIdle.isEmpty())
        statusBar()->showMessage(m_strIdle);
}

void CMainFrame::BaueMenue(QMenuBar* bar, bool ohneProjekt)
{
    auto& commands = fw::CommandRegistry::instance();
    bar->clear();
    for (const DropDown& drop : ohneProjekt ? kMenue128 : kMenue129) {
        // The menu starts without a title; LokalisiereMenue fills it in by position, which is why
        // every drop-down is added even if ImMenue leaves out some of its commands.
        QMenu* menu = bar->addMenu(QString());
        commands.watchMenu(menu);
        // Starting with true drops a separator at the top. It also merges neighbours: if all
        // commands between two separators are left out, only the first separator is drawn.
        bool lastWasSeparator = true;
        for (int id : drop) {
            if (id == 0) {
                if (!lastWasSeparator)
                    menu->addSeparator();
                lastWasSeparator = true;
                continue;
            }
            if (!ImMenue(id, ohneProjekt))
                continue;
            if (id == ID_FILE_MRU_FIRST) {
                // All actions of the range go in at once; AktualisiereZuletztGeoeffnet later hides
                // those without a project.
                for (int mru = ID_FILE_MRU_FIRST; mru <= ID_FILE_MRU_LAST; ++mru)
                    menu->addAction(commands.add(mru));
            } else if (id == ID_WINDOW_FIRST_CHILD) {
                // The list of the project windows is made each time the menu opens.
                m_pFensterMenue = menu;
                // The remembered actions belonged to the previous window menu, so
                // AktualisiereFensterListe must not try to remove them from the new one.
                m_fensterListe.clear();
                fw::connect(menu, &QMenu::aboutToShow, this, [this] { AktualisiereFensterListe(); });
            } else {
                menu->addAction(commands.add(id));
            }
            lastWasSeparator = false;
        }
        // The recent projects can change while the same bar stays in place, so they are read again
        // when a menu opens.
        fw::connect(menu, &QMenu::aboutToShow, this, [this] { AktualisiereZuletztGeoeffnet(); });
    }
}

void CMainFrame::LokalisiereMenue(QMenuBar* menu, bool ohneProjekt)
{
    if (!menu)
        return;
    const QList<QAction*> popups = menu->actions();
    const auto* texts = ohneProjekt ? kPopups128.data() : kPopups129.data();
    const size_t count = ohneProjekt ? kPopups128.size() : kPopups129.size();
    // Bounded by both the table and the bar, so a bar with fewer menus is not read past its end.
    for (size_t i = 0; i < count && i < static_cast<size_t>(popups.size()); ++i)
        popups[static_cast<qsizetype>(i)]->setText(CTsmString::languageText(texts[i]));
    auto& commands = fw::CommandRegistry::instance();
    for (const MenueText& t : kMenueTexte) {
        const unsigned int textId = ohneProjekt ? t.ohne : t.mit;
        // The action keeps the text it had: ID_PROJEKT_KOPIEREN, for example, is not touched
        // without a project.
        if (textId == 0)
            continue;
        if (QAction* a = commands.action(t.command))
            a->setText(CTsmString::languageText(textId));
    }
}

void CMainFrame::ZeigeMenue(bool ohneProjekt)
{
    // Stops when the right menu already stands: with a project, ohneProjekt is false and so is
    // !m_bProjektMenue. Activating one project after another thus does not rebuild the bar. An
    // empty bar is built in any case.
    if (menuBar()->actions().size() > 0 && ohneProjekt == !m_bProjektMenue)
        return;
    // Set before the refresh below, which picks the text of an empty recent list by this flag.
    m_bProjektMenue = !ohneProjekt;
    BaueMenue(menuBar(), ohneProjekt);
    LokalisiereMenue(menuBar(), ohneProjekt);
    // Must follow LokalisiereMenue, which puts the general text on ID_FILE_MRU_FIRST; here a
    // project's name replaces it if there is one.
    AktualisiereZuletztGeoeffnet();
}

void CMainFrame::AktualisiereZuletztGeoeffnet()
{
    auto& commands = fw::CommandRegistry::instance();
    const QStringList names = GetApp()->GetZuletztGeoeffnet();
    for (int i = 0; i <= ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST; ++i) {
        QAction* a = commands.action(ID_FILE_MRU_FIRST + i);
        if (!a)
            continue;
        if (i < names.size()) {
            // The number is the access key: the third project gets "&3" and its name.
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]));
            // Needed because an earlier, shorter list may have hidden this entry.
            a->setVisible(true);
        } else if (i == 0) {
            // Without a recent project the first entry keeps its text, disabled.
            a->setText(
                CTsmString::languageText(m_bProjektMenue ? txt::MenuLastProjectOpen : txt::MenuLastProject));
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

void CMainFrame::AktualisiereFensterListe()
{
    if (!m_pFensterMenue)
        return;
    // Takes the old entries out of the menu, so that closed windows disappear and the remaining
    // ones are not listed twice. removeAction does not delete the actions.
    for (QAction* a : std::as_const(m_fensterListe))
        m_pFensterMenue->removeAction(a);
    m_fensterListe.clear();
    auto& commands = fw::CommandRegistry::instance();
    const QList<CChildFrame*> fenster = ProjektFenster();
    // Windows beyond the range of ids are not listed; the + 1 counts the last id in.
    const int anzahl =
        std::min(static_cast<int>(fenster.size()), ID_WINDOW_LAST_CHILD - ID_WINDOW_FIRST_CHILD + 1);
    for (int i = 0; i < anzahl; ++i) {
        const int id = ID_WINDOW_FIRST_CHILD + i;
        QAction* a = commands.add(id);
        QString name = fenster[i]->GetDokument()->GetProjektName();
        // A single & would mark an access key and vanish from the text; "A & B" becomes "A && B"
        // and is shown as typed.
        name.replace(u'&', QStringLiteral("&&"));
        // The first nine are chosen by their digit.
        a->setText((i < 9 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(i + 1).arg(name));
        a->setStatusTip(GetMessageString(id));
        a->setVisible(true);
        // Captures the position, not the window, and looks the list up again at each update. If
        // windows have closed since, a position past the end is disabled, and the check of
        // s.enabled keeps offen[i] within the list.
        onUpdate(id, [this, i](fw::CommandState& s) {
            const QList<CChildFrame*> offen = ProjektFenster();
            s.enabled = i < offen.size();
            s.checked = s.enabled && offen[i] == GetAktivesFenster();
        });
        m_pFensterMenue->addAction(a);
        m_fensterListe << a;
    }
    // Runs after the entries are in place, while the menu is about to open, so that the check mark
    // is right when it appears.
    commands.updateActions();
}

void CMainFrame::OnUpdateDaten(TUpdateHint hint)
{
    // Only a change of colours needs the whole window repainted; other hints end here.
    if (hint != TUpdateHint::OptionenFarben)
        return;
    update();
    // The search goes through all levels below the frame, so nested widgets get their own repaint
    // request too.
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
}

long CMainFrame::OnReportCommunication(unsigned int wParam, long lParam)
{
    try {
        // A UserException from collecting the data takes the same way as a missing project.
        GetAktivesDokument()->CollectReportData(wParam, static_cast<int>(lParam));
    } catch (const fw::UserException&) {
        // No project is active: the application answers.
        GetApp()->OnReportMessage(wParam, lParam);
    }
    return 0;
}

long CMainFrame::OnClientCommunication()
{
    // Set before close(), because OnClose reads it to leave out the questions, and data pages read
    // it to refuse being built or activated.
    m_bSchliessenAufAnfrage = true;
    close();
    return 0;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // QApplication::quit can send the window another close event; once closing is agreed, it is
    // accepted without asking again.
    if (m_bClosing) {
        event->accept();
        return;
    }
    // Refused until OnClose agrees: if it says no, or an exception leaves the local close at
    // false, the window stays open.
    event->ignore();
    bool close = false;
    fw::guard([&] { close = OnClose(); });
    if (!close)
        return;
    // Set before quit, so that a close event from there already finds it.
    m_bClosing = true;
    event->accept();
    QApplication::quit();
}

bool CMainFrame::OnClose()
{
    CKorvexApp* app = GetApp();
    // On another program's request neither unsaved master data nor the exit question can hold the
    // program.
    if (!m_bSchliessenAufAnfrage) {
        // The master data come before the exit question; a page that refuses ends the attempt,
        // with the sheet still open on it.
        if (app->IstStammdatenGeaendert(true) && !app->GetStammdatenSheet().CloseSheet())
            return false;
        int answer = fw::IDYES;
        try {
            answer = MsgBox(txt::ReallyExit, txt::ProductName, fw::MB_YESNO, this);
        } catch (const fw::UserException&) {
            // If the question cannot be shown, the answer counts as yes and the closing goes on.
            answer = fw::IDYES;
        }
        if (answer != fw::IDYES)
            return false;
    }
    IGlobal::ShutDownConnection();
    // Every project agrees to close (a page that cannot save keeps it open), unless another
    // program asked: then nothing holds the program.
    auto& documents = fw::DocumentRegistry::instance();
    if (!documents.closeAll(!m_bSchliessenAufAnfrage))
        return false;
    return true;
}

QMenu* CMainFrame::RecentMenu() const
{
    const QList<QAction*> popups = menuBar()->actions();
    // The first menu of both tables holds the recent projects; null as long as no menu has been
    // built.
    return popups.isEmpty() ? nullptr : popups.first()->menu();
}
