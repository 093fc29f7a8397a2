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
    m_bKompakt = IstKleinesFenster(width());
    COptionsManager* optionen = GetOptionsManager();
    SetBackgroundColor(static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorBkgndWIV)));
    const struct {
        uint16_t farbe;
        unsigned int legende;
    } reihen[3] = {{OPT_ColorBKV, txt::RunningCosts},
                   {OPT_ColorWIV, txt::InvestmentCosts},
                   {OPT_ColorWK, txt::ServiceCosts}};
    const int stil = optionen->GetLongOption(OPT_KVhorizontal) != 0 ? 3 : 1;
    for (int i = 0; i < 3; ++i) {
        SetDatasetPenColor(i, static_cast<fw::ColorRef>(optionen->GetLongOption(reihen[i].farbe)));
        SetLegend(i, CTsmString::languageText(reihen[i].legende));
        SetDatasetStyle(i, stil);
        SetDatasetDrawSize(i, 5);
    }
    SetMaxDataset(3);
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
    for (int reihe = 0; reihe < 3; ++reihe) {
        SetDatasetSize(reihe, an);
        for (int k = 0; k < an; ++k)
            SetData(reihe, k, DBL_MAX);
    }
    int kategorie = 0;
    double groesster = 0.0;
    for (int i = 0; i < 6; ++i) {
        if (!m_bFlags[i])
            continue;
        SetXScaleLabel(kategorie, GrafikSystemName(static_cast<unsigned int>(i), m_bKompakt));
        if (m_fWerte[i] != kKeinKostenwert) {
            SetData(0, kategorie, m_fWerte[i]);
            groesster = std::max(groesster, static_cast<double>(m_fWerte[i]));
        }
        ++kategorie;
    }
    SetzeGrafikSkala(*this, BerechneGrafikSkala(0.0, groesster, true, m_bKompakt));
    return an;
}
