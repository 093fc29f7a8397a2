#pragma once

#include <app/frame/ergebnisanzeige.h>

// The result windows of the project document: the cost comparison sheet with its operating-cost,
// economic and heating-system pages, and the pictures of the house's and the heat source's results
// rendered from their hidden dialogs.
class CErgebnisDialoge : public IErgebnisAnzeige {
public:
    void ZeigeKostenvergleich(CKorvexDoc& doc, const SVergleichsDaten& daten, const CTsmString& ordner,
                              CTsmString& name, int modus) override;
    bool SpeichereHausGrafik(CKorvexDoc& doc, const CTsmString& ordner, CTsmString& name) override;
    bool SpeichereQuellenGrafik(CKorvexDoc& doc, const CTsmString& ordner, CTsmString& name,
                                bool ersteGrafik) override;
};
