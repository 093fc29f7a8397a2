#pragma once

#include "pumpingdialog.h"

#include <datalib/tsmstring.h>

#include <QPointer>

class QProgressBar;

// The progress dialog (template 145): a progress bar, the caller's text and a cancel button,
// shown while a long search runs.
class CDlgProgress : public CPumpingDialog {
    Q_OBJECT

public:
    enum : int { IDC_FORTSCHRITT = 1295, IDC_TEXT = 1296 };

    CDlgProgress(int lower, int upper, int step, const CTsmString& text);

    bool CreateModeless(bool keepFocus, QWidget* parent);
    // Advances the bar by the step, starting over from the lower bound when it passes the upper
    // one; returns the previous position.
    int StepIt();
    int GetPos() const { return m_nPos; }

protected:
    void BuildControls(QDialog* window, QVBoxLayout* layout) override;
    bool OnInitDialog() override;

private:
    QProgressBar* ProgressCtrl() const;

    // The bar, found without a look-up by id at every step.
    QPointer<QProgressBar> m_pProgress;
    CTsmString m_strText;
    int m_nLower;
    int m_nUpper;
    int m_nStep;
    int m_nPos;
    // The pixel of the bar at which it last showed the position.
    long long m_nPixel = 0;
};
