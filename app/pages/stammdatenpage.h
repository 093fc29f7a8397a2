#pragma once

#include <app/frame/kvxdatenpage.h>
#include <datalib/tsmstringarray.h>
#include <datalib/tsmwerteliste.h>

#include <QString>

class CKorvexDoc;
class IDatenConsumer;
class QComboBox;

// A page that edits one named record of the program database chosen in its selection box (the
// heat-pump pages and the tariff page): it loads the record's values, keeps the selection, tests
// whether the record may be changed, and adds names to or removes them from the selection. Its own
// buttons save the page, close the sheet and open the help topic.
class CStammdatenPage : public CKvxDatenPage {
    Q_OBJECT
public:
    // "Master data - " and the selected name.
    CTsmString GetPageTitle() override;
    using CKvxDatenPage::GetPageTitle;
    // Adds the name to the selection when it lacks it, selects it and loads it; nothing without a
    // window or for an empty name.
    void AddToAuswahl(const CTsmString& name) override;
    void ShowHelp() override;
    // The sheet's OK and the wizard's Back and Next save the page.
    void OnOK() override;

    // The values of the loaded record and its name, and the name the selection shows.
    const CTsmwerteListe& GetWerte() const { return m_werte; }
    const CTsmString& GetName() const { return m_werte.getName(); }
    const CTsmString& GetAuswahl() const { return m_strAuswahl; }

protected:
    CStammdatenPage(unsigned int templateId, bool wizard, unsigned int titleId, unsigned int frageId,
                    int auswahlId, const QString& hilfe);

    // Connects the page's own Save, Close and Help buttons and the selection box; called by
    // BuildControls once they exist.
    void VerbindeKnoepfe();
    // Fills the selection box with the names it offers; the loaded record's name becomes the
    // selected one.
    void FuelleAuswahl();
    // Loads the record of the name: the model is filled by the data provider (which reads and tests
    // it) and the page's value list becomes the provider's values of that name.
    void LadeWerte(IDatenConsumer& modell, const CTsmString& name);
    // Adds the name to the selection box unless it holds it already (exact match); error 3403 with
    // the name when it cannot. True when it was added.
    bool NimmInAuswahl(const CTsmString& name);
    // Removes the name from the selection box (error 3405 when it cannot), then selects the first
    // entry and loads it. A page without a window that holds the record of the name loads the
    // first name of the selection instead. An empty name is error 3105 with the operation's label.
    void EntferneAusAuswahl(const CTsmString& name, const char16_t* label);
    // Makes the name the selected one and shows it.
    void SetAuswahl(const CTsmString& name);
    // Whether the loaded record may be changed; a refusal (its message shown) puts the members
    // back into the controls.
    bool PruefeBearbeitbar();
    // The user (or the program, for a name added or removed) chose another entry.
    virtual void OnSelchangeAuswahl() = 0;
    // The names the selection offers.
    virtual CTsmStringArray AuswahlNamen() = 0;
    // The name of the object of the page's kind that the project uses; empty when it uses none.
    virtual CTsmString ProjektObjekt(CKorvexDoc& doc) = 0;

    // A page whose selection flag is clear follows the open project: when the project uses
    // another object, the page shows it, after the save question when the page holds changes
    // (Cancel keeps the page as it is). True when the page loaded the project's object.
    bool FolgeProjekt();
    // Switches this heat-pump page and the other one (its page kind) to the heat pump of the
    // name, this page's save question first: false, with both pages on their heat pump, when
    // either keeps its input.
    bool WechsleWPumpe(const CTsmString& name, unsigned int anderePage);

    QComboBox* Auswahl() const;
    // The entry the selection box shows.
    CTsmString AuswahlText() const;
    // Shows the members in the controls. Texts the program sets are no input: while they change,
    // m_bZeigt is set and the pages do not count them as changes.
    void ZeigeWerte();
    // The base's activation, which shows the members again, as no input.
    bool AktiviereBasis();

    CTsmwerteListe m_werte;
    CTsmString m_strAuswahl;
    const int m_nAuswahlID;
    bool m_bZeigt = false;

private:
    const QString m_strHilfe;
};
