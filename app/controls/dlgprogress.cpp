#include "dlgprogress.h"

#include <datalib/textids.h>
#include <framework/controlid.h>

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

CDlgProgress::CDlgProgress(int lower, int upper, int step, const CTsmString& text)
    : m_strText(text), m_nLower(lower), m_nUpper(upper), m_nStep(step), m_nPos(lower)
{
}

bool CDlgProgress::CreateModeless(bool keepFocus, QWidget* parent)
{
    return CreateWindow(145, keepFocus, parent);
}

void CDlgProgress::BuildControls(QDialog* window, QVBoxLayout* layout)
{
    auto* progress = new QProgressBar(window);
    fw::setControlId(progress, IDC_FORTSCHRITT);
    m_pProgress = progress;
    progress->setTextVisible(false);
    progress->setMinimumWidth(260);
    auto* text = new QLabel(window);
    fw::setControlId(text, IDC_TEXT);
    layout->addWidget(progress);
    layout->addWidget(text);
}

bool CDlgProgress::OnInitDialog()
{
    m_nPos = m_nLower;
    m_nPixel = 0;
    if (QProgressBar* progress = ProgressCtrl()) {
        progress->setRange(m_nLower, std::max(m_nLower, m_nUpper));
        progress->setValue(m_nPos);
    }
    CTsmString::setItemText(GetWindow(), IDC_TEXT, m_strText);
    GetWindow()->setWindowTitle(CTsmString::languageText(txt::ProgressCaption)); // "Please wait..."
    CTsmString::setItemText(GetWindow(), 2, txt::Cancel);                        // "Cancel"
    return true;
}

QProgressBar* CDlgProgress::ProgressCtrl() const
{
    return GetWindow() ? m_pProgress.data() : nullptr;
}

int CDlgProgress::StepIt()
{
    const int previous = m_nPos;
    long long pos = static_cast<long long>(m_nPos) + m_nStep;
    const long long span = static_cast<long long>(m_nUpper) - m_nLower;
    if (span > 0) {
        if (pos > m_nUpper)
            pos = m_nLower + (pos - m_nLower) % span;
        else if (pos < m_nLower)
            pos = m_nUpper - (m_nLower - pos) % span;
    } else {
        pos = m_nLower;
    }
    m_nPos = static_cast<int>(pos);
    if (QProgressBar* progress = ProgressCtrl()) {
        // The bar takes the position when it moves by a pixel at least, or reaches an end, and
        // is drawn when the events are next processed, as a window system's progress control is:
        // a search of thousands of steps neither sets nor draws it at every step.
        const long long breite = std::max(progress->width(), 1);
        const long long pixel = span > 0 ? (pos - m_nLower) * breite / span : 0;
        if (pixel != m_nPixel || pos == m_nLower || pos == m_nUpper) {
            m_nPixel = pixel;
            const bool zeichnet = progress->updatesEnabled();
            progress->setUpdatesEnabled(false);
            progress->setValue(m_nPos);
            progress->setUpdatesEnabled(zeichnet);
        }
    }
    return previous;
}
