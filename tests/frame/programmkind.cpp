// The child process of the tests of one database shared by several programs: the program's
// application object started in a folder as the program starts, then driven by commands on its
// standard input, one a line. It is built beside the test programs, never beside the program.
//   frame_programmkind <folder> <program arguments...>
// prints "bereit" once started (else the boxes and "start 0", exit 1), then for each command:
//   "tarif <name>"  the command New tariff, its name prompt answered with the name; prints
//                   "tarife: <the names of the tariff list, separated by |>"
//   "ende"          ends the program (exit 0)
// Every box is printed as "box: <text>" before the answer to the command that showed it.
#include "kindprozess.h"

#include <app/frame/befehlsids.h>
#include <app/frame/korvexapp.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/application.h>
#include <framework/commandregistry.h>

#include <QDialog>
#include <QLineEdit>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fw::Application app(argc, argv);
    const auto ui = RichteKindEin(argv[1]);
    CKorvexApp korvex;
    if (!korvex.InitInstance(QApplication::arguments().mid(2))) {
        DruckeBoxen(*ui);
        std::printf("start 0\n");
        korvex.ExitInstance();
        return 1;
    }
    DruckeBoxen(*ui);
    std::printf("bereit\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        const QString command = QString::fromStdString(line);
        if (command == QLatin1String("ende"))
            break;
        if (command.startsWith(QLatin1String("tarif "))) {
            const QString name = command.mid(6);
            ui->expectModal([name](QDialog* d) {
                d->findChild<QLineEdit*>()->setText(name);
                return int(fw::IDOK);
            });
            fw::CommandRegistry::instance().execute(ID_NEUER_TARIF);
            QCoreApplication::processEvents();
            CTsmStringArray names;
            CTsmdatenProvider::get().getListe(names, LIST_TARIFE, 1, nullptr, 0);
            DruckeBoxen(*ui);
            std::printf("tarife: %s\n", qPrintable(QStringList(names.begin(), names.end()).join(u'|')));
        } else {
            std::printf("unknown command\n");
        }
        std::fflush(stdout);
    }
    korvex.ExitInstance();
    DruckeBoxen(*ui);
    std::fflush(stdout);
    return 0;
}
