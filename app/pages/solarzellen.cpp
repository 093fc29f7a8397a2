/*
 * Turns cell texts of the solar tables into numbers and numbers into cell texts. Collector rows
 * are read strictly: SolarZahl has to accept a cell, and KollektorZeile joins the cells into one
 * string or returns the index of the refused one, which KollektorSpalte can name. Gains tables are
 * read leniently, and LiesGewinnTabelle formats the stored gains again to recognise cells that
 * were not changed.
 */
#include "solarzellen.h"

#include <datalib/solaregewinne.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <framework/numbers.h>

#include <cmath>

std::optional<double> SolarZahl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype gelesen = 0;
    const double wert = fw::toDouble(t, &gelesen);
    // gelesen counts the characters that belonged to the number; fewer than the whole text means
    // that something else follows it.
    if (gelesen != t.size() || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

int KollektorZeile(const QStringList& zellen, CTsmString& zeile)
{
    zeile.clear();
    const std::optional<double> temp = SolarZahl(zellen.value(0));
    // The mean temperature is a whole number of degrees the module keeps in 16 bits.
    if (!temp || *temp < 0.0 || *temp > 65535.0 || *temp != std::floor(*temp))
        return 0;
    CTsmString feld;
    feld.Format(txt::FormatUInt, static_cast<unsigned int>(*temp));
    // The row grows in a local text, so a refused cell leaves zeile empty. The cells "45" and
    // "12.34" begin it as "45#12.3#".
    CTsmString text = feld + u'#';
    for (int spalte = 1; spalte <= 12; ++spalte) {
        const std::optional<double> ertrag = SolarZahl(zellen.value(spalte));
        if (!ertrag)
            return spalte;
        feld.Format(txt::FormatOneDecimal, *ertrag);
        text += feld + u'#';
    }
    zeile = text;
    return -1;
}

QString KollektorSpalte(int spalte)
{
    if (spalte <= 0)
        return CTsmString::languageText(txt::ColumnMeanCollectorTemp);
    CTsmString name;
    name.Format(txt::ColumnMonthlyOutput,
                CTsmString::languageText(getMonatAbkIDS(static_cast<uint16_t>(spalte - 1))));
    return name;
}

namespace {

// The number in the format, or "n/a" for a month without it.
QString ZellenText(bool eingetragen, unsigned int format, float wert)
{
    if (!eingetragen)
        return CTsmString::languageText(txt::NotAvailable);
    CTsmString text;
    text.Format(format, static_cast<double>(wert));
    return text;
}

} // namespace

// The temperature is fetched even for a month without an entry, since arguments are evaluated
// before the call; ZellenText then drops it.
QString GewinnTempText(const CSolareGewinne& gewinne, uint16_t monat)
{
    return ZellenText(gewinne.IstTempEingetragen(monat), txt::FormatWhole, gewinne.GetGewinnTemp(monat));
}

QString GewinnWertText(const CSolareGewinne& gewinne, uint16_t monat)
{
    return ZellenText(gewinne.IstGewinnEingetragen(monat), txt::FormatOneDecimal,
                      gewinne.GetGewinnWert(monat));
}

void LiesGewinnTabelle(const QStringList& temps, const QStringList& werte, const CSolareGewinne& gespeichert,
                       bool mitTemp, float feedTemp, CSolareGewinne& neu)
{
    const auto zahl = [](const QString& text) {
        const double wert = fw::toDouble(text);
        // The bound keeps the conversion to float within its range; a larger, infinite or
        // undefined number counts as 0.
        return std::isfinite(wert) && std::fabs(wert) < 1.0e30 ? static_cast<float>(wert) : 0.0f;
    };
    for (uint16_t m = 0; m < 12; ++m) {
        float temp = feedTemp;
        if (mitTemp) {
            const QString zelle = temps.value(m);
            // A stored 35.4 is shown as "35". While the cell reads "35" the month keeps 35.4; a
            // typed "36" gives 36.
            temp = gespeichert.IstTempEingetragen(m) && zelle == GewinnTempText(gespeichert, m)
                       ? gespeichert.GetGewinnTemp(m)
                       : zahl(zelle);
        }
        const QString zelle = werte.value(m);
        const float wert = gespeichert.IstGewinnEingetragen(m) && zelle == GewinnWertText(gespeichert, m)
                               ? gespeichert.GetGewinnWert(m)
                               : zahl(zelle);
        neu.SetGewinn(m, temp, wert, 1);
    }
}
