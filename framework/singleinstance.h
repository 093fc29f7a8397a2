#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace fw {

// One running program per user and display: the first start listens on a local socket whose name
// is derived from a key (the main window's class name), the user and the display; a later start
// hands its request to the first one and ends. Requests are short words: "activate" (bring the
// window to the front) and "close" (end without asking). Only processes of the same user are
// heard, and requests are handed only to a listener of the same user. The socket is a plain Unix
// socket (a name without a folder lies in the temporary folder), so that the program needs no
// network library.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name of the key for this user and display.
    static QString serverName(const QString& key);
    // The display the program shows its windows on: the X display, else the Wayland display,
    // else the login session; empty when there is none of them.
    static QString displayName();
    // Hands the request to a running program of this user; false when none answers within the
    // time, or the listener is another user's.
    static bool send(const QString& key, const QString& request, int timeoutMs = 1000);

    // Starts listening; false when another program of the key already listens.
    bool listen();
    bool isListening() const;

signals:
    void requestReceived(const QString& request);

private:
    struct Connection;
    void accept();
    void read(Connection* connection);
    void drop(Connection* connection);

    QString m_key;
    QByteArray m_path;
    // The socket file's identity, so that only this program's own file is removed.
    unsigned long long m_device = 0, m_inode = 0;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace fw
