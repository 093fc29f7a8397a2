#pragma once

#include "aufwandszahldaten.h"
#include "auslegungsrechnung.h"
#include "auslegungstest.h"
#include "jahresrechnung.h"
#include "kvxdatensheet.h"
#include "projektkosten.h"
#include "projektrechnung.h"
#include "projektsaetze.h"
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
#include <memory>
#include <vector>

class CChildFrame;
class CKorvexView1;
class CKvxDatenPage;
class CWQuelle2;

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
    void UpdateProjektBearbeiten(TUpdateHint hint);
    CKvxDatenPage* UpdateSolarPage(TUpdateHint hint);
    void UpdateWQuellePages1(TUpdateHint hint);
    void UpdateWQuellePages2(TUpdateHint hint);
    void DeleteDatenPages(CKvxDatenSheet* sheet);
    void RemoveDatenPage(CKvxDatenSheet* sheet, int index);
    void OnEditDatenPage(int pageId);
    // Shows the page; when it cannot be shown, a box names it by its caption text.
    void ZeigeSeite(int pageId, unsigned int captionId);
    bool IstDatenSeiteGeaendert(bool hide, CKvxDatenPage* except);
    CKorvexView1* GetView1() const;
    CChildFrame* GetFrame() const;

    // --- changes ----------------------------------------------------------------------------------
    bool SetProjektDaten(TKorvexDatenID id, const CTsmString& name, bool save, int unused = 0);
    bool SetProjektDaten2(TKorvexDatenID id, unsigned int value, bool save);
    bool SetProjektDaten4(TKorvexDatenID id, float value, bool save);
    // A page saved a component of the kind and name.
    virtual void KomponenteGeaendert(TUpdateHint kind, const CTsmString* name);
    void SetBKostenDaten(const SBetriebsKosten paare[6]);
    void SetSolarTemperaturen(TUpdateHint hint, bool save);

    // --- calculation ------------------------------------------------------------------------------
    // The project check: components, house, sources and heat pump, with the boxes of what does not
    // fit (none when quiet); status turns false when a source is too small.
    bool CalculateProject(bool* status, bool hide, bool quiet);
    bool PruefeWPZuQuelle();
    // The project's figures, design data and year: entry points to the arithmetic of
    // CProjektRechnung, CAuslegungsRechnung and CJahresRechnung.
    bool PruefeMaxVorlaufTemp(CWPumpe2* wp, float normHeizlast, float hausVorlauf, float dimVorlauf,
                              bool mitHausVorlauf, float* maxVorlauf, float* erforderlich,
                              bool ueberspringen);
    void MomentaneVorlaufTemp(uint16_t month, float* out);
    virtual float SolarenHeizanteil();
    float GetAuslegungsQuellTemp();
    float WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp);

    // --- evaluation -------------------------------------------------------------------------------
    void AktualisiereAuswertung(CKorvexErgebnisse& ergebnisse, uint16_t flags, float wwBedarf);
    void BerechneAuswertung(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr, float strom[12],
                            uint16_t flags, float wwBedarf) override;
    // The evaluation after the project check; a failure says that no evaluation is possible.
    bool BerechneAuswertungGeprueft(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr, float strom[12],
                                    uint16_t flags, float wwBedarf);
    bool PruefeWPLaufzeit(const CKorvexErgebnisse& ergebnisse, bool quiet);
    static void SummiereJahr(const CKorvexErgebnisse& ergebnisse, const SJahresEingaben& eingaben,
                             CAuswertDaten& jahr, float strom[12]);
    static void korrigiereHybrid2ZS(int art, int wpArt, float anteil, float jaz, CAuswertDaten& jahr);
    bool PruefeWawaVerluste(unsigned int* textId);

    // --- results and comparisons ------------------------------------------------------------------
    // Whether the project names all its components (the results and reports need them).
    bool IstProjektVollstaendig();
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

    // --- helpers and checks -----------------------------------------------------------------------
    void CheckVorlaufTempWP();
    void CheckSolepumpenLstg(bool check);
    int GetWawaNachheizTemp(int speicherTyp, int unused, int reduktion);
    void GetKlimaortBild(CTsmString& pfad);
    float MinVolStromSole2(bool erste);
    float MinVolStromSole(bool erste, float dichte, float cp, float innen, float viskositaet, int art);
    unsigned int BerechneStromAbtauen();
    bool IstUserQuellTemp(bool erste);
    bool MitFesterVorlaufTemp();
    float GetSperrStunden();
    void GetInvestKosten(unsigned int paare[14][2]);
    virtual void MonatlicherWWbedarf(float out[12]);
    void UpdateBodenart(const CTsmString& name);
    void OnOptionenChanged(TUpdateHint hint);
    bool UpdatePvDaten(bool a, bool b, const CTsmString& text, bool c);

    // --- reports ----------------------------------------------------------------------------------
    // Command ID_REPORT_ERSTELLEN: the project report.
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
    void ReportDatenJahr(unsigned int id, CTsmVariant& answer);
    void ReportDatenBKosten(unsigned int id, CTsmVariant& answer);
    void ReportDatenInvest(unsigned int id, CTsmVariant& answer);

    // --- project copy -----------------------------------------------------------------------------
    void OnProjektKopieren();
    void ResetProjektDaten();
    void SaveProjektDaten();

    // --- IWPDokument ------------------------------------------------------------------------------
    float GetAbluftVolumenstrom() override;
    float MomHeizbedarf(uint16_t month) override;

    // The design mode: set while the design assistant runs.
    bool m_bDimModus = false;

    // The page slots, which own the project's pages (null when the page does not exist); the
    // sheets only show them.
    std::unique_ptr<CKvxDatenPage> m_pProjektPage;
    std::unique_ptr<CKvxDatenPage> m_pWQ1Page;
    std::unique_ptr<CKvxDatenPage> m_pDimPage;
    std::unique_ptr<CKvxDatenPage> m_pHausPage;
    std::unique_ptr<CKvxDatenPage> m_pWWPage;
    std::unique_ptr<CKvxDatenPage> m_pWQ2Page;
    std::unique_ptr<CKvxDatenPage> m_pWQ1Page2;
    std::unique_ptr<CKvxDatenPage> m_pWQ2Page2;
    std::unique_ptr<CKvxDatenPage> m_pSolarPage;
    std::unique_ptr<CKvxDatenPage> m_pTarifPage;

    // Report state: set once the running report is cancelled.
    bool m_bReportAbbruch = false;
    unsigned int m_nReportZaehler1 = 0;
    unsigned int m_nReportZaehler2 = 0;
    CTsmString m_strReportText;

private:
    void RegistriereBefehle();
    SProjektModelle Modelle();
    bool IrgendeineSeite() const;
    std::unique_ptr<CKvxDatenPage> NeueSeite(int pageId, bool wizard, bool ersteQuelle);
    // The slot that owns the page; null for a page of no slot.
    std::unique_ptr<CKvxDatenPage>* Slot(const CKvxDatenPage* page);
    void ErstelleSheetFenster();
    void LadeModelle(const CTsmString& name);
    void ErzeugeErsteQuelle(const CTsmString& name);
    // Option OPT_GSW back to 0 and the options saved: at every end and cancel of a report.
    void ReportOptionenZuruecksetzen();
    // The heat source's design test for id 309: 2 passed, 3 passed with the solar feed-in, else 1.
    int ReportAuslegungsTest(CWQuelle2* quelle);
    // Ids 584 and 654: the plant expenditure factor, or the text that says why there is none.
    void ReportAufwandszahl(CTsmVariant& answer);
    // The first steps of a cost figure: false with "--" when its heating system takes no part
    // (3804) or it does not apply (5693).
    bool KostenWertGeben(unsigned int id, CTsmVariant& answer);
    // The first steps of a value of the solar or photovoltaic module: false when answered with
    // the module's version, "--" without the module (3804) or where it does not apply (5693);
    // else name is the project's system (project value nameId).
    bool ModulWertGeben(unsigned int id, unsigned int versionId, bool geladen, TKorvexDatenID nameId,
                        CTsmString& name, CTsmVariant& answer);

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
    // The arithmetic over the models above.
    CProjektRechnung m_rechnung;
    CJahresRechnung m_jahr;
    CAuslegungsRechnung m_auslegung;
    CAuslegungsTest m_test;
    CAufwandszahlDaten m_aufwand;
    CProjektKosten m_kosten;
    CProjektSaetze m_saetze;
    // The names the models were loaded by.
    CTsmString m_strHaus, m_strWPumpe, m_strWQuelle, m_strTarif, m_strSolar, m_strPv;
};
