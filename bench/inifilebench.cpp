// The file store on the files it meets, each operation timed beside the floor of the same work on
// the same input. The inputs: a library file of about 11 MB (20,000 records of the shapes the
// program database holds: heat pumps with their performance rows, projects, houses, climate
// places, and the list sections that name them), and the sample database, as it ships and grown
// by heat pumps to 16 and 64 times its size and to 30,000 heat pumps. On each input, in the same
// run: Load beside the floor of reading the file's bytes, decoding and splitting them into lines
// (on the library file also beside inih parsing its UTF-8 copy, once counting the entries and once
// storing them in a map); Flush of the loaded store beside writing the very bytes Flush writes and
// making them durable, once as one write and fsync, once as the atomic replacement Flush performs
// (a temporary file written and synced, renamed over the file, the folder synced). The look-ups
// and writes of single entries work on a store of their own that is never written, so that they
// change nothing another benchmark reads or writes. The repetitions (at least 9) run interleaved;
// the ratios are of their medians. Fresh processes then load the library file and the file of
// 30,000 heat pumps, which no benchmark writes: each its first load, with memory fresh from the
// system, beside the loads that follow it in the same process, and the peak memory of the first
// load set against the file's size.

#include "benchbericht.h"

#include <datalib/inifile.h>
#include <framework/scriptedui.h>
#include <tests/support/grossebib.h>

#include <benchmark/benchmark.h>
#ifdef TSM_HAVE_INIH
#include <ini.h>
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// One file the store works on.
struct Eingabe {
    std::string name;
    // The file that Load and its floor read; nothing writes it.
    QString path;
    QByteArray bytes;
    // The store Flush writes, loaded from a copy of the file, and the bytes it writes.
    QString flushPath;
    std::unique_ptr<CIniFile> flushStore;
    QByteArray geschrieben;
};

struct Eingaben {
    QTemporaryDir dir;
    std::vector<Eingabe> liste;
    // The library file as UTF-8, without the mark, for inih.
    QString utf8Path;
    // Existing (section, key) pairs of the library file for the look-ups.
    std::vector<std::pair<CTsmString, CTsmString>> keys;
};

// The inputs, by their index in Eingaben::liste.
enum : int { kBibliothek, kBeispiel, kBeispiel16, kBeispiel64, kWPumpen30000, kEingaben };
constexpr int kFaktoren[] = {1, 16, 64};
constexpr int kViele = 30000;

QString number(QRandomGenerator& rng, int lo, int hi, int decimals)
{
    const double v = lo + (hi - lo) * rng.generateDouble();
    return QString::number(v, 'f', decimals);
}

// The library file's text; keys receives its (section, key) pairs.
QString BibliothekText(std::vector<std::pair<CTsmString, CTsmString>>& keys)
{
    QRandomGenerator rng(4711);
    QString text;
    text.reserve(5'400'000);
    QStringList pumps, projects, houses, places;
    auto add = [&](const QString& section, const QString& key, const QString& value) {
        text += key + QLatin1Char('=') + value + QLatin1Char('\n');
        keys.emplace_back(CTsmString(section), CTsmString(key));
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
    return text;
}

void Schreibe(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

QByteArray Lies(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

// The heat pumps of the list section of a database.
int WPumpenIn(const QByteArray& bib)
{
    const QString text = BibText(bib);
    const qsizetype start = text.indexOf(QStringLiteral("[WPumpen]\n"));
    if (start < 0)
        return 0;
    qsizetype ende = text.indexOf(QStringLiteral("\n["), start);
    ende = ende < 0 ? text.size() : ende;
    return static_cast<int>(text.mid(start, ende - start).split(u'\n', Qt::SkipEmptyParts).size()) - 1;
}

// The sample grown by heat pumps to about faktor times its size.
QByteArray Gewachsen(const QByteArray& beispiel, int faktor)
{
    if (faktor <= 1)
        return beispiel;
    const int eigene = WPumpenIn(beispiel);
    const double proWPumpe =
        static_cast<double>(BibMitWPumpen(beispiel, eigene + 100).size() - beispiel.size()) / 100;
    const double fehlt = static_cast<double>(faktor - 1) * static_cast<double>(beispiel.size());
    return BibMitWPumpen(beispiel, eigene + static_cast<int>(fehlt / proWPumpe + 0.5));
}

Eingaben& eingaben()
{
    static Eingaben e = [] {
        Eingaben ein;
        ein.liste.resize(kEingaben);
        const QString text = BibliothekText(ein.keys);
        ein.liste[kBibliothek].name = "library";
        ein.liste[kBibliothek].bytes = BibBytes(text);
        ein.utf8Path = ein.dir.filePath(QStringLiteral("library.ini"));
        Schreibe(ein.utf8Path, text.toUtf8());

        const QByteArray beispiel = Lies(QStringLiteral(TSM_BIN_DIR "/tsmdaten.bib"));
        for (int i = 0; i < 3; ++i) {
            ein.liste[kBeispiel + i].name = "sample_x" + std::to_string(kFaktoren[i]);
            ein.liste[kBeispiel + i].bytes = Gewachsen(beispiel, kFaktoren[i]);
        }
        ein.liste[kWPumpen30000].name = "heatpumps_" + std::to_string(kViele);
        ein.liste[kWPumpen30000].bytes = BibMitWPumpen(beispiel, kViele);

        std::printf("inputs:");
        for (Eingabe& e : ein.liste) {
            e.path = ein.dir.filePath(QString::fromStdString(e.name) + QStringLiteral(".bib"));
            Schreibe(e.path, e.bytes);
            // Flush writes the store in its own form: its floor writes what it writes.
            e.flushPath = ein.dir.filePath(QString::fromStdString(e.name) + QStringLiteral("-saved.bib"));
            Schreibe(e.flushPath, e.bytes);
            e.flushStore = std::make_unique<CIniFile>(1);
            e.flushStore->Init(CTsmString(e.flushPath), 1);
            e.flushStore->Flush();
            e.geschrieben = Lies(e.flushPath);
            std::printf(" %s %.2f MB (%.1f x the sample);", e.name.c_str(), e.bytes.size() / 1e6,
                        static_cast<double>(e.bytes.size()) / static_cast<double>(beispiel.size()));
        }
        std::printf("\n");
        return ein;
    }();
    return e;
}

Eingabe& eingabe(const benchmark::State& state)
{
    return eingaben().liste[static_cast<size_t>(state.range(0))];
}

// The floor of Load: the file's bytes read and split into lines.
void BM_ReadAndSplitFloor(benchmark::State& state)
{
    const Eingabe& e = eingabe(state);
    for (auto _ : state) {
        QFile f(e.path);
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
    state.SetBytesProcessed(state.iterations() * e.bytes.size());
}

void BM_Load(benchmark::State& state)
{
    const Eingabe& e = eingabe(state);
    for (auto _ : state) {
        auto store = std::make_unique<CIniFile>(1);
        store->Load(CTsmString(e.path), 1);
        benchmark::DoNotOptimize(store.get());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * e.bytes.size());
}

#ifdef TSM_HAVE_INIH
// inih reading the UTF-8 copy of the library file and counting its entries (the bare lines of
// list sections are errors to inih, which it skips).
void BM_InihCount(benchmark::State& state)
{
    const QByteArray native = QFile::encodeName(eingaben().utf8Path);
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
    state.SetBytesProcessed(state.iterations() * eingaben().liste[kBibliothek].bytes.size());
}
BENCHMARK(BM_InihCount)->Unit(benchmark::kMillisecond);

// inih reading the UTF-8 copy and storing its entries in a map, keyed as inih's INIReader keys
// them: the section and the name, lowered, joined by "=".
void BM_InihMap(benchmark::State& state)
{
    const QByteArray native = QFile::encodeName(eingaben().utf8Path);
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
    state.SetBytesProcessed(state.iterations() * eingaben().liste[kBibliothek].bytes.size());
}
BENCHMARK(BM_InihMap)->Unit(benchmark::kMillisecond);
#endif

// The store of the look-ups and writes of single entries: the library file loaded from a copy of
// its own, never written.
CIniFile& lookupStore()
{
    static CIniFile store(1);
    static const bool loaded = [] {
        const QString copy = eingaben().dir.filePath(QStringLiteral("lookups.bib"));
        Schreibe(copy, eingaben().liste[kBibliothek].bytes);
        store.Init(CTsmString(copy), 1);
        return true;
    }();
    (void)loaded;
    return store;
}

void BM_GetIniString(benchmark::State& state)
{
    CIniFile& store = lookupStore();
    const auto& keys = eingaben().keys;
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
    CIniFile& store = lookupStore();
    const auto& keys = eingaben().keys;
    QRandomGenerator rng(2);
    const CTsmString value(u"12.500000");
    for (auto _ : state) {
        const auto& k = keys[rng.bounded(static_cast<quint32>(keys.size()))];
        store.WriteIniString(k.first, k.second, value, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteIniStringNoFlush);

// Flush of the loaded store to its own file; the file it leaves must hold the bytes its floors
// write.
void BM_Flush(benchmark::State& state)
{
    Eingabe& e = eingabe(state);
    for (auto _ : state)
        e.flushStore->Flush();
    if (QFileInfo(e.flushPath).size() != e.geschrieben.size())
        state.SkipWithError("Flush wrote other bytes than its floor");
    state.SetBytesProcessed(state.iterations() * e.geschrieben.size());
}

// The floor of Flush: the bytes Flush writes, written to a file and made durable.
void BM_WriteBytesFloor(benchmark::State& state)
{
    const Eingabe& e = eingabe(state);
    const QByteArray native = QFile::encodeName(e.flushPath + QStringLiteral(".floor"));
    for (auto _ : state) {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, e.geschrieben.constData(), e.geschrieben.size()) != e.geschrieben.size() ||
            ::fsync(fd) != 0)
            std::abort();
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * e.geschrieben.size());
}

// The floor of Flush as it replaces the file: the bytes Flush writes, written to a new file beside
// the target and made durable, the new file renamed over the target, and the folder made durable.
void BM_AtomicSaveFloor(benchmark::State& state)
{
    const Eingabe& e = eingabe(state);
    const QByteArray target = QFile::encodeName(e.flushPath + QStringLiteral(".atomic"));
    const QByteArray temp = QFile::encodeName(e.flushPath + QStringLiteral(".atomic.tmp"));
    const QByteArray folder = QFile::encodeName(eingaben().dir.path());
    for (auto _ : state) {
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, e.geschrieben.constData(), e.geschrieben.size()) != e.geschrieben.size() ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
            std::abort();
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0)
            std::abort();
        ::close(dir);
    }
    state.SetBytesProcessed(state.iterations() * e.geschrieben.size());
}

// The benchmarks of every input, named "<operation>/<input>".
void RegistriereEingaben()
{
    static const char* const namen[kEingaben] = {"library", "sample_x1", "sample_x16", "sample_x64",
                                                 "heatpumps_30000"};
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> operationen[] = {
        {"BM_ReadAndSplitFloor", BM_ReadAndSplitFloor},
        {"BM_Load", BM_Load},
        {"BM_Flush", BM_Flush},
        {"BM_WriteBytesFloor", BM_WriteBytesFloor},
        {"BM_AtomicSaveFloor", BM_AtomicSaveFloor},
    };
    for (const auto& [operation, fn] : operationen)
        for (int i = 0; i < kEingaben; ++i)
            benchmark::RegisterBenchmark((std::string(operation) + '/' + namen[i]).c_str(), fn)
                ->Arg(i)
                ->Unit(benchmark::kMillisecond);
}

// Prints, after the figures, each measured operation against its floors on the same input, as
// ratios of the medians of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred)
                continue;
            // "BM_Load/library": the operation and its input.
            const std::string& name = r.run_name.function_name;
            m_ms[name].push_back(r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations));
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedians of the repetitions, run interleaved; machine load (uptime) at the end: %s\n",
                    MaschinenLast().c_str());
        for (const auto& [name, times] : m_ms) {
            const double ms = Median(times);
            if (ms < 0.1)
                std::printf("  %-36s %9.0f ns median of %zu\n", name.c_str(), ms * 1e6, times.size());
            else
                std::printf("  %-36s %9.2f ms median of %zu\n", name.c_str(), ms, times.size());
        }
        const Eingaben& ein = eingaben();
        std::printf("\nLoad beside its floor, both reading the same file:\n");
        for (const Eingabe& e : ein.liste)
            ratio("BM_Load", "BM_ReadAndSplitFloor", e, e.bytes.size(), "read", "at most 0.75");
        const Eingabe& bib = ein.liste[kBibliothek];
        ratio("BM_Load", "BM_InihMap", bib, bib.bytes.size(), "read", "below 1", "BM_InihMap");
        ratio("BM_Load", "BM_InihCount", bib, bib.bytes.size(), "read", "for comparison", "BM_InihCount");
        std::printf("\nSave beside its floor, both writing the same bytes:\n");
        for (const Eingabe& e : ein.liste) {
            ratio("BM_Flush", "BM_AtomicSaveFloor", e, e.geschrieben.size(), "written", "at most 1.25");
            ratio("BM_Flush", "BM_WriteBytesFloor", e, e.geschrieben.size(), "written", "for comparison");
        }
    }
    // The median of the operation's repetitions in ms; 0 when it did not run.
    double median(const std::string& name) const
    {
        const auto it = m_ms.find(name);
        return it == m_ms.end() ? 0.0 : Median(it->second);
    }

private:
    void ratio(const std::string& op, const std::string& against, const Eingabe& e, qsizetype bytes,
               const char* wie, const char* limit, const std::string& gegenName = {})
    {
        const std::string a = op + '/' + e.name;
        const std::string b = gegenName.empty() ? against + '/' + e.name : gegenName;
        if (!m_ms.count(a) || !m_ms.count(b))
            return;
        const double ta = Median(m_ms[a]), tb = Median(m_ms[b]);
        std::printf("  %-16s %8.2f MB %-7s  %s %.2f ms / %s %.2f ms = %.2f (%s)\n", e.name.c_str(),
                    bytes / 1e6, wie, op.c_str(), ta, against.c_str(), tb, ta / tb, limit);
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

// What the fresh processes measured of one file.
struct FrischeLadungen {
    std::vector<double> erste, weitere, peaks, held, heap;
    bool peakMeasured = true;
};

// Loads the files in fresh processes, one file after the other, round after round: the first load
// of each process beside the loads that follow it in the same process, and the memory of the
// first load.
void reportFreshProcesses()
{
    const Eingaben& ein = eingaben();
    const int dateien[] = {kBibliothek, kWPumpen30000};
    constexpr int kRunden = 9;
    std::map<int, FrischeLadungen> gemessen;
    for (int runde = 0; runde < kRunden; ++runde) {
        for (int i : dateien) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--measure-load"), ein.liste[static_cast<size_t>(i)].path});
            if (!child.waitForFinished(300000) || child.exitCode() != 0) {
                std::printf("fresh process: the measuring process failed: %s\n",
                            child.readAllStandardError().constData());
                return;
            }
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            if (f.size() < 6)
                return;
            FrischeLadungen& g = gemessen[i];
            g.peaks.push_back(f[0].toDouble());
            g.held.push_back(f[1].toDouble());
            g.heap.push_back(f[2].toDouble());
            g.erste.push_back(f[3].toDouble());
            g.peakMeasured = g.peakMeasured && f[4] == "1";
            g.weitere.push_back(f[5].toDouble());
        }
    }
    std::printf("\nThe files loaded in %d fresh processes each, medians; machine load: %s\n", kRunden,
                MaschinenLast().c_str());
    for (int i : dateien) {
        const Eingabe& e = ein.liste[static_cast<size_t>(i)];
        const FrischeLadungen& g = gemessen[i];
        const double size = static_cast<double>(e.bytes.size());
        const double first = Median(g.erste), next = Median(g.weitere);
        std::printf("  %s (%.2f MB):\n", e.name.c_str(), size / 1e6);
        std::printf("    first load in the process (memory fresh from the system): %.2f ms\n", first);
        std::printf("    the loads that follow it in the same process:             %.2f ms\n", next);
        std::printf("    first / following load: %.2f (at most 2)\n", first / next);
        if (g.peakMeasured)
            std::printf("    peak memory of the first load: %.1f MB = %.2f x the file's size (below 2.5)\n",
                        Median(g.peaks) / 1e6, Median(g.peaks) / size);
        else
            std::printf("    peak memory of the load: not measurable (no /proc/self/clear_refs)\n");
        std::printf("    resident after it: %.1f MB = %.2f x; heap in use: %.1f MB = %.2f x\n",
                    Median(g.held) / 1e6, Median(g.held) / size, Median(g.heap) / 1e6, Median(g.heap) / size);
    }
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
    // Nine repetitions, run interleaved, unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    const auto given = [&args](const char* option) {
        return std::any_of(args.begin(), args.end(), [option](const char* a) {
            return std::strncmp(a, option, std::strlen(option)) == 0;
        });
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleaved);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    eingaben();
    RegistriereEingaben();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.median("BM_Load/library") > 0)
        reportFreshProcesses();
    return 0;
}
