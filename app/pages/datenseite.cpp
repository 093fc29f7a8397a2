#include "datenseite.h"

#include <framework/dialog.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

CDatenSeite::CDatenSeite(unsigned int templateId, bool wizard, unsigned int titleId, unsigned int frageId,
                         const QString& helpTopic, CKorvexDoc* doc)
    : CKvxDatenPage(templateId, wizard, titleId), m_pDoc(doc)
{
    m_nFrageID = frageId;
    m_nFrageTitelID = titleId;
    setHelpTopic(helpTopic);
}

CDatenSeite::~CDatenSeite() = default;

void CDatenSeite::UpdateSaveButton()
{
    enableItem(fw::IDOK, m_bModified);
}

void CDatenSeite::GetPageTitle(CTsmString& title)
{
    title = CTsmString::languageText(m_nTitelID);
}

CTsmString CDatenSeite::GetPageTitle()
{
    return CTsmString::languageText(m_nTitelID);
}

void CDatenSeite::OnOK()
{
    SaveModifiedData();
    CKvxDatenPage::OnOK();
}

void CDatenSeite::OnFeldGeaendert()
{
    if (!m_bLaden)
        Geaendert();
}

void CDatenSeite::Geaendert()
{
    if (!GetDlgItem(fw::IDOK))
        return;
    m_bModified = true;
    UpdateSaveButton();
}

void CDatenSeite::Zeige()
{
    QScopedValueRollback<bool> laden(m_bLaden, true);
    UpdateData(false);
}

void CDatenSeite::SeitenKnoepfe(QVBoxLayout* layout)
{
    auto* knoepfe = addButtonRow({fw::IDOK, fw::IDCANCEL, fw::ID_HELP});
    layout->addStretch();
    layout->addLayout(knoepfe);
}
