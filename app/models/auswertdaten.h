#pragma once

// The yearly results of a project's evaluation, summed from its twelve months. Energies in kWh,
// times in h. The numbers without a name (13, 15 to 19) keep their places; the evaluation leaves
// them at 0, the yearly results and the report may read them.
class CAuswertDaten {
public:
    CAuswertDaten();
    virtual ~CAuswertDaten();

    // Every number 0, both flags false.
    void Reset();
    // All numbers and both flags of the other record.
    void Copy(const CAuswertDaten& other);

    float HeizQuellenEnergieJahr;
    float WWQuellenEnergieJahr;
    float HeizLaufzeitJahr;
    float WWLaufzeitJahr;
    float HeizElEnergieJahr;
    float WWElEnergieJahr;
    float HeizWaermeWP; // heating heat without the additional generator
    float WWWaermeWP;   // hot-water heat without the additional generator
    float HeizWaermeZE; // heating heat of the additional generator
    float WWWaermeZE;   // hot-water heat of the additional generator
    float StromQuellenpumpe;
    float StromHeizungspumpe;
    float Zahl13;
    float StromAbtauen;
    float Zahl15;
    float Zahl16;
    float Zahl17;
    float Zahl18;
    float Zahl19;
    float SolarHeizJahr;
    float SolarWWJahr;
    float SolarErdreichJahr;
    float KuehlGewinnJahr;
    float AbluftGewinnJahr;
    float AbtauenGeschaetzt; // 2.5 % of the heat without the additional generator
    float SolarAlsQuelleJahr;
    bool AVE; // the heat pump defrosts on its own electricity
    bool VSE; // the source pump's electricity is in the heat pump's
};
