#pragma once

#include "datalib/globtestutil.h"

#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>

#include <datalib/datenconsumer.h>
#include <datalib/tsmdatenprovider.h>

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace modeltest {

// The model fixture library (tests/fixtures/models/projekt.txt) as the write target of a fresh
// library state, with the English texts, the global texts and the program options loaded.
// replace swaps whole sections of the fixture: section name to its new lines.
class ModellTest : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        // The default places name the fixture's records.
        CResManager::setEntry(3609, u"Prüfort 12345 (D)"_qs);
        InitGlobaleTexte();
        CTsmdatenProvider::get().remove();
        CTsmdatenProvider2::release();
    }
    void TearDown() override
    {
        GetOptionsManager()->DeleteAllOptions();
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }

    // The fixture text with sections replaced.
    static QString fixture(const std::map<QString, QString>& replace = {})
    {
        QFile file(QStringLiteral(TSM_FIXTURES_DIR "/models/projekt.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString out;
        QString skip;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(u';'))
                continue;
            if (line.startsWith(u'[')) {
                const QString name = line.mid(1, line.indexOf(u']') - 1);
                const auto it = replace.find(name);
                skip = it != replace.end() ? name : QString();
                if (it != replace.end())
                    out += line + u'\n' + it->second + u'\n';
                else
                    out += line + u'\n';
                continue;
            }
            if (skip.isEmpty())
                out += line + u'\n';
        }
        // Sections the fixture lacks are added at the end.
        for (const auto& [name, lines] : replace) {
            if (!out.contains(QStringLiteral("[") + name + QStringLiteral("]\n")))
                out += QStringLiteral("[") + name + QStringLiteral("]\n") + lines + u'\n';
        }
        return out;
    }
    // The lines of a fixture section with some values replaced or added.
    static QString zeilen(const QString& section, const std::map<QString, QString>& werte)
    {
        const QString text = fixture();
        const QString kopf = u'[' + section + QStringLiteral("]\n");
        const qsizetype start = text.indexOf(kopf) + kopf.size();
        const qsizetype end = text.indexOf(u'[', start);
        QStringList lines = text.mid(start, end - start).split(u'\n', Qt::SkipEmptyParts);
        std::map<QString, QString> rest = werte;
        for (QString& line : lines) {
            const QString key = line.left(line.indexOf(u'='));
            const auto it = rest.find(key);
            if (it != rest.end()) {
                line = key + u'=' + it->second;
                rest.erase(it);
            }
        }
        for (const auto& [key, value] : rest)
            lines << key + u'=' + value;
        return lines.join(u'\n');
    }

    // Writes the library and opens it as the write target; loads the options.
    void open(const std::map<QString, QString>& replace = {})
    {
        start(fixture(replace), nullptr, 1);
        GetOptionsManager()->LoadOptions();
    }
    // Fills the model with its section's record.
    void fill(IDatenConsumer& model, const QString& section)
    {
        CTsmdatenProvider::get().fill(model, section);
    }

    // Keys of the file compare without regard to case, as the store writes them in lower case.
    struct OhneFall {
        bool operator()(const QString& a, const QString& b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    using Abschnitt = std::map<QString, QString, OhneFall>;

    // The lines of a section of the library file as it is on disk.
    QStringList sectionLines(const QString& name)
    {
        const QByteArray bytes = readBytes(path(QStringLiteral("tsmdaten.bib")));
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        QStringList lines;
        bool inside = false;
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
            if (line.startsWith(u'[')) {
                inside =
                    line.compare(QStringLiteral("[") + name + QStringLiteral("]"), Qt::CaseInsensitive) == 0;
                continue;
            }
            if (inside && !line.isEmpty())
                lines << line;
        }
        return lines;
    }
    // The keys and values of a section of the library file as it is on disk.
    Abschnitt section(const QString& name)
    {
        Abschnitt values;
        for (const QString& line : sectionLines(name)) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0)
                values[line.left(eq)] = line.mid(eq + 1);
        }
        return values;
    }
};

} // namespace modeltest
