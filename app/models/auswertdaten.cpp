/*
 * Clears and copies the record of yearly results field by field. The class gives its fields no
 * initial values, so the constructor relies on Reset to define them all. Both methods name the
 * fields one by one, so a field added to the class needs a line in each.
 */
#include "app/models/auswertdaten.h"

CAuswertDaten::CAuswertDaten()
{
    Reset();
}

CAuswertDaten::~CAuswertDaten() = default;

// Brings a used record back to its state after construction. A field left out here would keep its
// old value, or an undefined one in a new object.
void CAuswertDaten::Reset()
{
    HeizQuellenEnergieJahr = 0.0f;
    WWQuellenEnergieJahr = 0.0f;
    HeizLaufzeitJahr = 0.0f;
    WWLaufzeitJahr = 0.0f;
    HeizElEnergieJahr = 0.0f;
    WWElEnergieJahr = 0.0f;
    HeizWaermeWP = 0.0f;
    WWWaermeWP = 0.0f;
    HeizWaermeZE = 0.0f;
    WWWaermeZE = 0.0f;
    StromQuellenpumpe = 0.0f;
    StromHeizungspumpe = 0.0f;
    Zahl13 = 0.0f;
    StromAbtauen = 0.0f;
    Zahl15 = 0.0f;
    Zahl16 = 0.0f;
    Zahl17 = 0.0f;
    Zahl18 = 0.0f;
    Zahl19 = 0.0f;
    SolarHeizJahr = 0.0f;
    SolarWWJahr = 0.0f;
    SolarErdreichJahr = 0.0f;
    KuehlGewinnJahr = 0.0f;
    AbluftGewinnJahr = 0.0f;
    AbtauenGeschaetzt = 0.0f;
    SolarAlsQuelleJahr = 0.0f;
    AVE = false;
    VSE = false;
}

// Overwrites the whole record without a Reset before it. Copying a record onto itself changes
// nothing.
void CAuswertDaten::Copy(const CAuswertDaten& other)
{
    HeizQuellenEnergieJahr = other.HeizQuellenEnergieJahr;
    WWQuellenEnergieJahr = other.WWQuellenEnergieJahr;
    HeizLaufzeitJahr = other.HeizLaufzeitJahr;
    WWLaufzeitJahr = other.WWLaufzeitJahr;
    HeizElEnergieJahr = other.HeizElEnergieJahr;
    WWElEnergieJahr = other.WWElEnergieJahr;
    HeizWaermeWP = other.HeizWaermeWP;
    WWWaermeWP = other.WWWaermeWP;
    HeizWaermeZE = other.HeizWaermeZE;
    WWWaermeZE = other.WWWaermeZE;
    StromQuellenpumpe = other.StromQuellenpumpe;
    StromHeizungspumpe = other.StromHeizungspumpe;
    Zahl13 = other.Zahl13;
    StromAbtauen = other.StromAbtauen;
    Zahl15 = other.Zahl15;
    Zahl16 = other.Zahl16;
    Zahl17 = other.Zahl17;
    Zahl18 = other.Zahl18;
    Zahl19 = other.Zahl19;
    SolarHeizJahr = other.SolarHeizJahr;
    SolarWWJahr = other.SolarWWJahr;
    SolarErdreichJahr = other.SolarErdreichJahr;
    KuehlGewinnJahr = other.KuehlGewinnJahr;
    AbluftGewinnJahr = other.AbluftGewinnJahr;
    AbtauenGeschaetzt = other.AbtauenGeschaetzt;
    SolarAlsQuelleJahr = other.SolarAlsQuelleJahr;
    AVE = other.AVE;
    VSE = other.VSE;
}
