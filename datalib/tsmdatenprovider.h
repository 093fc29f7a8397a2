#pragma once

#include "korvexdatenid.h"
#include "korvexlistid.h"
#include "tsmdb.h"
#include "tsmstring.h"
#include "tsmstringarray.h"
#include "tsmwert.h"
#include "tsmwerteliste.h"
#include "tsmwertfabrik.h"

#include <QList>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

class IDatenConsumer;

// The data of a solar collector ("daten") or a photovoltaic module ("datenpv").
struct structKollDaten {
    float fKollWert1 = 0;
    float fKollWert2 = 0;
    float fPvWert1 = 0;
    uint32_t uPvWert2 = 0;
};

// The one entry through which models and pages load and save their data. It fills records by
// section name and keeps one record per section for the life of the program, reads and writes
// the single values of places that stand outside any record, builds the name lists of the list
// kinds with their country and postal-code filters, and knows the countries.
class CTsmdatenProvider {
public:
    virtual ~CTsmdatenProvider();
    CTsmdatenProvider(const CTsmdatenProvider&) = delete;
    CTsmdatenProvider& operator=(const CTsmdatenProvider&) = delete;

    // The provider, created on first use.
    static CTsmdatenProvider& get();
    // Frees every cached record and deletes the provider; the next get creates a new one. The
    // provider must not be used after this call.
    void remove();
    // The user's language and region, for the value factory.
    void initGlobalVars(TUserLangID lang);

    // Fills the consumer with the values of its data ids from the section's cached record.
    void fill(IDatenConsumer& consumer, const CTsmString& section);
    // The value of the id in the section's cached record, as fill gives it to a consumer: read
    // from the files when the record has none yet. An empty section is library error 0.
    CTsmwert& getRecordWert(const CTsmString& section, TKorvexDatenID id);
    // The cached record of the section; none: library error 0.
    CTsmwerteListe& getWerte(const CTsmString& section);
    // Every value of the cached record back to its original; none: library error 0.
    void resetWerte(const CTsmString& section);
    void freeWerteListe(const CTsmString& section);
    void freeWerteListen();
    // Writes every value of the record under its name; flush then writes the file.
    void save(const CTsmwerteListe& record, int flush);
    // Writes one persistent value; the value's original becomes its current value.
    void save(const CTsmString& section, TKorvexDatenID id, CTsmwert& value, int flush);
    // Writes the write target to its own file.
    void persist();
    // Whether the section holds a source-medium index (only id 261 may be asked).
    bool istWertVorhanden(const CTsmString& section, TKorvexDatenID id);

    // The single values of places and records outside the record cache.
    CTsmwert getWert(const CTsmString& name, TKorvexDatenID id);
    void saveWert(const CTsmString& name, TKorvexDatenID id, CTsmwert& value);

    // The names of the list kind: library and user data with bibo, else the write target's;
    // with a filter only the names it holds; with onlyShown only the places shown in lists.
    void getListe(CTsmStringArray& names, TKorvexListID kind, int bibo, const CTsmStringArray* filter,
                  int onlyShown);
    // As above; places only of the country ("alle": all, "sonst": none of the known countries)
    // and, for a digit 0 to 9, only those whose postal code begins with it.
    void getListe(CTsmStringArray& names, TKorvexListID kind, const CTsmString& landKuerzel, int plzZiffer,
                  int bibo, const CTsmStringArray* filter, int onlyShown);
    // As above with a postal code: places whose code begins with it or with its "x" patterns.
    void getListe(CTsmStringArray& names, TKorvexListID kind, const CTsmString& landKuerzel,
                  const CTsmString& plz, int bibo, const CTsmStringArray* filter, int onlyShown);
    // Adds the name to the kind's list and writes the file.
    void addToListe(TKorvexListID kind, const CTsmString& name);

    // The countries of the "Laender" list (code#name#short code) of library and user data.
    void getKlimaLaender(CTsmStringArray& names, QList<uint32_t>& codes, CTsmStringArray& kuerzel,
                         const CTsmStringArray* filter);
    // 99 "alle", 0 "sonst", else the listed country's short code or empty.
    CTsmString getLandKuerzel(uint32_t code);
    // The short code of the first listed country whose "(code)" the name holds; "sonst" if none.
    CTsmString getLandKuerzel(const CTsmString& place);
    // Whether the place lies in the country of the fixed number 1 to 37.
    bool isInThisCountry(const CTsmString& place, uint32_t country);
    bool isNordicCountry(const CTsmString& place);
    bool isCoolingCountry(const CTsmString& place) const { return true; }
    // The postal code of a place: from its first digit to the first blank or "_" after it.
    bool getPLZvonOrt(const CTsmString& place, CTsmString& plz) const;

    // The fixed cooling and solar figures.
    void getKuehlDaten(const CTsmString& place, float& temperature, uint32_t& hours) const;
    bool getKuehlMonatsdaten(const CTsmString& place, std::array<float, 12>& values) const;
    float getKuehlKorrekturStandort(const CTsmString& place) const;
    float getJahresKuehlStunden(const CTsmString& place) const;
    CTsmString getKuehlortLand(const CTsmString& place);
    void getSolarDaten(const CTsmString& place, float& value) const { value = 1.0f; }
    void getPvDaten(const CTsmString& place, float& value) const { value = 1.0f; }

    // The two numbers of a collector's "daten" and of a module's "datenpv".
    void getKollektorDaten(const CTsmString& name, structKollDaten& daten);
    void getKollektorDatenPv(const CTsmString& name, structKollDaten& daten);

    // The fixed short code of the country number 1 to 37; "XXX" for any other number.
    static CTsmString fixedLandKuerzel(uint32_t country);

private:
    CTsmdatenProvider();

    // The value of the id in the cached record, read from the files when the record has none.
    std::shared_ptr<CTsmwert> getOrCreateWert(CTsmwerteListe& record, TKorvexDatenID id);
    CTsmwerteListe& cachedRecord(const CTsmString& section);
    // Writes a persistent value without flushing; the original becomes the current value.
    void saveWertIntern(const CTsmString& section, TKorvexDatenID id, CTsmwert& value);

    struct NamensHash {
        size_t operator()(const CTsmString& name) const noexcept { return qHash(name); }
    };
    // Section name to record, compared exactly.
    std::unordered_map<CTsmString, std::unique_ptr<CTsmwerteListe>, NamensHash> m_mapWerte;
    CTsmwertFabrik m_Fabrik;
    CTsmdb m_Db;
};
