/*
 * Drives the report module in two directions. Outward, commands go as packed text through one
 * shared interface object, and values go through entry points 2 to 4, cast to their function
 * types. Inward, the module calls the request function, which passes code and status to the
 * handler stored by LoadModule. LoadModule therefore comes before any other operation.
 */
#include "report.h"

#include "fehler.h"
#include "modulschnittstelle.h"

#include <datalib/tsmvariant.h>

#include <framework/guard.h>
#include <framework/userexception.h>

namespace {

constexpr uint32_t kInitBefehl = 151;

CModulSchnittstelle& modul()
{
    static CModulSchnittstelle m(IReport::kDateiName, 4, txt::ReportNotInitialized,
                                 txt::ReportInterfaceError);
    return m;
}

IReport::RequestHandler& handler()
{
    // Kept in a static because the module calls a plain function, which cannot carry captured
    // state of its own.
    static IReport::RequestHandler h;
    return h;
}

// Returns 0 whatever the handler did. The answer to a request travels by SetzeReportDaten, not by
// this result.
intptr_t request(void*, uint32_t code, int32_t status)
{
    // Nothing may cross back into the module's frames.
    fw::guard([&] {
        if (const auto& h = handler())
            h(code, status);
    });
    return 0;
}

const TsmReportHost* reportHost()
{
    // Static, because the module receives just its address at init and calls through it long after
    // LoadModule has returned.
    static const TsmReportHost host{&request, nullptr};
    return &host;
}

void befehl(uint32_t command, const CTsmString& args, const char16_t* label)
{
    modul().Kommando(command, args, label);
}

void setzeWert(unsigned int id, const CTsmVariant& value, const char16_t* label)
{
    // Comes before the entry point is fetched, so a module that is not loaded is reported under
    // the caller's label instead of being called.
    modul().Pruefe(label);
    fw::ModuleValue wert;
    CModulSchnittstelle::ToModulWert(value, wert);
    auto fn = reinterpret_cast<TsmReportSetFunc>(modul().Einsprung(3));
    if (!fn(id, wert.value()))
        ThrowModulFehler(txt::ReportInterfaceError);
}

} // namespace

void IReport::LoadModule(RequestHandler h)
{
    // Set before the init command gives the module its way back, so a request made as early as
    // init already finds the handler.
    handler() = std::move(h);
    modul().Load([] {
        CTsmString args;
        CModulSchnittstelle::AddAdresseParam(fw::moduleResourceHost(), args);
        CModulSchnittstelle::AddAdresseParam(reportHost(), args);
        modul().Initialisiere(kInitBefehl, args);
    });
}

bool IReport::IstGeladen()
{
    return modul().IstGeladen();
}

const CTsmString& IReport::GetVersion()
{
    return modul().GetVersion();
}

void IReport::InitReport(uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5)
{
    modul().Pruefe(u"IReport::InitReport");
    CTsmString args;
    for (uint32_t a : {a1, a2, a3, a4, a5})
        AddULongParam(a, args);
    CTsmString out;
    // Uses Befehl directly instead of the helper above, because the text left in out decides which
    // exception follows: "" ends quietly as a UserException, while "abc" is raised as a module
    // error with "abc" as its detail.
    if (!modul().Befehl(158, args, out)) {
        // An empty text: the module has told the user already, or the user cancelled.
        if (out.isEmpty())
            throw fw::UserException();
        ThrowModulFehler(txt::ReportInterfaceError, out);
    }
}

void IReport::DoReport()
{
    befehl(159, {}, u"IReport::DoReport");
}

void IReport::ShowReport2(const CTsmString& s1, const CTsmString& s2)
{
    CTsmString args;
    AddStringParam(s1, args);
    AddStringParam(s2, args);
    befehl(160, args, u"IReport::ShowReport2");
}

void IReport::ShowReport1(const CTsmString& s, uint32_t n)
{
    CTsmString args;
    AddStringParam(s, args);
    AddULongParam(n, args);
    befehl(161, args, u"IReport::ShowReport1");
}

void IReport::SaveReport()
{
    befehl(162, {}, u"IReport::SaveReport");
}

// The argument's type picks the overload and with it the type inside the variant: 5u arrives here,
// a plain 5 in the int version.
void IReport::SetDaten(unsigned int id, unsigned int value)
{
    setzeWert(id, CTsmVariant(value), u"IReport::SetDaten(ui)");
}

void IReport::SetDaten(unsigned int id, int value)
{
    setzeWert(id, CTsmVariant(value), u"IReport::SetDaten(i)");
}

void IReport::SetDaten(unsigned int id, const CTsmString& value)
{
    setzeWert(id, CTsmVariant(value), u"IReport::SetDaten(s)");
}

void IReport::GetDaten(unsigned int id, CTsmString& out)
{
    modul().Pruefe(u"IReport::GetDaten(s)");
    fw::ModuleValue wert;
    auto fn = reinterpret_cast<TsmReportGetFunc>(modul().Einsprung(2));
    if (!fn(id, wert.value()))
        ThrowModulFehler(txt::ReportInterfaceError);
    // The module may hand back a value of another type. That raises an error rather than being
    // converted, and out keeps its old content.
    if (wert.type() != TSM_VALUE_STRING)
        ThrowFehler(0, {}, 0);
    out = wert.text();
}

void IReport::SetzeReportDaten(unsigned int id, const CTsmVariant* value)
{
    modul().Pruefe(u"IReport::SetzeReportDaten");
    fw::ModuleValue wert;
    // For null the freshly made value is passed on untouched, so the module still gets its answer.
    if (value)
        CModulSchnittstelle::ToModulWert(*value, wert);
    // Entry point 4 answers a pending request; SetDaten uses entry point 3, although both share
    // one function type.
    auto fn = reinterpret_cast<TsmReportSetFunc>(modul().Einsprung(4));
    fn(id, wert.value());
}

void IReport::AddULongParam(uint32_t value, CTsmString& args)
{
    CModulSchnittstelle::AddULongParam(value, args);
}

void IReport::AddStringParam(const CTsmString& text, CTsmString& args)
{
    CModulSchnittstelle::AddStringParam(text, args);
}
