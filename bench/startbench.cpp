// Start-up as the user waits for it: from starting the process to its main window mapped on an X
// server, the program set beside a bare Qt Widgets main window with one menu on the same display
// with the same fonts. The program starts in copies of its folder, once on the sample database and
// once on the sample grown to 10,000 heat pumps. The three run in turn, round after round, after
// two rounds not counted, with a pause after each start, so that no start meets what the one
// before left running; the medians and the ratios of each round are printed with the machine's
// load. Without a display of its own the benchmark starts Xvfb.

#include "benchbericht.h"

#include <tests/support/grossebib.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

// An X server of the benchmark's own, ended with it.
class EigenerServer {
public:
    ~EigenerServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // Starts Xvfb on a free display; the display's name, empty when it did not start.
    std::string starte()
    {
        int rohr[2];
        if (::pipe(rohr) != 0)
            return {};
        const std::string fd = std::to_string(rohr[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",   fd,          "-screen",
                                         "0",    "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
            return {};
        }
        ::close(rohr[1]);
        std::string nummer;
        char c;
        pollfd p{rohr[0], POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0 && ::read(rohr[0], &c, 1) == 1 && c != '\n')
            nummer += c;
        ::close(rohr[0]);
        return nummer.empty() ? std::string() : ":" + nummer;
    }

private:
    pid_t m_pid = -1;
};

// The X connection that watches windows being mapped.
class Beobachter {
public:
    explicit Beobachter(const char* display) : m_c(xcb_connect(display, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &maske);
        m_typ = atom("_NET_WM_WINDOW_TYPE");
        m_normal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
        m_pidAtom = atom("_NET_WM_PID");
        xcb_flush(m_c);
    }
    ~Beobachter() { xcb_disconnect(m_c); }
    bool ok() const { return !xcb_connection_has_error(m_c); }

    // Waits until the process maps a main window (a window of the normal type, or a window
    // manager's frame around one); the moment it was seen, nothing after the time limit.
    std::optional<Uhr::time_point> warteAufHauptfenster(pid_t pid, std::chrono::seconds grenze)
    {
        const Uhr::time_point ende = Uhr::now() + grenze;
        while (Uhr::now() < ende) {
            xcb_generic_event_t* e = xcb_poll_for_event(m_c);
            if (!e) {
                pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
                ::poll(&p, 1, 5);
                continue;
            }
            const Uhr::time_point jetzt = Uhr::now();
            const bool gemappt = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t w = gemappt ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
            std::free(e);
            if (gemappt && (istHauptfenster(w, pid) || kindIstHauptfenster(w, pid)))
                return jetzt;
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return a;
    }
    // The first 32-bit value of a property, if the window has it.
    std::optional<uint32_t> wert(xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, property, type, 0, 1), nullptr);
        std::optional<uint32_t> v;
        if (r && xcb_get_property_value_length(r) >= 4)
            v = *static_cast<uint32_t*>(xcb_get_property_value(r));
        std::free(r);
        return v;
    }
    bool istHauptfenster(xcb_window_t w, pid_t pid)
    {
        return wert(w, m_pidAtom, XCB_ATOM_CARDINAL) == static_cast<uint32_t>(pid) &&
               wert(w, m_typ, XCB_ATOM_ATOM) == m_normal;
    }
    bool kindIstHauptfenster(xcb_window_t w, pid_t pid)
    {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
        bool ja = false;
        if (r) {
            const xcb_window_t* kinder = xcb_query_tree_children(r);
            for (int i = 0; i < xcb_query_tree_children_length(r) && !ja; ++i)
                ja = istHauptfenster(kinder[i], pid);
        }
        std::free(r);
        return ja;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_typ = XCB_ATOM_NONE, m_normal = XCB_ATOM_NONE, m_pidAtom = XCB_ATOM_NONE;
};

// One of the programs that are timed.
struct Kandidat {
    const char* name;
    std::vector<std::string> args;
    std::vector<double> ms;
};

// A copy of the program's folder: the program, its resource libraries and the database, which
// bib may change.
bool KopiereProgramm(const QString& ziel, const std::function<QByteArray(const QByteArray&)>& bib)
{
    QDir().mkpath(ziel);
    for (const char* f :
         {"tsmedit", "tsmeditres.so", "tsmeditreseng.so", "tsmeditresita.so", "tsmdaten.bib"}) {
        if (!QFile::copy(QStringLiteral(TSM_BIN_DIR "/") + QLatin1String(f), ziel + u'/' + QLatin1String(f)))
            return false;
    }
    QFile::setPermissions(ziel + QStringLiteral("/tsmdaten.bib"), QFile::ReadOwner | QFile::WriteOwner);
    if (bib) {
        QFile datei(ziel + QStringLiteral("/tsmdaten.bib"));
        if (!datei.open(QIODevice::ReadOnly))
            return false;
        const QByteArray neu = bib(datei.readAll());
        datei.close();
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(neu) != neu.size())
            return false;
    }
    return true;
}

// Starts the program and times it to its main window; it is ended at once afterwards. The run's
// milliseconds, nothing when the window did not come.
std::optional<double> Lauf(Beobachter& x, const std::vector<std::string>& args, const QString& laufzeit)
{
    // Each run finds the runtime folder empty, as after a clean exit.
    QDir(laufzeit).removeRecursively();
    QDir().mkpath(laufzeit);
    QFile::setPermissions(laufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::vector<std::string> kopie = args;
    std::vector<char*> argv;
    for (std::string& a : kopie)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const Uhr::time_point start = Uhr::now();
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    const std::optional<Uhr::time_point> gezeigt = x.warteAufHauptfenster(pid, std::chrono::seconds(30));
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    if (!gezeigt)
        return std::nullopt;
    return std::chrono::duration<double, std::milli>(*gezeigt - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runden = 15;
    // The pause after each start, in ms.
    int pause = 500;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runden = std::max(10, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--pause-ms") == 0)
            pause = std::max(0, std::atoi(argv[i + 1]));
    }

    EigenerServer xvfb;
    std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    if (display.empty()) {
        display = xvfb.starte();
        if (display.empty()) {
            std::printf("start-up under X: no display and Xvfb did not start; skipped\n");
            return 0;
        }
    }
    Beobachter x(display.c_str());
    if (!x.ok()) {
        std::printf("start-up under X: cannot connect to %s; skipped\n", display.c_str());
        return 0;
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    QTemporaryDir ordner;
    const QString beispiel = ordner.filePath(QStringLiteral("beispiel"));
    const QString gross = ordner.filePath(QStringLiteral("gross"));
    if (!KopiereProgramm(beispiel, {}) ||
        !KopiereProgramm(gross, [](const QByteArray& bib) { return BibMitWPumpen(bib, 10000); })) {
        std::printf("start-up under X: the program's folder could not be copied\n");
        return 1;
    }
    const QString laufzeit = ordner.filePath(QStringLiteral("runtime"));
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit).constData(), 1);

    std::vector<Kandidat> kandidaten = {
        {"bare Qt main window", {TSM_BARE_WINDOW}, {}},
        {"program, sample database",
         {QFile::encodeName(beispiel + QStringLiteral("/tsmedit")).toStdString(), "-PL", "9"},
         {}},
        {"program, 10,000 heat pumps",
         {QFile::encodeName(gross + QStringLiteral("/tsmedit")).toStdString(), "-PL", "9"},
         {}},
    };
    const std::string lastVorher = MaschinenLast();
    for (int runde = -2; runde < runden; ++runde) {
        for (Kandidat& k : kandidaten) {
            const std::optional<double> ms = Lauf(x, k.args, laufzeit);
            if (!ms) {
                std::printf("start-up under X: %s did not map its main window\n", k.name);
                return 1;
            }
            if (runde >= 0)
                k.ms.push_back(*ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        }
    }
    std::printf(
        "Start-up to the mapped main window on %s, median of %d rounds, %d ms pause after each start; "
        "machine load before: %s, after: %s\n",
        display.c_str(), runden, pause, lastVorher.c_str(), MaschinenLast().c_str());
    const double bare = Median(kandidaten[0].ms);
    for (const Kandidat& k : kandidaten) {
        std::vector<double> verhaeltnis;
        for (size_t i = 0; i < k.ms.size(); ++i)
            verhaeltnis.push_back(k.ms[i] / kandidaten[0].ms[i]);
        const auto [mn, mx] = std::minmax_element(k.ms.begin(), k.ms.end());
        std::printf("  %-28s %7.1f ms (%.1f to %.1f)  %.2f x the bare window (median of the rounds' ratios "
                    "%.2f)\n",
                    k.name, Median(k.ms), *mn, *mx, Median(k.ms) / bare, Median(verhaeltnis));
    }
    std::printf("  (the program at most 1.25 x, with 10,000 heat pumps at most 2 x)\n");
    return 0;
}
