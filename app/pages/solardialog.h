#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>

#include <cstdint>
#include <span>

class QBoxLayout;

// What the collector and solar gains dialogs share: a collector of the database with its type,
// orientation and inclination, the buttons OK, Cancel and Help, and tables that keep the dialog
// open while one of them is being edited.
class CSolarDialog : public fw::Dialog {
    Q_OBJECT
public:
    enum : int { IDC_KOLLEKTOR = 1500, IDC_TYP = 1504, IDC_AUSRICHTUNG = 1505, IDC_NEIGUNG = 1506 };

    const CTsmString& GetKollektor() const { return m_strKollektor; }

protected:
    CSolarDialog(int templateId, const CTsmString& kollektor, QWidget* parent);

    // The types of collector and the collectors of the database into their lists.
    void FuelleKollektorListen();
    // Tells the module the collector and reads its type, orientation and inclination; a system
    // without a collector has none.
    void LoadKollektor();
    // Orientation (-180 to 180°) and inclination (0 to 90°) are refused outside their ranges, named
    // by the labels the dialog puts beside them, and so are the dialog's own fields of weitere.
    void SetzeKollektorBereiche(int textAusrichtung, int textNeigung,
                                std::span<const fw::FieldRange> weitere = {});
    void TauscheKollektor(fw::DataExchange& dx);
    void StandardKnoepfe(QBoxLayout* layout);

    // Whether one of the tables is being edited.
    virtual bool IstBearbeitung() const = 0;
    // True unless a table is being edited; then message 3529.
    bool BearbeitungBeendet();
    void OnCancel() override;

    CTsmString m_strKollektor;
    int32_t m_nAusrichtung = 0;
    uint32_t m_nNeigung = 0;
    int m_nTyp = -1;
};
