/*
 * Carries the steps that the cost charts share, while the derived class supplies the chart itself.
 * The constructor stores the values and flags, BuildControls makes the frame and the OK button and
 * takes the chart from NeueGrafik, and OnInitDialog has SetzeGrafik fill it before the fonts and
 * the caption are set. The report picture is written from that same chart, so the window must
 * exist first.
 */
#include "kostengrafikdlg.h"

#include "grafikhelfer.h"

#include <app/controls/hmxchart.h>
#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <framework/userexception.h>

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

CKostenGrafikDlg::CKostenGrafikDlg(int templateId, const float werte[6], const bool flags[6],
                                   unsigned int extra, QWidget* parent)
    : fw::Dialog(templateId, parent), m_nExtra(extra)
{
    for (int i = 0; i < 6; ++i) {
        m_fWerte[i] = werte[i];
        m_bFlags[i] = flags[i];
    }
    // The exact value kKeinKostenwert stays unchanged, since adding to it would make it an
    // ordinary number; otherwise 1200 with an extra of 300 becomes 1500.
    if (m_fWerte[0] != kKeinKostenwert)
        m_fWerte[0] += static_cast<float>(extra);
}

CKostenGrafikDlg::~CKostenGrafikDlg() = default;

void CKostenGrafikDlg::ErzeugeVerborgen()
{
    try {
        Create();
    } catch (const fw::UserException&) {
        // Its box was shown; the dialog has no window.
    }
}

void CKostenGrafikDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setMinimumSize(760, 420);
    rahmen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(add(IDC_GRAFIK, rahmen));
    layout->addLayout(addButtonRow({fw::IDOK}));
    item<QPushButton>(fw::IDOK)->setDefault(true);
    m_pGrafik = NeueGrafik();
}

bool CKostenGrafikDlg::OnInitDialog()
{
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    LegeDialogFest(this);
    try {
        SetzeGrafik();
        // Texts of a size that lets the systems' names and the legends stand side by side in
        // every language.
        m_pGrafik->SetXLabelFontHeight(13);
        m_pGrafik->SetLegendFontHeight(15);
        CTsmString projekt;
        if (CKorvexApp* app = GetApp())
            projekt = app->GetAktProjektName();
        setWindowTitle(projekt);
        if (m_pGrafik->isHidden())
            m_pGrafik->show();
    } catch (const fw::UserException&) {
        // The dialog still opens, but without a visible chart.
        if (m_pGrafik)
            m_pGrafik->hide();
    }
    return true;
}

bool CKostenGrafikDlg::SchreibeGrafik(const CTsmString& pfad, CTsmString& name, unsigned int bildId)
{
    // ErzeugeVerborgen swallows a failed creation, so a missing window shows up here as a null
    // chart.
    return SchreibeBerichtsbild(hasWindow() ? m_pGrafik.data() : nullptr, pfad, bildId, name,
                                txt::BuildingChartNotSaved);
}
