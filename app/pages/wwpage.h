#pragma once

#include "datenseite.h"

#include <datalib/tsmwerteliste.h>

#include <cstdint>

class CKorvexDoc;

// The project's hot-water preparation, kept in the house record: the storage type, the daily
// demand, the storage temperatures and volume, the cold-water temperature and the exchanger losses.
// It shows from which temperature electric reheating is needed, opens the storage and circulation
// losses and the sketches of the three storage types. In the design assistant it never writes the
// library file.
class CWWPage : public CDatenSeite {
    Q_OBJECT
public:
    enum : int {
        IDC_TYP = 1138,
        IDC_LITER = 1013,
        IDC_SOLL = 1014,
        IDC_VOLUMEN = 1015,
        IDC_KALT = 1039,
        IDC_VERLUSTE = 1065,
        IDC_EINTRITT = 1041,
        IDS_NACHHEIZEN = 1438,
        IDS_EINTRITT = 1520,
        IDC_SKIZZE1 = 1458,
        IDC_SKIZZE2 = 1478,
        IDC_SKIZZE3 = 1479,
        IDC_VERLUSTDIALOG = 1701,
        IDC_SKIZZENBILD = 1000,
    };

    CWWPage(CKorvexDoc* doc, bool wizard);
    ~CWWPage() override;

    int GetPageID() const override { return DPID_WW; }

    void Init(const CTsmString& haus, const CTsmString& projekt, const CTsmString& weiterer = {}) override;
    void FillPageDaten(bool reload) override;
    bool SaveModifiedData() override;
    bool OnSetActive() override;
    void OnCancel() override;

    // The templates of the storage-type sketches with their pictures.
    static void RegistriereSkizzen();

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnSelchangeSpeichertyp();
    void OnKillfocusSollTemp();
    void OnKillfocusTauscherVerluste();
    void OnSkizze(int typ);
    void OnVerluste();
    void SetSpeicherTyp(int vorher, bool still);
    void CheckNachheizTemp();
    void EnableEingaben();
    // The temperature from which the store needs electric reheating, and its text on the page.
    uint32_t Nachheiztemperatur();
    void SetzeNachheizText(uint32_t temperatur);

    CTsmwerteListe m_Haus;
    uint32_t m_nSollGemerkt = 0;

    int m_nTyp = -1;
    uint32_t m_nLiter = 0, m_nSoll = 0, m_nVolumen = 0, m_nKalt = 0, m_nVerluste = 0, m_nEintritt = 0;
    int m_nWWmitWP = 0;
    int m_nHPS = 0;
    uint32_t m_nHPV = 0;
    float m_fBWW = 0.0f;
};
