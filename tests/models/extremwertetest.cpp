/*
 * Feeds extreme numbers into the heat source and design calculations and accepts just two
 * outcomes, a finite number or a fw::UserException that came with a box. Each test builds a list
 * of named cases, a callable that puts the extreme into one or more arguments and folds the
 * results into one double, and hands the list to durchlaufen. Some cases call static formulas,
 * others change values stored in a filled model. Model cases share their objects, so a changed
 * value has to be put back before the next case runs.
 */
#include "modellfixture.h"
#include "modellkontextfake.h"

#include <app/models/dimensionierung.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/wqberechnung.h>
#include <app/models/wquelle2.h>

#include <framework/userexception.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace modeltest;

// Every public model operation that takes a count, a length, an area or a diameter, with 0, a
// negative, a huge and a non-finite value in each of them in turn: it gives a finite result or
// raises its error after the box. A conversion or product that overflows is a sanitizer report,
// which ends the run.

namespace {

// An extreme value as a float and as an unsigned count. A count has no non-finite value: those
// run as the largest one; a negative number typed into it arrives wrapped.
struct Extremwert {
    const char* name;
    float f;
    unsigned int u;
};
constexpr unsigned int kGroesste = std::numeric_limits<unsigned int>::max();
// The wrapped -5 is 4294967291 with 32-bit counts, so it tests almost the same range as the
// largest count but is not equal to it. 1e30 is still a valid float; its square is not, which
// brings out products that leave the float range.
const Extremwert kExtreme[] = {
    {"0", 0.0f, 0},
    {"negative", -5.0f, static_cast<unsigned int>(-5)},
    {"huge", 1e30f, kGroesste},
    {"NaN", std::numeric_limits<float>::quiet_NaN(), kGroesste},
    {"infinite", std::numeric_limits<float>::infinity(), kGroesste},
};

// The callable returns a double so that results of several types fit one check. Where an operation
// gives more than one number, the case adds them up: a NaN or an infinity in one term keeps the
// sum from being finite.
struct Fall {
    const char* name;
    std::function<double(const Extremwert&)> call;
};

class ExtremwerteTest : public ModellTest {
protected:
    void SetUp() override
    {
        // The base class is set up first, since open() and the tests build on it.
        ModellTest::SetUp();
        open();
        kontext.dimModus = true;
    }

    // Runs every case with every extreme value.
    void durchlaufen(const std::vector<Fall>& faelle)
    {
        for (const Fall& f : faelle) {
            for (const Extremwert& e : kExtreme) {
                SCOPED_TRACE(std::string(f.name) + " with " + e.name);
                // Each run starts from a cleared test UI, so that the boxes looked at after an
                // error belong to this run and not to the one before.
                testUi().clear();
                // Whatever boxes the operation shows are answered with OK.
                for (int i = 0; i < 4; ++i)
                    testUi().expectBox(fw::IDOK);
                // Only fw::UserException counts as a proper refusal. Another exception type leaves
                // the loop and fails the test.
                try {
                    const double r = f.call(e);
                    EXPECT_TRUE(std::isfinite(r)) << r;
                } catch (const fw::UserException&) {
                    EXPECT_FALSE(testUi().boxes().isEmpty()) << "an error without its box";
                }
                // Drops the announced boxes that the operation did not use; most runs need fewer
                // than four.
                testUi().clear();
            }
        }
    }

    FakeModellKontext kontext;
};

// Fixed sets of twelve values shared by the source temperature cases, so that only the extreme
// differs from run to run.
const float kNull[12] = {};
const float kTemps[12] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
const float kEntzug[12] = {900, 800, 700, 500, 300, 200, 150, 150, 300, 500, 700, 900};

TEST_F(ExtremwerteTest, HeatSourceFormulas)
{
    // The three helpers hold all arguments at ordinary values except those a case varies. Widening
    // the result to double keeps a NaN or an infinity as it is, so the check in durchlaufen still
    // sees it.
    const auto sole = [](int kind, float di, unsigned length, unsigned circuits) {
        return static_cast<double>(CWQuelle2::BerechneSoleVolumen(kind, di, length, circuits, false, 0));
    };
    const auto quelle = [](int kind, float area, float length, float distance, unsigned circuits, float d,
                           unsigned rows) {
        // The result comes back through the last argument; 0 is what remains if the call returns
        // without setting it.
        float out = 0.0f;
        CWQBerechnung::QuellenTemperatur(9, kind, kTemps, kNull, kEntzug, kNull, 2.0f, area, length, distance,
                                         circuits, d, 2.4f, 1000.0f, rows, kTemps, out);
        return static_cast<double>(out);
    };
    const auto eintritt = [](int kind, float di, float d, float length, unsigned circuits, unsigned rows) {
        float out = 0.0f;
        CWQBerechnung::SoleEintrittsTemp(1, kind, 5.0f, 8.0f, 3.0f, 1050.0f, 3.8f, 0.48f, 4.3f, 0.42f, di, d,
                                         length, circuits, false, 2.0f, rows, out, 0);
        return static_cast<double>(out);
    };
    // The lambdas that use sole, quelle or eintritt capture them by reference. That holds because
    // durchlaufen runs the list before this function ends; the list must not outlive it.
    const std::vector<Fall> faelle = {
        {"brine volume: inner diameter", [&](const Extremwert& e) { return sole(0, e.f, 100, 4); }},
        {"brine volume: probe length", [&](const Extremwert& e) { return sole(0, 26.0f, e.u, 4); }},
        {"brine volume: probes", [&](const Extremwert& e) { return sole(0, 26.0f, 100, e.u); }},
        {"brine volume: collector length", [&](const Extremwert& e) { return sole(1, 26.0f, e.u, 4); }},
        {"brine volume: circuits of kind 4", [&](const Extremwert& e) { return sole(4, 26.0f, 100, e.u); }},
        {"brine volume: kind 6", [&](const Extremwert& e) { return sole(6, 26.0f, e.u, e.u); }},
        {"antifreeze: length",
         [](const Extremwert& e) {
             return CWQuelle2::BerechneFrostschutzMenge(0, 26.0f, e.u, 4, false, 0, 25);
         }},
        {"antifreeze: concentration",
         [](const Extremwert& e) {
             return CWQuelle2::BerechneFrostschutzMenge(0, 26.0f, 100000, 4, false, 0, e.u);
         }},
        {"minimum brine flow: inner diameter",
         [](const Extremwert& e) {
             return CWQuelle2::MinVolStromSole(3.0f, 10.0f, 2.0f, 1050.0f, 3.8f, e.f, 4.3f, 0);
         }},
        {"data check: diameters",
         [](const Extremwert& e) {
             // The answer of the check is of no interest here. The case passes when both calls
             // come back, or when one raises its error with a box, so it returns a plain 0.
             CWQuelle2::DatenOK(0, 1, 2.0f, e.f, 32.0f, u"PE", u"Glycol", 0, false, false, false);
             CWQuelle2::DatenOK(0, 1, 2.0f, 26.0f, e.f, u"PE", u"Glycol", 0, false, false, false);
             return 0.0;
         }},
        {"source temperature: probe length",
         [&](const Extremwert& e) { return quelle(0, 0, e.f, 6.0f, 2, 32, 1); }},
        {"source temperature: probes",
         [&](const Extremwert& e) { return quelle(0, 0, 100.0f, 6.0f, e.u, 32, 1); }},
        {"source temperature: probe rows",
         [&](const Extremwert& e) { return quelle(0, 0, 100.0f, 6.0f, 2, 32, e.u); }},
        {"source temperature: probe spacing",
         [&](const Extremwert& e) { return quelle(0, 0, 100.0f, e.f, 2, 32, 1); }},
        {"source temperature: collector area",
         [&](const Extremwert& e) { return quelle(1, e.f, 400.0f, 0.5f, 4, 32, 1); }},
        {"source temperature: pipe length",
         [&](const Extremwert& e) { return quelle(1, 200, e.f, 0.5f, 4, 32, 1); }},
        {"source temperature: pipe diameter",
         [&](const Extremwert& e) { return quelle(1, 200, 400.0f, 0.5f, 4, e.f, 1); }},
        {"brine inlet: inner diameter",
         [&](const Extremwert& e) { return eintritt(0, e.f, 32.0f, 100.0f, 2, 1); }},
        {"brine inlet: outer diameter",
         [&](const Extremwert& e) { return eintritt(0, 26.0f, e.f, 100.0f, 2, 1); }},
        {"brine inlet: probe length",
         [&](const Extremwert& e) { return eintritt(0, 26.0f, 32.0f, e.f, 2, 1); }},
        {"brine inlet: probes",
         [&](const Extremwert& e) { return eintritt(0, 26.0f, 32.0f, 100.0f, e.u, 1); }},
        {"brine inlet: probe rows",
         [&](const Extremwert& e) { return eintritt(0, 26.0f, 32.0f, 100.0f, 2, e.u); }},
        {"brine inlet: collector circuits",
         [&](const Extremwert& e) { return eintritt(1, 26.0f, 32.0f, 400.0f, e.u, 1); }},
        {"Reynolds number: inner diameter",
         [](const Extremwert& e) {
             return CWQBerechnung::BerechneReynoldsZahl(0, e.f, 2, 2.0f, 4.3f, 1, 0);
         }},
        {"Reynolds number: circuits and rows",
         [](const Extremwert& e) {
             // The same extreme goes in as circuits and as rows, so a product of the two counts
             // would be far beyond the unsigned range.
             return CWQBerechnung::BerechneReynoldsZahl(6, 26.0f, e.u, 2.0f, 4.3f, e.u, 0);
         }},
        {"extraction: length", [](const Extremwert& e) { return CWQBerechnung::GetMSE(0, 8.0f, e.f, 0.0f); }},
        {"extraction: area", [](const Extremwert& e) { return CWQBerechnung::GetMSE(1, 8.0f, 0.0f, e.f); }},
        {"annual extraction: length",
         [](const Extremwert& e) { return CWQBerechnung::GetEJE(0, 9000.0f, e.f, 0.0f); }},
        {"annual extraction: area",
         [](const Extremwert& e) { return CWQBerechnung::GetEJE(1, 9000.0f, 0.0f, e.f); }},
        {"design test: length and area",
         [](const Extremwert& e) {
             // Kind 0 takes the extreme as length, kind 1 first as area and then as length, the
             // other one staying ordinary. One bad term is enough to spoil the sum.
             return CWQBerechnung::TesteWQuelle(0, 8.0f, 9000.0f, e.f, 1.0f, 2.0f, 1, 1, 0) +
                    CWQBerechnung::TesteWQuelle(1, 8.0f, 9000.0f, 400.0f, e.f, 2.0f, 1, 1, 0) +
                    CWQBerechnung::TesteWQuelle(1, 8.0f, 9000.0f, e.f, 200.0f, 2.0f, 1, 1, 0);
         }},
        {"sizing: pipe diameter",
         [](const Extremwert& e) {
             float area = 0.0f, length = 0.0f;
             // Runs the sizing with the flag off and on, since both settings have to cope with the
             // diameter.
             CWQBerechnung::DimensioniereWQuelle(1, 8.0f, 9000.0f, 2.0f, 1, 1, e.f, false, area, length);
             CWQBerechnung::DimensioniereWQuelle(1, 8.0f, 9000.0f, 2.0f, 1, 1, e.f, true, area, length);
             return static_cast<double>(area) + length;
         }},
    };
    durchlaufen(faelle);
}

TEST_F(ExtremwerteTest, HeatSourceModel)
{
    // Both sources live for the whole test and are used by many cases; the lambdas below hold
    // references to them.
    CWQuelle2 sonde, kollektor;
    fill(sonde, "Testprojekt_WQX_(1)");
    fill(kollektor, "Kollektor_WQX_(1)");
    // The results that the source's stored length, counts and diameters enter.
    const auto ergebnisse = [](CWQuelle2& q) {
        float temp = 0.0f;
        q.SoleTemperatur(1, 5.0f, 8.0f, 3.0f, false, temp);
        return static_cast<double>(q.GetSoleVolumen(false)) + q.GetFrostschutzMenge(false) +
               q.GetReynoldsZahl() + q.GetLatentWaerme() + q.GetMSEGrenzLeistung({}, false) + temp;
    };
    // One stored value of the source at an extreme, the others as they are.
    const auto mitWert = [&](CWQuelle2& q, TKorvexDatenID id, bool ganzzahlig) {
        return [&q, id, ganzzahlig, ergebnisse](const Extremwert& e) {
            CTsmwert& wert = q.getWert(id);
            // A copy taken before the assignment below; a reference would show the extreme instead
            // of the old value.
            const CTsmVariant vorher = wert;
            // The assigned type follows the field: counts and whole lengths get the unsigned form,
            // diameters the float form. Only the float form can bring NaN or infinity into the
            // stored value.
            if (ganzzahlig)
                wert = e.u;
            else
                wert = e.f;
            // Puts the old value back when the callable is left, also when ergebnisse throws,
            // which is an accepted outcome here. Without it the next case would start with the
            // extreme still stored. The guard is declared after vorher and so destroyed before it,
            // which keeps its reference valid.
            struct Zurueck {
                CTsmwert& wert;
                const CTsmVariant& vorher;
                ~Zurueck() { wert = vorher; }
            } zurueck{wert, vorher};
            return ergebnisse(q);
        };
    };
    const std::vector<Fall> faelle = {
        {"probe: length", mitWert(sonde, DID_WQuelleLaenge, true)},
        {"probe: probes", mitWert(sonde, DID_SoleKreise, true)},
        {"probe: probe rows", mitWert(sonde, DID_SondenReihe, true)},
        {"probe: inner diameter", mitWert(sonde, DID_RohrInnen, false)},
        {"probe: outer diameter", mitWert(sonde, DID_RohrAussen, false)},
        {"collector: area", mitWert(kollektor, DID_WQuelleFlaeche, true)},
        {"collector: length", mitWert(kollektor, DID_WQuelleLaenge, true)},
        {"collector: circuits", mitWert(kollektor, DID_SoleKreise, true)},
        {"collector: inner diameter", mitWert(kollektor, DID_RohrInnen, false)},
        {"antifreeze concentration", mitWert(sonde, DID_FSMKonz, true)},
        {"100 km of probes, 100,000 of them",
         [&](const Extremwert& e) {
             // Each number is plausible to a 32-bit count on its own, but 100,000 x 100,000 is
             // 10,000,000,000, above its limit of 4,294,967,295. The extreme only decides between
             // no probes and 100,000 of them.
             sonde.getWert(DID_WQuelleLaenge) = 100000u;
             sonde.getWert(DID_SoleKreise) = e.u == 0 ? 0u : 100000u;
             const double r = ergebnisse(sonde);
             // Ordinary numbers again for the cases that follow, as they use the same source.
             sonde.getWert(DID_WQuelleLaenge) = 80u;
             sonde.getWert(DID_SoleKreise) = 2u;
             return r;
         }},
        {"design data: probe length",
         [&](const Extremwert& e) {
             sonde.SetActiveDimData(0, 1, -5, e.u);
             return ergebnisse(sonde);
         }},
        {"sizing: outer diameter",
         [&](const Extremwert& e) {
             float out1 = 0.0f, out2 = 0.0f;
             kollektor.DimensioniereWQuelle(-1, 8.0f, 9000.0f, e.f, false, u"D", out1, out2);
             return static_cast<double>(out1) + out2;
         }},
        {"design test: length and area",
         [&](const Extremwert& e) {
             // Length and area get the same extreme, once for the probe and once for the
             // collector, so either source may use whichever of the two it needs.
             return sonde.TesteWQuelle(-1, 8.0f, 9000.0f, false, {}, e.f, e.f, -1.0f, -1, -1, -1) +
                    kollektor.TesteWQuelle(-1, 8.0f, 9000.0f, false, {}, e.f, e.f, -1.0f, -1, -1, -1);
         }},
        {"extraction: length, area and diameter",
         [&](const Extremwert& e) { return kollektor.GetMSE(-1, 8.0f, e.f, e.f, {}, e.f, false); }},
        {"probe temperature: depth",
         [](const Extremwert& e) { return CWQuelle2::GetSondenTemp(e.u, u"Prüfort 12345 (D) (bib)"); }},
    };
    durchlaufen(faelle);
}

TEST_F(ExtremwerteTest, DesignOfTheProjectSource)
{
    CKombiWQuelle2 kombi;
    fill(kombi, "Kollektor_WQX");
    // Writes a complete set of design data and then calculates with the first source of the
    // combination. Every case passes all values anew, so nothing has to be put back between cases,
    // unlike in the test above.
    const auto dim = [&kombi](int kind, unsigned probeLength, unsigned count, float d, unsigned area,
                              unsigned collectorLength) {
        kombi.SetDimDaten(kind, probeLength, count, d, area, collectorLength, 1, -5, 3.0f, 8.0f, 2.0f, 0, 0,
                          false);
        // Fetched after SetDimDaten on each call rather than once outside, so the calculation uses
        // the source as it stands after the design data were set.
        CWQuelle2* q = kombi.GetErsteWQuelle();
        float temp = 0.0f;
        q->SoleTemperatur(1, 5.0f, 8.0f, 3.0f, false, temp);
        return static_cast<double>(q->GetSoleVolumen(false)) + q->GetReynoldsZahl() + temp;
    };
    const std::vector<Fall> faelle = {
        {"probes: length", [&](const Extremwert& e) { return dim(0, e.u, 3, 32.0f, 0, 0); }},
        {"probes: count", [&](const Extremwert& e) { return dim(0, 120, e.u, 32.0f, 0, 0); }},
        {"probes: diameter", [&](const Extremwert& e) { return dim(0, 120, 3, e.f, 0, 0); }},
        {"collector: diameter", [&](const Extremwert& e) { return dim(1, 0, 0, e.f, 200, 400); }},
        {"collector: area", [&](const Extremwert& e) { return dim(1, 0, 0, 32.0f, e.u, 400); }},
        {"collector: length", [&](const Extremwert& e) { return dim(1, 0, 0, 32.0f, 200, e.u); }},
        {"kind 4: count", [&](const Extremwert& e) { return dim(4, 0, e.u, 32.0f, 200, 0); }},
    };
    durchlaufen(faelle);
}

TEST_F(ExtremwerteTest, DesignFormulas)
{
    const std::vector<Fall> faelle = {
        {"hot-water share: blocking hours",
         [](const Extremwert& e) {
             // Blocking hours of 0 are valid, so the 0 row is turned into 24 hours, the first
             // value that leaves no time to deliver. The others are scaled by 24: -5 becomes -120
             // hours. NaN does not compare equal to 0 and passes through as NaN.
             return CDimensionierung::GetWWAnteil(1, 12.0f, 24.0f * (e.f == 0.0f ? 1.0f : e.f));
         }},
        {"output: blocking hours",
         [](const Extremwert& e) {
             float anteil = 0.0f;
             return CDimensionierung::GetDimLeistung(8.0f, e.f, 12.0f, 200, 1, 0, anteil) + anteil;
         }},
        {"flow temperature: hot-water temperature",
         [](const Extremwert& e) {
             // The temperature is a whole number, so the wrapped -5 arrives as a huge positive
             // temperature and enters the weighted mean as such.
             return CDimensionierung::GetDimVorlaufTemp(8.0f, 2.0f, 35.0f, 12.0f, e.u, 1, 0, 0);
         }},
    };
    durchlaufen(faelle);
}

} // namespace
