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
    // Controls of the page.
    enum : int {
        IDC_NAME = 1222,
        IDC_STRASSE = 1223,
        IDC_ORT = 1224,
        IDC_TAG = 1055,
        IDC_NACHT = 1056,
        IDC_BERECHNE = 1221,
        IDC_LAUFZEIT_HUP = 1326,
        IDC_LEISTUNG_SP = 1096,
        IDC_LEISTUNG_HUP = 1097,
        IDC_VERDAMPF = 1126,
        IDC_VERFLUESS = 1127,
        IDC_ABTAUEN = 1152,
        IDC_BERECH_AT = 1724,
        IDC_RLEIST = 1143,
        IDC_RLAUF = 2238,
        IDS_LEISTUNG_SP = 1923,
        IDS_VENTILATOR_IN_WP = 1932,
        IDS_VERDAMPF = 1926,
        IDS_VERFLUESS = 1927,
        IDG_ABTAUEN = 1345,
        IDS_ABTAUEN = 1346,
        IDG_REGLER = 2237,
        IDS_RLEIST = 1824,
        IDS_HINWEIS = 1473,
    };

    CProjektPage(CKorvexDoc* doc, bool wizard);
    ~CProjektPage() override;

    int GetPageID() const override { return DPID_PROJEKT; }

    // Takes the project's name as caption and loads the project and the records it names.
    void SetPageCaption(const CTsmString& name) override;
    void FillPageDaten(bool reload) override;
    bool SaveModifiedData() override;
    void RecalcTarifVerteilung(float share) override;
    // Refused (error 0) while the page holds unsaved input; the project note is always let through.
    void OnUpdatePageDaten2(TUpdateHint hint) override;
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
