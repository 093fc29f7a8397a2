#include <framework/singleinstance.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/singleinstancehelper");
}

TEST(SingleInstance, ASecondStartHandsOverAndEndsTheCloseRequestEndsTheFirst)
{
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QProcess first;
    first.start(helper(), {key});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(first.waitForReadyRead(5000));
    ASSERT_EQ(first.readLine().trimmed(), "listening");

    QProcess second;
    second.start(helper(), {key});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), "handed over");

    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), "activate");
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(fw::SingleInstance::send(key, QStringLiteral("close")));
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(first.readAll().trimmed(), "close");
    // Nobody listens any more.
    EXPECT_FALSE(fw::SingleInstance::send(key, QStringLiteral("activate"), 200));
}

// Programs on two displays are two programs; a second start on a display hands over to the
// program there, whatever the screen number.
TEST(SingleInstance, EachDisplayHasItsOwnProgram)
{
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    auto start = [&key](QProcess& p, const QString& display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(helper(), {key});
        EXPECT_TRUE(p.waitForStarted());
    };
    QProcess first, second, third;
    start(first, QStringLiteral(":91"));
    ASSERT_TRUE(first.waitForReadyRead(5000));
    ASSERT_EQ(first.readLine().trimmed(), "listening");
    start(second, QStringLiteral(":92"));
    ASSERT_TRUE(second.waitForReadyRead(5000));
    EXPECT_EQ(second.readLine().trimmed(), "listening");
    start(third, QStringLiteral(":91.0"));
    ASSERT_TRUE(third.waitForFinished(5000));
    EXPECT_EQ(third.readAllStandardOutput().trimmed(), "handed over");
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), "activate");
    EXPECT_FALSE(second.waitForReadyRead(200));
    for (QProcess* p : {&first, &second}) {
        p->kill();
        p->waitForFinished();
    }
}

// In the shared temporary folder another user may listen under the program's name first: the
// program hands nothing over to that listener (and so does not end for it).
TEST(SingleInstance, AnotherUsersListenerGetsNoRequest)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's listener needs root to become the user nobody";
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString name = fw::SingleInstance::serverName(key);
    QProcess fremd;
    fremd.start(helper(), {QStringLiteral("--fremd"), name});
    ASSERT_TRUE(fremd.waitForStarted());
    ASSERT_TRUE(fremd.waitForReadyRead(5000)) << fremd.readAllStandardError().toStdString();
    ASSERT_EQ(fremd.readLine().trimmed(), "listening");

    EXPECT_FALSE(fw::SingleInstance::send(key, QStringLiteral("activate")));
    fremd.waitForReadyRead(500);
    const QByteArray gehoert = fremd.readAll();
    EXPECT_FALSE(gehoert.contains("activate")) << gehoert.toStdString();

    fremd.kill();
    fremd.waitForFinished();
    QLocalServer::removeServer(name);
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST(SingleInstance, ASocketLeftByAnEndedProgramIsTakenOver)
{
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QProcess first;
    first.start(helper(), {key});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(first.waitForReadyRead(5000));
    first.kill();
    first.waitForFinished();
    fw::SingleInstance instance(key);
    EXPECT_TRUE(instance.listen());
}

} // namespace
