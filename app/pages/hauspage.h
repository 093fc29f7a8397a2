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
    void OnUpdatePageDaten(unsigned int hint) override;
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
