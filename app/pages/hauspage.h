#pragma once

#include "datenseite.h"

#include <datalib/tsmwerteliste.h>

#include <QString>

#include <cstdint>

class CHaus2;
class CKorvexDoc;

// The house of a project: the standard heat load (typed, converted from a yearly heating energy,
// estimated or taken from an outside calculation program), the maximum heating-water
// temperatures, the kinds of heat distribution with their degrees of supply and exponents, the
// room and heating-limit temperatures, the gains, and the climate location with its design
// outside temperature. In the design assistant the page never writes the library file.
class CHausPage : public CDatenSeite {
    Q_OBJECT
public:
    enum : int {
        IDC_NORMWAERME = 1000,
        IDC_JAHRESENERGIE = 1654,
        IDC_UMRECHNEN = 1655,
        IDC_UEBERSCHLAEGIG = 1001,
        IDC_EXTERN = 5304,
        IDC_VORLAUF = 1002,
        IDC_RUECKLAUF = 1003,
        IDC_FB = 1004,
        IDC_RA = 1005,
        IDC_WH = 1006,
        IDC_DECKUNG_FB = 1007,
        IDC_DECKUNG_RA = 1008,
        IDC_DECKUNG_WH = 1009,
        IDC_EXP_FB = 1036,
        IDC_EXP_RA = 1037,
        IDC_EXP_WH = 1038,
        IDC_NAT = 1011,
        IDC_HEIZGRENZE = 1035,
        IDC_RAUMTEMP = 1042,
        IDC_MRU = 1108,
        IDC_GEWINN_INTERN = 1094,
        IDC_GEWINN_SOLAR = 1095,
        IDC_KLIMAORT = 1010,
        IDS_RAUMTEMP = 1839,
        IDS_MRU = 1450,
    };

    CHausPage(CKorvexDoc* doc, bool wizard);
    ~CHausPage() override;

    int GetPageID() const override { return DPID_HAUS; }

    // Loads the house record and the project's heat-source record (its first source for a combined
    // one) and fills the page.
    void Init(const CTsmString& haus, const CTsmString& projekt, const CTsmString& weiterer = {}) override;
    void FillPageDaten(bool reload) override;
    bool SaveModifiedData() override;
    // TUpdateHint::Haus (the house record was saved elsewhere) refills the page unless it holds unsaved
    // input.
    void OnUpdatePageDaten(TUpdateHint hint) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    // The flow-temperature checks: the return at least 2.9 K below the flow, the flow not above the
    // heat pump's maximum. Raises the error routine when a check fails.
    void CheckVorlaufTemp();

    // The page's fields written into a record of the house with the climate location and its
    // weather and sunshine locations.
    void GetPageDaten(CTsmwerteListe& liste, const CTsmString& klimaort);

    // The climate location the page shows.
    CTsmString Klimaort() const { return CTsmString(m_strKlimaort); }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnKlimaort();
    void OnUmrechnen();
    void OnUeberschlaegig();
    void OnExternesProgramm();
    // A house model of the page's current input, on a record of its own.
    void ErzeugeHaus(CTsmwerteListe& liste, CHaus2& haus);
    void LeseOrtswerte(const CTsmString& ort, bool nat, bool wlf, bool snk);
    // An empty climate location takes the default one; location values not given are fetched
    // again from the location.
    void PruefeKlimaort();
    int VorlaufGanz() const;

    CTsmwerteListe m_Haus;
    CTsmwerteListe m_WQuelle;
    CTsmwerteListe m_Projekt;
    int m_nVorlaufGemerkt = 0;

    float m_fNormwaerme = 0.0f;
    float m_fJahresEnergie = 0.0f;
    float m_fVorlauf = 0.0f, m_fRuecklauf = 0.0f;
    int m_nFB = 0, m_nRA = 0, m_nWH = 0;
    uint32_t m_nDeckungFB = 0, m_nDeckungRA = 0, m_nDeckungWH = 0;
    float m_fExpFB = 0.0f, m_fExpRA = 0.0f, m_fExpWH = 0.0f;
    float m_fNAT = 0.0f, m_fWLF = 0.0f, m_fSNK = 0.0f;
    uint32_t m_nHeizGrenz = 0, m_nRaumTemp = 0, m_nMRU = 0;
    uint32_t m_nGewinnIntern = 0, m_nGewinnSolar = 0;
    QString m_strKlimaort;
};
