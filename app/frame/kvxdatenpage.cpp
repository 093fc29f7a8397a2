/*
 * Gives data pages their common behaviour and leaves loading, saving and the save button to the
 * derived classes. The flag m_bModified ties the parts together: the closing dialogue, the wizard
 * steps and the sheet's search for changed pages all depend on it. A page reaches other pages, the
 * document and the window title through m_pSheet, which the sheet sets when it adds the page.
 * Virtual methods that make sense for some pages only have a neutral answer or raise an error
 * here.
 */
#include "kvxdatenpage.h"

#include "kvxdatensheet.h"
#include "mainframe.h"

#include <app/services/fehler.h>
#include <framework/userexception.h>

namespace {
} // namespace

bool IstDatenPageID(int id)
{
    // The ids have gaps: 6, 7 and 11 to 13 are no kinds, nor is the -1 that GetPageID returns by
    // default.
    switch (id) {
    case DPID_HAUS:
    case DPID_WW:
    case DPID_TARIF:
    case DPID_WP2:
    case DPID_WQ1:
    case DPID_WQ2:
    case DPID_PROJEKT:
    case DPID_SOLAR:
    case DPID_WP1:
    case DPID_DIM:
        return true;
    default:
        return false;
    }
}

CKvxDatenPage::CKvxDatenPage(unsigned int templateId, bool wizard, unsigned int titleId)
    : fw::PropertyPage(static_cast<int>(templateId)), m_bWizard(wizard), m_nTitelID(titleId)
{
}

CKvxDatenPage::~CKvxDatenPage() = default;

CKvxDatenSheet* CKvxDatenPage::GetSheet() const
{
    if (!m_pSheet)
        ThrowFehler(0);
    return m_pSheet;
}

void CKvxDatenPage::KomponenteGeaendert(TUpdateHint kind, const CTsmString* name)
{
    GetSheet()->KomponenteGeaendert(kind, name);
}

void CKvxDatenPage::CloseSheet()
{
    try {
        GetSheet()->CloseSheet();
    } catch (const fw::UserException&) {
        FehlerMsg(txt::PageCloseError);
    }
}

bool CKvxDatenPage::CancelModifiedData(bool ask)
{
    try {
        // An unmodified page agrees at once. A modified wizard page with ask false agrees too, but
        // keeps its input and its flag; a modified page outside the wizard gets the question even
        // when ask is false.
        if (!(IsModified() && !m_bWizard)) {
            if (!IsModified() || !ask)
                return true;
        }
        switch (MsgBox(m_nFrageID, m_nFrageTitelID, fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION)) {
        case fw::IDCANCEL:
            return false;
        case fw::IDNO:
            FillPageDaten(true);
            // Cleared after the reload, so that a flag set while the fields are being filled does
            // not survive.
            m_bModified = false;
            UpdateSaveButton();
            return true;
        case fw::IDYES:
            return SaveModifiedData();
        default:
            ThrowFehler(txt::SwitchWrong, u"CKvxDatenPage::CancelModifiedData");
        }
    } catch (const fw::UserException&) {
        // An error in the question, the reload or the save counts as a refusal, so the caller
        // leaves the page open.
        return false;
    }
}

bool CKvxDatenPage::ChangeWPumpe(const CTsmString&, bool)
{
    return false;
}

CWQuelle2* CKvxDatenPage::GetWQuelle()
{
    return nullptr;
}

bool CKvxDatenPage::IstErsteWQuelle()
{
    ThrowFehler(0);
}

void CKvxDatenPage::GetPageTitle(CTsmString& title)
{
    title = CTsmString(QStringLiteral("?"));
}

CTsmString CKvxDatenPage::GetPageTitle()
{
    return CTsmString(QStringLiteral("?"));
}

void CKvxDatenPage::AddToAuswahl(const CTsmString&) {}

void CKvxDatenPage::RecalcTarifVerteilung(float) {}

void CKvxDatenPage::OnOptionenChanged(TUpdateHint) {}

void CKvxDatenPage::OnUpdatePageDaten2(TUpdateHint) {}

void CKvxDatenPage::OnUpdatePageDaten(TUpdateHint) {}

bool CKvxDatenPage::IsModified()
{
    return m_bModified;
}

bool CKvxDatenPage::CheckBiboName(const CTsmString&, bool)
{
    // Components of the program database are edited like the user's own.
    return true;
}

bool CKvxDatenPage::CheckEingaben()
{
    return false;
}

void CKvxDatenPage::SetPageCaption(const CTsmString& name)
{
    if (m_bWizard) {
        CTsmString title;
        // The virtual call brings in the derived page's own title; the wizard caption joins three
        // parts, as in "name - design text - title".
        GetPageTitle(title);
        const QString sep = QStringLiteral(" - ");
        setCaption(name + sep + CTsmString::languageText(txt::Design) + sep + title);
        return;
    }
    setCaption(CTsmString::languageText(m_nTitelID));
    // The tab is renamed only once the sheet has a window. The cut to 49 characters affects the
    // tab alone; the page's caption keeps its full length.
    if (m_pSheet && m_pSheet->hasWindow())
        m_pSheet->SetTabText(m_pSheet->GetPageIndex(this), caption().left(kMaxTabLaenge));
}

void CKvxDatenPage::Init(const CTsmString&, const CTsmString&, const CTsmString&)
{
    ThrowFehler(0);
}

void CKvxDatenPage::AddBodenart(const CTsmString&) {}

void CKvxDatenPage::KomponenteGeloescht(const CTsmString&)
{
    ThrowFehler(0);
}

bool CKvxDatenPage::SaveTabelle(const CTsmString&, CTsmString&)
{
    return false;
}

void CKvxDatenPage::GetEingabe(unsigned int, CTsmVariant&)
{
    ThrowFehler(txt::SwitchWrong, u"CKvxDatenPage::GetEingabe");
}

void CKvxDatenPage::HideSheetButtons(unsigned int extraId)
{
    showItem(fw::IDOK, false);
    showItem(fw::IDCANCEL, false);
    if (extraId != 0)
        showItem(static_cast<int>(extraId), false);
}

void CKvxDatenPage::ShowSheetButtons(unsigned int extraId)
{
    const bool show = !m_bWizard;
    showItem(fw::IDOK, show);
    showItem(fw::IDCANCEL, show);
    if (extraId != 0)
        showItem(static_cast<int>(extraId), show);
}

bool CKvxDatenPage::OnInitDialog()
{
    // While the program closes on another program's request no page is built.
    if (CMainFrame::IstSchliessenAufAnfrage())
        throw fw::UserException();
    return fw::PropertyPage::OnInitDialog();
}

bool CKvxDatenPage::OnSetActive()
{
    // Repeated here because a page built before the request can still be activated after it.
    if (CMainFrame::IstSchliessenAufAnfrage())
        throw fw::UserException();
    if (!fw::PropertyPage::OnSetActive())
        return false;
    // In the wizard the sheet's title stays as it is.
    if (m_bWizard)
        return true;
    if (m_pSheet)
        m_pSheet->SetSheetTitle(GetPageTitle());
    return true;
}

int CKvxDatenPage::OnWizardBack()
{
    OnOK();
    // A flag still set after OnOK means the input was not taken over; -1 is then returned before
    // the base class can make its step. OnWizardNext follows the same rule.
    if (m_bModified)
        return -1;
    return fw::PropertyPage::OnWizardBack();
}

int CKvxDatenPage::OnWizardNext()
{
    OnOK();
    if (m_bModified)
        return -1;
    return fw::PropertyPage::OnWizardNext();
}
