#pragma once

#include <datalib/tsmstring.h>

#include <memory>

class CKorvexDoc;

// What the project document hands the cost comparison: the heat pump's yearly figures and the
// flags of the project.
struct SVergleichsDaten {
    int summe = 0;
    int wpKosten = 0;
    int zweiterKosten = 0;
    bool solar = false;
    bool warmwasser = false;
    bool heizung = false;
    int betriebsweise = 1;
    int zweiterET = 0;
    int wpTyp = 0;
    unsigned int zahl17 = 0;
    float zweiterEnergie = 0.0f;
    float solarHeizung = 0.0f;
    float solarWasser = 0.0f;
};

// The result windows that the project document opens but the pages library defines: the cost
// comparison, and the pictures of the results that reports take from hidden result dialogs. The
// pages library sets the instance at start-up.
class IErgebnisAnzeige {
public:
    virtual ~IErgebnisAnzeige() = default;

    // The comparison sheet for an empty folder; else the hidden comparison pages write the
    // picture of the mode beside the report (1 operating costs, 2 economic comparison; 0 and 3
    // none) or show a chart (-1 operating costs, -2 economic comparison); name receives the
    // picture's file name.
    virtual void ZeigeKostenvergleich(CKorvexDoc& doc, const SVergleichsDaten& daten,
                                      const CTsmString& ordner, CTsmString& name, int modus) = 0;
    // The picture of the house's results written into the folder; name receives its file name.
    // False when it was not written.
    virtual bool SpeichereHausGrafik(CKorvexDoc& doc, const CTsmString& ordner, CTsmString& name) = 0;
    // The first or the second picture of the heat source's results, the same way.
    virtual bool SpeichereQuellenGrafik(CKorvexDoc& doc, const CTsmString& ordner, CTsmString& name,
                                        bool ersteGrafik) = 0;

    static void setInstance(std::unique_ptr<IErgebnisAnzeige> anzeige);
    // The instance; error 3101 ("Object not initialized") when none is set.
    static IErgebnisAnzeige& get();
};
