#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <cstdint>

class QComboBox;

// Picks the climate location of a building: a country, optionally the first digit of the postal
// code, and one of the country's locations that are shown in lists. It edits nothing; after OK
// the caller reads the chosen name.
class CKlimaDlg2 : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 5016;
    static constexpr int IDC_ORT = 1019;
    static constexpr int IDC_LAND = 1725;
    static constexpr int IDC_PLZ = 1727;
    // The postal-digit entry that means every postal code.
    static constexpr int kAllePLZ = 10;

    // Only mode 1 (climate locations) is known.
    CKlimaDlg2(uint16_t modus, QWidget* parent = nullptr);

    bool SetOrt(const CTsmString& ort);

    // The preset location, after OK the chosen one.
    CTsmString m_strOrt;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void ShowHelp() override;

private:
    void fillOrteListe(uint32_t land, int plz, bool mitZuordnungen = false);
    void RefreshOrteFuerLand();
    void EnableOK();
    void OnSelchangeLand();
    void OnSelchangePLZ();
    QComboBox* Liste(int id) const;

    uint16_t m_nModus;
};
