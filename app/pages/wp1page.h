#pragma once

#include "wpumpenpage.h"

#include <app/controls/enablerdisabler.h>

#include <cstdint>

// The second page of a heat pump of the program database: temperature differences at evaporator
// and condenser, interpolation limits, whether the heat pump is offered for designing new
// systems, the summer hot-water temperature and the catalogue data. It always shows the heat pump
// that the first heat-pump page shows: a choice on either page switches the other through the
// sheet.
class CWP1Page : public CWPumpenPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 212,
        IDC_GRUPPE_VERDAMPFER = 2035,
        IDC_TEXT_VERDAMPF = 1462,
        IDC_VERDAMPF = 1126,
        IDC_TEXT_VERFLUESS = 1465,
        IDC_VERFLUESS = 1127,
        IDC_HINWEIS_VERDAMPF = 1569,
        IDC_HINWEIS_VERFLUESS = 1571,
        IDC_GRUPPE_INTERPOL = 2036,
        IDC_TEXT_MIN_VL = 1459,
        IDC_MIN_VL = 1070,
        IDC_TEXT_MAX_SO = 1460,
        IDC_MAX_SO = 1185,
        IDC_HINWEIS_MIN_VL = 1570,
        IDC_HINWEIS_MAX_SO = 1572,
        IDC_GRUPPE_AUSLEGUNG = 1684,
        IDC_AUSLEGUNG = 1685,
        IDC_GRUPPE_SOMMER = 1687,
        IDC_TEXT_SOMMER = 1688,
        IDC_SOMMER = 1186,
        IDC_GRUPPE_PNO = 2457,
        IDC_PNO = 2458,
        IDC_RAHMEN_KATALOG = 2202,
        IDC_TEXT_IDENT = 2037,
        IDC_IDENT = 2201,
        IDC_TEXT_DATEI = 2039,
        IDC_DATEI = 2203,
        IDC_TEXT_PREIS = 2044,
        IDC_PREIS = 1187,
        IDC_TEXT_PGS = 2439,
        IDC_PGS = 2204,
        IDC_TEXT_AUSWAHL = 2038,
        IDC_AUSWAHL = 1100,
    };

    CWP1Page();

    int GetPageID() const override { return DPID_WP1; }
    void FillPageDaten(bool reload) override;
    void UpdateSaveButton() override;
    bool SaveModifiedData() override;
    void AddWPumpe(const CTsmString& name) override;
    // The heat pump was deleted: its name leaves the selection and the first heat pump is shown.
    void DeleteWPumpe(const CTsmString& name);
    void KomponenteGeloescht(const CTsmString& name) override { DeleteWPumpe(name); }

protected:
    void BuildControls() override;
    void InitSeite() override;
    void Austausch(fw::DataExchange& dx) override;
    void Aktiviert(bool gefolgt) override;

private:
    void OnKillfocusText();

    float m_fTempDiffVerdampf = 0;
    float m_fTempDiffVerfluess = 0;
    uint32_t m_nMinInterpolVL = 0;
    uint32_t m_nMaxInterpolSO = 0;
    int m_nAuslegung = 0;
    uint32_t m_nWaWaSommer = 0;
    CTsmString m_strWPident;
    CTsmString m_strWPdatei;
    uint32_t m_nWPpreis = 0;
    CTsmString m_strPGS;
    CTsmString m_strPNO;
    CEnablerDisabler m_gruppeSommer;
};
