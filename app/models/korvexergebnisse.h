#pragma once

// The monthly results of a project's evaluation: twelve values a quantity (index 0 = January),
// each the copy of the evaluation engine's array of the same name.
class CKorvexErgebnisse {
public:
    CKorvexErgebnisse();
    virtual ~CKorvexErgebnisse();

    // Every value 0.
    void Reset();

    float QuellenLeistung[12];    // kW, heat pump's source output
    float HeizLeistung[12];       // kW, heat pump's heating output
    float ElLeistung[12];         // kW, heat pump's electrical input
    float QuellenTemp1[12];       // °C, first source
    float QuellenTemp2[12];       // °C, second source
    float UngestoerteTemp1[12];   // °C, undisturbed temperature of the first source
    float UngestoerteTemp2[12];   // °C, of the second source
    float SoleTemp[12];           // °C, effective source inlet (brine) temperature
    float WWMonatsEnergie[12];    // kWh, hot-water energy
    float WWElEnergie[12];        // kWh, heat pump's electrical energy for hot water
    float WWZusatzEnergie[12];    // kWh, hot water of the additional heat generator
    float WWQuellenEnergie[12];   // kWh, source energy for hot water
    float WWLaufzeit[12];         // h, heat pump's running time for hot water
    float HeizBedarf[12];         // kW, mean heating demand
    float HeizBedarfOhneZE[12];   // kW, the part covered without the additional generator
    float HeizQuellenEnergie[12]; // kWh, source energy for heating
    float HeizLaufzeit[12];       // h, heat pump's running time for heating
    float HeizElEnergie[12];      // kWh, heat pump's electrical energy for heating
    float SolarWWGedeckt[12];     // kWh, hot water covered by solar
    float SolarHeizGedeckt[12];   // kWh, heating covered by solar
    float SolarInQuelle1[12];     // kWh, solar heat into the first source's ground
    float SolarInQuelle2[12];     // kWh, into the second source's ground
    float KuehlGewinn[12];        // kWh, cooling gain (always 0)
    float AbluftGewinn[12];       // kWh, exhaust-air gain (always 0)
    float SolarAlsQuelle[12];     // kWh, solar heat taken up directly by the heat pump
};
