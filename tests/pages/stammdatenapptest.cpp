/*
 * Drives the commands that create, back up and delete master data, and checks the outcome in the
 * database file as well as on the pages. Expected boxes and prompt answers are queued before the
 * call that opens them. The second fixture edits the database file before the program starts, so
 * that a tariff exists which can be deleted without a question.
 */
#include "stammdatenfixture.h"

#include <app/frame/befehlsids.h>

namespace {

class StammdatenAppTest : public StammdatenFixture {
protected:
    // Answers the next name prompt with the name (or cancels it when empty).
    static void antworteName(const QString& name)
    {
        // The prompt opens after this function has returned, so the handler captures the name by
        // value.
        testUi().expectModal([name](QDialog* d) {
            if (name.isEmpty())
                return int(fw::IDCANCEL);
            d->findChild<QLineEdit*>()->setText(name);
            return int(fw::IDOK);
        });
    }
};

TEST_F(StammdatenAppTest, ANewHeatPumpIsWrittenBeforeItIsListedAndBecomesTheCurrentOne)
{
    const QString vorher = liste(QStringLiteral("WPumpen"));
    // A cancelled prompt still ends in a "Could not create:" box.
    antworteName(QString());
    testUi().expectBox(fw::IDOK, QStringLiteral("Heat pump !"));
    fw::CommandRegistry::instance().execute(ID_NEUE_WPUMPE);
    EXPECT_TRUE(testUi().boxes().last().text.startsWith(QStringLiteral("Could not create:")));
    antworteName(QStringLiteral("Brine-water 6 kW_(bib)"));
    testUi()
        .expectBox(fw::IDOK, QStringLiteral("is already used or not allowed"))
        .expectBox(fw::IDOK, QStringLiteral("Heat pump !"));
    // The name is taken, so this attempt brings two boxes, and the list in the file stays as it
    // was.
    m_app->OnNeueWPumpe();
    EXPECT_EQ(liste(QStringLiteral("WPumpen")), vorher);
    EXPECT_FALSE(sheet().isVisible());

    // Outer blanks are dropped and the inner one is kept: "  WP Neu " is stored as "WP Neu".
    antworteName(QStringLiteral("  WP Neu "));
    m_app->OnNeueWPumpe();
    EXPECT_TRUE(sektion(QStringLiteral("WPumpen")).contains(QStringLiteral("WP Neu")));
    EXPECT_EQ(wert(QStringLiteral("WP Neu"), QStringLiteral("MaxVorlaufTemp")), "55");
    EXPECT_EQ(m_app->GetAktWPumpe().getName(), "WP Neu");
    EXPECT_TRUE(sheet().isVisible());
    EXPECT_EQ(sheet().GetActivePage(), wp2());
    EXPECT_EQ(wp2()->GetName(), "WP Neu");
    EXPECT_EQ(wp1()->GetName(), "WP Neu");

    antworteName(QStringLiteral("Tarif Neu"));
    m_app->OnNeuerTarif();
    EXPECT_TRUE(sektion(QStringLiteral("Tarife")).contains(QStringLiteral("Tarif Neu")));
    // The list entry alone is not enough; the tariff needs a section with its own values.
    EXPECT_FALSE(sektion(QStringLiteral("Tarif Neu")).isEmpty());
    EXPECT_EQ(sheet().GetActivePage(), tarif());
    EXPECT_EQ(tarif()->GetName(), "Tarif Neu");
}

TEST_F(StammdatenAppTest, BackupAndDeletionWaitForClosedProjectsAndSavedPages)
{
    EXPECT_TRUE(m_app->DarfDatenSichern());
    zeige(3, QStringLiteral("Brine-water 6 kW_(bib)"));
    // An open page without changes does not block the backup, but the sheet is closed by the call.
    // It has to be shown again below.
    EXPECT_TRUE(m_app->DarfDatenSichern());
    EXPECT_FALSE(sheet().isVisible());

    zeige(3, QStringLiteral("Brine-water 6 kW_(bib)"));
    // Unsaved input blocks the backup and leaves the sheet open, while deleting components is
    // still allowed.
    tippe(wp2(), CWP2Page::IDC_UMWAELZ, QStringLiteral("70"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Please close all data pages first."));
    EXPECT_FALSE(m_app->DarfDatenSichern());
    EXPECT_TRUE(sheet().isVisible());
    EXPECT_TRUE(m_app->DarfKomponentenLoeschen());
    EXPECT_EQ(m_app->GetBodenartVorwahl(), "");

    oeffne(QStringLiteral("Example new build probes_(bib)"));
    testUi()
        .expectBox(fw::IDOK, QStringLiteral("Please, close all open projects first."))
        .expectBox(fw::IDOK, QStringLiteral("Please, close all open projects first."));
    EXPECT_FALSE(m_app->DarfDatenSichern());
    EXPECT_FALSE(m_app->DarfKomponentenLoeschen());
    // One box came from the modified page and two from the open project.
    EXPECT_EQ(testUi().boxes().size(), 3);
    EXPECT_EQ(m_app->GetBodenartVorwahl(), "sand (moist)_(bib)");
}

TEST_F(StammdatenAppTest, TheSheetHasOneSizeWhicheverPageIsShownFirst)
{
    zeige(2, QString());
    // Pending show and layout events must run before the size is read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(sheet().isVisible());
    EXPECT_EQ(sheet().GetActivePage(), tarif());
    const QSize tarifZuerst = sheet().size();

    // A restart gives a new sheet, so the size cannot be carried over from the tariff page.
    beende();
    ASSERT_TRUE(starte());
    zeige(3, QString());
    QCoreApplication::processEvents();
    ASSERT_TRUE(sheet().isVisible());
    EXPECT_EQ(sheet().GetActivePage(), wp2());
    EXPECT_EQ(sheet().size(), tarifZuerst);
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

class GeloeschterTarifTest : public StammdatenFixture {
protected:
    // A tariff that no project uses, listed first.
    void SetUp() override
    {
        // The base of StammdatenFixture is called directly, because StammdatenFixture::SetUp would
        // start the program before the file is changed.
        AppFixture::SetUp();
        const QByteArray bib = lies(QStringLiteral("tsmdaten.bib"));
        QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2);
        text.replace(QStringLiteral("[Tarife]\n"), QStringLiteral("[Tarife]\nFrei\n"));
        text.append(QStringLiteral("\n[Frei]\nTarif1=1\nVon1=0\nBis1=0\nPreis1=30.0\nTarif2=0\n"));
        // The file is UTF-16 with a two-byte mark, which was skipped on reading and is put back
        // here; each code unit takes two bytes.
        QByteArray out("\xFF\xFE", 2);
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        schreibe(QStringLiteral("tsmdaten.bib"), out);
        ASSERT_TRUE(starte());
    }
};

TEST_F(GeloeschterTarifTest, APageWithoutWindowLeavesTheDeletedTariff)
{
    ASSERT_FALSE(tarif()->hasWindow());
    // The page holds the name without having been shown, so the deletion must move it to another
    // listed tariff even though there are no controls to refill.
    tarif()->Init(CTsmString(QStringLiteral("Frei")), CTsmString());
    ASSERT_TRUE(m_app->DeleteKomponente(LIST_TARIFE, CTsmString(QStringLiteral("Frei"))));
    EXPECT_TRUE(sektion(QStringLiteral("Frei")).isEmpty());
    EXPECT_NE(tarif()->GetName(), "Frei");
    EXPECT_TRUE(sektion(QStringLiteral("Tarife")).contains(tarif()->GetName()));
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

} // namespace
