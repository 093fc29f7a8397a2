/*
 * Gives the data pages common helpers that put a table of texts on their controls, start a program
 * with a message on failure, and read heat sources and whole numbers from records.
 */
#include "seitenhelfer.h"

#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmwerteliste.h>
#include <framework/ui.h>

#include <QDir>
#include <QFileInfo>

void SetzeTexte(QWidget* form, const SeitenText* texte, size_t anzahl)
{
    for (size_t i = 0; i < anzahl; ++i)
        CTsmString::setItemText(form, texte[i].id, texte[i].textId, texte[i].gruppe);
}

void StarteProgramm(const CTsmString& pfad)
{
    // The checks go from the missing file to the failed start, so the user sees the first cause
    // that applies; 0 means the program was started.
    const QFileInfo datei(pfad);
    unsigned int fehler = 0;
    if (!datei.exists())
        fehler = datei.absoluteDir().exists() ? txt::ProgramNotFound : txt::ProgramFolderNotFound;
    else if (!datei.isFile() || !datei.isExecutable())
        fehler = txt::ProgramNotExecutable;
    else if (!fw::Ui::instance().startProgram(datei.absoluteFilePath(), {}))
        fehler = txt::ProgramNotCalled;
    if (fehler != 0) {
        CTsmString text;
        text.Format(fehler, pfad);
        FehlerMsgText(text);
    }
}

void LadeWQuelle(const CTsmString& name, CTsmwerteListe& liste)
{
    // Emptied first, so that a project without a heat source does not keep the previous one's
    // values.
    liste.free();
    if (name.isEmpty())
        return;
    auto& provider = CTsmdatenProvider::get();
    CTsmwerteListe& quelle = provider.getWerte(name);
    // A record with its own DID_QuellMediumIdx is taken as a single source; one without it is a
    // combination, and DID_KQuelle1 names its first part.
    if (provider.istWertVorhanden(name, DID_QuellMediumIdx))
        liste = quelle;
    else
        liste = provider.getWerte(quelle.get(DID_KQuelle1).GetStringVal());
}

uint32_t WertUnsigned(const CTsmwerteListe& liste, TKorvexDatenID id)
{
    return static_cast<uint32_t>(WertInt(liste.get(id)));
}
