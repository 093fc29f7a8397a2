#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <cstdint>

// The result of a heat source's design test: the specific extraction power against its limit,
// the annual extraction energy against its limit without and with solar heat fed into the ground,
// and the verdict. It only shows the figures the document computed.
class CWQTestDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 154;
    static constexpr int IDC_LEISTUNG = 1131;
    static constexpr int IDC_LEISTUNG_EINHEIT = 1145;
    static constexpr int IDC_ENERGIE_GRENZE = 1134;
    static constexpr int IDC_ENERGIE_SOLAR = 1135;
    static constexpr int IDC_ENERGIE_GRENZE2 = 1137;
    static constexpr int IDC_ENERGIE_EINHEIT = 1190;
    static constexpr int IDC_URTEIL = 1136;

    CWQTestDlg(int art, uint32_t ohneSolar, float leistung, float leistungGrenze, float energie,
               float energieGrenze, uint32_t mitSolar, float energieSolar, uint32_t solar,
               QWidget* parent = nullptr);

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void ShowHelp() override;

private:
    int m_nArt;
    uint32_t m_nOhneSolar;
    uint32_t m_nMitSolar;
    uint32_t m_nSolar;
    float m_fLeistung, m_fLeistungGrenze, m_fEnergie, m_fEnergieGrenze, m_fEnergieSolar;
    // The shown texts: power, its limit, its unit, energy without solar, its limit, energy with
    // solar, the limit again, the energy's unit and the verdict.
    QString m_strLeistung, m_strLeistungGrenze, m_strLeistungEinheit;
    QString m_strEnergie, m_strEnergieGrenze, m_strEnergieSolar, m_strEnergieGrenze2, m_strEnergieEinheit;
    QString m_strUrteil;
};
