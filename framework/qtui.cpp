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

#include <memory>
#include <utility>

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
    auto* query = new QProcess(context);
    QObject* receiver = context ? context : query;
    auto answered = std::make_shared<bool>(false);
    const auto finish = [query, answered, answer = std::move(answer)](const QString& command) {
        if (std::exchange(*answered, true))
            return;
        query->deleteLater();
        if (answer)
            answer(command);
    };
    fw::connect(
        query, &QProcess::finished, receiver, [query, finish](int exitCode, QProcess::ExitStatus status) {
            const bool named = status == QProcess::NormalExit && exitCode == 0;
            finish(named ? desktopEntryCommand(QString::fromUtf8(query->readAllStandardOutput()).trimmed())
                         : QString());
        });
    fw::connect(query, &QProcess::errorOccurred, receiver, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish({});
    });
    // A query that hangs is ended; it then answers that there is no program.
    QTimer::singleShot(kDefaultProgramTimeoutMs, query, [query] { guard([query] { query->kill(); }); });
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
}

} // namespace fw
