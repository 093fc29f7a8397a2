#pragma once

// What changed, as the project's views and data pages are told of it (the documents' update
// hints, the sheets' page updates and the options' broadcast).
enum class TUpdateHint : int {
    // A view's first update.
    Keine = 0,
    // A page saved a component (the kind the page reports); the project recalculates.
    Haus = 1,
    Tarif = 2,
    WQuelle = 3,
    WPumpe = 4,
    Warmwasser = 5,
    Projekt = 7,
    ProjektSeite = 8, // the project page saved: it reports ProjektSeite, then Projekt
    Solar = 9,
    // Between the pages of one sheet: the first source's second page saved the operating mode
    // into the record of the second source's second page.
    QuellenBetrieb = 5,
    // The project took another component, another collector or photovoltaic module, or note.
    HausGewechselt = 19,
    TarifGewechselt = 20,
    WQuelleGewechselt = 21,
    WPumpeGewechselt = 22,
    KollektorGewechselt = 23,
    Notiz = 24,
    AnzahlWP = 35, // the number of heat-pump units
    // The master data: a new tariff or heat pump, the soil types.
    NeuerTarif = 39,
    NeueWPumpe = 40,
    Bodenarten = 41,
    // The program options, by the page that changed them.
    OptionenFarben = 49,
    OptionenAllgemein = 50,
    OptionenBetriebskosten = 51, // the user-named energy carrier among them
    OptionenWirtschaft = 52,
    // The project's cost data: operating costs, the economic comparison, the heating system.
    Betriebskosten = 60,
    Wirtschaft = 61,
    Heizsystem = 62,
    // Pages made, everything new.
    Alles = 70,
};

// A hint travels as its number where a signature still takes one, and back.
constexpr int hintNummer(TUpdateHint hint)
{
    return static_cast<int>(hint);
}
constexpr TUpdateHint toUpdateHint(int nummer)
{
    return static_cast<TUpdateHint>(nummer);
}
