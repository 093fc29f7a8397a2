#pragma once

#include <app/services/updatehint.h>
#include <framework/commandtarget.h>

#include <QList>
#include <QMainWindow>
#include <QPointer>

class CChildFrame;
class CKorvexDoc;
class CMainFrameBkgnd;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QMdiSubWindow;

// The main window: of fixed size, the project windows on the background picture, a status bar
// with the commands' prompts, menus whose texts come from the language table (one menu without a
// project, another while one is active), the question before the program ends, and the requests
// of the report module and of other programs.
class CMainFrame : public QMainWindow, public fw::CommandTarget {
    Q_OBJECT
public:
    // The menus: 128 without a project, 129 with one.
    enum : int { IDR_MAINFRAME = 128, IDR_PROJEKT = 129 };

    CMainFrame();
    ~CMainFrame() override;

    // Builds the window: background, status bar, size, the menu without a project. False when
    // a part cannot be made.
    bool OnCreate();

    // The project document of the active project window; without one the user exception is
    // thrown without a box.
    CKorvexDoc* GetAktivesDokument();
    // The active project window, or null: the one active last while the area has no active
    // window because another top-level window has the focus.
    CChildFrame* GetAktivesFenster() const;
    // The open project windows in the order they were opened.
    QList<CChildFrame*> ProjektFenster() const;
    // Adds a project window and activates it.
    void AddChildFrame(CChildFrame* frame);

    // The program's title; the window's title adds " - [project]" of the active project.
    void SetTitel(const QString& titel);
    // Puts the active project's name into the window's title (again).
    void AktualisiereTitel();

    // The status prompt of a command: its language text, else the idle prompt.
    static QString GetMessageString(int id);
    // Replaces the texts of the menu bar: ohneProjekt for the menu without a project.
    void LokalisiereMenue(QMenuBar* menu, bool ohneProjekt);
    // Builds the menu of the state (with or without a project) and localises it.
    void ZeigeMenue(bool ohneProjekt);
    bool ZeigtProjektMenue() const { return m_bProjektMenue; }
    // Puts the recent projects into the file menu.
    void AktualisiereZuletztGeoeffnet();
    // Puts the open project windows into the window menu, the active one checked.
    void AktualisiereFensterListe();

    // An option change: 49 (colours) redraws every window.
    void OnUpdateDaten(TUpdateHint hint);

    // The report module asks for a value or ends a report.
    long OnReportCommunication(unsigned int wParam, long lParam);
    // Another program asks the program to end: it ends without the question.
    long OnClientCommunication();

    bool m_bSchliessenAufAnfrage = false;
    // Whether the main window closes on another program's request (the data pages then refuse to
    // be built or shown).
    static bool IstSchliessenAufAnfrage();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The project windows' own handling of the title (merged while maximised, put back when they
    // go) never has the last word: the title names the active project.
    void changeEvent(QEvent* event) override;

private:
    bool OnClose();
    void BaueMenue(QMenuBar* bar, bool ohneProjekt);
    QMenu* RecentMenu() const;
    void ZeigeLeerlaufText(const QString& message);

    CMainFrameBkgnd* m_pBkgnd = nullptr;
    // The project window active last (held as its base: it may be on its way out).
    QPointer<QMdiSubWindow> m_pLetztesFenster;
    QPointer<QMenu> m_pFensterMenue;
    QList<QAction*> m_fensterListe;
    QString m_strIdle;
    QString m_strTitel;
    bool m_bProjektMenue = false;
    bool m_bClosing = false;
};
