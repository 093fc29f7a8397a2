#pragma once

#include "dataexchange.h"
#include "form.h"
#include "ui.h"

#include <QWidget>

namespace fw {

class PropertySheet;

// A page of a property sheet. The page object exists before its window: its controls are built
// the first time its sheet shows it (hasWindow() is true from then on). The sheet asks the page
// whether it may become active or be left, and tells it of OK, Apply and Cancel; in a wizard, of
// Back, Next and Finish.
class PropertyPage : public QWidget, public Form {
    Q_OBJECT
public:
    explicit PropertyPage(int templateId, QWidget* parent = nullptr);
    ~PropertyPage() override;

    // The sheet that holds the page; null when none does.
    PropertySheet* sheet() const { return m_sheet; }

    // The caption of the page's tab.
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Marks the page changed (enables the sheet's Apply button) or unchanged.
    void SetModified(bool changed = true);
    bool isChangedForApply() const { return m_changed; }

    // The page becomes active: true lets it; the default moves the members to the controls again
    // when the page was active before.
    virtual bool OnSetActive();
    // The page is left: false keeps it active; the default stores the controls in the members.
    virtual bool OnKillActive();
    // OK or Apply of the sheet for a page whose window exists: false keeps the sheet open at the
    // page. The default calls OnOK.
    virtual bool OnApply();
    virtual void OnOK();
    virtual void OnCancel();
    // Cancel of the sheet: false keeps the sheet open.
    virtual bool OnQueryCancel();
    // Wizard buttons: 0 goes on to the neighbouring page, -1 stays, any other value goes to the
    // page of that template id.
    virtual int OnWizardBack();
    virtual int OnWizardNext();
    // Finish of the wizard: false keeps it open.
    virtual bool OnWizardFinish();

protected:
    // Buttons IDOK, IDCANCEL and help inside the page reach OnOK, OnCancel and ShowHelp.
    void OnCommand(int id) override;

private:
    friend class PropertySheet;
    bool ensureWindow();

    PropertySheet* m_sheet = nullptr;
    QString m_caption;
    bool m_changed = false;
    bool m_firstSetActive = true;
};

} // namespace fw
