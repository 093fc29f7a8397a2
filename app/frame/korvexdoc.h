#pragma once

#include "kvxdatensheet.h"
#include "solardokument.h"

#include <app/controls/dlgwait.h>
#include <app/models/auswertdaten.h>
#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/projekt2.h>
#include <app/models/solaropt.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/services/wpdokument.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmwerteliste.h>
#include <framework/document.h>

#include <functional>
#include <vector>

class CChildFrame;
class CKorvexView1;
class CKvxDatenPage;
class CWQuelle2;

// The seven figures of the heat source's design test.
struct SAuslegungsTest {
    bool ohneSolar = false; // test passed without solar
    float mse = 0.0f;       // momentary specific extraction
    float mseGrenze = 0.0f; // its limit
    float eje = 0.0f;       // yearly extraction energy
    float ejeGrenze = 0.0f; // its limit
    bool mitSolar = false;  // test passed with solar
    float ejeSolar = 0.0f;  // yearly extraction energy with solar
};

// The figures of the plant expenditure factor (the outputs in the order the factor's dialog takes
// them: 1 intern, 2 wwModus, 3 wwVerluste, 4 referenzHeizwaerme, 5 jazHeizung, 6 wwBedarf,
// 7 jazWarmwasser, 8 wert621, 9 wert9, 10 zahl17, 11 stromHeizungspumpe, 12 referenzSolar,
// 13 wpArt (an input), 14 heizEnergie, 15 wwEnergie).
struct SAufwandszahlDaten {
    float intern = 1.0f;
    float wwModus = 0.0f;
    float wwVerluste = 0.0f;
    float referenzHeizwaerme = 0.0f;
    float jazHeizung = 1.0f;
    float wwBedarf = 0.0f;
    float jazWarmwasser = 1.0f;
    float wert621 = 0.0f;
    float wert9 = -1.0f;
    float zahl17 = 0.0f;
    float stromHeizungspumpe = 0.0f;
    float referenzSolar = 0.0f;
    int wpArt = 0;
    float heizEnergie = 0.0f;
    float wwEnergie = 0.0f;
};

// What the yearly summation needs besides the months.
struct SJahresEingaben {
    bool ave = false;                 // heat pump value 414: defrosting in its data
    bool vse = false;                 // heat pump value 416: source pump in its data
    int wpArt = 0;                    // heat pump value 388
    float leistungSP = 0.0f;          // project value 477, W
    float leistungHUP = 0.0f;         // project value 478, W
    float laufzeitHUP = 0.0f;         // project value 474, h
    int hybridArt = 0;                // project value 541
    float deckungFlaeche = 100.0f;    // the house's share of floor and wall heating, %
    bool solarWohin = false;          // solar heat goes to heating or hot water
    float erdEinspeisZuschlag = 0.0f; // hours of the solar ground feed
    float stromAbtauen = 0.0f;        // project value 467, kWh
    bool berechneAbtauen = false;     // project value 511
};

// The dimensions of a designed heat source.
struct SQuellenMasse {
    unsigned int sondenLaenge = 0;
    unsigned int anzahl = 0;
    float rohrAussen = 0.0f;
    unsigned int flaeche = 0;
    unsigned int kollektorLaenge = 0;
};

// One open project: the project record and every model it names, the evaluation engine, the data
// sheet with the project's pages and the wait dialog. It opens a project by name, creates and
// refreshes the pages, keeps the models in step when a page saved a component, runs the project's
// calculations and answers its menu commands.
class CKorvexDoc : public fw::Document, public IWPDokument, public ISolarDokument {
    Q_OBJECT
public:
    CKorvexDoc();
    ~CKorvexDoc() override;

    // --- the framework's document ------------------------------------------------------------------
    bool OnOpenDocument(const QString& name) override;
    void OnCloseDocument() override;
    bool SaveModified() override;
    bool IsModified() override;
    void SetModifiedFlag(bool modified = true) override;

    // --- models -------------------------------------------------------------------------------------
    CProjekt2& GetProjekt() { return m_projekt; }
    CTsmString GetProjektName() const { return m_projekt.getName(); }
    CHaus2& GetHaus() { return m_haus; }
    CTarif2& GetTarif() { return m_tarif; }
    CKombiWQuelle2& GetKombiWQuelle() { return m_kombiWQuelle; }
    CWPumpe2* GetWPumpe() { return &m_wpumpe; }
    CWQuelle2* GetWQuelle(bool erste);
    // The first or second source; null when the combined source does not hold it.
    CWQuelle2* QuelleOderNull(bool erste);
    CAuswertManager& GetAuswertManager() { return m_auswertung; }
    CSolarOpt& GetSolarOpt() { return m_solarOpt; }
    CDlgWait& GetWaitDialog() { return m_dlgWait; }
    // The wait dialog is shown (a calculation or a report is under way).
    bool IstWarteDialogSichtbar() const;
    CTsmwerteListe& GetReportWerte() { return m_reportWerte; }
    // The names of the first and the second heat source ("" when there is none).
    CTsmString GetWQuellenName(bool erste);

    // --- pages ------------------------------------------------------------------------------------
    CKvxDatenSheet& GetDatenSheet() { return m_datenSheet; }
    void UpdateProjektBearbeiten(unsigned int hint);
    CKvxDatenPage* UpdateSolarPage(unsigned int hint);
    void UpdateWQuellePages1(unsigned int hint);
    void UpdateWQuellePages2(unsigned int hint);
    void DeleteDatenPages(CKvxDatenSheet* sheet);
    void RemoveDatenPage(CKvxDatenSheet* sheet, int index);
    void OnEditDatenPage(int pageId);
    bool IstDatenSeiteGeaendert(bool hide, CKvxDatenPage* except);
    CKorvexView1* GetView1() const;
    CChildFrame* GetFrame() const;

    // --- changes ----------------------------------------------------------------------------------
    bool SetProjektDaten(unsigned int id, const CTsmString& name, bool save, int unused = 0);
    bool SetProjektDaten2(unsigned int id, unsigned int value, bool save);
    bool SetProjektDaten4(unsigned int id, float value, bool save);
    // A page saved a component of the kind and name.
    virtual void KomponenteGeaendert(unsigned int kind, const CTsmString* name);
    void SetBKostenDaten(const SBetriebsKosten paare[6]);
    void SetSolarTemperaturen(unsigned int hint, bool save);

    // --- calculation ------------------------------------------------------------------------------
    bool CalculateProject(bool* status, bool hide, bool quiet);
    bool PruefeWPZuQuelle();
    bool PruefeMaxVorlaufTemp(CWPumpe2* wp, float normHeizlast, float hausVorlauf, float dimVorlauf,
                              bool mitHausVorlauf, float* maxVorlauf, float* erforderlich,
                              bool ueberspringen);
    bool IstDirektverdampfung();
    void MomHeizbedarf(uint16_t month, float* demand, bool mitWP, float quellTemp, CWPumpe2* wp);
    void MomentaneVorlaufTemp(uint16_t month, float* out);
    virtual float SolarenHeizanteil();
    float GetAuslegungsQuellTemp();
    float WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp);

    // --- evaluation -------------------------------------------------------------------------------
    void AktualisiereAuswertung(CKorvexErgebnisse& ergebnisse, uint16_t flags, float wwBedarf);
    void BerechneAuswertung(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr, float strom[12],
                            uint16_t flags, float wwBedarf) override;
    bool BerechneAuswertungGeprueft(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr, float strom[12],
                                    uint16_t flags, float wwBedarf);
    bool PruefeWPLaufzeit(const CKorvexErgebnisse& ergebnisse, bool quiet);
    // The yearly record from the twelve months and the project's figures.
    static void SummiereJahr(const CKorvexErgebnisse& ergebnisse, const SJahresEingaben& eingaben,
                             CAuswertDaten& jahr, float strom[12]);
    static void korrigiereHybrid2ZS(int art, int wpArt, float anteil, float jaz, CAuswertDaten& jahr);
    void GetAbluftStromEinsparung(float out[12]);
    bool PruefeWawaVerluste(unsigned int* textId);

    // --- results and comparisons ------------------------------------------------------------------
    void OnJahresErgebnisse();
    void ZeigeJahresErgebnisse(int unbenutzt = 0);
    void OnHausErgebnisse();
    void OnQuellenErgebnisse();
    void OnHeizkostenVergleich();
    // The comparison sheet for an empty folder; else the hidden comparison pages write the
    // picture of the mode beside the report (1 operating costs, 2 economic comparison; 0 and 3
    // none) or show a chart (-1 operating costs, -2 economic comparison); name receives the
    // picture's file name. A failure shows 3430; a refused calculation shows nothing.
    void ShowHeizkostenVergleich(const CTsmString& ordner, CTsmString& name, int modus, int reserviert = 0);

    // --- solar feed-in (ISolarDokument) ------------------------------------------------------------
    bool DoSolarEinspeisung(const CUIntArray& ziele1, const CUIntArray& ziele2, const CUIntArray& ziele3,
                            CSolareGewinne* heizung, CSolareGewinne* warmwasser,
                            CSolareGewinne* erdreich) override;
    void SetSolarWohin(const CUIntArray& ziele, uint16_t prioritaet, bool save) override;
    void SetSolarIteration(int an) override;
    int GetSolarIterationStatus() override;
    void GetSolarTemps(float out[12]) override;

    // --- design test ------------------------------------------------------------------------------
    bool CheckReynoldsZahl(bool erste);
    // The text about the brine's flow for a Reynolds number; 0 when it is fine.
    static unsigned int ReynoldsMeldung(float re);
    void CirkaKaelteLeistungen(float* q, float* e, CWPumpe2* wp, float vorlauf, float ruecklauf,
                               float vorlauf2, float quellTemp, CWQuelle2* quelle, float erforderlich,
                               bool mitSolar, const CTsmString& klimaort);

    bool DoAuslegungTestWQ(CKvxDatenPage* seite1, CKvxDatenPage* seite2, SAuslegungsTest* ergebnis);
    bool getAuslegungsTestwerte(CWQuelle2* quelle, bool quiet, SAuslegungsTest& werte);
    bool calcAuslegungsTestwerte(CWQuelle2* quelle, int medium, int lage, int richtung, float laenge,
                                 float flaeche, unsigned int kreise, float leitfaehigkeit, float sondenTemp,
                                 int mode, int t, float rohr, int sondenart, bool quiet,
                                 SAuslegungsTest& werte);
    bool BerechneAufwandszahlDaten(SAufwandszahlDaten& daten);

    // --- design assistant -------------------------------------------------------------------------
    void DoDimensionierung(int unused = 0);
    void BroadcastDimDaten(float erforderlich, const CTsmString& wpumpe, unsigned int anzahl, int medium,
                           const SQuellenMasse& masse, int mode, int dimPunkt, int tvt, int quellFlag,
                           bool save);
    void BroadcastWPDimDaten(const CTsmString& wpumpe, unsigned int anzahl, int medium, int unused,
                             const CTsmString& text, bool save, bool saveProjekt);

    // --- design data ------------------------------------------------------------------------------
    void GetDimDaten(int medium, int t, bool parallel, bool alternativ, int anzahl, float* quellTemp,
                     float* vorlaufTemp, float* erforderlich, bool nurVorlauf, CWQuelle2* quelle,
                     float* wwAnteil, bool ohneMischung);
    void GetDimDatenWP(int t, float* quellTemp, float* vorlaufTemp, float* erforderlich, bool nurVorlauf,
                       float* wwAnteil);
    float GetDimQuellenTemp(int medium, bool monoBi, int t, CWQuelle2* quelle);

    // --- helpers and checks -----------------------------------------------------------------------
    void CheckVorlaufTempWP();
    void CheckSolepumpenLstg(bool check);
    int GetWawaNachheizTemp(int speicherTyp, int unused, int reduktion);
    void GetKlimaortBild(CTsmString& pfad);
    float MinVolStromSole2(bool erste);
    float MinVolStromSole(bool erste, float dichte, float cp, float innen, float viskositaet, int art);
    unsigned int BerechneStromAbtauen();
    float GetRleistEnergie();
    bool IstUserQuellTemp(bool erste);
    bool MitFesterVorlaufTemp();
    float GetSperrStunden();
    void GetInvestKosten(unsigned int paare[14][2]);
    virtual void MonatlicherWWbedarf(float out[12]);
    void UpdateBodenart(const CTsmString& name);
    void OnOptionenChanged(unsigned int hint);
    bool UpdatePvDaten(bool a, bool b, const CTsmString& text, bool c);

    // --- reports ----------------------------------------------------------------------------------
    // Command 32856: the project report.
    void OnReportErstellen();
    // Checks and calculates the project, hands the report module its settings and starts the
    // report behind the wait dialog; hide hides the open data sheets, keep keeps the report.
    void ErstelleReport(bool hide, bool second, bool keep);
    // The report's output folder: the report folder, or the system's temporary folder when the
    // report is neither saved nor kept.
    void GetReportDir(CTsmString& out, const CTsmString& reportDir, int32_t saveReport, bool keep);
    // One message of the report module: code 0 ends the report with the status (0 or 10 made,
    // below 100 an error code); any other code asks for the value of that data id.
    void CollectReportData(unsigned int code, int status);
    // Whether the running report is (or has just been) cancelled; pumps the wait dialog.
    bool CheckReportAbbruch(bool sofort);
    // Tells the module of the cancel; true when the user wants to see the partial report.
    bool FrageReportNachAbbruch();
    void ResetReportDaten();

    // --- report data --------------------------------------------------------------------------------
    // Every collector first empties the answer. "Not available" (5693) is a value that does not
    // apply to the project, "no cost value" (3804) a missing module or a cost that cannot be given.
    using ReportSammler = void (CKorvexDoc::*)(unsigned int id, CTsmVariant& answer);
    // The collector of a report section (GetDatenBereich); null for a section not answered.
    static ReportSammler GetReportSammler(unsigned int section);
    // Whether the value applies to this project; name is the solar, photovoltaic or cooling
    // object the id belongs to.
    bool IstReportWertVerfuegbar(unsigned int id, const CTsmString& name);
    void ReportDatenHaus(unsigned int id, CTsmVariant& answer);
    void ReportDatenWPumpe(unsigned int id, CTsmVariant& answer);
    void ReportDatenWQuelle(unsigned int id, CTsmVariant& answer, bool erste);
    void ReportDatenWQuelle1(unsigned int id, CTsmVariant& answer) { ReportDatenWQuelle(id, answer, true); }
    void ReportDatenWQuelle2(unsigned int id, CTsmVariant& answer) { ReportDatenWQuelle(id, answer, false); }
    void ReportDatenTarif(unsigned int id, CTsmVariant& answer);
    void ReportDatenProjekt(unsigned int id, CTsmVariant& answer);
    void ReportDatenSolar(unsigned int id, CTsmVariant& answer);
    void ReportDatenErdluft(unsigned int id, CTsmVariant& answer);
    void ReportDatenSystem(unsigned int id, CTsmVariant& answer);
    // A picture of the results or the comparisons, written beside the report; its file name.
    void ReportBild(unsigned int id, CTsmVariant& answer);
    void ReportDatenMonate(unsigned int id, CTsmVariant& answer);
    void ReportDatenLeer(unsigned int id, CTsmVariant& answer);
    void ReportDatenWerte(unsigned int id, CTsmVariant& answer);
    void ReportDatenOptionen(unsigned int id, CTsmVariant& answer);
    void ReportDatenPv(unsigned int id, CTsmVariant& answer);

    // The figures of the yearly evaluation and of the cost comparisons.
    // Whether the heating system a cost id belongs to takes part in the comparison.
    bool IstKostenWertVerfuegbar(unsigned int id);
    void ReportDatenJahr(unsigned int id, CTsmVariant& answer);
    void ReportDatenBKosten(unsigned int id, CTsmVariant& answer);
    void ReportDatenInvest(unsigned int id, CTsmVariant& answer);

    // --- project copy -----------------------------------------------------------------------------
    void OnProjektKopieren();
    // The plant expenditure factor of the project (not for bivalent systems, and only with hot
    // water) in its dialog.
    void OnPrimaerenergie();
    void ResetProjektDaten();
    void SaveProjektDaten();
    // The house, tariff and project records that are loaded.
    std::vector<IDatenConsumer*> ProjektSaetze();

    // --- IWPDokument ------------------------------------------------------------------------------
    float GetAbluftVolumenstrom() override;
    float MomHeizbedarf(uint16_t month) override;

    // The design mode: set while the design assistant runs.
    bool m_bDimModus = false;

    // The page slots (null when the page does not exist).
    CKvxDatenPage* m_pProjektPage = nullptr;
    CKvxDatenPage* m_pWQ1Page = nullptr;
    CKvxDatenPage* m_pDimPage = nullptr;
    CKvxDatenPage* m_pHausPage = nullptr;
    CKvxDatenPage* m_pWWPage = nullptr;
    CKvxDatenPage* m_pWQ2Page = nullptr;
    CKvxDatenPage* m_pWQ1Page2 = nullptr;
    CKvxDatenPage* m_pWQ2Page2 = nullptr;
    CKvxDatenPage* m_pSolarPage = nullptr;
    CKvxDatenPage* m_pSpare = nullptr;
    CKvxDatenPage* m_pTarifPage = nullptr;

    // Report state: set once the running report is cancelled.
    bool m_bReportAbbruch = false;
    unsigned int m_nReportZaehler1 = 0;
    unsigned int m_nReportZaehler2 = 0;
    CTsmString m_strReportText;

private:
    void RegistriereBefehle();
    bool IrgendeineSeite() const;
    CKvxDatenPage* NeueSeite(int pageId, bool wizard, bool ersteQuelle);
    void ZeigeSeite(int pageId, unsigned int captionId);
    CKvxDatenPage** Slot(CKvxDatenPage* page);
    void ErstelleSheetFenster();
    bool KlassifiziereModus(bool* monoEnergetisch, bool* bivalent, bool* parallel, bool* alternativ);
    void LadeModelle(const CTsmString& name);
    bool PruefeTestMedium(int medium, bool quiet);
    void TestMasse(int medium, float laenge, unsigned int kreise, float flaeche, float* testLaenge,
                   float* testFlaeche, float* sondenTemp);
    void ErzeugeErsteQuelle(const CTsmString& name);
    // Option 1355 back to 0 and the options saved: at every end and cancel of a report.
    void ReportOptionenZuruecksetzen();
    // The heat source's design test for id 309: 2 passed, 3 passed with the solar feed-in, else 1.
    int ReportAuslegungsTest(CWQuelle2* quelle);
    // The first source's operating mode (value 283) and second carrier (296); unchanged without
    // a first source.
    void ErsteQuelleBetrieb(int& mode, int& traeger);
    // The tariff's prices, the operating-cost pairs, the operating mode and the second carrier.
    void KostenDaten(SPreise& preise, SBetriebsKosten paare[6], int& mode, int& traeger);
    // A fresh evaluation of the year.
    void ReportJahresAuswertung(CAuswertDaten& jahr);
    // The electricity of the solar circulation pump: twice its power for a solar project.
    float SolarPumpenStrom();
    // A bivalent source whose second carrier has no efficiency: its costs cannot be given.
    bool OhneWirkungsgradZweiterET();
    void ReportEnergieKosten(unsigned int id, const CAuswertDaten& jahr, CTsmVariant& answer);
    // Ids 584 and 654: the plant expenditure factor, or the text that says why there is none.
    void ReportAufwandszahl(CTsmVariant& answer);
    // The first steps of a cost figure: false with "--" when its heating system takes no part
    // (3804) or it does not apply (5693).
    bool KostenWertGeben(unsigned int id, CTsmVariant& answer);
    // The first steps of a value of the solar or photovoltaic module: false when answered with
    // the module's version, "--" without the module (3804) or where it does not apply (5693);
    // else name is the project's system (project value nameId).
    bool ModulWertGeben(unsigned int id, unsigned int versionId, bool geladen, unsigned int nameId,
                        CTsmString& name, CTsmVariant& answer);
    // The average yearly cost of a cost id of 959 to 992 and 1127 to 1141.
    void ReportJahresKosten(unsigned int id, CTsmVariant& answer);

    CKvxDatenSheet m_datenSheet;
    CWPumpe2 m_wpumpe;
    CKombiWQuelle2 m_kombiWQuelle;
    CHaus2 m_haus;
    CTarif2 m_tarif;
    CProjekt2 m_projekt;
    CSolarOpt m_solarOpt;
    CDlgWait m_dlgWait;
    CAuswertManager m_auswertung;
    CTsmwerteListe m_reportWerte;
    // The names the models were loaded by.
    CTsmString m_strHaus, m_strWPumpe, m_strWQuelle, m_strTarif, m_strSolar, m_strPv;
};
