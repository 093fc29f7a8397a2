#pragma once

#include "bibdatei.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <iterator>

// The sample database grown to a keeper's library of many heat pumps: copies of the sample's heat
// pumps under the names of generated makers and series, the same for the same seed on every
// machine. Makers are written in mixed, upper and lower case, and a few copies are reference heat
// pumps ("_VDI4650"), so that the design assistant's family thinning meets what a real library
// holds: families of one to dozens of heat pumps, many of them of equal output.

// A small generator whose numbers depend on the seed alone (splitmix64).
class BibZufall {
public:
    explicit BibZufall(uint64_t seed) : m_state(seed) {}
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1.
    int bis(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t m_state;
};

// A word of two to four syllables, first letter upper case.
inline QString BibWort(BibZufall& z)
{
    static const char* const silben[] = {"ka", "vor", "tex", "mi",  "lo",  "ther", "sun", "aq", "ve",
                                         "ra", "ni",  "bo",  "tra", "zen", "el",   "pa",  "do", "fri"};
    QString wort;
    const int n = 2 + z.bis(3);
    for (int i = 0; i < n; ++i)
        wort += QString::fromLatin1(silben[z.bis(static_cast<int>(std::size(silben)))]);
    wort[0] = wort[0].toUpper();
    return wort;
}

// The sample (UTF-16LE) with as many heat pumps in all as anzahl says (the sample's own among
// them); the sample itself when it holds that many already.
inline QByteArray BibMitWPumpen(const QByteArray& bib, int anzahl, uint64_t seed = 4650)
{
    QString text = BibText(bib);
    const QString listenKopf = QStringLiteral("[WPumpen]\n");
    const qsizetype listenStart = text.indexOf(listenKopf);
    if (listenStart < 0)
        return bib;
    const qsizetype start = listenStart + listenKopf.size();
    qsizetype listenEnde = text.indexOf(QStringLiteral("\n["), start);
    listenEnde = listenEnde < 0 ? text.size() : listenEnde + 1;
    const QStringList vorlagen = text.mid(start, listenEnde - start).split(u'\n', Qt::SkipEmptyParts);
    const int neue = anzahl - static_cast<int>(vorlagen.size());
    if (neue <= 0 || vorlagen.isEmpty())
        return bib;

    // The entries of each sample heat pump, copied under every new name.
    QStringList werte;
    for (const QString& vorlage : vorlagen) {
        const QString kopf = u'[' + vorlage + QStringLiteral("]\n");
        const qsizetype s = text.indexOf(kopf);
        qsizetype e = s < 0 ? -1 : text.indexOf(QStringLiteral("\n["), s);
        e = e < 0 ? text.size() : e + 1;
        werte << (s < 0 ? QString() : text.mid(s + kopf.size(), e - s - kopf.size()));
    }

    BibZufall z(seed);
    // About twelve heat pumps per maker, each maker with a few series.
    const int hersteller = std::max(3, neue / 12);
    QStringList makers;
    for (int i = 0; i < hersteller; ++i) {
        QString name = BibWort(z);
        const int schreibung = z.bis(10);
        if (schreibung == 0)
            name = name.toUpper();
        else if (schreibung == 1)
            name = name.toLower();
        makers << name;
    }
    const QString marker = QStringLiteral("_(bib)");
    QSet<QString> vergeben;
    for (const QString& v : vorlagen)
        vergeben.insert(v.toLower());
    QString eintraege, abschnitte;
    eintraege.reserve(neue * 40);
    abschnitte.reserve(static_cast<qsizetype>(neue) * 700);
    for (int i = 0; i < neue; ++i) {
        const int vorlage = z.bis(static_cast<int>(vorlagen.size()));
        const QString& maker = makers[z.bis(hersteller)];
        QString name = maker + u' ' + QChar(u'A' + z.bis(4)) + QString::number(10 + z.bis(90));
        if (z.bis(200) == 0)
            name += QStringLiteral("_VDI4650");
        name += marker;
        while (vergeben.contains(name.toLower()))
            name.insert(name.size() - marker.size(), u'x');
        vergeben.insert(name.toLower());
        eintraege += name + u'\n';
        abschnitte += u'[' + name + QStringLiteral("]\n") + werte[vorlage];
        if (!abschnitte.endsWith(u'\n'))
            abschnitte += u'\n';
    }
    text.insert(listenEnde, eintraege);
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return BibBytes(text + abschnitte);
}
