/*
 * Sends help requests to an installed handler or, without one, opens the topic's page from the
 * program's folder through the UI service.
 */
#include "help.h"

#include "modulelibrary.h"
#include "ui.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace fw {

namespace {
// The function-local static exists from first use, so a handler can be installed even during
// static initialisation.
std::function<void(const QString&)>& handler()
{
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

QString helpTopicPath(const QString& topic)
{
    return QDir(programFolder())
        .absoluteFilePath(QStringLiteral("help/html/") + topic + QStringLiteral(".htm"));
}

bool openHelpTopic(const QString& topic)
{
    // A topic is a name, never a path: nothing outside the help folder is opened.
    if (topic.isEmpty() || topic.contains(u'/') || topic.contains(u'\\') || topic.startsWith(u'.'))
        return false;
    const QString path = helpTopicPath(topic);
    // A folder of that name is refused too.
    if (!QFileInfo(path).isFile())
        return false;
    return Ui::instance().openDocument(QUrl::fromLocalFile(path).toString());
}

void setHelpHandler(std::function<void(const QString& topic)> h)
{
    handler() = std::move(h);
}

void showHelp(const QString& topic)
{
    // An installed handler also receives empty topics.
    if (handler())
        handler()(topic);
    else if (!topic.isEmpty())
        openHelpTopic(topic);
}

} // namespace fw
