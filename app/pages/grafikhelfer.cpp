#include "grafikhelfer.h"

#include <app/controls/hmxchart.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>

#include <QLayout>
#include <QList>
#include <QWidget>

namespace {

constexpr uint16_t kOptNameZET = 1300;

} // namespace

SGrafikSkala BerechneGrafikSkala(double min, double max, bool abNull, bool kompakt)
{
    SGrafikSkala skala;
    QList<double> ticks;
    BerechneAchsenTeilung(min, max, abNull, ticks);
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
    const qsizetype laenge = kompakt ? 4 : 8;
    if (name.size() > laenge) {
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
