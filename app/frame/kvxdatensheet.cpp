/*
 * Coordinates a set of data pages by walking through them by position and calling their virtual
 * methods. Nearly every operation goes through DatenPage, which turns a page of a foreign type
 * into an error instead of a null pointer. Most of the loops catch that error themselves and show
 * a message, while some let it pass to the caller. Whether a document is set decides where saved
 * components are reported and how the title is formed.
 */
#include "kvxdatensheet.h"

#include "korvexapp.h"
#include "korvexdoc.h"
#include "kvxdatenpage.h"

#include <app/services/fehler.h>
#include <framework/userexception.h>

namespace {

// Whether the page is of the kind: each page class answers its own kind.
bool IstSeiteDerArt(const CKvxDatenPage* page, unsigned int id)
{
    return page->GetPageID() == static_cast<int>(id);
}
} // namespace

CKvxDatenSheet::CKvxDatenSheet() = default;

CKvxDatenSheet::CKvxDatenSheet(const QString& caption, QWidget* parent, unsigned int firstPage)
    : fw::PropertySheet(caption, parent, static_cast<int>(firstPage))
{
}

CKorvexDoc* CKvxDatenSheet::GetDokument() const
{
    if (!m_pDokument)
        ThrowFehler(0);
    return m_pDokument;
}

void CKvxDatenSheet::AddPage(CKvxDatenPage* page)
{
    if (!page)
        ThrowFehler(0);
    // Set before the base class takes the page, so that a page in the list already knows its sheet
    // and GetSheet works from its first callback.
    page->m_pSheet = this;
    fw::PropertySheet::AddPage(page);
}

CKvxDatenPage* CKvxDatenSheet::DatenPage(int index) const
{
    auto* page = dynamic_cast<CKvxDatenPage*>(GetPage(index));
    if (!page)
        ThrowFehler(0);
    return page;
}

CKvxDatenPage* CKvxDatenSheet::GetPageByID(unsigned int id, CKvxDatenPage* exclude)
{
    try {
        for (int i = 0; i < GetPageCount(); ++i) {
            CKvxDatenPage* page = DatenPage(i);
            // The id is checked inside the loop: an unknown id shows the message only on a sheet
            // with pages, while an empty sheet just gives null.
            if (!IstDatenPageID(static_cast<int>(id)))
                ThrowFehler(txt::SwitchWrong, u"CKvxDatenSheet::GetPageByID");
            // With exclude a page can look for another page of its own kind without finding
            // itself.
            if (IstSeiteDerArt(page, id) && page != exclude)
                return page;
        }
        return nullptr;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::PageNotFound, u"CKvxDatenSheet::GetPageByID");
        return nullptr;
    }
}

void CKvxDatenSheet::SetActivePageByID(unsigned int id)
{
    if (CKvxDatenPage* page = GetPageByID(id, nullptr))
        SetActivePage(page);
}

bool CKvxDatenSheet::CloseSheet()
{
    if (GetPageCount() == 0) {
        hide();
        return true;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CKvxDatenPage* page = DatenPage(i);
        // The first refusal ends the closing and brings that page to the front. Pages before it
        // have already saved or dropped their input by then. Because ask is false, wizard pages
        // agree without a question.
        if (!page->CancelModifiedData(false)) {
            SetActivePage(page);
            return false;
        }
    }
    hide();
    return true;
}

bool CKvxDatenSheet::IstSeiteGeaendert(CKvxDatenPage* except)
{
    try {
        for (int i = 0; i < GetPageCount(); ++i) {
            CKvxDatenPage* page = DatenPage(i);
            if (page != except && page->IsModified())
                return true;
        }
    } catch (const fw::UserException&) {
    }
    return false;
}

void CKvxDatenSheet::KomponenteGeaendert(TUpdateHint kind, const CTsmString* name)
{
    // The document receives the pointer as it is, null included; the application takes a string,
    // so null becomes an empty name there.
    if (m_pDokument)
        m_pDokument->KomponenteGeaendert(kind, name);
    else
        GetApp()->KomponenteGeaendert(kind, name ? *name : CTsmString());
}

bool CKvxDatenSheet::ChangeWPumpe(unsigned int pageId, const CTsmString& name)
{
    bool result = false;
    try {
        if (name.isEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CKvxDatenSheet::ChangeWPumpe");
        CKvxDatenPage* page = GetPageByID(pageId, nullptr);
        // Remembered before the switch below, since SetActivePage changes the answer.
        fw::PropertyPage* active = GetActivePage();
        if (!page)
            return false;
        // A page without a window is activated before the heat pump is changed, and the earlier
        // page comes back afterwards. A page that has its window is changed in place, with no
        // visible switch.
        const bool hadWindow = page->hasWindow();
        if (!hadWindow)
            SetActivePage(page);
        result = page->ChangeWPumpe(name, true);
        if (!hadWindow && active)
            SetActivePage(active);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::HeatPumpChangeError);
    }
    return result;
}

void CKvxDatenSheet::UpdatePageDaten(TUpdateHint hint, CKvxDatenPage* sender)
{
    try {
        for (int i = 0; i < GetPageCount(); ++i) {
            CKvxDatenPage* page = DatenPage(i);
            // The sender is left out, so that a page is not updated by the change it has just
            // reported.
            if (page != sender)
                page->OnUpdatePageDaten(hint);
        }
    } catch (const fw::UserException&) {
        FehlerMsg(txt::PageUpdateError, u"KvxDatenSheet::UpdatePageDaten");
    }
}

void CKvxDatenSheet::UpdatePageDaten2(TUpdateHint hint)
{
    try {
        // There is no sender here: the page that caused the change is told as well.
        for (int i = 0; i < GetPageCount(); ++i)
            DatenPage(i)->OnUpdatePageDaten2(hint);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::PageUpdateError, u"KvxDatenSheet::UpdatePageDaten2");
    }
}

void CKvxDatenSheet::RecalcTarifVerteilung(unsigned int pageId)
{
    try {
        if (CKvxDatenPage* page = GetPageByID(pageId, nullptr))
            page->RecalcTarifVerteilung(GetDokument()->SolarenHeizanteil());
    } catch (const fw::UserException&) {
        FehlerMsg(txt::PageUpdateError, u"KvxDatenSheet::RecalcTarifVerteilung");
    }
}

void CKvxDatenSheet::OnOptionenChanged(TUpdateHint hint)
{
    // Nothing is caught here; an error ends the loop and reaches the caller.
    for (int i = 0; i < GetPageCount(); ++i)
        DatenPage(i)->OnOptionenChanged(hint);
}

void CKvxDatenSheet::SetSheetTitle(const CTsmString& pageTitle)
{
    if (m_pDokument)
        SetTitle(m_pDokument->GetProjektName() + QStringLiteral(" - ") + pageTitle);
    else
        SetTitle(pageTitle);
}

void CKvxDatenSheet::OnClose()
{
    // A successful close only hides the sheet, and a refused one leaves it visible; the pages stay
    // in it either way.
    CloseSheet();
}

void CKvxDatenSheet::OnHelp()
{
    if (auto* page = dynamic_cast<CKvxDatenPage*>(GetActivePage()))
        page->ShowHelp();
}
