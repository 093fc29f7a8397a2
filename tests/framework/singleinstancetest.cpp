#include <framework/singleinstance.h>

#include <QCoreApplication>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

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
