#include "singleinstance.h"

#include "connect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr int kMaxRequest = 64;

using Uhr = std::chrono::steady_clock;

// The system's connect of a socket to an address (a name apart from Qt's connect of signals).
constexpr auto systemConnect = ::connect;

// The socket file of a name; a name without a folder lies in the temporary folder.
QByteArray socketPath(const QString& name)
{
    return QFile::encodeName(QDir::isAbsolutePath(name) ? name
                                                        : QDir::cleanPath(QDir::tempPath()) + u'/' + name);
}

bool addressOf(const QByteArray& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Whether the peer of a connected local socket runs as this user (for a socket that connected,
// the peer is the one that listens).
bool sameUser(int fd)
{
    struct ucred cred {};
    socklen_t length = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.uid == getuid();
}

int millisecondsUntil(Uhr::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Uhr::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

// A socket connected to the listener at the path; -1 when nobody listens there. A listener whose
// queue is full is asked again until the time is up.
int connectTo(const QByteArray& path, int timeoutMs)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return -1;
    const Uhr::time_point end = Uhr::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return -1;
        if (systemConnect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return fd;
        const int error = errno;
        ::close(fd);
        if ((error != EAGAIN && error != EINTR) || millisecondsUntil(end) == 0)
            return -1;
        ::poll(nullptr, 0, 1);
    }
}

bool writeAll(int fd, const QByteArray& bytes, int timeoutMs)
{
    const Uhr::time_point end = Uhr::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && millisecondsUntil(end) > 0) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, millisecondsUntil(end));
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

// A program that connected and has not yet sent its line.
struct SingleInstance::Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray bytes;
};

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance()
{
    while (!m_connections.empty())
        drop(m_connections.back().get());
    if (m_fd < 0)
        return;
    delete m_notifier;
    ::close(m_fd);
    // The socket file goes with the program, unless another program's has taken its name.
    struct stat st {};
    if (::lstat(m_path.constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        ::unlink(m_path.constData());
}

QString SingleInstance::displayName()
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty()) {
        // ":0", ":0.0" and "unix:0" name one display; the screen number does not count.
        if (display.startsWith(QLatin1String("unix:")))
            display.remove(0, 4);
        const qsizetype colon = display.lastIndexOf(u':');
        const qsizetype dot = display.indexOf(u'.', colon);
        if (colon >= 0 && dot > colon)
            display.truncate(dot);
        return QStringLiteral("x11:") + display;
    }
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("wayland:") + wayland;
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    if (!session.isEmpty())
        return QStringLiteral("session:") + session;
    return {};
}

QString SingleInstance::serverName(const QString& key)
{
    // The user's own runtime folder when there is one; else the temporary folder, with the user
    // in the name.
    const QByteArray hash =
        QCryptographicHash::hash((key + u'\n' + displayName()).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QString name = QStringLiteral("tsm-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).absoluteFilePath(name);
    return name;
}

bool SingleInstance::send(const QString& key, const QString& request, int timeoutMs)
{
    const int fd = connectTo(socketPath(serverName(key)), timeoutMs);
    if (fd < 0)
        return false;
    // In the shared temporary folder anybody may listen under the name: the request goes to a
    // program of this user only.
    const bool written = sameUser(fd) && writeAll(fd, request.toUtf8().left(kMaxRequest) + '\n', timeoutMs);
    ::close(fd);
    return written;
}

bool SingleInstance::listen()
{
    if (isListening())
        return true;
    const QByteArray path = socketPath(serverName(m_key));
    sockaddr_un target;
    if (!addressOf(path, target))
        return false;
    // The socket is made in a folder of this user's alone, where nobody else can reach it, and then
    // given its name, which it takes only when no other socket has it.
    QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath()) + "/.tsm-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray made = folder + "/s";
    sockaddr_un address;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool ok = fd >= 0 && addressOf(made, address) &&
              ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
              ::chmod(made.constData(), S_IRWXU) == 0 && ::listen(fd, SOMAXCONN) == 0;
    if (ok && ::link(made.constData(), path.constData()) != 0) {
        ok = false;
        // A socket left by a program that ended without cleaning up is taken over; one that
        // answers belongs to a running program.
        if (errno == EEXIST) {
            const int probe = connectTo(path, 500);
            if (probe >= 0)
                ::close(probe);
            else
                ok = ::unlink(path.constData()) == 0 && ::link(made.constData(), path.constData()) == 0;
        }
    }
    ::unlink(made.constData());
    ::rmdir(folder.constData());
    struct stat st {};
    if (!ok || ::lstat(path.constData(), &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    fw::connect(m_notifier, &QSocketNotifier::activated, this, [this] { accept(); });
    return true;
}

bool SingleInstance::isListening() const
{
    return m_fd >= 0;
}

void SingleInstance::accept()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!sameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
        Connection* c = connection.get();
        fw::connect(c->notifier, &QSocketNotifier::activated, this, [this, c] { read(c); });
        m_connections.push_back(std::move(connection));
    }
}

void SingleInstance::read(Connection* c)
{
    bool ended = false;
    char buffer[128];
    while (c->bytes.size() <= kMaxRequest) {
        const ssize_t n = ::recv(c->fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c->bytes.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0 || errno != EAGAIN;
        break;
    }
    // One line of at most the request's length and its line end; a longer one is no request.
    const qsizetype ende = c->bytes.indexOf('\n');
    if (ende < 0) {
        if (ended || c->bytes.size() > kMaxRequest)
            drop(c);
        return;
    }
    const QString request =
        QString::fromUtf8(c->bytes.left(std::min<qsizetype>(ende + 1, kMaxRequest + 1))).trimmed();
    drop(c);
    emit requestReceived(request);
}

void SingleInstance::drop(Connection* c)
{
    // The notifier goes before its socket, so that it never watches a number the system hands out
    // again.
    c->notifier->setEnabled(false);
    c->notifier->deleteLater();
    ::close(c->fd);
    std::erase_if(m_connections, [c](const std::unique_ptr<Connection>& p) { return p.get() == c; });
}

} // namespace fw
