/*
 * Draws one bar per compared heating system with its total yearly cost. InitGrafik comes first: it
 * attaches the chart to its control and decides from the width whether it is compact, which
 * SetSystemWerte then uses for labels and axis. Each call of SetSystemWerte rebuilds categories,
 * bars and scale.
 */
#include "grafikwiv.h"

#include "grafikhelfer.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>

#include <algorithm>
#include <cfloat>

CGrafikWIV::CGrafikWIV(QWidget* parent) : CHMXChart(parent) {}

bool CGrafikWIV::InitGrafik(int controlId, unsigned int titelId, QWidget* parent)
{
    m_nTitelID = titelId;
    if (!SubclassDlgItem(controlId, parent))
        ThrowFehler(txt::ChartNotCreated);
    // Measured after the chart has taken the control's place, as the width decides the compact
    // form.
    m_bKompakt = IstKleinesFenster(width());
    COptionsManager* optionen = GetOptionsManager();
    SetBackgroundColor(static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorBkgndWIV)));
    // One bar per system, its yearly total, in the colour of this chart; the legend names it.
    SetDatasetPenColor(0, static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorWIV)));
    SetLegend(0, CTsmString::languageText(txt::TotalCostsPerYear));
    SetDatasetStyle(0, optionen->GetLongOption(OPT_KVhorizontal) != 0 ? 3 : 1);
    SetDatasetDrawSize(0, 5);
    SetMaxDataset(1);
    SetBarsOverlap(true);
    SetShowLegend(!m_bKompakt);
    SetYGrid(true);
    SetXLabelStep(1);
    if (!m_bKompakt && GetApp())
        SetYAxisText(CTsmString::languageText(GetApp()->GetKostenProJahrTextID()));
    SetRoundY(1000.0);
    SetTitle(m_bKompakt ? CTsmString(u" ") : CTsmString::languageText(titelId));
    return true;
}

int CGrafikWIV::SetSystemWerte(const float werte[6], const bool flags[6], int anzahl)
{
    m_nAnzahl = anzahl;
    int an = 0;
    for (int i = 0; i < 6; ++i) {
        m_bFlags[i] = flags[i];
        m_fWerte[i] = flags[i] ? werte[i] : 0.0f;
        if (flags[i])
            ++an;
    }
    ClearXScaleLabels();
    SetDatasetSize(0, an);
    // Each slot starts as DBL_MAX, the mark for no bar; a system without a cost keeps it.
    for (int k = 0; k < an; ++k)
        SetData(0, k, DBL_MAX);
    int kategorie = 0;
    double groesster = 0.0;
    for (int i = 0; i < 6; ++i) {
        if (!m_bFlags[i])
            continue;
        // Categories close up over the hidden systems while the label follows the system's own
        // position: systems 0, 2 and 5 take categories 0, 1 and 2.
        SetXScaleLabel(kategorie, GrafikSystemName(static_cast<unsigned int>(i), m_bKompakt));
        // Left out of the maximum too, or FLT_MAX would stretch the axis until the real bars
        // vanish.
        if (m_fWerte[i] != kKeinKostenwert) {
            SetData(0, kategorie, m_fWerte[i]);
            groesster = std::max(groesster, static_cast<double>(m_fWerte[i]));
        }
        ++kategorie;
    }
    SetzeGrafikSkala(*this, BerechneGrafikSkala(0.0, groesster, true, m_bKompakt));
    return an;
}
