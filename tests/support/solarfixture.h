#pragma once

// Needs the stand-in modules (tests/modules, tests/services on the include path and
// TSM_STANDIN_DIR).

#include "modultestutil.h"
#include "support/appfixture.h"

#include <memory>

// A project of the sample database with a solar system: "Example new build probes_(bib)" names
// the system "Probes solar" (8 m², exchanger losses 5, 5 and 3 K, a 300 l buffer 10 K above) and
// the collector "Flat 1"; its house uses the system and sends the solar heat of every month to
// the given destinations (priorities 1 to 3).
inline QByteArray MitSolaranlage(const QByteArray& bib, const QString& ziele1 = QStringLiteral("1"),
                                 const QString& ziele2 = QStringLiteral("2"),
                                 const QString& ziele3 = QStringLiteral("0"), bool mitSolar = true)
{
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2);
    const auto monate = [](const QString& ziel) {
        QString s;
        for (int i = 0; i < 12; ++i)
            s += ziel + u'#';
        return s;
    };
    const qsizetype haus = text.indexOf(QStringLiteral("[Example new build probes_(bib)_HausX]"));
    const qsizetype mit = text.indexOf(QStringLiteral("ProjMitSolar=0"), haus);
    text.replace(mit, 14,
                 QStringLiteral("ProjMitSolar=%1\nSolarWohin1=%2\nSolarWohin2=%3\nSolarWohin3=%4")
                     .arg(mitSolar ? 1 : 0)
                     .arg(monate(ziele1), monate(ziele2), monate(ziele3)));
    const QString projekt = QStringLiteral("[Example new build probes_(bib)]\n");
    text.insert(text.indexOf(projekt) + projekt.size(),
                QStringLiteral("Solar=Probes solar\nSolarPumpe=60\n"));
    text += QStringLiteral("\n[SolarAnlagen]\nProbes solar\n\n[Probes solar]\nKFlaeche=8.0\nKNeigung=45\n"
                           "KAusrichtung=0\nSolTauschVerlust=5\nSolTauschVerlustH=5\nSolTauschVerlustE=3\n"
                           "PufferVolumen=300\nPufferUeTemp=10\nSolKollBez=Flat 1\n\n[SolarKollektoren]\n"
                           "Flat 1\nTube 2\n\n[Flat 1]\nKollektorTyp=0\nDatenKNeigung=45\n"
                           "DatenKAusrichtung=0\n\n[Tube 2]\nKollektorTyp=3\nDatenKNeigung=30\n"
                           "DatenKAusrichtung=-20\n");
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

// The database with the key of the section set to the value (the key added when missing);
// sections and keys are found without regard to case, as the program writes them in lower case.
inline QByteArray MitWert(const QByteArray& bib, const QString& section, const QString& key,
                          const QString& value)
{
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2);
    const qsizetype start = text.indexOf(u'[' + section + u']', 0, Qt::CaseInsensitive);
    const qsizetype body = text.indexOf(u'\n', start) + 1;
    qsizetype end = text.indexOf(QStringLiteral("\n["), body);
    if (end < 0)
        end = text.size();
    const qsizetype zeile = text.indexOf(u'\n' + key + u'=', body - 1, Qt::CaseInsensitive);
    if (zeile >= 0 && zeile < end) {
        const qsizetype ende = text.indexOf(u'\n', zeile + 1);
        text.replace(zeile + 1, (ende < 0 ? text.size() : ende) - zeile - 1, key + u'=' + value);
    } else {
        text.insert(body, key + u'=' + value + u'\n');
    }
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

// The program with the stand-in as its solar module, in store mode, on the database with the
// solar project. The module yields 5 kWh/m² a month at every collector temperature.
class SolarFixture : public AppFixture {
protected:
    static inline const QString kProjekt = QStringLiteral("Example new build probes_(bib)");
    static inline const QString kSolar = QStringLiteral("Probes solar");

    void SetUp() override
    {
        AppFixture::SetUp();
        schreibe(QStringLiteral("tsmdaten.bib"), MitSolaranlage(lies(QStringLiteral("tsmdaten.bib"))));
        m_modul = std::make_unique<modtest::Standin>(m_dir.path(), modtest::kSolar, "tsmsolar.so");
        m_modul->setStore(true);
        QStringList ertraege;
        for (int i = 0; i < 12; ++i)
            ertraege << QStringLiteral("5.0");
        m_modul->setAnswer(32, true, modtest::fields(ertraege));
    }

    // Sets a key of the database before the program starts.
    void setzeWert(const QString& section, const QString& key, const QString& value)
    {
        schreibe(QStringLiteral("tsmdaten.bib"),
                 MitWert(lies(QStringLiteral("tsmdaten.bib")), section, key, value));
    }

    // The database text, as the program wrote it.
    QString datenbankText() const
    {
        const QByteArray b = lies(QStringLiteral("tsmdaten.bib"));
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
    }

    std::unique_ptr<modtest::Standin> m_modul;
};
