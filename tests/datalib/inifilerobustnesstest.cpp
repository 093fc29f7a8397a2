#include "globtestutil.h"
#include "support/filesizelimit.h"
#include "support/testui.h"

#include <framework/fileexception.h>
#include <framework/userexception.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The entries of a written file by section, sorted: the store order of a reloaded file may
// differ. In a library file the keys of list entries are counted afresh by every load, so those
// compare by value.
QMap<QString, QStringList> content(const QByteArray& bytes, bool library)
{
    static const QStringList lists = {QStringLiteral("[wpumpen]"), QStringLiteral("[projekte]")};
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QMap<QString, QStringList> sections;
    QString current;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // How the file is written, not what it holds.
        if (line == QStringView(CIniFile::kQuotedMarker))
            continue;
        if (line.startsWith(u'[')) {
            current = line;
            sections[current];
        } else if (library && lists.contains(current)) {
            sections[current].append(line.contains(u'=') ? line.section(u'=', 1) : line);
        } else {
            sections[current].append(line);
        }
    }
    for (QStringList& l : sections)
        l.sort();
    return sections;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

QStringList values(CIniFile& store, const char16_t* section)
{
    CTsmStringArray a;
    store.GetValuesFromSection(CTsmString(section), a);
    QStringList l;
    for (const CTsmString& v : a)
        l.append(v);
    return sorted(l);
}

// What the store writes reads back into the same store, in the library's store and in the user
// data file's: list entries that a bare line cannot hold, sections that read like marker lines
// and keys that read like sections (each a finding of the reader's fuzz target).
TEST_F(IniFileTest, WrittenStoreReadsBackTheSame)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::function<void(CIniFile&)> check; // on the reloaded store
    };
    const Case cases[] = {
        {"list entries that are no bare lines",
         utf16File(QStringLiteral("[WPumpen]\nWP A\nFormel = a=b\nNotiz=\nTitel=[GetMorvaneBib]\nZweit=wp a\n"
                                  "7=WP B\n[Projekte]\nP1\nP2\nP3\nP4\nP5\nP6\nP7\n")),
         [](CIniFile& s) {
             EXPECT_EQ(values(s, u"WPumpen"), sorted({QStringLiteral("WP A"), QStringLiteral("a=b"),
                                                      QString(), QStringLiteral("[GetMorvaneBib]"),
                                                      QStringLiteral("wp a"), QStringLiteral("WP B")}));
             EXPECT_EQ(values(s, u"Projekte").size(), 7);
             EXPECT_FALSE(CIniFile::IsFirmReadMode());
         }},
        {"section named as a marker line",
         utf16File(
             QStringLiteral("[decode-wp-data]\n[S]\nA=1\n[encode-wp-data]\nB=2\n[Decode-WP-Data]\nC=3\n")),
         [](CIniFile& s) {
             CTsmString v;
             EXPECT_EQ(s.GetIniString(CTsmString(u"encode-wp-data"), CTsmString(u"B"), v, CTsmString()), 1);
             EXPECT_EQ(s.GetIniString(CTsmString(u"decode-wp-data"), CTsmString(u"C"), v, CTsmString()), 1);
             EXPECT_EQ(s.GetIniString(CTsmString(u"S"), CTsmString(u"B"), v, CTsmString()), 0);
         }},
        {"key starting with [", utf16File(QStringLiteral("[S]\n [x=1\n")),
         [](CIniFile& s) {
             CTsmString v;
             EXPECT_EQ(s.GetIniString(CTsmString(u"S"), CTsmString(u"[x"), v, CTsmString()), 1);
             EXPECT_EQ(v, QStringLiteral("1"));
         }},
        {"fuzz finding: record entries in a list section",
         readBytes(QStringLiteral(TSM_FIXTURES_DIR "/fuzz/inifile-list-entries.bib")),
         [](CIniFile& s) { EXPECT_EQ(values(s, u"WPumpen").filter(QStringLiteral("a=b")).size(), 1); }},
        // The key of a repeated list value needs quotes; the reload counts it afresh, so the
        // second file needs no quotes and no marker.
        {"fuzz finding: a list key that needs quotes",
         readBytes(QStringLiteral(TSM_FIXTURES_DIR "/fuzz/inifile-list-key-quoted.bib")),
         [](CIniFile& s) {
             EXPECT_EQ(values(s, u"Projekte").filter(QStringLiteral("\"  Neubau Passivhaus")).size(), 2);
         }},
    };
    const QString file = path(QStringLiteral("rund.bib"));
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.what;
        for (int bibo : {1, 0}) {
            SCOPED_TRACE(std::string(c.what) + (bibo ? ", library" : ", user data"));
            CIniFile::ResetFirmModes();
            writeBytes(file, c.bytes);
            CIniFile first(bibo);
            first.Init(CTsmString(file), 1);
            first.Flush();
            const QByteArray written = readBytes(file);

            CIniFile::ResetFirmModes();
            CIniFile second(bibo);
            second.Init(CTsmString(file), 1);
            c.check(second);
            second.Flush();
            EXPECT_EQ(content(readBytes(file), bibo == 1), content(written, bibo == 1));
        }
    }
}

// Naming a store after another file replaces what it holds: the records and unsaved edits of the
// first file neither show nor get written into the second. A file that cannot be read leaves the
// store as it was.
TEST_F(IniFileTest, SecondLibraryFileCarriesNothingOver)
{
    CIniFile store(1);
    load(store, QStringLiteral("[WPumpen]\nWP A\n[WP A]\nTyp=1\n"), QStringLiteral("erste.bib"));
    store.WriteIniString(CTsmString(u"WP A"), CTsmString(u"Typ"), CTsmString(u"2"), 0);
    store.WriteIniString(CTsmString(u"Ungespeichert"), CTsmString(u"K"), CTsmString(u"V"), 0);

    const QString missing = path(QStringLiteral("fehlt.bib"));
    testUi().expectBox(fw::IDOK, QStringLiteral("File not found\n(") + missing + QLatin1Char(')'));
    EXPECT_THROW(store.Init(CTsmString(missing), 1), fw::UserException);
    EXPECT_EQ(store.GetFileName(), path(QStringLiteral("erste.bib")));
    CTsmString v;
    EXPECT_EQ(store.GetIniString(CTsmString(u"Ungespeichert"), CTsmString(u"K"), v, CTsmString()), 1);

    const QByteArray second = utf16File(QStringLiteral("[WPumpen]\nWP B\n[WP B]\nTyp=3\n"));
    writeBytes(path(QStringLiteral("zweite.bib")), second);
    store.Init(CTsmString(path(QStringLiteral("zweite.bib"))), 1);
    EXPECT_EQ(values(store, u"WPumpen"), QStringList{QStringLiteral("WP B")});
    EXPECT_EQ(store.GetIniString(CTsmString(u"WP A"), CTsmString(u"Typ"), v, CTsmString()), 0);
    EXPECT_EQ(store.GetIniString(CTsmString(u"Ungespeichert"), CTsmString(u"K"), v, CTsmString()), 0);
    store.Flush();
    EXPECT_EQ(content(readBytes(path(QStringLiteral("zweite.bib"))), true),
              content(utf16File(QStringLiteral("[wpumpen]\nWP B\n[wp b]\ntyp=3\n")), true));

    // A missing file that need not exist gives an empty store under the new name.
    store.Init(CTsmString(path(QStringLiteral("neu.bib"))), 0);
    EXPECT_TRUE(values(store, u"WPumpen").isEmpty());
}

// The same through the library: opening a second library file after unsaved edits of the first.
TEST_F(GlobTest, SecondLibraryFileCarriesNothingOver)
{
    start(QStringLiteral("[WPumpen]\nWP A\n[WP A]\nTyp=1\n"), nullptr, 1);
    ASSERT_EQ(GlobalAddValueToSection(CTsmString(u"WPumpen"), CTsmString(u"wp"), CTsmString(u"WP Neu"), 0),
              1);
    ASSERT_EQ(GlobalWriteIniString(CTsmString(u"WP Neu"), CTsmString(u"Typ"), CTsmString(u"2"), 0), 1);

    const QString second = path(QStringLiteral("zweite.bib"));
    writeBytes(second, utf16File(QStringLiteral("[WPumpen]\nWP B\n[WP B]\nTyp=3\n")));
    ASSERT_EQ(GlobalSetBiboDatei(CTsmString(second), 1), 1);
    CTsmStringArray names;
    ASSERT_EQ(GlobalGetValuesFromSection(CTsmString(u"WPumpen"), names, 1), 1);
    EXPECT_EQ(QStringList(names.begin(), names.end()), QStringList{QStringLiteral("WP B")});
    ASSERT_EQ(GlobalWriteIniValues(CTsmString(), nullptr, nullptr, 0), 1);
    EXPECT_EQ(content(readBytes(second), true),
              content(utf16File(QStringLiteral("[wpumpen]\nWP B\n[wp b]\ntyp=3\n")), true));
}

QString childProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/inifilesavechild");
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A save that fails leaves the old file byte for byte, shows the framework's file-error message
// and leaves no temporary file behind. File permissions are tried by a child process, which runs
// as the user nobody when the tests run as root (root may write anything).
TEST_F(IniFileTest, FailedSaveKeepsTheOldFile)
{
    const QByteArray old = utf16File(QStringLiteral("[Projekte]\nA\n[A]\nHaus=1\n"));
    const uid_t nobody = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
    struct Case {
        const char* what;
        mode_t folderMode, fileMode;
        const char* message; // %1: the file
    };
    const Case cases[] = {
        {"file without write permission", 0755, 0444, "Access to %1 was denied."},
        {"folder without write permission", 0555, 0644, "Access to %1 was denied."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QStringLiteral("fall%1").arg(n++));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString file = folder + QStringLiteral("/tsmdaten.bib");
        writeBytes(file, old);
        const QByteArray nativeFolder = QFile::encodeName(folder), nativeFile = QFile::encodeName(file);
        if (geteuid() == 0) {
            ASSERT_EQ(::chown(nativeFolder.constData(), nobody, nobody), 0);
            ASSERT_EQ(::chown(nativeFile.constData(), nobody, nobody), 0);
        }
        ASSERT_EQ(::chmod(nativeFile.constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(nativeFolder.constData(), c.folderMode), 0);

        QProcess child;
        child.start(childProgram(), {QStringLiteral("save"), file});
        ASSERT_TRUE(child.waitForFinished(60000)) << child.errorString().toStdString();
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        EXPECT_EQ(child.exitCode(), 3) << out.toStdString() << child.readAllStandardError().toStdString();
        EXPECT_EQ(out, QString::fromLatin1(c.message).arg(file));
        EXPECT_EQ(readBytes(file), old);
        EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("tsmdaten.bib")});
        ::chmod(nativeFolder.constData(), 0755);
    }

    // A folder in the way of the file, or of an export, takes nothing and keeps what it holds; a
    // pipe in the way of an export is neither opened nor replaced.
    CIniFile store(1);
    load(store, QStringLiteral("[Projekte]\nA\n"));
    const QString file = path(QStringLiteral("tsmdaten.bib"));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inhalt")));
    testUi().expectBox(fw::IDOK, file + QStringLiteral(" is a folder, not a file."));
    EXPECT_THROW(store.Flush(), fw::FileException);
    const QString exportFolder = path(QStringLiteral("export.bib"));
    ASSERT_TRUE(QDir().mkdir(exportFolder));
    testUi().expectBox(fw::IDOK, exportFolder + QStringLiteral(" is a folder, not a file."));
    EXPECT_THROW(store.Flush(CTsmString(exportFolder), nullptr, nullptr, 1), fw::FileException);
    const QString pipe = path(QStringLiteral("pipe.bib"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const int newFile : {1, 0}) {
        testUi().expectBox(fw::IDOK,
                           pipe + QStringLiteral(" is not a file but a device, a pipe or a socket."));
        EXPECT_THROW(store.Flush(CTsmString(pipe), nullptr, nullptr, newFile), fw::FileException);
    }
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    EXPECT_EQ(filesIn(file), QStringList{QStringLiteral("inhalt")});
    EXPECT_TRUE(filesIn(exportFolder).isEmpty());
    QStringList left = filesIn(m_dir.path()).filter(QStringLiteral(".tmp"));
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    EXPECT_EQ(testUi().waitCursorDepth(), 0);
}

// Saves that a kill cut short leave temporary files as large as the file; a save removes them
// before it writes its own, so that a disk they filled has room for it again. Here the save then
// fails for want of room (no file larger than 1 KB may be written): the files of the dead writers
// are gone all the same, the file of a writer that runs stays, and so does the file saved.
TEST_F(IniFileTest, ASaveRemovesTheTemporaryFilesOfDeadWritersFirst)
{
    QString text = QStringLiteral("[Projekte]\nA\n[A]\n");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Notiz%1=Eine Notiz\n").arg(i);
    CIniFile store(1);
    load(store, text);
    const QByteArray old = readBytes(path(QStringLiteral("tsmdaten.bib")));
    ASSERT_GT(old.size(), 4096);
    const QStringList dead = {QStringLiteral(".tsmdaten.bib.4194301-0000beef.tmp"),
                              QStringLiteral(".tsmdaten.bib.4194302-0000cafe.tmp"),
                              QStringLiteral(".tsmdaten.bib.0123abcd.tmp")};
    for (const QString& name : dead)
        writeBytes(path(name), old);
    // A save of another program that is still writing holds its file locked.
    const QString live = QStringLiteral(".tsmdaten.bib.4194303-0000f00d.tmp");
    writeBytes(path(live), QByteArray("writing"));
    const int liveFd = ::open(QFile::encodeName(path(live)).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(liveFd, 0);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

    store.WriteIniString(CTsmString(u"A"), CTsmString(u"Stand"), CTsmString(u"neu"), 0);
    testUi().expectBox(fw::IDOK, QStringLiteral("Disk full while accessing %1.").arg(path("tsmdaten.bib")));
    {
        const FileSizeLimit limit(1024);
        EXPECT_THROW(store.Flush(), fw::FileException);
    }
    EXPECT_EQ(filesIn(m_dir.path()), (QStringList{live, QStringLiteral("tsmdaten.bib")}));
    EXPECT_EQ(readBytes(path(QStringLiteral("tsmdaten.bib"))), old);
    ::close(liveFd);
}

// An export appended to a file goes to it as it is written; when the disk fills up on the way (no
// file may grow beyond 64 KB here), the file keeps what it held and nothing of the export. The
// larger store gives the writer many pieces.
TEST_F(IniFileTest, AnAppendCutShortLeavesTheFileAsItWas)
{
    for (const int notes : {4000, 20000}) {
        SCOPED_TRACE(notes);
        QString text = QStringLiteral("[Projekte]\nA\n[A]\n");
        for (int i = 0; i < notes; ++i)
            text += QStringLiteral("Notiz%1=Eine Notiz\n").arg(i);
        CIniFile store(1);
        load(store, text);
        const QString target = path(QStringLiteral("export.bib"));
        const QByteArray before = utf16File(QStringLiteral("[Vorher]\nWert=1\n"));
        writeBytes(target, before);
        testUi().expectBox(fw::IDOK, QStringLiteral("Disk full while accessing %1.").arg(target));
        {
            const FileSizeLimit limit(65536);
            EXPECT_THROW(store.Flush(CTsmString(target), nullptr, nullptr, 0), fw::FileException);
        }
        EXPECT_EQ(readBytes(target), before);
    }
}

// Two stores of one program save large files at the same time, again and again: each file holds
// its own store's text whole, whichever save had the thread that writes the pieces.
TEST_F(IniFileTest, TwoLargeSavesAtOnceEachWriteTheirOwnFile)
{
    CIniFile stores[2] = {CIniFile(1), CIniFile(1)};
    QByteArray expected[2];
    for (int s = 0; s < 2; ++s) {
        QString text = QStringLiteral("[Projekte]\nA\n[A]\n");
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral("Notiz%1=Datei %2 Zeile %1\n").arg(i).arg(s);
        const QString name = QStringLiteral("datei%1.bib").arg(s);
        load(stores[s], text, name);
        stores[s].Flush();
        expected[s] = readBytes(path(name));
        ASSERT_GT(expected[s].size(), 1 << 20);
    }
    for (int round = 0; round < 10; ++round) {
        std::thread other([&] { stores[1].Flush(); });
        stores[0].Flush();
        other.join();
        for (int s = 0; s < 2; ++s)
            ASSERT_EQ(readBytes(path(QStringLiteral("datei%1.bib").arg(s))), expected[s])
                << "round " << round;
    }
}

// A child loads a library file of a few MB and changes and saves it in a loop; it is killed at
// a random moment, most often in the middle of a save, fifty times. After every kill the file loads and is
// the file before the first save or one of the two states the child saves, never a mix or a part.
TEST_F(IniFileTest, KillDuringSaveLeavesTheOldOrTheNewFile)
{
    const int sections = 6500;
    QString text = QStringLiteral("[Projekte]\n");
    for (int i = 0; i < sections; ++i)
        text += QStringLiteral("Projekt %1\n").arg(i);
    for (int i = 0; i < sections; ++i) {
        text +=
            QStringLiteral("[Projekt %1]\nStand=anfang\nHaus=Haus %1\nNotiz=Eine l\u00E4ngere Notiz zum "
                           "Projekt %1 mit einigen Worten\nWaermepumpe=WP Sole %1 kW_(bib)\nOrt=Ort %1 (D)\n")
                .arg(i);
    }
    const QString file = path(QStringLiteral("tsmdaten.bib"));
    writeBytes(file, utf16File(text));
    const QByteArray original = readBytes(file);
    ASSERT_GT(original.size(), 2 * 1024 * 1024);

    // The two states the child saves, written by a store that was loaded and changed as the
    // child's is.
    QByteArray states[2];
    {
        CIniFile store(1);
        store.Init(CTsmString(file), 1);
        for (int s = 0; s < 2; ++s) {
            const CTsmString value(s == 0 ? u"alt" : u"neu-neu");
            for (int i = 0; i < sections; ++i)
                store.WriteIniString(CTsmString(QStringLiteral("Projekt %1").arg(i)), CTsmString(u"Stand"),
                                     value, 0);
            const QString copy = path(QStringLiteral("stand%1.bib").arg(s));
            store.Flush(CTsmString(copy), nullptr, nullptr, 1);
            states[s] = readBytes(copy);
            QFile::remove(copy);
        }
    }
    ASSERT_NE(states[0], states[1]);

    auto launch = [&](QProcess& child, const QString& target) {
        child.start(childProgram(), {QStringLiteral("loop"), target, QString::number(sections)});
    };
    auto waitUntilReady = [](QProcess& child) {
        ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"));
    };
    auto waitForLine = [](QProcess& child) {
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
        child.readLine();
    };

    // How long one change and save takes in the child.
    qint64 period = 0;
    {
        QProcess child;
        launch(child, file);
        waitUntilReady(child);
        waitForLine(child);
        QElapsedTimer t;
        t.start();
        waitForLine(child);
        period = std::max<qint64>(t.elapsed(), 1);
        child.kill();
        child.waitForFinished();
    }

    // Five children at a time, each on a copy of its own, ten rounds: fifty kills.
    const int lanes = 5, rounds = 10;
    QString files[lanes];
    for (int l = 0; l < lanes; ++l) {
        const QString folder = path(QStringLiteral("lauf%1").arg(l));
        ASSERT_TRUE(QDir().mkdir(folder));
        files[l] = folder + QStringLiteral("/tsmdaten.bib");
    }
    int killedWhileSaving = 0, outcomes[3] = {0, 0, 0};
    bool loads[3] = {false, false, false};
    QRandomGenerator random(20261217);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Every child starts from the first file, so that its saves give the two known states.
        QProcess children[lanes];
        std::pair<qint64, int> kills[lanes];
        for (int l = 0; l < lanes; ++l) {
            writeBytes(files[l], original);
            launch(children[l], files[l]);
            kills[l] = {random.bounded(static_cast<quint32>(2 * period * 1000)), l};
        }
        for (QProcess& child : children)
            waitUntilReady(child);
        // The kills fall from each child's first finished save on: on a loaded machine a
        // child may start later than the measured period says, and a kill before its first
        // save would show neither state.
        for (QProcess& child : children)
            waitForLine(child);
        if (HasFatalFailure())
            return;
        std::sort(std::begin(kills), std::end(kills));
        QElapsedTimer t;
        t.start();
        for (const auto& [at, l] : kills) {
            const qint64 wait = at - t.nsecsElapsed() / 1000;
            if (wait > 0)
                ::usleep(static_cast<useconds_t>(wait));
            children[l].kill();
        }
        for (int l = 0; l < lanes; ++l) {
            ASSERT_TRUE(children[l].waitForFinished(30000));
            ASSERT_EQ(children[l].exitStatus(), QProcess::CrashExit);

            const QByteArray now = readBytes(files[l]);
            const int which = now == original ? 0 : now == states[0] ? 1 : now == states[1] ? 2 : -1;
            ASSERT_NE(which, -1) << "the file is neither old nor new: " << now.size() << " bytes";
            ++outcomes[which];
            // Equal bytes load alike: each state is loaded once.
            if (!loads[which]) {
                CIniFile store(1);
                store.Init(CTsmString(files[l]), 1);
                CTsmString v;
                EXPECT_EQ(store.GetIniString(CTsmString(QStringLiteral("Projekt %1").arg(sections - 1)),
                                             CTsmString(u"Ort"), v, CTsmString()),
                          1);
                loads[which] = true;
            }
            // A save cut short leaves its temporary file; the last round keeps them for the check
            // below.
            const QString folder = QFileInfo(files[l]).path();
            const QStringList temps = filesIn(folder).filter(QStringLiteral(".tmp"));
            if (!temps.isEmpty())
                ++killedWhileSaving;
            for (const QString& name : temps) {
                if (round < rounds - 1)
                    QFile::remove(folder + QLatin1Char('/') + name);
            }
        }
    }
    // The next save that succeeds removes what the saves cut short left, and nothing else.
    const QString lane0 = QFileInfo(files[0]).path();
    writeBytes(lane0 + QStringLiteral("/.tsmdaten.bib.0123abcd.tmp"), QByteArray("cut short"));
    writeBytes(lane0 + QStringLiteral("/.tsmdaten.bib.fremd.tmp"), QByteArray("not a save's"));
    for (const QString& f : files) {
        CIniFile store(1);
        store.Init(CTsmString(f), 1);
        store.Flush();
    }
    for (int l = 0; l < lanes; ++l) {
        QStringList expected{QStringLiteral("tsmdaten.bib")};
        if (l == 0)
            expected.prepend(QStringLiteral(".tsmdaten.bib.fremd.tmp"));
        EXPECT_EQ(filesIn(QFileInfo(files[l]).path()), expected);
    }
    EXPECT_GT(killedWhileSaving, 0);
    EXPECT_GT(outcomes[1] + outcomes[2], 0);
    RecordProperty("killed_while_saving", killedWhileSaving);
}

// Two programs that save one database at the same time both succeed with every save, and the
// file is whole at every moment: the old file, or one that either of them saved. A save removes
// only the temporary files of saves cut short, never the one another running save is writing.
TEST_F(IniFileTest, TwoProgramsSavingOneFileBothSucceed)
{
    const int sections = 400;
    const QString file = sharedLibrary(sections);

    // Every state either program saves, written by a store changed as the program's is. A program
    // may load the other's file, whose store order differs, so the states compare by content.
    QList<QMap<QString, QStringList>> states{content(readBytes(file), true)};
    const QStringList tags{QStringLiteral("A"), QStringLiteral("B")};
    for (const QString& tag : tags) {
        for (const char* suffix : {"-alt", "-neu"}) {
            CIniFile store(1);
            store.Init(CTsmString(file), 1);
            for (int i = 0; i < sections; ++i)
                store.WriteIniString(CTsmString(QStringLiteral("Projekt %1").arg(i)), CTsmString(u"Stand"),
                                     CTsmString(tag + QLatin1String(suffix)), 0);
            const QString copy = path(QStringLiteral("zustand.bib"));
            store.Flush(CTsmString(copy), nullptr, nullptr, 1);
            states.append(content(readBytes(copy), true));
            QFile::remove(copy);
        }
    }

    const int milliseconds = 3000;
    QProcess children[2];
    for (int c = 0; c < 2; ++c) {
        children[c].start(childProgram(), {QStringLiteral("race"), file, QString::number(sections), tags[c],
                                           QString::number(milliseconds)});
        ASSERT_TRUE(children[c].waitForStarted(30000)) << children[c].errorString().toStdString();
    }
    // Meanwhile the file is read again and again.
    int reads = 0;
    while (children[0].state() != QProcess::NotRunning || children[1].state() != QProcess::NotRunning) {
        const QByteArray now = readBytes(file);
        ASSERT_TRUE(now.startsWith("\xFF\xFE") && states.contains(content(now, true)))
            << "the file is not whole: " << now.size() << " bytes";
        ++reads;
        for (QProcess& child : children)
            child.waitForFinished(2);
    }
    int saves = 0;
    for (QProcess& child : children) {
        child.waitForFinished(60000);
        ASSERT_EQ(child.state(), QProcess::NotRunning);
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString() << child.readAllStandardError().toStdString();
        EXPECT_TRUE(out.startsWith(QLatin1String("saved "))) << out.toStdString();
        saves += out.section(u' ', 1).toInt();
    }
    EXPECT_TRUE(states.contains(content(readBytes(file), true)));
    EXPECT_EQ(filesIn(QFileInfo(file).path()), QStringList{QStringLiteral("tsmdaten.bib")});
    // Enough saves that they overlapped many times.
    EXPECT_GT(saves, 20);
    RecordProperty("saves", saves);
    RecordProperty("reads", reads);
}

} // namespace
