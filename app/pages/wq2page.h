#pragma once

#include "wqdatenpage.h"

#include <app/controls/enablerdisabler.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmwerteliste.h>

#include <cstdint>

// The second page of a heat source: the brine (antifreeze, concentration and its properties), the
// collector pipes and the flow through them and, on the first source's page, the heat pump's
// operating mode with the design-point temperature and the second energy carrier. It shows the
// antifreeze concentrate the circuit needs and the flow's Reynolds number, checks the flow
// against the heat pump's and the whole record before it saves, and keeps the other source's
// record and page in step with the operating mode.
class CWQ2Page : public CWQDatenPage {
    Q_OBJECT
public:
    static constexpr int IDD = 153;
    static constexpr int IDC_ART = 1088;
    static constexpr int IDC_BETRIEB = 1073;
    static constexpr int IDC_ZWEITER_ET = 1074;
    static constexpr int IDC_INNEN = 1110;
    static constexpr int IDC_AUSSEN = 1111;
    static constexpr int IDC_MATERIAL = 1112;
    static constexpr int IDC_WAERMELEIT_ABS = 1113;
    static constexpr int IDC_UMHUELLUNG = 1114;
    static constexpr int IDC_UMHUELLUNG_D = 1115;
    static constexpr int IDC_FSMITTEL = 1116;
    static constexpr int IDC_KONZ = 1117;
    static constexpr int IDC_SPEZW = 1118;
    static constexpr int IDC_DICHTE = 1119;
    static constexpr int IDC_WAERMELEIT_FSM = 1120;
    static constexpr int IDC_VISKOS = 1121;
    static constexpr int IDC_MENGE = 1160;
    static constexpr int IDC_DIMPUNKT = 1181;
    static constexpr int IDC_VOLSTROM = 1312;
    static constexpr int IDC_BERECHNE_VOLSTROM = 1317;
    static constexpr int IDC_REYNOLDS = 2213;

    explicit CWQ2Page(bool ersteQuelle);

    int GetPageID() const override { return DPID_WQ2; }
    // The page edits the record of the name; the partner is the record of the project's other
    // heat source (empty without one).
    void Init(const CTsmString& name, const CTsmString& caption, const CTsmString& partner = {}) override;
    CTsmString GetPageTitle() override;
    void FillPageDaten(bool reload) override;
    bool SaveModifiedData() override;
    bool OnSetActive() override;
    // WPumpeGewechselt and Alles: the second source's minimal flow.
    void OnUpdatePageDaten2(TUpdateHint hint) override;
    // QuellenBetrieb: the first source's page 2 saved the operating mode into this page's record.
    void OnUpdatePageDaten(TUpdateHint hint) override;
    // OptionenBetriebskosten: the user-named energy carrier may have a new name.
    void OnOptionenChanged(TUpdateHint hint) override;

    // The current input for the design test: the operating mode, the design-point temperature;
    // the outer pipe diameter. Another id raises error 3162.
    void GetEingabe(TKorvexDatenID id, int& out);
    void GetEingabe(TKorvexDatenID id, float& out);
    void GetEingabe(unsigned int id, CTsmVariant& out) override;

    CTsmwerteListe m_partner;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    bool IstSole() const;
    void UpdateSpezMasze();
    void RohrRegeln();
    void WPRegeln();
    void SoleWerte(float& dichte, float& spezW, float& viskos, float& leitung) const;
    void FrostschutzMenge();
    void MinVolStromZweite();
    void CheckVolStromAbsorber();

    void OnSoleVerlassen();
    void OnFSMittelGewaehlt();
    void OnMaterialGewaehlt();
    void OnBetriebGewaehlt();

    int m_nArt = -1;
    int m_nBetrieb = -1;
    int m_nZweiterET = -1;
    int32_t m_nDimPunkt = 0;
    float m_fDichte = 1000.0f;
    float m_fKonz = 0.0f;
    float m_fSpezW = 3.0f;
    float m_fViskos = 1.0f;
    float m_fWaermeleitAbs = 0.1f;
    float m_fWaermeleitFSM = 0.1f;
    float m_fInnen = 0.0f;
    float m_fAussen = 0.0f;
    float m_fVolStrom = 0.0f;
    float m_fUmhuellungD = 0.0f;
    int m_bBerechneVolStrom = 0;
    uint32_t m_nMenge = 0;
    QString m_strFSMittel;
    QString m_strMaterial;
    QString m_strUmhuellung;

    CEnablerDisabler m_soleGruppe;
};
