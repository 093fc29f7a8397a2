#pragma once

#include <datalib/korvexlistid.h>
#include <datalib/tsmstringarray.h>
#include <framework/dialog.h>

#include <functional>

class CWPumpe2;

// The maintenance dialog for whole groups of master data: the selected objects of a group go
// into a new library file (OK) or out of the database (maintenance mode); in the export mode
// every heat pump's performance rows are written anew in the current row form, and an SQL script
// fills the heat-pump table of a VDI 4650 calculator.
class CDlgExport : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 252,
        IDC_GRUPPE = 2214,
        IDC_OBJEKTE = 2216,
        IDC_LEISTDATEN = 3,
        IDC_VDI4650 = 4,
        IDC_LOESCHEN = 5,
        IDC_GRUPPE_TEXT = 2213,
        IDC_OBJEKTE_TEXT = 2215,
    };

    explicit CDlgExport(QWidget* parent = nullptr);

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    // The selection into a new library file.
    void OnOK() override;

private:
    void OnSelchangeGruppe();
    void OnLeistDatenSpeichern();
    void ExportVDI4650();
    void OnObjekteLoeschen();
    // The chosen group's list kind and the selected names in list order; false after the box
    // that says what is missing.
    bool Auswahl(TKorvexListID& liste, CTsmStringArray& namen);
    // Every heat pump of the list in turn, filled into one model, with its 0-based index; one
    // that cannot be read or written is named in a box with the caption, and the next follows.
    void JedeWPumpe(const CTsmStringArray& namen, const char16_t* caption,
                    const std::function<void(int, const CTsmString&, CWPumpe2&)>& schritt);
};
