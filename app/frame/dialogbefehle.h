#pragma once

#include <framework/commandtarget.h>

#include <functional>

class CKorvexApp;
class CKorvexDoc;

// The commands that open the pages and dialogs of the libraries above the application core. Each
// library registers the commands of its dialogs at start-up, before the application is made; the
// application takes the commands that need no project when it is made, every project document
// those of a project. A command registered again replaces the one before.
class CDialogBefehle {
public:
    using AppBefehl = std::function<void(CKorvexApp& app)>;
    using AppZustand = std::function<void(CKorvexApp& app, fw::CommandState& state)>;
    using DocBefehl = std::function<void(CKorvexDoc& doc)>;
    using DocZustand = std::function<void(CKorvexDoc& doc, fw::CommandState& state)>;

    // A command of the application; without a state it is enabled.
    static void RegistriereAnwendung(int id, AppBefehl befehl, AppZustand zustand = {});
    // A command of a project document, run on the active project.
    static void RegistriereDokument(int id, DocBefehl befehl, DocZustand zustand = {});

    // Gives the registered commands to the application or to a project document.
    static void Verbinde(CKorvexApp& app);
    static void Verbinde(CKorvexDoc& doc);
};
