#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <cstdint>

// Backup and restore of the database file being edited: a copy named as the user database is
// saved into a chosen folder, or such a copy is put back over the database file. After a restore
// the dialog ends with kWiederhergestellt and the program must end without writing anything: the
// restored file is read at the next start.
class CDlgSaveDat : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 168,
        IDC_DISKETTE = 1210,
        IDC_ORDNER_WAHL = 1329,
        IDC_ORDNER = 1324,
        IDC_DURCHSUCHEN = 1322,
        IDC_SICHERN = 1323,
        IDC_WIEDERHERSTELLEN = 1325,
        IDC_RAHMEN = 1958,
        // The result of a successful restore.
        kWiederhergestellt = 4310,
    };

    // With keinRestore set the restore button stays disabled.
    explicit CDlgSaveDat(QWidget* parent = nullptr, uint8_t keinRestore = 0);

    // The folder of the copy and the chosen location (-1 none, 1 the folder; the floppy drive
    // of index 0 does not exist on this platform and is not offered).
    CTsmString m_strOrdner;
    int m_nOrt = -1;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnOrtWahl();
    void OnDurchsuchen();
    void OnSichern();
    void OnWiederherstellen();
    // The folder of the copy with its closing "/", after the location test (text 3388) and the
    // test that a database file is being edited (error 3241); empty after a refusal.
    QString Ordner(CTsmString& datei);

    uint8_t m_bKeinRestore;
};
