#include "singleinstance.h"

#include "connect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr int kMaxRequest = 64;

// Whether the peer of a connected local socket runs as this user (for a socket that connected,
// the peer is the one that listens).
bool sameUser(const QLocalSocket* socket)
{
    struct ucred cred {};
    socklen_t length = sizeof cred;
    const auto fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    return cred.uid == getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance() = default;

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
    QLocalSocket socket;
    socket.connectToServer(serverName(key));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // In the shared temporary folder anybody may listen under the name: the request goes to a
    // program of this user only.
    if (!sameUser(&socket)) {
        socket.abort();
        return false;
    }
    socket.write(request.toUtf8().left(kMaxRequest) + '\n');
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

bool SingleInstance::listen()
{
    if (isListening())
        return true;
    const QString name = serverName(m_key);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // A socket left by a program that ended without cleaning up is taken over; one that
        // answers belongs to a running program.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            delete server;
            return false;
        }
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    fw::connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!sameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        fw::connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest)
                    socket->abort();
                return;
            }
            const QString request = QString::fromUtf8(socket->readLine(kMaxRequest + 2)).trimmed();
            socket->disconnectFromServer();
            emit requestReceived(request);
        });
        fw::connect(socket, &QLocalSocket::disconnected, socket, [socket] { socket->deleteLater(); });
    }
}

} // namespace fw
