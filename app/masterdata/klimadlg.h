#pragma once

#include "orteditdlg.h"

#include <app/controls/enablerdisabler.h>

#include <cstdint>

// The editor of climate locations (mode 1: monthly mean air temperatures, the outdoor design
// temperature and the linked weather, ground-temperature and sunshine locations) and of
// ground-temperature locations (mode 2: monthly ground temperatures).
class CKlimaDlg : public COrtEditDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 133,
        IDC_NAT = 1079,
        IDC_NAT_LABEL = 1081,
        IDC_NUR_LESEN = 1878,
        IDC_GESCHUETZT = 1905,
        IDC_MONATE = 1879,
        IDC_LINKS = 1729,
        IDC_WETTERORT = 1020,
        IDC_BODENORT = 1053,
        IDC_SONNENORT = 1062,
        IDC_WETTER_LABEL = 1906,
        IDC_BODEN_LABEL = 1907,
        IDC_SONNEN_LABEL = 1908,
        IDC_INFO = 2219,
        IDC_NEU = 1875,
        IDC_KOPIE = 1909,
        IDC_ANZEIGEN = 1877,
    };

    // mode 1: climate locations, 2: ground-temperature locations.
    CKlimaDlg(uint16_t modus, QWidget* parent = nullptr);

    uint16_t modus() const { return m_nModus; }

    // The twelve monthly values shown (January to December) and those last loaded or stored.
    float m_fWerte[12] = {};
    float m_fGespeichert[12] = {};
    float m_fNormAussenTemp = 0.0f;
    // Two values of the location that no control shows; written back unchanged.
    float m_fWLF = 0.0f;
    float m_fSNK = 0.0f;

    // The weather and ground data summary of the climate location (maintenance mode).
    void OnInfoDaten();

protected:
    void BaueWerte(QVBoxLayout* layout) override;
    void InitEditor() override;
    void SetzeTexte() override;
    QString HilfeThema() const override;
    void DoDataExchange(fw::DataExchange& dx) override;
    TKorvexListID ListenArt() const override;
    unsigned int ObjektArt(bool kopie) const override;
    TKorvexDatenID AnzeigeID() const override;
    void fillOrteListe(uint32_t code, int plz, bool mitLinks) override;
    void LadeOrt() override;
    bool SchreibeWerte(const CTsmString& name) override;
    void EnableControls() override;
    void NeueWerte() override;
    void ZeigeGespeicherteWerte() override;

private:
    void fillZuordnungsListen(const CTsmString& kuerzel, int plz);
    // A ground-temperature location whose values are calculated from each project's climate
    // location: shown read-only, without values of its own.
    bool IstBerechneterOrt() const;
    void SelectZuordnungen();

    uint16_t m_nModus;
    CEnablerDisabler m_enabler;
};
