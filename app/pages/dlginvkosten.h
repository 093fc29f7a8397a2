#pragma once

#include <framework/dialog.h>

#include <cstdint>

// The investment prices and life spans of the heating systems' components (fourteen pairs) for
// the economic comparison. The row of the second heat producer is open only when the project's
// heat source does not run monovalent. OK hands the pairs back.
class CDlgInvKosten : public fw::Dialog {
    Q_OBJECT
public:
    enum : int { IDD = 214 };
    // Price and life-span edits of the pairs.
    static constexpr int kPreisIDs[14] = {1609, 1610, 1611, 1612, 1613, 1614, 1615,
                                          1616, 1617, 1619, 1620, 1621, 1642, 1644};
    static constexpr int kLebensdauerIDs[14] = {1622, 1623, 1624, 1625, 1626, 1627, 1628,
                                                1629, 1630, 1631, 1633, 1634, 1643, 1645};

    CDlgInvKosten(const unsigned int paare[14][2], bool monovalent, QWidget* parent = nullptr);

    void GetPaare(unsigned int paare[14][2]) const;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    uint32_t m_nPaare[14][2];
    bool m_bMonovalent;
};
