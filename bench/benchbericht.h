#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <string>
#include <vector>

// What the benchmark programs print beside their figures.

// The machine's load over the last 1, 5 and 15 minutes, as uptime prints it.
inline std::string MaschinenLast()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "unknown";
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() >= 3 ? (teile[0] + ", " + teile[1] + ", " + teile[2]).toStdString() : "unknown";
}

inline double Median(std::vector<double> werte)
{
    if (werte.empty())
        return 0.0;
    std::sort(werte.begin(), werte.end());
    const size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}
