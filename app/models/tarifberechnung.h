#pragma once

// The blocking-factor formula of a tariff: how much more a heat pump must deliver in its free
// hours when the utility may switch it off for some hours a day.
class CTarifBerechnung {
public:
    CTarifBerechnung() = default;
    virtual ~CTarifBerechnung() = default;

    // 24 / (24 - h) with blocking every day, else weighted with the five weekdays
    // (f x 0.714 + 0.286). 24 hours or more raise the plain error.
    static float GetSperrzeitFaktor(float sperrStunden, bool jedenTag);
};
