#pragma once

class CKvxDatenPage;
class Tour;

// The solar gains of the solar page's system, opened by its button and closed unchanged.
void TourSolarGewinne(Tour& t, CKvxDatenPage* page);

// The steps of a calculated project: its result dialogs, the comparison of heating costs, the
// design assistant, the design test of its ground source and the report.
void TourErgebnisse(Tour& t);
void TourVergleich(Tour& t);
void TourAuslegung(Tour& t);
void TourAuslegungstest(Tour& t);
void TourBericht(Tour& t);
