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
constexpr std::array<unsigned int, 5> kPopups128 = {4488, 4493, 4441, 4500, 4510};
constexpr std::array<unsigned int, 7> kPopups129 = {5299, 4522, 4533, 4543, 4500, 4549, 4510};

// Texts of the commands: without a project, with one (0: the row is not applied).
struct MenueText {
    int command;
    unsigned int ohne;
    unsigned int mit;
};
constexpr MenueText kMenueTexte[] = {
    {57600, 4489, 5298}, {57601, 4490, 4455}, {32815, 0, 4520},    {57602, 0, 4521},    {57616, 4494, 4519},
    {57665, 4495, 4454}, {59393, 4492, 4532}, {32844, 0, 4523},    {32845, 0, 4524},    {32846, 0, 4525},
    {32847, 0, 4526},    {32848, 0, 4528},    {32849, 0, 4529},    {32781, 0, 4530},    {32785, 0, 4534},
    {32851, 0, 4535},    {32852, 0, 4536},    {32853, 0, 4537},    {32814, 0, 4538},    {32830, 4442, 4540},
    {32854, 0, 4544},    {32855, 0, 4545},    {32856, 0, 4546},    {32842, 4444, 4542}, {32831, 4443, 4541},
    {32840, 4453, 4539}, {32858, 4567, 0},    {32863, 6060, 0},    {32834, 4501, 4501}, {32835, 4502, 4502},
    {32832, 4503, 4503}, {32833, 4504, 4504}, {32836, 4505, 4505}, {32837, 4506, 4506}, {32839, 4507, 4507},
    {32838, 4508, 4508}, {32825, 3100, 3100}, {32843, 0, 4509},    {57650, 0, 4550},    {57651, 0, 4551},
    {57649, 0, 4552},    {57670, 4511, 4511}, {32841, 4512, 4512}, {57664, 4513, 4513},
};

// The status prompts.
const std::map<int, unsigned int> kPrompts = {
    {32781, 5345}, {32785, 4359}, {32814, 5348}, {32815, 5336}, {32825, 3803}, {32830, 5319}, {32831, 5320},
    {32832, 5329}, {32833, 5327}, {32834, 5330}, {32835, 5326}, {32836, 5322}, {32837, 5324}, {32838, 5328},
    {32839, 5325}, {32840, 5318}, {32841, 5333}, {32842, 5321}, {32843, 5323}, {32844, 5341}, {32845, 5342},
    {32846, 5339}, {32847, 5347}, {32848, 5343}, {32849, 5344}, {32850, 5340}, {32851, 5349}, {32852, 5351},
    {32853, 5350}, {32854, 4366}, {32855, 4364}, {32856, 4367}, {32858, 4568}, {32863, 6061}, {57600, 5315},
    {57601, 5313}, {57602, 5335}, {57616, 5314}, {57649, 4370}, {57650, 4371}, {57651, 4372}, {57664, 5331},
    {57665, 5312}, {57670, 5332}, {59393, 5317},
};

// The keys of the commands (the accelerator tables).
const std::map<int, QKeySequence> kKeys = {
    {57600, QKeySequence(Qt::CTRL | Qt::Key_N)},
    {57601, QKeySequence(Qt::CTRL | Qt::Key_O)},
    {32844, QKeySequence(Qt::CTRL | Qt::Key_B)},
    {57670, QKeySequence(Qt::Key_F1)},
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
        fw::CommandRegistry::instance().updateActions();
    });

    m_strIdle = fw::loadResourceString(kIdlePrompt);
    statusBar()->setSizeGripEnabled(false);
    fw::connect(statusBar(), &QStatusBar::messageChanged, this, &CMainFrame::ZeigeLeerlaufText);
    ZeigeLeerlaufText({});

    auto& commands = fw::CommandRegistry::instance();
    for (const auto& [id, key] : kKeys) {
        QAction* a = commands.add(id, {}, {}, key);
        a->setShortcutContext(Qt::ApplicationShortcut);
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
    return m_pBkgnd ? qobject_cast<CChildFrame*>(m_pBkgnd->activeSubWindow()) : nullptr;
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

void CMainFrame::OnUpdateDaten(int hint)
{
    if (hint != 49)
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
