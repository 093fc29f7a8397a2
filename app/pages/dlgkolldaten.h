#pragma once

#include "solardialog.h"

#include <datalib/tsmstring.h>
#include <framework/colors.h>

#include <QPointer>

#include <cstdint>

class CGridCtrl;

// The solar collectors of the program database: a collector's type, orientation and inclination
// and its monthly yields per square metre at up to ten mean collector temperatures, held by the
// solar module. In the collector mode new collectors can be made here.
class CDlgKollDaten : public CSolarDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 203,
        IDC_GRUPPE = 1892,
        IDC_RAHMEN = 1499,
        IDC_TABELLE = 2003,
        IDC_AENDERN = 1497,
        IDC_SPEICHERN = 1498,
        IDC_ABBRECHEN = 1496,
        IDC_NEU = 1501,
        IDC_TEXT_TYP = 1910,
        IDC_TEXT_AUSRICHTUNG = 1912,
        IDC_TEXT_NEIGUNG = 1913,
    };

    // The solar system is kept but not used; the collector is a copy, which a choice made here does
    // not change for the caller.
    CDlgKollDaten(const CTsmString& solar, const CTsmString& kollektor, QWidget* parent);
    ~CDlgKollDaten() override;

    CGridCtrl* GetGrid() const { return m_pGrid; }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    bool IstBearbeitung() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupErtragsGrid();
    // The caption with the collector's name, its values and its yields.
    void ZeigeKollektor();
    void FillErtraege();
    bool CheckKollektorAenderbar(const CTsmString& name);
    bool NeuerKollektor();
    void EnableControls();
    void StartEdit();
    void SaveErtraege();
    void CancelEdit();
    void OnSelchangeKollektor();
    void OnNeuerKollektor();

    CTsmString m_strSolar;
    bool m_bGeaendert = false;
    QPointer<CGridCtrl> m_pGrid;
    fw::ColorRef m_crHintergrund = 0xFFFFFF;
};
