#pragma once

#include <app/controls/hinweislabel.h>
#include <datalib/korvexdatenid.h>

#include <cstddef>
#include <cstdint>

class CTsmString;
class CTsmwerteListe;
class QWidget;

// What the data pages and their dialogs share: the language texts of their controls, the hint
// labels and the whole numbers of their records.

// A control and the language text it shows; a group box gets a blank on each side.
struct SeitenText {
    int id;
    unsigned int textId;
    bool gruppe;
};

void SetzeTexte(QWidget* form, const SeitenText* texte, size_t anzahl);
template <size_t N> void SetzeTexte(QWidget* form, const SeitenText (&texte)[N])
{
    SetzeTexte(form, texte, N);
}

// Starts the program of the path; a missing file or folder, a file that cannot run and a start that
// failed are shown with the path.
void StarteProgramm(const CTsmString& pfad);

// The cached record of the project's heat source by its name; a combined source gives its first
// source. No name gives an empty record.
void LadeWQuelle(const CTsmString& name, CTsmwerteListe& liste);

// The record's value as an unsigned whole number (a float truncated, 0 when not finite).
uint32_t WertUnsigned(const CTsmwerteListe& liste, TKorvexDatenID id);
