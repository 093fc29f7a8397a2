/*
 * Keeps two process-wide tables of commands by id, one for the application and one for project
 * documents, and binds their entries to a concrete target. Registration must come before Verbinde:
 * Gib hands over what the table holds at that moment, and later entries do not reach a target
 * already connected.
 */
#include "dialogbefehle.h"

#include "korvexapp.h"
#include "korvexdoc.h"

#include <QMap>

namespace {

template <class Befehl, class Zustand> struct Eintrag {
    Befehl befehl;
    Zustand zustand;
};

QMap<int, Eintrag<CDialogBefehle::AppBefehl, CDialogBefehle::AppZustand>>& anwendung()
{
    static QMap<int, Eintrag<CDialogBefehle::AppBefehl, CDialogBefehle::AppZustand>> befehle;
    return befehle;
}

QMap<int, Eintrag<CDialogBefehle::DocBefehl, CDialogBefehle::DocZustand>>& dokument()
{
    static QMap<int, Eintrag<CDialogBefehle::DocBefehl, CDialogBefehle::DocZustand>> befehle;
    return befehle;
}

// Hands the commands to their target, each bound to it.
template <class Ziel, class Befehle> void Gib(Ziel& ziel, const Befehle& befehle)
{
    for (auto it = befehle.cbegin(); it != befehle.cend(); ++it) {
        // Copied into the handler, so a later replacement in the table leaves it unchanged. The
        // target is captured by reference and must outlive its handlers.
        const auto befehl = it->befehl;
        ziel.onCommand(it.key(), [&ziel, befehl] { befehl(ziel); });
        // An empty state function installs no update handler.
        if (const auto zustand = it->zustand)
            ziel.onUpdate(it.key(), [&ziel, zustand](fw::CommandState& s) { zustand(ziel, s); });
    }
}

} // namespace

void CDialogBefehle::RegistriereAnwendung(int id, AppBefehl befehl, AppZustand zustand)
{
    anwendung().insert(id, {std::move(befehl), std::move(zustand)});
}

void CDialogBefehle::RegistriereDokument(int id, DocBefehl befehl, DocZustand zustand)
{
    dokument().insert(id, {std::move(befehl), std::move(zustand)});
}

void CDialogBefehle::Verbinde(CKorvexApp& app)
{
    Gib(app, anwendung());
}

void CDialogBefehle::Verbinde(CKorvexDoc& doc)
{
    Gib(doc, dokument());
}
