#pragma once

#include "kvxcommandline.h"
#include "kvxdatenpage.h"
#include "kvxdatensheet.h"
#include "propertymanager.h"

#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/services/anwendungsinfo.h>
#include <app/services/globaldb.h>
#include <app/services/modellkontext.h>
#include <app/services/moduldatenprovider.h>
#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmwert.h>
#include <datalib/tsmwertfabrik.h>
#include <framework/commandtarget.h>
#include <framework/recentfilelist.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class CKorvexDoc;
class CMainFrame;
class CSplashController;
class CTsmStringArray;

namespace fw {
class SingleInstance;
}

// The application: start-up and shut-down, the commands that need no open project, the master
// data, the paths, language and modes of the run, and the broadcasts to every open project. The
// one object is made by main and reached through GetApp.
class CKorvexApp : public QObject, public fw::CommandTarget, public IModellKontext, public IAnwendungsInfo {
    Q_OBJECT
public:
    // The main window's class name; the single-instance test looks for it.
    static constexpr const char16_t* kFensterKlasse = u"MALDRENOTH-Hauptfenster-Neu";
    // The settings file beside the program.
    static constexpr const char16_t* kKonfigDatei = u"tesmar.cfg";
    static constexpr const char16_t* kDatenbankName = u"tsmdaten.bib";

    CKorvexApp();
    ~CKorvexApp() override;

    // Begins to read the program database that the arguments (without the program's name) name
    // for the program in the folder, on a thread of its own, before the application object is
    // made; start-up with the same folder and arguments takes what was read.
    static void LiesBibliothekVoraus(const QString& programmOrdner, const QStringList& arguments);
    // Start-up with the program's arguments (without its name); false ends the program.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();
    // Whether no other run of this user is active; a second run hands "activate" to the first.
    bool IsFirstInstance();
    [[noreturn]] void StartFehler(unsigned int textId, const CTsmString& path);
    [[noreturn]] void StartFehlerText(const CTsmString& text, const CTsmString& path);

    // --- accessors -----------------------------------------------------------------------------
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CKorvexDoc* GetAktivesDokument(bool silent);
    bool IstProjektOffen();
    CTsmString GetAktProjektName();
    void GetUserQuellTemps(bool erste, float temps[12]);
    TUserLangID GetUserLangID() const { return m_userLang; }
    unsigned int GetWaehrungTextID() const { return txt::Euro; }
    unsigned int GetPreisEinheitTextID() const { return txt::CentPerKwh; }
    unsigned int GetKostenProJahrTextID() const { return txt::EuroPerYear; }
    bool IstBiboBearbeitbar() const { return true; }
    CTsmString GetDataDir() const;
    CTsmString GetUserDir() const;
    const CTsmString& GetProgrammOrdner() const { return m_strProgrammOrdner; }
    const CTsmString& GetHilfeDatei() const { return m_strHilfeDatei; }
    const CTsmString& GetProfilDatei() const { return m_strProfilDatei; }
    bool GetStdFSMittel(CTsmString& name);
    bool GetStdAbsMaterial(CTsmString& name);
    CTsmwert GetBenutzerDaten(unsigned int id);
    // The control groups that pages show or hide by the extended mode.
    CPropertyManager& GetPropertyManager() { return m_propertyManager; }
    // The help page of the topic; without it, a box says which page is missing.
    void ShowHelpTopic(const QString& topic, unsigned int command = 0, uint32_t data = 0);
    // The help of the frame's commands (F1, Shift+F1, the help finder, "Search help"): the
    // contents, whatever is asked.
    void WinHelp(uint32_t data, unsigned int command);

    // --- modes of the command line -----------------------------------------------------------------
    bool IstWartungsModus() const { return m_cmd.wartungsModus; }
    bool IstExportModus() const { return m_cmd.exportModus; }
    bool IstKollektorModus() const { return m_cmd.kollektorModus; }
    bool MitDecWP() const { return m_cmd.decWP; }
    bool MitEncWP() const { return m_cmd.encWP; }
    bool MitDecWD() const { return m_cmd.decWD; }
    bool MitEncWD() const { return m_cmd.encWD; }
    bool MitDecBT() const { return m_cmd.decBT; }
    bool MitEncBT() const { return m_cmd.encBT; }

    // --- IAnwendungsInfo -------------------------------------------------------------------------
    CTsmString GetDatenbankDatei() const override;
    CTsmString GetBiboDateiStart() const override { return m_strBiboPfad; }
    CTsmString GetDatenDatei() const override { return m_strDatenPfad; }
    CTsmString GetExeVersion() const override;
    CTsmString GetResDllVersion() const override;
    CTsmString GetClientVersion() const override;
    CTsmString GetResDllPfad() const override { return m_strResPfad; }

    // --- IModellKontext --------------------------------------------------------------------------
    void SetAlleUngueltig() override;
    float WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp) override;
    bool IstDimModus() override;
    CHaus2* AktivesHaus() override;
    IWPDokument* AktivesDokument() override;
    CProjekt2* AktivesProjekt() override;
    void BerechneProjektStill() override;

    // --- projects ---------------------------------------------------------------------------------
    void OnFileNew();
    void OnFileOpen();
    void OpenProjekt(const CTsmString& name, unsigned int command);
    CKorvexDoc* FindOffenesProjekt(const CTsmString& name);
    CKorvexDoc* OpenDocumentFile(const CTsmString& path);
    void AddToRecentFileList(const CTsmString& path);
    QStringList GetZuletztGeoeffnet() const { return m_recent.entries(); }
    // The open project documents.
    QList<CKorvexDoc*> GetDokumente() const;
    // Creates a further window of the project's form view.
    void OeffneProjektFenster(CKorvexDoc* doc);

    // --- master data and broadcasts ----------------------------------------------------------------
    CKvxDatenSheet& GetStammdatenSheet() { return m_stammSheet; }
    CWPumpe2& GetAktWPumpe() { return m_wpumpe; }
    CTarif2& GetAktTarif() { return m_tarif; }
    void ShowWPumpenPage(bool frei);
    void ShowTarifPage(bool frei);
    void ShowStammdatenPage(int kind, bool frei, const CTsmString& name);
    bool InitStammdatenPage(int kind, bool frei, const CTsmString& name);
    void UpdateStammBearbeiten(TUpdateHint hint);
    // Builds the master-data sheet's window, its first page shown, the first time it is needed.
    void ErstelleStammSheet();
    bool IstStammdatenGeaendert(bool hide);
    bool CheckStammdatenGespeichert();
    void KomponenteGeaendert(TUpdateHint kind, const CTsmString& name);
    void UpdateAlleDaten(TUpdateHint hint);
    void BroadcastBodenart(const CTsmString& name);
    void SetAuswertungenUngueltig();
    void GetWPumpenListe(CTsmStringArray& out, int flag);
    void GetTarifListe(CTsmStringArray& out, int flag);
    // The program options in their modal sheet, opened at the page (the first for a page it does
    // not have); OK writes them to the library file.
    void ShowOptionen(int startPage);

    // New master data: the name prompt and, for a free name, the new record and its list entry
    // (kind 1 heat pump, 3 tariff); the open projects learn of it and, with show, the master-data
    // sheet shows it. The new name, or empty when nothing was created (text 3281).
    CTsmString OnObjektNeu(int kind, bool show);
    // Commands ID_NEUE_WPUMPE and ID_NEUER_TARIF: a new heat pump or tariff becomes the current
    // one and is shown.
    void OnNeueWPumpe();
    void OnNeuerTarif();
    // Deletes a component of the list kind from the database; the master-data pages forget a
    // deleted tariff or heat pump. False when it was refused or failed.
    bool DeleteKomponente(int list, const CTsmString& name);
    // The picture of the heat pump's performance table for a report (kind 1) beside the path;
    // fileName receives its file name. False for other kinds or when it was not written.
    bool SaveStammdatenToFile(int kind, const CTsmString& path, CTsmString& fileName);
    // The test of a name for a new object of the list kind, and whether a name is taken by the
    // general lists.
    bool AddUniqueString(int list, const CTsmString& name);
    bool IstNameVergeben(const CTsmString& name);

    // Whether backup and restore may run (command ID_DATEN_SICHERN): not while a project is open
    // (3378) or a master-data page holds unsaved input (3581); an unchanged master-data sheet is
    // hidden.
    bool DarfDatenSichern();
    // Whether components may be deleted (command ID_KOMPONENTEN_LOESCHEN): not while a project is
    // open (3378).
    bool DarfKomponentenLoeschen();
    // The soil type the soil-type editor (command ID_BODENARTEN) starts with: that of the first soil
    // layer of the open project's first heat source; empty without a project.
    CTsmString GetBodenartVorwahl();

    // The report module's message when no project is active.
    void OnReportMessage(unsigned int wParam, long lParam);
    // The end of a report: status 0 or 10 saves and shows it, any other status below 100 is the
    // module's error code, 100 or more shows nothing.
    static void ZeigeReportEnde(long status);

    // The profile file of the framework (recent projects).
    void SaveProfil();

    // The open command of the desktop's program for ".doc" files, which opens reports when no
    // program is chosen, as the desktop named it last; empty when there is none. The desktop is
    // asked the first time the command is needed, and waited for a few seconds at most.
    const CTsmString& GetDocOpenCommand();
    // Asks the desktop again without waiting; antwort gets the command unless context has gone.
    void FrageDocOpenCommand(QObject* context, std::function<void(const CTsmString&)> antwort);

    // Removes and deletes every page of the master-data sheet.
    void DeleteDatenPages(CKvxDatenSheet& sheet);
    // Whether start-up failed (as against a second run handing over).
    bool StartFehlgeschlagen() const { return m_bStartFehlgeschlagen; }

    // The pages of the master-data sheet (heat pump 1 with its table, heat pump 2, tariff), owned
    // here; null until created.
    std::unique_ptr<CKvxDatenPage> m_pWP2Page;
    std::unique_ptr<CKvxDatenPage> m_pWP1Page;
    std::unique_ptr<CKvxDatenPage> m_pTarifPage;

private:
    bool StartUp(const QStringList& arguments);
    bool WaehleSprache();
    void LiesKonfiguration();
    void RegistriereBefehle();
    CTsmString PfadImProgrammOrdner(const CTsmString& value) const;
    void ZeigeHilfeSeite(const QString& topic);

    std::unique_ptr<CSplashController> m_pSplash;
    std::unique_ptr<fw::SingleInstance> m_pInstance;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    bool m_bKlasseRegistriert = false;
    CTsmString m_strDatenbankName = CTsmString(kDatenbankName);
    CTsmString m_strDatenPfad;
    CTsmString m_strBiboPfad;
    int m_nSprachePrimaer = 0;
    int m_nSpracheSub = 1;
    uint8_t m_nZeichensatz = 0;
    CTsmString m_strProgrammOrdner;
    CTsmString m_strResPfad;
    CTsmString m_strProfilDatei;
    CTsmString m_strHilfeDatei;
    CWPumpe2 m_wpumpe;
    CTarif2 m_tarif;
    CKvxDatenSheet m_stammSheet;
    TUserLangID m_userLang = USERLANG_DEUTSCHLAND;
    CGlobalDB m_benutzer;
    // The records the solar and photovoltaic modules work on, through the data provider.
    CModulDatenProvider m_modulDaten;
    CPropertyManager m_propertyManager;
    KvxCommandLineWerte m_cmd;
    fw::RecentFileList m_recent{4};
    CTsmString m_strStartFehler;
    bool m_bStartFehlgeschlagen = false;
    // Start-up has finished: the program answers close requests.
    bool m_bGestartet = false;
    CTsmString m_strDocBefehl;
    // The desktop has named its ".doc" program (or that it has none).
    bool m_bDocBefehlBekannt = false;
};

// The program of an open command: the command cut before its arguments.
CTsmString GetDocApp(const CTsmString& command);

// The one application object.
CKorvexApp* GetApp();
CMainFrame* GetMainFrame();
