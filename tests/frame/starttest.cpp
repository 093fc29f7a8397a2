#include "support/appfixture.h"

#include <app/frame/konfigdatei.h>

#include <QMenuBar>

namespace {

class StartTest : public AppFixture {
protected:
    QStringList menues() const
    {
        QStringList texts;
        for (QAction* a : m_app->GetMainFrame()->menuBar()->actions())
            texts << a->text();
        return texts;
    }
};

TEST_F(StartTest, ShowsTheMainWindowWithTheMenuOfItsLanguage)
{
    struct Case {
        QStringList args;
        QStringList menu;
    };
    const Case cases[] = {
        {{"-PL", "9"}, {"File", "View", "Extras", "Master data", "?"}},
        {{"-PL", "7"}, {"Datei", "Ansicht", "Extras", "Stammdaten", "?"}},
        {{"-PL", "16"}, {"File", "Visualizza", "Strumenti", "Dati anagrafici", "?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        ASSERT_TRUE(starte(c.args));
        CMainFrame* frame = m_app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(menues(), c.menu);
        EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Tesmar - ")));
        // A command of the table has its prompt; any other command the idle prompt.
        EXPECT_EQ(CMainFrame::GetMessageString(57600), CTsmString::languageText(5315));
        EXPECT_FALSE(CMainFrame::GetMessageString(4711).isEmpty());
        // The heat pumps and the first tariff are the current master data.
        EXPECT_TRUE(m_app->GetAktWPumpe().istInitialisiert());
        EXPECT_TRUE(m_app->GetAktTarif().istInitialisiert());
        beende();
    }
}

TEST_F(StartTest, TheSettingsFileIsCreatedWithItsMarkAndTheDetectedLanguage)
{
    ASSERT_TRUE(starte({}));
    const QByteArray cfg = lies(QStringLiteral("tesmar.cfg"));
    ASSERT_TRUE(cfg.startsWith("\xFF\xFE"));
    const CKonfigDatei datei(pfad(QStringLiteral("tesmar.cfg")));
    // No "tsmres*" library marks a language: 0 is detected, and the German files are used.
    EXPECT_EQ(datei.ReadString(QStringLiteral("config"), QStringLiteral("lang_pri"), QStringLiteral("?")),
              "0");
    EXPECT_EQ(datei.ReadString(QStringLiteral("config"), QStringLiteral("lang_sub"), QStringLiteral("?")),
              "0");
    EXPECT_EQ(m_app->GetUserLangID(), USERLANG_DEUTSCHLAND);
    EXPECT_EQ(menues().value(0), "Datei");
}

TEST_F(StartTest, WithoutAResourceLibraryTwoBoxesEndTheStart)
{
    for (const QString& lib : {QStringLiteral("tsmeditres.so"), QStringLiteral("tsmeditreseng.so"),
                               QStringLiteral("tsmeditresita.so")})
        QFile::remove(pfad(lib));
    // English is asked for; its library is missing, so the language is detected once more: none
    // is marked, and the German library is missing too.
    testUi().expectBox(fw::IDOK, QStringLiteral("Resource file for Tsmedit not found !"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Cannot initialize Tsmedit"));
    EXPECT_FALSE(starte());
    EXPECT_TRUE(m_app->StartFehlgeschlagen());
    EXPECT_TRUE(testUi().boxes().value(0).text.contains(pfad(QStringLiteral("tsmeditres.so"))));
}

TEST_F(StartTest, AnOldResourceLibraryIsRefused)
{
    QFile::remove(pfad(QStringLiteral("tsmeditreseng.so")));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TSM_OLD_RESOURCE_LIBRARY), pfad(QStringLiteral("tsmeditreseng.so"))));
    testUi().expectBox(fw::IDOK, QStringLiteral("4.7.0.0"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Cannot initialize Tsmedit (ENG)"));
    EXPECT_FALSE(starte());
    EXPECT_TRUE(m_app->StartFehlgeschlagen());
}

TEST_F(StartTest, WithoutHeatPumpsTheStartEndsWithTheTwoLanguageMessage)
{
    schreibe(QStringLiteral("tsmdaten.bib"),
             OhneListe(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("WPumpen")));
    testUi().expectBox(fw::IDOK, QStringLiteral("Keine Wärmepumpen gefunden! No heat pumps found!"));
    EXPECT_FALSE(starte());
    EXPECT_TRUE(m_app->StartFehlgeschlagen());
}

TEST_F(StartTest, WithoutTariffsTheProgramStartsWithoutACurrentTariff)
{
    schreibe(QStringLiteral("tsmdaten.bib"),
             OhneListe(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("Tarife")));
    ASSERT_TRUE(starte());
    EXPECT_FALSE(m_app->GetAktTarif().istInitialisiert());
    EXPECT_EQ(m_app->m_pTarifPage, nullptr);
}

TEST_F(StartTest, AbsoluteAndRelativeDatabasePaths)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("daten"));
    ASSERT_TRUE(QFile::copy(pfad(QStringLiteral("tsmdaten.bib")), pfad(QStringLiteral("daten/eigene.bib"))));
    ASSERT_TRUE(
        starte({"-PL", "9", "-BD", "daten/eigene.bib", "-DD", pfad(QStringLiteral("daten/user.bib"))}));
    EXPECT_EQ(m_app->GetDatenbankDatei(), pfad(QStringLiteral("daten/eigene.bib")));
    EXPECT_EQ(m_app->GetDataDir(), pfad(QStringLiteral("daten")));
}

} // namespace
