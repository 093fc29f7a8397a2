#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace fw {

class PropertyPage;

// A property sheet in one of three forms: modeless with tabs (Create), modal with tabs and the
// buttons OK, Cancel, Apply and Help (DoModal), or a wizard with Back, Next, Finish, Cancel and
// Help (SetWizardMode, then DoModal). The sheet never owns its pages: their owner creates and
// deletes them, and pages may be added and removed while the sheet is open.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    // Command ids of the sheet's buttons and the code a finished wizard ends with.
    enum : int { ID_APPLY_NOW = 12321, ID_WIZBACK = 12323, ID_WIZNEXT = 12324, ID_WIZFINISH = 12325 };
    // Flags of SetWizardButtons.
    enum : unsigned { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4, PSWIZB_DISABLEDFINISH = 8 };
    // Buttons of PressButton.
    enum : int {
        PSBTN_BACK = 0,
        PSBTN_NEXT = 1,
        PSBTN_FINISH = 2,
        PSBTN_OK = 3,
        PSBTN_APPLYNOW = 4,
        PSBTN_CANCEL = 5,
        PSBTN_HELP = 6
    };

    explicit PropertySheet(const QString& caption = {}, QWidget* parent = nullptr, int firstPage = 0);
    ~PropertySheet() override;

    void AddPage(PropertyPage* page);
    // The page leaves the sheet and loses its window; the page object lives on.
    void RemovePage(PropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const;
    PropertyPage* GetPage(int index) const;
    int GetPageIndex(const PropertyPage* page) const;
    PropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Activates a page with the consent of the page that is left and the page that is shown;
    // false when one of them refused. Before the window exists, the page to start with is set.
    bool SetActivePage(int index);
    bool SetActivePage(PropertyPage* page);

    void SetTitle(const QString& title);
    QString GetTitle() const;
    QString GetTabText(int index) const;
    void SetTabText(int index, const QString& text);

    void SetWizardMode();
    bool IsWizardMode() const { return m_wizard; }
    void SetWizardButtons(unsigned flags);
    void SetShowApply(bool show);
    void SetShowHelp(bool show);
    // The sheet takes the size of its largest page when its window is built and keeps it on every
    // page. Each page's window is built once to measure it and thrown away again, so that a page
    // still gets its window when the sheet first shows it.
    void SetSizeOfLargestPage();
    // The same from the pages' forms, measured before the sheet shows, without initialising a
    // page that has no window: its controls are built for the measure only. Pages added later are
    // measured too.
    void SetSizeOfLargestForm();

    // Modal run through the UI service: IDOK, IDCANCEL or ID_WIZFINISH.
    int DoModal();
    // Creates the modeless window, not yet shown.
    bool Create(QWidget* parent = nullptr);
    bool hasWindow() const { return m_hasWindow; }
    void PressButton(int button);
    void EndDialog(int result);
    // The sheet's button of the command id (IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP, wizard ids).
    QPushButton* button(int id) const;

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    // The close box, Escape or a close request of the modeless sheet; the default hides it.
    virtual void OnClose();
    // The help button; the default shows the active page's help.
    virtual void OnHelp();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class PropertyPage;
    void forgetPage(PropertyPage* page);
    void updateTabText(PropertyPage* page);
    void updateApply();
    void buildWindow(bool modal);
    // Widens the tab bar to its tabs' texts, up to most of the screen's width.
    void fitTabs();
    // Makes room in the page area for the largest of the pages.
    void fitLargestPage();
    // Makes room in the page area for the largest of the pages' forms.
    void fitLargestForm();
    bool activate(int index);
    void tabClicked(int index);
    bool applyPages();
    void onOk();
    void onApply();
    void onCancel();
    void onWizard(bool next);
    void onFinish();
    void updateWizardButtons();

    QList<QPointer<PropertyPage>> m_pages;
    int m_active = -1;
    int m_startPage;
    bool m_hasWindow = false;
    bool m_wizard = false;
    bool m_modal = false;
    bool m_ending = false;
    bool m_showApply = true;
    bool m_showHelp = false;
    bool m_sizeOfLargestPage = false;
    bool m_sizeOfLargestForm = false;
    bool m_formsToMeasure = false;
    unsigned m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QList<QPushButton*> m_buttons;
};

} // namespace fw
