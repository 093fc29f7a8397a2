#pragma once

#include "stammdatenpage.h"

#include <cstdint>

// The page of an electricity tariff of the program database: the day and the night tariff with
// their periods and prices, the daily blocking hours during each and whether they also apply at
// weekends, and the prices for heating elements, hot-water reheating, defrosting and circulation
// pumps, each the heat pump's price or one of its own. In the design assistant the page chooses
// the project's tariff and keeps edited values out of the database.
class CTarifPage : public CStammdatenPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 140,
        IDC_TEXT_AUSWAHL = 2011,
        IDC_AUSWAHL = 1105,
        IDC_GRUPPE_TARIFE = 1996,
        IDC_TAG = 1057,
        IDC_VON1 = 1043,
        IDC_SPIN_VON1 = 1045,
        IDC_TEXT_BIS1 = 1997,
        IDC_BIS1 = 1046,
        IDC_SPIN_BIS1 = 1047,
        IDC_TEXT_UHR1 = 1998,
        IDC_PREIS1 = 1048,
        IDC_NACHT = 1058,
        IDC_VON2 = 1044,
        IDC_SPIN_VON2 = 1049,
        IDC_TEXT_BIS2 = 2000,
        IDC_BIS2 = 1050,
        IDC_SPIN_BIS2 = 1051,
        IDC_TEXT_UHR2 = 2001,
        IDC_PREIS2 = 1052,
        IDC_EINHEIT1 = 1258,
        IDC_EINHEIT2 = 1259,
        IDC_EINHEIT3 = 1384,
        IDC_EINHEIT4 = 1390,
        IDC_EINHEIT5 = 1391,
        IDC_EINHEIT6 = 1392,
        IDC_MONATE = 1260,
        IDC_GRUPPE_SPERRZEIT = 2006,
        IDC_TEXT_SPERR1 = 2007,
        IDC_SPERR1 = 1680,
        IDC_STD1 = 2008,
        IDC_TEXT_SPERR2 = 2009,
        IDC_SPERR2 = 1681,
        IDC_STD2 = 2010,
        IDC_WOCHENENDE_GLEICH = 1169,
        IDC_WOCHENENDE_FREI = 1150,
        IDC_GRUPPE_HEIZSTAB = 1999,
        IDC_TEXT_P3 = 2002,
        IDC_P3_WIE_WP = 1351,
        IDC_P3_EIGEN = 1350,
        IDC_PREIS3 = 1103,
        IDC_TEXT_P4 = 2003,
        IDC_P4_WIE_WP = 1349,
        IDC_P4_EIGEN = 1348,
        IDC_PREIS4 = 1104,
        IDC_TEXT_P5 = 2004,
        IDC_P5_WIE_WP = 1341,
        IDC_P5_EIGEN = 1340,
        IDC_PREIS5 = 1059,
        IDC_GRUPPE_P6 = 2005,
        IDC_P6_WIE_WP = 1211,
        IDC_P6_EIGEN = 1234,
        IDC_PREIS6 = 1159,
    };

    explicit CTarifPage(bool wizard);

    int GetPageID() const override { return DPID_TARIF; }
    void FillPageDaten(bool reload) override;
    void UpdateSaveButton() override;
    bool SaveModifiedData() override;
    bool CheckBiboName(const CTsmString& name, bool silent) override;
    void GetPageTitle(CTsmString& title) override;
    using CStammdatenPage::GetPageTitle;
    void OnOptionenChanged(unsigned int hint) override;

    // The tariff was deleted: its name leaves the selection and the first tariff is shown.
    void DeleteTarif(const CTsmString& name);

protected:
    void BuildControls() override;
    void InitSeite() override;
    void Austausch(fw::DataExchange& dx) override;
    void Aktiviert(bool gefolgt) override;
    void OnSelchangeAuswahl() override;
    CTsmStringArray AuswahlNamen() override;
    CTsmString ProjektObjekt(CKorvexDoc& doc) override;
    void LadeObjekt(const CTsmString& name) override;

private:
    void OnDatenGeaendert();
    void OnTarifKlick();
    void OnPreisWahl();
    void UpdateFelder();
    void UpdateTarifFelder();
    void UpdatePreisFelder();
    // A price "as the heat pump" shows the heat pump's price, the day price (the night price of a
    // tariff without day period), and follows it as it is typed; the group's own price is kept for
    // when the user chooses it again.
    void SpiegelePreise();
    // The own price of group i (0 to 3) and its choice: 0 as the heat pump, 1 its own.
    float& EigenerPreis(int gruppe);
    int& PreisWahl(int gruppe);
    void SetzeEinheiten();
    // Asks a plausibility question (Yes/No); true for Yes.
    bool Frage(unsigned int textId);

    int m_nTarif1 = 0;
    uint32_t m_nVon1 = 0;
    uint32_t m_nBis1 = 0;
    float m_fPreis1 = 0;
    int m_nTarif2 = 0;
    uint32_t m_nVon2 = 0;
    uint32_t m_nBis2 = 0;
    float m_fPreis2 = 0;
    float m_fSperrZ1 = 0;
    float m_fSperrZ2 = 0;
    float m_fPreis3 = 0;
    float m_fPreis4 = 0;
    float m_fPreis5 = 0;
    float m_fPreis6 = 0;
    // Radio groups: 0 the first button (same as the heat pump, same times at weekends), 1 the
    // second, -1 none.
    int m_nWochenende = -1;
    int m_nP3 = -1;
    int m_nP4 = -1;
    int m_nP5 = -1;
    int m_nP6 = -1;
    // Set while a change is being handled, so the controls it resets report nothing.
    uint32_t m_nInAenderung = 0;
};
