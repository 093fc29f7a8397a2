// A program of one instance: the first start prints "listening" and then each request it
// receives, and ends on "close"; a later start hands over "activate" and ends.
//   singleinstancehelper <key>
// Another user listening under a socket name (run by root, it becomes the user nobody first):
// prints "listening", then "connected" for each connection and what it receives.
//   singleinstancehelper --fremd <socket name>
#include <framework/connect.h>
#include <framework/singleinstance.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

int fremd(QCoreApplication& app, const QString& name)
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return 2;
    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    if (!server.listen(name))
        return 3;
    std::puts("listening");
    std::fflush(stdout);
    fw::connect(&server, &QLocalServer::newConnection, &app, [&server] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            std::puts("connected");
            std::fflush(stdout);
            fw::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                std::fputs(socket->readAll().constData(), stdout);
                std::fflush(stdout);
            });
        }
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    if (argc == 3 && std::strcmp(argv[1], "--fremd") == 0)
        return fremd(app, QString::fromLocal8Bit(argv[2]));
    const QString key = QString::fromLocal8Bit(argv[1]);
    if (fw::SingleInstance::send(key, QStringLiteral("activate"))) {
        std::puts("handed over");
        return 0;
    }
    fw::SingleInstance instance(key);
    if (!instance.listen())
        return 3;
    std::puts("listening");
    std::fflush(stdout);
    fw::connect(&instance, &fw::SingleInstance::requestReceived, &app, [](const QString& request) {
        std::puts(request.toUtf8().constData());
        std::fflush(stdout);
        if (request == QLatin1String("close"))
            QCoreApplication::exit(0);
    });
    return app.exec();
}
