// The child process of the save tests. It is built beside the test programs, never beside the
// program.
//   inifilesavechild loop <file> <sections>
//     loads the library file, then sets "Stand" of the sections "Projekt 0" ... to "alt" and
//     "neu-neu" in turn, saving the whole store after each change, until it is killed; prints
//     "ready" once loaded and "saved <n>" after each save.
//   inifilesavechild race <file> <sections> <tag> <milliseconds>
//     loads the library file, then sets "Stand" of the sections "Projekt 0" ... to "<tag>-alt"
//     and "<tag>-neu" in turn, saving the whole store after each change, for the given time;
//     prints "saved <n>" and exits 0 when every save succeeded, else prints the boxes and exits 3.
//   inifilesavechild save <file>
//     loads the file, changes it and saves it; prints the text of every box shown and exits 0
//     when the save succeeded, 3 when it failed with a file error. Run by root, it first becomes
//     the user nobody, for whom file permissions hold.
//   inifilesavechild merge <file> <tag>
//     loads the library file, then adds the project "<tag> <n>" for n = 1, 2, ... (its list entry
//     and its section with "Stand=<n>") and saves the store after each, until it is killed;
//     prints "ready" once loaded and "saved <n>" after each save.
//   inifilesavechild rewrite <file> <first> <second>
//     writes the bytes of the two files over the file in turn, in place and in pieces of 4 KB with
//     a moment between two pieces and 80 ms between two files, until it is killed; prints "ready"
//     after the first and "written <n>" after each. Where the system kept it from writing for
//     30 ms or more in the middle of a file, it prints "stall <from> <to>" (CLOCK_MONOTONIC, in
//     nanoseconds): the file may have held still that long with parts of both. The files must be
//     of one size.
#include <datalib/inifile.h>
#include <datalib/resmanager.h>
#include <framework/fileexception.h>
#include <framework/scriptedui.h>
#include <framework/userexception.h>

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

int loop(const QString& file, int sections)
{
    CIniFile store(1);
    store.Init(CTsmString(file), 1);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        const CTsmString value(n % 2 ? u"alt" : u"neu-neu");
        for (int i = 0; i < sections; ++i)
            store.WriteIniString(CTsmString(QStringLiteral("Projekt %1").arg(i)), CTsmString(u"Stand"), value,
                                 0);
        store.Flush();
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

int race(const QString& file, int sections, const QString& tag, int milliseconds, fw::ScriptedUi& ui)
{
    CIniFile store(1);
    store.Init(CTsmString(file), 1);
    QElapsedTimer clock;
    clock.start();
    int n = 0;
    while (clock.elapsed() < milliseconds) {
        ++n;
        const CTsmString value(tag + (n % 2 ? QStringLiteral("-alt") : QStringLiteral("-neu")));
        for (int i = 0; i < sections; ++i)
            store.WriteIniString(CTsmString(QStringLiteral("Projekt %1").arg(i)), CTsmString(u"Stand"), value,
                                 0);
        try {
            store.Flush();
        } catch (const fw::FileException&) {
            for (const auto& box : ui.boxes())
                std::printf("%s\n", qPrintable(box.text));
            std::printf("save %d failed\n", n);
            return 3;
        }
    }
    std::printf("saved %d\n", n);
    return 0;
}

int merge(const QString& file, const QString& tag)
{
    CIniFile store(1);
    store.Init(CTsmString(file), 1);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        const CTsmString name(QStringLiteral("%1 %2").arg(tag).arg(n));
        store.WriteIniString(name, CTsmString(u"Stand"), CTsmString(QString::number(n)), 0);
        store.AddValueToSection(CTsmString(u"Projekte"), CTsmString(u"projekt"), name, 0);
        store.Flush();
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int rewrite(const QString& file, const QString& first, const QString& second)
{
    const QByteArray versions[2] = {bytesOf(first), bytesOf(second)};
    if (versions[0].isEmpty() || versions[0].size() != versions[1].size())
        return 2;
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return 2;
    auto now = [] {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
    };
    constexpr int64_t kStallNs = 30000000;
    for (int n = 0;; ++n) {
        const QByteArray& bytes = versions[n % 2];
        constexpr qsizetype kPiece = 4096;
        // The file changes somewhere between the start and the end of a write: it may have held
        // still from the start of one write to the end of the next.
        int64_t previousStart = -1;
        for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
            const qsizetype size = std::min(kPiece, bytes.size() - at);
            const int64_t start = now();
            if (::pwrite(fd, bytes.constData() + at, static_cast<size_t>(size), at) != size)
                return 2;
            const int64_t end = now();
            if (previousStart >= 0 && end - previousStart >= kStallNs) {
                std::printf("stall %lld %lld\n", static_cast<long long>(previousStart),
                            static_cast<long long>(end));
                std::fflush(stdout);
            }
            previousStart = start;
            ::usleep(200);
        }
        if (n == 0)
            std::printf("ready\n");
        std::printf("written %d\n", n + 1);
        std::fflush(stdout);
        ::usleep(80000);
    }
}

int save(const QString& file, fw::ScriptedUi& ui)
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::printf("cannot become nobody\n");
        return 2;
    }
    CIniFile store(1);
    store.Init(CTsmString(file), 1);
    store.WriteIniString(CTsmString(u"Neu"), CTsmString(u"Key"), CTsmString(u"Wert"), 0);
    int result = 0;
    ui.expectBox(fw::IDOK);
    try {
        store.Flush();
    } catch (const fw::FileException&) {
        result = 3;
    }
    for (const auto& box : ui.boxes())
        std::printf("%s\n", qPrintable(box.text));
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    auto ui = std::make_shared<fw::ScriptedUi>();
    fw::ScriptedUi::setFailureHandler([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    fw::Ui::install(ui);
    CResManager::setEntry(3168, CTsmString(u"TSM Caption"));
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    try {
        if (mode == QStringLiteral("loop") && argc > 3)
            return loop(file, std::atoi(argv[3]));
        if (mode == QStringLiteral("race") && argc > 5)
            return race(file, std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]), std::atoi(argv[5]), *ui);
        if (mode == QStringLiteral("save"))
            return save(file, *ui);
        if (mode == QStringLiteral("merge") && argc > 3)
            return merge(file, QString::fromLocal8Bit(argv[3]));
        if (mode == QStringLiteral("rewrite") && argc > 4)
            return rewrite(file, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    } catch (const fw::UserException& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.text()));
        return 1;
    }
    std::fprintf(stderr,
                 "usage: inifilesavechild loop <file> <sections> | race <file> <sections> <tag> "
                 "<milliseconds> | save <file> | merge <file> <tag> | rewrite <file> <first> <second>\n");
    return 2;
}
