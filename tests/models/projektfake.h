#pragma once

#include <app/models/haus2.h>
#include <app/services/wpdokument.h>

#include <datalib/datenconsumer.h>
#include <datalib/korvexdatenid.h>

#include <initializer_list>

namespace modeltest {

// A project's record as the evaluation binds it: the names of its components (house, heat pump,
// heat source, tariff, solar system) and the evaporator's temperature difference.
class ProjektRecord : public IDatenConsumer {
public:
    void GetDatenIDs(CWordArray& ids) override
    {
        for (const TKorvexDatenID id :
             {DID_Haus, DID_WPumpe, DID_WQuelle, DID_Tarif, DID_Solar, DID_TempDiffVerdampf2})
            ids << id;
    }
    void init(CTsmwerteListe& record) override { m_Werte = record; }
    CTsmString name(TKorvexDatenID id) const { return m_Werte.get(id).GetStringVal(); }
};

// The active project document as an inverter heat pump asks it: the house's heating demand.
class FakeDokument : public IWPDokument {
public:
    float GetAbluftVolumenstrom() override { return 150.0f; }
    float MomHeizbedarf(uint16_t month) override
    {
        float out = 0.0f;
        if (haus)
            haus->MomHeizbedarf(month, out, true);
        return out;
    }
    CHaus2* haus = nullptr;
};

} // namespace modeltest
