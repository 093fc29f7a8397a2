#pragma once

#include "wqdatenpage.h"

#include <app/controls/enablerdisabler.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmwerteliste.h>

#include <cstdint>

// The first page of a heat source: the kind of source, the soil layers under it, the situation of
// a horizontal collector, the collector's geometry, the water temperature of a ground-water
// source and whether the user gives the monthly source temperatures. It opens the design test of
// the source, the source-temperature dialog and the view of the soil values its layers give.
// In the design assistant it edits the soil alone and never writes the database.
class CWQ1Page : public CWQDatenPage {
    Q_OBJECT
public:
    static constexpr int IDD = 147;
    static constexpr int IDC_ART = 1088;
    static constexpr int IDC_ABSTAND = 1090;
    static constexpr int IDC_FLAECHE = 1091;
    static constexpr int IDC_LAENGE = 1092;
    static constexpr int IDC_LAENGE_TEXT = 1128; // the length's label: drill depth or total length
    static constexpr int IDC_RICHTUNG = 1122;
    static constexpr int IDC_KREISE = 1125;
    static constexpr int IDC_TEST = 1139;
    static constexpr int IDC_FEUCHTE = 1191;
    static constexpr int IDC_USERTEMP = 1199;
    static constexpr int IDC_WASSERTEMP = 1215;
    static constexpr int IDC_TEMPS = 1217;
    static constexpr int IDC_REIHE = 1439;
    static constexpr int IDC_BODENWERTE = 1672;
    static constexpr int IDC_REYNOLDS = 2210;
    // The depth and the soil list of each layer.
    static constexpr int kTiefenIds[4] = {5341, 5344, 5346, 5348};
    static constexpr int kBodenIds[4] = {5342, 5343, 5345, 5347};

    // ersteQuelle: the page of the project's first heat source (else of the second).
    CWQ1Page(bool ersteQuelle, bool wizard);

    int GetPageID() const override { return DPID_WQ1; }
    // The page edits the heat-source record of the name; the caption names the project.
    void Init(const CTsmString& name, const CTsmString& caption, const CTsmString& weiterer = {}) override;
    CTsmString GetPageTitle() override;
    void FillPageDaten(bool reload) override;
    bool SaveModifiedData() override;
    // Whether the input can be tested: a brine source needs a length of at least 1 m.
    bool CheckEingaben() override;
    // Offers a new soil type in the four soil lists.
    void AddBodenart(const CTsmString& name) override;
    bool OnSetActive() override;

    // The current input for the design test: area, length, DID_QES and DID_QEF (carried),
    // circuits, water temperature, circuits in series; kind, moisture, orientation; the soil
    // conductivity of the layers. Another id raises error 3162.
    void GetEingabe(TKorvexDatenID id, unsigned int& out);
    void GetEingabe(TKorvexDatenID id, int& out);
    void GetEingabe(TKorvexDatenID id, float& out);
    // The same in the type of each value.
    void GetEingabe(unsigned int id, CTsmVariant& out) override;

    static bool IstFlaechenBodenklasse(const CTsmString& name);
    static bool IstSondenBodenklasse(const CTsmString& name);

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void UpdateSpezMasze();
    void FuelleTiefenListen();
    void TiefenKette();
    void BodenRegeln();
    void SetzeBodenZurueck();
    void BaueReihenListe();
    // The layer's depth (0 when its list is off or without selection) and soil.
    unsigned int SchichtTiefe(int n) const;
    CTsmString SchichtBoden(int n) const;
    float BodenWert(TKorvexDatenID id);

    void OnArtGewaehlt();
    void OnSchichtGewaehlt();
    void OnKreiseVerlassen();
    void OnReiheGewaehlt();
    void OnUserTemp();
    void OnTemps();
    void OnBodenwerte();
    void OnTest();

    int m_nArt = -1;
    int m_nRichtung = -1;
    int m_nFeuchte = -1;
    uint32_t m_nWasserTemp = 5;
    float m_fAbstand = 0.0f;
    uint32_t m_nFlaeche = 0;
    uint32_t m_nLaenge = 0;
    uint32_t m_nKreise = 0;
    uint32_t m_nReihe = 1;
    int m_bUserTemp = 0;
    // Air preheating by a ground collector: its controls and data need the earth-air module, which
    // is never attached, so the page offers nothing of it and carries the value.
    int m_bErdluft = 0;
    // The soil layers are always given layer by layer.
    int m_nGeschichtet = 1;
    uint32_t m_nQES = 10;
    uint32_t m_nQEF = 10;

    CEnablerDisabler m_soleGruppe;
    CEnablerDisabler m_lageGruppe;
    CEnablerDisabler m_lageTexte;
    CEnablerDisabler m_wasserGruppe;
};
