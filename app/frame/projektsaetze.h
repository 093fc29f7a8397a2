#pragma once

#include "projektmodelle.h"

#include <functional>
#include <vector>

class CHaus2;
class CKombiWQuelle2;
class CProjekt2;
class CTarif2;
class CTsmString;
class IDatenConsumer;

// The records of one project as a whole: its copy under a new name, and the saving or discarding of
// every record and of the solar and photovoltaic modules' data at once.
class CProjektSaetze {
public:
    explicit CProjektSaetze(const SProjektModelle& modelle);

    // The house, tariff and project records that are loaded.
    std::vector<IDatenConsumer*> Saetze();
    // Writes the project's records under the new name and lists them, the project last; false with
    // a box when a name the copy needs is taken (nothing is written then).
    bool Kopiere(const CTsmString& neu);
    // Every record back to what was last read or written.
    void Zuruecksetzen();
    // Every record that holds a change; a tariff of the program database only in maintenance (asked
    // of wartung when such a tariff holds a change).
    void Speichern(const std::function<bool()>& wartung);
    // The solar and photovoltaic modules' data of the project back to the stored, or saved.
    void ModuleZuruecksetzen();
    void ModuleSpeichern();

private:
    CProjekt2& m_projekt;
    CHaus2& m_haus;
    CKombiWQuelle2& m_kombiWQuelle;
    CTarif2& m_tarif;
};
