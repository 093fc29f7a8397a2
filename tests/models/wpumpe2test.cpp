/*
 * Tests the heat pump model from loading to saving: its values and report texts, its errors, the
 * fit to a heat source, the design search and the performance table. Most tests load a named heat
 * pump and compare what it returns; for a failure they announce the message box before the call
 * that raises it. Values are held per section by the shared CTsmdatenProvider, so a test that must
 * see what is really read or stored empties it first. The design search is static and works on a
 * section name, without a loaded object.
 */
#include "wpumpetestutil.h"

namespace {

// The report value as text, numbers in their shortest form.
QString text(const CTsmVariant& v)
{
    if (v.IsString())
        return static_cast<CTsmString>(v);
    if (v.IsInt())
        return QString::number(v.GetIntVal());
    if (v.IsUInt())
        return QString::number(v.GetUIntVal());
    if (v.IsFloat())
        return QString::number(v.GetFloatVal());
    return QStringLiteral("?");
}

TEST_F(WPumpeTest, InitReplacesAMissingHeatExchangerLossAndKeepsAGivenOne)
{
    auto sole = load(kSole);
    EXPECT_EQ(sole->getWert(DID_ZKWTverlust).GetUIntVal(), 3u);
    EXPECT_EQ(load(kLuft)->getWert(DID_ZKWTverlust).GetUIntVal(), 5u);
    EXPECT_EQ(sole->GetAnzahl(), 1u);
    int rows = 0;
    // Empty slots of the table are null pointers, so the filled rows have to be counted; the size
    // is 12 either way.
    for (int i = 0; i < sole->GetLeistDaten().GetSize(); ++i)
        rows += sole->GetLeistDaten()[i] != nullptr;
    EXPECT_EQ(sole->GetLeistDaten().GetSize(), 12);
    EXPECT_EQ(rows, 3);
    sole->DeleteLeistDaten();
    EXPECT_EQ(sole->GetLeistDaten().GetSize(), 12);
    EXPECT_EQ(sole->GetLeistDaten()[0], nullptr);

    CWPumpe2 wp;
    CTsmwerteListe leer(CTsmString(u"Leer"));
    testUi().expectBox(fw::IDOK, "CWPumpe2::init(1)");
    testUi().expectBox(fw::IDOK, "(Leer)");
    EXPECT_THROW(wp.init(leer), fw::UserException);
    EXPECT_FALSE(wp.istInitialisiert());
}

TEST_F(WPumpeTest, MaximumFlowTemperatureIsRecomputedAtTheRatingSourceTemperature)
{
    struct Case {
        const char16_t* wp;
        unsigned int mvt;
        int apq;
    };
    // The rating source temperature depends on the type: 0 °C for brine, 2 for air, 10 for water,
    // -1 for direct evaporation and 20 for exhaust air.
    const Case cases[] = {
        {kSole, 62, 0}, {kLuft, 58, 2}, {kWasser, 60, 10}, {kDirekt, 60, -1}, {kAbluft, 55, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.wp).toStdString());
        auto wp = load(c.wp);
        EXPECT_EQ(wp->getWert(DID_MaxVorlaufTemp).GetUIntVal(), c.mvt);
        EXPECT_EQ(wp->getAPQ(), c.apq);
        EXPECT_EQ(wp->getAPV(), 35.0f);
    }
    auto sole = load(kSole);
    // Interpolated between rows: from 62 at 0 °C the limit falls by 0.4 per degree to 61 at -2.5,
    // and rises by 0.6 per degree to 63.2 at 2.
    EXPECT_NEAR(sole->getMVT(-2.5f), 61.0f, 1e-4f);
    EXPECT_NEAR(sole->getMVT(2), 63.2f, 1e-4f);
    // Too few valid rows to recompute it.
    auto einzeln = load(kEinzeln);
    // Loading such a heat pump succeeds; the recomputation runs, and fails, when the value is
    // asked for.
    testUi().expectBox(fw::IDOK, "Not enough heat pump performance data available");
    EXPECT_THROW(einzeln->getWert(DID_MaxVorlaufTemp), fw::UserException);
}

TEST_F(WPumpeTest, ReportValuesByTypeWithPlaceholdersWhereTheyDoNotApply)
{
    struct Case {
        const char16_t* wp;
        int id;
        QString expected;
    };
    // Two dashes stand where a value does not apply to the type. Numbers are compared as text, so
    // both kinds fit one table.
    const Case cases[] = {
        {kDirekt, 391, "-1"},
        {kDirekt, 395, "--"},
        {kDirekt, 382, "--"},
        {kDirekt, 389, "--"},
        {kWasser, 390, "--"},
        {kLuft, 390, "-20"},
        {kLuft, 395, "Fan"},
        {kSole, 395, "Brine circ. pump"},
        {kWasser, 395, "Water circ. pump"},
        {kAbluft, 395, "Fan"},
        {kSole, 392, "35"},
        {kSole, 382, "80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 value %2").arg(QString::fromUtf16(c.wp)).arg(c.id).toStdString());
        auto wp = load(c.wp);
        CTsmVariant out;
        wp->GetWPumpeReportDaten(c.id, out);
        EXPECT_EQ(text(out), c.expected);
    }
    auto sole = load(kSole);
    sole->SetAnzahl(2);
    CTsmVariant out;
    sole->GetWPumpeReportDaten(DID_THL, out);
    EXPECT_NEAR(static_cast<float>(out), 16.0f, 1e-4f);
    sole->GetWPumpeReportDaten(DID_ELL, out);
    EXPECT_NEAR(static_cast<float>(out), 3.6f, 1e-4f);
}

TEST_F(WPumpeTest, UnknownTypeAndUninitialisedModelFailWithTheirErrors)
{
    // A heat pump of this type loads without an error; the queries that depend on the type then
    // fail one by one.
    auto typ7 = load(kTyp7);
    testUi().expectBox(fw::IDOK, "(CWPumpe2::getAPQ)");
    EXPECT_THROW(typ7->getAPQ(), fw::UserException);
    testUi().expectBox(fw::IDOK, "(CWPumpe2::getQFN)");
    EXPECT_THROW(typ7->getQFN(), fw::UserException);
    testUi().expectBox(fw::IDOK, "(CWPumpe2::getQuellenMedium())");
    EXPECT_THROW(typ7->GetQuellenMediumIdx(), fw::UserException);

    CWPumpe2 wp;
    struct Case {
        const char* detail;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"(CWPumpe2::getMVT)", [&] { wp.getMVT(0); }},
        {"(CWPumpe2::SetAnzahl)", [&] { wp.SetAnzahl(2); }},
        {"(CWPumpe2::GetLeistDaten)", [&] { wp.GetLeistDaten(); }},
        {"(CWPumpe2::getTHL)", [&] { wp.getTHL(); }},
        {"(CWPumpe2::GetWPumpeReportDaten(v))",
         [&] {
             CTsmVariant v;
             wp.GetWPumpeReportDaten(DID_APQ, v);
         }},
    };
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDOK, c.detail);
        EXPECT_THROW(c.call(), fw::UserException) << c.detail;
    }
    auto sole = load(kSole);
    testUi().expectBox(fw::IDOK, "(CWPumpe2::SetAnzahl)");
    EXPECT_THROW(sole->SetAnzahl(0), fw::UserException);
    // The refused 0 is not stored: the count keeps its earlier value.
    EXPECT_EQ(sole->GetAnzahl(), 1u);
}

TEST_F(WPumpeTest, HeatPumpTypesFitTheirHeatSources)
{
    struct Case {
        const char16_t* wp;
        int kind1, kind2;
        bool fits;
    };
    // With two sources both must suit the type: brine takes 4 with 6, but not 0 with 3. A second
    // value of -2 or -5 adds no condition in these cases, so the first one decides.
    const Case cases[] = {
        {kDirekt, 0, -2, true}, {kDirekt, 1, -2, true},  {kDirekt, 0, 1, true},   {kDirekt, 1, 0, true},
        {kDirekt, 0, 4, false}, {kDirekt, 6, -2, false}, {kDirekt, 2, -2, false}, {kDirekt, 0, 5, false},
        {kSole, 4, 6, true},    {kSole, 0, 1, true},     {kSole, 0, 3, false},    {kLuft, 2, -2, true},
        {kLuft, 2, -5, true},   {kWasser, 3, -2, true},  {kAbluft, 5, -2, true},  {kAbluft, 2, -2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("%1 %2/%3").arg(QString::fromUtf16(c.wp)).arg(c.kind1).arg(c.kind2).toStdString());
        EXPECT_EQ(load(c.wp)->PasstZuQuellenMedium(c.kind1, c.kind2), c.fits);
    }
    auto luft = load(kLuft);
    for (auto [k1, k2, detail] :
         {std::tuple{2, -1, "PasstZuQuellenMedium2"}, std::tuple{2, 7, "PasstZuQuellenMedium2"},
          std::tuple{7, -2, "PasstZuQuellenMedium1"}}) {
        // These values do not throw: after two boxes the answer is simply false.
        testUi().expectBox(fw::IDOK, detail);
        testUi().expectBox(fw::IDOK, "Test could not be done");
        EXPECT_FALSE(luft->PasstZuQuellenMedium(k1, k2));
    }
}

TEST_F(WPumpeTest, DesignSearchTestsTypeTemperaturesAndOutput)
{
    struct Case {
        const char* what;
        const char16_t* wp;
        int type;
        float minAussen;
        bool ohneVorlauf;
        int betriebsweise;
        bool biv;
        float bivTemp, quellTemp, bivVorlauf, vorlauf, heizbedarf;
        bool ohneTests;
        bool fits;
        float leistung;
    };
    // Type -1 accepts an offered heat pump without the flow and output tests, as 99 at 70 °C
    // shows. Otherwise a failed temperature test leaves the output at 0, such as a flow of 63
    // above the 62 of kSole. Too little output is still reported, 8.0 against a demand of 8.5. At
    // a bivalence temperature of -7 °C air may reach a flow of 55 but not 56, yet its output is
    // the 8.0 of the source temperature 2 °C.
    const Case cases[] = {
        {"any type", kWasser, -1, -12, false, 0, false, 0, 10, 0, 70, 99, false, true, 0},
        {"not offered", kDirekt, -1, -12, false, 0, false, 0, 0, 0, 35, 1, false, false, 0},
        {"other type", kSole, 1, -12, false, 0, false, 0, 0, 0, 35, 1, false, false, 0},
        {"tests skipped", kSole, 0, -12, false, 0, false, 0, 0, 0, 70, 99, true, true, 0},
        {"enough output", kSole, 0, -12, false, 0, false, 0, 0, 0, 35, 7.5f, false, true, 8.0f},
        {"too little output", kSole, 0, -12, false, 0, false, 0, 0, 0, 35, 8.5f, false, false, 8.0f},
        {"flow too high", kSole, 0, -12, false, 0, false, 0, 0, 0, 63, 1, false, false, 0},
        {"flow test skipped", kSole, 0, -12, true, 0, false, 0, 0, 0, 63, 1, false, true,
         8.0f - 0.6f * 28 / 15},
        {"monovalent mode, bivalent flow", kSole, 0, -12, false, 1, false, 0, 0, 63, 35, 1, false, false, 0},
        {"too cold for air", kLuft, 1, -21, false, 0, false, 0, 2, 0, 35, 1, false, false, 0},
        {"bivalence too cold", kLuft, 1, -12, false, 0, true, -21, 2, 35, 35, 1, false, false, 0},
        {"air at bivalence", kLuft, 1, -12, false, 0, true, -7, 2, 55, 35, 1, false, true, 8.0f},
        {"air flow at bivalence", kLuft, 1, -12, false, 0, true, -7, 2, 56, 35, 1, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects -1, so the zeros prove that a rejected search writes the output too.
        float leistung = -1;
        EXPECT_EQ(CWPumpe2::PasstZuDimDaten(CTsmString(c.wp), leistung, c.type, 0, c.minAussen, c.ohneVorlauf,
                                            c.betriebsweise, c.biv, c.bivTemp, c.quellTemp, c.bivVorlauf,
                                            c.vorlauf, c.vorlauf - 7, c.heizbedarf, 0, -1, c.ohneTests),
                  c.fits);
        EXPECT_NEAR(leistung, c.leistung, 1e-4f);
    }
}

// The design test reads the values it tests and no others; a heat pump filled afterwards has every
// value of its section.
TEST_F(WPumpeTest, TheDesignTestReadsOnlyWhatItTests)
{
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    // Drops values that earlier loads may have left in the shared provider; they would be counted
    // below.
    provider.freeWerteListen();
    float leistung = 0;
    ASSERT_TRUE(CWPumpe2::PasstZuDimDaten(CTsmString(kSole), leistung, 0, 0, -12, false, 0, false, 0, 0, 0,
                                          35, 28, 7.5f, 0, -1, false));
    // The list is now partly filled. The load further down must complete this same list; taking it
    // as finished would leave values such as the price unread.
    EXPECT_EQ(provider.getWerte(CTsmString(kSole)).GetCount(), 9);
    CWordArray ids;
    CWPumpe2().GetDatenIDs(ids);
    auto sole = load(kSole);
    EXPECT_EQ(provider.getWerte(CTsmString(kSole)).GetCount(), ids.size());
    EXPECT_EQ(sole->getWert(DID_WPpreis).GetUIntVal(), 9800u);
}

TEST_F(WPumpeTest, SaveAsWritesUnderTheNewNameAndStaysBound)
{
    auto sole = load(kSole);
    testUi().expectBox(fw::IDOK, "(CWPumpe2::SaveAs)");
    EXPECT_THROW(sole->SaveAs(CTsmString()), fw::UserException);

    // getWert returns a reference to the held value, so this assignment changes what SaveAs
    // writes.
    sole->getWert(DID_WPpreis) = 12345u;
    sole->SaveAs(CTsmString(u"Kopie"));
    EXPECT_EQ(sole->getName(), CTsmString(kSole));
    CTsmString text;
    IGlobal::ReadIniString(CTsmString(u"Kopie"), CTsmString(u"LeistDaten1"), text, CTsmString());
    // The COPs come first, then the other fields in their declared order. The table has three
    // rows, numbered from 0, and the empty slot 3 is not written, so reading it returns the
    // default.
    EXPECT_EQ(text, QStringLiteral("4.444#3.083#0#8.000#7.400#1.800#2.400#6.200#5.000#50#62#0#"));
    IGlobal::ReadIniString(CTsmString(u"Kopie"), CTsmString(u"LeistDaten3"), text, CTsmString(u"none"));
    EXPECT_EQ(text, QStringLiteral("none"));
    // Forces the copy to be read from storage and not from values still held in memory.
    CTsmdatenProvider::get().freeWerteListen();
    auto kopie = load(u"Kopie");
    EXPECT_EQ(kopie->getWert(DID_WPpreis).GetUIntVal(), 12345u);
    EXPECT_EQ(kopie->getWert(DID_MaxVorlaufTemp).GetUIntVal(), 62u);

    // An uninitialised model saves nothing.
    CWPumpe2 leer;
    // Unlike the empty name above, this raises neither a box nor an exception.
    leer.SaveAs(CTsmString(u"Nichts"));
    IGlobal::ReadIniString(CTsmString(u"Nichts"), CTsmString(u"LeistDaten0"), text, CTsmString(u"none"));
    EXPECT_EQ(text, QStringLiteral("none"));
}

TEST_F(WPumpeTest, SavedRowsAreReloadedEvenWhenTooFew)
{
    auto sole = load(kSole);
    CWPDatenArray rows;
    rows.Add(std::make_unique<CWPLeistDaten>(0, 8.5f, 7.9f, 1.9f, 2.5f, 6.6f, 5.4f, 50, 61, 8.5f / 1.9f,
                                             7.9f / 2.5f, 0));
    // The box appears, but no exception leaves SaveLeistDaten, and the new row is in place
    // afterwards.
    testUi().expectBox(fw::IDOK, "Not enough heat pump performance data available");
    // The maximum flow temperature of the old table is the reload's default; then it is
    // recomputed from a table that now has too few rows.
    sole->SaveLeistDaten(rows);
    // The heat pump holds its own rows by now, so emptying the source array must not affect it.
    rows.RemoveAll();
    ASSERT_NE(sole->GetLeistDaten()[0], nullptr);
    EXPECT_NEAR(sole->GetLeistDaten()[0]->m_fHeizLeist35, 8.5f, 1e-4f);
    // Slot 1 held a row of the old table; the reload leaves no old row behind in a slot that the
    // new table does not fill.
    EXPECT_EQ(sole->GetLeistDaten()[1], nullptr);
}

} // namespace
