#include "support/appfixture.h"

#include <app/frame/aboutdlg.h>
#include <app/frame/befehlsids.h>
#include <app/frame/konfigdatei.h>
#include <app/frame/splashwnd.h>
#include <datalib/inifile.h>
#include <framework/qtui.h>
#include <framework/resourcemodule.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>
#include <functional>
#include <vector>

// The tests' view of the program database's read-ahead.
struct CIniFileTestAccess {
    static void finishPrefetch() { CIniFile::finishPrefetch(); }
};

namespace {

bool SplashSichtbar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CSplashWnd*>(w) && w->isVisible())
            return true;
    return false;
}

// Notes, for everything that waits for the user, whether the splash picture was on the screen,
// and answers from the test's script.
class SplashZeuge : public fw::Ui {
public:
    QList<bool> sichtbar;

    int messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style) override
    {
        sichtbar << SplashSichtbar();
        return testUi().messageBox(parent, text, caption, style);
    }
    int runModal(QDialog* dialog) override
    {
        sichtbar << SplashSichtbar();
        return testUi().runModal(dialog);
    }
    QString openFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        return testUi().openFileName(p, c, d, f);
    }
    QString saveFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        return testUi().saveFileName(p, c, d, f);
    }
    QString folderName(QWidget* p, const QString& c, const QString& d) override
    {
        return testUi().folderName(p, c, d);
    }
    std::optional<QColor> colour(QWidget* p, const QColor& i) override { return testUi().colour(p, i); }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
    bool startProgram(const QString& p, const QStringList& a) override { return testUi().startProgram(p, a); }
    bool openDocument(const QString& p) override { return testUi().openDocument(p); }
    void defaultProgram(const QString& m, QObject* c, std::function<void(const QString&)> a) override
    {
        testUi().defaultProgram(m, c, std::move(a));
    }
    QString defaultProgramNow(const QString& m) override { return testUi().defaultProgramNow(m); }
};

// Notes whether the splash picture was painted, and whether it was on the screen when the main
// window showed.
class StartZeuge : public QObject {
public:
    bool gemalt = false;
    std::optional<bool> splashBeiHauptfenster;

    StartZeuge() { qApp->installEventFilter(this); }
    ~StartZeuge() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<CSplashWnd*>(watched))
            gemalt = true;
        if (event->type() == QEvent::Show && qobject_cast<CMainFrame*>(watched) && !splashBeiHauptfenster)
            splashBeiHauptfenster = SplashSichtbar();
        return false;
    }
};

// Shows each box as the program does, notes where it stands, closes it and answers from the test's
// script.
class BoxZeuge : public SplashZeuge {
public:
    QList<QPoint> mitten;

    int messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style) override
    {
        const auto box = fw::QtUi::createMessageBox(parent, text, caption, style);
        box->show();
        QCoreApplication::processEvents();
        mitten << box->frameGeometry().center();
        box->hide();
        return SplashZeuge::messageBox(parent, text, caption, style);
    }
};

class StartTest : public AppFixture {
protected:
    QStringList menues() const
    {
        QStringList texts;
        for (QAction* a : m_app->GetMainFrame()->menuBar()->actions())
            texts << a->text();
        return texts;
    }

    // A start that fails, in its language, after what spoils it and with the number of its boxes.
    // Each loads another language's library: a library loaded once stays loaded.
    struct Fehlstart {
        const char* what;
        const char* sprache;
        std::function<void()> vorher;
        int boxen;
    };
    std::vector<Fehlstart> Fehlstarts()
    {
        return {
            // The fatal error of the start itself, then the end of the start.
            {"old resource library", "9",
             [this] {
                 QFile::remove(pfad(QStringLiteral("tsmeditreseng.so")));
                 QFile::copy(QStringLiteral(TSM_OLD_RESOURCE_LIBRARY),
                             pfad(QStringLiteral("tsmeditreseng.so")));
             },
             2},
            // The store's box and the library's, then the end of the start.
            {"missing database", "7", [this] { QFile::remove(pfad(QStringLiteral("tsmdaten.bib"))); }, 3},
            {"no heat pumps", "16",
             [this] {
                 schreibe(QStringLiteral("tsmdaten.bib"),
                          OhneListe(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("WPumpen")));
             },
             1},
        };
    }
};

TEST_F(StartTest, ShowsTheMainWindowWithTheMenuOfItsLanguage)
{
    struct Case {
        QStringList args;
        QStringList menu;
        QString ja; // Qt's own Yes button
    };
    const Case cases[] = {
        {{"-PL", "9"}, {"File", "View", "Extras", "Master data", "?"}, "&Yes"},
        {{"-PL", "7"}, {"Datei", "Ansicht", "Extras", "Stammdaten", "?"}, "&Ja"},
        {{"-PL", "16"}, {"File", "Visualizza", "Strumenti", "Dati anagrafici", "?"}, "&Sì"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        ASSERT_TRUE(starte(c.args));
        CMainFrame* frame = m_app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(menues(), c.menu);
        const auto frage = fw::QtUi::createMessageBox(nullptr, QStringLiteral("?"), QString(), fw::MB_YESNO);
        EXPECT_EQ(frage->button(QMessageBox::Yes)->text(), c.ja);
        EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Tesmar - ")));
        // A command of the table has its prompt; any other command the idle prompt.
        EXPECT_EQ(CMainFrame::GetMessageString(ID_FILE_NEW), CTsmString::languageText(5315));
        EXPECT_FALSE(CMainFrame::GetMessageString(4711).isEmpty());
        // The heat pumps and the first tariff are the current master data.
        EXPECT_TRUE(m_app->GetAktWPumpe().istInitialisiert());
        EXPECT_TRUE(m_app->GetAktTarif().istInitialisiert());
        beende();
    }
}

// The picture is painted while start-up works, hides before every box and is gone before the main
// window shows.
TEST_F(StartTest, TheSplashIsPaintedAndNeverCoversABoxOrTheMainWindow)
{
    const auto zeuge = std::make_shared<SplashZeuge>();
    // The Italian library is left for the start that watches the painting.
    std::vector<Fehlstart> cases = Fehlstarts();
    cases.pop_back();
    const auto alt = fw::Ui::install(zeuge);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.vorher();
        zeuge->sichtbar.clear();
        for (int i = 0; i < c.boxen; ++i)
            testUi().expectBox(fw::IDOK);
        EXPECT_FALSE(starte({QStringLiteral("-PL"), QString::fromLatin1(c.sprache)}));
        EXPECT_EQ(zeuge->sichtbar, QList<bool>(c.boxen, false));
        beende();
        kopiere(QStringLiteral("tsmdaten.bib"));
    }
    fw::Ui::install(alt);

    StartZeuge start;
    ASSERT_TRUE(starte({QStringLiteral("-PL"), QStringLiteral("16")}));
    EXPECT_TRUE(start.gemalt);
    EXPECT_EQ(start.splashBeiHauptfenster, std::optional<bool>(false));
}

// A box of the start stands in the middle of the screen, before and after the main window is made.
TEST_F(StartTest, StartErrorBoxesStandInTheMiddleOfTheScreen)
{
    const auto zeuge = std::make_shared<BoxZeuge>();
    const std::vector<Fehlstart> cases = Fehlstarts();
    const auto alt = fw::Ui::install(zeuge);
    const QPoint mitte = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kopiere(QStringLiteral("tsmdaten.bib"));
        c.vorher();
        zeuge->mitten.clear();
        for (int i = 0; i < c.boxen; ++i)
            testUi().expectBox(fw::IDOK);
        EXPECT_FALSE(starte({QStringLiteral("-PL"), QString::fromLatin1(c.sprache)}));
        ASSERT_EQ(zeuge->mitten.size(), c.boxen);
        for (const QPoint& p : std::as_const(zeuge->mitten)) {
            EXPECT_LE(std::abs(p.x() - mitte.x()), 2) << p.x() << " " << mitte.x();
            EXPECT_LE(std::abs(p.y() - mitte.y()), 2) << p.y() << " " << mitte.y();
        }
        beende();
    }
    fw::Ui::install(alt);
}

// The picture follows the mouse; the user cannot close it, its controller can.
TEST_F(StartTest, TheSplashFollowsTheMouseAndOnlyItsControllerClosesIt)
{
    ASSERT_TRUE(starte());
    CMySplashWnd splash;
    ASSERT_TRUE(splash.Create());
    EXPECT_EQ(splash.size(), QSize(480, 300));
    const QPoint oben = splash.pos();
    const QPointF drin(20, 20);
    QMouseEvent druck(QEvent::MouseButtonPress, drin, splash.mapToGlobal(drin), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&splash, &druck);
    const QPointF weiter(70, 50);
    QMouseEvent zug(QEvent::MouseMove, weiter, splash.mapToGlobal(weiter), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&splash, &zug);
    EXPECT_EQ(splash.pos(), oben + QPoint(50, 30));

    EXPECT_FALSE(splash.close());
    EXPECT_TRUE(splash.isVisible());
    splash.m_bClosing = true;
    EXPECT_TRUE(splash.close());
}

// Each language's library has a picture of its own; the splash writes the program's version into
// it as the about box gives it.
TEST_F(StartTest, TheSplashShowsItsLanguagesPictureWithTheProgramsVersion)
{
    QList<QImage> bilder;
    for (const char* sprache : {"9", "7", "16"}) {
        SCOPED_TRACE(sprache);
        ASSERT_TRUE(starte({QStringLiteral("-PL"), QString::fromLatin1(sprache)}));
        QString version;
        CAboutDlg about;
        testUi().expectModal([&](QDialog* d) {
            version = static_cast<CAboutDlg*>(d)->itemText(CAboutDlg::IDC_VERSION);
            return fw::IDOK;
        });
        about.DoModal();
        EXPECT_TRUE(version.endsWith(CAboutDlg::ProgrammVersion())) << version.toStdString();

        CMySplashWnd splash;
        ASSERT_TRUE(splash.Create());
        EXPECT_EQ(splash.Zeile(), version);
        const auto bytes = fw::currentResourceModule()->find("BITMAP", 243);
        ASSERT_TRUE(bytes.has_value());
        const QImage bild = QImage::fromData(*bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        const QImage gezeigt = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(gezeigt.size(), bild.size());
        // The version stands in the picture's lower band, which the picture leaves empty.
        const QRect band(0, 240, bild.width(), bild.height() - 240);
        EXPECT_NE(gezeigt.copy(band), bild.copy(band));
        const QImage leer = bild.copy(band);
        QImage flaeche(leer.size(), leer.format());
        flaeche.fill(leer.pixel(0, 0));
        EXPECT_EQ(leer, flaeche);
        bilder << bild;
        splash.m_bClosing = true;
        splash.close();
        beende();
    }
    ASSERT_EQ(bilder.size(), 3);
    EXPECT_NE(bilder[0], bilder[1]);
    EXPECT_NE(bilder[0], bilder[2]);
    EXPECT_NE(bilder[1], bilder[2]);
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

// The program database read ahead before the application object is made: the start takes the
// database its own arguments name, as that file is when the start loads it.
TEST_F(StartTest, TheDatabaseReadAheadNeverStandsForAnotherFile)
{
    const QStringList eigene = {QStringLiteral("-PL"), QStringLiteral("9"), QStringLiteral("-BD"),
                                QStringLiteral("eigene.bib")};
    const QStringList beispiel = {QStringLiteral("-PL"), QStringLiteral("9")};
    const struct {
        const char* what;
        QStringList voraus;
        QStringList start;
        // The sample without heat pumps in place of the database read ahead.
        bool danachOhneWPumpen;
        bool startet;
    } cases[] = {
        {"the database read ahead", eigene, eigene, false, false},
        {"another database than read ahead", eigene, beispiel, false, true},
        {"the database changed after it was read ahead", beispiel, beispiel, true, false},
    };
    const QByteArray ohne = OhneListe(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("WPumpen"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kopiere(QStringLiteral("tsmdaten.bib"));
        schreibe(QStringLiteral("eigene.bib"), ohne);
        // Put in its place whole, as a save leaves it: a file still being written is not read ahead.
        QFile::setPermissions(pfad(QStringLiteral("eigene.bib")), QFile::ReadOwner | QFile::WriteOwner);
        CKorvexApp::LiesBibliothekVoraus(m_dir.path(), c.voraus);
        CIniFileTestAccess::finishPrefetch();
        if (c.danachOhneWPumpen)
            schreibe(QStringLiteral("tsmdaten.bib"), ohne);
        if (!c.startet)
            testUi().expectBox(fw::IDOK, QStringLiteral("Keine Wärmepumpen gefunden! No heat pumps found!"));
        EXPECT_EQ(starte(c.start), c.startet);
        if (c.startet) {
            EXPECT_EQ(m_app->GetDatenbankDatei(), pfad(QStringLiteral("tsmdaten.bib")));
        }
        beende();
    }
}

} // namespace
