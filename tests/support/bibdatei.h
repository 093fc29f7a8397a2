#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// The database file as the tests read and write it: UTF-16LE with a byte-order mark, "[section]"
// lines and "key=value" entries.

inline QString BibText(const QByteArray& bib)
{
    if (bib.size() < 2)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2);
}

inline QByteArray BibBytes(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

// Sections (lower case) with their "key=value" entries (keys lower case).
inline QMap<QString, QMap<QString, QString>> BibEintraege(const QByteArray& bib)
{
    QMap<QString, QMap<QString, QString>> eintraege;
    QString abschnitt;
    for (QString zeile : BibText(bib).split(u'\n')) {
        zeile = zeile.trimmed();
        if (zeile.startsWith(u'[') && zeile.endsWith(u']')) {
            abschnitt = zeile.mid(1, zeile.size() - 2).toLower();
            eintraege[abschnitt];
            continue;
        }
        const qsizetype gleich = zeile.indexOf(u'=');
        if (gleich > 0)
            eintraege[abschnitt][zeile.left(gleich).toLower()] = zeile.mid(gleich + 1);
    }
    return eintraege;
}

// The entries ("section/key") that differ between two versions of the file: changed, added or
// removed. Numbers that read equal do not differ.
inline QStringList BibUnterschiede(const QByteArray& vorher, const QByteArray& nachher)
{
    const auto a = BibEintraege(vorher);
    const auto b = BibEintraege(nachher);
    QStringList namen;
    for (const QString& abschnitt : a.keys() + b.keys()) {
        const auto& ea = a.value(abschnitt);
        const auto& eb = b.value(abschnitt);
        for (const QString& key : ea.keys() + eb.keys()) {
            const QString name = abschnitt + u'/' + key;
            if (namen.contains(name))
                continue;
            const QString wa = ea.value(key, QStringLiteral("\x01")),
                          wb = eb.value(key, QStringLiteral("\x01"));
            bool okA = false, okB = false;
            const double za = wa.toDouble(&okA), zb = wb.toDouble(&okB);
            if (wa != wb && !(okA && okB && za == zb))
                namen << name;
        }
    }
    namen.sort();
    return namen;
}

// The file with copies of a record under other names, each also listed at the end of the list
// section (such as "WPumpen" for heat pumps).
inline QByteArray BibMitKopien(const QByteArray& bib, const QString& liste, const QString& vorlage,
                               const QStringList& namen)
{
    QString text = BibText(bib);
    const QString kopf = u'[' + vorlage + QStringLiteral("]\n");
    const qsizetype start = text.indexOf(kopf);
    if (start < 0)
        return bib;
    qsizetype ende = text.indexOf(QStringLiteral("\n["), start);
    if (ende < 0)
        ende = text.size() - 1;
    const QString werte = text.mid(start + kopf.size(), ende + 1 - start - kopf.size());
    QString eintraege, abschnitte;
    for (const QString& name : namen) {
        eintraege += name + u'\n';
        abschnitte += u'[' + name + QStringLiteral("]\n") + werte;
    }
    const qsizetype listenKopf = text.indexOf(u'[' + liste + QStringLiteral("]\n"), 0, Qt::CaseInsensitive);
    if (listenKopf < 0)
        return bib;
    const qsizetype listenEnde = text.indexOf(QStringLiteral("\n["), listenKopf);
    text.insert(listenEnde < 0 ? text.size() : listenEnde + 1, eintraege);
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return BibBytes(text + abschnitte);
}
