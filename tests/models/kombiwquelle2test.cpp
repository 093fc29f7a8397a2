/*
 * Checks a heat source model that holds one or two sources under a single stored record, from
 * loading through adding, naming, copying, saving and resetting to taking over design data. Tests
 * fill a model from a named record, act on it, then compare both the values in memory and the
 * stored text read back through section(). The two can differ: edits made through getWert stay in
 * memory until a save writes them. Failures are checked by queueing the expected message boxes
 * before the call that raises them.
 */
#include "modellfixture.h"
#include "modellkontextfake.h"

#include <app/models/kombiwquelle2.h>
#include <app/models/modellwerte.h>
#include <app/models/wquelle2.h>

#include <framework/userexception.h>

#include <cmath>
#include <functional>
#include <tuple>

using namespace modeltest;

namespace {

class KombiWQuelle2Test : public ModellTest {
protected:
    // gtest runs this on a fresh fixture before each test body, so the bodies can fill models at
    // once without opening anything themselves.
    void SetUp() override
    {
        ModellTest::SetUp();
        open();
    }
    // Expects the call to raise the given boxes and then throw. With two texts, the inner failure
    // comes first and the box of the enclosing step second. A text may be just the tag in
    // parentheses, as the same failure is given below both with and without its leading sentence.
    void fehlschlag(const std::function<void()>& call, std::initializer_list<const char*> boxes)
    {
        // The answers have to be queued before the call, because the boxes come up while it runs.
        for (const char* text : boxes)
            testUi().expectBox(fw::IDOK, QString::fromUtf8(text));
        EXPECT_THROW(call(), fw::UserException);
        // An exception alone would not show that each box appeared; a box left in the queue means
        // that one was skipped.
        EXPECT_EQ(testUi().pending(), 0u);
    }
    static int ganz(CWQuelle2* q, TKorvexDatenID id) { return WertInt(q->getWert(id)); }
    static float zahl(CWQuelle2* q, TKorvexDatenID id) { return WertFloat(q->getWert(id)); }

    // As a fixture member it exists before SetUp and outlives the models that are local to a test.
    // Its dimModus decides whether SetDimDaten accepts a design.
    FakeModellKontext kontext;
};

TEST_F(KombiWQuelle2Test, LoadsItsSources)
{
    CKombiWQuelle2 zwei;
    fill(zwei, "Zwei_WQX");
    ASSERT_TRUE(zwei.IstInitialisiert());
    EXPECT_EQ(zwei.GetCount(), 2);
    EXPECT_EQ(zwei.GetErsteWQuelle()->GetName(), QString("Zwei_WQX_(1)"));
    EXPECT_EQ(zwei.GetZweiteWQuelle()->GetName(), QString("Zwei_WQX_(2)"));
    // Sources are numbered from 1, matching the number in the name's suffix.
    EXPECT_EQ(zwei.FindWQuelle(2), zwei.GetZweiteWQuelle());
    EXPECT_EQ(ganz(zwei.GetZweiteWQuelle(), DID_QuellMediumIdx), 1);
    EXPECT_EQ(zwei.GetDimPunktTemp(), -4);
    EXPECT_FALSE(zwei.KannWQuelleZufuegen());

    // An older record holding the source's values itself is its own only source.
    CKombiWQuelle2 einzel;
    fill(einzel, "Einzel_WQX");
    EXPECT_EQ(einzel.GetCount(), 1);
    EXPECT_EQ(einzel.GetErsteWQuelle()->GetName(), QString("Einzel_WQX"));
    // Saving makes the older layout explicit: the record's KQuelle1 now names the record itself,
    // while the source's values stay readable.
    einzel.SaveWerte();
    EXPECT_EQ(section("Einzel_WQX")["KQuelle1"], "Einzel_WQX");
    EXPECT_EQ(einzel.GetErsteWQuelle()->getWert(DID_WQuelleLaenge).GetUIntVal(), 90u);
    EXPECT_FALSE(einzel.KannWQuelleZufuegen());
    // The only source's name has no number, so a search for number 1 gives null here, without a
    // box or an exception.
    EXPECT_EQ(einzel.FindWQuelle(1), nullptr);

    // Loading the same record again finds the same sources.
    fill(zwei, "Zwei_WQX");
    EXPECT_EQ(zwei.GetCount(), 2);

    CKombiWQuelle2 leer;
    CTsmwerteListe ohneWerte(u"Leer_WQX");
    // The list has a name but no values. The inner box reports the failing step, the outer one
    // names the record that could not be loaded.
    fehlschlag([&] { leer.init(ohneWerte); },
               {"(CKombiWQuelle2::init(1))", "Object not initialized\n(Leer_WQX)"});
    // A record naming no source.
    fehlschlag([&] { fill(leer, "Ohne_WQX"); }, {"Exception", "Object not initialized\n(Ohne_WQX)"});
}

TEST_F(KombiWQuelle2Test, SecondSourceErrorsInTheirOrder)
{
    CKombiWQuelle2 eine, einzel, zwei;
    fill(eine, "Testprojekt_WQX");
    fill(einzel, "Einzel_WQX");
    fill(zwei, "Zwei_WQX");
    fehlschlag([&] { eine.GetZweiteWQuelle(); },
               {"Could not compute results\n(KombiWQuelle2::GetZweiteWQuelle1)"});
    // The count is tested before the single-record layout.
    fehlschlag([&] { einzel.GetZweiteWQuelle(); }, {"(KombiWQuelle2::GetZweiteWQuelle1)"});
    // A second entry lifts the count to 2, so the first test passes and the layout test is the one
    // that fails.
    einzel.SetWQuelle(u"Einzel_WQX_(2)", new CWQuelle2);
    fehlschlag([&] { einzel.GetZweiteWQuelle(); }, {"(KombiWQuelle2::GetZweiteWQuelle2)"});
    // The count is now 2 and the layout is the numbered one, but the key is not the record's name
    // with _(2), so the third error is reached.
    eine.SetWQuelle(u"Andere", new CWQuelle2);
    fehlschlag([&] { eine.GetZweiteWQuelle(); }, {"(KombiWQuelle2::GetZweiteWQuelle3)"});
    // A key of the second source that holds no source.
    zwei.SetWQuelle(u"Zwei_WQX_(2)", nullptr);
    fehlschlag([&] { zwei.FindWQuelle(2); }, {"Exception"});
    // Only two sources are possible, so number 3 is an error and not an empty result.
    fehlschlag([&] { zwei.FindWQuelle(3); }, {"Exception"});

    CKombiWQuelle2 ohne;
    fehlschlag([&] { ohne.GetErsteWQuelle(); }, {"(KombiWQuelle2::GetErsteWQuelle1)"});
}

TEST_F(KombiWQuelle2Test, AddsASecondSourceToGroundSources)
{
    struct Case {
        const char* record;
        bool kann;
    };
    // Room for a second source depends on kind, layout and count: air and water are refused,
    // Einzel_WQX for its older layout, Zwei_WQX because it is already full.
    const Case cases[] = {
        {"Testprojekt_WQX", true}, {"Kollektor_WQX", true}, {"Luft_WQX", false},
        {"Wasser_WQX", false},     {"Einzel_WQX", false},   {"Zwei_WQX", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        CKombiWQuelle2 kombi;
        fill(kombi, c.record);
        EXPECT_EQ(kombi.KannWQuelleZufuegen(), c.kann);
    }
    // Kinds 4 and 6 as the first source.
    CKombiWQuelle2 kombi;
    fill(kombi, "Kollektor_WQX");
    // getWert gives access to the value itself, so this changes the kind in memory only; the
    // answer follows the current value, not the stored one.
    kombi.GetErsteWQuelle()->getWert(DID_QuellMediumIdx) = 4;
    EXPECT_TRUE(kombi.KannWQuelleZufuegen());
    kombi.GetErsteWQuelle()->getWert(DID_QuellMediumIdx) = 6;
    EXPECT_FALSE(kombi.KannWQuelleZufuegen());
    // Back to the collector kind, since kind 6 would make the following AddWQuelle fail.
    kombi.GetErsteWQuelle()->getWert(DID_QuellMediumIdx) = 1;

    kombi.AddWQuelle();
    EXPECT_EQ(kombi.GetCount(), 2);
    CWQuelle2* zweite = kombi.GetZweiteWQuelle();
    EXPECT_EQ(zweite->GetName(), QString("Kollektor_WQX_(2)"));
    // AddWQuelle writes the link and the new record itself; no SaveWerte was called.
    EXPECT_EQ(section("Kollektor_WQX")["KQuelle2"], "Kollektor_WQX_(2)");
    // The new source's record is written with its defaults.
    EXPECT_EQ(section("Kollektor_WQX_(2)")["QuellMediumIdx"], "0");
    EXPECT_EQ(section("Kollektor_WQX_(2)")["FSMittel"], "Monoethylenglycol_(bib)");
    EXPECT_FALSE(kombi.KannWQuelleZufuegen());
    fehlschlag([&] { kombi.AddWQuelle(); }, {"This heat source is not extendable.\n(Kollektor_WQX)"});

    // Loaded anew, the record holds both.
    CKombiWQuelle2 neu;
    // A separate model reads only what was stored, so a count of 2 shows that the link survived.
    fill(neu, "Kollektor_WQX");
    EXPECT_EQ(neu.GetCount(), 2);
}

TEST_F(KombiWQuelle2Test, SourceNames)
{
    CKombiWQuelle2 eine, einzel;
    fill(eine, "Testprojekt_WQX");
    fill(einzel, "Einzel_WQX");
    struct Case {
        CKombiWQuelle2* kombi;
        int index;
        const char* name;
        TKorvexDatenID id;
    };
    // Index 0 asks for the next name: with one source present, 1 + 1 gives P_(2) and DID_KQuelle2.
    // An explicit 2 works before that source exists. The older layout has no numbered names, so 0
    // and 1 both give the bare prefix and DID_KQuelle1.
    const Case cases[] = {
        {&eine, 0, "P_(2)", DID_KQuelle2}, {&eine, 1, "P_(1)", DID_KQuelle1},
        {&eine, 2, "P_(2)", DID_KQuelle2}, {&einzel, 0, "P", DID_KQuelle1},
        {&einzel, 1, "P", DID_KQuelle1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CTsmString name;
        TKorvexDatenID id{};
        c.kombi->GetWQuellenName(name, id, u"P", c.index);
        EXPECT_EQ(name, QString(c.name));
        EXPECT_EQ(id, c.id);
    }
    CKombiWQuelle2 ohne;
    CTsmString name;
    TKorvexDatenID id{};
    ohne.GetWQuellenName(name, id, u"P", 0);
    // With no source the next number is 0 + 1, hence P_(1).
    EXPECT_EQ(name, QString("P_(1)"));
    fehlschlag([&] { einzel.GetWQuellenName(name, id, u"P", 2); }, {"Exception"});
    fehlschlag([&] { eine.GetWQuellenName(name, id, u"P", 3); }, {"Exception"});
}

TEST_F(KombiWQuelle2Test, SaveAsWritesTheRecordAndBothSources)
{
    CKombiWQuelle2 zwei;
    fill(zwei, "Zwei_WQX");
    // Left unsaved on purpose: the copy must carry the 5 from memory.
    zwei.GetZweiteWQuelle()->getWert(DID_SoleKreise) = 5u;
    zwei.SaveAs(u"Q_WQX");
    auto q = section("Q_WQX");
    EXPECT_EQ(q["KQuelle1"], "Q_WQX_(1)");
    EXPECT_EQ(q["KQuelle2"], "Q_WQX_(2)");
    EXPECT_EQ(section("Q_WQX_(1)")["QuellMediumIdx"], "0");
    EXPECT_EQ(section("Q_WQX_(1)")["WQuelleLänge"], "100");
    EXPECT_EQ(section("Q_WQX_(2)")["QuellMediumIdx"], "1");
    EXPECT_EQ(section("Q_WQX_(2)")["SoleKreise"], "5");
    // The model stays with its own records.
    EXPECT_EQ(zwei.getName(), QString("Zwei_WQX"));
    EXPECT_EQ(zwei.GetZweiteWQuelle()->GetName(), QString("Zwei_WQX_(2)"));
    EXPECT_EQ(section("Zwei_WQX")["KQuelle2"], "Zwei_WQX_(2)");

    // One source: the copy names no second source.
    CKombiWQuelle2 eine;
    fill(eine, "Testprojekt_WQX");
    eine.SaveAs(u"R_WQX");
    EXPECT_EQ(section("R_WQX")["KQuelle1"], "R_WQX_(1)");
    // Accepts a missing key as well as an empty one; either way the copy links to no second
    // source.
    EXPECT_EQ(section("R_WQX").count("KQuelle2") ? section("R_WQX")["KQuelle2"] : QString(), QString());
    EXPECT_EQ(section("R_WQX_(1)")["WQuelleLänge"], "80");

    // The older layout is copied as one record.
    CKombiWQuelle2 einzel;
    fill(einzel, "Einzel_WQX");
    einzel.SaveAs(u"S_WQX");
    EXPECT_EQ(section("S_WQX")["KQuelle1"], "S_WQX");
    EXPECT_EQ(section("S_WQX")["WQuelleLänge"], "90");
    // Loading the copy shows that it is still recognised as the older layout: its source has the
    // record's name without a number.
    CKombiWQuelle2 kopie;
    fill(kopie, "S_WQX");
    EXPECT_EQ(kopie.GetErsteWQuelle()->GetName(), QString("S_WQX"));

    fehlschlag([&] { zwei.SaveAs(u""); }, {"(CKombiWQuelle2::SaveAs)"});
    CKombiWQuelle2 ohne;
    // Without sources there is nothing to copy: the call returns quietly and creates no record,
    // unlike the empty name above.
    EXPECT_NO_THROW(ohne.SaveAs(u"T_WQX"));
    EXPECT_TRUE(section("T_WQX").empty());
}

TEST_F(KombiWQuelle2Test, OperatingModePredicates)
{
    CKombiWQuelle2 kombi;
    fill(kombi, "Zwei_WQX");
    struct Case {
        int mode;
        bool mono, biv, monovalent, parallel, alternativ, rl;
    };
    // Modes 0 to 8 are each exactly one of mono, biv and monovalent. The mono and biv ones are
    // also either parallel or alternativ, never both; rl is added only for 7 and 8. Mode 9 is
    // outside the range and answers false throughout, without an error.
    const Case cases[] = {
        {0, true, false, false, true, false, false}, {1, false, false, true, false, false, false},
        {2, false, true, false, true, false, false}, {3, true, false, false, false, true, false},
        {4, false, true, false, false, true, false}, {5, true, false, false, true, false, false},
        {6, false, true, false, true, false, false}, {7, true, false, false, true, false, true},
        {8, false, true, false, true, false, true},  {9, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        kombi.GetErsteWQuelle()->getWert(DID_BetrWeiseIdx) = c.mode;
        EXPECT_EQ(kombi.IstMonoEnergetisch(), c.mono);
        EXPECT_EQ(kombi.IstBiValent(), c.biv);
        EXPECT_EQ(kombi.IstMonoValent(), c.monovalent);
        EXPECT_EQ(kombi.IstMonoBiParallel(), c.parallel);
        EXPECT_EQ(kombi.IstMonoBiAlternativ(), c.alternativ);
        EXPECT_EQ(kombi.IstMitRLanhebung(), c.rl);
    }
    // The second source's mode does not count.
    kombi.GetErsteWQuelle()->getWert(DID_BetrWeiseIdx) = 1;
    kombi.GetZweiteWQuelle()->getWert(DID_BetrWeiseIdx) = 2;
    // Mode 2 alone would be bivalent, so false shows that the 1 in the first source decides.
    EXPECT_FALSE(kombi.IstBiValent());

    CKombiWQuelle2 ohne;
    fehlschlag([&] { ohne.IstBiValent(); }, {"Object not initialized\n(CKombiWQuelle2::IstBiValent)"});
    fehlschlag([&] { ohne.GetDimPunktTemp(); }, {"(CKombiWQuelle2::GetDimPunktTemp)"});
}

TEST_F(KombiWQuelle2Test, SavingAndResettingBothSources)
{
    CKombiWQuelle2 zwei;
    fill(zwei, "Zwei_WQX");
    zwei.GetErsteWQuelle()->getWert(DID_SoleKreise) = 6u;
    zwei.GetZweiteWQuelle()->getWert(DID_SoleKreise) = 7u;
    // Reset drops the edits in both sources and brings back the stored 4 and 3.
    zwei.ResetWerte();
    EXPECT_EQ(zwei.GetErsteWQuelle()->getWert(DID_SoleKreise).GetUIntVal(), 4u);
    EXPECT_EQ(zwei.GetZweiteWQuelle()->getWert(DID_SoleKreise).GetUIntVal(), 3u);
    // The reset discarded the first edits, so they are made again to have something to save.
    zwei.GetErsteWQuelle()->getWert(DID_SoleKreise) = 6u;
    zwei.GetZweiteWQuelle()->getWert(DID_SoleKreise) = 7u;
    zwei.SaveWerte();
    EXPECT_EQ(section("Zwei_WQX_(1)")["SoleKreise"], "6");
    EXPECT_EQ(section("Zwei_WQX_(2)")["SoleKreise"], "7");
    EXPECT_EQ(section("Zwei_WQX")["KQuelle1"], "Zwei_WQX_(1)");
}

TEST_F(KombiWQuelle2Test, DesignStoredInTheFirstSource)
{
    struct Case {
        const char* name;
        int kind;
        unsigned probeLength, count, area, collectorLength;
        int type;
        unsigned flaeche, laenge, kreise;
        float abstand, innen;
        bool berechnet;
        const char* material;
    };
    // The last columns are what the source must hold afterwards. Three probes give an area of 75,
    // which is 25 each; type 3 switches the pipe to copper. The collector's spacing is area over
    // pipe length, 200 / 400 = 0.5. Air ignores the sizes passed in and stores 1 for area, length
    // and circuits, and kind 6 stores 0 for them.
    const Case cases[] = {
        {"probes", 0, 120, 3, 0, 0, 0, 75, 120, 3, 0.5f, 26.5f, true, "PE_(bib)"},
        {"probes, direct evaporation", 0, 120, 3, 0, 0, 3, 75, 120, 3, 0.5f, 26.5f, true, "Copper_(bib)"},
        {"collector", 1, 0, 0, 200, 400, 0, 200, 400, 4, 0.5f, 26.5f, true, "PE_(bib)"},
        {"air", 2, 120, 3, 200, 400, 0, 1, 1, 1, 0.5f, 26.5f, false, "PE_(bib)"},
        {"brine table", 4, 0, 2, 50, 0, 0, 50, 206, 2, 0.05f, 2.7f, false, "PE_(bib)"},
        {"kind 6", 6, 120, 3, 200, 400, 0, 0, 0, 0, 0.0f, 26.5f, false, "PE_(bib)"},
    };
    kontext.dimModus = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKombiWQuelle2 kombi;
        fill(kombi, "Kollektor_WQX");
        CWQuelle2* q = kombi.GetErsteWQuelle();
        // A value other than the 1 expected for probes, so that both the change and its absence
        // can be seen below.
        q->getWert(DID_AbsLageBodenIdx) = 2;
        kombi.SetDimDaten(c.kind, c.probeLength, c.count, 32.0f, c.area, c.collectorLength, 4, -3, 3.0f, 8.0f,
                          2.0f, c.type, 0, false);
        EXPECT_EQ(ganz(q, DID_QuellMediumIdx), c.kind);
        EXPECT_EQ(q->getWert(DID_WQuelleFlaeche).GetUIntVal(), c.flaeche);
        EXPECT_EQ(q->getWert(DID_WQuelleLaenge).GetUIntVal(), c.laenge);
        EXPECT_EQ(q->getWert(DID_SoleKreise).GetUIntVal(), c.kreise);
        EXPECT_FLOAT_EQ(zahl(q, DID_WQuelleAbstand), c.abstand);
        EXPECT_FLOAT_EQ(zahl(q, DID_RohrAussen), 32.0f);
        EXPECT_FLOAT_EQ(zahl(q, DID_RohrInnen), c.innen);
        EXPECT_EQ(q->getWert(DID_BerechneVolStrom).GetBoolVal(), c.berechnet);
        EXPECT_EQ(q->getWert(DID_AbsMaterial).GetStringVal(), QString(c.material));
        // The source computes the expected flow from the same three numbers, so this checks that
        // they are passed on, not the formula itself.
        EXPECT_FLOAT_EQ(zahl(q, DID_VolStrom), q->MinVolStromSole2(3.0f, 8.0f, 2.0f));
        EXPECT_EQ(q->getWert(DID_SondenReihe).GetUIntVal(), 1u);
        EXPECT_EQ(ganz(q, DID_BetrWeiseIdx), 4);
        EXPECT_EQ(ganz(q, DID_DimPunktTemp), -3);
        // Probes lie in moist soil of no orientation.
        const bool sonde = c.kind == 0 || c.kind == 6;
        EXPECT_EQ(ganz(q, DID_AbsLageBodenIdx), sonde ? 1 : 2);
        EXPECT_EQ(ganz(q, DID_AbsRichtungIdx), sonde ? 0 : 1);
        // Nothing is written without save.
        EXPECT_EQ(section("Kollektor_WQX_(1)")["QuellMediumIdx"], "1");
        // Puts the stored values back, so nothing of this design is left when the next case fills
        // the same record.
        kombi.ResetWerte();
    }

    CKombiWQuelle2 kombi;
    fill(kombi, "Kollektor_WQX");
    // The last argument asks for saving, so the stored kind changes from 1 to 0 without a call to
    // SaveWerte.
    kombi.SetDimDaten(0, 120, 3, 32.0f, 0, 0, 1, -5, 3.0f, 8.0f, 2.0f, 0, 0, true);
    EXPECT_EQ(section("Kollektor_WQX_(1)")["QuellMediumIdx"], "0");
    EXPECT_EQ(section("Kollektor_WQX_(1)")["WQuelleLänge"], "120");

    fehlschlag([&] { kombi.SetDimDaten(7, 120, 3, 32.0f, 0, 0, 1, -5, 3.0f, 8.0f, 2.0f, 0, 0, false); },
               {"Switch constant wrong\n(CKombiWQuelle2::SetDimDaten)"});
    // Counts and a diameter beyond what the source's values hold.
    for (const auto& [kind, count, d] : {std::tuple{0, 200000000u, 32.0f}, std::tuple{4, 50000000u, 32.0f},
                                         std::tuple{1, 0u, 1e30f}, std::tuple{1, 0u, NAN}}) {
        SCOPED_TRACE(kind);
        // Structured bindings cannot be captured directly in C++17, hence the copies made in the
        // capture list. The counts overflow 32 bits once multiplied: 200000000 x 25 is 5000000000,
        // above the limit of 4294967295.
        fehlschlag(
            [&, kind = kind, count = count, d = d] {
                kombi.SetDimDaten(kind, 120, count, d, 200, 400, 1, -5, 3.0f, 8.0f, 2.0f, 0, 0, false);
            },
            {"Required data missing or data wrong\n(CKombiWQuelle2::SetDimDaten)"});
    }
    // A collector without pipe has no laying distance.
    fehlschlag([&] { kombi.SetDimDaten(1, 0, 0, 32.0f, 200, 0, 1, -5, 3.0f, 8.0f, 2.0f, 0, 0, false); },
               {"Required data missing or data wrong\n(CKombiWQuelle2::SetDimDaten)"});
    // The arguments match the design stored successfully above apart from the save flag, so the
    // refusal comes from the mode.
    kontext.dimModus = false;
    fehlschlag([&] { kombi.SetDimDaten(0, 120, 3, 32.0f, 0, 0, 1, -5, 3.0f, 8.0f, 2.0f, 0, 0, false); },
               {"Program not in design mode!\n(CKombiWQuelle2::SetDimDaten)"});
}

} // namespace
