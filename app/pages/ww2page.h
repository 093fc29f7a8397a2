#pragma once

#include <app/controls/enablerdisabler.h>
#include <framework/dialog.h>

#include <cstdint>

class CTsmwerteListe;

// The losses of the hot-water store and of the circulation line, typed or calculated after
// DIN V 4701-10. OK writes them into the house record it was given; the caller saves it.
class CWW2Page : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDC_VOLUMEN = 1722,
        IDC_SOLLTEMP = 1723,
        IDC_BEREITSCHAFT = 1695,
        IDC_INNEN = 1692,
        IDC_AUSSEN = 1693,
        IDC_SPEICHERVERLUST = 1703,
        IDC_ZIRKULATION = 1707,
        IDC_LAENGE = 1711,
        IDC_LAENGE_INNEN = 1713,
        IDC_PUMPE = 1709,
        IDC_LAUFZEIT = 1717,
        IDC_U = 1715,
        IDC_ZIRKVERLUST = 1719,
        IDC_BER_BEREITSCHAFT = 1696,
        IDC_BER_SPEICHER = 1704,
        IDC_BER_ZIRKULATION = 1720,
    };

    // The house record, the store's volume and target temperature, and the caller's values 248 and
    // 249 (not used here).
    CWW2Page(CTsmwerteListe* haus, uint32_t volumen, uint32_t sollTemp, int hps, uint32_t hpv,
             QWidget* parent = nullptr);
    ~CWW2Page() override;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnBerechneBereitschaft();
    void OnBerechneSpeicherverlust();
    void OnBerechneZirkulation();
    void OnZirkulation();
    // Message 3817 when the inside length exceeds the whole line; false then.
    bool PruefeLaengen();

    CTsmwerteListe* m_pHaus;
    uint32_t m_nVolumen;
    uint32_t m_nSollTemp;
    CEnablerDisabler m_Zirkulation;

    float m_fBereitschaft = 0.0f;
    int m_nLage = 0; // 0 inside the heated envelope, 1 outside
    uint32_t m_nSpeicherVerlust = 0;
    int m_nMitZirkulation = 0;
    uint32_t m_nLaenge = 0;
    uint32_t m_nLaengeInnen = 0;
    uint32_t m_nPumpe = 0;
    float m_fLaufzeit = 0.0f;
    float m_fU = 0.0f;
    uint32_t m_nZirkVerlust = 0;
    uint32_t m_nWeitere = 0;
};
