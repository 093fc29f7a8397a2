#include "support/appfixture.h"

#include <app/frame/aboutdlg.h>
#include <app/frame/korvexapp.h>
#include <framework/singleinstance.h>

#include <QLabel>
#include <QProcess>
#include <QThread>

namespace {

class ProzessTest : public AppFixture {};

// The real program from a copy of its folder: it starts, answers the close request of another
// program with its end, and leaves the settings file it created.
TEST_F(ProzessTest, TheProgramStartsAndEndsOnACloseRequest)
{
    ASSERT_TRUE(QFile::copy(buildBinPath(QStringLiteral("tsmedit")), pfad(QStringLiteral("tsmedit"))));
    ASSERT_TRUE(QFile::copy(buildBinPath(QStringLiteral("libtsmeditglob.so")),
                            pfad(QStringLiteral("libtsmeditglob.so"))));
    ASSERT_TRUE(
        QFile::copy(buildBinPath(QStringLiteral("libtsmfw.so")), pfad(QStringLiteral("libtsmfw.so"))));
    QProcess programm;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programm.setProcessEnvironment(env);
    programm.start(pfad(QStringLiteral("tsmedit")), {});
    ASSERT_TRUE(programm.waitForStarted(10000));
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
            if (!c.titel.isEmpty())
                EXPECT_EQ(d->windowTitle(), c.titel);
            return fw::IDOK;
        });
        dlg.DoModal();
        beende();
    }
}

} // namespace
