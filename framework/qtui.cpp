#include "qtui.h"

#include "connect.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <memory>
#include <utility>

#include <sys/prctl.h>
#include <unistd.h>

namespace fw {

namespace {
// How long the desktop may take to name its program before the query is given up.
constexpr int kDefaultProgramTimeoutMs = 3000;

// The command line ("Exec") of a desktop entry among the desktop's applications; empty without one.
QString desktopEntryCommand(const QString& desktopFile)
{
    if (desktopFile.isEmpty() || desktopFile.contains(u'/'))
        return {};
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile);
    QFile entry(file);
    if (file.isEmpty() || !entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).trimmed();
    }
    return {};
}

// A query of xdg-mime that ends with its owner, and with the program however the program ends.
// xdg-mime is a script that starts further programs: the query runs in a process group of its
// own, which is ended as a whole.
class DesktopQuery : public QProcess {
public:
    explicit DesktopQuery(QObject* parent = nullptr) : QProcess(parent)
    {
        setChildProcessModifier([] {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
    }
    ~DesktopQuery() override
    {
        // Its owner is going: nobody hears of the end.
        blockSignals(true);
        end();
    }
    DesktopQuery(const DesktopQuery&) = delete;
    DesktopQuery& operator=(const DesktopQuery&) = delete;

    void ask(const QString& mimeType)
    {
        start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    }
    // Ends the query and everything it started.
    void end()
    {
        if (state() == NotRunning)
            return;
        // Before the child has its own group only the child itself is there to end.
        if (const qint64 pid = processId(); pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        kill();
        waitForFinished(1000);
    }
    // The command line of the entry the desktop named; empty when the query failed or named none.
    QString command()
    {
        if (exitStatus() != NormalExit || exitCode() != 0)
            return {};
        return desktopEntryCommand(QString::fromUtf8(readAllStandardOutput()).trimmed());
    }
};

struct ButtonDef {
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonDef> buttonsOf(uint32_t style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconOf(uint32_t style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

std::unique_ptr<QMessageBox> QtUi::createMessageBox(QWidget* parent, const QString& text,
                                                    const QString& caption, uint32_t style)
{
    auto box = std::make_unique<QMessageBox>(
        iconOf(style), caption.isEmpty() ? QApplication::applicationDisplayName() : caption, text,
        QMessageBox::NoButton, parent ? parent : QApplication::activeWindow());
    const auto defs = buttonsOf(style);
    QMessageBox::StandardButtons all;
    for (const auto& d : defs)
        all |= d.button;
    box->setStandardButtons(all);
    const int defIndex = (style & MB_DEFMASK) == MB_DEFBUTTON2   ? 1
                         : (style & MB_DEFMASK) == MB_DEFBUTTON3 ? 2
                                                                 : 0;
    if (defIndex < defs.size())
        box->setDefaultButton(defs[defIndex].button);
    if (style & MB_TOPMOST)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (style & MB_SYSTEMMODAL)
        box->setWindowModality(Qt::ApplicationModal);
    return box;
}

int QtUi::answerOf(uint32_t style, QMessageBox& box)
{
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const auto& d : buttonsOf(style))
        if (d.button == pressed)
            return d.answer;
    // Closing the box by Escape or the title bar answers like Windows: Cancel where there is one.
    return (style & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

int QtUi::messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style)
{
    const auto box = createMessageBox(parent, text, caption, style);
    box->exec();
    return answerOf(style, *box);
}

int QtUi::runModal(QDialog* dialog)
{
    return dialog ? dialog->exec() : IDCANCEL;
}

QString QtUi::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtUi::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtUi::folderName(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

std::optional<QColor> QtUi::colour(QWidget* parent, const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

void QtUi::beginWaitCursor()
{
    // The wait cursor belongs to the program's windows; the splash picture keeps the arrow. A wait
    // while nothing but the picture shows (the start) sets none, and the cursor is not loaded from
    // the theme before the program has a window for it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool set = std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
        return w->isVisible() && w->windowType() != Qt::SplashScreen;
    });
    if (set)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waits.push_back(set);
}

void QtUi::endWaitCursor()
{
    if (m_waits.empty())
        return;
    if (m_waits.back())
        QApplication::restoreOverrideCursor();
    m_waits.pop_back();
}

bool QtUi::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtUi::openDocument(const QString& pathOrUrl)
{
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

void QtUi::defaultProgram(const QString& mimeType, QObject* context,
                          std::function<void(const QString& command)> answer)
{
    // The query belongs to the asker: it ends with it, and its signals no longer reach a gone asker.
    // Without an asker it belongs to the application and ends with it.
    auto* query = new DesktopQuery(context ? context : QApplication::instance());
    QObject* receiver = context ? context : query;
    auto answered = std::make_shared<bool>(false);
    const auto finish = [query, answered, answer = std::move(answer)](const QString& command) {
        if (std::exchange(*answered, true))
            return;
        query->deleteLater();
        if (answer)
            answer(command);
    };
    fw::connect(query, &QProcess::finished, receiver,
                [query, finish](int, QProcess::ExitStatus) { finish(query->command()); });
    fw::connect(query, &QProcess::errorOccurred, receiver, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish({});
    });
    // A query that hangs is ended; it then answers that there is no program.
    QTimer::singleShot(kDefaultProgramTimeoutMs, query, [query] { guard([query] { query->end(); }); });
    query->ask(mimeType);
}

QString QtUi::defaultProgramNow(const QString& mimeType)
{
    beginWaitCursor();
    DesktopQuery query;
    query.ask(mimeType);
    const bool answered = query.waitForFinished(kDefaultProgramTimeoutMs);
    endWaitCursor();
    return answered ? query.command() : QString();
}

} // namespace fw
