// A program of one instance: the first start prints "listening" and then each request it
// receives, and ends on "close"; a later start hands over "activate" and ends.
#include <framework/connect.h>
#include <framework/singleinstance.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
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
