#pragma once

#include <datalib/korvexdatenid.h>
#include <datalib/tsmstring.h>

#include <cstdint>

class CTsmwert;

// The proxy of the photovoltaic module "tsmpv.so": photovoltaic systems by name, and access to a
// system's record (through IModulDaten). Every operation needs the module; without it error
// 6509 names the operation. Also gives the name of the library's default photovoltaic component.
class IPv {
public:
    static constexpr const char16_t* kDateiName = u"tsmpv.so";

    // Loads the module (init command 1396 with the resource host) and sets the default component
    // name from texts 6530 and 3621.
    static void LoadModule();
    static bool IstGeladen();
    // "?" until the module is loaded.
    static const CTsmString& GetVersion();
    // Text 6530, "_" and text 3621; "?" while no module is loaded.
    static const CTsmString& GetDefaultPvName();

    static void InitPvAnlage(const CTsmString& name);
    static void SaveDatenAs(const CTsmString& oldName, const CTsmString& newName);

    static CTsmwert& get(const CTsmString& name, TKorvexDatenID id, bool quiet = false);
    static void SaveDaten(const CTsmString& name);
    static void reset(const CTsmString& name);

    static void AddULongParam(uint32_t value, CTsmString& args);
    static void AddStringParam(const CTsmString& text, CTsmString& args);

private:
    IPv() = default;
};
