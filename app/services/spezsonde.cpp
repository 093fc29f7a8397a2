/*
 * Sends numbered commands to a loadable module and hands back one float from each answer. Every
 * FunktionNNNN packs its arguments into a list of Arg, and funktion() checks the module, turns the
 * list into one parameter text, runs the command and reads field 1. All of it goes through a
 * single CModulSchnittstelle object, so LoadModule has to run before the first command. Parameters
 * carry no names: their order, type and format are the whole contract with the module.
 */
#include "spezsonde.h"

#include "fehler.h"
#include "modulschnittstelle.h"

#include <initializer_list>
#include <utility>

namespace {

// Without the module every function raises the bare "Exception" box.
CModulSchnittstelle& modul()
{
    // Built on the first call of modul() and kept until the program ends. Building it is separate
    // from loading, which LoadModule requests.
    static CModulSchnittstelle m(ISpezSonde::kDateiName, 1, 0, txt::SpecialProbeInterfaceError);
    return m;
}

// One argument: a float with its format, or (format null) an unsigned number.
struct Arg {
    // The format pointer also selects the member that counts: f when it is set, u when it is null.
    float f = 0.0f;
    const char16_t* format = nullptr;
    uint32_t u = 0;
};

Arg F(float value, const char16_t* format)
{
    return {value, format, 0};
}

Arg U(uint32_t value)
{
    return {0.0f, nullptr, value};
}

float funktion(uint32_t command, std::initializer_list<Arg> args)
{
    // The check comes before any parameter is built, so a module that is not loaded ends the call
    // here.
    modul().Pruefe(nullptr);
    CTsmString text;
    // List order becomes parameter order, so swapping two entries in a caller changes the meaning
    // of the command without any error from the compiler.
    for (const Arg& a : args) {
        if (a.format)
            ISpezSonde::AddFloatParam(a.f, text, a.format);
        else
            ISpezSonde::AddULongParam(a.u, text);
    }
    float result = 0.0f;
    ISpezSonde::GetFloatParam(modul().Kommando(command, text, nullptr), 1, &result);
    return result;
}

} // namespace

void ISpezSonde::LoadModule()
{
    modul().Load();
}

bool ISpezSonde::IstGeladen()
{
    return modul().IstGeladen();
}

const CTsmString& ISpezSonde::GetVersion()
{
    return modul().GetVersion();
}

void ISpezSonde::AddFloatParam(float value, CTsmString& args, const CTsmString& format)
{
    CModulSchnittstelle::AddFloatParam(value, args, format);
}

void ISpezSonde::AddULongParam(uint32_t value, CTsmString& args)
{
    CModulSchnittstelle::AddULongParam(value, args);
}

void ISpezSonde::GetFloatParam(CTsmString answer, int32_t n, float* value)
{
    // The field is fetched before value is tested, so a missing field raises its error even when
    // the caller passes null.
    const CTsmString field = CModulSchnittstelle::ParamFeld(answer, n, txt::SpecialProbeParameterError);
    if (value)
        *value = CModulSchnittstelle::ToFloat(field);
}

float ISpezSonde::Funktion1367(float a, float b)
{
    // The format decides the precision the module receives: with "%.0f", an a of 12.6 goes out as
    // 13.
    return funktion(1367, {F(a, u"%.0f"), F(b, u"%.2f")});
}

float ISpezSonde::Funktion1371(float a)
{
    return funktion(1371, {F(a, u"%.1f")});
}

float ISpezSonde::Funktion1372(float a, float b)
{
    return funktion(1372, {F(a, u"%.1f"), F(b, u"%.1f")});
}

float ISpezSonde::Funktion1373(float a, float b, float c, float d)
{
    return funktion(1373, {F(a, u"%.1f"), F(b, u"%.0f"), F(c, u"%.0f"), F(d, u"%.2f")});
}

float ISpezSonde::Funktion1374(float a, float b, float c)
{
    return funktion(1374, {F(a, u"%.1f"), F(b, u"%.1f"), F(c, u"%.1f")});
}

float ISpezSonde::Funktion1375(float a, float b, float c, float d)
{
    return funktion(1375, {F(a, u"%.3f"), F(b, u"%.4f"), F(c, u"%.2f"), F(d, u"%.1f")});
}

float ISpezSonde::Funktion1376(float a, float b, float c)
{
    return funktion(1376, {F(a, u"%.1f"), F(b, u"%.2f"), F(c, u"%.1f")});
}

float ISpezSonde::Funktion1377(float a, float b, float c, float d, float e, float f)
{
    return funktion(
        1377, {F(a, u"%.2f"), F(b, u"%.1f"), F(c, u"%.1f"), F(d, u"%.0f"), F(e, u"%.3f"), F(f, u"%.1f")});
}

float ISpezSonde::Funktion1378(float a)
{
    return funktion(1378, {F(a, u"%.1f")});
}

float ISpezSonde::Funktion1379(float a, uint32_t b)
{
    // b is a whole number and goes through U, without a format.
    return funktion(1379, {F(a, u"%.0f"), U(b)});
}

float ISpezSonde::Funktion1380(float a, float b)
{
    return funktion(1380, {F(a, u"%.1f"), F(b, u"%.0f")});
}

float ISpezSonde::Funktion1381(uint32_t a, float b)
{
    return funktion(1381, {U(a), F(b, u"%.2f")});
}

float ISpezSonde::Funktion1382(float a, float b, float c, float d, float e, float f, float g, float h,
                               float i, float j)
{
    return funktion(1382, {F(a, u"%.1f"), F(b, u"%.1f"), F(c, u"%.2f"), F(d, u"%.1f"), F(e, u"%.3f"),
                           F(f, u"%.3f"), F(g, u"%.4f"), F(h, u"%.2f"), F(i, u"%.1f"), F(j, u"%.2f")});
}
