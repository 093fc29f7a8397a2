// The child process of the start tests: the program's application object started in a folder as
// the program starts, with every box answered as the user closes it. It is built beside the test
// programs, never beside the program.
//   frame_startkind <folder> <nobody|self> <program arguments...>
// prints "box: <text>" for every box (line breaks as " / "), then "start 1" or "start 0", and
// exits 0 when the program started, 1 when its start failed. With "nobody", run by root, it first
// becomes the user nobody, for whom file permissions hold; 2 when it cannot.
#include <app/frame/korvexapp.h>
#include <app/main/registrierung.h>
#include <app/services/fehler.h>
#include <framework/application.h>
#include <framework/modulelibrary.h>
#include <framework/scriptedui.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    if (std::strcmp(argv[2], "nobody") == 0 && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::printf("cannot become nobody\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fw::Application app(argc, argv);
    auto ui = std::make_shared<fw::ScriptedUi>();
    // No box is expected here: each is recorded and closed.
    fw::ScriptedUi::setFailureHandler([](const QString&) {});
    fw::Ui::install(ui);
    InstallFehlerHandler();
    fw::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    const QStringList arguments = QApplication::arguments().mid(3);
    bool started = false;
    RegistriereBibliotheken();
    {
        CKorvexApp korvex;
        started = korvex.InitInstance(arguments);
        korvex.ExitInstance();
    }
    for (const auto& box : ui->boxes())
        std::printf("box: %s\n", qPrintable(QString(box.text)
                                                .replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
                                                .replace(u'\n', QStringLiteral(" / "))));
    std::printf("start %d\n", started ? 1 : 0);
    return started ? 0 : 1;
}
