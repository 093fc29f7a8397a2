#pragma once

// What the child processes of the frame's tests share: the program's services set up as the program
// sets them up, with every box recorded and closed, and the boxes printed for the test to read.

#include <app/main/registrierung.h>
#include <app/services/fehler.h>
#include <framework/modulelibrary.h>
#include <framework/scriptedui.h>

#include <QString>

#include <cstdio>
#include <memory>

// After the application object: boxes go to a scripted service that expects none and fails on none,
// the program's error routine, its folder and the registries of its libraries.
inline std::shared_ptr<fw::ScriptedUi> RichteKindEin(const char* ordner)
{
    auto ui = std::make_shared<fw::ScriptedUi>();
    fw::ScriptedUi::setFailureHandler([](const QString&) {});
    fw::Ui::install(ui);
    InstallFehlerHandler();
    fw::setProgramFolder(QString::fromLocal8Bit(ordner));
    RegistriereBibliotheken();
    return ui;
}

// Prints each box shown so far as "box: <text>", its line breaks as " / ", and forgets them.
inline void DruckeBoxen(fw::ScriptedUi& ui)
{
    for (const auto& box : ui.boxes())
        std::printf("box: %s\n", qPrintable(QString(box.text)
                                                .replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
                                                .replace(u'\n', QStringLiteral(" / "))));
    ui.clear();
}
