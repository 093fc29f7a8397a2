#pragma once

#include <framework/dialog.h>

#include <cstdint>

class CHaus2;
class CKorvexDoc;

// The rough estimate of a building's standard heat load: by heated area and specific load, or by
// the former yearly consumption of heating oil or natural gas, which the house model turns into a
// heat load. The result follows every change of an input.
class CDlgHeizlast : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDC_METHODE1 = 5305,
        IDC_METHODE2 = 5306,
        IDC_FLAECHE = 5307,
        IDC_SPEZLAST = 5308,
        IDC_OEL = 5309,
        IDC_GAS = 5310,
        IDC_OEL_WAHL = 5311,
        IDC_GAS_WAHL = 5312,
        IDC_PERSONEN = 1737,
        IDC_ERGEBNIS = 5315,
        IDS_TABELLE = 5314,
        IDS_HINWEIS = 5313,
        IDS_ERGEBNIS = 5316,
    };

    // The flag has no effect; the house is a model of the building page's current input.
    CDlgHeizlast(int flag, CKorvexDoc* doc, QWidget* parent, CHaus2* haus);
    ~CDlgHeizlast() override;

    // 0 by building category, 1 by former consumption.
    int m_nMethode = -1;
    // 0 heating oil, 1 natural gas.
    int m_nBrennstoff = -1;
    uint32_t m_nFlaeche = 0;
    uint32_t m_nSpezLast = 0;
    uint32_t m_nOel = 0;
    uint32_t m_nGas = 0;
    uint32_t m_nPersonen = 0;
    // The estimated standard heat load in kW.
    float m_fErgebnis = 0.0f;

    void Berechne();

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnMethode();
    void Freigabe();
    void Zeige();

    CKorvexDoc* m_pDoc;
    CHaus2* m_pHaus;
    bool m_bRechnet = false;
};
