#pragma once

#include "optspage.h"

#include <cstdint>

// The investment-cost page of the program options: price and life span of the components of the
// heating systems that the economic comparison uses when a project holds no values of its own.
class COptsPage7 : public COptsPage {
public:
    enum { IDD = 217 };

    COptsPage7();

    bool OnSetActive() override;
    bool OnApply() override;

protected:
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    // The thirteen pairs the page shows; the option keeps a fourteenth, always 0 and 0.
    static constexpr int kPaare = 13;
    unsigned int m_paare[kPaare][2] = {};
    QString m_strNameZET;
    float m_fIKF = 1.0f;
};
