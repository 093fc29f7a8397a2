#pragma once

#include <datalib/korvexdatenid.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmstringarray.h>

#include <cstdint>
#include <memory>
#include <vector>

class CSolareGewinne;
class CTsmVariant;
class CTsmwert;

// One row of collector yields: the mean collector temperature [°C] and the yields of January to
// December.
struct TKollektorErtrag {
    uint16_t wTemp = 0;
    float fErtrag[12] = {};
};
// Rows of collector yields; the array owns them.
using CKollektorErtragArray = std::vector<std::unique_ptr<TKollektorErtrag>>;

// The proxy of the solar-thermal module "tsmsolar.so": solar systems and collectors by name,
// their monthly gains and collector yields, and typed access to a solar system's record (through
// IModulDaten). Every operation needs the module; without it error 3487 names the operation.
// Solar destinations: 1 hot water, 2 heating, 3 ground.
class ISolar {
public:
    static constexpr const char16_t* kDateiName = u"tsmsolar.so";

    // Loads the module (init command 11 with the resource host).
    static void LoadModule();
    // All three entry points are there.
    static bool IstGeladen();
    // "?" until the module is loaded.
    static const CTsmString& GetVersion();

    static void InitSolarAnlage(const CTsmString& name);
    static void InitKollektor(const CTsmString& name);
    // Field i of the answer ("temperature#gain#") becomes month i of gains; a thirteenth field
    // raises the month error of the gains record.
    static void GetSolareGewinne(const CTsmString& name, uint16_t destination, CSolareGewinne& gains);
    static void SetSolareGewinne(const CTsmString& name, uint16_t destination, const CSolareGewinne& gains);
    // Field i of the answer is month i's yield at the temperature.
    static void GetKollektorErtraege(const CTsmString& name, unsigned int temperature, CSolareGewinne& gains);
    // Empties rows, then reads groups of thirteen fields: temperature and twelve yields.
    static void GetKollektorErtraege(const CTsmString& name, CKollektorErtragArray& rows);
    static void SetKollektorErtraege(const CTsmString& name, const CTsmStringArray& rows);
    static void SaveDatenAs(const CTsmString& oldName, const CTsmString& newName);

    // The value id of the solar system's record.
    static CTsmwert& get(const CTsmString& name, TKorvexDatenID id, bool quiet = false);
    // Sets and saves the value; the collector's name (38) is also passed to the module.
    static void set(const CTsmString& name, TKorvexDatenID id, const CTsmVariant& value, bool flush);
    static void SaveDaten(const CTsmString& name);
    static void reset(const CTsmString& name);
    // The heat-exchanger loss [K] of destination 1, 2 or 3 (values 24, 26, 28); else error 3162.
    static unsigned int GetTauscherVerluste(const CTsmString& name, uint16_t destination);
    // The temperature at which solar heat goes into the ground in the month (0 to 11).
    static int GetErdEinspeiseTemp(const CTsmString& name, uint16_t month);

    static void AddULongParam(uint32_t value, CTsmString& args);
    static void AddStringParam(const CTsmString& text, CTsmString& args);
    static bool NextParam(CTsmString& rest, CTsmString& field);

private:
    ISolar() = default;
};
