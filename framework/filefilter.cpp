/*
 * Converts a filter of name and pattern pairs, separated by bars, into the list that Qt's file
 * dialogs take. Each pair is cleaned, tested against everyFileOnly and written with its patterns
 * in brackets after the name.
 */
#include "filefilter.h"

#include <QStringList>

namespace fw {

QString qtFileFilter(const QString& filter, bool everyFileOnly)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        // The closing "||" ends the list: "A|*.a||" splits into "A", "*.a", "" and "", and the
        // empty name at index 2 stops the loop.
        if (name.isEmpty())
            break;
        QStringList patterns;
        bool everyFile = false;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
                everyFile = true;
                patterns << QStringLiteral("*");
            } else if (!pattern.isEmpty()) {
                patterns << pattern;
            }
        }
        if (patterns.isEmpty() || (everyFileOnly && !everyFile))
            continue;
        if (name.endsWith(u')')) {
            const qsizetype open = name.lastIndexOf(u'(');
            // A name that is nothing but brackets, with the opening one at 0, is kept whole, as
            // cutting would leave it empty.
            if (open > 0)
                name = name.left(open).trimmed();
        }
        entries << QStringLiteral("%1 (%2)").arg(name, patterns.join(u' '));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace fw
