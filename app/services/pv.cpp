/*
 * Packs arguments into one text and hands it, as a numbered command, to a single shared interface
 * object, which also serves access to a system's record by name. LoadModule has to run first: it
 * initialises the module and builds the default component name that GetDefaultPvName returns.
 */
#include "pv.h"

#include "fehler.h"
#include "modulschnittstelle.h"

namespace {

constexpr uint32_t kInitBefehl = 1396;

CModulSchnittstelle& modul()
{
    static CModulSchnittstelle m(IPv::kDateiName, 3, txt::PvNotInitialized, txt::PvInterfaceError);
    return m;
}

CTsmString& defaultName()
{
    static CTsmString name(u"?");
    return name;
}

} // namespace

void IPv::LoadModule()
{
    // Cleared first, so a load that fails leaves "?" and not the name from an earlier load.
    defaultName() = u"?";
    modul().Load([] {
        CTsmString args;
        CModulSchnittstelle::AddAdresseParam(fw::moduleResourceHost(), args);
        modul().Initialisiere(kInitBefehl, args);
        // The name is stored after the init command has returned and the stem has proved not
        // empty, so a name such as "_x" cannot arise.
        const CTsmString stem = CTsmString::languageText(txt::StandardPv);
        if (stem.isEmpty())
            ThrowModulFehler(txt::GlobalsNotInitialized);
        defaultName() = stem + QStringLiteral("_") + CTsmString::languageText(txt::LibraryMarker);
    });
}

bool IPv::IstGeladen()
{
    return modul().IstGeladen();
}

const CTsmString& IPv::GetVersion()
{
    return modul().GetVersion();
}

const CTsmString& IPv::GetDefaultPvName()
{
    return defaultName();
}

void IPv::InitPvAnlage(const CTsmString& name)
{
    CTsmString args;
    AddStringParam(name, args);
    modul().Kommando(1398, args, u"IPv::InitPvAnlage");
}

void IPv::SaveDatenAs(const CTsmString& oldName, const CTsmString& newName)
{
    CTsmString args;
    AddStringParam(oldName, args);
    AddStringParam(newName, args);
    modul().Kommando(1399, args, u"IPv::SaveDatenAs()");
}

CTsmwert& IPv::get(const CTsmString& name, TKorvexDatenID id, bool quiet)
{
    return modul().Wert(name, id, quiet, u"IPv::get()");
}

void IPv::SaveDaten(const CTsmString& name)
{
    modul().SpeichereDaten(name, u"IPv::SaveDaten()");
}

void IPv::reset(const CTsmString& name)
{
    modul().SetzeDatenZurueck(name, u"IPv::reset()");
    // Reached only when the reset did not throw, so a failed reset saves nothing.
    SaveDaten(name);
}

void IPv::AddULongParam(uint32_t value, CTsmString& args)
{
    CModulSchnittstelle::AddULongParam(value, args);
}

void IPv::AddStringParam(const CTsmString& text, CTsmString& args)
{
    CModulSchnittstelle::AddStringParam(text, args);
}
