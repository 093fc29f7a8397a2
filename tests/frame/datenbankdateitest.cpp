#include "support/appfixture.h"

#include <app/frame/datenbankpruefung.h>
#include <datalib/textids.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray utf16(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

// What the start finds wrong with the bytes of a database file.
TEST(DatenbankMangelTest, TellsEveryFileThatCannotBeReadWhole)
{
    const struct {
        const char* what;
        QByteArray bytes;
        unsigned int mangel;
    } cases[] = {
        {"UTF-16 text", utf16(QStringLiteral("[WPumpen]\nWP 1\n[WP 1]\nName=Wärme\r\n")), 0},
        {"single-byte text", QByteArray("[WPumpen]\nW\xE4rme\n", 16), 0},
        {"ASCII text", QByteArray("[WPumpen]\nWP 1\n"), 0},
        {"nothing", QByteArray(), txt::DatabaseEmpty},
        {"only the mark", QByteArray("\xFF\xFE", 2), txt::DatabaseEmpty},
        {"only blank lines", utf16(QStringLiteral(" \n\r\n\t\n")), txt::DatabaseEmpty},
        {"cut inside a line", utf16(QStringLiteral("[WPumpen]\nWP 1\n[WP 1]\nName=W")),
         txt::DatabaseIncomplete},
        {"cut inside a character", utf16(QStringLiteral("[WPumpen]\nWP 1\n")).append('\x41'),
         txt::DatabaseIncomplete},
        {"single-byte text cut", QByteArray("[WPumpen]\nWP"), txt::DatabaseIncomplete},
        {"UTF-8", QStringLiteral("[WPumpen]\nWärme\n").toUtf8(), txt::DatabaseEncoding},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF[WPumpen]\nWP\n"), txt::DatabaseEncoding},
        {"UTF-16 big-endian", QByteArray("\xFE\xFF\0[\0W\0]\0\n", 10), txt::DatabaseEncoding},
        {"NUL bytes", QByteArray("[WPumpen]\n\0\n", 12), txt::DatabaseNotText},
        {"control characters in UTF-16", utf16(QStringLiteral("[WPumpen]\n\x01\x02\n")),
         txt::DatabaseNotText},
        {"tab, line and page ends", utf16(QStringLiteral("[WP 1]\n\tName=W\v\f\r\n")), 0},
        {"backspace beside a tab", utf16(QStringLiteral("[WP 1]\n\tN=\x08\r\n")), txt::DatabaseNotText},
        {"shift out beside a tab", utf16(QStringLiteral("[WP 1]\nN=\t\x0E\n")), txt::DatabaseNotText},
        {"unit separator", utf16(QStringLiteral("[WP 1]\nN=\x1F\n")), txt::DatabaseNotText},
    };
    // The file is read in pieces: a fault of UTF-16 text is also found behind more than a
    // megabyte of lines.
    const QByteArray zeilen = utf16(QStringLiteral("[WP 1]\nName=W\u00E4rme 12\n").repeated(30000));
    QTemporaryDir dir;
    for (const auto& c : cases) {
        EXPECT_EQ(DatenbankMangel(c.bytes), c.mangel) << c.what;
        QList<QByteArray> dateien = {c.bytes};
        if (c.bytes.startsWith("\xFF\xFE") && c.mangel != txt::DatabaseEmpty)
            dateien << zeilen + c.bytes.mid(2);
        for (const QByteArray& bytes : dateien) {
            QFile datei(dir.filePath(QStringLiteral("tsmdaten.bib")));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            datei.write(bytes);
            datei.close();
            EXPECT_EQ(DatenbankDateiMangel(datei.fileName()), c.mangel)
                << c.what << ", " << bytes.size() << " bytes";
        }
    }
}

// The program started on a database it cannot use: it says what is wrong with the file, ends
// without a crash and leaves the file as it was. Each start is a process of its own (the child
// becomes the user nobody for the write-protected file when the tests run as root).
class DatenbankDateiTest : public AppFixture {
protected:
    static QString kind()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/frame_startkind");
    }
    // A program folder of its own with the program's files and a private runtime folder.
    QString programmOrdner(const QString& name)
    {
        const QString ordner = pfad(name);
        EXPECT_TRUE(QDir().mkpath(ordner + QStringLiteral("/runtime")));
        ::chmod(QFile::encodeName(ordner + QStringLiteral("/runtime")).constData(), 0700);
        for (const QString& file : ProgrammDateien())
            EXPECT_TRUE(QFile::copy(pfad(file), ordner + u'/' + file));
        return ordner;
    }
    // Starts the child in the folder as the given user ("self" or "nobody") with the program's
    // arguments, under a watchdog: false, after ending it, when it has not ended within a minute.
    static bool starte(QProcess& programm, const QString& ordner, const QString& user,
                       const QStringList& argumente)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), ordner + QStringLiteral("/runtime"));
        programm.setProcessEnvironment(env);
        programm.start(kind(), QStringList{ordner, user} + argumente);
        if (programm.waitForFinished(60000))
            return true;
        programm.kill();
        programm.waitForFinished();
        return false;
    }
};

namespace {

// Whether every folder on the way to the path lets other users pass.
bool FuerAlleErreichbar(const QString& pfad)
{
    for (QString p = QFileInfo(pfad).absoluteFilePath(); !p.isEmpty() && p != QStringLiteral("/");
         p = QFileInfo(p).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(p).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

} // namespace

TEST_F(DatenbankDateiTest, ABadDatabaseEndsTheStartWithItsMessageAndStaysAsItWas)
{
    const QByteArray bib = lies(QStringLiteral("tsmdaten.bib"));
    ASSERT_TRUE(bib.size() > 1000 && bib.endsWith(QByteArray("\n\0", 2)));
    // Half the file, cut inside a line.
    qsizetype halb = bib.size() / 2 & ~qsizetype(1);
    while (bib[halb - 2] == '\n' || bib[halb - 2] == '\r')
        halb += 2;
    const QString sample =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2);
    QFile elf(buildBinPath(QStringLiteral("tsmeditreseng.so")));
    ASSERT_TRUE(elf.open(QIODevice::ReadOnly));
    const QByteArray binaer = elf.readAll();

    enum Art { Datei, Schreibgeschuetzt, Fehlt };
    const struct {
        const char* what;
        Art art;
        QByteArray bytes;
        QStringList boxes; // the start of each box's text
    } cases[] = {
        {"cut inside a line",
         Datei,
         bib.left(halb),
         {"The database file is incomplete: it ends in the middle of a line."}},
        {"cut inside a character", Datei, bib.left(halb + 1), {"The database file is incomplete"}},
        {"empty", Datei, QByteArray(), {"The database file is empty."}},
        {"UTF-8",
         Datei,
         sample.toUtf8(),
         {"The database file is stored in an encoding the program does not read"}},
        {"binary", Datei, binaer, {"The database file is not a text file."}},
        {"write-protected", Schreibgeschuetzt, bib, {"The database file cannot be written."}},
        {"missing", Fehlt, QByteArray(), {"File not found", "Database file not found!"}},
    };
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ordner = programmOrdner(QStringLiteral("fall%1").arg(n++));
        const QString datei = ordner + QStringLiteral("/tsmdaten.bib");
        QFile::remove(datei);
        if (c.art != Fehlt) {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        if (c.art == Schreibgeschuetzt) {
            // The user nobody reads the program's libraries in the build: a build below a folder
            // only its owner may enter (a private temporary folder) leaves nobody none to start.
            if (geteuid() == 0 && !FuerAlleErreichbar(QCoreApplication::applicationDirPath())) {
                std::printf("write-protected case passed over: the build lies in a private folder\n");
                continue;
            }
            if (geteuid() == 0) {
                for (const QString& p : QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotDot))
                    ASSERT_EQ(::chown(QFile::encodeName(ordner + u'/' + p).constData(), 65534, 65534), 0);
            }
            ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), 0444), 0);
        }
        const QStringList vorher = QDir(ordner).entryList(QDir::Files | QDir::Hidden);

        QProcess programm;
        ASSERT_TRUE(starte(programm, ordner,
                           c.art == Schreibgeschuetzt ? QStringLiteral("nobody") : QStringLiteral("self"),
                           {QStringLiteral("-PL"), QStringLiteral("9")}))
            << "the start hung";
        const QString out = QString::fromLocal8Bit(programm.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(programm.readAllStandardError());
        EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(programm.exitCode(), 1) << out.toStdString() << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Sanitizer")) ||
                     err.contains(QStringLiteral("runtime error")))
            << err.toStdString();

        // The file's message with its path, then the end of the start.
        QStringList boxes;
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("box: ")))
                boxes << line.mid(5);
        ASSERT_EQ(boxes.size(), c.boxes.size() + 1) << out.toStdString();
        for (int i = 0; i < c.boxes.size(); ++i)
            EXPECT_TRUE(boxes[i].startsWith(c.boxes[i])) << boxes[i].toStdString();
        EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("(%1)").arg(datei))) << boxes[0].toStdString();
        EXPECT_EQ(boxes.back(), QStringLiteral("Cannot initialize Tsmedit (ENG)"));
        EXPECT_TRUE(out.contains(QStringLiteral("start 0")));

        if (c.art == Fehlt) {
            EXPECT_FALSE(QFile::exists(datei));
        } else {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == c.bytes) << "the file was changed";
        }
        // Nothing is written beside it but the settings file of the start.
        QStringList nachher = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
        nachher.removeAll(QStringLiteral("tesmar.cfg"));
        EXPECT_EQ(nachher, vorher);
    }
}

// A folder, a pipe or a device in the place of a database is refused with its message before
// anything is read, in the language of the start, and the file system stays as it was. Each start
// is a process of its own under a watchdog: a start that read the pipe or the device would never
// end.
TEST_F(DatenbankDateiTest, AFolderAPipeOrADeviceIsNoDatabase)
{
    const QString folder = QStringLiteral("The database file is a folder.");
    const QString device =
        QStringLiteral("The database file is not a file but a device, a pipe or a socket.");
    const struct {
        const char* what;
        const char* pl;
        QString schalter; // "BD" or "DD"
        QString art;      // "ordner", "pipe" or a device
        QString meldung;
        QString ende;
    } cases[] = {
        {"folder", "9", "BD", "ordner", folder, "Cannot initialize Tsmedit (ENG)"},
        {"folder, German", "7", "BD", "ordner", "Die Datenbankdatei ist ein Ordner.",
         "Tsmedit kann nicht initialisiert werden"},
        {"folder, Italian", "16", "BD", "ordner", "Il file della banca dati è una cartella.",
         "Cannot initialize Tsmedit (ITA)"},
        {"pipe", "9", "BD", "pipe", device, "Cannot initialize Tsmedit (ENG)"},
        {"character device", "9", "BD", "/dev/zero", device, "Cannot initialize Tsmedit (ENG)"},
        {"user database folder", "9", "DD", "ordner", folder, "Cannot initialize Tsmedit (ENG)"},
        {"user database pipe", "9", "DD", "pipe", device, "Cannot initialize Tsmedit (ENG)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ordner = programmOrdner(QStringLiteral("art%1").arg(n++));
        QString datei = c.art;
        if (c.art == QLatin1String("ordner")) {
            datei = ordner + QStringLiteral("/daten.bib");
            ASSERT_TRUE(QDir().mkpath(datei + QStringLiteral("/inhalt")));
        } else if (c.art == QLatin1String("pipe")) {
            datei = ordner + QStringLiteral("/daten.bib");
            ASSERT_EQ(::mkfifo(QFile::encodeName(datei).constData(), 0600), 0);
        }
        const QStringList vorher =
            QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const auto bibInhalt = [&ordner] {
            QFile f(ordner + QStringLiteral("/tsmdaten.bib"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray bib = bibInhalt();

        QProcess programm;
        if (!starte(programm, ordner, QStringLiteral("self"),
                    {QStringLiteral("-PL"), QString::fromLatin1(c.pl), u'-' + c.schalter, datei})) {
            ADD_FAILURE() << "the start hung";
            continue;
        }
        const QString out = QString::fromLocal8Bit(programm.readAllStandardOutput());
        QStringList boxes;
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("box: ")))
                boxes << line.mid(5);
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("%1 / (%2)").arg(c.meldung, datei), c.ende}))
            << out.toStdString();
        EXPECT_EQ(programm.exitCode(), 1);

        // Nothing made, moved or removed; the folder and the pipe are what they were.
        QStringList nachher = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        nachher.removeAll(QStringLiteral("tesmar.cfg"));
        EXPECT_EQ(nachher, vorher);
        EXPECT_TRUE(bibInhalt() == bib);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &st), 0);
        if (c.art == QLatin1String("ordner"))
            EXPECT_EQ(QDir(datei).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inhalt"});
        else if (c.art == QLatin1String("pipe"))
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        else
            EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

} // namespace

namespace {

// A folder or a pipe in the place of the settings file reads as no settings: the program starts
// in the language of its command line, under a watchdog against a start that reads the pipe, and
// leaves both as they were.
TEST_F(DatenbankDateiTest, AFolderOrAPipeAsTheSettingsFileIsNoSettings)
{
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        const QString ordner = programmOrdner(pipe ? QStringLiteral("cfgpipe") : QStringLiteral("cfgordner"));
        const QString cfg = ordner + QStringLiteral("/tesmar.cfg");
        QFile::remove(cfg);
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(cfg).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(cfg + QStringLiteral("/inhalt")));

        QProcess programm;
        if (!starte(programm, ordner, QStringLiteral("self"), {QStringLiteral("-PL"), QStringLiteral("9")})) {
            ADD_FAILURE() << "the start hung";
            continue;
        }
        const QString out = QString::fromLocal8Bit(programm.readAllStandardOutput());
        EXPECT_EQ(programm.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("start 1"))) << out.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(cfg).constData(), &st), 0);
        if (pipe)
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        else
            EXPECT_EQ(QDir(cfg).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inhalt"});
    }
}

} // namespace

namespace {

// A pipe in the place of a file the start opens, the profile file of each language or the
// resource library, is not opened: the program starts, under a watchdog against a start that waits
// for the pipe, and leaves the pipe as it was. Without its resource library the program finds the
// German one, as it does when that library is missing.
TEST_F(DatenbankDateiTest, APipeInThePlaceOfAFileTheStartOpensIsPassedBy)
{
    const struct {
        const char* pl;
        QString datei;
    } cases[] = {
        {"7", "tesmarDeu.ini"},
        {"9", "tesmarEng.ini"},
        {"16", "tesmarIta.ini"},
        {"9", "tsmeditreseng.so"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datei.toStdString());
        const QString ordner = programmOrdner(QStringLiteral("startpipe%1").arg(n++));
        const QString pipe = ordner + u'/' + c.datei;
        QFile::remove(pipe);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        QProcess programm;
        if (!starte(programm, ordner, QStringLiteral("self"),
                    {QStringLiteral("-PL"), QString::fromLatin1(c.pl)})) {
            ADD_FAILURE() << "the start hung";
            continue;
        }
        const QString out = QString::fromLocal8Bit(programm.readAllStandardOutput());
        EXPECT_EQ(programm.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("start 1"))) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("box: "))) << out.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

} // namespace
