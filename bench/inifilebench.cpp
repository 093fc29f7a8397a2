// The file store on a library file of about 11 MB: 20,000 records of the shapes the program
// database holds (heat pumps with their performance rows, projects, houses, climate places) and
// the list sections that name them. In the same run and on the same file, Load and Flush are set
// against the floor of the same work without a store (reading the file's bytes, decoding and
// splitting them into lines; writing the same bytes and making them durable, once as one write and
// fsync, once as the atomic replacement Flush performs: a temporary file written and synced,
// renamed over the file, the folder synced) and against inih parsing the file's UTF-8 copy, once
// counting the entries and once storing them in a map. The ratios are of the medians of the
// repetitions (at least 9). Fresh processes then load the file: each its first load, with memory
// fresh from the system, beside the loads that follow it in the same process, and the peak memory
// of the first load set against the file's size.

#include "benchbericht.h"

#include <datalib/inifile.h>
#include <framework/fileexception.h>
#include <framework/scriptedui.h>

#include <benchmark/benchmark.h>
#ifdef TSM_HAVE_INIH
#include <ini.h>
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
              "the benchmark writes UTF-16LE code units as they are in memory");

namespace {

struct Library {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    // The same text as UTF-8, without the mark, for inih.
    QString utf8Path;
    // Existing (section, key) pairs for the look-ups.
    std::vector<std::pair<CTsmString, CTsmString>> keys;
};

QString number(QRandomGenerator& rng, int lo, int hi, int decimals)
{
    const double v = lo + (hi - lo) * rng.generateDouble();
    return QString::number(v, 'f', decimals);
}

Library& library()
{
    static Library lib = [] {
        Library l;
        l.path = l.dir.filePath(QStringLiteral("tsmdaten.bib"));
        QRandomGenerator rng(4711);
        QString text;
        text.reserve(5'400'000);
        QStringList pumps, projects, houses, places;
        auto add = [&](const QString& section, const QString& key, const QString& value) {
            text += key + QLatin1Char('=') + value + QLatin1Char('\n');
            l.keys.emplace_back(CTsmString(section), CTsmString(key));
        };
        text += QStringLiteral("[BiboInfo]\nVersion=4.2.8\n");
        for (int i = 0; i < 20000; ++i) {
            switch (i % 10) {
            case 0: { // heat pump with twelve performance rows
                const QString name = QStringLiteral("WP %1 %2kW_(bib)").arg(i).arg(rng.bounded(4, 40));
                pumps << name;
                text += QLatin1Char('[') + name + QStringLiteral("]\n");
                add(name, QStringLiteral("Hersteller"), QStringLiteral("Hersteller %1").arg(rng.bounded(60)));
                add(name, QStringLiteral("WPMedium"), QString::number(rng.bounded(4)));
                add(name, QStringLiteral("VolStromSole"), number(rng, 1, 5, 6));
                add(name, QStringLiteral("TempDiffVerfluess"), number(rng, 5, 10, 6));
                add(name, QStringLiteral("LeistungSP"), number(rng, 0, 1, 6));
                for (int row = 0; row < 12; ++row) {
                    QString r;
                    for (int f = 0; f < 12; ++f)
                        r += number(rng, 0, 20, f < 9 ? 3 : 0) + QLatin1Char('#');
                    add(name, QStringLiteral("LeistDaten%1").arg(row), r);
                }
                break;
            }
            case 1:
            case 2:
            case 3: { // project
                const QString name = QStringLiteral("Projekt %1 Familie M\u00FCller").arg(i);
                projects << name;
                text += QLatin1Char('[') + name + QStringLiteral("]\n");
                add(name, QStringLiteral("Haus"), name + QStringLiteral("_HausX"));
                add(name, QStringLiteral("WQuelle"), name + QStringLiteral("_WQX"));
                add(name, QStringLiteral("WPumpe"), pumps.isEmpty() ? QString() : pumps.back());
                add(name, QStringLiteral("Tarif"), QStringLiteral("Tarif %1").arg(rng.bounded(30)));
                add(name, QStringLiteral("Klimaort"), QStringLiteral("Ort %1").arg(rng.bounded(400)));
                add(name, QStringLiteral("Bearbeiter"), QStringLiteral("Planungsb\u00FCro Nord"));
                add(name, QStringLiteral("Notiz"), QString());
                add(name, QStringLiteral("AnzWP"), QString::number(rng.bounded(1, 3)));
                break;
            }
            case 4:
            case 5:
            case 6: { // house
                const QString name = QStringLiteral("Projekt %1 Familie M\u00FCller_HausX").arg(i - 3);
                houses << name;
                text += QLatin1Char('[') + name + QStringLiteral("]\n");
                add(name, QStringLiteral("Heizlast"), number(rng, 4, 30, 6));
                add(name, QStringLiteral("Wohnflaeche"), number(rng, 80, 300, 6));
                add(name, QStringLiteral("Personen"), QString::number(rng.bounded(1, 7)));
                add(name, QStringLiteral("VorlaufTemp"), number(rng, 30, 55, 6));
                add(name, QStringLiteral("RuecklaufTemp"), number(rng, 25, 45, 6));
                add(name, QStringLiteral("Gebaeudetyp"), QString::number(rng.bounded(3)));
                break;
            }
            default: { // climate place with monthly temperatures
                const QString name = QStringLiteral("Ort %1 (D)").arg(i);
                places << name;
                text += QLatin1Char('[') + name + QStringLiteral("]\n");
                QString months;
                for (int m = 0; m < 12; ++m)
                    months += number(rng, -5, 20, 1) + QLatin1Char('#');
                add(name, QStringLiteral("MonatsTemps"), months);
                add(name, QStringLiteral("NormAussenTemp"), number(rng, -16, -8, 6));
                add(name, QStringLiteral("Hoehe"), QString::number(rng.bounded(0, 900)));
                break;
            }
            }
        }
        const std::pair<const char*, const QStringList*> lists[] = {
            {"WPumpen", &pumps}, {"Projekte", &projects}, {"H\u00E4user", &houses}, {"Klimaorte", &places}};
        for (const auto& [section, names] : lists) {
            text += QLatin1Char('[') + QString::fromUtf8(section) + QStringLiteral("]\n");
            for (const QString& n : *names)
                text += n + QLatin1Char('\n');
        }
        l.bytes = QByteArray("\xFF\xFE", 2);
        l.bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QFile f(l.path);
        if (!f.open(QIODevice::WriteOnly) || f.write(l.bytes) != l.bytes.size())
            std::abort();
        l.utf8Path = l.dir.filePath(QStringLiteral("tsmdaten.ini"));
        QFile u(l.utf8Path);
        const QByteArray utf8 = text.toUtf8();
        if (!u.open(QIODevice::WriteOnly) || u.write(utf8) != utf8.size())
            std::abort();
        std::printf("library file: %.1f MB, %lld lines\n", l.bytes.size() / 1e6,
                    static_cast<long long>(text.count(QLatin1Char('\n'))));
        return l;
    }();
    return lib;
}

// The floor of Load: the file's bytes read and split into lines.
void BM_ReadAndSplitFloor(benchmark::State& state)
{
    Library& lib = library();
    for (auto _ : state) {
        QFile f(lib.path);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = f.readAll();
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        std::vector<QString> lines;
        qsizetype pos = 0;
        while (pos < text.size()) {
            qsizetype end = text.indexOf(u'\n', pos);
            if (end < 0)
                end = text.size();
            lines.push_back(text.sliced(pos, end - pos));
            pos = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * lib.bytes.size());
}
BENCHMARK(BM_ReadAndSplitFloor)->Unit(benchmark::kMillisecond);

#ifdef TSM_HAVE_INIH
// inih reading the UTF-8 copy and counting its entries (the bare lines of list sections are
// errors to inih, which it skips).
void BM_InihCount(benchmark::State& state)
{
    Library& lib = library();
    const QByteArray native = QFile::encodeName(lib.utf8Path);
    size_t entries = 0;
    for (auto _ : state) {
        entries = 0;
        ini_parse(
            native.constData(),
            [](void* user, const char*, const char*, const char*) {
                ++*static_cast<size_t*>(user);
                return 1;
            },
            &entries);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetBytesProcessed(state.iterations() * lib.bytes.size());
}
BENCHMARK(BM_InihCount)->Unit(benchmark::kMillisecond);

// inih reading the UTF-8 copy and storing its entries in a map, keyed as inih's INIReader keys
// them: the section and the name, lowered, joined by "=".
void BM_InihMap(benchmark::State& state)
{
    Library& lib = library();
    const QByteArray native = QFile::encodeName(lib.utf8Path);
    using Map = std::map<std::string, std::string>;
    size_t entries = 0;
    for (auto _ : state) {
        auto map = std::make_unique<Map>();
        ini_parse(
            native.constData(),
            [](void* user, const char* section, const char* name, const char* value) {
                std::string key = std::string(section) + '=' + name;
                std::transform(key.begin(), key.end(), key.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                (*static_cast<Map*>(user))[std::move(key)] = value;
                return 1;
            },
            map.get());
        entries = map->size();
        benchmark::DoNotOptimize(map.get());
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetBytesProcessed(state.iterations() * lib.bytes.size());
}
BENCHMARK(BM_InihMap)->Unit(benchmark::kMillisecond);
#endif

void BM_Load(benchmark::State& state)
{
    Library& lib = library();
    for (auto _ : state) {
        auto store = std::make_unique<CIniFile>(1);
        store->Load(CTsmString(lib.path), 1);
        benchmark::DoNotOptimize(store.get());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * lib.bytes.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

CIniFile& loadedStore()
{
    static CIniFile store(1);
    static const bool loaded = [] {
        store.Init(CTsmString(library().path), 1);
        return true;
    }();
    (void)loaded;
    return store;
}

void BM_GetIniString(benchmark::State& state)
{
    CIniFile& store = loadedStore();
    const auto& keys = library().keys;
    QRandomGenerator rng(1);
    CTsmString value;
    for (auto _ : state) {
        const auto& k = keys[rng.bounded(static_cast<quint32>(keys.size()))];
        benchmark::DoNotOptimize(store.GetIniString(k.first, k.second, value, CTsmString()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIniString);

void BM_WriteIniStringNoFlush(benchmark::State& state)
{
    CIniFile& store = loadedStore();
    const auto& keys = library().keys;
    QRandomGenerator rng(2);
    const CTsmString value(u"12.500000");
    for (auto _ : state) {
        const auto& k = keys[rng.bounded(static_cast<quint32>(keys.size()))];
        store.WriteIniString(k.first, k.second, value, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteIniStringNoFlush);

void BM_Flush(benchmark::State& state)
{
    CIniFile& store = loadedStore();
    for (auto _ : state)
        store.Flush();
    state.SetBytesProcessed(state.iterations() * library().bytes.size());
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMillisecond);

// The floor of Flush: the same bytes written to a file and made durable, as Flush does.
void BM_WriteBytesFloor(benchmark::State& state)
{
    Library& lib = library();
    const QByteArray native = QFile::encodeName(lib.dir.filePath(QStringLiteral("floor.bib")));
    for (auto _ : state) {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, lib.bytes.constData(), lib.bytes.size()) != lib.bytes.size() ||
            ::fsync(fd) != 0)
            std::abort();
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * lib.bytes.size());
}
BENCHMARK(BM_WriteBytesFloor)->Unit(benchmark::kMillisecond);

// The floor of Flush as it replaces the file: the same bytes written to a new file beside it and
// made durable, the new file renamed over the old one, and the folder made durable.
void BM_AtomicSaveFloor(benchmark::State& state)
{
    Library& lib = library();
    const QByteArray target = QFile::encodeName(lib.dir.filePath(QStringLiteral("atomic.bib")));
    const QByteArray temp = QFile::encodeName(lib.dir.filePath(QStringLiteral(".atomic.bib.tmp")));
    const QByteArray folder = QFile::encodeName(lib.dir.path());
    for (auto _ : state) {
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, lib.bytes.constData(), lib.bytes.size()) != lib.bytes.size() ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
            std::abort();
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0)
            std::abort();
        ::close(dir);
    }
    state.SetBytesProcessed(state.iterations() * lib.bytes.size());
}
BENCHMARK(BM_AtomicSaveFloor)->Unit(benchmark::kMillisecond);

// Prints, after the figures, each measured operation against its floor and against inih, as
// ratios of the medians of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0)
                continue;
            m_ms[r.run_name.function_name].push_back(r.real_accumulated_time * 1e3 /
                                                     static_cast<double>(r.iterations));
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedians of the repetitions; machine load (uptime) at the end: %s\n",
                    MaschinenLast().c_str());
        for (const auto& [name, times] : m_ms) {
            const double ms = Median(times);
            if (ms < 0.1)
                std::printf("  %-26s %9.0f ns median of %zu\n", name.c_str(), ms * 1e6, times.size());
            else
                std::printf("  %-26s %9.2f ms median of %zu\n", name.c_str(), ms, times.size());
        }
        ratio("BM_Load", "BM_ReadAndSplitFloor", "at most 1.5");
        ratio("BM_Load", "BM_InihMap", "below 1");
        ratio("BM_Load", "BM_InihCount", "for comparison");
        ratio("BM_Flush", "BM_WriteBytesFloor", "for comparison");
        ratio("BM_Flush", "BM_AtomicSaveFloor", "at most 1.25");
    }
    // The median of the operation's repetitions in ms; 0 when it did not run.
    double median(const std::string& name) const
    {
        const auto it = m_ms.find(name);
        return it == m_ms.end() ? 0.0 : Median(it->second);
    }

private:
    void ratio(const std::string& op, const std::string& against, const char* limit)
    {
        if (!m_ms.count(op) || !m_ms.count(against))
            return;
        const double a = Median(m_ms[op]), b = Median(m_ms[against]);
        std::printf("%s / %s: %.2f ms / %.2f ms = %.2f (%s)\n", op.c_str(), against.c_str(), a, b, a / b,
                    limit);
    }
    std::map<std::string, std::vector<double>> m_ms;
};

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long statusBytes(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// The child of the fresh-process figures: loads the file once in this fresh process and prints
// the peak of its resident memory during the load above what it held before, what it holds after,
// the heap in use after, how long the load took, whether the peak could be measured, and the
// median of the loads that follow in the same process (each into a new store, the previous one
// gone).
int measureLoad(const QString& path)
{
    malloc_trim(0);
    const long long before = statusBytes("VmRSS");
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    // Resets the peak to the resident memory of now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    QElapsedTimer timer;
    timer.start();
    auto store = std::make_unique<CIniFile>(1);
    store->Init(CTsmString(path), 1);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const long long peak = statusBytes("VmHWM"), after = statusBytes("VmRSS");
    const size_t heapAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
    std::vector<double> weitere;
    for (int i = 0; i < 5; ++i) {
        store.reset();
        timer.start();
        store = std::make_unique<CIniFile>(1);
        store->Init(CTsmString(path), 1);
        weitere.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("%lld %lld %lld %.3f %d %.3f\n", reset ? peak - before : -1, after - before,
                static_cast<long long>(heapAfter - heapBefore), ms, reset ? 1 : 0, Median(weitere));
    return 0;
}

// Loads the file in fresh processes, one after the other: the first load of each beside the loads
// that follow it, and the memory of the first load.
void reportFreshProcesses(double repeated)
{
    Library& lib = library();
    constexpr int kProzesse = 9;
    std::vector<double> erste, weitere, peaks, held, heap;
    bool peakMeasured = true;
    for (int i = 0; i < kProzesse; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure-load"), lib.path});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::printf("fresh process: the measuring process failed: %s\n",
                        child.readAllStandardError().constData());
            return;
        }
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() < 6)
            return;
        peaks.push_back(f[0].toDouble());
        held.push_back(f[1].toDouble());
        heap.push_back(f[2].toDouble());
        erste.push_back(f[3].toDouble());
        peakMeasured = peakMeasured && f[4] == "1";
        weitere.push_back(f[5].toDouble());
    }
    const double size = static_cast<double>(lib.bytes.size());
    std::printf("\nThe database loaded in %d fresh processes (file %.1f MB), medians; machine load: %s\n",
                kProzesse, size / 1e6, MaschinenLast().c_str());
    const double first = Median(erste), next = Median(weitere);
    std::printf("  first load in the process (memory fresh from the system): %.2f ms\n", first);
    std::printf("  the loads that follow it in the same process:             %.2f ms\n", next);
    std::printf("  first / repeated load (BM_Load, %.2f ms): %.2f (at most 2); first / following: %.2f\n",
                repeated, first / repeated, first / next);
    if (peakMeasured)
        std::printf("  peak memory of the first load: %.1f MB = %.2f x the file's size (below 4)\n",
                    Median(peaks) / 1e6, Median(peaks) / size);
    else
        std::printf("  peak memory of the load: not measurable (no /proc/self/clear_refs)\n");
    std::printf("  resident after it: %.1f MB = %.2f x; heap in use: %.1f MB = %.2f x\n", Median(held) / 1e6,
                Median(held) / size, Median(heap) / 1e6, Median(heap) / size);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    // The store's wait cursor and boxes go to the scripted service; a box aborts the run.
    auto ui = std::make_shared<fw::ScriptedUi>();
    fw::ScriptedUi::setFailureHandler([](const QString& message) {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(message));
        std::abort();
    });
    fw::Ui::install(ui);
    if (argc == 3 && std::strcmp(argv[1], "--measure-load") == 0)
        return measureLoad(QString::fromLocal8Bit(argv[2]));

    std::printf("machine load (uptime) at the start: %s\n", MaschinenLast().c_str());
    // Nine repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::strncmp(a, "--benchmark_repetitions", 23) == 0; }))
        args.push_back(repetitions);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.median("BM_Load") > 0)
        reportFreshProcesses(reporter.median("BM_Load"));
    return 0;
}
