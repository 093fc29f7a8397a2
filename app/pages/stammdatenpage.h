#pragma once

#include <app/frame/kvxdatenpage.h>
#include <app/services/updatehint.h>
#include <datalib/tsmstringarray.h>
#include <datalib/tsmwerteliste.h>

#include <QString>

#include <functional>
#include <initializer_list>

class CKorvexDoc;
class IDatenConsumer;
class QComboBox;

// A page that edits one named record of the program database chosen in its selection box (the
// heat-pump pages and the tariff page): it loads the record's values, keeps the selection, follows
// the open project's object while its selection flag is clear, tests whether the record may be
// changed, saves it in the order every page saves, and adds names to or removes them from the
// selection. Its own buttons save the page, close the sheet and open the help topic.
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
    // A page whose selection flag is clear first shows the project's object; the selection box
    // is enabled only while the flag is set. False, and the page stays inactive, on an error.
    bool OnSetActive() override;
    // Binds the page to the record of the name and shows it: the tab caption, the selected name,
    // the record's values. Any error is shown as text 3092 with the page's title.
    void Init(const CTsmString& name, const CTsmString& caption, const CTsmString& weiterer = {}) override;

    // The values of the loaded record and its name, and the name the selection shows.
    const CTsmwerteListe& GetWerte() const { return m_werte; }
    const CTsmString& GetName() const { return m_werte.getName(); }
    const CTsmString& GetAuswahl() const { return m_strAuswahl; }

protected:
    CStammdatenPage(unsigned int templateId, bool wizard, unsigned int titleId, unsigned int frageId,
                    int auswahlId, const QString& hilfe);

    // A caption from the language table; a group box's has a blank on each side.
    struct Beschriftung {
        int id;
        unsigned int text;
        bool gruppe = false;
    };
    void Beschrifte(std::initializer_list<Beschriftung> beschriftungen);

    // Builds the page's window with InitSeite, whose texts count as no input. An error that
    // InitSeite raises was shown; the page then stays without its own buttons.
    bool OnInitDialog() override;
    virtual void InitSeite() = 0;
    // The exchange of the page's controls (Austausch); a refused field sets m_bDDXFehler.
    void DoDataExchange(fw::DataExchange& dx) override;
    virtual void Austausch(fw::DataExchange& dx) = 0;
    // Loads the record of the name into m_werte (LadeWerte) and what belongs to it.
    virtual void LadeObjekt(const CTsmString& name) = 0;
    // After the activation; gefolgt when the page took the project's object.
    virtual void Aktiviert(bool gefolgt);
    // The user (or the program, for a name added or removed) chose another entry.
    virtual void OnSelchangeAuswahl() = 0;
    // The names the selection offers.
    virtual CTsmStringArray AuswahlNamen() = 0;
    // The name of the object of the page's kind that the project uses; empty when it uses none.
    virtual CTsmString ProjektObjekt(CKorvexDoc& doc) = 0;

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
    // An input changed: the page counts as modified unless the record may not be changed.
    void DatenGeaendert();

    // The steps of a save. NichtAenderbar: a record that may not be changed is reloaded and counts
    // as saved (true). LiesEingaben: the controls into the members; false when a field was
    // refused. SchreibeWerte: marks every evaluation invalid, lets setze write the members into
    // the value list, writes the record (unless inDatei is false) and reports the component of
    // the kind; false when that failed.
    bool NichtAenderbar();
    bool LiesEingaben();
    bool SchreibeWerte(TUpdateHint kind, const char16_t* label, const std::function<void()>& setze,
                       bool inDatei = true);

    // A page whose selection flag is clear follows the open project: when the project uses
    // another object, the page shows it, after the save question when the page holds changes
    // (Cancel keeps the page as it is). True when the page loaded the project's object.
    bool FolgeProjekt();

    QComboBox* Auswahl() const;
    // The entry the selection box shows.
    CTsmString AuswahlText() const;
    // Shows the members in the controls. Texts the program sets are no input: while they change,
    // m_bZeigt is set and the pages do not count them as changes.
    void ZeigeWerte();

    CTsmwerteListe m_werte;
    CTsmString m_strAuswahl;
    const int m_nAuswahlID;
    bool m_bZeigt = false;

private:
    const QString m_strHilfe;
};
