#pragma once

#include "optspage.h"

#include <datalib/tsmstring.h>

#include <cstdint>

// The general page of the program options: the house-calculation program, the warnings and their
// limits, the currency switch and the primary-energy factor.
class COptsPage1 : public COptsPage {
public:
    enum : int {
        IDD = 179,
        IDC_RECHENPROGRAMM = 1017,
        IDC_DURCHSUCHEN = 2067,
        IDC_WARN_QTEMP = 1124,
        IDC_WARN_VORLAUF = 1129,
        IDC_WARN_DVUNDSP = 1109,
        IDC_WARN_STUSOLAR = 1107,
        IDC_GRENZE_BT = 1290,
        IDC_GRENZE_ERDT = 1291,
        IDC_GRENZE_EINT = 1292,
        IDC_LAUFZEIT = 1293,
        IDC_PEFAKTOR = 1262,
        IDC_PEFAKTOR_TEXT = 2232,
        IDC_ZURUECKSETZEN = 1678,
    };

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
