// The desktop's program for a document type is looked up without blocking the window: the window
// goes on while xdg-mime runs, the answer comes from the event loop, and never to an asker that
// has gone; a caller that needs it now waits for it. A query ends with its asker, with all it
// started. A stand-in xdg-mime on the path waits until the test lets it answer.
#include "support/prozesse.h"

#include <framework/qtui.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

class DefaultProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        QDir(m_dir.path()).mkpath(QStringLiteral("data/applications"));
        for (const char* name : {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            m_env.push_back({name, qgetenv(name)});
        // The desktop's entries are the test's only.
        qputenv("XDG_DATA_HOME", pfad(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", pfad(QStringLiteral("data")).toLocal8Bit());
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_env)
            qputenv(name, value);
    }

    QString pfad(const QString& name) const { return m_dir.filePath(name); }
    void schreibe(const QString& name, const QByteArray& text)
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // An xdg-mime that notes its arguments and, once the file "go" exists, prints the output and
    // ends with the code. Only the stand-in is on the path, beside the shell's own folders.
    void xdgMime(const QByteArray& ausgabe, int code)
    {
        const QByteArray args = pfad(QStringLiteral("args")).toLocal8Bit();
        const QByteArray go = pfad(QStringLiteral("go")).toLocal8Bit();
        schreibe(QStringLiteral("bin/xdg-mime"),
                 "#!/bin/sh\n"
                 "echo \"$@\" > '" +
                     args +
                     "'\n"
                     "i=0\n"
                     "while [ ! -e '" +
                     go +
                     "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
                     "printf '%s\\n' '" +
                     ausgabe +
                     "'\n"
                     "exit " +
                     QByteArray::number(code) + "\n");
        QFile::setPermissions(pfad(QStringLiteral("bin/xdg-mime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", pfad(QStringLiteral("bin")).toLocal8Bit() + ":/usr/bin:/bin");
    }
    void losgehen() { schreibe(QStringLiteral("go"), {}); }

    // Asks for the program of Word documents; the answer lands in m_antwort.
    void frage(QObject* context)
    {
        fw::QtUi().defaultProgram(QStringLiteral("application/msword"), context,
                                  [this](const QString& command) { m_antwort = command; });
    }
    bool beantwortet()
    {
        return QTest::qWaitFor([this] { return m_antwort.has_value(); }, 10000);
    }

    QTemporaryDir m_dir;
    std::vector<std::pair<const char*, QByteArray>> m_env;
    std::optional<QString> m_antwort;
};

TEST_F(DefaultProgramTest, TheWindowGoesOnWhileTheDesktopLooksUpItsProgram)
{
    schreibe(QStringLiteral("data/applications/writer.desktop"),
             "[Desktop Action neu]\nExec=/falsch\n\n[Desktop Entry]\nName=Writer\n"
             "Exec=/opt/writer/bin/writer --view %U\n");
    xdgMime("writer.desktop", 0);
    QObject asker;
    frage(&asker);
    // The call returned while xdg-mime still waits; the event loop runs meanwhile.
    bool tick = false;
    QTimer::singleShot(0, [&tick] { tick = true; });
    ASSERT_TRUE(QTest::qWaitFor([&tick] { return tick; }, 10000));
    EXPECT_FALSE(m_antwort.has_value());
    losgehen();
    ASSERT_TRUE(beantwortet());
    EXPECT_EQ(*m_antwort, "/opt/writer/bin/writer --view %U");
    QFile args(pfad(QStringLiteral("args")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), "query default application/msword");
}

TEST_F(DefaultProgramTest, WithoutAProgramTheAnswerIsEmpty)
{
    struct Case {
        const char* fall;
        QByteArray ausgabe;
        int code;
        bool mitXdgMime;
    };
    const Case cases[] = {
        {"no default", "", 0, true},
        {"failed query", "writer.desktop", 1, true},
        {"entry not installed", "fehlt.desktop", 0, true},
        {"entry without a command", "leer.desktop", 0, true},
        {"name with a folder", "../writer.desktop", 0, true},
        {"xdg-mime missing", "", 0, false},
    };
    schreibe(QStringLiteral("data/writer.desktop"), "[Desktop Entry]\nExec=/opt/writer\n");
    schreibe(QStringLiteral("data/applications/leer.desktop"), "[Desktop Entry]\nName=Leer\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fall);
        QFile::remove(pfad(QStringLiteral("bin/xdg-mime")));
        if (c.mitXdgMime)
            xdgMime(c.ausgabe, c.code);
        else
            qputenv("PATH", pfad(QStringLiteral("bin")).toLocal8Bit());
        losgehen();
        m_antwort.reset();
        QObject asker;
        frage(&asker);
        ASSERT_TRUE(beantwortet());
        EXPECT_EQ(*m_antwort, QString());
        EXPECT_EQ(fw::QtUi().defaultProgramNow(QStringLiteral("application/msword")), QString());
    }
}

TEST_F(DefaultProgramTest, ACallerThatNeedsTheProgramNowWaitsForIt)
{
    schreibe(QStringLiteral("data/applications/writer.desktop"),
             "[Desktop Entry]\nName=Writer\nExec=/opt/writer/bin/writer --view %U\n");
    xdgMime("writer.desktop", 0);
    losgehen();
    EXPECT_EQ(fw::QtUi().defaultProgramNow(QStringLiteral("application/msword")),
              "/opt/writer/bin/writer --view %U");
}

// An xdg-mime that starts a program of its own, notes both, and waits: a query that ends must
// end what it started too.
TEST_F(DefaultProgramTest, AQueryEndsWithItsAskerAndSoDoesWhatItStarted)
{
    const QByteArray pids = pfad(QStringLiteral("pids")).toLocal8Bit();
    schreibe(QStringLiteral("bin/xdg-mime"),
             "#!/bin/sh\nsleep 60 &\necho $! > '" + pids + "'\necho $$ >> '" + pids + "'\nwait\n");
    QFile::setPermissions(pfad(QStringLiteral("bin/xdg-mime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", pfad(QStringLiteral("bin")).toLocal8Bit() + ":/usr/bin:/bin");
    auto asker = std::make_unique<QObject>();
    frage(asker.get());
    QList<qint64> prozesse;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            prozesse = ProzessNummern(pfad(QStringLiteral("pids")));
            return prozesse.size() == 2;
        },
        10000));
    EXPECT_TRUE(Laeuft(prozesse[0]) && Laeuft(prozesse[1]));
    asker.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Laeuft(prozesse[0]) && !Laeuft(prozesse[1]); }, 5000));
    Beende(prozesse);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_antwort.has_value());
}

TEST_F(DefaultProgramTest, AnAskerThatWentGetsNoAnswer)
{
    xdgMime("writer.desktop", 0);
    auto asker = std::make_unique<QObject>();
    frage(asker.get());
    asker.reset();
    losgehen();
    // A later query ends; the first one, gone with its asker, never answers.
    std::optional<QString> spaeter;
    fw::QtUi().defaultProgram(QStringLiteral("text/plain"), nullptr,
                              [&spaeter](const QString& command) { spaeter = command; });
    ASSERT_TRUE(QTest::qWaitFor([&spaeter] { return spaeter.has_value(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_antwort.has_value());
}

} // namespace
