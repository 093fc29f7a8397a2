#include "support/appfixture.h"
#include "support/prozesse.h"

#include <app/frame/aboutdlg.h>
#include <app/frame/korvexapp.h>
#include <framework/singleinstance.h>

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace {

class ProzessTest : public AppFixture {
protected:
    // The program and its libraries beside the resource libraries and the database.
    void kopiereProgramm()
    {
        for (const QString& datei :
             {QStringLiteral("tsmedit"), QStringLiteral("libtsmeditglob.so"), QStringLiteral("libtsmfw.so")})
            ASSERT_TRUE(QFile::copy(buildBinPath(datei), pfad(datei))) << datei.toStdString();
    }
    // Starts the program on the display (none: the test's own) on Qt's offscreen platform; the
    // folder vorne, when given, comes first on its path.
    void starteProgramm(QProcess& programm, const QString& display = {}, const QString& vorne = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        if (!vorne.isEmpty())
            env.insert(QStringLiteral("PATH"), vorne + u':' + env.value(QStringLiteral("PATH")));
        programm.setProcessEnvironment(env);
        programm.start(pfad(QStringLiteral("tsmedit")), {});
        ASSERT_TRUE(programm.waitForStarted(10000));
    }
};

// The real program from a copy of its folder: it starts, answers the close request of another
// program with its end, and leaves the settings file it created.
TEST_F(ProzessTest, TheProgramStartsAndEndsOnACloseRequest)
{
    kopiereProgramm();
    QProcess programm;
    starteProgramm(programm);
    const QString key = QString::fromUtf16(CKorvexApp::kFensterKlasse);
    // The request is heard once the main window exists; until then it is repeated.
    bool beendet = false;
    for (int i = 0; i < 300 && !beendet; ++i) {
        fw::SingleInstance::send(key, QStringLiteral("close"), 1000);
        beendet = programm.waitForFinished(100);
    }
    ASSERT_TRUE(beendet) << programm.readAllStandardError().toStdString();
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);
    const QByteArray cfg = lies(QStringLiteral("tesmar.cfg"));
    ASSERT_TRUE(cfg.startsWith("\xFF\xFE"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(cfg.constData() + 2), (cfg.size() - 2) / 2);
    EXPECT_EQ(text, QStringLiteral("[config]\r\nlang_pri=0\r\nlang_sub=0\r\n"));
}

// The desktop's program for reports is asked for when a report needs it, not at start-up: the
// program started and ended leaves no process behind. A stand-in xdg-mime notes itself and a
// program it starts, and waits.
TEST_F(ProzessTest, AStartedAndEndedProgramLeavesNoProcessBehind)
{
    kopiereProgramm();
    QDir(pfad(QString())).mkdir(QStringLiteral("bin"));
    const QByteArray pids = pfad(QStringLiteral("pids")).toLocal8Bit();
    schreibe(QStringLiteral("bin/xdg-mime"),
             "#!/bin/sh\nsleep 60 &\necho $! > '" + pids + "'\necho $$ >> '" + pids + "'\nwait\n");
    QFile::setPermissions(pfad(QStringLiteral("bin/xdg-mime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess programm;
    starteProgramm(programm, {}, pfad(QStringLiteral("bin")));
    const QString key = QString::fromUtf16(CKorvexApp::kFensterKlasse);
    bool hoert = false;
    for (int i = 0; i < 300 && !hoert && programm.state() == QProcess::Running; ++i)
        hoert =
            fw::SingleInstance::send(key, QStringLiteral("activate"), 1000) || programm.waitForFinished(100);
    ASSERT_TRUE(hoert && programm.state() == QProcess::Running)
        << programm.readAllStandardError().toStdString();
    // A query the start made would note itself within a moment.
    const bool gefragt =
        QTest::qWaitFor([this] { return ProzessNummern(pfad(QStringLiteral("pids"))).size() == 2; }, 1000);
    EXPECT_FALSE(gefragt) << "the start asked the desktop";
    bool beendet = false;
    for (int i = 0; i < 300 && !beendet; ++i) {
        fw::SingleInstance::send(key, QStringLiteral("close"), 1000);
        beendet = programm.waitForFinished(100);
    }
    ASSERT_TRUE(beendet);
    const QList<qint64> prozesse = ProzessNummern(pfad(QStringLiteral("pids")));
    for (qint64 pid : prozesse)
        EXPECT_FALSE(Laeuft(pid)) << pid;
    Beende(prozesse);
}

// A program on another display does not stop a start: both run, each answers on its display.
TEST_F(ProzessTest, ProgramsOnTwoDisplaysBothStart)
{
    kopiereProgramm();
    const QString key = QString::fromUtf16(CKorvexApp::kFensterKlasse);
    const QByteArray display = qgetenv("DISPLAY");
    // Whether the program of the display answers, asked as a program there asks.
    auto antwortet = [&key](const char* auf, const QString& anfrage) {
        qputenv("DISPLAY", auf);
        return fw::SingleInstance::send(key, anfrage, 1000);
    };
    QProcess erstes, zweites;
    starteProgramm(erstes, QStringLiteral(":91"));
    bool hoert = false;
    for (int i = 0; i < 300 && !hoert && erstes.state() == QProcess::Running; ++i)
        hoert = antwortet(":91", QStringLiteral("activate")) || erstes.waitForFinished(100);
    ASSERT_TRUE(hoert && erstes.state() == QProcess::Running) << erstes.readAllStandardError().toStdString();

    starteProgramm(zweites, QStringLiteral(":92"));
    hoert = false;
    for (int i = 0; i < 300 && !hoert && zweites.state() == QProcess::Running; ++i)
        hoert = antwortet(":92", QStringLiteral("activate")) || zweites.waitForFinished(100);
    EXPECT_TRUE(hoert && zweites.state() == QProcess::Running)
        << "exit code " << zweites.exitCode() << " " << zweites.readAllStandardError().toStdString();
    EXPECT_EQ(erstes.state(), QProcess::Running);

    for (auto [programm, auf] : {std::pair{&erstes, ":91"}, std::pair{&zweites, ":92"}}) {
        bool beendet = programm->state() != QProcess::Running;
        for (int i = 0; i < 300 && !beendet; ++i) {
            antwortet(auf, QStringLiteral("close"));
            beendet = programm->waitForFinished(100);
        }
        EXPECT_TRUE(beendet);
        EXPECT_EQ(programm->exitCode(), 0);
    }
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
}

TEST_F(ProzessTest, TheAboutBoxSpeaksTheLanguageOfTheStart)
{
    const struct {
        const char* sprache;
        QString titel;
        QString ok;
    } cases[] = {{"9", QStringLiteral("About Tesmar"), QStringLiteral("OK")},
                 {"7", CTsmString(), QString()},
                 {"16", CTsmString(), QString()}};
    for (const auto& c : cases) {
        ASSERT_TRUE(starte({QStringLiteral("-PL"), QString::fromLatin1(c.sprache)}));
        CAboutDlg dlg;
        testUi().expectModal([&](QDialog* d) {
            const auto* about = static_cast<CAboutDlg*>(d);
            EXPECT_EQ(d->windowTitle(), CTsmString::languageText(4014));
            EXPECT_EQ(about->itemText(fw::ID_HELP), CTsmString::languageText(5178));
            EXPECT_EQ(
                about->itemText(CAboutDlg::IDC_VERSION),
                CTsmString::languageText(3324).replace(QStringLiteral("%s"), CAboutDlg::ProgrammVersion()));
            if (!c.titel.isEmpty()) {
                EXPECT_EQ(d->windowTitle(), c.titel);
            }
            return fw::IDOK;
        });
        dlg.DoModal();
        beende();
    }
}

} // namespace
