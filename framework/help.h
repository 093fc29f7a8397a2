#pragma once

#include <QString>

#include <functional>

namespace fw {

// The page of a help topic: "help/html/<topic>.htm" in the program's folder.
QString helpTopicPath(const QString& topic);
// Opens the topic's page with the desktop's browser when the page exists; false when it does
// not or the topic is not a plain name.
bool openHelpTopic(const QString& topic);

// Who answers the help of forms and pages (F1 and their Help buttons): the program opens the
// topic's page, or the contents for an empty topic, and says so when the page is missing. Without
// one, a topic's page opens when it exists and nothing happens otherwise.
void setHelpHandler(std::function<void(const QString& topic)> handler);
void showHelp(const QString& topic);

} // namespace fw
