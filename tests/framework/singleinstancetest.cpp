/*
 * Drives fw::SingleInstance from two sides: in the test process itself, and in a helper program
 * run through QProcess that reports on its standard output what happened to it. Each test draws a
 * key of its own from a random UUID, so that neither a parallel run nor a leftover socket can
 * answer in its place. The order of steps matters: a test reads the helper's "listening" line, or
 * waits for that output, before it starts another program or sends a request, because until then
 * the socket may not exist.
 */
#include <framework/connect.h>
#include <framework/singleinstance.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The helper is looked for beside the test binary, so the tests do not depend on the working
// directory. applicationDirPath() needs the application object, hence a function and not a
// constant set up before main.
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
    // A second program started before this line could become the listener itself, and the
    // hand-over would never be seen.
    ASSERT_EQ(first.readLine().trimmed(), "listening");

    QProcess second;
    second.start(helper(), {key});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), "handed over");

    // The hand-over of the second program arrives in the first as a line of its own, and the first
    // goes on running.
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), "activate");
    EXPECT_EQ(first.state(), QProcess::Running);

    // This time the test process is the sender, with no helper between. "close" makes the first
    // program end by itself with code 0, and its last output is the request.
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
    // One key serves all three programs, so that DISPLAY alone decides which of them belong
    // together.
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // The changed environment is given to the child only; the test process keeps its own DISPLAY.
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
    // ":91.0" is screen 0 of display ":91", so the third program must find the first one and end.
    start(third, QStringLiteral(":91.0"));
    ASSERT_TRUE(third.waitForFinished(5000));
    EXPECT_EQ(third.readAllStandardOutput().trimmed(), "handed over");
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), "activate");
    // False is the good outcome here: the 200 ms pass without output, so the request reached the
    // first program alone.
    EXPECT_FALSE(second.waitForReadyRead(200));
    // Nothing has asked these two to close, so they are killed and waited for before their
    // QProcess objects go out of scope.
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
    // This comes before serverName(), the helper's start and send(), so that all three work
    // without the variable; the helper inherits the environment as it is at its start.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString name = fw::SingleInstance::serverName(key);
    QProcess fremd;
    // With this switch the helper is given the finished server name, not the key as in the other
    // tests.
    fremd.start(helper(), {QStringLiteral("--fremd"), name});
    ASSERT_TRUE(fremd.waitForStarted());
    ASSERT_TRUE(fremd.waitForReadyRead(5000)) << fremd.readAllStandardError().toStdString();
    ASSERT_EQ(fremd.readLine().trimmed(), "listening");

    EXPECT_FALSE(fw::SingleInstance::send(key, QStringLiteral("activate")));
    // The result is ignored on purpose: silence is what the test hopes for, and the wait only
    // gives a request sent by mistake the time to show up.
    fremd.waitForReadyRead(500);
    const QByteArray gehoert = fremd.readAll();
    EXPECT_FALSE(gehoert.contains("activate")) << gehoert.toStdString();

    fremd.kill();
    fremd.waitForFinished();
    // A killed listener cannot clear away its socket, so the test does it.
    QLocalServer::removeServer(name);
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
}

// The socket is this user's alone, a second listener under the name is refused, a line longer
// than a request is no request, and the socket goes with the program that listened.
TEST(SingleInstance, TheSocketIsTheUsersAloneAndGoesWithTheProgram)
{
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // A server name may be a full path or a bare name. QLocalServer puts a bare one into the
    // temporary folder, so "abc" becomes /tmp/abc where that folder is /tmp.
    const QByteArray path =
        QFile::encodeName(QDir::isAbsolutePath(fw::SingleInstance::serverName(key))
                              ? fw::SingleInstance::serverName(key)
                              : QDir::tempPath() + u'/' + fw::SingleInstance::serverName(key));
    // Declared outside the inner block because the list is compared only after the listener that
    // fills it has gone.
    QStringList requests;
    {
        fw::SingleInstance first(key);
        ASSERT_TRUE(first.listen());
        fw::connect(&first, &fw::SingleInstance::requestReceived, &first,
                    [&requests](const QString& r) { requests << r; });
        struct stat st {};
        // lstat looks at the entry itself and does not follow a symbolic link, so a link to a
        // socket would not pass.
        ASSERT_EQ(::lstat(path.constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        // The mask 077 covers the rights of the group and of others: 0700 leaves 0, while 0755
        // would leave 055.
        EXPECT_EQ(st.st_mode & 077, 0u);
        fw::SingleInstance second(key);
        EXPECT_FALSE(second.listen());

        // True is expected for the overlong line too, so the return value does not say that the
        // line was a valid request.
        EXPECT_TRUE(fw::SingleInstance::send(key, QStringLiteral("x").repeated(100)));
        EXPECT_TRUE(fw::SingleInstance::send(key, QStringLiteral("activate")));
        // Listener and sender share this process, so requests are delivered only while events are
        // processed. The loop ends at two requests or after 50 passes, so a lost request fails the
        // comparison and does not hang the test.
        for (int i = 0; i < 50 && requests.size() < 2; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The longer line was cut to the request's length, with which it is no request the program knows.
    EXPECT_EQ(requests, (QStringList{QStringLiteral("x").repeated(64), QStringLiteral("activate")}));
    struct stat st {};
    EXPECT_NE(::lstat(path.constData(), &st), 0);
}

// A socket file may outlive its listener. A new instance with the same key must then be able to
// listen, although a live listener under that name makes listen() fail.
TEST(SingleInstance, ASocketLeftByAnEndedProgramIsTakenOver)
{
    const QString key = QStringLiteral("test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QProcess first;
    first.start(helper(), {key});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(first.waitForReadyRead(5000));
    // kill() gives the helper no chance to tidy up, which is what leaves the socket behind.
    first.kill();
    first.waitForFinished();
    fw::SingleInstance instance(key);
    EXPECT_TRUE(instance.listen());
}

} // namespace
