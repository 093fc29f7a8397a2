#pragma once

#include <datalib/tsmstring.h>

// Physical properties of the heat-transfer fluid of a heat source (water with antifreeze) by
// the fluid's name, its concentration in whole percent and the temperature in °C. Results:
// density kg/m³, kinematic viscosity mm²/s, specific heat capacity kJ/(kg·K), thermal
// conductivity W/(m·K).
class CFSMdaten {
public:
    static float getDichte(const CTsmString& name, unsigned int konz, float temp);
    static float getKinViskos(const CTsmString& name, unsigned int konz, float temp);
    static float getSpezWaerme(const CTsmString& name, unsigned int konz, float temp);
    static float getWaermeleit(const CTsmString& name, unsigned int konz, float temp);

    // The fluid kind by the name: 0 for text 3812 ("Monoethylenglycol"), 2 for text 6097, 1 else.
    static int GetFSMArt(const CTsmString& name);

    // The property tables of kind 2: rows -20, -10, 0, 10 and 20 °C, columns 50, 40, 30 and 20 %.
    using Tabelle = float[5][4];

private:
    CFSMdaten() = default;

    static float DichteArt0(float c, float t);
    static float KinViskosArt0(float c, float t);
    static float SpezWaermeArt0(float c, float t);
    static float WaermeleitArt0(float c, float t);
    static float DichteArt1(float c, float t);
    static float KinViskosArt1(float c, float t);
    static float SpezWaermeArt1(float c, float t);
    static float WaermeleitArt1(float c, float t);
    static float DichteTabelle(float c, float t);
    static float KinViskosTabelle(float c, float t);
    static float SpezWaermeTabelle(float c, float t);
    static float WaermeleitTabelle(float c, float t);
    // Linear over the concentration in each of the two rows of the band, then over the
    // temperature; outside the table the outermost band extrapolates.
    static float TabellenWert(const Tabelle& table, float c, float t);
};
