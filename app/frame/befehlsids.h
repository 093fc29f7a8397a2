#pragma once

// The program's commands by id: the menus' entries, their keys and prompts, and the buttons that
// run a command. Help (F1) is the framework's fw::ID_HELP.
enum TBefehlID : int {
    // The file menu.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_PROJEKT_KOPIEREN = 32815,
    // The recent projects; the first is "Last project" while there is none.
    ID_FILE_MRU_FIRST = 57616,
    ID_FILE_MRU_LAST = 57619,
    ID_APP_EXIT = 57665,

    // The project menu: the data sheet, and each data page of the project on its own.
    ID_PROJEKT_BEARBEITEN = 32844,
    ID_PROJEKTDATEN = 32845,
    ID_GEBAEUDEDATEN = 32846,
    ID_WARMWASSERDATEN = 32847,
    ID_SOLARDATEN = 32848,
    ID_WQUELLE1 = 32849,
    ID_WQUELLE2 = 32781,
    ID_KUEHLUNG = 32850, // cooling has a prompt but no page: never in the menu, always disabled

    // The view menu: the status bar, the project's window, the results.
    ID_VIEW_STATUS_BAR = 59393,
    ID_PROJEKTINFO = 32785,
    ID_HAUSERGEBNISSE = 32851,
    ID_QUELLENERGEBNISSE = 32852,
    ID_JAHRESAUSWERTUNG = 32853,
    ID_PRIMAERENERGIE = 32814, // the plant expenditure factor

    // The extras: design, cost comparison and report of the project, the options and the user
    // database.
    ID_DIMENSIONIEREN = 32854,
    ID_HEIZKOSTENVERGLEICH = 32855,
    ID_REPORT_ERSTELLEN = 32856,
    ID_OPTIONEN = 32830,
    ID_REPORTS_ANZEIGEN = 32842,
    ID_DATEN_SICHERN = 32831, // backup and restore
    ID_KOMPONENTEN_LOESCHEN = 32840,
    ID_EXPORT = 32858,
    ID_IMPORT = 32863,

    // The master data: the components and the maintenance of the program database.
    ID_WPUMPEN = 32834,
    ID_TARIFE = 32835,
    ID_NEUE_WPUMPE = 32832,
    ID_NEUER_TARIF = 32833,
    ID_BODENARTEN = 32836,
    ID_ERDREICHTEMPERATUREN = 32837,
    ID_KLIMAORTE = 32839,
    ID_WETTERDATEN = 32838,
    ID_SONNENSTUNDEN = 32825,
    ID_BENUTZERINFO = 32843,

    // The window menu.
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    // The open project windows, in the order they were opened: one command each.
    ID_WINDOW_FIRST_CHILD = 65280,
    ID_WINDOW_LAST_CHILD = 65535,

    // The help menu and the other ways to ask for help: all show the contents.
    ID_HILFE_DURCHSUCHEN = 32841,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669, // Shift+F1
    ID_DEFAULT_HELP = 57671,
    ID_APP_ABOUT = 57664,
};
