#pragma once

#include "optspage.h"

#include <cstdint>

// The investment-cost page of the program options: price and life span of the components of the
// heating systems that the economic comparison uses when a project holds no values of its own.
class COptsPage7 : public COptsPage {
public:
    enum : int {
        IDD = 217,
        IDC_NAME_ZET = 2140, // the label of the freely named heating system
    };
    // The thirteen pairs the page shows; the option keeps a fourteenth, always 0 and 0.
    static constexpr int kPaare = 13;
    // The price and the life-span edit of each pair, by its index.
    static constexpr int kPreisEdits[kPaare] = {1609, 1610, 1611, 1612, 1613, 1614, 1615,
                                                1616, 1617, 1619, 1620, 1621, 1642};
    static constexpr int kDauerEdits[kPaare] = {1622, 1623, 1624, 1625, 1626, 1627, 1628,
                                                1629, 1630, 1631, 1633, 1634, 1643};

    COptsPage7();

    bool OnSetActive() override;
    bool OnApply() override;

protected:
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    unsigned int m_paare[kPaare][2] = {};
    QString m_strNameZET;
    float m_fIKF = 1.0f;
};
