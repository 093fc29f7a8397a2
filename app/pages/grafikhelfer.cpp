/*
 * Scales the value axes of the result charts, names the compared heating systems, formats costs
 * and writes a chart out as a report picture. The functions keep no state of their own. An axis
 * takes two steps: BerechneGrafikSkala derives range and step from the ticks, and SetzeGrafikSkala
 * hands the result to the chart.
 */
#include "grafikhelfer.h"

#include <app/controls/hmxchart.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/textids.h>

#include <algorithm>
#include <climits>

#include <framework/userexception.h>

#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QProgressBar>
#include <QWidget>

namespace {

constexpr uint16_t kOptNameZET = 1300;

} // namespace

// Ticks 0, 1000 to 5000 give 5 intervals of 1000. A compact chart raises them to 6, so the maximum
// becomes 6000, and ends with 3 intervals of 2000.
SGrafikSkala BerechneGrafikSkala(double min, double max, bool abNull, bool kompakt)
{
    SGrafikSkala skala;
    QList<double> ticks;
    BerechneAchsenTeilung(min, max, abNull, ticks);
    // Two ticks are needed for a step; with fewer the scale goes back unset, with 0 intervals.
    if (ticks.size() < 2)
        return skala;
    skala.gesetzt = true;
    skala.min = ticks.first();
    skala.max = ticks.last();
    skala.rundung = ticks[1] - ticks[0];
    // The ticks are sums of the step: a count a hair below a whole number is that number.
    skala.intervalle = static_cast<int>((skala.max - skala.min) / skala.rundung + 1e-9);
    if (kompakt) {
        if (skala.intervalle % 2 != 0)
            ++skala.intervalle;
        skala.max = skala.rundung * skala.intervalle;
        skala.rundung *= 2.0;
        skala.intervalle /= 2;
    }
    return skala;
}

void SetzeGrafikSkala(CHMXChart& chart, const SGrafikSkala& skala)
{
    if (skala.gesetzt) {
        chart.SetYMin(skala.min);
        chart.SetYMax(skala.max);
        chart.SetRoundY(skala.rundung);
    }
    chart.SetYGridCount(skala.intervalle);
}

CTsmString GrafikSystemName(unsigned int position, bool kompakt)
{
    CTsmString name;
    GetOptionsManager()->GetStringOption(kOptNameZET, name);
    constexpr qsizetype laenge = 4;
    // A name of exactly four characters stays whole, without a full stop.
    if (kompakt && name.size() > laenge) {
        name.truncate(laenge);
        name += u".";
    }
    return GetHeizsystemKurzName(position, name);
}

void LegeDialogFest(QWidget* dialog)
{
    dialog->adjustSize();
    if (QLayout* layout = dialog->layout())
        layout->activate();
}

QLineEdit* ErgebnisFeld(QLineEdit* edit, int breite)
{
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(breite);
    return edit;
}

CTsmString KostenText(int64_t kosten, bool verfuegbar)
{
    if (!verfuegbar)
        return GetKeinWertText2();
    CTsmString text;
    // Clamped before the cast, since a negative cost would otherwise wrap to a huge unsigned
    // number; it is shown as 0.
    text.Format(txt::FormatUInt, static_cast<unsigned int>(std::clamp<int64_t>(kosten, 0, UINT_MAX)));
    return text;
}

void SetzeKostenBalken(QProgressBar* const balken[6], const int64_t summen[6], const bool zeigen[6])
{
    int64_t groesster = 0;
    for (int i = 0; i < 6; ++i)
        if (zeigen[i])
            groesster = std::max(groesster, summen[i]);
    // The maximum is at least 1, because a QProgressBar with the range 0 to 0 shows a busy
    // indicator instead of an empty bar.
    const int maximum = static_cast<int>(std::clamp<int64_t>(groesster, 1, INT_MAX));
    for (int i = 0; i < 6; ++i) {
        if (!balken[i])
            continue;
        balken[i]->setRange(0, maximum);
        balken[i]->setValue(zeigen[i] ? static_cast<int>(std::clamp<int64_t>(summen[i], 0, INT_MAX)) : 0);
    }
}

bool SchreibeBerichtsbild(CHMXChart* grafik, const CTsmString& pfad, unsigned int bildId, CTsmString& name,
                          unsigned int fehlerText)
{
    try {
        if (!grafik)
            ThrowFehler(0);
        CTsmString voll;
        CTsmString datei;
        GetBildDateiName(pfad, bildId, voll, datei);
        grafik->CopyToFile(voll);
        // Set only after the picture is written, so a failure leaves the caller's name as it was.
        name = datei;
        return true;
    } catch (const fw::UserException&) {
        FehlerMsg(fehlerText);
        return false;
    }
}
