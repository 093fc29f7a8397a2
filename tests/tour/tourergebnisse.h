#pragma once

class Tour;

// The steps of a calculated project: its result dialogs, the comparison of heating costs, the
// design assistant and the report.
void TourErgebnisse(Tour& t);
void TourVergleich(Tour& t);
void TourAuslegung(Tour& t);
void TourBericht(Tour& t);
