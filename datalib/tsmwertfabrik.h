#pragma once

#include "korvexdatenid.h"
#include "tsmstring.h"
#include "tsmwert.h"

#include <cstdint>
#include <memory>
#include <vector>

// The user's language and region, as chosen at start-up.
enum TUserLangID : int32_t {
    USERLANG_DEUTSCHLAND = 0,
    USERLANG_OESTERREICH = 1,
    USERLANG_SCHWEIZ = 2,
    USERLANG_ENGLISCH = 3,
    USERLANG_IRLAND = 4,
    USERLANG_ITALIENISCH = 6,
};

// Creates the value of every data id with its type, default and persistence.
class CTsmwertFabrik {
public:
    CTsmwertFabrik() { init(); }
    virtual ~CTsmwertFabrik() = default;

    // Builds the standard soil name from the language table as it stands now.
    void init();
    // The user's language and region change nothing here.
    void init(TUserLangID lang) {}

    // A new value of the id, owned by the caller. An id without a value raises error 3162 and
    // allocates nothing.
    static std::unique_ptr<CTsmwert> createWert(TKorvexDatenID id);
    // The value of the id as createWert makes it, made once until init: a new value may be a copy
    // of it. An id without a value raises error 3162.
    static const CTsmwert& vorlage(TKorvexDatenID id);

    // The name of the library's standard soil kind: text 3620, "_", text 3621.
    static const CTsmString& standardSoilName() { return m_strStdBoden; }

private:
    static CTsmString m_strStdBoden;
    // By id, the value as vorlage made it first.
    static std::vector<std::unique_ptr<CTsmwert>> m_vorlagen;
};
