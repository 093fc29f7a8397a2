#pragma once

#include <app/controls/enablerdisabler.h>
#include <app/frame/kvxdatenpage.h>
#include <datalib/tsmstring.h>

#include <QStringList>

#include <cstdint>

class CKorvexDoc;
class CWQuelle2;

// The last page of the design assistant: the operating mode, the number of heat pumps and the
// design point (bivalence temperature); the kind of heat pump, for which it searches the library
// for heat pumps that meet the house's design data and lists one per family; for the selected
// heat pump its type, its recommended flow and the ground source sized as probes or as a
// horizontal collector. Finish hands the heat pump, the source variant and its dimensions to the
// document, which takes them into the project.
class CDimPage : public CKvxDatenPage {
    Q_OBJECT
public:
    static constexpr int IDD = 159;
    static constexpr int IDC_BETRIEBSWEISE = 1073;
    static constexpr int IDC_ANZAHL = 1319;
    static constexpr int IDC_DIMPUNKT_TEXT = 1430;
    static constexpr int IDC_DIMPUNKT = 1181;
    static constexpr int IDC_DIMPUNKT_VORGEBEN = 1507;
    static constexpr int IDC_DIMDATEN = 1206;
    static constexpr int IDC_WPUMPEN = 1201;
    // The kinds of heat pump: brine/water, air/water, water/water, direct evaporation.
    static constexpr int IDC_SOLE = 1239;
    static constexpr int IDC_LUFT = 1240;
    static constexpr int IDC_WASSER = 1241;
    static constexpr int IDC_DIREKT = 1530;
    static constexpr int IDC_WPNAME = 1207;
    static constexpr int IDC_WPTYP = 1208;
    static constexpr int IDC_VOLSTROM_TEXT = 1250;
    static constexpr int IDC_VOLSTROM = 1203;
    // The source variants: vertical probes, horizontal collector, special ground probe.
    static constexpr int IDC_SONDE = 1237;
    static constexpr int IDC_KOLLEKTOR = 1238;
    static constexpr int IDC_SPEZIALSONDE = 1251;
    static constexpr int IDC_TIEFE = 1212;
    static constexpr int IDC_SONDEN = 1245;
    // The word after the probe count.
    static constexpr int IDC_SONDEN_WORT = 1214;
    static constexpr int IDC_SONDENROHR = 1254;
    static constexpr int IDC_LAENGE = 1213;
    static constexpr int IDC_KOLLROHR = 1243;
    static constexpr int IDC_FLAECHE = 1202;
    static constexpr int IDC_HINWEIS1 = 1385;
    static constexpr int IDC_HINWEIS2 = 1386;

    CDimPage(CKorvexDoc* doc, bool wizard);
    ~CDimPage() override;

    int GetPageID() const override { return DPID_DIM; }
    // The search for the kind with the mode, number and design point shown (the page shows
    // nothing else of its own).
    void FillPageDaten(bool reload) override;
    void UpdateSaveButton() override;
    // The page stores nothing of its own: both give way without asking.
    bool SaveModifiedData() override { return true; }
    bool CancelModifiedData(bool) override { return true; }
    void GetPageTitle(CTsmString& title) override;
    CTsmString GetPageTitle() override;
    void SetPageCaption(const CTsmString& name) override;
    void ShowHelp() override;

    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;
    // Checks the choice and hands it to the document.
    void OnOK() override;

    // The source-medium index of the models for a kind of heat pump (0 brine/water, 1 air/water,
    // 2 water/water, 3 direct evaporation, 4 exhaust air); another kind raises error 3162.
    static int getIdxQME(int kind);

    // Whether the result still waits to be handed to the document.
    bool IstAusstehend() const { return m_bAusstehend; }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CKorvexDoc* Dokument() const;
    CWQuelle2* ErsteQuelle() const;
    // The number of heat pumps (index + 1; 1 while none is chosen).
    unsigned int WPAnzahl() const;

    void SetMinDimPunktTemp();
    // The design values at the outside temperature t; nurVorlauf gives the flow temperature alone.
    void HoleDimDaten(int t, float& quellTemp, float& vorlaufTemp, float& leistung, bool nurVorlauf);
    // The design values of the mode: at the design point, monovalent at the standard outside
    // temperature.
    void HoleAuslegungsDaten(float& quellTemp, float& vorlaufTemp, float& leistung);
    bool PruefeDimPunkt();
    void ZeigeDimPunkt();
    void WechsleBetriebsweise();
    bool SucheGeeigneteWPumpen(float leistung, float vorlauf, float quellTemp, float ruecklauf,
                               float hausVorlauf);
    void BerechneQuellenBedarf();
    void WaehleSondenAnzahl();
    void PruefeBodenTiefe();
    void BerechneKollektorLaenge();
    // The kind and variant unchosen and the results cleared.
    void ResetAuswahl();
    void ResetDimAnzeige();
    void UpdateQuellenFelder();
    // The probe count typed or chosen; false (after the framework's message) when it is no
    // whole number of at least 1.
    bool LiesSondenAnzahl(unsigned int& anzahl);
    // The word after the probe count agrees with it: "1 probe", "2 probes".
    void ZeigeSondenWort();
    // Moves the members to the controls; the edits' changes made so are no input of the user.
    void Zeige();

    void OnSelchangeBetriebsweise();
    void OnSelendokWPAnzahl();
    void OnKillfocusDimPunkt();
    void OnSetfocusDimPunkt();
    void OnDimPunktVorgeben();
    void OnWPArtGewaehlt();
    void OnSelchangeWPumpe();
    void OnAbsorberChanged();
    void OnSelendokSondenAnzahl();
    void OnSelendokKollRohr();

    CKorvexDoc* m_pDoc;
    bool m_bAusstehend = true;
    QStringList m_kandidaten;

    int m_nBetriebsweise = 1;
    int m_nDimPunkt = 0;
    int m_nMinDimPunkt = 0;
    int m_nAnzahlIdx = 0;
    int m_nWPArt = -1;
    // The radio index of the variant while the page is edited, and the heat-source kind it was
    // confirmed as (0 probes, 1 collector, 6 special probe, 2 air, 3 water; -1 none).
    int m_nVarianteIdx = -1;
    int m_nVariante = -1;
    QString m_strWPumpe;
    QString m_strWPName;
    QString m_strWPTyp;
    QString m_strDimDaten;
    float m_fVolStrom = 0.0f;
    float m_fSondenLaenge = 0.0f;
    // The ground source was sized for the selected heat pump.
    bool m_bQuelleAusgelegt = false;
    uint32_t m_nTiefe = 0;
    QString m_strSondenAnzahl;
    QString m_strSondenRohr;
    QString m_strKollRohr;
    uint32_t m_nFlaeche = 0;
    uint32_t m_nLaenge = 0;
    float m_fErforderlich = 0.0f;
    // The previous number index, restored when a new number is refused.
    int m_nAnzahlVorher = 0;
    int m_nAnzeige = 0;

    CEnablerDisabler m_sondeFelder;
    CEnablerDisabler m_kollektorFelder;
    CEnablerDisabler m_volStromFelder;
    CEnablerDisabler m_alleFelder;
};
