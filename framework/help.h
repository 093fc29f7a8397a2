#pragma once

#include <QString>

namespace fw {

// The page of a help topic: "help/html/<topic>.htm" in the program's folder.
QString helpTopicPath(const QString& topic);
// Opens the topic's page with the desktop's browser when the page exists; false when it does
// not or the topic is not a plain name.
bool openHelpTopic(const QString& topic);

} // namespace fw
