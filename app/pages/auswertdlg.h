#pragma once

#include <app/controls/enablerdisabler.h>
#include <app/frame/befehlsids.h>
#include <app/models/auswertdaten.h>
#include <app/models/auswertrechnung.h>
#include <app/services/globals.h>
#include <datalib/tsmstring.h>
#include <framework/dialog.h>

// The annual results of the open project: source extraction, running times, the electricity of
// the heat pump and its auxiliaries, the energy of the additional heat generator, the solar
// yields, the seasonal performance factor (and for a solar project the regenerative factor) and
// the yearly energy costs by heat generator and by consumer. It only formats and combines the
// figures it is given; the one input is whether the factor counts every auxiliary energy.
class CAuswertDlg : public fw::Dialog, public CAuswertRechnung {
    Q_OBJECT
public:
    enum : int {
        IDD = 157,
        IDC_ALLE_HILFSENERGIEN = 1236,
        IDC_REPORT = ID_REPORT_ERSTELLEN,
        IDC_JAZ = 1232,
        IDC_REGENERATIV = 1233,
        IDC_PUMPEN_TEXT = 1231,
        IDC_ABTAU_HINWEIS = 1565,
        IDC_KOSTEN = 1255,
        IDC_KOSTEN_KOPF = 1744,
        IDC_KOSTEN_WP = 1198,
        IDC_KOSTEN_PUMPEN = 1153,
        IDC_KOSTEN_ZWEITER_ET = 1378,
        IDC_KOSTEN_GESAMT = 1204,
        IDC_KOSTEN_HEIZUNG = 1379,
        IDC_KOSTEN_WASSER = 1380,
        IDC_KOSTEN_ABTAUEN = 1381,
        IDC_HEIZ_QUELLENENERGIE = 1144,
        IDC_WW_QUELLENENERGIE = 1189,
        IDC_HEIZ_LAUFZEIT = 1142,
        IDC_WW_LAUFZEIT = 1130,
        IDC_HEIZ_ELENERGIE = 1146,
        IDC_WW_ELENERGIE = 1147,
        IDC_STROM_QUELLENPUMPE = 1148,
        IDC_HEIZWAERME_ZE = 1182,
        IDC_REGENERATIV_TEXT = 1399,
        IDC_REGENERATIV_RAHMEN = 1398,
        // The auxiliaries the heat pump's costs include, and the additional generator's row.
        IDC_HILFSENERGIEN_TEXT = 1435,
        IDC_ZE_VERBRAUCH = 1437,
    };

    CAuswertDlg(const CAuswertDaten& daten, const SBetriebsKosten paare[6], bool solar, bool pv,
                unsigned int anteil1, unsigned int anteil2, const SPreise& preise, int, int wpTyp,
                bool direktverdampfung, int betriebsweise, int zweiterET, unsigned int solarPumpe,
                int wwModus, int wwSpeicherTyp, const CTsmString& projekt, unsigned int templateId,
                QWidget* parent = nullptr);
    ~CAuswertDlg() override;

    float GetJahresarbeitszahl() const { return m_fJAZ; }
    float GetRegenerativ() const { return m_fRegenerativ; }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

    // Both factors, the list of auxiliary energies and the costs from the figures.
    void Berechne();
    void OnAlleHilfsenergien();

private:
    void SetzeZahl(int id, double wert);
    void SetzeKosten(int id, unsigned int wert);

    CAuswertDaten m_daten;
    SBetriebsKosten m_paare[6];
    bool m_bSolar;
    bool m_bPv;
    unsigned int m_nAnteil1;
    unsigned int m_nAnteil2;
    SPreise m_preise;
    int m_nWPTyp;
    bool m_bDirekt;
    int m_nBetriebsweise;
    int m_nZweiterET;
    unsigned int m_nSolarPumpe;
    int m_nWWModus;
    int m_nWWSpeicherTyp;
    CTsmString m_strProjekt;
    bool m_bTemplate;
    int m_nAlleHilfsenergien = 1;
    float m_fJAZ = 0.0f;
    float m_fRegenerativ = 0.0f;
    CEnablerDisabler m_kosten;
    // The texts of the figures by control id.
    QHash<int, QString> m_werte;
};
