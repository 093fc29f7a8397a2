/*
 * Turns typed calls into text commands for the earth-air module and its text answers back into
 * numbers. Arguments are appended to one string, befehl sends it with a command number, and feld
 * cuts the wanted field out of the answer. All calls share the one module object, which LoadModule
 * has to load first.
 */
#include "erdluft.h"

#include "fehler.h"
#include "modulschnittstelle.h"

#include <framework/numbers.h>
#include <framework/variant.h>

namespace {

// Without the module every command raises the bare "Exception" box.
CModulSchnittstelle& modul()
{
    // Created on first use and kept until the program ends, so its loaded state holds for all
    // callers.
    static CModulSchnittstelle m(IErdluft::kDateiName, 1, 0, txt::AirPreheatingInterfaceError);
    return m;
}

CTsmString befehl(uint32_t command, const CTsmString& args)
{
    return modul().Kommando(command, args, nullptr);
}

CTsmString feld(const CTsmString& answer, int32_t n)
{
    return CModulSchnittstelle::ParamFeld(answer, n, txt::AirPreheatingParameterError);
}

} // namespace

void IErdluft::LoadModule()
{
    modul().Load();
}

bool IErdluft::IstGeladen()
{
    return modul().IstGeladen();
}

const CTsmString& IErdluft::GetVersion()
{
    return modul().GetVersion();
}

void IErdluft::AddFloatParam(float value, CTsmString& args, const CTsmString& format)
{
    CModulSchnittstelle::AddFloatParam(value, args, format);
}

void IErdluft::GetFloatParam(CTsmString answer, int32_t n, float* value)
{
    // The field is read before the pointer is tested, so a missing field is reported even if the
    // caller wants no value.
    const CTsmString field = feld(answer, n);
    if (value)
        *value = CModulSchnittstelle::ToFloat(field);
}

void IErdluft::GetULongParam(CTsmString answer, int32_t n, uint32_t* value)
{
    const CTsmString field = feld(answer, n);
    if (value)
        *value = fw::toULong(field);
}

unsigned int IErdluft::GetErdluftLaenge(const TErdluftWaerme& results)
{
    modul().Pruefe(nullptr);
    CTsmString args;
    // The sum goes over as whole kWh: 12000.4 and 2500.3 are sent as 14501.
    AddFloatParam(results.HeizWaermeWP + results.WWWaermeWP, args, u"%.0f");
    uint32_t laenge = 0;
    GetULongParam(befehl(3, args), 1, &laenge);
    return laenge;
}

void IErdluft::GetErdluftDaten(unsigned int id, uint32_t* value)
{
    modul().Pruefe(nullptr);
    // The id is itself the command number, so any other id would run a different command.
    if (id < 4 || id > 6)
        ThrowFehler(txt::SwitchWrong, u"IErdluft::GetErdluftDaten", 0);
    uint32_t wert = 0;
    GetULongParam(befehl(id, {}), 1, &wert);
    if (value)
        *value = wert;
}

void IErdluft::GetErdluftWert(unsigned int id, fw::Variant* value)
{
    // Leaves before the module is asked, so a foreign id raises no error even while the module is
    // not loaded.
    if (id < 4 || id > 6)
        return;
    uint32_t wert = 0;
    GetErdluftDaten(id, &wert);
    if (value)
        value->setUI4(wert);
}

// The order of the 25 arguments is fixed: the single value, twelve of first, twelve of second. If
// field 7 of the answer is missing, temps[0] to temps[5] are already new and the rest keep their
// old contents.
void IErdluft::GetMonatsTemps(float value, const float first[12], const float second[12], float temps[12])
{
    modul().Pruefe(nullptr);
    CTsmString args;
    AddFloatParam(value, args, u"%.1f");
    for (int i = 0; i < 12; ++i)
        AddFloatParam(first[i], args, u"%.1f");
    for (int i = 0; i < 12; ++i)
        AddFloatParam(second[i], args, u"%.1f");
    const CTsmString answer = befehl(7, args);
    for (int i = 0; i < 12; ++i)
        GetFloatParam(answer, i + 1, &temps[i]);
}
