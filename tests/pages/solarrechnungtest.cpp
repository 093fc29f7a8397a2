/*
 * Checks the solar calculation on its own, with a scripted document and module. A pass distributes
 * the gains by the three priorities and evaluates the electricity; if the evaluation reports a
 * raised ground temperature, a second pass starts from it. Optimiere() tries four orders of the
 * destinations and picks for each month the one with the least electricity. The codes are 0 none,
 * 1 hot water, 2 heating and 3 ground. Status and temperature scripts are indexed by the
 * evaluation counter, which therefore goes back to 0 before a new script.
 */
#include "moduldatenfake.h"
#include "modultestutil.h"

#include <app/frame/solardokument.h>
#include <app/models/auswertdaten.h>
#include <app/models/korvexergebnisse.h>
#include <app/pages/solarrechnung.h>
#include <app/services/solar.h>
#include <datalib/solaregewinne.h>
#include <framework/userexception.h>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace {

const CTsmString kAnlage = QStringLiteral("Anlage");

// The project document as the solar calculation sees it. The distribution gives each month's
// first output of a destination 1 + code kWh/m², at 55 °C (hot water), 40 °C (heating) or the
// module's stored ground temperature; the evaluation answers its electricity from a function of
// the three codes of the month and its status and feed temperatures from scripts.
class FakeSolarDokument : public ISolarDokument {
public:
    using Strom = std::function<float(unsigned int c1, unsigned int c2, unsigned int c3, int monat)>;

    bool DoSolarEinspeisung(const CUIntArray& z1, const CUIntArray& z2, const CUIntArray& z3,
                            CSolareGewinne* heizung, CSolareGewinne* warmwasser,
                            CSolareGewinne* erdreich) override
    {
        // Read before a gain is set, so each entry tells from which stored temperature the pass
        // began.
        erdTempBeimStart.append(static_cast<float>(ISolar::GetErdEinspeiseTemp(kAnlage, 0)));
        for (uint16_t m = 0; m < 12; ++m) {
            bool bedient[4] = {};
            for (const CUIntArray* z : {&z1, &z2, &z3}) {
                const unsigned int code = z->at(m);
                // Each destination is served once a month, by the first priority that names it:
                // codes 3, 3, 0 give one ground gain of 1 + 3 = 4 kWh/m².
                if (code == 0 || bedient[code])
                    continue;
                bedient[code] = true;
                CSolareGewinne* ziel = code == 1 ? warmwasser : code == 2 ? heizung : erdreich;
                const float temp = code == 1   ? 55.0f
                                   : code == 2 ? 40.0f
                                               : static_cast<float>(ISolar::GetErdEinspeiseTemp(kAnlage, m));
                ziel->SetGewinn(m, temp, 1.0f + static_cast<float>(code), 1);
            }
        }
        return verteilt;
    }
    void SetSolarWohin(const CUIntArray& ziele, uint16_t prioritaet, bool save) override
    {
        // Priorities count from 1, the array from 0. The evaluation reads its codes from here and
        // not from the caller's arrays, so they have to be set before it runs.
        haus[prioritaet - 1] = ziele;
        if (save)
            ++hausGespeichert;
    }
    void SetSolarIteration(int an) override { iteration = an; }
    void BerechneAuswertung(CKorvexErgebnisse&, CAuswertDaten&, float strom[12], uint16_t, float) override
    {
        // Counted before the throw, so a failed evaluation counts too. Status and temperatures are
        // then looked up at this count minus one, with 0 (no raise) and 10 °C past the script's
        // end.
        ++auswertungen;
        EXPECT_EQ(iteration, 1);
        if (scheitert && scheitert(haus[0].value(0), haus[1].value(0), haus[2].value(0)))
            throw fw::UserException();
        for (int m = 0; m < 12; ++m)
            strom[m] =
                elektrisch ? elektrisch(haus[0].value(m), haus[1].value(m), haus[2].value(m), m) : 100.0f;
    }
    int GetSolarIterationStatus() override { return status.value(auswertungen - 1, 0); }
    void GetSolarTemps(float out[12]) override
    {
        for (int m = 0; m < 12; ++m)
            out[m] = temps.value(auswertungen - 1, 10.0f);
    }

    std::array<CUIntArray, 3> haus;
    bool verteilt = true;
    int hausGespeichert = 0;
    int iteration = 0;
    int auswertungen = 0;
    QList<int> status;
    QList<float> temps;
    QList<float> erdTempBeimStart;
    Strom elektrisch;
    std::function<bool(unsigned int, unsigned int, unsigned int)> scheitert;
};

// The stand-in solar module in store mode; the solar system loses 3 K into the ground.
class SolarRechnungTest : public modtest::ModulTest {
protected:
    void SetUp() override
    {
        ModulTest::SetUp();
        m_modul = std::make_unique<modtest::Standin>(folder(), modtest::kSolar, "tsmsolar.so");
        m_modul->setStore(true);
        ISolar::LoadModule();
        ASSERT_TRUE(ISolar::IstGeladen());
        // With 3 K lost, a scripted ground temperature of 20 °C is stored as 23 °C.
        m_daten.add(kAnlage, DID_SolTauschVerlustE, CTsmVariant(3u));
        for (CUIntArray& z : m_ziele)
            z = CUIntArray(12, 0);
    }
    void TearDown() override
    {
        // The fake module goes first; loading anew after that keeps ISolar from carrying it into
        // the next test.
        m_modul.reset();
        ISolar::LoadModule();
        ModulTest::TearDown();
    }
    CSolarRechnung rechnung()
    {
        // The calculation works on m_ziele itself, where the tests read the result. The lambda
        // looks at m_vorbedingungen when it is called, so a test can still change it after SetUp.
        return CSolarRechnung(m_doc, kAnlage, m_ziele, [this] { return m_vorbedingungen; });
    }
    static CSolareGewinne& gespeichert(uint16_t ziel, CSolareGewinne& gewinne)
    {
        ISolar::GetSolareGewinne(kAnlage, ziel, gewinne);
        return gewinne;
    }

    std::unique_ptr<modtest::Standin> m_modul;
    modtest::FakeModulDaten m_daten;
    FakeSolarDokument m_doc;
    SolarZiele m_ziele;
    bool m_vorbedingungen = true;
};

// By code the orders are A 2-1-3, B 1-2-3, C 3-2-1 and D 3-1-2. A destination that is not allowed
// becomes 0 in its place and the others do not move up: 5, 5, 4, 5 without the ground picks C and
// gives 0-2-1.
TEST(SolarVarianteTest, TheLeastElectricityWinsAndTiesGoToBThenAThenC)
{
    const struct Case {
        float a, b, c, d;
        bool ww, erde;
        uint16_t z1, z2, z3;
    } cases[] = {
        {5, 5, 5, 5, true, true, 1, 2, 3}, // all equal: B
        {4, 5, 5, 5, true, true, 2, 1, 3}, // A
        {5, 5, 4, 5, true, true, 3, 2, 1}, // C
        {5, 5, 5, 4, true, true, 3, 1, 2}, // D
        {4, 5, 4, 4, true, true, 2, 1, 3}, // A before C and D
        {5, 5, 4, 4, true, true, 3, 2, 1}, // C before D
        {5, 5, 5, 5, false, true, 0, 2, 3},  {5, 5, 4, 5, true, false, 0, 2, 1},
        {5, 5, 5, 4, false, false, 0, 0, 2}, {5, 5, 5, 5, false, false, 0, 2, 0},
    };
    for (const Case& c : cases) {
        // 9 is no destination code, so an output left unwritten fails the comparison.
        uint16_t z1 = 9, z2 = 9, z3 = 9;
        CSolarRechnung::WaehleVariante(c.a, c.b, c.c, c.d, z1, z2, z3, c.ww, c.erde);
        EXPECT_EQ((std::array<uint16_t, 3>{z1, z2, z3}), (std::array<uint16_t, 3>{c.z1, c.z2, c.z3}))
            << c.a << " " << c.b << " " << c.c << " " << c.d << " " << c.ww << c.erde;
    }
}

// The return value says whether the ground temperature was raised, ok whether the calculation
// succeeded; false with ok set is no failure. The first evaluation gives 20 + 3 = 23 °C for the
// second pass, whose own 24 + 3 = 27 °C is stored without being evaluated again.
TEST_F(SolarRechnungTest, ASecondRaiseIsStoredWithoutAThirdEvaluation)
{
    m_ziele[0] = CUIntArray(12, 3);
    m_doc.status = {1, 1};
    m_doc.temps = {20.0f, 24.0f};
    CSolareGewinne heizung(1), warmwasser(1), erdreich(1);
    CKorvexErgebnisse ergebnisse;
    CAuswertDaten jahr;
    float strom[12];
    bool ok = false;
    EXPECT_TRUE(
        rechnung().BerechneSolarEinspeisung(heizung, warmwasser, erdreich, ergebnisse, jahr, strom, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_doc.auswertungen, 2);
    EXPECT_EQ(m_doc.iteration, 0);
    EXPECT_EQ(m_doc.hausGespeichert, 2);
    // The second pass started from the first raise; the module keeps the second.
    EXPECT_EQ(m_doc.erdTempBeimStart, (QList<float>{3.0f, 23.0f}));
    CSolareGewinne erde(1);
    for (uint16_t m = 0; m < 12; ++m) {
        EXPECT_FLOAT_EQ(gespeichert(3, erde).GetGewinnTemp(m), 27.0f) << m;
        EXPECT_FLOAT_EQ(erde.GetGewinnWert(m), 4.0f);
    }
    EXPECT_TRUE(testUi().boxes().isEmpty());

    // No raise: one evaluation, the distribution as it was.
    m_doc.auswertungen = 0;
    m_doc.status = {0};
    EXPECT_FALSE(
        rechnung().BerechneSolarEinspeisung(heizung, warmwasser, erdreich, ergebnisse, jahr, strom, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_doc.auswertungen, 1);
}

TEST_F(SolarRechnungTest, AFailedEvaluationFailsThePass)
{
    m_ziele[0] = CUIntArray(12, 2);
    m_doc.scheitert = [](unsigned int, unsigned int, unsigned int) { return true; };
    CSolareGewinne heizung(1), warmwasser(1), erdreich(1);
    CKorvexErgebnisse ergebnisse;
    CAuswertDaten jahr;
    float strom[12];
    bool ok = true;
    testUi().expectBox(fw::IDOK, "Could not compute results\n(DoSolarEinspeisung)");
    EXPECT_FALSE(
        rechnung().BerechneSolarEinspeisung(heizung, warmwasser, erdreich, ergebnisse, jahr, strom, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_doc.iteration, 0);

    // A distribution that failed (it said so) stores nothing and evaluates nothing.
    m_doc.verteilt = false;
    m_doc.auswertungen = 0;
    m_doc.hausGespeichert = 0;
    // A trap: storing gains now would raise a box that the test has not announced.
    m_modul->setAnswer(16, false, "not expected");
    EXPECT_FALSE(
        rechnung().BerechneSolarEinspeisung(heizung, warmwasser, erdreich, ergebnisse, jahr, strom, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_doc.auswertungen, 0);
    EXPECT_EQ(m_doc.hausGespeichert, 0);
    m_doc.verteilt = true;

    // Refused preconditions calculate nothing.
    m_vorbedingungen = false;
    m_doc.auswertungen = 0;
    EXPECT_FALSE(
        rechnung().BerechneSolarEinspeisung(heizung, warmwasser, erdreich, ergebnisse, jahr, strom, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_doc.auswertungen, 0);
}

// Four orders with two passes each make 8 evaluations. Each order starts from the stored 12 °C and
// raises it to 30 + 3 = 33 °C; if the stored feed were not put back in between, the second order
// would start from 33.
TEST_F(SolarRechnungTest, EachMonthTakesTheOrderOfLeastElectricity)
{
    // Every order raises the feed into the ground once; each must still start from the stored feed.
    CSolareGewinne vorher(1);
    for (uint16_t m = 0; m < 12; ++m)
        vorher.SetGewinn(m, 12.0f, 0.5f, 1);
    ISolar::SetSolareGewinne(kAnlage, 3, vorher);
    m_doc.status = {1, 0, 1, 0, 1, 0, 1, 0};
    m_doc.temps = QList<float>(8, 30.0f);
    // January: A least; February: C least; March: D least; April: all equal (B); the rest: B.
    m_doc.elektrisch = [](unsigned int c1, unsigned int c2, unsigned int, int m) {
        // Tells the order from the codes: 0 is A, 1 is B, 2 is C and 3 is D. The table has a row
        // per order and a column per month from January to April; a 1 marks the winner, and
        // April's four 9s leave the tie to B.
        const int reihenfolge = c1 == 2 ? 0 : c1 == 1 ? 1 : c2 == 2 ? 2 : 3;
        const float tabelle[4][4] = {{1, 9, 9, 9}, {9, 9, 9, 9}, {9, 1, 9, 9}, {9, 9, 1, 9}};
        return m < 4 ? tabelle[reihenfolge][m] : reihenfolge == 1 ? 50.0f : 51.0f;
    };
    CTsmString trace;
    EXPECT_TRUE(rechnung().Optimiere(true, true, trace));
    EXPECT_EQ(m_doc.auswertungen, 8);
    EXPECT_EQ(m_doc.erdTempBeimStart, (QList<float>{12.0f, 33.0f, 12.0f, 33.0f, 12.0f, 33.0f, 12.0f, 33.0f}));
    // Read downwards by month: January 2-1-3 is A, February 3-2-1 is C, March 3-1-2 is D, April
    // and May 1-2-3 are B.
    EXPECT_EQ(m_ziele[0].mid(0, 5), (CUIntArray{2, 3, 3, 1, 1}));
    EXPECT_EQ(m_ziele[1].mid(0, 5), (CUIntArray{1, 2, 1, 2, 2}));
    EXPECT_EQ(m_ziele[2].mid(0, 5), (CUIntArray{3, 1, 2, 3, 3}));
    EXPECT_EQ(m_doc.haus[0], m_ziele[0]);
    // The month's gains come from the chosen order.
    CSolareGewinne heizung(1), warmwasser(1), erde(1);
    gespeichert(2, heizung);
    gespeichert(1, warmwasser);
    gespeichert(3, erde);
    EXPECT_FLOAT_EQ(heizung.GetGewinnWert(0), 3.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnTemp(1), 33.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnWert(1), 4.0f);
    EXPECT_FLOAT_EQ(warmwasser.GetGewinnTemp(3), 55.0f);
    EXPECT_TRUE(trace.startsWith("Monat:\tHeiz\t\tWawa\t\tErde\t\tErde2\n"));
    EXPECT_TRUE(trace.contains("Jan:\t1.0\t-\t9.0\t-\t9.0\t-\t9.0 kWh\n"));
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(SolarRechnungTest, WhatTheHeatPumpCannotTakeIsNeverChosen)
{
    // Ground and hot water rule the electricity, but neither is allowed.
    m_doc.elektrisch = [](unsigned int c1, unsigned int c2, unsigned int c3, int) {
        return c1 == 3 || c2 == 1 || c3 == 1 ? 1.0f : 10.0f;
    };
    CTsmString trace;
    rechnung().Optimiere(true, false, trace);
    for (const CUIntArray& z : m_ziele)
        EXPECT_FALSE(z.contains(3));
    rechnung().Optimiere(false, false, trace);
    for (int m = 0; m < 12; ++m) {
        // With neither allowed, heating is what remains: one 2 and two 0s in each month, at
        // whichever priority.
        const std::array<unsigned int, 3> codes{m_ziele[0][m], m_ziele[1][m], m_ziele[2][m]};
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 2u), 1) << m;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 0u), 2) << m;
    }
}

TEST_F(SolarRechnungTest, AFailedOrderIsNeverTheLeastElectricity)
{
    // Order A (heating first) fails in its evaluation and would otherwise read as no electricity.
    m_doc.scheitert = [](unsigned int c1, unsigned int, unsigned int) { return c1 == 2; };
    m_doc.elektrisch = [](unsigned int c1, unsigned int, unsigned int, int) { return c1 == 1 ? 7.0f : 8.0f; };
    testUi().expectBox(fw::IDOK, "Could not compute results\n(DoSolarEinspeisung)");
    CTsmString trace;
    EXPECT_FALSE(rechnung().Optimiere(true, true, trace));
    // B wins each month with 7 against the 8 of C and D; the failure of A shows as the one box.
    EXPECT_EQ(m_ziele[0], CUIntArray(12, 1));

    // No order succeeds: nothing is written.
    m_doc.scheitert = [](unsigned int, unsigned int, unsigned int) { return true; };
    m_doc.haus = {};
    for (int i = 0; i < 4; ++i)
        testUi().expectBox(fw::IDOK, "Could not compute results\n(DoSolarEinspeisung)");
    const int gespeichertVorher = m_doc.hausGespeichert;
    rechnung().Optimiere(true, true, trace);
    // Each of the four tries saved its priorities before its evaluation failed. A fifth save would
    // be a choice made without a result.
    EXPECT_EQ(m_doc.hausGespeichert, gespeichertVorher + 4);
    // C and D both start with 3, so what stands here is left from a try and is not a choice.
    EXPECT_EQ(m_ziele[0], CUIntArray(12, 3));
}

} // namespace
