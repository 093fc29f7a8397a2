#pragma once

#include <datalib/tsmstring.h>

// The registry of component names: a new component's name goes into the list of its kind.
class CTsmcompManager {
public:
    // Enters the name into the data provider's list of the component kind (0 to 13 and 16; the
    // numbering of new objects) and writes the list. Kinds 14, 15 and above 16: error 3162.
    static void add(unsigned int kind, const CTsmString& name);
};
