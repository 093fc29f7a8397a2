#pragma once

#include <framework/dialog.h>

#include <cstdint>

// The seven yearly additional costs of one heating system of the operating-cost comparison:
// meter fees, basic rate, servicing, chimney sweep, insurance, other costs and a signed seventh
// value. OK hands them back in that order.
class CDlgZKosten : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 187,
        // The seventh value: a further cost, or a credit when negative.
        IDC_SIEBTER = 1290,
        IDC_SIEBTER_TEXT = 2066,
    };

    // art in name order (0 heat pump, 1 oil, 2 gas, 3 night storage, 4 electric direct, 5 the
    // user-named carrier); when all seven are 0 the other costs start with the kind's sum.
    CDlgZKosten(unsigned int art, const int32_t werte[7], int32_t summe, QWidget* parent = nullptr);

    void GetWerte(int32_t werte[7]) const;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    unsigned int m_nArt;
    uint32_t m_nWerte[6] = {};
    int32_t m_nSiebter = 0;
};
