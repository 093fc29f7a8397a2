#pragma once

#include "optspage.h"

#include <datalib/tsmstring.h>

#include <cstdint>

// The running-cost page of the program options: per kind of heating the energy price, the yearly
// efficiency, the maintenance and the additional costs per year that a project without values of
// its own uses; the name of the freely named heating system; the direction of the cost charts'
// bars.
class COptsPage4 : public COptsPage {
public:
    enum { IDD = 182 };

    COptsPage4();

    bool OnSetActive() override;
    bool OnApply() override;

protected:
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    // One row of the grid. Edits of 0 do not exist in the row; options of 0 have no edit.
    struct Zeile {
        int preisEdit, wirkungsgradEdit, wartungEdit, zusatzEdit;
        uint16_t wartungOption, zusatzOption;
        float preis = 0.0f;
        uint32_t wirkungsgrad = 0;
        uint32_t wartung = 0;
        uint32_t zusatz = 0;
    };
    void LiesEinheiten();
    void ZeigeBalkenRichtung();
    void SetzeBalkenRichtung(int32_t richtung);
    void NameVerlassen();

    // The rows in the order of the price pairs: circulation-pump tariff, oil, gas, the freely named
    // system, night storage, direct electric. The heat pump's row holds the pumps' tariff price
    // and its own maintenance and additional costs.
    Zeile m_zeilen[6];
    QString m_strNameZET;
    int32_t m_nKVhorizontal = 0;
    QString m_strPreisEinheit;
    QString m_strKostenEinheit;
};
