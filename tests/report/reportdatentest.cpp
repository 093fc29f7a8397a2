#include "reportfixture.h"

#include <app/frame/befehlsids.h>
#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <app/services/pv.h>
#include <app/services/solar.h>

#include <QFileInfo>
#include <QImage>

#include <cmath>

namespace {

TEST(ReportSammlerTest, EveryIdReachesTheCollectorOfItsSection)
{
    using S = CKorvexDoc::ReportSammler;
    const S leer = &CKorvexDoc::ReportDatenLeer;
    struct Case {
        unsigned int id;
        unsigned int bereich;
        S sammler;
    };
    const Case cases[] = {
        {1, 0, leer},
        {2, 9, &CKorvexDoc::ReportDatenErdluft},
        {7, 9, &CKorvexDoc::ReportDatenErdluft},
        {8, 0, leer},
        {11, 7, &CKorvexDoc::ReportDatenSolar},
        {59, 7, &CKorvexDoc::ReportDatenSolar},
        {60, 0, leer},
        {66, 12, leer},
        {113, 12, leer},
        {114, 0, leer},
        {121, 13, nullptr},
        {135, 13, nullptr},
        {136, 0, leer},
        {141, 10, &CKorvexDoc::ReportDatenSystem},
        {146, 10, &CKorvexDoc::ReportDatenSystem},
        {147, 0, leer},
        {151, 10, &CKorvexDoc::ReportDatenSystem},
        {165, 10, &CKorvexDoc::ReportDatenSystem},
        {166, 0, leer},
        {171, 1, &CKorvexDoc::ReportDatenHaus},
        {257, 1, &CKorvexDoc::ReportDatenHaus},
        {258, 0, leer},
        {261, 3, &CKorvexDoc::ReportDatenWQuelle1},
        {318, 3, &CKorvexDoc::ReportDatenWQuelle1},
        {319, 0, leer},
        {321, 4, &CKorvexDoc::ReportDatenWQuelle2},
        {378, 4, &CKorvexDoc::ReportDatenWQuelle2},
        {379, 0, leer},
        {381, 2, &CKorvexDoc::ReportDatenWPumpe},
        {420, 2, &CKorvexDoc::ReportDatenWPumpe},
        {421, 0, leer},
        {426, 5, &CKorvexDoc::ReportDatenTarif},
        {453, 5, &CKorvexDoc::ReportDatenTarif},
        {454, 0, leer},
        {456, 6, &CKorvexDoc::ReportDatenProjekt},
        {548, 6, &CKorvexDoc::ReportDatenProjekt},
        {549, 0, leer},
        {556, 8, &CKorvexDoc::ReportDatenJahr},
        {655, 8, &CKorvexDoc::ReportDatenJahr},
        {656, 0, leer},
        {661, 10, &CKorvexDoc::ReportDatenSystem},
        {701, 10, &CKorvexDoc::ReportDatenSystem},
        {702, 0, leer},
        {711, 11, &CKorvexDoc::ReportDatenMonate},
        {1143, 11, &CKorvexDoc::ReportDatenMonate},
        {1144, 0, leer},
        {1155, 15, leer},
        {1166, 15, leer},
        {1167, 0, leer},
        {1173, 14, &CKorvexDoc::ReportDatenWerte},
        {1209, 14, &CKorvexDoc::ReportDatenWerte},
        {1210, 0, leer},
        {1216, 17, leer},
        {1218, 17, leer},
        {1219, 0, leer},
        {1224, 10, &CKorvexDoc::ReportDatenSystem},
        {1225, 0, leer},
        {1256, 16, &CKorvexDoc::ReportDatenOptionen},
        {1363, 16, &CKorvexDoc::ReportDatenOptionen},
        {1364, 0, leer},
        {1396, 20, &CKorvexDoc::ReportDatenPv},
        {1418, 20, &CKorvexDoc::ReportDatenPv},
        {1419, 0, leer},
        {1999, 0, leer},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDatenBereich(c.id), c.bereich) << c.id;
        EXPECT_TRUE(CKorvexDoc::GetReportSammler(GetDatenBereich(c.id)) == c.sammler) << c.id;
    }
    EXPECT_TRUE(CKorvexDoc::GetReportSammler(18) == nullptr);
}

// The placeholder texts told apart: "not available" and "no cost value".
const QString kNA = QStringLiteral("2|n/a");
const QString kNC = QStringLiteral("2|no cost");

class ReportDatenTest : public ReportFixture {
protected:
    // Starts the program with the project; the two placeholder texts get words of their own.
    void oeffneMit(const QString& projekt)
    {
        doc = starteMit(projekt);
        ASSERT_NE(doc, nullptr);
        CResManager::setEntry(5693, CTsmString(u"n/a"));
        CResManager::setEntry(3804, CTsmString(u"no cost"));
        InitGlobaleTexte();
        modul->setValue(152, true, TSM_VALUE_STRING, 0, QStringLiteral("/vorlagen/projekt.htm"));
    }
    // Makes the report asking for the ids; their answers.
    QMap<unsigned int, QString> frage(const std::vector<uint32_t>& ids)
    {
        modul->setRequests(ids, 100);
        EXPECT_TRUE(fw::CommandRegistry::instance().execute(ID_REPORT_ERSTELLEN));
        return antworten();
    }
    void speichere(TKorvexDatenID id, const CTsmVariant& wert) { doc->GetProjekt().SaveWert(id, wert, 1); }
    static unsigned int zahl(const QString& antwort) { return antwort.section(u'|', 1).toUInt(); }
    // The module's record holds a text of several lines line by line.
    static QString ersteZeile(unsigned int textId)
    {
        return CTsmString::languageText(textId).section(u'\n', 0, 0);
    }

    CKorvexDoc* doc = nullptr;
};

TEST_F(ReportDatenTest, CollectorsAnswerTheirIdsAndTellMissingFromNotApplying)
{
    oeffneMit(kSonden);
    CTsmwert logo = m_app->GetBenutzerDaten(DID_BenLogo);
    const QString tarif440 = doc->GetTarif().getWert(DID_SZWoEnde).GetBoolVal() ? "0" : "1";
    const int nachheiz = doc->GetWawaNachheizTemp(-1, 0, -1);
    const unsigned int soll = doc->GetHaus().getWert(DID_WWSollTemp).GetUIntVal();
    CTsmString bild;
    doc->GetKlimaortBild(bild);
    struct Case {
        unsigned int id;
        QString antwort;
    };
    const Case cases[] = {
        // Modules that are not there.
        {2, "2|V ?"},
        {3, kNC},
        {11, "2|V ?"},
        {12, kNC},
        {1396, "2|V ?"},
        {1397, kNC},
        // House, heat pump, heat source, tariff and project.
        {193, QStringLiteral("5|%1").arg(soll > static_cast<unsigned int>(nachheiz) ? 1 : 0)},
        {413, "0|0"},
        {295, "2|" + kSonden + "_WQX_(1)"},
        {321, kNA},
        {309, "4|2"},
        {435, "2|EUR"},
        {436, "2|Msg: 0"},
        {438, "2|EUR / year"},
        {440, "5|" + tarif440},
        {465, kNA},
        {475, "2|Wood heating"},
        {480, "2|" + kSonden},
        {483, "2|with heat pump"},
        // System values: the module's own, the user's logo twice.
        {152, "2|/vorlagen/projekt.htm"},
        {679, "2|" + logo.GetStringVal()},
        {686, "2|" + logo.GetStringVal()},
        {694, "6|15"},
        {1143, "2|" + bild},
        // Not applying: cooling, exhaust air, another heat-pump type; the empty report record.
        {587, "0|0"},
        {643, kNA},
        {1181, kNA},
        {1173, "0|0"},
        // Months: solar destinations without a solar system, climate temperatures.
        {747, kNA},
        {795, kNA},
    };
    std::vector<uint32_t> ids;
    for (const auto& c : cases)
        ids.push_back(c.id);
    const auto antwort = frage(ids);
    for (const auto& c : cases)
        EXPECT_EQ(antwort.value(c.id), c.antwort) << c.id;

    // The design test passed, so the extractions lie within their limits.
    const TKorvexDatenID entzug[] = {DID_EntzugMomentan, DID_EntzugJahr, DID_EntzugJahrSolar,
                                     DID_GrenzeEntzugMomentan, DID_GrenzeEntzugJahr};
    const auto test = frage(std::vector<uint32_t>(std::begin(entzug), std::end(entzug)));
    for (TKorvexDatenID id : entzug)
        ASSERT_TRUE(test.value(id).startsWith("1|")) << id;
    const auto wert = [&](TKorvexDatenID id) { return test.value(id).section(u'|', 1).toFloat(); };
    EXPECT_GT(wert(DID_EntzugMomentan), 0.0f);
    EXPECT_LE(wert(DID_EntzugMomentan), wert(DID_GrenzeEntzugMomentan));
    EXPECT_LE(wert(DID_EntzugJahr), wert(DID_GrenzeEntzugJahr));

    // Losses above what the heat pump reaches leave a limit below 0, which every set
    // temperature exceeds.
    doc->GetHaus().getWert(DID_WWTVerluste) = 200u;
    ASSERT_LT(doc->GetWawaNachheizTemp(-1, 0, -1), 0);
    EXPECT_EQ(frage({193}).value(193), "5|1");
    // Hot water not made by the heat pump: no reheating figure.
    doc->GetHaus().getWert(DID_WWmitWP) = 2;
    EXPECT_EQ(frage({193}).value(193), kNA);
}

// The pictures of the results, the heat pump's table and the comparisons are written beside the report that
// the module names; each answer is its picture's file name. A single source has no second chart, and the
// second economic chart is never written.
TEST_F(ReportDatenTest, PicturesBesideTheReport)
{
    oeffneMit(kSonden);
    modul->setValue(153, true, TSM_VALUE_STRING, 0, pfad(QStringLiteral("Bericht.doc")));
    const auto antwort = frage({667, 668, 669, 670, 683, 671, 672, 685});
    struct Case {
        unsigned int id;
        const char* datei;
    };
    const Case cases[] = {{667, "Bericht_picH.bmp"}, {668, "Bericht_picH.bmp"}, {669, "Bericht_picQ1.bmp"},
                          {670, "Bericht_picP.bmp"}, {671, "Bericht_picV.bmp"}, {672, "Bericht_picW.bmp"}};
    for (const Case& c : cases) {
        EXPECT_EQ(antwort.value(c.id), QStringLiteral("2|") + QString::fromLatin1(c.datei)) << c.id;
        EXPECT_FALSE(QImage(pfad(QString::fromLatin1(c.datei))).isNull()) << c.id;
    }
    EXPECT_EQ(antwort.value(683), "0|0");
    EXPECT_EQ(antwort.value(685), "0|0");
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("Bericht_picQ2.bmp"))));
}

TEST_F(ReportDatenTest, TheExpenditureFactorOrWhyThereIsNone)
{
    oeffneMit(kSonden);
    // Without losses of the hot water the factor cannot be given; with them it is the primary
    // energy of a brine heat pump per unit of useful heat.
    EXPECT_EQ(frage({584}).value(584), "2|" + ersteZeile(5641));
    doc->GetHaus().getWert(DID_ZIV) = 600u;
    auto antwort = frage({584, 654, 313, 298});
    ASSERT_TRUE(antwort.value(584).startsWith("1|")) << antwort.value(584).toStdString();
    EXPECT_EQ(antwort.value(654), antwort.value(584));
    const float faktor = antwort.value(584).section(u'|', 1).toFloat();
    EXPECT_GT(faktor, 0.4f);
    EXPECT_LT(faktor, 1.0f);
    doc->GetHaus().getWert(DID_WWmitWP) = 0;
    EXPECT_EQ(frage({584}).value(584), "2|" + ersteZeile(5640));
}

TEST_F(ReportDatenTest, WaterAndAirSourcesHaveNoDesignTest)
{
    oeffneMit(kWasser);
    const auto antwort = frage({309, 313, 317, 298, 308});
    EXPECT_EQ(antwort.value(309), "4|0");
    for (unsigned int id : {313u, 317u, 298u, 308u})
        EXPECT_EQ(antwort.value(id), kNA) << id;
}

TEST_F(ReportDatenTest, ASecondCarrierWithoutEfficiencyLeavesTheHeatPumpsCostsOpen)
{
    // The air heat pump runs bivalent with gas, the third operating-cost pair.
    oeffneMit(kLuft);
    const std::vector<uint32_t> ids{959, 976, 1127, 566, 568, 583};
    auto antwort = frage(ids);
    for (unsigned int id : ids)
        EXPECT_TRUE(antwort.value(id).startsWith("3|")) << id;
    SBetriebsKosten paare[6];
    doc->GetProjekt().GetBKostenDaten(paare);
    paare[2].wirkungsgrad = 0;
    doc->SetBKostenDaten(paare);
    antwort = frage(ids);
    for (unsigned int id : ids)
        EXPECT_EQ(antwort.value(id), kNC) << id;
}

TEST_F(ReportDatenTest, CostsOfASystemLeftOutOfTheComparisonAreNotGiven)
{
    oeffneMit(kSonden);
    // Oil is the second flag of the display order.
    speichere(DID_HeizsystemJN, CTsmVariant(CTsmString(u"101111")));
    const auto antwort = frage({967, 836, 843, 624, 627, 1024, 940, 941, 949, 969, 959});
    for (unsigned int id : {967u, 836u, 843u, 624u, 627u, 1024u, 940u})
        EXPECT_EQ(antwort.value(id), kNC) << id;
    EXPECT_EQ(antwort.value(941), "0|0");
    EXPECT_EQ(antwort.value(949), "1|30.000000");
    EXPECT_TRUE(antwort.value(969).startsWith("3|"));
    EXPECT_TRUE(antwort.value(959).startsWith("3|"));
}

TEST_F(ReportDatenTest, YearlyCostsAverageTheComparisonPeriodAndKeepTheirSign)
{
    oeffneMit(kSonden);
    // Oil costs nothing a kWh, nor does the electricity of its pumps, and prices do not rise; its
    // additional costs are 173 a year, 123 of them maintenance.
    SBetriebsKosten preise[6];
    doc->GetProjekt().GetBKostenDaten(preise);
    preise[0].preis = preise[1].preis = 0.0f;
    doc->SetBKostenDaten(preise);
    speichere(DID_Steigerung, CTsmVariant(0.0f));
    const int32_t oel[7] = {50, 0, 123, 0, 0, 0, 0};
    doc->GetProjekt().SetZusatzKosten(1, oel);

    auto antwort = frage({959, 967, 984, 1127, 1130, 624, 968, 1131});
    EXPECT_EQ(antwort.value(967), "3|173");
    // Without its additional costs oil would cost nothing: the maintenance is the least.
    EXPECT_EQ(antwort.value(984), "3|123");
    // Without a rise of prices the average of the period is the first year.
    EXPECT_EQ(antwort.value(1127), antwort.value(959));
    EXPECT_EQ(antwort.value(1130), antwort.value(967));
    // The heat pump is dearer than oil: the difference is below 0.
    ASSERT_TRUE(antwort.value(959).startsWith("3|"));
    const int wp = static_cast<int>(zahl(antwort.value(959)));
    ASSERT_GT(wp, 173);
    EXPECT_EQ(antwort.value(624), QStringLiteral("4|%1").arg(173 - wp));
    // Ids of no heating system have no efficiency: no cost value.
    EXPECT_EQ(antwort.value(968), kNC);
    EXPECT_EQ(antwort.value(1131), kNC);

    // Oil without efficiency, and a comparison period of 0 years: no cost value.
    SBetriebsKosten paare[6];
    doc->GetProjekt().GetBKostenDaten(paare);
    paare[1].wirkungsgrad = 0;
    doc->SetBKostenDaten(paare);
    speichere(DID_VergleichJahre, CTsmVariant(0u));
    antwort = frage({967, 984, 1127, 1130, 624});
    for (unsigned int id : {967u, 984u, 1127u, 1130u, 624u})
        EXPECT_EQ(antwort.value(id), kNC) << id;
}

TEST_F(ReportDatenTest, InvestmentCostsAndTheirAnnuity)
{
    oeffneMit(kLuft);
    // Heat delivery, source, unit, the gas boiler and connection, and the heat pump's buffers.
    unsigned int paare[14][2] = {};
    paare[0][0] = 5000, paare[0][1] = 30;
    paare[1][0] = 10000, paare[1][1] = 50;
    paare[2][0] = 8000, paare[2][1] = 20;
    paare[5][0] = 3000, paare[5][1] = 15;
    paare[6][0] = 1500, paare[6][1] = 50;
    paare[12][0] = 2000, paare[12][1] = 20;
    paare[13][0] = 77, paare[13][1] = 13;
    doc->GetProjekt().SetInvestKosten(paare);
    speichere(DID_VergleichJahre, CTsmVariant(20u));
    // The heat pump's components and, in its bivalent mode, the gas boiler without heat delivery
    // and buffers.
    const double wp = 5000.0 / 30 + 10000.0 / 50 + 8000.0 / 20 + 2000.0 / 20;
    const double gas = 3000.0 / 15 + 1500.0 / 50;
    struct Case {
        float zins;
        double faktor; // n × a
    };
    const double q = std::pow(1.05, 20);
    const Case cases[] = {{0.0f, 1.0}, {5.0f, 20 * 0.05 * q / (q - 1.0)}};
    for (const auto& c : cases) {
        speichere(DID_Zinssatz, CTsmVariant(c.zins));
        const auto antwort = frage({1021, 1026, 1036, 1041, 1051, 1127, 1081, 1094, 1104, 1117, 1095, 1118});
        EXPECT_EQ(antwort.value(1021), "3|29500");
        EXPECT_EQ(antwort.value(1026), "3|4500");
        EXPECT_EQ(antwort.value(1036),
                  QStringLiteral("3|%1").arg(std::trunc(c.faktor * wp) + std::trunc(c.faktor * gas)))
            << c.zins;
        EXPECT_EQ(zahl(antwort.value(1051)), zahl(antwort.value(1036)) + zahl(antwort.value(1127)));
        EXPECT_EQ(antwort.value(1081), "3|5000");
        EXPECT_EQ(antwort.value(1094), "3|77");
        EXPECT_EQ(antwort.value(1104), "3|30");
        EXPECT_EQ(antwort.value(1117), "3|13");
        // Beyond the fourteen pairs: empty.
        EXPECT_EQ(antwort.value(1095), "0|0");
        EXPECT_EQ(antwort.value(1118), "0|0");
    }
}

} // namespace

// Availability of the values that depend on the modules and on the project's choices.
class ReportVerfuegbarTest : public ReportFixture, public testing::WithParamInterface<bool> {};

TEST_P(ReportVerfuegbarTest, ValuesApplyAsTheProjectAndItsModulesSay)
{
    const bool module = GetParam();
    if (!module) {
        modul.reset();
        QFile::remove(pfad(QStringLiteral("tsmreport.so")));
    }
    CKorvexDoc* doc = starteMit(kSonden);
    ASSERT_NE(doc, nullptr);
    // The solar and photovoltaic modules come after the project is open: it keeps its records.
    std::unique_ptr<modtest::Standin> solar, pv;
    if (module) {
        solar = std::make_unique<modtest::Standin>(m_dir.path(), modtest::kSolar, "tsmsolar.so");
        pv = std::make_unique<modtest::Standin>(m_dir.path(), modtest::kReport, "tsmpv.so");
        ISolar::LoadModule();
        IPv::LoadModule();
    }
    ASSERT_EQ(IReport::IstGeladen(), module);
    ASSERT_EQ(ISolar::IstGeladen(), module);
    ASSERT_EQ(IPv::IstGeladen(), module);
    // A solar system that feeds heating and the ground, a photovoltaic system, user source
    // temperatures for the first source and investment data for the heat pump and gas.
    CHaus2& haus = doc->GetHaus();
    haus.getWert(DID_ProjMitSolar) = true;
    haus.getWert(DID_ProjMitPv) = true;
    haus.SetSolarWohin(CTsmString(u"2#2#2#2#2#2#2#2#2#2#2#2#"), 1);
    haus.SetSolarWohin(CTsmString(u"3#3#3#3#3#3#3#3#3#3#3#3#"), 2);
    doc->GetWQuelle(true)->getWert(DID_UserQuellTemp) = true;
    unsigned int paare[14][2] = {};
    paare[1][0] = 10000, paare[1][1] = 50;
    paare[2][0] = 8000, paare[2][1] = 20;
    paare[5][0] = 3000, paare[5][1] = 15;
    paare[6][0] = 1500, paare[6][1] = 50;
    doc->GetProjekt().SetInvestKosten(paare);
    const CTsmString name(u"Anlage");

    struct Case {
        unsigned int id;
        bool mitModulen, ohneModule;
    };
    const Case cases[] = {
        // Solar destinations 2 and 3 are fed, 1 is not; the sunshine hours count with a solar system.
        {25, true, false},
        {711, true, false},
        {23, false, false},
        {723, false, false},
        {28, true, false},
        {783, true, false},
        {20, true, false},
        {1006, true, false},
        {747, true, false},
        // Photovoltaics, the report module's own values.
        {1402, true, false},
        {1418, true, false},
        {1407, true, true},
        {152, true, false},
        {153, true, false},
        // Cooling and exhaust air never apply.
        {76, false, false},
        {127, false, false},
        {587, false, false},
        {651, false, false},
        // User source temperatures of the one source.
        {795, true, true},
        {807, false, false},
        // Investment data: the heat pump and gas have theirs, oil has none.
        {1021, true, true},
        {1036, true, true},
        {1041, true, true},
        {1024, false, false},
        {1022, false, false},
        {1060, false, false},
        {1127, true, true},
        // A brine heat pump, and everything else.
        {1181, false, false},
        {999, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc->IstReportWertVerfuegbar(c.id, name), module ? c.mitModulen : c.ohneModule) << c.id;
}

INSTANTIATE_TEST_SUITE_P(Module, ReportVerfuegbarTest, testing::Bool());
