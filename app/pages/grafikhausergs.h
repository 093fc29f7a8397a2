#pragma once

#include <app/controls/hmxchart.h>

class CKorvexDoc;
class CKorvexErgebnisse;

// The monthly bar chart of the house results: per month the heating demand, the hot-water
// demand and the solar input of the open project side by side, in kWh. A fourth bar slot per
// month stays empty (cooling demand, which no project has).
class CGrafikHausErgs : public CHMXChart {
    Q_OBJECT
public:
    explicit CGrafikHausErgs(QWidget* parent = nullptr);

    // Takes the place of the parent's control and sets the chart up for the document's project;
    // error 0 without a document, 3284 without the control.
    bool InitGrafik(CKorvexDoc* doc, int controlId, QWidget* parent);
    // Fills the four series from the document and the monthly results and scales the value axis.
    // A failing step shows error 3122 with its name; the chart is then hidden and false returned.
    bool UpdateGrafik(const CKorvexErgebnisse& ergebnisse, const float heizung[12], const float wasser[12],
                      bool unbenutzt = false);

    bool IstKompakt() const { return m_bKompakt; }
    float GetHeizWert(int monat) const { return m_fHeiz[monat]; }
    float GetWasserWert(int monat) const { return m_fWasser[monat]; }
    float GetSolarWert(int monat) const { return m_fSolar[monat]; }

protected:
    void UpdateMomentanerHeizbedarf();
    void UpdateMonatlicherWWbedarf();
    void UpdateMonatlicherSolarGewinn(const CKorvexErgebnisse& ergebnisse);
    void UpdateMonatlicherKuehlBedarf();
    double GetMaxMonatswert();
    bool MitSolarGewinnen();
    void BerechneSkalierung();

private:
    CKorvexDoc* m_pDoc = nullptr;
    float m_fHeiz[12] = {};
    float m_fWasser[12] = {};
    float m_fSolar[12] = {};
    float m_fMaxHeiz = 0.0f;
    float m_fMaxWasser = 0.0f;
    float m_fMaxSolar = 0.0f;
    float m_fMaxKuehl = 0.0f;
    bool m_bKompakt = false;
};
