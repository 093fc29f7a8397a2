#pragma once

#include "datenseite.h"

#include <datalib/tsmwerteliste.h>

#include <QString>

#include <cstdint>

class CKorvexDoc;

// The project-wide settings of a project's data sheet: the customer's address (kept in the house
// record), the heat pump's running time in the day and the night tariff (typed or computed from the
// tariff and the solar share of heating), the powers of the source pump or fan and of the heating
// circulation pumps with their running time, the mean temperature differences at evaporator and
// condenser, and the defrosting electricity of an air heat pump.
class CProjektPage : public CDatenSeite {
    Q_OBJECT
public:
    CProjektPage(CKorvexDoc* doc, bool wizard);
    ~CProjektPage() override;

    int GetPageID() const override { return DPID_PROJEKT; }

    // Takes the project's name as caption and loads the project and the records it names.
    void SetPageCaption(const CTsmString& name) override;
    void FillPageDaten(bool reload) override;
    bool SaveModifiedData() override;
    void RecalcTarifVerteilung(float share) override;
    // Refused (error 0) while the page holds unsaved input; the project note is always let through.
    void OnUpdatePageDaten2(unsigned int hint) override;
    bool OnSetActive() override;
    void OnCancel() override;

    // The day and night shares as the page shows them.
    uint32_t TagAnteil() const { return m_nTag; }
    uint32_t NachtAnteil() const { return m_nNacht; }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void UpdateControls();
    // Computes the shares from the tariff while the compute box is set; a negative share of solar
    // heating takes the project's. True when the shares were computed.
    bool BerechneTarifVerteilung(float solarAnteil);
    // Puts the two shares into the project record, which the document shares; the file gets them
    // when the project is saved.
    void UebernimmAnteile();
    void OnBerechneVerteilung();
    void OnKillfocusAbtauen();
    void BerechneVolumenStroeme();
    int WPTyp() const;

    CTsmwerteListe m_Projekt;
    CTsmwerteListe m_Haus;
    CTsmwerteListe m_Tarif;
    CTsmwerteListe m_WQuelle;
    float m_fVerdampfGemerkt = 0.0f;

    QString m_strName, m_strStrasse, m_strOrt;
    uint32_t m_nTag = 0, m_nNacht = 0;
    int m_nBerechne = 0;
    uint32_t m_nLaufzeitHUP = 0, m_nLeistungSP = 0, m_nLeistungHUP = 0;
    float m_fVerdampf = 0.0f, m_fVerfluess = 0.0f;
    QString m_strAbtauen;
    int m_nBerechAT = 0;
    uint32_t m_nRleist = 0;
    int m_nRlauf = 0;
};
