#pragma once

#include "optspage.h"

#include <datalib/tsmstring.h>

#include <cstdint>

// The general page of the program options: the house-calculation program, the warnings and their
// limits, the currency switch and the primary-energy factor.
class COptsPage1 : public COptsPage {
public:
    enum { IDD = 179 };

    COptsPage1();

    bool OnApply() override;

protected:
    bool OnInitDialog() override;
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    // The warning switches, limits and factors that Reset restores.
    void LiesWarnungen();
    // Browse for a program: the chosen path becomes the full value and, shortened, its edit's text.
    void WaehleProgramm(unsigned int titleId, int editId, CTsmString& path, QString& shown);
    bool MitPEFaktor() const;

    CTsmString m_strRoderaProg; // house-calculation program
    QString m_strRoderaAnzeige;
    CTsmString m_strPolysunProg; // solar-simulation program
    QString m_strPolysunAnzeige;
    int m_nGeldInEuro = 1;
    int32_t m_nExMode = 1;
    int32_t m_nAskDS = 1;
    int32_t m_nAQT = 0;
    QString m_strRDF; // tube diameter of a flat collector
    QString m_strRDV; // tube diameter of a ground probe
    int m_nWarnQTemp = 0;
    int m_nWarnVorlauf = 0;
    int m_nWarnDVundSP = 0;
    int m_nWarnSTuSolar = 0;
    uint32_t m_nGrenzBT = 0;
    uint32_t m_nGrenzErdT = 0;
    uint32_t m_nGrenzEinT = 0;
    uint32_t m_nLaufzeit = 0;
    float m_fPEFaktor = 0.0f;
    float m_fCAS = 0.0f;
    float m_fCAG = 0.0f;
    float m_fCAO = 0.0f;
};
