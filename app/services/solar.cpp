/*
 * Offers the solar module's commands as typed calls. Arguments are packed into one text, sent
 * through a shared interface object, and list answers are taken apart field by field with
 * NextParam. Values of a system's record are read and written through the record access instead,
 * with the module told about one of them. LoadModule must have succeeded before the other
 * operations are used.
 */
#include "solar.h"

#include "fehler.h"
#include "moduldaten.h"
#include "modulschnittstelle.h"

#include <datalib/solaregewinne.h>
#include <datalib/tsmwerteliste.h>

#include <framework/numbers.h>

#include <cmath>
#include <limits>

namespace {

constexpr uint32_t kInitBefehl = 11;

CModulSchnittstelle& modul()
{
    static CModulSchnittstelle m(ISolar::kDateiName, 3, txt::SolarNotInitialized, txt::SolarInterfaceError);
    return m;
}

CTsmString befehl(uint32_t command, const CTsmString& args, const char16_t* label)
{
    return modul().Kommando(command, args, label);
}

} // namespace

void ISolar::LoadModule()
{
    modul().Load([] {
        CTsmString args;
        CModulSchnittstelle::AddAdresseParam(fw::moduleResourceHost(), args);
        modul().Initialisiere(kInitBefehl, args);
    });
}

bool ISolar::IstGeladen()
{
    return modul().IstGeladen();
}

const CTsmString& ISolar::GetVersion()
{
    return modul().GetVersion();
}

void ISolar::InitSolarAnlage(const CTsmString& name)
{
    CTsmString args;
    AddStringParam(name, args);
    befehl(14, args, u"ISolar::InitSolarAnlage");
}

void ISolar::InitKollektor(const CTsmString& name)
{
    CTsmString args;
    AddStringParam(name, args);
    befehl(49, args, u"ISolar::InitKollektor");
}

void ISolar::GetSolareGewinne(const CTsmString& name, uint16_t destination, CSolareGewinne& gains)
{
    CTsmString args;
    AddStringParam(name, args);
    AddULongParam(destination, args);
    // The answer is used up from the front: NextParam moves the next field out of rest and returns
    // false once none is left, which ends the loop.
    CTsmString rest = befehl(15, args, u"ISolar::GetSolareGewinne");
    CTsmString field;
    for (unsigned int month = 0; NextParam(rest, field); ++month)
        gains.SetGewinn(static_cast<unsigned short>(month > 0xFFFF ? 0xFFFF : month), field, 1);
}

void ISolar::SetSolareGewinne(const CTsmString& name, uint16_t destination, const CSolareGewinne& gains)
{
    // Checked before the gains are read, so a module that is not loaded is reported under this
    // name first.
    modul().Pruefe(u"ISolar::SetSolareGewinne");
    CTsmString args;
    AddStringParam(name, args);
    AddULongParam(destination, args);
    // Twelve texts follow the name and destination, January first. Their position is the sole sign
    // of the month, so none may be left out.
    for (unsigned short month = 0; month < 12; ++month) {
        CTsmString text;
        gains.GetDatenString(month, text);
        AddStringParam(text, args);
    }
    befehl(16, args, u"ISolar::SetSolareGewinne");
}

void ISolar::GetKollektorErtraege(const CTsmString& name, unsigned int temperature, CSolareGewinne& gains)
{
    CTsmString args;
    AddStringParam(name, args);
    AddULongParam(temperature, args);
    CTsmString rest = befehl(32, args, u"ISolar::GetKollektorErtraege(3)");
    CTsmString field;
    for (unsigned int month = 0; NextParam(rest, field); ++month) {
        // Here a field holds just the yield, so the temperature asked for is stored with it. In
        // GetSolareGewinne the field brings its own temperature.
        gains.SetGewinn(static_cast<unsigned short>(month > 0xFFFF ? 0xFFFF : month),
                        static_cast<float>(temperature), CModulSchnittstelle::ToFloat(field), 1);
    }
}

void ISolar::GetKollektorErtraege(const CTsmString& name, CKollektorErtragArray& rows)
{
    // Emptied before the command is sent, so after an error the caller never finds rows of an
    // earlier call.
    rows.clear();
    CTsmString args;
    AddStringParam(name, args);
    CTsmString rest = befehl(39, args, u"ISolar::GetKollektorErtraege(2)");
    CTsmString field;
    // Takes thirteen fields per round. With 26 fields there are two rows; with 20 the first row is
    // stored, then the second finds six yields and fails on the seventh.
    while (NextParam(rest, field)) {
        // An empty field where a temperature is due raises an error instead of being read as a
        // number.
        if (field.isEmpty())
            ThrowFehler(0, {}, 0);
        auto row = std::make_unique<TKollektorErtrag>();
        row->wTemp = static_cast<uint16_t>(fw::toULong(field));
        for (float& ertrag : row->fErtrag) {
            // A row cut short is an answer the module must not give.
            if (!NextParam(rest, field))
                ThrowModulFehler(txt::SolarInterfaceError, u"ISolar::GetKollektorErtraege(2)");
            ertrag = CModulSchnittstelle::ToFloat(field);
        }
        // Added once all twelve yields are in, so rows never holds a half-filled entry, even when
        // a later row throws.
        rows.push_back(std::move(row));
    }
}

void ISolar::SetKollektorErtraege(const CTsmString& name, const CTsmStringArray& rows)
{
    modul().Pruefe(u"ISolar::SetKollektorErtraege");
    CTsmString args;
    AddStringParam(name, args);
    // Rows are passed on as they stand, one parameter for each, with no count in front. An empty
    // array sends the name alone.
    for (int i = 0; i < rows.GetSize(); ++i)
        AddStringParam(rows.GetAt(i), args);
    befehl(40, args, u"ISolar::SetKollektorErtraege");
}

void ISolar::SaveDatenAs(const CTsmString& oldName, const CTsmString& newName)
{
    CTsmString args;
    AddStringParam(oldName, args);
    AddStringParam(newName, args);
    befehl(46, args, u"ISolar::SaveDatenAs()");
}

CTsmwert& ISolar::get(const CTsmString& name, TKorvexDatenID id, bool quiet)
{
    return modul().Wert(name, id, quiet, u"ISolar::get()");
}

void ISolar::set(const CTsmString& name, TKorvexDatenID id, const CTsmVariant& value, bool flush)
{
    // Comes before the record is touched, so nothing is changed or saved while the module is not
    // loaded.
    modul().Pruefe(u"ISolar::set()");
    IModulDaten& daten = IModulDaten::get(u"ISolar::set()");
    // A reference into the record: the assignment below changes the record itself, and save then
    // receives the value as the record holds it.
    CTsmwert& wert = daten.getWerte(name).get(id);
    wert = value;
    daten.save(name, id, wert, flush);
    // The module is told last, when the record is already changed and handed to save. An error
    // from here on does not take that back.
    if (id == DID_SolKollBez) {
        CTsmString names;
        AddStringParam(name, names);
        // Both wrappers are named locals because the call receives pointers into them, and they
        // must live until it returns.
        fw::ModuleText namesBlock(names);
        fw::ModuleValue modulWert;
        CModulSchnittstelle::ToModulWert(value, modulWert);
        auto fn = reinterpret_cast<TsmSolarSetFunc>(modul().Einsprung(3));
        if (!fn(namesBlock.block(), static_cast<uint32_t>(id), modulWert.value(), flush ? 1 : 0))
            ThrowModulFehler(txt::SolarInterfaceError);
    }
}

void ISolar::SaveDaten(const CTsmString& name)
{
    modul().SpeichereDaten(name, u"ISolar::SaveDaten()");
}

void ISolar::reset(const CTsmString& name)
{
    modul().SetzeDatenZurueck(name, u"ISolar::reset()");
    // Saves only after a reset that did not throw.
    SaveDaten(name);
}

unsigned int ISolar::GetTauscherVerluste(const CTsmString& name, uint16_t destination)
{
    modul().Pruefe(u"ISolar::GetTauscherVerluste");
    TKorvexDatenID id;
    switch (destination) {
    case 1:
        id = DID_SolTauschVerlust;
        break;
    case 2:
        id = DID_SolTauschVerlustH;
        break;
    case 3:
        id = DID_SolTauschVerlustE;
        break;
    default:
        // Throws, so id has been set whenever the read below is reached. Destination 2, for
        // example, reads DID_SolTauschVerlustH.
        ThrowFehler(txt::SwitchWrong, u"ISolar::GetTauscherVerluste", 0);
    }
    return get(name, id, false).GetUIntVal();
}

// Prefers the temperature the module gives for ground gains (destination 3) in that month, and
// falls back to the ground exchanger value of the record when none is entered.
int ISolar::GetErdEinspeiseTemp(const CTsmString& name, uint16_t month)
{
    modul().Pruefe(u"ISolar::GetErdEinspeiseTemp");
    // Months count from 0, so 11 is December and 12 is refused before the module is asked.
    if (month >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"ISolar::GetErdEinspeiseTemp(P1)", 0);
    CSolareGewinne gains(1);
    GetSolareGewinne(name, 3, gains);
    if (gains.IstTempEingetragen(month)) {
        const float temp = gains.GetGewinnTemp(month);
        // A temperature no whole number can hold is an answer the module must not give.
        if (!(std::fabs(temp) < 2147483520.0f))
            ThrowModulFehler(txt::SolarInterfaceError, u"ISolar::GetErdEinspeiseTemp");
        // Cuts off the fraction towards zero: 12.7 gives 12 and -3.5 gives -3.
        return static_cast<int>(temp);
    }
    return static_cast<int>(get(name, DID_SolTauschVerlustE, false).GetUIntVal());
}

void ISolar::AddULongParam(uint32_t value, CTsmString& args)
{
    CModulSchnittstelle::AddULongParam(value, args);
}

void ISolar::AddStringParam(const CTsmString& text, CTsmString& args)
{
    CModulSchnittstelle::AddStringParam(text, args);
}

bool ISolar::NextParam(CTsmString& rest, CTsmString& field)
{
    return CModulSchnittstelle::NextParam(rest, field);
}
