// One file, several programs: a save makes this store's changes on the file as another program
// left it, under a lock that a killed program does not keep, and a load never takes parts of two
// versions of a file.
#include "inifiletestutil.h"
#include "support/filesizelimit.h"
#include "support/testui.h"

#include <datalib/textids.h>
#include <framework/fileexception.h>
#include <framework/userexception.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <future>
#include <numeric>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The tests' hold on how long a save waits for another.
struct CIniFileTestAccess {
    static void setLockWait(int ms) { CIniFile::s_lockWaitMs = ms; }
};

namespace {

QStringList values(CIniFile& store, const char16_t* section)
{
    CTsmStringArray a;
    store.GetValuesFromSection(CTsmString(section), a);
    QStringList l(a.begin(), a.end());
    l.sort();
    return l;
}

QString valueOf(CIniFile& store, const QString& section, const QString& key)
{
    CTsmString v;
    return store.GetIniString(CTsmString(section), CTsmString(key), v, CTsmString(u"<fehlt>"))
               ? QString(v)
               : QStringLiteral("<fehlt>");
}

QString childProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/inifilesavechild");
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class IniFileSharedTest : public IniFileTest {
protected:
    void TearDown() override
    {
        CIniFileTestAccess::setLockWait(20000);
        IniFileTest::TearDown();
    }
};

// Two programs load one file; one changes it and saves, then the other: the file and the second
// store hold the work of both. Where both changed one entry, the value saved last is written.
TEST_F(IniFileSharedTest, TwoStoresOnOneFileKeepTheWorkOfBoth)
{
    const QString base = QStringLiteral("[Tarife]\nHT\n[HT]\nPreis1=27.5\n[Projekte]\nprojekt1=Alt\n"
                                        "[Alt]\nHaus=Alt_HausX\nNotiz=alt\nStand=1\n[Weg]\nA=1\n");
    using Ops = std::function<void(CIniFile&)>;
    struct Case {
        const char* what;
        int bibo;
        Ops first, second;
        std::function<void(CIniFile&)> check; // on the file loaded afresh
    };
    const auto tarif = [](const char16_t* name) {
        return [name](CIniFile& s) {
            s.WriteIniString(CTsmString(name), CTsmString(u"Preis1"), CTsmString(u"30"), 0);
            s.AddValueToSection(CTsmString(u"Tarife"), CTsmString(u"tarif"), CTsmString(name), 0);
        };
    };
    const Case cases[] = {
        {"each adds a tariff", 1, tarif(u"FromA"), tarif(u"FromB"),
         [](CIniFile& s) {
             EXPECT_EQ(values(s, u"Tarife"), (QStringList{"FromA", "FromB", "HT"}));
             EXPECT_EQ(valueOf(s, "FromA", "Preis1"), "30");
             EXPECT_EQ(valueOf(s, "FromB", "Preis1"), "30");
         }},
        {"list values under keys: both under free numbers", 0,
         [](CIniFile& s) {
             s.AddValueToSection(CTsmString(u"Projekte"), CTsmString(u"projekt"), CTsmString(u"A"), 0);
         },
         [](CIniFile& s) {
             s.AddValueToSection(CTsmString(u"Projekte"), CTsmString(u"projekt"), CTsmString(u"B"), 0);
         },
         [](CIniFile& s) {
             EXPECT_EQ(valueOf(s, "Projekte", "projekt1"), "Alt");
             EXPECT_EQ(valueOf(s, "Projekte", "projekt2"), "A");
             EXPECT_EQ(valueOf(s, "Projekte", "projekt3"), "B");
         }},
        {"one entry changed by both, others by one", 1,
         [](CIniFile& s) {
             s.WriteIniString(CTsmString(u"Alt"), CTsmString(u"Notiz"), CTsmString(u"von A"), 0);
             s.WriteIniString(CTsmString(u"Alt"), CTsmString(u"Haus"), CTsmString(u"Neu_HausX"), 0);
         },
         [](CIniFile& s) {
             s.WriteIniString(CTsmString(u"Alt"), CTsmString(u"Notiz"), CTsmString(u"von B"), 0);
             s.WriteIniString(CTsmString(u"Alt"), CTsmString(u"Stand"), CTsmString(u"2"), 0);
         },
         [](CIniFile& s) {
             EXPECT_EQ(valueOf(s, "Alt", "Notiz"), "von B");
             EXPECT_EQ(valueOf(s, "Alt", "Haus"), "Neu_HausX");
             EXPECT_EQ(valueOf(s, "Alt", "Stand"), "2");
         }},
        {"a record saved whole with one field changed", 1,
         [](CIniFile& s) {
             s.WriteIniString(CTsmString(u"Alt"), CTsmString(u"Notiz"), CTsmString(u"von A"), 0);
         },
         [](CIniFile& s) {
             for (const char16_t* key : {u"Haus", u"Notiz"}) {
                 CTsmString v;
                 s.GetIniString(CTsmString(u"Alt"), CTsmString(key), v, CTsmString());
                 s.WriteIniString(CTsmString(u"Alt"), CTsmString(key), v, 0);
             }
             s.WriteIniString(CTsmString(u"Alt"), CTsmString(u"Stand"), CTsmString(u"3"), 0);
         },
         [](CIniFile& s) {
             EXPECT_EQ(valueOf(s, "Alt", "Notiz"), "von A");
             EXPECT_EQ(valueOf(s, "Alt", "Stand"), "3");
         }},
        {"deletions of one, additions of the other", 1,
         [](CIniFile& s) {
             s.DeleteSection(CTsmString(u"HT"), 0);
             s.DeleteValueInSection(CTsmString(u"HT"), CTsmString(u"Tarife"), 0);
             s.DeleteKeyInSection(CTsmString(u"Stand"), CTsmString(u"Alt"), 0);
         },
         [&tarif](CIniFile& s) {
             tarif(u"FromB")(s);
             s.WriteIniString(CTsmString(u"Weg"), CTsmString(u"B"), CTsmString(u"2"), 0);
         },
         [](CIniFile& s) {
             EXPECT_EQ(values(s, u"Tarife"), QStringList{"FromB"});
             EXPECT_EQ(valueOf(s, "HT", "Preis1"), "<fehlt>");
             EXPECT_EQ(valueOf(s, "Alt", "Stand"), "<fehlt>");
             EXPECT_EQ(valueOf(s, "Weg", "A"), "1");
             EXPECT_EQ(valueOf(s, "Weg", "B"), "2");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("gemeinsam.bib"));
        writeBytes(file, utf16File(base));
        CIniFile a(c.bibo), b(c.bibo);
        a.Init(CTsmString(file), 1);
        b.Init(CTsmString(file), 1);
        c.first(a);
        a.Flush();
        c.second(b);
        b.Flush();
        CIniFile fresh(c.bibo);
        fresh.Init(CTsmString(file), 1);
        c.check(fresh);
        // The store that saved last holds what it wrote, the other program's work included.
        c.check(b);
        // Nothing is lost when the first saves again.
        a.Flush();
        CIniFile again(c.bibo);
        again.Init(CTsmString(file), 1);
        c.check(again);
        EXPECT_EQ(filesIn(m_dir.path()), QStringList{QStringLiteral("gemeinsam.bib")});
    }
}

// Another program rewrites, appends to, replaces or removes the file between this store's load
// and its save, or re-points the link that names it: the save makes this store's change on the
// file as it is then, and writes it beside the file the link names now.
TEST_F(IniFileSharedTest, AFileChangedSinceTheLoadKeepsTheOtherProgramsWork)
{
    const QByteArray base = utf16File(QStringLiteral("[Projekte]\nAlt\n[Alt]\nStand=1\n"));
    const QByteArray other =
        utf16File(QStringLiteral("[Projekte]\nAlt\nFremd\n[Alt]\nStand=1\n[Fremd]\nStand=7\n"));
    const QString file = path(QStringLiteral("tsmdaten.bib"));
    const QString link = path(QStringLiteral("link.bib"));
    const QString second = path(QStringLiteral("zweite.bib"));
    struct Case {
        const char* what;
        bool viaLink;
        std::function<void()> change;
        bool foreignKept; // the other program's project is in the file
    };
    const Case cases[] = {
        {"rewritten in place", false,
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
             f.write(other);
         },
         true},
        {"rewritten in place, one size", false,
         [&] {
             // "Stand=1" becomes "Stand=9": the same bytes but one, the same size.
             QByteArray same = base;
             same[same.size() - 4] = '9';
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(same);
         },
         false},
        {"appended to", false,
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(utf16File(QStringLiteral("[Projekte]\nFremd\n[Fremd]\nStand=7\n"), false));
         },
         true},
        {"replaced", false,
         [&] {
             writeBytes(second, other);
             ASSERT_EQ(::rename(QFile::encodeName(second).constData(), QFile::encodeName(file).constData()),
                       0);
         },
         true},
        {"removed", false, [&] { ASSERT_TRUE(QFile::remove(file)); }, false},
        {"the link re-pointed", true,
         [&] {
             writeBytes(second, other);
             ASSERT_TRUE(QFile::remove(link));
             ASSERT_TRUE(QFile::link(QStringLiteral("zweite.bib"), link));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(link);
        QFile::remove(second);
        writeBytes(file, base);
        if (c.viaLink) {
            ASSERT_TRUE(QFile::link(QStringLiteral("tsmdaten.bib"), link));
        }
        CIniFile store(1);
        store.Init(CTsmString(c.viaLink ? link : file), 1);
        store.WriteIniString(CTsmString(u"Neu"), CTsmString(u"Stand"), CTsmString(u"2"), 0);
        store.AddValueToSection(CTsmString(u"Projekte"), CTsmString(u"projekt"), CTsmString(u"Neu"), 0);
        c.change();
        if (HasFatalFailure())
            return;
        store.Flush();

        const QString written = c.viaLink ? second : file;
        CIniFile fresh(1);
        fresh.Init(CTsmString(written), 1);
        const QStringList expected =
            c.foreignKept ? QStringList{"Alt", "Fremd", "Neu"} : QStringList{"Alt", "Neu"};
        EXPECT_EQ(values(fresh, u"Projekte"), expected);
        EXPECT_EQ(valueOf(fresh, "Neu", "Stand"), "2");
        EXPECT_EQ(valueOf(fresh, "Fremd", "Stand"), c.foreignKept ? "7" : "<fehlt>");
        if (QLatin1String(c.what) == QLatin1String("rewritten in place, one size")) {
            EXPECT_EQ(valueOf(fresh, "Alt", "Stand"), "9");
        }
        EXPECT_EQ(values(store, u"Projekte"), expected);
        if (c.viaLink) {
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(readBytes(file), base) << "the file the link named before is not written";
        }
    }
}

// A save waits while another program's save holds the lock, and takes its turn when that one is
// done; one that waits too long says so and leaves the file and its changes as they were.
TEST_F(IniFileSharedTest, ASaveWaitsForTheSaveOfAnotherProgram)
{
    CIniFile store(1);
    load(store, QStringLiteral("[S]\nA=1\n"));
    const QString file = path(QStringLiteral("tsmdaten.bib"));
    const QByteArray before = readBytes(file);
    // Another program's save: the lock that saves take on the file.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(CIniFile::kSaveLockByte);
    fl.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);

    store.WriteIniString(CTsmString(u"S"), CTsmString(u"B"), CTsmString(u"2"), 0);
    CIniFileTestAccess::setLockWait(300);
    testUi().expectBox(fw::IDOK,
                       CTsmString::languageText(txt::DatabaseBusy) + QStringLiteral("\n(%1)").arg(file));
    EXPECT_THROW(store.Flush(), fw::UserException);
    EXPECT_EQ(readBytes(file), before);

    // The other save ends while this one waits.
    CIniFileTestAccess::setLockWait(60000);
    auto release = std::async(std::launch::async, [fd] {
        ::usleep(200000);
        ::close(fd);
    });
    store.Flush();
    release.get();
    EXPECT_EQ(lines(QStringLiteral("tsmdaten.bib")), QStringLiteral("[s]\na=1\nb=2\n"));
}

// Two programs add projects to one library and save after each, at the same time, and are killed
// at random moments, most often in the middle of a save or of applying their changes to the
// other's file. Every project either reported saved is in the file, the file loads whole, and no
// lock and no temporary file stays behind once another save ran.
TEST_F(IniFileSharedTest, KillsDuringSavesOfTwoProgramsLoseNothingAndLeaveNoLock)
{
    const int records = 3000;
    const QString file = sharedLibrary(records);

    QRandomGenerator random(20261219);
    QMap<QString, int> saved; // the last save each program reported
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QStringList tags{QStringLiteral("A%1").arg(round), QStringLiteral("B%1").arg(round)};
        QProcess children[2];
        for (int c = 0; c < 2; ++c) {
            children[c].start(childProgram(), {QStringLiteral("merge"), file, tags[c]});
            ASSERT_TRUE(children[c].waitForStarted(30000)) << children[c].errorString().toStdString();
        }
        // Both run until each has saved a few times.
        for (QProcess& child : children) {
            QByteArray out;
            while (out.count("saved") < 3) {
                ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
                out += child.readAll();
            }
            child.setProperty("out", out);
        }
        ::usleep(static_cast<useconds_t>(random.bounded(200000u)));
        children[0].kill();
        ::usleep(static_cast<useconds_t>(random.bounded(100000u)));
        children[1].kill();
        for (int c = 0; c < 2; ++c) {
            ASSERT_TRUE(children[c].waitForFinished(30000));
            const QByteArray out =
                children[c].property("out").toByteArray() + children[c].readAllStandardOutput();
            for (const QByteArray& line : out.split('\n')) {
                if (line.startsWith("saved "))
                    saved[tags[c]] = line.mid(6).toInt();
            }
        }

        // Nothing of the dead programs holds the file: a save that may not wait at all goes
        // through, and removes what their saves cut short.
        {
            CIniFile store(1);
            store.Init(CTsmString(file), 1);
            CIniFileTestAccess::setLockWait(0);
            store.Flush();
            CIniFileTestAccess::setLockWait(20000);
            EXPECT_EQ(filesIn(QFileInfo(file).path()), QStringList{QStringLiteral("tsmdaten.bib")});
        }
        CIniFile fresh(1);
        fresh.Init(CTsmString(file), 1);
        const QStringList names = values(fresh, u"Projekte");
        const QSet<QString> listed(names.begin(), names.end());
        for (int i = 0; i < records; i += 97) {
            const QString name = QStringLiteral("Projekt %1").arg(i);
            EXPECT_TRUE(listed.contains(name));
            EXPECT_EQ(valueOf(fresh, name, "Haus"), QStringLiteral("Haus %1").arg(i));
        }
        EXPECT_EQ(valueOf(fresh, QStringLiteral("Projekt %1").arg(records - 1), "Notiz"),
                  QStringLiteral("Eine Notiz zum Projekt %1").arg(records - 1));
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            ASSERT_GT(it.value(), 0) << it.key().toStdString();
            for (int n = 1; n <= it.value(); ++n) {
                const QString name = QStringLiteral("%1 %2").arg(it.key()).arg(n);
                ASSERT_TRUE(listed.contains(name)) << name.toStdString() << " was saved and is gone";
                ASSERT_EQ(valueOf(fresh, name, "Stand"), QString::number(n)) << name.toStdString();
            }
        }
    }
    RecordProperty("saves", std::accumulate(saved.begin(), saved.end(), 0));
}

// A load while another program rewrites the file in place, piece by piece, takes one version of
// the file whole, or none with its message; never parts of both. Half the loads are started as
// the program starts, with the file read ahead on a thread of its own. A file that held still
// long enough is taken as whole: a load during which the system kept the writer from writing
// for that long in the middle of a file is not held against the store.
TEST_F(IniFileSharedTest, ALoadDuringAnInPlaceRewriteNeverHoldsTwoVersions)
{
    const int sections = 8000;
    const QString versions[2] = {QStringLiteral("alpha"), QStringLiteral("bravo")};
    QString files[2];
    for (int v = 0; v < 2; ++v) {
        QString text;
        for (int i = 0; i < sections; ++i)
            text += QStringLiteral("[Projekt %1]\nStand=%2\n").arg(i).arg(versions[v]);
        files[v] = path(QStringLiteral("fassung%1.bib").arg(v));
        writeBytes(files[v], utf16File(text));
    }
    const QString file = path(QStringLiteral("tsmdaten.bib"));
    const QString copy = path(QStringLiteral("geladen.bib"));
    ASSERT_TRUE(QFile::copy(files[0], file));

    QProcess writer;
    writer.start(childProgram(), {QStringLiteral("rewrite"), file, files[0], files[1]});
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    const QString refused =
        CTsmString::languageText(txt::FileChangedWhileRead) + QStringLiteral("\n(%1)").arg(file);
    auto now = [] {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
    };
    int whole[2] = {0, 0}, failed = 0;
    std::vector<std::pair<int64_t, int64_t>> mixedLoads; // from, to (CLOCK_MONOTONIC)
    for (int i = 0; i < 60 && writer.state() == QProcess::Running; ++i) {
        CIniFile::ResetFirmModes();
        const int64_t from = now();
        if (i % 2)
            CIniFile::Prefetch(CTsmString(file), 1);
        CIniFile store(1);
        try {
            testUi().expectBox(fw::IDOK, refused);
            store.Init(CTsmString(file), 1);
            testUi().clear();
        } catch (const fw::UserException&) {
            ++failed;
            continue;
        }
        const int64_t to = now();
        // The store as a file of its own: the values of every section, counted by version.
        store.Flush(CTsmString(copy), nullptr, nullptr, 1);
        const QByteArray written = readBytes(copy);
        int count[2];
        for (int v = 0; v < 2; ++v)
            count[v] =
                static_cast<int>(written.count(utf16File(QStringLiteral("stand=") + versions[v], false)));
        if (count[0] == sections && count[1] == 0)
            ++whole[0];
        else if (count[1] == sections && count[0] == 0)
            ++whole[1];
        else
            mixedLoads.emplace_back(from, to);
    }
    // The writer tells of a stall after the write that ended it: once it has written a file after
    // the last load, it has told of every stall during the loads.
    QByteArray told = writer.readAllStandardOutput();
    const qsizetype writtenBefore = told.count("written ");
    QElapsedTimer waiting;
    waiting.start();
    while (told.count("written ") == writtenBefore && writer.state() == QProcess::Running &&
           waiting.elapsed() < 30000) {
        writer.waitForReadyRead(1000);
        told += writer.readAllStandardOutput();
    }
    writer.kill();
    writer.waitForFinished();
    std::vector<std::pair<int64_t, int64_t>> stalls;
    for (const QByteArray& line : told.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3 && f[0] == "stall")
            stalls.emplace_back(f[1].toLongLong(), f[2].toLongLong());
    }
    int mixed = 0, excused = 0;
    for (const auto& [from, to] : mixedLoads) {
        const bool stalled = std::any_of(stalls.begin(), stalls.end(),
                                         [&](const auto& s) { return s.first < to && s.second > from; });
        ++(stalled ? excused : mixed);
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(whole[0] + whole[1], 30);
    RecordProperty("excused", excused);
    RecordProperty("first", whole[0]);
    RecordProperty("second", whole[1]);
    RecordProperty("refused", failed);
}

// A large store, whose pieces the disk writes and makes durable while the text is still being
// built, is written whole: alone, and as two such saves run at once, so that one of them finds the
// threads that saves keep busy.
TEST_F(IniFileTest, ALargeSaveIsWrittenWholeAlsoBesideAnother)
{
    // The sections of a text, each as its section line and its entries in A to Z order, in A to Z
    // order: the store keeps an order of its own.
    auto sectionsOf = [](const QString& text) {
        QStringList sections;
        for (const QString& block : text.split(u'[', Qt::SkipEmptyParts)) {
            QStringList lines = block.split(u'\n', Qt::SkipEmptyParts);
            std::sort(lines.begin() + 1, lines.end());
            sections << lines.join(u'\n');
        }
        sections.sort();
        return sections;
    };
    QString text;
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("[Projekt %1]\nstand=%1\nhaus=Haus %1\nnotiz=Zeile %1\nort=Ort %1\n").arg(i);
    CIniFile store(1), other(1);
    load(store, text);
    load(other, text, QStringLiteral("andere.bib"));
    const QStringList files{path(QStringLiteral("tsmdaten.bib")), path(QStringLiteral("andere.bib"))};
    // A missing file takes the whole store.
    ASSERT_TRUE(QFile::remove(files[0]));
    store.Flush();
    const QByteArray first = readBytes(files[0]);
    ASSERT_GT(first.size(), 4 << 20);
    const QString written =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(first.constData() + 2), (first.size() - 2) / 2);
    EXPECT_TRUE(written.endsWith(u'\n'));
    // Section names are written as the store keeps them, in lower case.
    EXPECT_EQ(sectionsOf(written),
              sectionsOf(text.replace(QStringLiteral("[Projekt"), QStringLiteral("[projekt"))));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (const QString& f : files)
            ASSERT_TRUE(QFile::remove(f));
        std::thread second([&] { other.Flush(); });
        store.Flush();
        second.join();
        for (const QString& f : files)
            EXPECT_EQ(readBytes(f), first);
    }
    // A save that the disk stops after its first pieces were made durable leaves the file as it was
    // and no temporary file.
    testUi().expectBox(fw::IDOK, QStringLiteral("Disk full while accessing ") + files[0]);
    {
        const FileSizeLimit limit(2 << 20);
        EXPECT_THROW(store.Flush(), fw::FileException);
    }
    EXPECT_EQ(readBytes(files[0]), first);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot).size(), 2);
}

} // namespace
