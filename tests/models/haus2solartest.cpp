#include "modellfixture.h"
#include "modellkontextfake.h"
#include "moduldatenfake.h"
#include "modultestutil.h"

#include <app/models/haus2.h>
#include <app/services/solar.h>

#include <QTemporaryDir>

using namespace modeltest;

namespace {

// A house with a solar system "Anlage" of 10 m² in the stand-in solar module, whose gains are
// 0.5 kWh/m² at 40 °C in every month unless a test says otherwise.
class Haus2SolarTest : public ModellTest {
protected:
    void SetUp() override
    {
        ModellTest::SetUp();
        ASSERT_TRUE(m_programm.isValid());
        m_ordner = hooks::programFolder(m_programm.path());
        daten.add(u"Anlage", DID_KFlaeche, CTsmVariant(10.0f));
        open({{"Solar_HausX", "ProjMitSolar=1\nSolarWohin1=1#1#0#0#0#0#0#0#0#0#0#0#\n"
                              "SolarWohin2=0#0#0#0#0#3#3#3#0#0#0#0#\nSolarWohin3=0#0#0#0#0#0#0#0#0#0#2#2#\n"
                              "Klimaort=Prüfort 12345 (D) (bib)\nWWmitWP=1\nNAT=-12.0"},
              {"Ohne Ort_HausX", "Klimaort=<without location>\nNAT=-12.0\nWLF=1.0\nSNK=1.0"}});
    }
    void TearDown() override
    {
        module.reset();
        ISolar::LoadModule();
        m_ordner.release();
        ModellTest::TearDown();
    }
    void laden(const QStringList& gewinne = {})
    {
        module = std::make_unique<modtest::Standin>(m_programm.path(), modtest::kSolar, "tsmsolar.so");
        ISolar::LoadModule();
        ASSERT_TRUE(ISolar::IstGeladen());
        QStringList felder = gewinne;
        if (felder.isEmpty()) {
            for (int i = 0; i < 12; ++i)
                felder << "40#0.5#";
        }
        module->setAnswer(15, true, modtest::fields(felder));
    }

    QTemporaryDir m_programm;
    HookGuard m_ordner;
    std::unique_ptr<modtest::Standin> module;
    modtest::FakeModulDaten daten;
    FakeModellKontext kontext;
};

TEST_F(Haus2SolarTest, WithoutTheModuleThereIsNoSolarProject)
{
    ISolar::LoadModule();
    CHaus2 h;
    fill(h, "Solar_HausX");
    EXPECT_FALSE(h.MitSolar());
    EXPECT_FALSE(h.IstSolarProjekt(u"Anlage"));
    EXPECT_TRUE(h.SolarDatenOK(u"Anlage", true));
    EXPECT_TRUE(h.PruefeSolarWohin(u"Anlage", 1, 0, false));
    EXPECT_FLOAT_EQ(h.GetErdEinspeisZuschlag(u"Anlage"), 0.0f);
    float out[12];
    h.GetSolareGewinne(u"Anlage", 1, out, false);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST_F(Haus2SolarTest, GainsOfTheRoutedMonthsAndTheGroundAllowance)
{
    laden();
    CHaus2 h;
    fill(h, "Solar_HausX");
    EXPECT_TRUE(h.IstSolarProjekt(u"Anlage"));
    EXPECT_FALSE(h.IstSolarProjekt(u""));
    // June to August to the ground, of which May to September count: 3 x 40 hours.
    EXPECT_FLOAT_EQ(h.GetErdEinspeisZuschlag(u"Anlage"), 120.0f);
    float out[12];
    h.GetSolareGewinne(u"Anlage", 1, out, true);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    h.GetSolareGewinne(u"Anlage", 2, out, false);
    EXPECT_FLOAT_EQ(out[10], 5.0f);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_TRUE(h.SolarDatenOK(u"Anlage", true));
    EXPECT_TRUE(h.DatenOK(true, u"Anlage", true));

    // Gains of 0.05 or less do not run the source pump.
    QStringList wenig;
    for (int i = 0; i < 12; ++i)
        wenig << (i == 6 ? "40#0.05#" : "40#0.5#");
    module->setAnswer(15, true, modtest::fields(wenig));
    EXPECT_FLOAT_EQ(h.GetErdEinspeisZuschlag(u"Anlage"), 80.0f);
}

TEST_F(Haus2SolarTest, ChecksAnswerFalseAfterTheirInformation)
{
    // January has no gain entered.
    QStringList gewinne{""};
    for (int i = 1; i < 12; ++i)
        gewinne << "40#0.5#";
    laden(gewinne);
    CHaus2 h;
    fill(h, "Solar_HausX");
    testUi().expectBox(fw::IDOK, "At least one month without solar input provided!");
    EXPECT_FALSE(h.SolarDatenOK(u"Anlage", true));
    EXPECT_FALSE(h.SolarDatenOK(u"Anlage", false));
    EXPECT_TRUE(h.SolarDatenOK(u"", true));

    // A heat pump other than brine/water with solar feed into the ground, and hot water not by
    // the heat pump with solar feed into it: both are told.
    testUi().expectBox(fw::IDOK, "That's only for brine/water heat pumps allowed.");
    EXPECT_FALSE(h.PruefeSolarWohin(u"Anlage", 1, -1, false));
    testUi().expectBox(fw::IDOK, "That's only for brine/water heat pumps allowed.");
    testUi().expectBox(fw::IDOK, "That's only possible when hot water is serviced by the heat pump.");
    EXPECT_FALSE(h.PruefeSolarWohin(u"Anlage", 2, 0, false));
    EXPECT_TRUE(h.PruefeSolarWohin(u"Anlage", 0, 1, false));

    CHaus2 ohneOrt;
    fill(ohneOrt, "Ohne Ort_HausX");
    testUi().expectBox(fw::IDOK, "No building location selected on building data page");
    EXPECT_FALSE(ohneOrt.DatenOK(false, u"", true));
    const auto& box = testUi().boxes().last();
    EXPECT_EQ(box.caption, "Tesmar");
}

} // namespace
