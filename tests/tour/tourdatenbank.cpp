/*
 * Reads the database file into a map of sections and compares two such snapshots by meaning.
 * Abweichungen goes through the sections and keys of both, works out for each key the value it
 * should have now, from the expectation or else from the earlier snapshot, and lets
 * GleichBedeutend judge the value found. Names are compared in lower case, so those in an
 * expectation must already be lowered.
 */
#include "tourdatenbank.h"

#include <datalib/texthelpers.h>

#include <QLocale>

#include <cmath>

namespace {

std::optional<double> Zahl(const QString& text)
{
    bool ok = false;
    // The C locale keeps the result independent of the environment. The whole text must be a
    // number; an empty one gives nothing.
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString Text(const std::optional<QString>& wert)
{
    // The quotes tell an empty value, shown as "", from a key that is missing.
    return wert ? QLatin1Char('"') + *wert + QLatin1Char('"') : QStringLiteral("(none)");
}

} // namespace

TourDatenbank::TourDatenbank(const QByteArray& bib)
{
    const QString text =
        bib.startsWith("\xFF\xFE")
            ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2)
            : QString::fromLatin1(bib);
    Abschnitt* abschnitt = nullptr;
    for (const QString& zeile : text.split(u'\n')) {
        const QString z = zeile.trimmed();
        if (z.isEmpty())
            continue;
        if (z.startsWith(u'[')) {
            // The closing bracket is optional: "[Flat 1]" and "[Flat 1" both give "Flat 1".
            CTsmString name(z.mid(1, z.endsWith(u']') ? z.size() - 2 : z.size() - 1));
            // A section name that comes again continues the section already begun.
            abschnitt = &m_abschnitte[MakeStringLower(name)];
            continue;
        }
        if (!abschnitt)
            continue;
        const qsizetype gleich = z.indexOf(u'=');
        if (gleich < 0) {
            CTsmString wert(z);
            // A real key ends before the first "=", so an entry such as "=flat 1" cannot collide
            // with one. Entries that differ only in case become one, and their order is lost.
            abschnitt->insert(QLatin1Char('=') + MakeStringLower(wert), QString());
            continue;
        }
        CTsmString key(z.left(gleich).trimmed());
        MakeStringLower(key);
        // When a key is repeated in a section, its first value counts.
        if (!abschnitt->contains(key))
            abschnitt->insert(key, z.mid(gleich + 1).trimmed());
    }
}

std::optional<QString> TourDatenbank::wert(const QString& abschnitt, const QString& key) const
{
    const auto a = m_abschnitte.constFind(abschnitt.toLower());
    if (a == m_abschnitte.constEnd())
        return std::nullopt;
    const auto k = a->constFind(key.toLower());
    if (k == a->constEnd())
        return std::nullopt;
    return *k;
}

bool GleichBedeutend(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    // Lists of values, each ended by "#", field by field.
    if (a.endsWith(u'#') && b.endsWith(u'#')) {
        const QStringList x = a.split(u'#'), y = b.split(u'#');
        // The "#" at the end yields an empty last part: "1#2#" has three. A single field such as
        // "5#" has two and matches only the identical text.
        if (x.size() != y.size() || x.size() < 3)
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!GleichBedeutend(x[i], y[i]))
                return false;
        return true;
    }
    const std::optional<double> x = Zahl(a), y = Zahl(b);
    if (!x || !y)
        return false;
    // The tolerance is relative above 1 and absolute below: 8 and 8.00005 are the same, since
    // 0.00005 is less than 0.00008. Values near zero may differ by 0.00001.
    return std::fabs(*x - *y) <= 1e-5 * std::max({1.0, std::fabs(*x), std::fabs(*y)});
}

QStringList Abweichungen(const TourDatenbank& vorher, const TourDatenbank& nachher,
                         const TourErwartung& erwartet)
{
    QStringList out;
    QSet<QString> namen;
    for (const QString& s : vorher.abschnitte().keys())
        namen.insert(s);
    for (const QString& s : nachher.abschnitte().keys())
        namen.insert(s);
    QStringList sortiert(namen.begin(), namen.end());
    // Sorted so that the report has the same order on each run.
    sortiert.sort();
    for (const QString& s : sortiert) {
        const bool warDa = vorher.hat(s), istDa = nachher.hat(s);
        if (erwartet.abschnitte.contains(s)) {
            if (istDa != erwartet.abschnitte.value(s))
                out << QStringLiteral("[%1] %2").arg(s, istDa ? QStringLiteral("is still there")
                                                              : QStringLiteral("is missing"));
            // A section made with the keys it was said to get is compared key by key.
            if (!istDa || !erwartet.werte.contains(s))
                continue;
        } else if (warDa != istDa) {
            // One line stands for the whole section; its keys are not listed as well.
            out << QStringLiteral("[%1] %2").arg(s, istDa ? QStringLiteral("was added")
                                                          : QStringLiteral("was removed"));
            continue;
        }
        // For a section that is new, this is an empty map, so its keys are expected only where
        // werte names them.
        const TourDatenbank::Abschnitt& a = vorher.abschnitte()[s];
        const TourDatenbank::Abschnitt& b = nachher.abschnitte()[s];
        QStringList keys = a.keys() + b.keys();
        const QMap<QString, std::optional<QString>> gesetzt = erwartet.werte.value(s);
        keys += gesetzt.keys();
        keys.removeDuplicates();
        keys.sort();
        for (const QString& k : keys) {
            // Skipped before the lookup, so even a computed value that is absent is no deviation.
            if (erwartet.berechnet.contains(s + u'/' + k))
                continue;
            // An expectation goes before the old value, and may itself be nothing, for a removed
            // key. With 60 before and 70 expected, 70.0 passes and 60 is reported.
            const std::optional<QString> soll =
                gesetzt.contains(k) ? gesetzt.value(k)
                                    : (a.contains(k) ? std::optional<QString>(a.value(k)) : std::nullopt);
            const std::optional<QString> ist =
                b.contains(k) ? std::optional<QString>(b.value(k)) : std::nullopt;
            // A record written whole gains the keys it lacked.
            if (!soll && ist && erwartet.ganz.contains(s))
                continue;
            // Two values are compared by meaning; otherwise the key must be absent on both sides.
            if (soll && ist ? !GleichBedeutend(*soll, *ist) : soll.has_value() != ist.has_value())
                out << QStringLiteral("[%1] %2: %3 expected, %4 found").arg(s, k, Text(soll), Text(ist));
        }
    }
    // The loop above visits only sections found in a snapshot, so expected keys of a section in
    // neither would go unnoticed without this.
    for (auto s = erwartet.werte.constBegin(); s != erwartet.werte.constEnd(); ++s)
        if (!namen.contains(s.key()))
            out << QStringLiteral("[%1] is missing").arg(s.key());
    return out;
}
