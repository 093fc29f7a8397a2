/*
 * Draws the yearly costs of up to six heating systems as bars. InitGrafik must come first: it
 * attaches the chart to its control, notes whether the window is small and applies the user's
 * options. SetKostenDaten then packs the chosen systems into adjoining categories and scales the
 * axis, using the compact state noted before.
 */
#include "grafikbkv.h"

#include "grafikhelfer.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>

#include <algorithm>
#include <cfloat>

CGrafikBKV::CGrafikBKV(QWidget* parent) : CHMXChart(parent) {}

bool CGrafikBKV::InitGrafik(int controlId, QWidget* parent)
{
    if (!SubclassDlgItem(controlId, parent))
        ThrowFehler(txt::ChartNotCreated);
    // Needs the width of the control just taken over, so it follows SubclassDlgItem. A compact
    // chart does without axis text and title and uses other system names.
    m_bKompakt = IstKleinesFenster(width());
    COptionsManager* optionen = GetOptionsManager();
    SetBackgroundColor(static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorBkgndBKV)));
    // The greyscale option overrides the user's bar colour.
    SetDatasetPenColor(0, optionen->GetLongOption(OPT_GSW) != 0
                              ? fw::rgb(128, 128, 128)
                              : static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorBKV)));
    SetDatasetStyle(0, optionen->GetLongOption(OPT_KVhorizontal) != 0 ? 3 : 1);
    SetBarsOverlap(false);
    SetMaxDataset(1);
    SetDatasetDrawSize(0, 5);
    SetYGrid(true);
    SetXLabelStep(1);
    if (!m_bKompakt && GetApp())
        SetYAxisText(CTsmString::languageText(GetApp()->GetKostenProJahrTextID()));
    SetRoundY(1000.0);
    SetTitle(m_bKompakt ? CTsmString(u" ") : CTsmString::languageText(txt::RunningCostsComparison));
    SetShowLegend(false);
    return true;
}

bool CGrafikBKV::SetKostenDaten(const float kosten[6], const bool flags[6], int anzahl)
{
    // Systems that are switched off get no category, so the bars close up. With flags on for 0, 2
    // and 5, the data set has size 3 and the systems take categories 0, 1 and 2.
    m_nAnzahl = anzahl;
    int an = 0;
    for (int i = 0; i < 6; ++i) {
        m_bFlags[i] = flags[i];
        m_fKosten[i] = flags[i] ? kosten[i] : 0.0f;
        if (flags[i])
            ++an;
    }
    ClearXScaleLabels();
    SetDatasetSize(0, an);
    int kategorie = 0;
    for (int i = 0; i < 6; ++i) {
        if (!m_bFlags[i])
            continue;
        SetXScaleLabel(kategorie, GrafikSystemName(static_cast<unsigned int>(i), m_bKompakt));
        // DBL_MAX marks a point without a bar, so the system's name still appears on the axis.
        SetData(0, kategorie, m_fKosten[i] == kKeinKostenwert ? DBL_MAX : m_fKosten[i]);
        ++kategorie;
    }
    BerechneSkalierung();
    return true;
}

void CGrafikBKV::BerechneSkalierung()
{
    // The marker for a missing cost must not enter the maximum, as it is no amount. Costs of 1200,
    // missing and 1850 give 1850; starting from 0 keeps the top from falling below zero.
    double groesster = 0.0;
    for (float k : m_fKosten)
        if (k != kKeinKostenwert)
            groesster = std::max(groesster, static_cast<double>(k));
    SetzeGrafikSkala(*this, BerechneGrafikSkala(0.0, groesster, true, m_bKompakt));
}
