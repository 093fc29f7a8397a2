#pragma once

#include <framework/dialog.h>

// Which files the program works on and which optional modules are attached: the database file,
// the program database with its version, and per module whether it is attached and its version.
// It changes nothing.
class CDlgModule : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 184,
        IDC_DATENBANK_TEXT = 1915,
        IDC_DATENBANK = 1263,
        IDC_BIBO_TEXT = 1916,
        IDC_BIBO = 1294,
        IDC_VERSION_TEXT = 1917,
        IDC_VERSION = 1318,
        IDC_ERDLUFT = 1397,
        IDC_ERDLUFT_VERSION = 1193,
        IDC_SOLAR = 1382,
        IDC_SOLAR_VERSION = 1320,
        IDC_REPORT = 1400,
        IDC_REPORT_VERSION = 1321,
        // Rows of the template that stay hidden.
        IDC_VERBORGEN1 = 1399,
        IDC_VERBORGEN1_VERSION = 1195,
        IDC_VERBORGEN2 = 1398,
        IDC_VERBORGEN2_VERSION = 1194,
    };

    explicit CDlgModule(QWidget* parent = nullptr);

protected:
    void BuildControls() override;
    bool OnInitDialog() override;

private:
    void Initialisiere();
    void ZeigePfad(int id, const QString& pfad, unsigned int keinPfadText);
    void ZeigeModul(int id, int versionId, bool angeschlossen, const QString& version);
};
