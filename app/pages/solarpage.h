#pragma once

#include "datenseite.h"
#include "solarrechnung.h"

#include <framework/colors.h>

#include <QPointer>

#include <cstdint>

class CGridCtrl;
class CHaus2;

// The project's solar thermal system: whether the project uses it, its collector area, inclination
// and orientation, its buffer storage and the power of its pump, and the table of destinations
// that receive the solar heat of each month in three priorities. From here the solar gains are
// entered, and the feed-in is calculated along the table or the best order is searched.
class CSolarPage : public CDatenSeite {
    Q_OBJECT
public:
    enum : int {
        IDC_MIT_SOLAR = 1431,
        IDC_FLAECHE = 1419,
        IDC_NEIGUNG = 1420,
        IDC_AUSRICHTUNG = 1421,
        IDC_PUMPE = 1455,
        IDC_PUFFER_VOLUMEN = 1502,
        IDC_PUFFER_TEMP = 1503,
        IDC_RAHMEN = 1433,
        IDC_TABELLE = 2001,
        IDC_TABELLE_ABBRECHEN = 1960,
        IDC_TABELLE_AENDERN = 1961,
        IDC_TABELLE_SPEICHERN = 1962,
        IDC_GEWINNE = 1432,
        IDC_BERECHNEN = 1517,
        IDC_OPTIMIEREN = 1493,
        IDC_RECHTSKLICK = 1480,
        IDC_HINWEIS = 1544,
    };

    CSolarPage(CKorvexDoc* doc, bool wizard);
    ~CSolarPage() override;

    int GetPageID() const override { return DPID_SOLAR; }

    // (project, solar system): an empty solar system is error 3105.
    void Init(const CTsmString& projekt, const CTsmString& solar, const CTsmString& weiterer = {}) override;
    void FillPageDaten(bool reload) override;
    bool SaveModifiedData() override;
    bool IsModified() override;
    void OnOptionenChanged(TUpdateHint hint) override;
    void OnUpdatePageDaten(TUpdateHint hint) override;
    void OnCancel() override;

    // The destination of the selected cells (columns 1 to 3 only); the change lives in the
    // page's lists until the table is saved or cancelled.
    void SetEinspeisung(unsigned int code);
    bool IstImBearbeitungsModus() const { return m_bEditMode; }
    const SolarZiele& GetZiele() const { return m_ziele; }
    CGridCtrl* GetGrid() const { return m_pGrid; }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LadeDaten();
    void LadeSolarWohin();
    void FillGrid();
    void SetzeZelle(int row, int col);
    void LiesFarben();
    void UpdateControls();
    int WPTyp() const;

    void OnFeldGeaendert();
    void OnPufferGeaendert();
    void OnMitSolar();
    void OnAendern();
    void OnSpeichern();
    void OnAbbrechen();
    void OnSolarGewinne();
    void OnBerechnen();
    void OnOptimieren();
    bool PruefeVorbedingungen();
    void SolarBerechnung();
    CSolarRechnung Rechnung();

    CHaus2* m_pHaus;
    CTsmString m_strSolar;
    QPointer<CGridCtrl> m_pGrid;
    SolarZiele m_ziele;
    bool m_bEditMode = false;
    bool m_bPufferGeaendert = false;
    fw::ColorRef m_crHintergrund = 0xFFFFFF;
    fw::ColorRef m_crWarmwasser = 0;
    fw::ColorRef m_crHeizung = 0;
    fw::ColorRef m_crErdreich = 0;

    int m_nMitSolar = 0;
    float m_fFlaeche = 0.0f;
    uint32_t m_nNeigung = 0;
    int32_t m_nAusrichtung = 0;
    uint32_t m_nPumpe = 0;
    uint32_t m_nPufferVolumen = 0;
    uint32_t m_nPufferTemp = 0;
};
