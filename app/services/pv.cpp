#include "pv.h"

#include "fehler.h"
#include "moduldaten.h"
#include "modulschnittstelle.h"

#include <datalib/tsmwerteliste.h>

namespace {

constexpr uint32_t kInitBefehl = 1396;

CModulSchnittstelle& modul()
{
    static CModulSchnittstelle m(IPv::kDateiName, 3);
    return m;
}

CTsmString& defaultName()
{
    static CTsmString name(u"?");
    return name;
}

void befehl(uint32_t command, const CTsmString& args, const char16_t* label)
{
    modul().Pruefe(txt::PvNotInitialized, label);
    CTsmString out;
    if (!modul().Befehl(command, args, out))
        ThrowModulFehler(txt::PvInterfaceError, out);
}

} // namespace

void IPv::LoadModule()
{
    defaultName() = u"?";
    modul().Load([] {
        CTsmString args;
        CModulSchnittstelle::AddAdresseParam(fw::moduleResourceHost(), args);
        CTsmString out;
        if (!modul().Befehl(kInitBefehl, args, out))
            ThrowModulFehler(txt::PvInterfaceError);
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
    befehl(1398, args, u"IPv::InitPvAnlage");
}

void IPv::SaveDatenAs(const CTsmString& oldName, const CTsmString& newName)
{
    CTsmString args;
    AddStringParam(oldName, args);
    AddStringParam(newName, args);
    befehl(1399, args, u"IPv::SaveDatenAs()");
}

CTsmwert& IPv::get(const CTsmString& name, TKorvexDatenID id, bool quiet)
{
    modul().Pruefe(txt::PvNotInitialized, u"IPv::get()");
    return IModulDaten::get(u"IPv::get()").getWerte(name).get(id, quiet);
}

void IPv::SaveDaten(const CTsmString& name)
{
    modul().Pruefe(txt::PvNotInitialized, u"IPv::SaveDaten()");
    IModulDaten& daten = IModulDaten::get(u"IPv::SaveDaten()");
    daten.save(daten.getWerte(name), true);
}

void IPv::reset(const CTsmString& name)
{
    modul().Pruefe(txt::PvNotInitialized, u"IPv::reset()");
    IModulDaten::get(u"IPv::reset()").resetWerte(name);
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
