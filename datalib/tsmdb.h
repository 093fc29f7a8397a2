#pragma once

#include "tsmstring.h"

class CTsmwert;

// The data provider's store layer: one typed value by section and key through the library's
// facade, and the write target written to its own file.
class CTsmdb {
public:
    virtual ~CTsmdb() = default;

    void init() {}
    // IGlobal::readWert: the value from the write target, the library, else its default.
    void readWert(const CTsmString& section, const CTsmString& key, CTsmwert& value);
    // IGlobal::writeWert into the write target.
    void writeWert(const CTsmString& section, const CTsmString& key, const CTsmwert& value, int flush);
    // Writes the write target to its own file.
    void makePersistent();
};
