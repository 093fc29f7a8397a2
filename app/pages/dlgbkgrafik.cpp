/*
 * Supplies the operating-cost chart to the shared cost-chart dialog: NeueGrafik creates it, and
 * SetzeGrafik binds it to the window before handing over the figures.
 */
#include "dlgbkgrafik.h"

#include "grafikbkv.h"

CDlgBKGrafik::CDlgBKGrafik(const float werte[6], const bool flags[6], unsigned int extra, QWidget* parent)
    : CKostenGrafikDlg(IDD, werte, flags, extra, parent)
{
}

CDlgBKGrafik::CDlgBKGrafik(const float werte[6], const bool flags[6], unsigned int extra)
    : CDlgBKGrafik(werte, flags, extra, nullptr)
{
    ErzeugeVerborgen();
}

CGrafikBKV* CDlgBKGrafik::GetGrafik() const
{
    // The cast holds because NeueGrafik creates nothing but a CGrafikBKV.
    return static_cast<CGrafikBKV*>(m_pGrafik.data());
}

CHMXChart* CDlgBKGrafik::NeueGrafik()
{
    return new CGrafikBKV(this);
}

void CDlgBKGrafik::SetzeGrafik()
{
    GetGrafik()->InitGrafik(IDC_GRAFIK, this);
    GetGrafik()->SetKostenDaten(m_fWerte, m_bFlags, static_cast<int>(m_nExtra));
}

bool CDlgBKGrafik::SaveGrafik(const CTsmString& pfad, CTsmString& name)
{
    return SchreibeGrafik(pfad, name, 671);
}
