/*
 * Resolves which heat source a page works on and tracks whether the user changed it. Lookups run
 * from the sheet to the document and from there to the source or the heat pump. Without a document
 * GetWQuelle gives null, WPTyp gives -1 and the yes/no queries give false. SetzeGeaendert raises
 * the flag that the Save button follows, while Zeige marks its own output so that it can be told
 * from typing.
 */
#include "wqdatenpage.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/models/wquelle2.h>
#include <datalib/textids.h>

#include <QComboBox>

namespace {
} // namespace

CWQDatenPage::CWQDatenPage(unsigned int templateId, bool wizard, unsigned int titleId, unsigned int frageId,
                           bool ersteQuelle, const QString& hilfe)
    : CKvxDatenPage(templateId, wizard, titleId), m_bErsteQuelle(ersteQuelle)
{
    m_nFrageID = frageId;
    m_nFrageTitelID = titleId;
    setHelpTopic(hilfe);
}

void CWQDatenPage::GetPageTitle(CTsmString& title)
{
    title = CTsmString::languageText(txt::HeatSource);
}

CWQuelle2* CWQDatenPage::GetWQuelle()
{
    CKorvexDoc* doc = Dokument();
    return doc ? doc->GetWQuelle(m_bErsteQuelle) : nullptr;
}

void CWQDatenPage::UpdateSaveButton()
{
    enableItem(fw::IDOK, m_bModified);
}

void CWQDatenPage::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}

void CWQDatenPage::OnOK()
{
    SaveModifiedData();
}

void CWQDatenPage::OnCancel()
{
    CloseSheet();
}

CKorvexDoc* CWQDatenPage::Dokument() const
{
    return m_pSheet && m_pSheet->HatDokument() ? m_pSheet->GetDokument() : nullptr;
}

bool CWQDatenPage::ImAssistenten() const
{
    CKorvexDoc* doc = Dokument();
    return doc && doc->m_bDimModus;
}

int CWQDatenPage::WPTyp() const
{
    CKorvexDoc* doc = Dokument();
    if (!doc || !doc->GetWPumpe()->istInitialisiert())
        return -1;
    return doc->GetWPumpe()->getWert(DID_MedienTyp).GetIntVal();
}

bool CWQDatenPage::IstDirektMedium() const
{
    return WPTyp() == 3;
}

void CWQDatenPage::SetzeGeaendert()
{
    // Without a Save control the change flag stays as it is.
    if (!GetDlgItem(fw::IDOK))
        return;
    m_bModified = true;
    UpdateSaveButton();
}

void CWQDatenPage::Zeige()
{
    // A counter rather than a bool keeps IstAnzeige true through nested calls until the outermost
    // one ends.
    ++m_nAnzeige;
    UpdateData(false);
    --m_nAnzeige;
}

void CWQDatenPage::ZeigeReynolds()
{
    if (CWQuelle2* quelle = GetWQuelle())
        m_nReynolds = Ganzzahl(quelle->GetReynoldsZahl());
}

QComboBox* CWQDatenPage::Liste(int id) const
{
    return item<QComboBox>(id);
}

unsigned int CWQDatenPage::Ganzzahl(float v)
{
    // Both bounds come before the cast, which is undefined outside the unsigned range: 2300.7
    // gives 2300, NaN gives 0.
    return v > 0.0f && v < 4294967040.0f ? static_cast<unsigned int>(v) : 0u;
}
