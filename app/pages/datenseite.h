#pragma once

#include <app/frame/kvxdatenpage.h>

#include <QString>

class CKorvexDoc;
class QVBoxLayout;

// A data page of a project whose fields the user edits: any change the user makes marks it
// modified (what the page shows by program does not), Save is enabled exactly while it is, and
// Save stores the page.
class CDatenSeite : public CKvxDatenPage {
    Q_OBJECT
public:
    CDatenSeite(unsigned int templateId, bool wizard, unsigned int titleId, unsigned int frageId,
                const QString& helpTopic, CKorvexDoc* doc);
    ~CDatenSeite() override;

    void UpdateSaveButton() override;
    void GetPageTitle(CTsmString& title) override;
    CTsmString GetPageTitle() override;
    // Save: the page's own save, then the framework's.
    void OnOK() override;

protected:
    // A change of the user's; nothing while the page shows its members.
    void OnFeldGeaendert();
    // Marks the page modified once its controls exist.
    void Geaendert();
    // Moves the members to the controls without counting it as the user's change.
    void Zeige();
    // The page's own Save, Close and Help at the bottom of its layout.
    void SeitenKnoepfe(QVBoxLayout* layout);

    CKorvexDoc* m_pDoc;
    bool m_bLaden = false;
};
