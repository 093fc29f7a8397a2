#pragma once

#include <framework/dialog.h>

// The about box: the program's title and version, the user's company, the acknowledgements, the
// help topic of contacts and the list of the program's files and modules.
class CAboutDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 132,
        IDC_FIRMA = 1226,
        IDC_VERSION = 1254,
        IDC_TITEL = 1298,
        IDC_ZWECK = 1299,
        IDC_LIZENZ = 1352,
        IDC_WEITERE = 1383,
        IDC_GESCHUETZT = 1566,
        IDC_COPYRIGHT = 2167,
    };
    // The template of the dialog that lists the data files and modules.
    static constexpr int kModulDialog = 184;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // The program's version ("4.7.0.0").
    static QString ProgrammVersion();

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void ShowHelp() override;

private:
    void OnWeitereInfo();
};
