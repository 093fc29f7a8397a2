#pragma once

#include "pumpingdialog.h"

// The wait dialog (template 218): the wait animation (1653, resource 5019) and a cancel button
// (2), shown while reports are prepared. One object serves many runs: it is created and closed
// for each.
class CDlgWait : public CPumpingDialog {
    Q_OBJECT

public:
    static constexpr unsigned int kAnimationId = 5019;

    CDlgWait() = default;

    bool CreateModeless(bool keepFocus, QWidget* parent);

protected:
    void BuildControls(QDialog* window, QVBoxLayout* layout) override;
    bool OnInitDialog() override;
};
