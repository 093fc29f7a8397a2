#pragma once

#include "support/langtexts.h"

// The English texts the chart and the wait dialogs use; the wait for reports gets a caption of
// its own, so that the two waits tell apart.
inline void enterChartTexts()
{
    loadLanguageTexts(QStringLiteral("en"));
    CResManager::setEntry(4906, QStringLiteral("Please wait (reports)..."));
}
