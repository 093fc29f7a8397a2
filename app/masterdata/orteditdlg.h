#pragma once

#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmstring.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>

#include <cstdint>
#include <vector>

class QComboBox;
class QGroupBox;
class QVBoxLayout;

// The base of the editors of locations in the program database (climate, ground-temperature,
// weather and sunshine locations). The user narrows the location list by country and first
// postal digit, picks a location, edits its values, creates a new location or copies the shown
// one, and decides whether it is offered in the location pickers (the show flag). A change is
// stored, after a question, when another location is chosen, and without one by OK. The editors
// differ in their values, their list and their texts.
class COrtEditDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDC_LAND = 1725,
        IDC_PLZ = 1727,
        IDC_ORT = 1019,
    };
    // Postal-digit item that lists every postal code.
    static constexpr int kAllePlz = 10;
    // The edits of the twelve monthly values, January to December, and their labels.
    static constexpr int kMonatsEdits[12] = {1157, 1022, 1023, 1024, 1025, 1026,
                                             1021, 1027, 1028, 1029, 1030, 1031};
    static constexpr int kErstesMonatsLabel = 1880;

    // What one editor has of its own among the shared controls and texts.
    struct SEditorArt {
        int labelLand, labelPlz, neu, kopie, anzeigen;                    // control ids
        unsigned int textLand, textPlz, textNeu, textKopie, textAnzeigen; // their language texts
        unsigned int frage;            // the store question, formatted with the location
        const char16_t* speicherLabel; // the log label of a failed store
        unsigned int neuFehler;        // text and label of a failed new location
        const char16_t* neuLabel;
        const char16_t* kopieLabel; // the label of a failed copy (text 3114)
        bool initLoeschtAenderung;  // the change flag is cleared after the first display
    };

    // The location shown, exchanged with the location list by its text.
    CTsmString m_strOrt;
    // Whether the location is offered in the pickers (check box).
    int m_nAnzeigen = 0;
    // Set by every change of a value control, cleared by a store.
    int m_bGeaendert = 0;

protected:
    COrtEditDlg(int templateId, const SEditorArt& art, QWidget* parent);

    void BuildControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void ShowHelp() override;

    // The editor's own part: its value controls below the location choice.
    virtual void BaueWerte(QVBoxLayout* layout) = 0;
    // The first steps of the initialisation, before the countries are listed.
    virtual void InitEditor() {}
    // The editor's own captions and texts.
    virtual void SetzeTexte() = 0;
    virtual QString HilfeThema() const = 0;
    // The kind of the location list and the kind of a new object; the show flag's data id.
    virtual TKorvexListID ListenArt() const = 0;
    virtual unsigned int ObjektArt(bool kopie) const = 0;
    virtual TKorvexDatenID AnzeigeID() const = 0;
    // Fills the location list for the country code and postal index (kAllePlz: all); with links
    // the editor also fills its lists of linked locations. A location name not set becomes the
    // list's first.
    virtual void fillOrteListe(uint32_t code, int plz, bool mitLinks);
    // Loads the location m_strOrt into the members (not the controls); ends with EnableControls.
    virtual void LadeOrt() = 0;
    // Writes the editor's values under the name; false when the editor declined after a question
    // of its own (it has then shown the location again).
    virtual bool SchreibeWerte(const CTsmString& name) = 0;
    virtual void EnableControls() = 0;
    // A new location's values: all 0.
    virtual void NeueWerte() = 0;
    // The stored values back into the shown ones (a new location's zeros).
    virtual void ZeigeGespeicherteWerte() {}
    // Leaving a value that is edited in a field of its own: false when it was refused.
    virtual bool UebernehmeEingabe() { return true; }

    // Stores the shown location when it was changed: the controls are read, the question is asked
    // unless ohneFrage, then the values are written. False when the exchange refused a field (the
    // dialog stays at it), the editor declined, or the store failed; the location shown before
    // stays chosen.
    bool Speichere(bool ohneFrage);
    void RefreshOrteFuerLand();
    void OnDatenGeaendert() { m_bGeaendert = 1; }
    // OK and Copy are enabled while a location name is chosen.
    void EnableOKundKopie();
    QComboBox* Liste(int id) const;

    // The twelve monthly edits with their labels in a group box; ids as kMonatsEdits.
    QGroupBox* BaueMonatsfelder(int groupId, uint16_t decimals);
    // The ranges of the twelve monthly edits, each named by its month within the group.
    static std::vector<fw::FieldRange> MonatsBereiche(int groupId, double min, double max);
    // Exchanges the twelve monthly values (January to December), in the order the edits are read;
    // the form's ranges test them.
    void TauscheMonate(fw::DataExchange& dx, float werte[12]);
    void SetzeMonatsTexte(int groupId, unsigned int groupText);

private:
    void FuelleLaender();
    void OnSelchangeLand();
    void OnSelchangePLZ();
    void OnSelchangeOrt();
    void NeuerOrt();
    void CopyOrt();
    // Asks for the name of a new location and makes it the one shown, not yet stored or listed;
    // false when the name was cancelled or refused.
    bool NimmNeuenOrt(bool kopie);
    // A new location with the values 0 and the show flag set; false as NimmNeuenOrt.
    bool NeuenOrtAnlegen();
    // Selects the country whose short code the name holds, else "Other locations"; its code.
    uint32_t WaehleLandVonOrt(const CTsmString& name);
    // The location list's selection back to the name (after a store that failed).
    void WaehleOrt(const CTsmString& name);

    SEditorArt m_art;
    // A new location or copy not yet stored: it joins its list with its first store.
    CTsmString m_strNeuerOrt;
};
