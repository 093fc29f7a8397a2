/*
 * Supplies the economic chart to the shared cost chart dialog: it creates the chart object and
 * sets it up with the costs, flags and title the dialog was built with.
 */
#include "dlgwigrafik.h"

#include "grafikwiv.h"

#include <datalib/textids.h>

CDlgWiGrafik::CDlgWiGrafik(const float werte[6], const bool flags[6], unsigned int extra,
                           unsigned int titelId, QWidget* parent)
    : CKostenGrafikDlg(IDD, werte, flags, extra, parent), m_nTitelID(titelId)
{
}

CDlgWiGrafik::CDlgWiGrafik(const float werte[6], const bool flags[6], unsigned int extra,
                           unsigned int titelId)
    : CDlgWiGrafik(werte, flags, extra, titelId, nullptr)
{
    // Runs after the delegated constructor, so m_nTitelID is already set and virtual calls resolve
    // to this class.
    ErzeugeVerborgen();
}

CGrafikWIV* CDlgWiGrafik::GetGrafik() const
{
    // The cast relies on m_pGrafik coming from NeueGrafik, which makes a CGrafikWIV.
    return static_cast<CGrafikWIV*>(m_pGrafik.data());
}

CHMXChart* CDlgWiGrafik::NeueGrafik()
{
    return new CGrafikWIV(this);
}

void CDlgWiGrafik::SetzeGrafik()
{
    GetGrafik()->InitGrafik(IDC_GRAFIK, m_nTitelID, this);
    GetGrafik()->SetSystemWerte(m_fWerte, m_bFlags, m_nAnzahl);
}

bool CDlgWiGrafik::SaveGrafik(const CTsmString& pfad, CTsmString& name)
{
    return SchreibeGrafik(pfad, name, m_nTitelID == txt::InvestmentCostsComparison ? 672 : 685);
}
