#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace fw {

// One running program per user: the first start listens on a local socket whose name is derived
// from a key (the main window's class name) and the user; a later start hands its request to the
// first one and ends. Requests are short words: "activate" (bring the window to the front) and
// "close" (end without asking). Only processes of the same user are heard.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name of the key for this user.
    static QString serverName(const QString& key);
    // Hands the request to a running program; false when none answers within the time.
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
