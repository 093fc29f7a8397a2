#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

// The editor of the kinds of soil in the program database: thermal conductivity, specific heat
// and density of each, which the heat-source calculations take for the soil layers. A change is
// stored, after a question, when another kind is chosen, and without one by OK.
class CBodenartDlgEdit : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 5014,
        IDC_BODENART = 1075,
        IDC_NEU = 1735,
        IDC_NUR_LESEN = 1814,
        IDC_WLF_LABEL = 1815,
        IDC_WLF = 1078,
        IDC_WAERME_LABEL = 1816,
        IDC_WAERME = 1077,
        IDC_DICHTE_LABEL = 1817,
        IDC_DICHTE = 1080,
    };

    // The dialog opens at the kind of soil of the name; an empty name takes the first of the list.
    explicit CBodenartDlgEdit(const CTsmString& bodenart, QWidget* parent = nullptr);

    CTsmString m_strBodenart;
    float m_fWaermeleit = 0.0f; // W/(m K)
    float m_fSpezWaerme = 0.0f; // MJ/(m³ K)
    float m_fDichte = 0.0f;     // kg/m³
    int m_bGeaendert = 0;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    void ShowHelp() override;

private:
    void LadeBodenart();
    void SetzeZustand();
    // Stores the shown kind when it was changed; false when a field was refused or the store
    // failed (the kind shown before stays chosen, with its change flag).
    bool Speichere(bool ohneFrage);
    void OnSelchangeBodenart();
    void NeueBodenart();
};
