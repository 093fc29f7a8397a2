#pragma once

#include <datalib/resmanager.h>

// The language texts the chart and the wait dialogs use, in English.
inline void enterChartTexts()
{
    CResManager::setEntry(3168, QStringLiteral("Tesmar"));
    CResManager::setEntry(3105, QStringLiteral("Required data missing or data wrong"));
    CResManager::setEntry(3353, QStringLiteral("%.0f"));
    CResManager::setEntry(3354, QStringLiteral("%.1f"));
    CResManager::setEntry(3429, QStringLiteral("Error when showing chart"));
    CResManager::setEntry(4724, QStringLiteral("Please wait..."));
    CResManager::setEntry(4906, QStringLiteral("Please wait (reports)..."));
    CResManager::setEntry(5176, QStringLiteral("Cancel"));
}
