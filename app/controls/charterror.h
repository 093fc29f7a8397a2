#pragma once

#include <QString>

// The error routine of the controls: shows the language text of the id ("Exception" for id 0)
// with the detail in parentheses on a second line, under the program's name, and throws the
// framework's user exception. Never returns.
[[noreturn]] void chartError(unsigned int textId, const QString& detail);
