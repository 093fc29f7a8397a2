#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace fw {

// One running program per user and display: the first start listens on a local socket whose name
// is derived from a key (the main window's class name), the user and the display; a later start
// hands its request to the first one and ends. Requests are short words: "activate" (bring the
// window to the front) and "close" (end without asking). Only processes of the same user are
// heard, and requests are handed only to a listener of the same user.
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
    void accept();

    QString m_key;
    QLocalServer* m_server = nullptr;
};

} // namespace fw
