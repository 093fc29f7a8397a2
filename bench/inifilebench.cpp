// The file store on a library file of about 10 MB: 20,000 records of the shapes the program
// database holds (heat pumps with their performance rows, projects, houses, climate places) and
// the list sections that name them. Load and Flush are set against the floor of the same work
// without a store: reading the file's bytes and splitting them into lines, and writing the same
// bytes.

#include <datalib/inifile.h>
#include <framework/fileexception.h>
#include <framework/scriptedui.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

struct Library {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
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

// Prints, after the figures, each measured operation against its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0)
                continue;
            // The best of the repetitions: other load on the machine only ever adds time.
            const double ms = r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations);
            const std::string name = r.run_name.function_name;
            if (!m_ms.count(name) || ms < m_ms[name])
                m_ms[name] = ms;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ratio("BM_Load", "BM_ReadAndSplitFloor");
        ratio("BM_Flush", "BM_WriteBytesFloor");
    }

private:
    void ratio(const std::string& op, const std::string& floor)
    {
        if (!m_ms.count(op) || !m_ms.count(floor))
            return;
        std::printf("%s: %.2f ms, floor %s: %.2f ms, ratio %.2f (limit 8; best of the repetitions)\n",
                    op.c_str(), m_ms[op], floor.c_str(), m_ms[floor], m_ms[op] / m_ms[floor]);
    }
    std::map<std::string, double> m_ms;
};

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

    // Five repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::strncmp(a, "--benchmark_repetitions", 23) == 0; }))
        args.push_back(repetitions);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
