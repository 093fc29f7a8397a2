#pragma once

class Tour;

// The maintenance of the program database, each a step of the tour.

// A group's entry exported into a library file of its own; the database stays as it was.
void TourExport(Tour& t);
// An export whose target is the program database is refused; the database stays as it was.
void TourExportAufDatenbank(Tour& t);
// A climate location with its weather, ground and sunshine links; OK without a change writes nothing.
void TourKlimaortVerknuepfungen(Tour& t);
// A component that nothing uses deleted, one that a project uses kept.
void TourKomponentenLoeschen(Tour& t);
// The user's company data, one value changed.
void TourBenutzerdaten(Tour& t);
// The about box and the files and modules it shows.
void TourModule(Tour& t);
// The backup of the database into the tour's own folder, after every other change; the tour's
// end restores it.
void TourSicherung(Tour& t);
// The restore of that backup, which ends the program.
void TourWiederherstellung(Tour& t);
