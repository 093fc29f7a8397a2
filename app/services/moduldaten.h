#pragma once

#include <datalib/korvexdatenid.h>
#include <datalib/tsmstring.h>

class CTsmwert;
class CTsmwerteListe;

// The record access of the data provider that the solar and photovoltaic proxies use: the
// cached record of a section, resetting it, and saving it or one of its values. The program
// sets the instance once the data provider exists; the tests set a fake.
class IModulDaten {
public:
    virtual ~IModulDaten() = default;

    // The cached record of the section.
    virtual CTsmwerteListe& getWerte(const CTsmString& section) = 0;
    // Every value of the cached record back to the value it was read with.
    virtual void resetWerte(const CTsmString& section) = 0;
    // Writes every value of the record under its name; flush writes the file at once.
    virtual void save(const CTsmwerteListe& record, bool flush) = 0;
    // Writes one value of the section; flush writes the file at once.
    virtual void save(const CTsmString& section, TKorvexDatenID id, CTsmwert& value, bool flush) = 0;

    // The instance in use; null until one is set.
    static IModulDaten* instance();
    static void setInstance(IModulDaten* daten);
    // The instance; error 3101 ("Object not initialized") with the label when there is none.
    static IModulDaten& get(const char16_t* label);
};
