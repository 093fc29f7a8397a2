#pragma once

#include <app/models/aufwandszahlrechnung.h>
#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <cstdint>

class CProjekt2;

// The plant expenditure factor of the project's heat-pump system: where the heat pump stands, how
// hot water is made without it, the solar circulation pump and the heating buffer storage. The
// factor is recomputed on request; OK stores the choices in the project record.
class CDlgAufwandszahl : public fw::Dialog, public CAufwandszahlRechnung {
    Q_OBJECT
public:
    static constexpr int IDD = 207;
    static constexpr int IDC_FLAECHE = 1521;
    static constexpr int IDC_AUSSEN = 1531;
    static constexpr int IDC_VERTEILUNG_AUSSEN = 1533;
    static constexpr int IDC_VERTEILUNG_INNEN = 1534;
    static constexpr int IDC_WW_SPEICHER = 1535;
    static constexpr int IDC_WW_DURCHLAUF = 1536;
    static constexpr int IDC_SOLARPUMPE = 1537;
    static constexpr int IDC_ERGEBNIS = 1526;
    static constexpr int IDC_ERGEBNIS2 = 1529;
    static constexpr int IDC_AKTUALISIEREN = 1527;
    static constexpr int IDC_BERECHNEN = 1528;
    static constexpr int IDC_REGELUNG = 2217;
    static constexpr int IDC_VOLUMEN = 2243;
    static constexpr int IDC_BEREITSCHAFT = 2246;
    static constexpr int IDC_REPORT1 = 2326;
    static constexpr int IDC_REPORT2 = 2327;

    // The yearly figures of a fresh evaluation: heating heat qh and its performance factor, the
    // hot water's performance factor, the floor area (m², taken whole), the hot-water mode (house
    // value 188), the hot-water losses and further electricity (kWh), whether the project has a
    // solar system, the project record and the house's flow and return temperatures.
    CDlgAufwandszahl(float qh, float jazHeizung, float jazWarmwasser, float flaeche, int wwModus, float qv,
                     float eHilf, bool solar, CProjekt2* projekt, float vorlauf, float ruecklauf,
                     QWidget* parent = nullptr);

    // The standby loss (kWh/day, whole) of a buffer storage of the volume (l).
    static uint32_t BereitschaftsVerlust(uint32_t volumen);

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    void ShowHelp() override;

private:
    void Aktualisiere();
    void OnAktualisieren();
    void OnBerechnen();
    void OnReport(uint32_t art);
    void Geaendert();

    CProjekt2* m_pProjekt;
    float m_fQh, m_fJazHeizung, m_fJazWarmwasser, m_fQv, m_fEHilf, m_fVorlauf, m_fRuecklauf;
    int m_nWwModus;
    bool m_bSolar;
    float m_fFlaeche;
    int m_nAufstellung = -1;
    int m_nVerteilung = -1;
    int m_nWawaArt = -1;
    int m_nRegelung = -1;
    uint32_t m_nSolarPumpe = 0;
    uint32_t m_nVolumen = 0;
    uint32_t m_nBereitschaft = 0;
    QString m_strErgebnis;
    QString m_strErgebnis2;
};
