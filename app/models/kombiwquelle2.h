#pragma once

#include "wquelle2.h"

#include <datalib/datenconsumer.h>
#include <datalib/tsmstring.h>

#include <map>
#include <memory>

// A project's heat source: a record naming one or two heat sources (values 295 and 355) and
// owning their models. The sources are named after the record: "X_(1)" and "X_(2)" for a record
// "X". An older single heat-source record (it holds value 261 itself) is its own only source.
// The first source carries the project's operating mode and design-point temperature, so the
// operating-mode questions are answered here.
class CKombiWQuelle2 : public IDatenConsumer {
public:
    CKombiWQuelle2() = default;
    ~CKombiWQuelle2() override;

    void GetDatenIDs(CWordArray& ids) override;
    // Takes the record and loads its sources. A record without values raises error 3105; every
    // failure ends in error 3101 with the record's name.
    void init(CTsmwerteListe& record) override;
    bool IstInitialisiert() const;
    // The number of sources held (0, 1 or 2).
    int GetCount() const { return static_cast<int>(m_mapWQuellen.size()); }

    // Loads the sources the record names (or the record itself in the single-record layout).
    void LadeWQuellen();
    // Deletes every source and empties values 295 and 355.
    void RemoveAll();
    // The source named "_(1)" (else the first of the map); error 3122 without one.
    CWQuelle2* GetErsteWQuelle();
    // The source named "_(2)"; error 3122 without two sources, in the single-record layout, or
    // without a "_(2)" source.
    CWQuelle2* GetZweiteWQuelle();
    // The source "_(n)" (n 1 or 2) or null.
    CWQuelle2* FindWQuelle(int n);
    // The name and value id of source index (0: the next free one) for the base name.
    void GetWQuellenName(CTsmString& name, TKorvexDatenID& id, const CTsmString& base, int index);
    // Whether a second source may be added: not in the single-record layout, at most one source,
    // and a first source of kind 0, 1 or 4.
    bool KannWQuelleZufuegen();
    // Adds the next source, named after the record, and saves; error 3346 when none may be
    // added.
    void AddWQuelle();
    // Puts the source into the map under the key; the map owns it (a source held under the key
    // before is deleted).
    void SetWQuelle(const CTsmString& key, CWQuelle2* source);
    void checkInit();

    // Saves the record and both sources.
    void SaveWerte();
    // Resets and saves both sources; the record itself is untouched.
    void ResetWerte();
    // Saves the record and its sources under the new name ("N", "N_(1)", "N_(2)"); the model
    // stays bound to its own records.
    void SaveAs(const CTsmString& newName);

    // The first source's design-point temperature (value 284).
    int GetDimPunktTemp();
    // The operating mode of the first source (value 283).
    bool IstMonoEnergetisch();
    bool IstBiValent();
    bool IstMonoValent();
    bool IstMonoBiParallel();
    bool IstMonoBiAlternativ();
    bool IstMitRLanhebung();

    // Stores the design assistant's choice in the first source (only in design mode). flag is
    // not used.
    void SetDimDaten(int kind, unsigned int probeLength, unsigned int count, float outerDiameter,
                     unsigned int area, unsigned int collectorLength, int mode, int designTemp, float spread,
                     float sourcePower, float heatPumpFlow, int heatPumpType, int flag, bool save);

private:
    void Pruefe(const char16_t* label) const;
    int Betriebsweise(const char16_t* label);
    CWQuelle2* Quelle(int n);

    int m_bEinzelWQuelle = 0;
    std::map<CTsmString, std::unique_ptr<CWQuelle2>> m_mapWQuellen;
};
