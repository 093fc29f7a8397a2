#pragma once

#include "moduldaten.h"

// The record access of the solar and photovoltaic proxies over the data provider: the program
// sets one as the IModulDaten instance once the data provider exists.
class CModulDatenProvider : public IModulDaten {
public:
    CTsmwerteListe& getWerte(const CTsmString& section) override;
    void resetWerte(const CTsmString& section) override;
    void save(const CTsmwerteListe& record, bool flush) override;
    void save(const CTsmString& section, TKorvexDatenID id, CTsmwert& value, bool flush) override;
};
