/*
 * Averages yearly heating costs over a span of years in which prices rise by a fixed factor. Both
 * cost methods walk the years in double precision, stop with false as soon as a figure is
 * unusable, and pass the whole-number sum to Mittel. They set the average to 0 first, so a caller
 * must look at the returned flag: 0 may also be a real result. Once a year repeats the one before,
 * the rest is multiplied out instead of looped.
 */
#include "reportkostenrechnung.h"

#include "bkvergleichrechnung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Beyond this a double no longer holds every whole number.
constexpr double kGrenze = 9007199254740992.0;

bool Ganz(double v)
{
    // Passing this keeps the later cast to int64_t defined; NaN and infinity fail.
    return std::isfinite(v) && std::fabs(v) < kGrenze;
}

// The sum of the years over their number, rounded down.
int64_t Mittel(int64_t summe, unsigned int jahre)
{
    const int64_t n = jahre;
    int64_t q = summe / n;
    // Integer division cuts toward zero, so a negative sum with a remainder needs one less: -7
    // over 2 gives -3, then -4.
    if (summe % n != 0 && summe < 0)
        --q;
    return q;
}

// A truncated amount that a yearly cost may hold.
bool Betrag(double v, unsigned int& out)
{
    v = std::trunc(v);
    // Written as a negated range so that NaN fails as well; -0.5 has become -0.0 by now and passes
    // as 0.
    if (!(v >= 0.0 && v <= std::numeric_limits<unsigned int>::max()))
        return false;
    out = static_cast<unsigned int>(v);
    return true;
}

} // namespace

double CReportKostenRechnung::Steigerungsfaktor(float prozent)
{
    return 1.0 + 0.01 * static_cast<double>(prozent);
}

bool CReportKostenRechnung::WPKosten(int32_t kosten, int32_t zweiter, unsigned int jahre, double faktor,
                                     int64_t& mittel)
{
    mittel = 0;
    if (jahre == 0 || !std::isfinite(faktor))
        return false;
    double t = kosten;
    double x = zweiter;
    double summe = 0.0;
    for (unsigned int jahr = 0; jahr < jahre; ++jahr) {
        if (jahr > 0) {
            // Both figures come from the old x, so x may only be overwritten afterwards. 101 with
            // a part of 21 at factor 1.5 gives trunc(31.5 + 120) = 151 and a part of 31.
            const double neu = std::trunc(x * faktor + (t - x) * faktor);
            const double neuX = std::trunc(x * faktor);
            // Costs that no longer change stay so for the remaining years.
            if (neu == t && neuX == x) {
                // The current year is included: at factor 1 over 10 years, year 0 is added below
                // and the other 9 here.
                summe += t * (jahre - jahr);
                break;
            }
            x = neuX;
            t = neu;
        }
        if (!Ganz(t) || !Ganz(x))
            return false;
        summe += t;
    }
    if (!Ganz(summe))
        return false;
    mittel = Mittel(static_cast<int64_t>(summe), jahre);
    return true;
}

bool CReportKostenRechnung::SystemKosten(unsigned int waerme, int wirkungsgrad, float preis, int32_t zusatz,
                                         int32_t wartung, float pumpenPreis, unsigned int pumpenEnergie,
                                         float weitereEnergie, unsigned int jahre, double faktor,
                                         int64_t& mittel)
{
    mittel = 0;
    if (jahre == 0 || !std::isfinite(faktor) || !std::isfinite(weitereEnergie))
        return false;
    double p = preis;
    double pumpe = pumpenPreis;
    const double weitere = std::trunc(weitereEnergie);
    double summe = 0.0;
    for (unsigned int jahr = 0; jahr < jahre; ++jahr) {
        unsigned int fest1 = 0, fest2 = 0;
        if (!Betrag(pumpe * pumpenEnergie * 0.01, fest1) || !Betrag(weitere * pumpe * 0.01, fest2) ||
            static_cast<uint64_t>(fest1) + fest2 > std::numeric_limits<unsigned int>::max())
            return false;
        bool verfuegbar = false;
        // Only the argument is narrowed to float; p itself stays double and untruncated, so
        // rounding does not build up over the years.
        const unsigned int c = CBKVergleichRechnung::BerechneJahresKosten(
            waerme, wirkungsgrad, static_cast<float>(p), zusatz, fest1 + fest2, &verfuegbar);
        if (!verfuegbar)
            return false;
        // Compared as int64_t so that a negative wartung is not turned into a huge unsigned
        // number.
        const double kosten = static_cast<double>(std::max<int64_t>(c, wartung));
        const double neuP = p * faktor;
        const double neuPumpe = pumpe * faktor;
        // Prices that no longer change give the same cost for the remaining years.
        if (neuP == p && neuPumpe == pumpe) {
            summe += kosten * (jahre - jahr);
            break;
        }
        summe += kosten;
        p = neuP;
        pumpe = neuPumpe;
    }
    if (!Ganz(summe))
        return false;
    mittel = Mittel(static_cast<int64_t>(summe), jahre);
    return true;
}
