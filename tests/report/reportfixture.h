#pragma once

#include "modultestutil.h"
#include "support/appfixture.h"

#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/report.h>

#include <QMap>

#include <memory>
#include <vector>

// Every data id the report module may ask for: the ids of every section that is answered.
// Options are asked for only where one exists.
inline std::vector<uint32_t> AlleReportIds()
{
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id < 2000; ++id) {
        const unsigned int bereich = GetDatenBereich(id);
        if (bereich == 0 || bereich == 13)
            continue;
        if (bereich == 16 && !GetOptionsManager()->FindOption(static_cast<uint16_t>(id)))
            continue;
        ids.push_back(id);
    }
    return ids;
}

// The example projects of the sample database.
inline const QString kSonden = QStringLiteral("Example new build probes_(bib)");
inline const QString kKollektor = QStringLiteral("Example new build collector_(bib)");
inline const QString kLuft = QStringLiteral("Example renovation air-water_(bib)");
inline const QString kWasser = QStringLiteral("Example water-water_(bib)");

// The program with the stand-in report module in its folder; the module records every call and
// runs the requests it is given while it makes a report.
class ReportFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        modul = std::make_unique<modtest::Standin>(m_dir.path(), modtest::kReport, "tsmreport.so");
        for (uint32_t befehl : {158u, 161u, 162u})
            modul->setAnswer(befehl, true);
    }

    // Starts the program and opens the project.
    CKorvexDoc* starteMit(const QString& projekt)
    {
        if (!starte())
            return nullptr;
        return oeffne(projekt);
    }

    // The module's calls after its initialisation.
    QStringList aufrufe()
    {
        QStringList log = modul->log();
        if (!log.isEmpty() && log.first().startsWith(QStringLiteral("1|151|")))
            log.removeFirst();
        return log;
    }

    // The answers to data requests: "type|value" by data id.
    QMap<unsigned int, QString> antworten()
    {
        QMap<unsigned int, QString> out;
        for (const QString& zeile : modul->log()) {
            if (!zeile.startsWith(QStringLiteral("4|")))
                continue;
            const qsizetype trenner = zeile.indexOf(u'|', 2);
            out.insert(zeile.mid(2, trenner - 2).toUInt(), zeile.mid(trenner + 1));
        }
        return out;
    }

    // The option's value as the library file holds it ("" when it holds none).
    QString gespeicherteOption(const QString& key) const
    {
        const QByteArray b = lies(QStringLiteral("tsmdaten.bib"));
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
        const qsizetype abschnitt = text.indexOf(QStringLiteral("[optionen]"));
        if (abschnitt < 0)
            return {};
        const qsizetype ende = text.indexOf(u'[', abschnitt + 1);
        const QString inhalt = text.mid(abschnitt, ende < 0 ? -1 : ende - abschnitt);
        for (QString zeile : inhalt.split(u'\n')) {
            zeile = zeile.trimmed();
            if (zeile.startsWith(key + u'='))
                return zeile.mid(key.size() + 1);
        }
        return {};
    }

    std::unique_ptr<modtest::Standin> modul;
};
