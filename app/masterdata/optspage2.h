#pragma once

#include "optspage.h"

#include <datalib/tsmstring.h>

// The page of places, climate and tariff: what a new project starts with (climate location of the
// house, tariff) and, for the climate dialogs, the default country and the countries shown.
class COptsPage2 : public COptsPage {
public:
    enum : int {
        IDD = 180,
        IDC_KLIMAORT = 1040,
        IDC_TARIF = 1087,
        IDC_LAND = 1089,
        IDC_LAENDER = 2221,
    };

    COptsPage2();

    bool OnApply() override;

protected:
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    QString m_strKlimaort;
    QString m_strTarif;
    int m_nLand = -1;
};
