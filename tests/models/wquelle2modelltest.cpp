/*
 * Runs CWQuelle2 against records of a fixture: defaults filled in on loading, values derived on
 * reading, temperatures, limits, sizing, saving and the report. A test loads a source by its
 * record name, changes values through getWert and then asks the source, which falls back on its
 * own data where an argument is -1 or 0. What lies outside the record, such as the active house,
 * design mode and the invalidation of results, goes through the fake context. Errors show their
 * boxes from the inside out and end in fw::UserException. Saved values are read back from the
 * section, to see the stored text and not the object's memory.
 */
#include "modellfixture.h"
#include "modellkontextfake.h"
#include "support/hookguard.h"

#include <app/models/fsmdaten.h>
#include <app/models/haus2.h>
#include <app/models/modellwerte.h>
#include <app/models/wquelle2.h>

#include <framework/userexception.h>

#include <cmath>
#include <functional>

using namespace modeltest;

namespace {

// The place whose ground temperatures are looked up where a source depends on the location.
const QString kPruefort = QStringLiteral("Prüfort 12345 (D) (bib)");

// The heat sources of the model fixture, loaded through the data provider.
class WQuelle2ModellTest : public ModellTest {
protected:
    void SetUp() override
    {
        ModellTest::SetUp();
        open();
    }
    // Opens the fixture again with sections replaced.
    void neuOeffnen(const std::map<QString, QString>& replace)
    {
        // Options and both providers still hold data of the fixture opened before; all three are
        // emptied first, so that the replaced sections really take effect.
        GetOptionsManager()->DeleteAllOptions();
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        open(replace);
    }
    void laden(CWQuelle2& quelle, const QString& name) { fill(quelle, name); }
    // The call fails with the boxes given, in order.
    void fehlschlag(const std::function<void()>& call, std::initializer_list<const char*> boxes)
    {
        for (const char* text : boxes)
            testUi().expectBox(fw::IDOK, QString::fromUtf8(text));
        EXPECT_THROW(call(), fw::UserException);
        EXPECT_EQ(testUi().pending(), 0u);
    }
    // Both read through getWert, so derived values such as the soil means are up to date at that
    // moment.
    static float zahl(CWQuelle2& q, TKorvexDatenID id) { return WertFloat(q.getWert(id)); }
    static int ganz(CWQuelle2& q, TKorvexDatenID id) { return WertInt(q.getWert(id)); }

    // Belongs to the single test, because GoogleTest builds a new fixture object for each one; its
    // counters and switches start afresh.
    FakeModellKontext kontext;
};

TEST_F(WQuelle2ModellTest, InitFillsTheDefaultsOfAnEmptySource)
{
    CWQuelle2 luft;
    laden(luft, "Luft_WQX_(1)");
    ASSERT_TRUE(luft.IstInitialisiert());
    EXPECT_EQ(luft.GetName(), QString("Luft_WQX_(1)"));
    // Antifreeze of the program data with its concentration and brine values at 0 °C.
    const CTsmString fsm(u"Monoethylenglycol_(bib)");
    EXPECT_EQ(luft.getWert(DID_FSMittel).GetStringVal(), fsm);
    EXPECT_EQ(luft.getWert(DID_FSMKonz).GetUIntVal(), 25u);
    // The expected brine values are asked from CFSMdaten with the concentration and temperature
    // the source should have used, so the test does not depend on the table's figures.
    EXPECT_FLOAT_EQ(zahl(luft, DID_FSMDichte), CFSMdaten::getDichte(fsm, 25, 0.0f));
    EXPECT_FLOAT_EQ(zahl(luft, DID_FSMViskos), CFSMdaten::getKinViskos(fsm, 25, 0.0f));
    EXPECT_FLOAT_EQ(zahl(luft, DID_FSMSpezW), CFSMdaten::getSpezWaerme(fsm, 25, 0.0f));
    EXPECT_FLOAT_EQ(zahl(luft, DID_FSMWaermeLF), CFSMdaten::getWaermeleit(fsm, 25, 0.0f));
    // The PE material with its conductivity from the material's record.
    EXPECT_EQ(luft.getWert(DID_AbsMaterial).GetStringVal(), GetDefMaterialPE());
    EXPECT_FLOAT_EQ(zahl(luft, DID_WaermeleitAbs), 0.42f);
    // The default ground location of the options, as default and loaded value.
    EXPECT_EQ(luft.getWert(DID_WQuelleOrt).GetStringVal(), GetDefBodenortText());
    // Filled in as a loaded value, the default does not count as a change by the user.
    EXPECT_FALSE(luft.getWert(DID_WQuelleOrt).changed());
    EXPECT_EQ(ganz(luft, DID_QIG), 1);
    EXPECT_EQ(luft.getWert(DID_QES).GetUIntVal(), 50u);
    // The figure is kept as the default too, not just as the present value.
    EXPECT_EQ(WertInt(luft.getWert(DID_QES).getDefault()), 50);
    // An air source's flow is never computed, whatever was stored.
    EXPECT_FALSE(luft.getWert(DID_BerechneVolStrom).GetBoolVal());
    EXPECT_FALSE(luft.getWert(DID_BerechneVolStrom).changed());

    // A probe stored with its own flow gets the computed flow back; regions 13 and 25 default to
    // a lower extraction figure.
    CWQBerechnung::SetUserLang(13);
    const HookGuard region([] { CWQBerechnung::SetUserLang(0); });
    CWQuelle2 sonde;
    laden(sonde, "Zwei_WQX_(1)");
    // The source is a probe, so this flag ends up true, where the air source above gets false.
    EXPECT_TRUE(sonde.getWert(DID_BerechneVolStrom).GetBoolVal());
    EXPECT_EQ(sonde.getWert(DID_QES).GetUIntVal(), 40u);
    // Values present stay.
    EXPECT_EQ(sonde.getWert(DID_WQuelleOrt).GetStringVal(), CTsmString(u"StandardG_(bib)"));
}

TEST_F(WQuelle2ModellTest, DefaultAntifreezeByTheList)
{
    struct Case {
        const char* name;
        QString liste;
        QString erwartet;
    };
    // The first row holds two entries with the name; the earlier one wins although the later one
    // matches exactly. Without a match the first entry of the list is taken, and an empty list
    // falls back on the name built into the program.
    const Case cases[] = {
        {"first with the name",
         "FSMittel1=Sole A_(bib)\nFSMittel2=Monoethylenglycol 2_(bib)\nFSMittel3=Monoethylenglycol_(bib)",
         "Monoethylenglycol 2_(bib)"},
        {"none with the name: the first", "FSMittel1=Sole A_(bib)\nFSMittel2=Sole B_(bib)", "Sole A_(bib)"},
        {"the name compares with case", "FSMittel1=monoethylenglycol_(bib)\nFSMittel2=Sole B_(bib)",
         "monoethylenglycol_(bib)"},
        {"empty list: the program's own", "", "Monoethylenglycol_(bib)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default is chosen while the source loads, so each list needs a reopened fixture and
        // a new source.
        neuOeffnen({{"FrostschutzMittel", c.liste}});
        CWQuelle2 luft;
        laden(luft, "Luft_WQX_(1)");
        EXPECT_EQ(luft.getWert(DID_FSMittel).GetStringVal(), c.erwartet);
    }
}

TEST_F(WQuelle2ModellTest, UserSourceTemperatures)
{
    // A source using its own temperatures without any gets twelve zeros stored.
    neuOeffnen({{"Wasser_WQX_(1)", "QuellMediumIdx=3\nBetrWeiseIdx=1\nWasserTemp=11\nUserQuellTemp=1"}});
    CWQuelle2 wasser;
    laden(wasser, "Wasser_WQX_(1)");
    // One decimal for each month and a # after each value, the last one included. The zeros are in
    // the section right after loading, without a save.
    EXPECT_EQ(section("Wasser_WQX_(1)")["QuellenTemps"], "0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#");

    const float temps[12] = {4, 4.5f, 5, 6, 7, 8, 9, 9.5f, 8, 7, 6, 5.26f};
    // Stores the values at once and reports the change to the context, which counts it.
    wasser.SetUserQuellTemps(temps);
    EXPECT_EQ(kontext.ungueltig, 1);
    EXPECT_EQ(section("Wasser_WQX_(1)")["QuellenTemps"], "4.0#4.5#5.0#6.0#7.0#8.0#9.0#9.5#8.0#7.0#6.0#5.3#");
    float out[12];
    // Reading goes back to the stored text, so 5.26 has become 5.3.
    wasser.GetUserQuellTemps(out);
    EXPECT_FLOAT_EQ(out[11], 5.3f);
    // Asked for the user's temperatures, the source gives them; otherwise the ground water's.
    wasser.GetQuellenTempsU(out, 20, -1, true, kPruefort);
    EXPECT_FLOAT_EQ(out[1], 4.5f);
    // The stored user temperatures remain but are passed over; WasserTemp, 11 °C, holds for all
    // months.
    wasser.GetQuellenTempsU(out, 20, -1, false, kPruefort);
    EXPECT_FLOAT_EQ(out[1], 11.0f);

    // Never loaded, so both calls must refuse it.
    CWQuelle2 leer;
    fehlschlag([&] { leer.GetUserQuellTemps(out); },
               {"Object not initialized\n(CWQuelle2::GetUserQuellTemps)"});
    fehlschlag([&] { leer.SetUserQuellTemps(temps); }, {"(CWQuelle2::SetUserQuellTemps)"});
    // The refused call must not have reported a change.
    EXPECT_EQ(kontext.ungueltig, 1);
}

TEST_F(WQuelle2ModellTest, InitFailures)
{
    CWQuelle2 quelle;
    // A list with a name but no values. The missing data is reported first, then the failed source
    // under the list's name.
    CTsmwerteListe leer(u"Leer_WQX_(1)");
    fehlschlag([&] { quelle.init(leer); }, {"Required data missing or data wrong\n(CWQuelle2::init(1))",
                                            "Object not initialized\n(Leer_WQX_(1))"});
    EXPECT_FALSE(quelle.IstInitialisiert());
}

TEST_F(WQuelle2ModellTest, SoilMeansReadThroughTheRecord)
{
    CWQuelle2 sonde;
    // The means weight each layer by its thickness within the 50 m described, not within the 100 m
    // of the probe: (0.8 + 14.4 + 140) / 50 = 3.104 W/(m·K).
    laden(sonde, "Zwei_WQX_(1)");
    // 0-2 m sand, 2-10 m clay, 10-50 m rock, no fourth layer, probe of 100 m.
    EXPECT_NEAR(zahl(sonde, DID_Waermeleitzahl), (2 * 0.4f + 8 * 1.8f + 40 * 3.5f) / 50, 1e-5);
    // By the same weights, (3 + 19.2 + 88) / 50 = 2.204 for the heat capacity and 126400 / 50 =
    // 2528 kg/m³ for the density.
    EXPECT_NEAR(zahl(sonde, DID_SpezWaerme), (2 * 1.5f + 8 * 2.4f + 40 * 2.2f) / 50, 1e-5);
    EXPECT_NEAR(zahl(sonde, DID_Dichte), (2 * 1600.0f + 8 * 1900.0f + 40 * 2700.0f) / 50, 1e-2);
    EXPECT_EQ(sonde.GetBodenTiefe(), 50u);
    // A changed layer counts at the next read.
    sonde.getWert(DID_Boden3) = CTsmString(u"clay/loam (moist)_(bib)");
    EXPECT_NEAR(zahl(sonde, DID_Waermeleitzahl), (2 * 0.4f + 48 * 1.8f) / 50, 1e-5);

    // A collector takes its first layer whatever lies below.
    CWQuelle2 kollektor;
    laden(kollektor, "Kollektor_WQX_(1)");
    EXPECT_FLOAT_EQ(zahl(kollektor, DID_Waermeleitzahl), 1.8f);
    EXPECT_FLOAT_EQ(zahl(kollektor, DID_Dichte), 1900.0f);
    EXPECT_EQ(kollektor.GetBodenTiefe(), 10u);
    // The soil values are derived, never written.
    kollektor.SaveWerte();
    EXPECT_EQ(section("Kollektor_WQX_(1)").count("Wärmeleitzahl"), 0u);
}

TEST_F(WQuelle2ModellTest, BrineVolumeOfTheProbeField)
{
    CWQuelle2 sonde;
    laden(sonde, "Zwei_WQX_(1)");
    // Four double-U probes of 100 m: 1600 m of 26 mm pipe, 849.5 l.
    EXPECT_EQ(sonde.GetSoleVolumen(false), 849u);
    // A quarter of the 849.5 l, by the concentration of 25 %, is 212.4 l. Litres are cut, not
    // rounded.
    EXPECT_EQ(sonde.GetFrostschutzMenge(false), 212u);
    // With direct operation there is no brine in the pipes.
    EXPECT_EQ(sonde.GetSoleVolumen(true), 0u);
    // A single-U probe has half the pipe, 800 m and 424.7 l, which is cut to 424.
    sonde.getWert(DID_Sondenart) = 1;
    EXPECT_EQ(sonde.GetSoleVolumen(false), 424u);

    CWQuelle2 luft;
    laden(luft, "Luft_WQX_(1)");
    EXPECT_EQ(luft.GetSoleVolumen(false), 0u);
}

TEST_F(WQuelle2ModellTest, UndisturbedTemperaturesByKind)
{
    CWQuelle2 sonde, kollektor, luft, wasser;
    laden(sonde, "Zwei_WQX_(1)");
    laden(kollektor, "Kollektor_WQX_(1)");
    laden(luft, "Luft_WQX_(1)");
    laden(wasser, "Wasser_WQX_(1)");
    float out[12];

    // A probe's temperature depends on its depth and the location, not on the month, so January
    // and July agree.
    sonde.GetQuellenTempsU(out, 20, -1, true, kPruefort);
    EXPECT_FLOAT_EQ(out[0], CWQuelle2::GetSondenTemp(100, kPruefort));
    EXPECT_FLOAT_EQ(out[6], out[0]);

    float boden[12];
    // The collector is compared with what the provider gives for the same place, month by month.
    CTsmdatenProvider2::get().getBodenMonatsTemps(CTsmdatenProvider2::get().getBodenort(kPruefort), boden,
                                                  kPruefort);
    kollektor.GetQuellenTempsU(out, 20, -1, true, kPruefort);
    for (int m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(out[m], boden[m]);

    // Air: the climate of the active project's house.
    CHaus2 haus;
    fill(haus, "Testprojekt_HausX");
    // The context keeps a pointer to this local house, so it has to be taken back before the house
    // goes away; that happens below.
    kontext.haus = &haus;
    luft.GetQuellenTempsU(out, 20, -1, true, kPruefort);
    EXPECT_FLOAT_EQ(out[0], -2.0f);
    EXPECT_FLOAT_EQ(out[6], 19.0f);

    wasser.GetQuellenTempsU(out, 20, -1, true, kPruefort);
    EXPECT_FLOAT_EQ(out[3], 11.0f);
    // Another kind asked for: exhaust air takes the given temperature.
    wasser.GetQuellenTempsU(out, 21, 5, true, kPruefort);
    EXPECT_FLOAT_EQ(out[3], 21.0f);

    // Without a house there is no climate to read, and an air source cannot fall back on anything.
    kontext.haus = nullptr;
    fehlschlag([&] { luft.GetQuellenTempsU(out, 20, -1, true, kPruefort); },
               {"Object not initialized\n(CWQuelle2::GetQuellenTempsU)"});
    // A collector needs a ground location; the entry for no location counts as missing data.
    kollektor.getWert(DID_WQuelleOrt) = GetOhneOrtText();
    fehlschlag([&] { kollektor.GetQuellenTempsU(out, 20, -1, true, kPruefort); },
               {"Required data missing or data wrong\n(CWQuelle2::GetQuellenTempsU)"});
    fehlschlag([&] { wasser.GetQuellenTempsU(out, 20, 6, true, kPruefort); },
               {"Switch constant wrong\n(CWQuelle2::GetQuellenTempsU)"});
}

TEST_F(WQuelle2ModellTest, SourceAndBrineTemperatureOfAMonth)
{
    CWQuelle2 sonde;
    laden(sonde, "Zwei_WQX_(1)");
    float u[12], null[12] = {}, s[12] = {};
    std::fill(u, u + 12, 10.0f);
    float out = -99;
    // July starts at the undisturbed temperature.
    sonde.QuellenTemperatur(6, null, null, u, null, s, 3.0f, 5.0f, out);
    EXPECT_FLOAT_EQ(out, 10.0f);
    // Heat taken out cools the probe.
    float heiz[12];
    std::fill(heiz, heiz + 12, 1500.0f);
    // The result of July is handed in as the state that August starts from.
    s[6] = 10.0f;
    sonde.QuellenTemperatur(7, heiz, null, u, null, s, 3.0f, 5.0f, out);
    EXPECT_LT(out, 10.0f);
    EXPECT_TRUE(std::isfinite(out));

    // Without power the brine has the source's temperature; with power it is colder.
    sonde.SoleTemperatur(0, 4.0f, 0.05f, 3.0f, false, out);
    EXPECT_FLOAT_EQ(out, 4.0f);
    sonde.SoleTemperatur(0, 4.0f, 6.0f, 3.0f, false, out);
    EXPECT_LT(out, 4.0f);
    EXPECT_TRUE(std::isfinite(out));
    // The month is checked before it is used as an index; 11 is the last one.
    fehlschlag([&] { sonde.SoleTemperatur(12, 4.0f, 6.0f, 3.0f, false, out); },
               {"Required data missing or data wrong\n(CWQuelle2::SoleTemperatur)"});
}

TEST_F(WQuelle2ModellTest, DesignTestOfTheSource)
{
    CWQuelle2 sonde, kollektor;
    laden(sonde, "Zwei_WQX_(1)");
    laden(kollektor, "Kollektor_WQX_(1)");
    struct Case {
        const char* name;
        CWQuelle2* quelle;
        float power, energy;
        bool ok;
    };
    // The probe field: 400 m in soil of 3.1 W/(m·K): 80 W/m and 135 kWh/m a year. The collector:
    // 200 m² of conductivity 1.8, moisture and orientation class 1: 40 W/m² and 66 kWh/m².
    const Case cases[] = {
        {"probe within both limits", &sonde, 10.0f, 20000.0f, true},
        {"probe at the momentary limit", &sonde, 32.0f, 20000.0f, true},
        {"probe above the momentary limit", &sonde, 33.0f, 20000.0f, false},
        {"probe above the annual limit", &sonde, 10.0f, 54400.0f, false},
        {"collector within", &kollektor, 6.0f, 10000.0f, true},
        {"collector above the momentary limit", &kollektor, 8.2f, 10000.0f, false},
        {"collector above the annual limit", &kollektor, 6.0f, 13300.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 and 0 stand for values not given; the source puts in its own kind, length, area,
        // conductivity and classes.
        EXPECT_EQ(c.quelle->TesteWQuelle(-1, c.power, c.energy, false, kPruefort, 0, 0, -1.0f, -1, -1, -1),
                  c.ok);
    }
    // Given figures replace the source's.
    EXPECT_FALSE(sonde.TesteWQuelle(-1, 12.0f, 20000.0f, false, kPruefort, 0, 0, 1.0f, -1, -1, -1));
    // The call above fails since conductivity 1.0 allows 25 W/m and 12 kW over 400 m are 30. Here
    // the given 1000 m replace the 400 m, so 30 kW are 30 W/m against the 80 of the source's own
    // soil.
    EXPECT_TRUE(sonde.TesteWQuelle(-1, 30.0f, 20000.0f, false, kPruefort, 1000, 0, -1.0f, -1, -1, -1));

    // A source of no length simply fails, without a box.
    sonde.getWert(DID_WQuelleLaenge) = 0u;
    EXPECT_FALSE(sonde.TesteWQuelle(-1, 10.0f, 20000.0f, false, kPruefort, 0, 0, -1.0f, -1, -1, -1));
    kollektor.getWert(DID_WQuelleFlaeche) = 0u;
    EXPECT_FALSE(kollektor.TesteWQuelle(-1, 6.0f, 10000.0f, false, kPruefort, 0, 0, -1.0f, -1, -1, -1));
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(WQuelle2ModellTest, ExtractionLimitPowerAndLatentHeat)
{
    CWQuelle2 sonde, kollektor, luft;
    laden(sonde, "Zwei_WQX_(1)");
    laden(kollektor, "Kollektor_WQX_(1)");
    laden(luft, "Luft_WQX_(1)");
    // The limit for the whole source in W: 400 m × 80 W/m = 32 kW. The collector reaches 200 m² ×
    // 40 W/m² = 8 kW.
    EXPECT_FLOAT_EQ(sonde.GetMSEGrenzLeistung(kPruefort, false), 100.0f * 4 * 80);
    EXPECT_FLOAT_EQ(kollektor.GetMSEGrenzLeistung(kPruefort, false), 200.0f * 40);
    // Here the length argument is the total over all probes: 16000 / 400 = 40 W/m.
    EXPECT_FLOAT_EQ(sonde.GetMSE(-1, 16.0f, 400, 0, kPruefort, 0, false), 40.0f);
    EXPECT_FLOAT_EQ(kollektor.GetMSEGrenze(-1, 1.8f, 1, 1, kPruefort, 0, false, 0), 40.0f);
    fehlschlag([&] { luft.GetMSEGrenzLeistung(kPruefort, false); },
               {"Switch constant wrong\n(CWQuelle2::GetMSEGrenzLeistung)"});

    EXPECT_FLOAT_EQ(sonde.GetLatentWaerme(), 4 * 100 * 1000.0f * 18 * 0.2629513f);
    EXPECT_FLOAT_EQ(kollektor.GetLatentWaerme(), 1000.0f * 200 * 18 * 0.62f);
    // Air holds no latent heat of the ground and gives 0, while the limit power above is an error
    // for it.
    EXPECT_FLOAT_EQ(luft.GetLatentWaerme(), 0.0f);
    // Index 3 has no figure for the latent heat. The source stays usable after the error, but the
    // index must be set back before the sizing below.
    sonde.getWert(DID_AbsLageBodenIdx) = 3;
    fehlschlag([&] { sonde.GetLatentWaerme(); },
               {"(CWQuelle2::GetLatentWaerme)", "Could not compute results\n(WQuelle::LatentWaerme)"});

    // Sizing: a probe field for 16 kW at 80 W/m needs 200 m.
    float out1 = 0, out2 = 0;
    sonde.getWert(DID_AbsLageBodenIdx) = 1;
    // 16000 / 80 = 200 m for the power against 1000 / 135 = 7.4 m for the energy, so the power
    // decides. The -1 values again stand for the source's own kind and conductivity.
    sonde.DimensioniereWQuelle(-1, 16.0f, 1000.0f, -1.0f, false, u"D", out1, out2);
    EXPECT_FLOAT_EQ(out1, 1.0f);
    EXPECT_FLOAT_EQ(out2, 200.0f);
}

TEST_F(WQuelle2ModellTest, FlowAndReynoldsNumber)
{
    CWQuelle2 sonde, luft;
    laden(sonde, "Zwei_WQX_(1)");
    laden(luft, "Luft_WQX_(1)");
    // 25 % monoethylene glycol at 0 °C: 1042.8 kg/m³, 3.83 kJ/(kg·K), 3.65 mm²/s. 8 kW over 3 K
    // take 8000 / (1042.8 × 3.83 × 3 × 0.278) = 2.4017 m³/h; plus 0.1, cut to tenths.
    EXPECT_FLOAT_EQ(sonde.MinVolStromSole2(3.0f, 8.0f, 2.0f), 2.5f);
    // A spread of 0 fails at the bottom in the flow formula, and each of the two functions above
    // it adds its box on the way out.
    fehlschlag([&] { sonde.MinVolStromSole2(0.0f, 8.0f, 2.0f); },
               {"(CWQBerechnung::BerechneVolStrom)", "(WQuelle::MinVolStromSole)",
                "Could not compute results\n(WQuelle::MinVolStromSole2)"});

    // Four double-U probes of 26 mm (4247.4 mm²) carry 2.5 m³/h: 0.16350 m/s, and
    // 0.16350 × 0.026 / 3.65e-6 = 1164.6.
    EXPECT_NEAR(sonde.GetReynoldsZahl(), 1164.6f, 0.1f);
    // Air has no brine circuit; the answer is 0 and not an error.
    EXPECT_FLOAT_EQ(luft.GetReynoldsZahl(), 0.0f);
}

TEST_F(WQuelle2ModellTest, DesignModeSetsKindModeAndLength)
{
    CWQuelle2 sonde;
    laden(sonde, "Zwei_WQX_(1)");
    // Outside design mode the values of a loaded source may not be overwritten this way.
    fehlschlag([&] { sonde.SetActiveDimData(0, 2, -6, 120); },
               {"Program not in design mode!\n(CWQuelle2::SetActiveDimData)"});
    kontext.dimModus = true;
    // The arguments are the kind, the operating mode, the design temperature and the length; each
    // lands in the record at once.
    sonde.SetActiveDimData(0, 2, -6, 120);
    EXPECT_EQ(sonde.getWert(DID_WQuelleLaenge).GetUIntVal(), 120u);
    EXPECT_EQ(ganz(sonde, DID_BetrWeiseIdx), 2);
    EXPECT_EQ(ganz(sonde, DID_DimPunktTemp), -6);
    // No length keeps the source's; a collector never takes one.
    sonde.SetActiveDimData(0, 1, -5, 0);
    EXPECT_EQ(sonde.getWert(DID_WQuelleLaenge).GetUIntVal(), 120u);
    // The 80 m are dropped because the kind is now a collector, but the new kind itself is taken
    // over.
    sonde.SetActiveDimData(1, 1, -5, 80);
    EXPECT_EQ(sonde.getWert(DID_WQuelleLaenge).GetUIntVal(), 120u);
    EXPECT_EQ(ganz(sonde, DID_QuellMediumIdx), 1);
    fehlschlag([&] { sonde.SetActiveDimData(7, 1, -5, 80); },
               {"Switch constant wrong\n(CWQuelle2::SetActiveDimData)"});
    fehlschlag([&] { sonde.SetActiveDimData(-2, 1, -5, 80); },
               {"Switch constant wrong\n(CWQuelle2::SetActiveDimData)"});
    // Both refused kinds left the value of the last good call in place.
    EXPECT_EQ(ganz(sonde, DID_QuellMediumIdx), 1);
}

TEST_F(WQuelle2ModellTest, SavingUnderAnotherNameAndResetting)
{
    CWQuelle2 sonde;
    laden(sonde, "Zwei_WQX_(1)");
    // Changed in memory only; nothing has been saved yet.
    sonde.getWert(DID_SoleKreise) = 6u;
    // The copy gets the present values including the unsaved 6, and the other values of the record
    // with it. The source keeps its name and its stored section keeps the 4, so later saves still
    // go to the original.
    sonde.SaveAs(u"Kopie_WQX_(1)");
    EXPECT_EQ(section("Kopie_WQX_(1)")["SoleKreise"], "6");
    EXPECT_EQ(section("Kopie_WQX_(1)")["QuellMediumIdx"], "0");
    EXPECT_EQ(sonde.GetName(), QString("Zwei_WQX_(1)"));
    EXPECT_EQ(section("Zwei_WQX_(1)")["SoleKreise"], "4");
    fehlschlag([&] { sonde.SaveAs(u""); }, {"(CWQuelle2::SaveAs)"});

    sonde.getWert(DID_SoleKreise) = 8u;
    // Drops the unsaved 8 and returns to the value loaded, not to a default.
    sonde.ResetWerte();
    EXPECT_EQ(sonde.getWert(DID_SoleKreise).GetUIntVal(), 4u);
    // Writes this single value and makes it the one that a reset returns to: the 9 set next falls
    // back to 5, no longer to 4.
    sonde.SaveWert(DID_SoleKreise, CTsmVariant(5u), true);
    EXPECT_EQ(section("Zwei_WQX_(1)")["SoleKreise"], "5");
    sonde.getWert(DID_SoleKreise) = 9u;
    sonde.ResetWerte();
    EXPECT_EQ(sonde.getWert(DID_SoleKreise).GetUIntVal(), 5u);
}

TEST_F(WQuelle2ModellTest, DataCheckOfTheRecord)
{
    CWQuelle2 kollektor;
    laden(kollektor, "Kollektor_WQX_(1)");
    // The first argument stands for direct operation, the second switches the check of the laying
    // distance on.
    EXPECT_NO_THROW(kollektor.DatenOK(false, true));
    // 400 m² over 400 m of pipe: 1 m between the pipes is too far for 32 mm.
    kollektor.getWert(DID_WQuelleFlaeche) = 400u;
    testUi().expectBox(fw::IDOK, "too large.\r\nRecommended distance: 0.5 m");
    // The distance is just a warning; the box appears, but the data passes.
    EXPECT_NO_THROW(kollektor.DatenOK(false, true));
    EXPECT_EQ(testUi().boxes().last().caption, QString("Tesmar"));
    // No box is announced here: without the distance check the same data passes silently.
    EXPECT_NO_THROW(kollektor.DatenOK(false, false));
    // A collector without pipe has no laying distance.
    kollektor.getWert(DID_WQuelleLaenge) = 0u;
    // With a length of 0 the distance cannot be computed, which is an error and no longer a
    // warning.
    fehlschlag([&] { kollektor.DatenOK(false, true); }, {"Exception"});
    kollektor.getWert(DID_FSMittel) = CTsmString();
    // The length is still 0, but the distance is not checked, so the missing antifreeze is the one
    // complaint. Direct operation needs no antifreeze and accepts the same record.
    fehlschlag([&] { kollektor.DatenOK(false, false); }, {"You must select an antifreeze!"});
    EXPECT_NO_THROW(kollektor.DatenOK(true, false));

    CWQuelle2 leer;
    fehlschlag([&] { leer.DatenOK(false, false); }, {"(CWQuelle2::DatenOK)"});
}

TEST_F(WQuelle2ModellTest, ReportValues)
{
    CWQuelle2 sonde, kollektor, luft;
    laden(sonde, "Zwei_WQX_(1)");
    laden(kollektor, "Kollektor_WQX_(1)");
    laden(luft, "Luft_WQX_(1)");
    struct Case {
        unsigned id;
        bool sonde, kollektor, luft, sondeDirekt;
    };
    // The last column is the same probe in direct operation. It differs from the first in 287 and
    // 294 alone. 267 and 270 concern just the collector, 297 and 318 just the probe.
    const Case cases[] = {
        {200, true, true, true, true},     {262, true, true, false, true},  {267, false, true, false, false},
        {270, false, true, false, false},  {271, true, true, false, true},  {279, false, false, false, false},
        {281, false, false, false, false}, {287, true, true, false, false}, {294, true, true, false, false},
        {296, true, true, true, true},     {297, true, false, false, true}, {312, true, true, false, true},
        {318, true, false, false, true},   {400, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(sonde.IstWertRelevant(c.id, false), c.sonde);
        EXPECT_EQ(kollektor.IstWertRelevant(c.id, false), c.kollektor);
        EXPECT_EQ(luft.IstWertRelevant(c.id, false), c.luft);
        EXPECT_EQ(sonde.IstWertRelevant(c.id, true), c.sondeDirekt);
    }

    CTsmVariant out;
    // A value that is not relevant for the kind comes out as a text of two dashes, so the type in
    // out depends on the source as well as on the id.
    luft.GetWQuelleReportDaten(DID_Waermeleitzahl, out, false);
    EXPECT_EQ(out.GetStringVal(), CTsmString(u"--"));
    sonde.GetWQuelleReportDaten(DID_WQuelleLaenge, out, false);
    EXPECT_EQ(out.GetUIntVal(), 100u);
    // The number is computed for the report and not read from the record.
    sonde.GetWQuelleReportDaten(DID_ReynoldsZahl, out, false);
    EXPECT_FLOAT_EQ(out.GetFloatVal(), sonde.GetReynoldsZahl());

    // The second energy carrier by the operating mode; bivalent modes name the carrier as the
    // source page lists it, the user's own carrier by OPT_NameZET.
    struct Modus {
        int mode, carrier;
        const char* text;
    };
    const CTsmString eigener(u"Pellets");
    // Set before the table runs, because the row with carrier 4 takes its text from this option.
    GetOptionsManager()->SetOptionValue(OPT_NameZET, &eigener);
    // Modes 0 and 7 name the heating elements although carrier 1 would be oil, and mode 1 has no
    // second carrier. The other modes here go by the carrier: 0 gas, 1 oil, 2 night storage, 3
    // direct electric, 4 the user's own. An unknown carrier gives a question mark.
    const Modus modi[] = {
        {0, 1, "Heating elements"},  {7, 1, "Heating elements"}, {1, 1, "--"},
        {2, 0, "Gas heating"},       {2, 1, "Oil heating"},      {4, 2, "Night storage heater"},
        {6, 3, "Electric (direct)"}, {8, 4, "Pellets"},          {2, 5, "?"},
    };
    for (const auto& m : modi) {
        SCOPED_TRACE(QString("mode %1 carrier %2").arg(m.mode).arg(m.carrier).toStdString());
        kollektor.getWert(DID_BetrWeiseIdx) = m.mode;
        kollektor.getWert(DID_ZweiterETIdx) = m.carrier;
        kollektor.GetWQuelleReportDaten(DID_ZweiterETIdx, out, false);
        EXPECT_EQ(out.GetStringVal(), QString::fromUtf8(m.text));
    }
    // An unknown mode is an error, unlike an unknown carrier.
    kollektor.getWert(DID_BetrWeiseIdx) = 9;
    fehlschlag([&] { kollektor.GetWQuelleReportDaten(DID_ZweiterETIdx, out, false); },
               {"(CWQuelle2::GetWQuelleReportDaten)"});
}

} // namespace

namespace {

// Sets one figure of a valid record to zero at a time and runs the calculations that divide by
// such figures. Either a finite number or the user exception is accepted; infinity, NaN or another
// exception is not.
TEST_F(WQuelle2ModellTest, ZeroFiguresGiveAnErrorOrANumber)
{
    struct Case {
        const char* name;
        const char* record;
        TKorvexDatenID id;
    };
    const Case cases[] = {
        {"probe without length", "Zwei_WQX_(1)", DID_WQuelleLaenge},
        {"probe without probes", "Zwei_WQX_(1)", DID_SoleKreise},
        {"probe without flow", "Zwei_WQX_(1)", DID_VolStrom},
        {"probe without inner diameter", "Zwei_WQX_(1)", DID_RohrInnen},
        {"probe without distance", "Zwei_WQX_(1)", DID_WQuelleAbstand},
        {"probe without pipe conductivity", "Zwei_WQX_(1)", DID_WaermeleitAbs},
        {"collector without pipe", "Kollektor_WQX_(1)", DID_WQuelleLaenge},
        {"collector without circuits", "Kollektor_WQX_(1)", DID_SoleKreise},
        {"collector without area", "Kollektor_WQX_(1)", DID_WQuelleFlaeche},
        {"collector without flow", "Kollektor_WQX_(1)", DID_VolStrom},
    };
    float u[12], heiz[12], null[12] = {}, s[12];
    std::fill(u, u + 12, 8.0f);
    std::fill(heiz, heiz + 12, 2000.0f);
    std::fill(s, s + 12, 8.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A newly loaded source for each row keeps the zeros from adding up.
        CWQuelle2 q;
        laden(q, c.record);
        // A reference into the source, so the assignment changes what the calls below read. The
        // zero must have the type of the stored value, hence the two branches.
        CTsmwert& w = q.getWert(c.id);
        if (w.IsFloat())
            w = 0.0f;
        else
            w = 0u;
        // Catches fw::UserException alone; anything else escapes and fails the test.
        const auto endlich = [&](const std::function<float()>& call) {
            try {
                const float v = call();
                EXPECT_TRUE(std::isfinite(v));
            } catch (const fw::UserException&) {
                // The calculation error was shown.
            }
        };
        // Each failing call may show its boxes; none is expected to be missing.
        for (int i = 0; i < 24; ++i)
            testUi().expectBox(fw::IDOK);
        endlich([&] {
            float out = 0;
            // September looks back at earlier months, so the filled extraction and source
            // temperatures take part in the calculation.
            q.QuellenTemperatur(8, heiz, null, u, null, s, 3.0f, 6.0f, out);
            return out;
        });
        endlich([&] {
            float out = 0;
            q.SoleTemperatur(8, 2.0f, 6.0f, 3.0f, false, out);
            return out;
        });
        endlich([&] { return q.GetReynoldsZahl(); });
        endlich([&] { return q.GetMSEGrenzLeistung(kPruefort, false); });
        endlich([&] { return q.MinVolStromSole2(3.0f, 6.0f, 2.0f); });
        endlich([&] { return static_cast<float>(q.GetSoleVolumen(false)); });
        // Removes the announced boxes that were not used, so they are not left for the next row.
        testUi().clear();
        w.reset();
    }
}

} // namespace
