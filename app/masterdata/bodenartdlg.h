#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

// The standard material data of a soil: thermal conductivity, specific heat and density. Without
// a soil name it shows, read-only, the values that the soil layers of a heat source give. It
// stores nothing and ends through OK only.
class CBodenartDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 158;
    static constexpr int IDC_NAME = 1188;
    static constexpr int IDC_LEITFAEHIGKEIT = 1078;
    static constexpr int IDC_WAERME = 1077;
    static constexpr int IDC_DICHTE = 1080;

    CBodenartDlg(const CTsmString& boden, QWidget* parent, float leitfaehigkeit, float waerme, float dichte);

    CTsmString m_strName;
    float m_fLeitfaehigkeit;
    float m_fWaerme;
    float m_fDichte;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnCancel() override;
    void ShowHelp() override;

private:
    bool m_bOhneName;
};
