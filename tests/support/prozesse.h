#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <csignal>
#include <sys/types.h>

// Processes that stand-in programs of the tests note in a file, one number a line.

inline QList<qint64> ProzessNummern(const QString& datei)
{
    QFile f(datei);
    QList<qint64> nummern;
    if (!f.open(QIODevice::ReadOnly))
        return nummern;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (const qint64 n = zeile.trimmed().toLongLong(); n > 0)
            nummern << n;
    return nummern;
}

// Whether the process still runs: one that has ended but was not yet reaped runs no more.
inline bool Laeuft(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype ende = text.lastIndexOf(')');
    if (ende < 0 || ende + 2 >= text.size())
        return false;
    const char zustand = text.at(ende + 2);
    return zustand != 'Z' && zustand != 'X';
}

// Ends the noted processes that still run, so that a failed test leaves none behind.
inline void Beende(const QList<qint64>& nummern)
{
    for (qint64 pid : nummern)
        if (Laeuft(pid))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
}
