#include "mainframe.h"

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
#include <QStatusBar>

#include <array>
#include <map>
#include <vector>

namespace {

constexpr unsigned int kIdlePrompt = 57345; // string resource: "Press F1 to start help"
constexpr int kCooling = 32850;             // cooling data: never shown
constexpr int kPrimaryEnergy = 32814;       // only for the languages that know the factor
constexpr int kExport = 32858;
constexpr int kSunshine = 32825;
constexpr int kStatusBar = 59393;
// The frame's help commands besides F1 (57670): context help (Shift+F1), the help finder and the
// default help.
constexpr int kContextHelp = 57669;
constexpr int kHelpFinder = 57667;
constexpr int kDefaultHelp = 57671;

CMainFrame* g_frame = nullptr;

// The menus' structure: the drop-down menus and their commands (0 a separator).
using DropDown = std::vector<int>;
const std::vector<DropDown> kMenue128 = {
    {57600, 57601, 0, CMainFrame::ID_FILE_MRU_FIRST, 0, 57665},
    {kStatusBar},
    {32830, 32842, 32831, 32840, kExport},
    {32834, 32835, 32832, 32833, 0, 32836, 32837, 32839, 32838, kSunshine},
    {57670, 32841, 0, 57664},
};
const std::vector<DropDown> kMenue129 = {
    {57600, 57601, 32815, 57602, 0, CMainFrame::ID_FILE_MRU_FIRST, 0, 57665},
    {32844, 0, 32845, 32846, 32847, 32848, 32849, 32781, kCooling},
    {kStatusBar, 0, 32785, 0, 32851, 32852, 32853, kPrimaryEnergy},
    {32854, 32855, 32856, 0, 32830, 32842, 32831, 32840},
    {32834, 32835, 32832, 32833, 0, 32836, 32837, 32839, 32838, 0, 32843},
    {57650, 57651, 57649},
    {57670, 32841, 0, 57664},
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
constexpr MenueText kMenueTexte[] = {
    {57600, txt::NewProjectTCtrlN, txt::NewProjectTCtrlN2},
    {57601, txt::OpenProjectTCtrlO, txt::OpenProjectTCtrlO2},
    {32815, 0, txt::CopyProject},
    {57602, 0, txt::CloseProject},
    {57616, txt::MenuLastProject, txt::MenuLastProjectOpen},
    {57665, txt::ExitProgram, txt::ExitProgram2},
    {59393, txt::StatusBar, txt::StatusBar2},
    {32844, 0, txt::EditProjectTCtrlB},
    {32845, 0, txt::Project2},
    {32846, 0, txt::Building2},
    {32847, 0, 4526},
    {32848, 0, 4528},
    {32849, 0, 4529},
    {32781, 0, 4530},
    {32785, 0, 4534},
    {32851, 0, txt::BuildingResults},
    {32852, 0, txt::HeatSourceResults},
    {32853, 0, txt::AnnualEvaluation},
    {32814, 0, txt::PrimaryEnergyFactor2},
    {32830, txt::ProgramOptions2, txt::ProgramOptions3},
    {32854, 0, txt::DesignProject},
    {32855, 0, txt::CompareHeatingCosts},
    {32856, 0, txt::CreateReport},
    {32842, txt::ShowPrintReports, txt::ShowPrintReports2},
    {32831, txt::SaveRestoreUser, txt::SaveRestoreUser2},
    {32840, txt::DeleteComponents, txt::DeleteComponents2},
    {32858, txt::Export, 0},
    {32863, txt::Import, 0},
    {32834, txt::HeatPumps, txt::HeatPumps},
    {32835, txt::TariffsRates, txt::TariffsRates},
    {32832, txt::AddHeatPump, txt::AddHeatPump},
    {32833, txt::AddTariffRate, txt::AddTariffRate},
    {32836, txt::KindsSoil, txt::KindsSoil},
    {32837, txt::GroundTemperatures3, txt::GroundTemperatures3},
    {32839, txt::ClimateLocations, txt::ClimateLocations},
    {32838, txt::Weather, txt::Weather},
    {32825, txt::SunshineHours2, txt::SunshineHours2},
    {32843, 0, txt::UserInformations},
    {57650, 0, txt::Cascade},
    {57651, 0, txt::TileHorizontally},
    {57649, 0, txt::ArrangeSymbols},
    {57670, txt::HelpTF1, txt::HelpTF1},
    {32841, txt::SearchHelp, txt::SearchHelp},
    {57664, txt::AboutTesmar, txt::AboutTesmar},
};

// The status prompts.
const std::map<int, unsigned int> kPrompts = {
    {32781, txt::ShowEditHeatSource},
    {32785, txt::ShowsInformationAboutCurrent},
    {32814, txt::ShowsDialogCalculatingPrimary},
    {32815, txt::CopiesCurrentProjectInto},
    {32825, txt::ShowsSunshineDurationStored},
    {32830, txt::ShowEditProgramOptions},
    {32831, txt::SavesUserDatabaseAnother},
    {32832, txt::CreateNewHeatPump},
    {32833, txt::CreateNewTariffRate},
    {32834, txt::ShowsMasterHeatPumps},
    {32835, txt::ShowEditTariffsRates},
    {32836, txt::ShowEditKindsSoil},
    {32837, txt::ShowEditGroundTemperature},
    {32838, txt::ShowEditWeatherUsed},
    {32839, txt::ShowEditClimateLocations},
    {32840, txt::ShowsDialogUserDefined},
    {32841, txt::OpensHelpFileSearch},
    {32842, txt::AsksReportFileDisplays},
    {32843, txt::ShowEditInformationsProgram},
    {32844, txt::StartsDialogEditingProject},
    {32845, txt::ShowEditProject},
    {32846, txt::ShowEditBuilding},
    {32847, txt::ShowEditHotWater},
    {32848, txt::ShowEditSolarSystem},
    {32849, txt::ShowEditHeatSource2},
    {32850, txt::ShowEditCoolingSystem},
    {32851, txt::ShowsResultsBuildingCalculations},
    {32852, txt::ShowsResultsHeatSource},
    {32853, txt::ShowsResultsAnnualEvaluation},
    {32854, txt::StartsDesignModeCurrent},
    {32855, txt::ShowsCostComparisonDialog},
    {32856, txt::CreatesReportAfterChoosing},
    {32858, txt::ExportsSelectedIntoFile},
    {32863, txt::ImportsFile},
    {57600, txt::CreatesNewProject},
    {57601, txt::OpensExistingProject},
    {57602, txt::ClosesCurrentProject},
    {57616, txt::OpensProject},
    {57649, txt::ArrangeIconsBottomWindow},
    {57650, txt::ArrangeWindowsSoThey},
    {57651, txt::ArrangeWindowsNonOverlapping},
    {57664, txt::DisplayProgramInformationVersion},
    {57665, txt::ExitsApplication},
    {57670, txt::ShowsHelpCurrentAction},
    {59393, txt::ShowHideStatusBar},
};

// The keys of the commands (the accelerator tables).
const std::map<int, QKeySequence> kKeys = {
    {57600, QKeySequence(Qt::CTRL | Qt::Key_N)},          {57601, QKeySequence(Qt::CTRL | Qt::Key_O)},
    {32844, QKeySequence(Qt::CTRL | Qt::Key_B)},          {57670, QKeySequence(Qt::Key_F1)},
    {kContextHelp, QKeySequence(Qt::SHIFT | Qt::Key_F1)},
};

// Whether the command has a place in the menu of this run.
bool ImMenue(int id, bool ohneProjekt)
{
    if (id == kCooling)
        return false;
    if (id == kExport || id == kSunshine)
        return ohneProjekt && GetApp()->IstWartungsModus();
    if (id == kPrimaryEnergy) {
        const TUserLangID lang = GetApp()->GetUserLangID();
        return lang == USERLANG_DEUTSCHLAND || lang == USERLANG_ENGLISCH;
    }
    return true;
}

} // namespace

CMainFrame::CMainFrame()
{
    g_frame = this;
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    onCommand(kStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    onUpdate(kStatusBar, [this](fw::CommandState& s) { s.checked = !statusBar()->isHidden(); });
    onCommand(57650, [this] { m_pBkgnd->cascadeSubWindows(); });
    onCommand(57651, [this] { m_pBkgnd->tileSubWindows(); });
    onCommand(57649, [this] {
        for (QMdiSubWindow* w : m_pBkgnd->subWindowList())
            if (w->isMinimized())
                w->showMinimized();
    });
    onUpdate(57650, [this](fw::CommandState& s) { s.enabled = !m_pBkgnd->subWindowList().isEmpty(); });
    onUpdate(57651, [this](fw::CommandState& s) { s.enabled = !m_pBkgnd->subWindowList().isEmpty(); });
    onUpdate(57649, [this](fw::CommandState& s) { s.enabled = !m_pBkgnd->subWindowList().isEmpty(); });
    onCommand(57665, [this] { close(); });
    // Whatever they are asked for, they show the contents; context help has no mode of its own,
    // since every window it could be asked for leads there too.
    for (int id : {kContextHelp, kHelpFinder, kDefaultHelp})
        onCommand(id, [] { GetApp()->WinHelp(0, 0); });
}

CMainFrame::~CMainFrame()
{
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
        auto* frame = qobject_cast<CChildFrame*>(w);
        fw::DocumentRegistry::instance().setActive(frame ? frame->GetDokument() : nullptr);
        ZeigeMenue(frame == nullptr);
        AktualisiereTitel();
        fw::CommandRegistry::instance().updateActions();
    });

    m_strIdle = fw::loadResourceString(kIdlePrompt);
    statusBar()->setSizeGripEnabled(false);
    fw::connect(statusBar(), &QStatusBar::messageChanged, this, &CMainFrame::ZeigeLeerlaufText);
    ZeigeLeerlaufText({});

    auto& commands = fw::CommandRegistry::instance();
    for (const auto& [id, key] : kKeys) {
        QAction* a = commands.add(id, {}, {}, key);
        // F1 in a dialog or sheet asks for its own topic, not the frame's.
        a->setShortcutContext(id == 57670 || id == kContextHelp ? Qt::WindowShortcut
                                                                : Qt::ApplicationShortcut);
        addAction(a);
    }
    for (const auto& [id, text] : kPrompts)
        commands.add(id)->setStatusTip(GetMessageString(id));

    ZeigeMenue(true);
    // The project windows fill an area of 560 by 371 pixels under the menu.
    m_pBkgnd->setFixedSize(560, 371);
    adjustSize();
    setFixedSize(sizeHint());
    return true;
}

CChildFrame* CMainFrame::GetAktivesFenster() const
{
    // The window active last, also while another program has the focus and Qt deactivates them all.
    return m_pBkgnd ? qobject_cast<CChildFrame*>(m_pBkgnd->currentSubWindow()) : nullptr;
}

CKorvexDoc* CMainFrame::GetAktivesDokument()
{
    CChildFrame* frame = GetAktivesFenster();
    if (!frame || !frame->GetDokument())
        throw fw::UserException();
    return frame->GetDokument();
}

void CMainFrame::AddChildFrame(CChildFrame* frame)
{
    m_pBkgnd->addSubWindow(frame);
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
    if (CChildFrame* frame = GetAktivesFenster(); frame && frame->GetDokument())
        titel += QStringLiteral(" - [%1]").arg(frame->GetDokument()->GetProjektName());
    if (windowTitle() != titel)
        setWindowTitle(titel);
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && !m_strTitel.isEmpty())
        fw::guard([this] { AktualisiereTitel(); });
}

QString CMainFrame::GetMessageString(int id)
{
    const auto it = kPrompts.find(id);
    if (it != kPrompts.end())
        return CTsmString::languageText(it->second);
    return fw::loadResourceString(kIdlePrompt);
}

void CMainFrame::ZeigeLeerlaufText(const QString& message)
{
    if (message.isEmpty() && !m_strIdle.isEmpty())
        statusBar()->showMessage(m_strIdle);
}

void CMainFrame::BaueMenue(QMenuBar* bar, bool ohneProjekt)
{
    auto& commands = fw::CommandRegistry::instance();
    bar->clear();
    for (const DropDown& drop : ohneProjekt ? kMenue128 : kMenue129) {
        QMenu* menu = bar->addMenu(QString());
        commands.watchMenu(menu);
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
                for (int mru = ID_FILE_MRU_FIRST; mru <= ID_FILE_MRU_LAST; ++mru)
                    menu->addAction(commands.add(mru));
            } else {
                menu->addAction(commands.add(id));
            }
            lastWasSeparator = false;
        }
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
    for (size_t i = 0; i < count && i < static_cast<size_t>(popups.size()); ++i)
        popups[static_cast<qsizetype>(i)]->setText(CTsmString::languageText(texts[i]));
    auto& commands = fw::CommandRegistry::instance();
    for (const MenueText& t : kMenueTexte) {
        const unsigned int textId = ohneProjekt ? t.ohne : t.mit;
        if (textId == 0)
            continue;
        if (QAction* a = commands.action(t.command))
            a->setText(CTsmString::languageText(textId));
    }
}

void CMainFrame::ZeigeMenue(bool ohneProjekt)
{
    if (menuBar()->actions().size() > 0 && ohneProjekt == !m_bProjektMenue)
        return;
    m_bProjektMenue = !ohneProjekt;
    BaueMenue(menuBar(), ohneProjekt);
    LokalisiereMenue(menuBar(), ohneProjekt);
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
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]));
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

void CMainFrame::OnUpdateDaten(TUpdateHint hint)
{
    if (hint != TUpdateHint::OptionenFarben)
        return;
    update();
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
}

long CMainFrame::OnReportCommunication(unsigned int wParam, long lParam)
{
    try {
        GetAktivesDokument()->CollectReportData(wParam, static_cast<int>(lParam));
    } catch (const fw::UserException&) {
        // No project is active: the application answers.
        GetApp()->OnReportMessage(wParam, lParam);
    }
    return 0;
}

long CMainFrame::OnClientCommunication()
{
    m_bSchliessenAufAnfrage = true;
    close();
    return 0;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_bClosing) {
        event->accept();
        return;
    }
    event->ignore();
    bool close = false;
    fw::guard([&] { close = OnClose(); });
    if (!close)
        return;
    m_bClosing = true;
    event->accept();
    QApplication::quit();
}

bool CMainFrame::OnClose()
{
    CKorvexApp* app = GetApp();
    if (!m_bSchliessenAufAnfrage) {
        if (app->IstStammdatenGeaendert(true) && !app->GetStammdatenSheet().CloseSheet())
            return false;
        int answer = fw::IDYES;
        try {
            answer = MsgBox(txt::ReallyExit, txt::ProductName, fw::MB_YESNO, this);
        } catch (const fw::UserException&) {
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
    return popups.isEmpty() ? nullptr : popups.first()->menu();
}
