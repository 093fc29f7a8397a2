#pragma once

#include "pumpingdialog.h"

// The wait dialog (template 218): the wait animation (resource 5019) and a cancel button, shown
// while reports are prepared. One object serves many runs: it is created and closed
// for each.
class CDlgWait : public CPumpingDialog {
    Q_OBJECT

public:
    enum : int { IDC_ANIMATION = 1653 };
    static constexpr unsigned int kAnimationId = 5019;

    CDlgWait() = default;

    bool CreateModeless(bool keepFocus, QWidget* parent);

protected:
    void BuildControls(QDialog* window, QVBoxLayout* layout) override;
    bool OnInitDialog() override;
};
