/*
 * Draws twelve months of heating, hot water and solar input as bar series 0, 1 and 2, with a
 * fourth series kept empty. InitGrafik stores the document and must run before UpdateGrafik, whose
 * steps read from it. Each step fills one series and notes its largest month, and the scaling at
 * the end works from those maxima. The steps build on each other, since overlapping bars are
 * stacked on the values of the series before.
 */
#include "grafikhausergs.h"

#include "grafikhelfer.h"

#include <app/frame/korvexdoc.h>
#include <app/models/korvexergebnisse.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/texthelpers.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cfloat>
#include <functional>

namespace {

// Heating and hot water are given as mean powers over a month of 720 hours.
constexpr float kMonatsStunden = 720.0f;

// Runs one step of the update; a failure of it is reported with the step's name.
void Schritt(const char16_t* name, const std::function<void()>& schritt)
{
    // Replaces the original error with one that names the step. UpdateGrafik catches that one in
    // turn.
    try {
        schritt();
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, CTsmString(name));
    }
}

} // namespace

CGrafikHausErgs::CGrafikHausErgs(QWidget* parent) : CHMXChart(parent) {}

bool CGrafikHausErgs::InitGrafik(CKorvexDoc* doc, int controlId, QWidget* parent)
{
    if (!doc)
        ThrowFehler(0);
    m_pDoc = doc;
    if (!SubclassDlgItem(controlId, parent))
        ThrowFehler(txt::ChartNotCreated);
    // Measured after the chart has taken over the control, since the width decides on the compact
    // form: no legend, a blank title and one-letter months.
    m_bKompakt = IstKleinesFenster(width());

    COptionsManager* optionen = GetOptionsManager();
    SetBackgroundColor(static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorBkgndHaus)));
    SetMaxDataset(3);
    for (int reihe = 0; reihe < 4; ++reihe)
        SetDatasetSize(reihe, 12);
    for (int reihe : {0, 1, 3, 2})
        SetDatasetStyle(reihe, 1);
    SetBarsOverlap(false);
    SetShowLegend(!m_bKompakt);
    const bool grau = optionen->GetLongOption(OPT_GSW) != 0;
    // Row is the series, column 0 the user's colour and column 1 the fixed shade for greyscale, so
    // the series stay distinct without colour.
    const fw::ColorRef farben[4][2] = {
        {static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorHeizBedarf)), fw::rgb(128, 128, 128)},
        {static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorWaWaBedarf)), fw::rgb(0, 0, 0)},
        {static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorSolarGewinn)), fw::rgb(80, 80, 80)},
        {static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorSTemp)), fw::rgb(192, 192, 192)}};
    for (int reihe = 0; reihe < 4; ++reihe) {
        SetDatasetPenColor(reihe, farben[reihe][grau ? 1 : 0]);
        SetDatasetDrawSize(reihe, 5);
    }
    SetXLabelStep(1);
    for (uint16_t m = 0; m < 12; ++m) {
        CTsmString monat = CTsmString::languageText(getMonatAbkIDS(m));
        if (m_bKompakt)
            monat.truncate(1);
        SetXScaleLabel(m, monat);
    }
    SetRoundY(1000.0);
    SetTitle(m_bKompakt ? CTsmString(u" ") : CTsmString::languageText(txt::MonthlyHeatConsumption));
    SetYGrid(true);
    return true;
}

bool CGrafikHausErgs::UpdateGrafik(const CKorvexErgebnisse& ergebnisse, const float heizung[12],
                                   const float wasser[12], bool)
{
    // The order is binding: hot water reads m_fHeiz, solar reads m_fHeiz and m_fWasser when bars
    // overlap, and the scaling needs the maxima of all steps. If a step fails, the chart is hidden
    // rather than left half updated, and the caller gets false.
    try {
        std::copy(heizung, heizung + 12, m_fHeiz);
        std::copy(wasser, wasser + 12, m_fWasser);
        Schritt(u"UpdateMomentanerHeizbedarf", [this] { UpdateMomentanerHeizbedarf(); });
        Schritt(u"UpdateMonatlicherWWbedarf", [this] { UpdateMonatlicherWWbedarf(); });
        Schritt(u"UpdateMonatlicherSolarGewinn", [&] { UpdateMonatlicherSolarGewinn(ergebnisse); });
        Schritt(u"UpdateMonatlicherKuehlBedarf", [this] { UpdateMonatlicherKuehlBedarf(); });
        BerechneSkalierung();
    } catch (const fw::UserException&) {
        hide();
        return false;
    }
    return true;
}

void CGrafikHausErgs::UpdateMomentanerHeizbedarf()
{
    m_fMaxHeiz = 0.0f;
    bool eingetragen = false;
    for (uint16_t m = 0; m < 12; ++m) {
        // A mean power becomes the month's heat: 2.5 gives 2.5 * 720 = 1800. At 0.01 or less the
        // month is stored as 0, so later stacking adds nothing for it, and DBL_MAX leaves its slot
        // empty.
        const float leistung = m_pDoc->MomHeizbedarf(m);
        if (leistung > 0.01f) {
            m_fHeiz[m] = leistung * kMonatsStunden;
            SetData(0, m, m_fHeiz[m]);
            m_fMaxHeiz = std::max(m_fMaxHeiz, m_fHeiz[m]);
            eingetragen = true;
        } else {
            m_fHeiz[m] = 0.0f;
            SetData(0, m, DBL_MAX);
        }
    }
    // The legend entry is set only if at least one month has a bar.
    if (eingetragen)
        SetLegend(0, CTsmString::languageText(txt::HeatingLegend));
}

void CGrafikHausErgs::UpdateMonatlicherWWbedarf()
{
    m_fMaxWasser = 0.0f;
    m_pDoc->MonatlicherWWbedarf(m_fWasser);
    bool eingetragen = false;
    for (int m = 0; m < 12; ++m) {
        if (m_fWasser[m] > 0.01f) {
            // Overlapping bars share one base, so the value must include the heating below it:
            // 1800 and 300 are drawn as 2100. Side by side, as InitGrafik sets it, the bar is 300.
            // The maximum keeps the plain 300 in both cases, because GetMaxMonatswert does its own
            // adding.
            const float wert = GetBarsOverlap() ? m_fHeiz[m] + m_fWasser[m] : m_fWasser[m];
            SetData(1, m, wert);
            m_fMaxWasser = std::max(m_fMaxWasser, m_fWasser[m]);
            eingetragen = true;
        } else {
            SetData(1, m, DBL_MAX);
        }
    }
    if (eingetragen)
        SetLegend(1, CTsmString::languageText(txt::HotWaterLegend));
}

void CGrafikHausErgs::UpdateMonatlicherSolarGewinn(const CKorvexErgebnisse& e)
{
    // Every house takes its solar input from the same monthly arrays, whatever its flow
    // temperature: the yields to hot water, to heating and the three into the ground.
    m_fMaxSolar = 0.0f;
    bool eingetragen = false;
    for (int m = 0; m < 12; ++m) {
        // Five yields make one bar. The threshold here is 0.1, ten times that of the other two
        // series.
        const float solar = e.SolarWWGedeckt[m] + e.SolarHeizGedeckt[m] + e.SolarInQuelle1[m] +
                            e.SolarInQuelle2[m] + e.SolarAlsQuelle[m];
        if (solar > 0.1f) {
            m_fSolar[m] = solar;
            m_fMaxSolar = std::max(m_fMaxSolar, solar);
            // Stacked as the third layer: 1800 heating, 300 hot water and 200 solar are drawn up
            // to 2300.
            SetData(2, m, GetBarsOverlap() ? m_fHeiz[m] + m_fWasser[m] + solar : solar);
            eingetragen = true;
        } else {
            m_fSolar[m] = 0.0f;
            SetData(2, m, DBL_MAX);
        }
    }
    if (eingetragen)
        SetLegend(2, CTsmString::languageText(txt::SolarInput));
}

void CGrafikHausErgs::UpdateMonatlicherKuehlBedarf()
{
    // No house has a cooling module: the fourth bar slot stays empty.
    for (int m = 0; m < 12; ++m)
        SetData(3, m, DBL_MAX);
    m_fMaxKuehl = 0.0f;
}

bool CGrafikHausErgs::MitSolarGewinnen()
{
    // Both the house and the project must be initialised before the solar entry is read; otherwise
    // the project counts as having no solar input.
    CHaus2& haus = m_pDoc->GetHaus();
    if (!haus.istInitialisiert() || !m_pDoc->GetProjekt().istInitialisiert())
        return false;
    return haus.IstSolarProjekt(m_pDoc->GetProjekt().getWert(DID_Solar).GetStringVal());
}

double CGrafikHausErgs::GetMaxMonatswert()
{
    // Side by side the tallest bar sets the scale, overlapping the sum does. Maxima of 1800, 300
    // and 500 give 1800 or 2600. The sum is an upper bound, since the three maxima may fall in
    // different months.
    const bool summe = GetBarsOverlap();
    const auto dazu = [summe](double bisher, double wert) {
        return summe ? bisher + wert : std::max(bisher, wert);
    };
    double groesster = m_fMaxHeiz;
    groesster = dazu(groesster, m_fMaxWasser);
    // Solar input counts towards the scale only for a project with a solar system.
    if (MitSolarGewinnen())
        groesster = dazu(groesster, m_fMaxSolar);
    return groesster;
}

void CGrafikHausErgs::BerechneSkalierung()
{
    // Valid only after the update steps, which set the maxima anew on each run.
    const double groesster = GetMaxMonatswert();
    FindValueRange();
    SetzeGrafikSkala(*this, BerechneGrafikSkala(0.0, groesster, true, m_bKompakt));
}
