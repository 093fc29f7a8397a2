#pragma once

#include <app/services/updatehint.h>
#include <datalib/tsmstring.h>
#include <framework/propertypage.h>

#include <cstdint>

class CKvxDatenSheet;
class CTsmVariant;
class CWQuelle2;

// The kinds of data pages that a data sheet finds by id.
enum TDatenPageID : int {
    DPID_HAUS = 0,
    DPID_WW = 1,
    DPID_TARIF = 2,
    DPID_WP2 = 3,
    DPID_WQ1 = 4,
    DPID_WQ2 = 5,
    DPID_PROJEKT = 8,
    DPID_SOLAR = 9,
    DPID_WP1 = 10,
    DPID_DIM = 14,
};

// Whether the id names a kind of data page.
bool IstDatenPageID(int id);

// The base of every data page of a project, of the master data and of the design assistant: how a
// page is filled and saved, gives up or keeps unsaved input, learns of changes made elsewhere,
// forms its tab caption and the sheet's title, and shows its help.
class CKvxDatenPage : public fw::PropertyPage {
    Q_OBJECT
public:
    CKvxDatenPage(unsigned int templateId, bool wizard, unsigned int titleId);
    ~CKvxDatenPage() override;

    // The kind of the page class (TDatenPageID); -1 for a page of no kind.
    virtual int GetPageID() const { return -1; }

    // The sheet that holds the page; error 0 without one.
    CKvxDatenSheet* GetSheet() const;
    // Passes a saved component to the sheet (at the end of a successful save).
    void KomponenteGeaendert(TUpdateHint kind, const CTsmString* name);
    // Asks the sheet to close; an error is shown as 3250.
    void CloseSheet();

    virtual void FillPageDaten(bool reload) = 0;
    virtual void UpdateSaveButton() = 0;
    virtual bool SaveModifiedData() = 0;
    // Gives up or keeps unsaved input: a modified page asks its question, a wizard page only when
    // ask is set. False keeps the page as it is (Cancel, or a refused save).
    virtual bool CancelModifiedData(bool ask);
    virtual bool ChangeWPumpe(const CTsmString& name, bool flag);
    virtual CWQuelle2* GetWQuelle();
    virtual bool IstErsteWQuelle();
    virtual void GetPageTitle(CTsmString& title);
    virtual CTsmString GetPageTitle();
    virtual void AddToAuswahl(const CTsmString& name);
    virtual void RecalcTarifVerteilung(float share);
    virtual void OnOptionenChanged(TUpdateHint hint);
    virtual void OnUpdatePageDaten2(TUpdateHint hint);
    virtual void OnUpdatePageDaten(TUpdateHint hint);
    virtual bool IsModified();
    virtual bool CheckBiboName(const CTsmString& name, bool silent);
    virtual bool CheckEingaben();
    virtual void SetPageCaption(const CTsmString& name);
    // Binds the page to its object by name and fills it: (object, caption) for the master-data
    // pages, (object, project) for the project's pages, the heat source's second page also with
    // the other source's name, the solar page (project, solar system). The base has no object:
    // error 0.
    virtual void Init(const CTsmString& name, const CTsmString& caption, const CTsmString& weiterer = {});
    // The value the user typed for the data id, not yet saved (the heat-source pages); the base
    // holds no values: error 3162.
    virtual void GetEingabe(unsigned int id, CTsmVariant& wert);
    // A new soil type for the page's selections (heat-source page 1); the base does nothing.
    virtual void AddBodenart(const CTsmString& name);
    // A component was deleted from the database: the heat-pump and tariff pages of the master
    // data forget it. The base holds no component: error 0.
    virtual void KomponenteGeloescht(const CTsmString& name);
    // Writes the picture of the page's table for a report into the folder (the heat pump's
    // performance table); fileName receives its file name. The base has no table: false.
    virtual bool SaveTabelle(const CTsmString& path, CTsmString& fileName);

    // Hides the page's own save (IDOK) and close (IDCANCEL) buttons and, when not 0, extraId.
    void HideSheetButtons(unsigned int extraId);
    // Shows them; a wizard page hides them.
    void ShowSheetButtons(unsigned int extraId);

    CKvxDatenSheet* m_pSheet = nullptr;
    bool m_bModified = false;
    bool m_bDDXFehler = false;
    bool m_bWizard;
    unsigned int m_nFrageID = 0;
    unsigned int m_nFrageTitelID = 0;
    unsigned int m_nTitelID;
    uint8_t m_bAuswahl = 1;

    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

protected:
    bool OnInitDialog() override;

    // The longest tab text (the platform's buffer holds 50 characters with its end).
    static constexpr int kMaxTabLaenge = 49;
};
