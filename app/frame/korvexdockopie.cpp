// The project copy and the saving or discarding of every component of a project at once.
#include "korvexdoc.h"

#include "korvexapp.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/pv.h>
#include <app/services/solar.h>
#include <datalib/global.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/ui.h>

namespace {

TKorvexDatenID id(unsigned int n)
{
    return static_cast<TKorvexDatenID>(n);
}

bool Geaendert(const CTsmwerteListe& werte)
{
    for (const auto& [valueId, wert] : werte)
        if (wert && wert->changed())
            return true;
    return false;
}

} // namespace

std::vector<IDatenConsumer*> CKorvexDoc::ProjektSaetze()
{
    std::vector<IDatenConsumer*> saetze;
    for (IDatenConsumer* model : std::initializer_list<IDatenConsumer*>{&m_haus, &m_tarif, &m_projekt})
        if (model->istInitialisiert())
            saetze.push_back(model);
    return saetze;
}

void CKorvexDoc::OnProjektKopieren()
{
    CTsmString neu;
    if (!FrageNeuenNamen(7, neu))
        return;
    // Every name the copy needs must be free before anything is written.
    struct Kopie {
        TKorvexListID liste;
        CTsmString name;
        bool noetig;
    };
    const bool solar = ISolar::IstGeladen();
    const bool pv = IPv::IstGeladen();
    const Kopie kopien[] = {
        {LIST_HAEUSER, neu + QStringLiteral("_HausX"), m_haus.istInitialisiert()},
        {LIST_WQUELLEN, neu + QStringLiteral("_WQX"), m_kombiWQuelle.istInitialisiert()},
        {LIST_SOLARANLAGEN, neu + QStringLiteral("_Solar"), solar},
        {LIST_PVANLAGEN, neu + QStringLiteral("_PVA"), pv},
        {LIST_PROJEKTE, neu, true},
    };
    for (const Kopie& k : kopien) {
        if (k.noetig && IstNameVergeben(k.name)) {
            CTsmString text;
            text.Format(txt::NameNotAllowed, k.name);
            MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
            return;
        }
    }
    // The records first, the list entries after them and the project's entry last: a failure on
    // the way leaves no list entry without its record.
    if (kopien[0].noetig)
        m_haus.SaveAs(kopien[0].name);
    if (kopien[1].noetig)
        m_kombiWQuelle.SaveAs(kopien[1].name);
    if (solar)
        ISolar::SaveDatenAs(m_projekt.getWert(id(461)).GetStringVal(), kopien[2].name);
    if (pv)
        IPv::SaveDatenAs(m_projekt.getWert(id(538)).GetStringVal(), kopien[3].name);
    m_projekt.SaveAs(neu);
    auto& provider = CTsmdatenProvider::get();
    for (const Kopie& k : kopien)
        if (k.noetig)
            provider.addToListe(k.liste, k.name);
    GetApp()->OpenProjekt(neu, 0);
}

void CKorvexDoc::ResetProjektDaten()
{
    // Back to what was last read or written: the file holds that already.
    for (IDatenConsumer* model : ProjektSaetze())
        CTsmdatenProvider::get().getWerte(model->getName()).reset();
    if (m_kombiWQuelle.istInitialisiert())
        m_kombiWQuelle.ResetWerte();
    SetProjektDaten(460, m_projekt.getWert(id(460)).GetStringVal(), true);
    SetProjektDaten(458, m_projekt.getWert(id(458)).GetStringVal(), true);
    if (ISolar::IstGeladen()) {
        const CTsmString name = m_projekt.getWert(id(461)).GetStringVal();
        if (name.isEmpty())
            ThrowFehler(0);
        ISolar::reset(name);
    }
    if (IPv::IstGeladen()) {
        const CTsmString name = m_projekt.getWert(id(538)).GetStringVal();
        if (name.isEmpty())
            ThrowFehler(0);
        IPv::reset(name);
    }
}

void CKorvexDoc::SaveProjektDaten()
{
    auto& provider = CTsmdatenProvider::get();
    for (IDatenConsumer* model : ProjektSaetze()) {
        CTsmwerteListe& werte = provider.getWerte(model->getName());
        // A record that holds no change is not written; the tariff is master data, which only
        // the maintenance changes in the program database.
        if (!Geaendert(werte))
            continue;
        if (model == &m_tarif && IGlobal::IstBiboName(werte.getName()) && !GetApp()->IstWartungsModus())
            continue;
        provider.save(werte, 1);
    }
    if (m_kombiWQuelle.istInitialisiert())
        m_kombiWQuelle.SaveWerte();
    SetProjektDaten(460, m_projekt.getWert(id(460)).GetStringVal(), true);
    SetProjektDaten(458, m_projekt.getWert(id(458)).GetStringVal(), true);
    if (ISolar::IstGeladen()) {
        const CTsmString name = m_projekt.getWert(id(461)).GetStringVal();
        if (name.isEmpty())
            ThrowFehler(0);
        ISolar::SaveDaten(name);
    }
    if (IPv::IstGeladen()) {
        const CTsmString name = m_projekt.getWert(id(538)).GetStringVal();
        if (name.isEmpty())
            ThrowFehler(0);
        IPv::SaveDaten(name);
    }
}
