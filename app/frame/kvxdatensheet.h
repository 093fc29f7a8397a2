#pragma once

#include <app/services/updatehint.h>
#include <datalib/tsmstring.h>
#include <framework/propertysheet.h>

class CKorvexDoc;
class CKvxDatenPage;

// The sheet that holds data pages: the project's modeless data sheet (with its document), the
// application's master-data sheet (without one) and the design assistant. It finds pages by
// kind, passes update hints and option changes to them, lets each give up or keep its input
// before it closes, and routes a saved component to the document or the application.
class CKvxDatenSheet : public fw::PropertySheet {
    Q_OBJECT
public:
    CKvxDatenSheet();
    CKvxDatenSheet(const QString& caption, QWidget* parent, unsigned int firstPage);

    void SetDokument(CKorvexDoc* doc) { m_pDokument = doc; }
    // The owning document; error 0 when there is none.
    CKorvexDoc* GetDokument() const;
    bool HatDokument() const { return m_pDokument != nullptr; }

    // Adds the page and tells it its sheet; a null page is error 0.
    void AddPage(CKvxDatenPage* page);
    // The data page of the position; error 0 for a position that holds none.
    CKvxDatenPage* DatenPage(int index) const;
    // The first page of the kind that is not exclude; null when there is none. Errors are shown
    // (3252) and give null.
    CKvxDatenPage* GetPageByID(unsigned int id, CKvxDatenPage* exclude);
    void SetActivePageByID(unsigned int id);
    // Lets every page give up or keep its input; hides the sheet when all agreed.
    bool CloseSheet();
    bool IstSeiteGeaendert(CKvxDatenPage* except);
    void KomponenteGeaendert(TUpdateHint kind, const CTsmString* name);
    bool ChangeWPumpe(unsigned int pageId, const CTsmString& name);
    void UpdatePageDaten(TUpdateHint hint, CKvxDatenPage* sender);
    void UpdatePageDaten2(TUpdateHint hint);
    void RecalcTarifVerteilung(unsigned int pageId);
    void OnOptionenChanged(TUpdateHint hint);

    // The title for the active page's title: "project - page" with a document, else the page's.
    void SetSheetTitle(const CTsmString& pageTitle);

protected:
    void OnClose() override;
    void OnHelp() override;

private:
    CKorvexDoc* m_pDokument = nullptr;
};
