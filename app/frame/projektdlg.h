#pragma once

#include <app/models/projekt2.h>
#include <datalib/tsmstring.h>
#include <framework/dialog.h>

// The dialog in which the user picks the project to open: the projects of the database in a
// sorted list, with the heat pump and the note of the one selected.
class CProjektDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 151,
        IDC_LISTE = 1098,
        IDC_NOTIZ = 1156,
        IDC_WPUMPE = 1167,
        IDC_PROJEKT_LABEL = 1932,
        IDC_WPUMPE_LABEL = 1933,
        IDC_NOTIZ_LABEL = 1934,
    };

    explicit CProjektDlg(QWidget* parent = nullptr);

    CTsmString m_strProjekt;
    CTsmString m_strNotiz;
    CTsmString m_strWPumpe;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void ShowHelp() override;

private:
    void OnSelChange();
    void ZeigeVorschau();

    CProjekt2 m_vorschau;
};
