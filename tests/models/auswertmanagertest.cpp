#include "modellfixture.h"
#include "modellkontextfake.h"
#include "moduldatenfake.h"
#include "modultestutil.h"
#include "projektfake.h"

#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/modellwerte.h>
#include <app/models/tarif2.h>
#include <app/models/wawadaten.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/services/optionsmanager.h>
#include <app/services/solar.h>
#include <app/services/tsmdatenprovider2.h>
#include <app/services/wpdokument.h>

#include <framework/userexception.h>

#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>

using namespace modeltest;

namespace {

// A section of the heat-pump fixture, as lines for the project fixture.
QString WPAbschnitt(const QString& name, const std::map<QString, QString>& werte = {})
{
    QFile f(QStringLiteral(TSM_FIXTURES_DIR "/models/waermepumpen.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines;
    bool drin = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            drin = line == u'[' + name + u']';
            continue;
        }
        if (drin && !line.startsWith(u';') && !line.isEmpty())
            lines << line;
    }
    for (const auto& [key, value] : werte)
        lines << key + u'=' + value;
    return lines.join(u'\n');
}

const QString kQuelle1 = QStringLiteral("Testprojekt_WQX_(1)");
const QString kQuelle2 = QStringLiteral("Testprojekt_WQX_(2)");

// Projects of the fixture: one probe source, two probe sources, outdoor air.
enum class Projekt { EineSonde, ZweiSonden, Luft };

class AuswertTest : public ModellTest {
protected:
    void SetUp() override
    {
        ModellTest::SetUp();
        kontext.beimUngueltig = [] {
            GetOptionsManager()->ResetWarnStatus();
            GetOptionsManager()->SetLongOption(OPT_WarnKeinHeizen, 1);
        };
    }

    // Sections of the project: the source's values, the second source, the heat pump.
    void laden(Projekt art = Projekt::EineSonde, const std::map<QString, QString>& quelle1 = {},
               const std::map<QString, QString>& quelle2 = {}, std::map<QString, QString> extra = {})
    {
        QString wpName = QStringLiteral("Sole 8 kW_(bib)");
        std::map<QString, QString> q1 = quelle1;
        if (art == Projekt::Luft) {
            wpName = QStringLiteral("Luft 9 kW_(bib)");
            extra.emplace(wpName, WPAbschnitt(wpName));
            q1.emplace(QStringLiteral("QuellMediumIdx"), QStringLiteral("2"));
        }
        extra.emplace(kQuelle1, zeilen(kQuelle1, q1));
        if (art == Projekt::ZweiSonden) {
            extra.emplace(QStringLiteral("Testprojekt_WQX"),
                          QStringLiteral("KQuelle1=Testprojekt_WQX_(1)\nKQuelle2=Testprojekt_WQX_(2)"));
            std::map<QString, QString> q2 = {{QStringLiteral("WQuelleLänge"), QStringLiteral("60")},
                                             {QStringLiteral("VolStrom"), QStringLiteral("1.2")}};
            for (const auto& [k, v] : quelle2)
                q2[k] = v;
            extra.emplace(kQuelle2, zeilen(kQuelle1, q2));
        }
        // A fresh library state for each project.
        CTsmdatenProvider::get().remove();
        CTsmdatenProvider2::release();
        GetOptionsManager()->DeleteAllOptions();
        open(extra);
        binden(QStringLiteral("Testprojekt_WQX"), wpName);
    }
    // The fixture project with another combined source of the fixture and heat pump.
    void ladenMit(const QString& kombiName, const QString& wpName)
    {
        std::map<QString, QString> extra;
        if (wpName != u"Sole 8 kW_(bib)")
            extra.emplace(wpName, WPAbschnitt(wpName));
        CTsmdatenProvider::get().remove();
        CTsmdatenProvider2::release();
        GetOptionsManager()->DeleteAllOptions();
        open(extra);
        binden(kombiName, wpName);
    }
    void binden(const QString& kombiName, const QString& wpName)
    {
        GetOptionsManager()->SetLongOption(OPT_WarnQTemp1, 0); // no source-temperature questions
        fill(haus, QStringLiteral("Testprojekt_HausX"));
        fill(tarif, QStringLiteral("Prüftarif_(bib)"));
        wp = std::make_unique<CWPumpe2>();
        fill(*wp, wpName);
        fill(kombi, kombiName);
        fill(projekt, QStringLiteral("Testprojekt"));
        dokument.haus = &haus;
        kontext.haus = &haus;
        kontext.dokument = &dokument;
        kontext.leistung = [this](int art, float quelle, float vorlauf) {
            float out = 0.0f;
            wp->WPLeistungOhneKorr(art, quelle, vorlauf, out, -1.0f, -1.0f);
            return out;
        };
    }
    void init(uint16_t flags = 0)
    {
        engine.InitAuswertung(flags, &projekt, &kombi, wp.get(), &haus, &tarif, CTsmString(), 0.0f);
    }
    // The texts of the boxes the call shows before it fails.
    QStringList fehler(const std::function<void()>& call, int boxes) { return failingBoxTexts(call, boxes); }
    // The weather days of the fixture house.
    void wettertage(float tage[63])
    {
        CTsmdatenProvider2::get().getWetterTage(haus.getWert(DID_Wetterort).GetStringVal(), tage,
                                                haus.getWert(DID_Klimaort).GetStringVal());
    }

    FakeModellKontext kontext;
    FakeDokument dokument;
    CHaus2 haus;
    CTarif2 tarif;
    std::unique_ptr<CWPumpe2> wp;
    CKombiWQuelle2 kombi;
    ProjektRecord projekt;
    CAuswertManager engine;
};

TEST(AuswertManager, MonatsFaktorTabelle)
{
    struct Case {
        float tage;
        uint16_t monat;
        float faktor;
    } cases[] = {
        {365.0f, 0, 0.09f}, {251.0f, 6, 0.0f},  {250.0f, 7, 0.09f}, {201.0f, 5, 0.09f}, {200.0f, 5, 0.0f},
        {200.0f, 0, 0.11f}, {161.0f, 8, 0.11f}, {160.0f, 8, 0.0f},  {160.0f, 2, 0.14f}, {121.0f, 11, 0.15f},
        {120.0f, 9, 0.14f}, {101.0f, 1, 0.15f}, {100.0f, 0, 0.2f},  {100.0f, 3, 0.0f},  {51.0f, 10, 0.2f},
        {31.0f, 11, 0.2f},  {30.0f, 0, 0.33f},  {30.0f, 1, 0.33f},  {30.0f, 2, 0.0f},   {0.0f, 11, 0.33f},
        {300.0f, 12, 0.0f}, {30.0f, 40, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CAuswertManager::GetMonatsFaktor(c.monat, c.tage), c.faktor)
            << c.tage << " days, month " << c.monat;
    // 30 days a year put 9.9 days into January; 31 days put 6.2 into January and none into April.
    EXPECT_NEAR(CAuswertManager::GetMonatsFaktor(0, 30.0f) * 30.0f, 9.9f, 1e-5f);
    EXPECT_NEAR(CAuswertManager::GetMonatsFaktor(0, 31.0f) * 31.0f, 6.2f, 1e-5f);
    EXPECT_EQ(CAuswertManager::GetMonatsFaktor(3, 31.0f) * 31.0f, 0.0f);
}

TEST_F(AuswertTest, JahrDerFixtureProjekteOhneNaNMitMonatsbilanz)
{
    const struct Case {
        const char* name;
        Projekt projekt;
        const char* betriebsweise;
        bool monovalent;
        const char* kombi = nullptr; // another combined source of the fixture, with its heat pump
        const char* wp = nullptr;
    } cases[] = {
        {"one probe, monovalent", Projekt::EineSonde, "1", true},
        {"one probe, bivalent parallel", Projekt::EineSonde, "2", false},
        {"one probe, bivalent alternative", Projekt::EineSonde, "4", false},
        {"one probe, monoenergetic", Projekt::EineSonde, "0", false},
        {"two probes, monovalent", Projekt::ZweiSonden, "1", true},
        {"two probes, monoenergetic", Projekt::ZweiSonden, "0", false},
        {"air, monovalent", Projekt::Luft, "1", true},
        {"air, bivalent parallel", Projekt::Luft, "2", false},
        {"fixture: collector, bivalent", Projekt::EineSonde, "2", false, "Kollektor_WQX", "Sole 8 kW_(bib)"},
        {"fixture: probe and collector", Projekt::ZweiSonden, "7", false, "Zwei_WQX", "Sole 8 kW_(bib)"},
        {"fixture: air, monoenergetic", Projekt::Luft, "0", false, "Luft_WQX", "Luft 9 kW_(bib)"},
        {"fixture: ground water", Projekt::EineSonde, "1", true, "Wasser_WQX", "Wasser 12 kW_(bib)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kombi)
            ladenMit(QString::fromUtf8(c.kombi), QString::fromUtf8(c.wp));
        else
            laden(c.projekt, {{QStringLiteral("BetrWeiseIdx"), c.betriebsweise},
                              {QStringLiteral("DimPunktTemp"), "-3"}});
        init();
        engine.DoAuswertung();
        ASSERT_TRUE(engine.IstAktuell(0));

        for (const auto& [name, werte] : engine.GetMonatsFelder()) {
            for (int m = 0; m < 12; ++m)
                EXPECT_TRUE(std::isfinite(werte[m])) << name << "[" << m << "] = " << werte[m];
        }
        const float a1 = engine.GetQuellenAnteil1();
        const float a2 = engine.GetQuellenAnteil2();
        EXPECT_NEAR(a1 + a2, 1.0f, 1e-6f);
        EXPECT_EQ(a2 == 0.0f, c.projekt != Projekt::ZweiSonden);
        float zusatz = 0.0f;
        float zusatzWarm = 0.0f; // April to October
        for (uint16_t m = 0; m < 12; ++m) {
            SCOPED_TRACE(m);
            // The source energies split by the shares.
            EXPECT_NEAR(engine.HeizQuellenEnergie1[m], a1 * engine.HeizQuellenEnergie[m], 1e-3f);
            EXPECT_NEAR(engine.HeizQuellenEnergie2[m], a2 * engine.HeizQuellenEnergie[m], 1e-3f);
            EXPECT_NEAR(engine.WWQuellenEnergie1[m] + engine.WWQuellenEnergie2[m], engine.WWQuellenEnergie[m],
                        1e-3f);
            // The balanced demand is the house's; the heat pump takes at most all of it.
            float bedarf = 0.0f;
            haus.MomHeizbedarf(m, bedarf, true);
            EXPECT_NEAR(engine.HeizBedarf[m], bedarf, 1e-4f);
            EXPECT_LE(engine.HeizBedarfOhneZE[m], engine.HeizBedarf[m] + 1e-5f);
            EXPECT_GE(engine.HeizBedarfOhneZE[m], 0.0f);
            EXPECT_LE(engine.WWZusatzEnergie[m], engine.WWMonatsEnergie[m] + 1e-3f);
            zusatz += engine.HeizBedarf[m] - engine.HeizBedarfOhneZE[m] + engine.WWZusatzEnergie[m];
            if (m >= 3 && m <= 9)
                zusatzWarm += engine.HeizBedarf[m] - engine.HeizBedarfOhneZE[m] + engine.WWZusatzEnergie[m];
            // The electrical energy is the running time at the mean electrical input.
            if (engine.HeizLaufzeit[m] > 0.0f) {
                EXPECT_GT(engine.HeizElEnergie[m], 0.0f);
            }
            EXPECT_GT(engine.WWMonatsEnergie[m], 0.0f);
            if (c.monovalent && engine.HeizBedarf[m] > 0.0f) {
                // One operating point at the previous month's brine temperature (months whose
                // previous brine the ground follow-up leaves alone).
                if (m <= 4 || m == 11) {
                    float quelle = 0.0f, heiz = 0.0f, el = 0.0f;
                    engine.MomentaneLeistung(m, engine.SoleTemp[(m + 11) % 12], quelle, heiz, el);
                    EXPECT_NEAR(engine.HeizLaufzeit[m] * heiz, engine.HeizBedarfOhneZE[m] * 720.0f,
                                engine.HeizBedarf[m] * 720.0f * 1e-4f);
                    EXPECT_NEAR(engine.HeizQuellenEnergie[m], engine.HeizLaufzeit[m] * quelle,
                                engine.HeizQuellenEnergie[m] * 1e-4f);
                    EXPECT_NEAR(engine.HeizElEnergie[m], engine.HeizLaufzeit[m] * el,
                                engine.HeizElEnergie[m] * 1e-4f);
                }
            }
        }
        if (c.monovalent) {
            // A monovalent heat pump takes every day as far as its output reaches; what it lacks on
            // the coldest days of winter is reported as not covered by it.
            EXPECT_EQ(zusatzWarm, 0.0f);
        } else if (QString(c.betriebsweise) == u"4") {
            EXPECT_GT(zusatz, 0.0f); // the alternative plant leaves the cold days to the generator
        }

        // The results record holds the same months.
        CKorvexErgebnisse ergebnisse;
        engine.GetErgebnisse(ergebnisse);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(ergebnisse.HeizBedarf[m], engine.HeizBedarf[m]);
            EXPECT_EQ(ergebnisse.SoleTemp[m], engine.SoleTemp[m]);
            EXPECT_EQ(ergebnisse.SolarAlsQuelle[m], engine.SolarAlsQuelle[m]);
            EXPECT_EQ(ergebnisse.QuellenTemp2[m], engine.QuellenTemp2[m]);
        }
    }
}

TEST_F(AuswertTest, JuliVorJanuarAmAnfangBeiNullGrad)
{
    laden();
    init();
    engine.DoAuswertung();
    // Each month's hot water asks the heat pump the same number of times, at the source
    // temperature it runs at: the brine temperature of the month before.
    const QStringList& log = kontext.log;
    ASSERT_FALSE(log.isEmpty());
    ASSERT_EQ(log.size() % 12, 0);
    const qsizetype proMonat = log.size() / 12;
    const auto quellTemp = [&](int schritt) { return log[schritt * proMonat].section(u' ', 1, 1).toFloat(); };
    // The first month runs at 0 °C: July in a fresh run.
    EXPECT_EQ(quellTemp(0), 0.0f);
    // Step k is month (k + 6) mod 12; December to May run at brine temperatures the ground
    // follow-up leaves alone, so the seventh step is January at December's brine.
    for (int schritt = 5; schritt <= 10; ++schritt) {
        const int monat = (schritt + 6) % 12;
        EXPECT_NEAR(quellTemp(schritt), engine.SoleTemp[(monat + 11) % 12], 1e-4f) << "month " << monat;
    }
    EXPECT_NE(engine.SoleTemp[11], engine.SoleTemp[5]);
}

TEST_F(AuswertTest, GueltigkeitUndProjektpruefung)
{
    laden();
    EXPECT_FALSE(engine.IstAktuell(0));
    int pruefungen = 0;
    // The quiet project check invalidates the engine it runs in.
    kontext.beimProjekt = [&] {
        ++pruefungen;
        engine.SetUngueltig();
    };
    init(0);
    EXPECT_FALSE(engine.IstAktuell(0));
    engine.DoAuswertung();
    EXPECT_EQ(pruefungen, 1);
    EXPECT_TRUE(engine.IstAktuell(0));
    EXPECT_FALSE(engine.IstAktuell(1));

    GetOptionsManager()->SetLongOption(OPT_WarnKeinHeizen, 0);
    engine.SetUngueltig();
    EXPECT_FALSE(engine.IstAktuell(0));
    EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_WarnKeinHeizen), 1);
    // A run adds to the prepared arrays: a second one needs InitAuswertung again.
    const QStringList texte = fehler([&] { engine.DoAuswertung(); }, 1);
    EXPECT_TRUE(texte.value(0).contains(u"CAuswertManager::DoAuswertung")) << texte.value(0).toStdString();
    const float januar = engine.HeizElEnergie[0];
    init(0);
    engine.DoAuswertung();
    EXPECT_TRUE(engine.IstAktuell(0));
    EXPECT_EQ(engine.HeizElEnergie[0], januar);

    // Any change anywhere: every open project's engine through the context.
    kontext.beimUngueltig = [&] { engine.SetUngueltig(); };
    GetOptionsManager()->SetLongOption(OPT_WarnKeinHeizen, 0);
    CAuswertManager::SetAlleUngueltig();
    EXPECT_EQ(kontext.ungueltig, 1);
    EXPECT_FALSE(engine.IstAktuell(0));
    EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_WarnKeinHeizen), 1);
}

TEST_F(AuswertTest, FehlgeschlagenerLaufGiltNicht)
{
    laden();
    init(0);
    engine.DoAuswertung();
    ASSERT_TRUE(engine.IstAktuell(0));
    // A run with other flags that fails in its first month must not pass for those flags.
    init(1);
    engine.UngestoerteTemp1[6] = -20.0f;
    const QStringList texte = fehler([&] { engine.DoAuswertung(); }, 1);
    EXPECT_TRUE(texte.value(0).contains(u"Heat source is cooled down too much"))
        << texte.value(0).toStdString();
    EXPECT_FALSE(engine.IstAktuell(1));
    EXPECT_FALSE(engine.IstAktuell(0));
}

TEST_F(AuswertTest, VorInitAuswertungNichtInitialisiert)
{
    laden();
    const struct Case {
        const char* detail;
        std::function<void()> call;
    } cases[] = {
        {"CAuswertManager::DoAuswertung", [&] { engine.DoAuswertung(); }},
        {"CAuswertManager::mitSolarenGewinnen", [&] { engine.mitSolarenGewinnen(); }},
        {"CAuswertManager::mitAbluftGewinnen", [&] { engine.mitAbluftGewinnen(); }},
        {"CAuswertManager::mitKuehlGewinnen", [&] { engine.mitKuehlGewinnen(); }},
    };
    for (const Case& c : cases) {
        const QStringList texte = fehler(c.call, 1);
        EXPECT_TRUE(texte.value(0).contains(u"Object not initialized")) << texte.value(0).toStdString();
        EXPECT_TRUE(texte.value(0).contains(QString::fromLatin1(c.detail))) << texte.value(0).toStdString();
    }
    // A missing object: the plain error.
    const QStringList texte = fehler(
        [&] { engine.InitAuswertung(0, nullptr, &kombi, wp.get(), &haus, &tarif, CTsmString(), 0.0f); }, 1);
    EXPECT_EQ(texte.value(0), QStringLiteral("Exception"));
}

TEST_F(AuswertTest, QuellenGrenzenAnDerGrenze)
{
    const struct Case {
        const char* kombi;
        const char* wp;
        float temp;             // the undisturbed temperature of July
        float leistung;         // the heat pump's source output
        const char* fehlerText; // null: passes
    } cases[] = {
        {"Testprojekt_WQX", "Sole 8 kW_(bib)", -8.0f, 0.0f, nullptr},
        {"Testprojekt_WQX", "Sole 8 kW_(bib)", -8.01f, 0.0f,
         "Heat source is cooled down too much\n(Below -8 °C)"},
        {"Zwei_WQX", "Sole 8 kW_(bib)", -30.0f, 0.0f, "Heat source is cooled down too much\n(Below -8 °C)"},
        {"Testprojekt_WQX", "Sole 8 kW_(bib)", -8.0f, 60.0f, "Brine is cooled down too much\n(Below -10 °C)"},
        {"Wasser_WQX", "Wasser 12 kW_(bib)", 0.5f, 0.0f, nullptr},
        {"Wasser_WQX", "Wasser 12 kW_(bib)", -0.5f, 0.0f, "Water is cooled down too much\n(Below 0 °C)"},
        {"Luft_WQX", "Luft 9 kW_(bib)", -25.0f, 8.0f, nullptr}, // air has no limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kombi);
        ladenMit(QString::fromUtf8(c.kombi), QString::fromUtf8(c.wp));
        init();
        // July holds the undisturbed temperature; nothing is taken from the ground.
        engine.UngestoerteTemp1[6] = c.temp;
        engine.QuellenLeistung[6] = c.leistung;
        if (!c.fehlerText) {
            engine.BerechneQuellenTemp(6);
            EXPECT_EQ(engine.QuellenTemp1[6], c.temp);
            EXPECT_TRUE(std::isfinite(engine.SoleTemp[6]));
        } else {
            const QStringList texte = fehler([&] { engine.BerechneQuellenTemp(6); }, 1);
            EXPECT_EQ(texte.value(0), QString::fromUtf8(c.fehlerText));
        }
    }
}

TEST_F(AuswertTest, OhneVolumenstromKeinNaN)
{
    // Brine volume flows of the first and the second probe; the brine mixes by them.
    const struct Case {
        const char* strom1;
        const char* strom2; // null: one source
        float gewicht1;     // the first source's weight in the mixed brine temperature
    } cases[] = {
        {"0", nullptr, 1.0f},
        {"0", "0", 0.5f},
        {"0", "1.2", 0.0f},
        {"1.8", "1.2", 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strom1);
        const auto strom = [](const char* v) {
            return std::map<QString, QString>{{QStringLiteral("VolStrom"), QString::fromLatin1(v)},
                                              {QStringLiteral("BerechneVolStrom"), QStringLiteral("0")}};
        };
        laden(c.strom2 ? Projekt::ZweiSonden : Projekt::EineSonde, strom(c.strom1),
              c.strom2 ? strom(c.strom2) : std::map<QString, QString>{});
        init();
        engine.QuellenLeistung[6] = 6.0f;
        engine.BerechneQuellenTemp(6);
        float sole1 = 0.0f;
        float sole2 = 0.0f;
        const float d = 3.0f; // the project's evaporator spread
        engine.GetErsteWQuelle()->SoleTemperatur(6, engine.QuellenTemp1[6], 6.0f, d, false, sole1);
        if (c.strom2)
            engine.GetZweiteWQuelle()->SoleTemperatur(6, engine.QuellenTemp2[6], 6.0f, d, false, sole2);
        ASSERT_TRUE(std::isfinite(engine.SoleTemp[6]));
        EXPECT_NEAR(engine.SoleTemp[6], c.gewicht1 * sole1 + (1.0f - c.gewicht1) * sole2, 1e-4f);
    }
}

// House values of a damaged or hand-made library: a stored "nan" reads as the value's default and
// the year stays finite; a load or a flow temperature near the float's limit overflows the
// month's energies and ends in the calculation error, never in an infinity or a NaN.
TEST_F(AuswertTest, NichtEndlicheHauswerteKeinNaN)
{
    const struct Case {
        Projekt projekt;
        const char* key;
        const char* wert;
        const char* detail; // of the last box; null: the year runs
        int boxes = 1;      // 0: any number, each an error of the calculation
    } cases[] = {
        {Projekt::EineSonde, "NormwaermeBedarf", "nan", nullptr},
        {Projekt::Luft, "NormwaermeBedarf", "-nan", nullptr},
        {Projekt::EineSonde, "HeizVorlauf", "inf", nullptr},
        // The flow temperature of the month's days overflows first (0 boxes: any number).
        {Projekt::EineSonde, "NormwaermeBedarf", "3.4e38", "(CAuswertManager::MomHeizbedarfDurchWP)", 0},
        {Projekt::Luft, "NormwaermeBedarf", "3.4e38", "(CAuswertManager::MomHeizbedarfDurchWP)", 0},
        {Projekt::EineSonde, "HeizVorlauf", "3.4e38", "(WQBerechnung::QuellenTemperatur)", 2},
        {Projekt::Luft, "HeizVorlauf", "3.4e38", "(CAuswertManager::MomHeizbedarfDurchWP)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.wert);
        laden(c.projekt, {}, {},
              {{QStringLiteral("Testprojekt_HausX"),
                zeilen(QStringLiteral("Testprojekt_HausX"),
                       {{QString::fromLatin1(c.key), QString::fromLatin1(c.wert)}})}});
        init();
        if (c.detail && c.boxes == 0) {
            for (int i = 0; i < 8; ++i)
                testUi().expectBox(fw::IDOK);
            const qsizetype vorher = testUi().boxes().size();
            EXPECT_THROW(engine.DoAuswertung(), fw::UserException);
            QStringList texte;
            for (qsizetype i = vorher; i < testUi().boxes().size(); ++i)
                texte << testUi().boxes()[i].text;
            testUi().clear();
            ASSERT_FALSE(texte.isEmpty());
            for (const QString& t : texte)
                EXPECT_TRUE(t.startsWith(u"Could not compute results\n")) << t.toStdString();
            EXPECT_TRUE(texte.last().endsWith(QString::fromLatin1(c.detail)))
                << texte.join(u'|').toStdString();
            EXPECT_FALSE(engine.IstAktuell(0));
            continue;
        }
        if (c.detail) {
            const QStringList texte = fehler([&] { engine.DoAuswertung(); }, c.boxes);
            // The last box is the calculation error of the operation that could not go on.
            EXPECT_TRUE(texte.value(c.boxes - 1).startsWith(u"Could not compute results\n"))
                << texte.join(u'|').toStdString();
            EXPECT_TRUE(texte.value(c.boxes - 1).endsWith(QString::fromLatin1(c.detail)))
                << texte.join(u'|').toStdString();
            EXPECT_FALSE(engine.IstAktuell(0));
            continue;
        }
        engine.DoAuswertung();
        ASSERT_TRUE(engine.IstAktuell(0));
        for (const auto& [name, werte] : engine.GetMonatsFelder()) {
            for (int m = 0; m < 12; ++m)
                EXPECT_TRUE(std::isfinite(werte[m])) << name << "[" << m << "] = " << werte[m];
        }
        float bedarf = 0.0f;
        haus.MomHeizbedarf(0, bedarf, true);
        EXPECT_GT(bedarf, 0.0f);
    }
}

TEST_F(AuswertTest, ErdreichWarnungEinmalProQuelleUndLauf)
{
    const struct Case {
        Projekt projekt;
        int grenze;
        int boxen;
    } cases[] = {
        {Projekt::EineSonde, 5, 1},
        {Projekt::ZweiSonden, 5, 2},
        {Projekt::EineSonde, 40, 0},
        {Projekt::Luft, 5, 0}, // outdoor air is no ground
    };
    for (const Case& c : cases) {
        laden(c.projekt);
        GetOptionsManager()->SetLongOption(OPT_GrenzErdT, c.grenze);
        for (int lauf = 0; lauf < 2; ++lauf) {
            for (int i = 0; i < c.boxen; ++i)
                testUi().expectBox(
                    fw::IDOK,
                    QStringLiteral("higher than the given limit temperature (%1 °C)").arg(c.grenze));
            init();
            engine.DoAuswertung();
            EXPECT_EQ(testUi().pending(), 0u);
        }
        EXPECT_EQ(testUi().boxes().size(), 2 * c.boxen);
        testUi().clear();
    }
}

TEST_F(AuswertTest, QuellenanteileNachGrenzleistung)
{
    laden(Projekt::ZweiSonden);
    init();
    CWQuelle2* q1 = kombi.GetErsteWQuelle();
    CWQuelle2* q2 = kombi.GetZweiteWQuelle();
    EXPECT_EQ(engine.GetErsteWQuelle(), q1);
    EXPECT_EQ(engine.GetZweiteWQuelle(), q2);
    const CTsmString ort = haus.getWert(DID_Klimaort).GetStringVal();
    const float g1 = q1->GetMSEGrenzLeistung(ort, false);
    const float g2 = q2->GetMSEGrenzLeistung(ort, false);
    EXPECT_NEAR(engine.GetQuellenAnteil1(), g1 / (g1 + g2), 1e-6f);
    EXPECT_NEAR(engine.GetQuellenAnteil2(), g2 / (g1 + g2), 1e-6f);
    EXPECT_GT(engine.GetQuellenAnteil1(), engine.GetQuellenAnteil2()); // 80 m against 60 m

    // One source: all of it, and nothing for the missing one.
    laden(Projekt::EineSonde);
    init();
    EXPECT_EQ(engine.GetQuellenAnteil1(), 1.0f);
    EXPECT_EQ(engine.GetQuellenAnteil2(), 0.0f);
    EXPECT_EQ(engine.GetZweiteWQuelle(), nullptr);
    EXPECT_EQ(CAuswertManager::GetQuellenAnteil(&kombi, nullptr, &haus, false), 0.0f);

    // Two sources that can give nothing have no shares.
    const std::map<QString, QString> ohneSonden = {{QStringLiteral("SoleKreise"), QStringLiteral("0")}};
    laden(Projekt::ZweiSonden, ohneSonden, ohneSonden);
    const QStringList texte =
        fehler([&] { CAuswertManager::GetQuellenAnteil(&kombi, kombi.GetErsteWQuelle(), &haus, false); }, 1);
    EXPECT_TRUE(texte.value(0).contains(u"Required data missing or data wrong"))
        << texte.value(0).toStdString();
}

TEST_F(AuswertTest, ErdreichEinspeisung)
{
    laden();
    init();
    const struct Case {
        uint16_t erster;
        uint16_t letzter;
        float einspeisung; // into the second source in August
        bool erwartet;
    } cases[] = {
        {5, 4, 5.0f, false}, {4, 9, 0.1f, true}, {4, 9, 0.09f, false},
        {8, 9, 5.0f, false}, {7, 7, 5.0f, true},
    };
    for (const Case& c : cases) {
        engine.SolarInQuelle2[7] = c.einspeisung;
        EXPECT_EQ(engine.HatErdreichEinspeisung(c.erster, c.letzter), c.erwartet)
            << c.erster << ".." << c.letzter << " " << c.einspeisung;
    }
    const QStringList texte = fehler([&] { engine.HatErdreichEinspeisung(0, 12); }, 1);
    EXPECT_TRUE(texte.value(0).contains(u"CAuswertManager::HatErdreichEinspeisung"));
}

TEST_F(AuswertTest, MonovalenterMonatEinBetriebspunkt)
{
    laden();
    init();
    // April: the heat pump's output covers every day of it.
    CAuswertManager::SBetriebspunkte p;
    engine.MomentanerHeizbedarf(3, 2.5f, 0.4f, p);
    float bedarf = 0.0f;
    haus.MomHeizbedarf(3, bedarf, true);
    EXPECT_EQ(p.bedarf, bedarf);
    EXPECT_EQ(p.wpAnteil, bedarf);
    EXPECT_EQ(p.wwAnteil, 0.4f);
    EXPECT_EQ(p.quellTemp1, 2.5f);
    EXPECT_EQ(p.quellTemp2, 2.5f);
    EXPECT_EQ(p.leistung1, 0.0f);
    EXPECT_EQ(p.wwLeistung1, 0.0f);

    CAuswertManager::SHeizEnergie e;
    engine.HeizEnergie(3, 2.5f, 0.5f, e);
    float quelle = 0.0f, heiz = 0.0f, el = 0.0f;
    engine.MomentaneLeistung(3, 2.5f, quelle, heiz, el);
    EXPECT_FLOAT_EQ(e.bedarf, 0.5f * bedarf);
    EXPECT_FLOAT_EQ(e.laufzeit, 0.5f * bedarf / heiz * 720.0f);
    EXPECT_EQ(e.heizLeistung, heiz);
    EXPECT_EQ(e.quellLeistung, quelle);
    EXPECT_EQ(e.elLeistung, el);
    EXPECT_FLOAT_EQ(e.quellEnergie, e.laufzeit * quelle);

    EXPECT_FALSE(engine.ZuheizungNoetig(0));
    const QStringList texte = fehler([&] { engine.HeizEnergie(12, 0.0f, 1.0f, e); }, 1);
    EXPECT_TRUE(texte.value(0).contains(u"CAuswertManager::HeizEnergie"));
}

TEST_F(AuswertTest, ZuheizungNachBivalenzpunkt)
{
    const struct Case {
        const char* betriebsweise;
        const char* bivTemp;
        uint16_t monat;
        bool erwartet;
    } cases[] = {
        {"2", "5", 0, true},  {"2", "5", 6, false},   {"0", "-3", 0, true},
        {"1", "5", 0, false}, {"2", "-50", 0, false}, {"4", "-60", 0, false},
    };
    for (const Case& c : cases) {
        laden(Projekt::EineSonde, {{QStringLiteral("BetrWeiseIdx"), c.betriebsweise},
                                   {QStringLiteral("DimPunktTemp"), c.bivTemp}});
        init();
        EXPECT_EQ(engine.ZuheizungNoetig(c.monat), c.erwartet)
            << c.betriebsweise << " " << c.bivTemp << " " << c.monat;
    }
}

TEST_F(AuswertTest, TagesklassenUnterBivalenzZurZusatzheizung)
{
    laden(Projekt::EineSonde, {}, {},
          {{QStringLiteral("Luft 9 kW_(bib)"),
            WPAbschnitt(QStringLiteral("Luft 9 kW_(bib)"),
                        {{QStringLiteral("MinLuftTemp"), QStringLiteral("-16")}})}});
    auto luft = std::make_unique<CWPumpe2>();
    fill(*luft, QStringLiteral("Luft 9 kW_(bib)"));
    float tage[63] = {};
    for (int t = -20; t <= -6; ++t)
        tage[t + 50] = 2.0f; // 30 days a year from -20 to -6 °C
    tage[-19 + 50] = 0.05f;  // too few to count

    // What the bins give when the additional generator takes them all.
    const auto zusatz = [&](int bis, float ww) {
        double x = 0.0, y = 0.0, dmSumme = 0.0, kum = 0.0;
        for (int t = -50; t < bis; ++t) {
            if (tage[t + 50] < 0.1f)
                continue;
            kum += tage[t + 50];
            const double dm = CAuswertManager::GetMonatsFaktor(0, static_cast<float>(kum)) * tage[t + 50];
            float p = 0.0f;
            haus.GetMonatsHeizbedarf(static_cast<float>(t), p, true);
            x += p * dm * 24.0;
            y += ww * dm * 24.0;
            dmSumme += dm;
        }
        return std::tuple{x, y, dmSumme};
    };

    // Not parallel: every bin below the point goes to the additional generator.
    CAuswertManager::STagesklassen k;
    CAuswertManager::HeizbedarfDurchWP(0, -5, false, &tarif, 0, 55.0f, wp.get(), 1.0f, -2.0f, 0.5f, tage,
                                       &haus, k);
    const auto [x, y, dm] = zusatz(-5, 0.5f);
    EXPECT_NEAR(k.zusatzHeiz, x, x * 1e-5);
    EXPECT_NEAR(k.zusatzWW, y, y * 1e-5);
    EXPECT_EQ(k.energieWP, 0.0f);
    EXPECT_EQ(k.energieWW, 0.0f);
    // Brine: the source temperature is the ground's in every hour of the month.
    EXPECT_NEAR(k.quellTemp1, 1.0f, 1e-4f);
    EXPECT_NEAR(k.quellTemp2, 1.0f, 1e-4f);
    EXPECT_GT(dm, 0.0);

    // Parallel air heat pump with the lowest air temperature -16 °C: the bins below it go wholly
    // to the additional generator, the warmer bins are shared.
    CAuswertManager::STagesklassen kalt;
    CAuswertManager::HeizbedarfDurchWP(0, -16, true, &tarif, 1, 55.0f, luft.get(), 1.0f, -2.0f, 0.0f, tage,
                                       &haus, kalt);
    const auto [xKalt, yKalt, dmKalt] = zusatz(-16, 0.0f);
    EXPECT_NEAR(kalt.zusatzHeiz, xKalt, xKalt * 1e-5);
    EXPECT_EQ(kalt.energieWP, 0.0f);
    CAuswertManager::STagesklassen geteilt;
    CAuswertManager::HeizbedarfDurchWP(0, -5, true, &tarif, 1, 55.0f, luft.get(), 1.0f, -2.0f, 0.0f, tage,
                                       &haus, geteilt);
    EXPECT_GT(geteilt.zusatzHeiz, xKalt); // the heat pump is too small for the house there
    EXPECT_LT(geteilt.zusatzHeiz, x);
    EXPECT_GT(geteilt.energieWP, 0.0f);
    EXPECT_GE(geteilt.quellTemp1, -16.0f); // the heat pump runs only in the warmer bins
    EXPECT_LT(geteilt.quellTemp1, -5.0f);
    // Air: the hours above the point are warmer than the month's mean.
    EXPECT_GT(geteilt.quellTemp2, -2.0f);

    // A heat pump whose maximum flow temperature is too low gives nothing.
    CAuswertManager::STagesklassen zuKalt;
    CAuswertManager::HeizbedarfDurchWP(0, -5, true, &tarif, 0, 20.0f, wp.get(), 1.0f, -2.0f, 0.0f, tage,
                                       &haus, zuKalt);
    EXPECT_EQ(zuKalt.energieWP, 0.0f);
    EXPECT_NEAR(zuKalt.zusatzHeiz, x, x * 1e-5);
}

TEST_F(AuswertTest, MonatGanzUnterBivalenzOhneDivisionDurchNull)
{
    laden();
    // Every day of the year in one bin below the point: more hours than the month has.
    float tage[63] = {};
    tage[-10 + 50] = 365.0f;
    for (int typ : {0, 1, 4}) {
        CAuswertManager::STagesklassen k;
        CAuswertManager::HeizbedarfDurchWP(0, -5, false, &tarif, typ, 55.0f, wp.get(), 1.0f, -2.0f, 0.3f,
                                           tage, &haus, k);
        for (float v :
             {k.quellTemp1, k.vorlauf, k.quellTemp2, k.energieWP, k.energieWW, k.zusatzHeiz, k.zusatzWW})
            EXPECT_TRUE(std::isfinite(v)) << typ;
        const float erwartet = typ == 0 ? 1.0f : typ == 1 ? -10.0f : 20.0f;
        EXPECT_NEAR(k.quellTemp2, erwartet, 1e-4f) << typ;
        EXPECT_NEAR(k.quellTemp1, erwartet, 1e-4f) << typ;
    }
    const QStringList texte = fehler(
        [&] {
            CAuswertManager::STagesklassen k;
            CAuswertManager::HeizbedarfDurchWP(0, -5, true, &tarif, 7, 55.0f, wp.get(), 1.0f, -2.0f, 0.0f,
                                               tage, &haus, k);
        },
        1);
    EXPECT_TRUE(texte.value(0).contains(u"Switch constant wrong"));
}

TEST_F(AuswertTest, AbluftOhneDrehzahlregelungImZuheizmonat)
{
    laden(Projekt::EineSonde,
          {{QStringLiteral("BetrWeiseIdx"), QStringLiteral("2")},
           {QStringLiteral("DimPunktTemp"), QStringLiteral("5")}},
          {}, {{QStringLiteral("Abluft 5 kW_(bib)"), WPAbschnitt(QStringLiteral("Abluft 5 kW_(bib)"))}});
    auto abluft = std::make_unique<CWPumpe2>();
    fill(*abluft, QStringLiteral("Abluft 5 kW_(bib)"));
    ASSERT_FALSE(WertGesetzt(abluft->getWert(DID_PHI)));
    CAuswertManager::SBetriebspunkte p;
    const QStringList texte = fehler(
        [&] { engine.MomHeizbedarfDurchWP(0, 5.0f, abluft.get(), &kombi, &haus, &tarif, 20.0f, 0.0f, p); },
        2);
    EXPECT_EQ(texte.value(0), QStringLiteral("Exception"));
    EXPECT_EQ(texte.value(1),
              QStringLiteral("Could not compute results\n(CAuswertManager::MomHeizbedarfDurchWP)"));

    // With a second source the question itself fails.
    ladenMit(QStringLiteral("Zwei_WQX"), QStringLiteral("Abluft 5 kW_(bib)"));
    init();
    const QStringList zwei = fehler([&] { engine.ZuheizungNoetig(0); }, 2);
    EXPECT_EQ(zwei.value(0), QStringLiteral("Exception"));
    EXPECT_EQ(zwei.value(1),
              QStringLiteral("Could not compute results\n(CAuswertManager::MussZugeheiztWerden)"));

    // A year fails in July's hot water, which asks first: the question's two boxes and no
    // third from the heating step.
    init();
    const QStringList jahr = fehler([&] { engine.DoAuswertung(); }, 2);
    EXPECT_EQ(jahr.value(0), QStringLiteral("Exception"));
    EXPECT_EQ(jahr.value(1),
              QStringLiteral("Could not compute results\n(CAuswertManager::MussZugeheiztWerden)"));
}

TEST_F(AuswertTest, EnergieUnterBivalenz)
{
    laden();
    float wetter[63];
    wettertage(wetter);
    float p0 = 0.0f;
    haus.GetMonatsHeizbedarf(-5.0f, p0, true);
    double tageErwartet = 0.0, mitAbzug = 0.0, ohneAbzug = 0.0;
    for (int t = -50; t < -5; ++t) {
        if (wetter[t + 50] < 0.1f)
            continue;
        tageErwartet += wetter[t + 50];
        float p = 0.0f;
        haus.GetMonatsHeizbedarf(static_cast<float>(t), p, true);
        if (p >= p0) {
            mitAbzug += (p - p0) * wetter[t + 50] * 24.0;
            ohneAbzug += p * wetter[t + 50] * 24.0;
        }
    }
    ASSERT_GT(tageErwartet, 0.0);
    float tage = 0.0f, energie = 0.0f;
    CAuswertManager::EnergieUnterBivalenz(&haus, -5, true, &tarif, -1.0f, tage, energie);
    EXPECT_NEAR(tage, tageErwartet, 1e-3);
    EXPECT_NEAR(energie, mitAbzug, mitAbzug * 1e-5);
    CAuswertManager::EnergieUnterBivalenz(&haus, -5, false, &tarif, p0, tage, energie);
    EXPECT_NEAR(energie, ohneAbzug, ohneAbzug * 1e-5);
    CAuswertManager::EnergieUnterBivalenz(&haus, -50, false, &tarif, p0, tage, energie);
    EXPECT_EQ(tage, 0.0f);
    EXPECT_EQ(energie, 0.0f);
}

// ---- Solar steps of the month: driven through the engine's arrays ----------------------------

TEST_F(AuswertTest, SolarWarmwasser)
{
    laden();
    init();
    CWawaDaten voll;
    voll.m_fQuellTemp = 2.0f;
    engine.WarmwasserEnergie(0, 1.0f, voll);
    const float e = voll.m_fWWEnergie;
    ASSERT_GT(e, 100.0f);

    // More gain than hot water: solar covers it, the rest of the gain stays.
    float rest = 1.0f;
    engine.SolarWW[0] = 1000.0f;
    engine.BerechneWarmwasser(0, 2.0f, rest, false);
    EXPECT_EQ(rest, 0.0f);
    EXPECT_FLOAT_EQ(engine.SolarWWGedeckt[0], e);
    EXPECT_FLOAT_EQ(engine.SolarWW[0], 1000.0f - e);
    EXPECT_FLOAT_EQ(engine.WWMonatsEnergie[0], e);
    EXPECT_EQ(engine.WWElEnergie[0], 0.0f);

    // A solar destination with no gain books nothing.
    rest = 1.0f;
    engine.SolarWW[1] = 0.1f;
    engine.BerechneWarmwasser(1, 2.0f, rest, false);
    EXPECT_EQ(rest, 1.0f);
    EXPECT_EQ(engine.WWMonatsEnergie[1], 0.0f);

    // Part of it by solar as a destination: the rest stays open.
    rest = 1.0f;
    engine.SolarWW[0] = 0.0f;
    engine.SolarWW[2] = 100.0f;
    engine.BerechneWarmwasser(0, 2.0f, rest, false); // no gain in January: nothing
    EXPECT_EQ(rest, 1.0f);
    CWawaDaten vollMaerz;
    vollMaerz.m_fQuellTemp = 2.0f;
    engine.WarmwasserEnergie(2, 1.0f, vollMaerz);
    engine.BerechneWarmwasser(2, 2.0f, rest, false);
    EXPECT_FLOAT_EQ(rest, 1.0f - 100.0f / vollMaerz.m_fWWEnergie);
    EXPECT_FLOAT_EQ(engine.WWMonatsEnergie[2], 100.0f);

    // ... then the heat pump the rest.
    engine.BerechneWarmwasser(2, 2.0f, rest, true);
    EXPECT_EQ(rest, 0.0f);
    EXPECT_NEAR(engine.WWMonatsEnergie[2], vollMaerz.m_fWWEnergie, 1e-2f);
    EXPECT_NEAR(engine.WWElEnergie[2], (1.0f - 100.0f / vollMaerz.m_fWWEnergie) * vollMaerz.m_fElEnergie,
                1e-3f);
    EXPECT_FLOAT_EQ(engine.WWQuellenEnergie1[2], engine.WWQuellenEnergie[2]);

    // A gain below the hot water with the heat pump in one step.
    rest = 1.0f;
    engine.SolarWW[3] = 100.0f;
    engine.BerechneWarmwasser(3, 2.0f, rest, true);
    EXPECT_EQ(rest, 0.0f);
    EXPECT_EQ(engine.SolarWW[3], 0.0f);
    EXPECT_FLOAT_EQ(engine.SolarWWGedeckt[3], 100.0f);
}

TEST_F(AuswertTest, SolarHeizung)
{
    laden();
    init();
    CAuswertManager::SHeizEnergie voll;
    engine.HeizEnergie(0, 2.0f, 1.0f, voll);
    const float eh = voll.bedarf * 720.0f;
    ASSERT_GT(eh, 1000.0f);

    // A part by solar, the rest by the heat pump: the month's demand and one operating point.
    float rest = 1.0f;
    engine.SolarHeiz[0] = 1000.0f;
    engine.BerechneHeizung(0, 2.0f, rest, true);
    EXPECT_EQ(rest, 0.0f);
    EXPECT_FLOAT_EQ(engine.SolarHeizGedeckt[0], 1000.0f);
    EXPECT_EQ(engine.SolarHeiz[0], 0.0f);
    EXPECT_NEAR(engine.HeizBedarf[0], voll.bedarf, 1e-4f);
    // Without the generator: the solar heat and the heat pump's part of the rest (its output falls
    // short of the house on the coldest days of January).
    EXPECT_NEAR(engine.HeizBedarfOhneZE[0], 1000.0f / 720.0f + (1.0f - 1000.0f / eh) * voll.wpAnteil, 1e-4f);
    EXPECT_LT(voll.wpAnteil, voll.bedarf);
    EXPECT_NEAR(engine.QuellenLeistung[0], voll.quellLeistung, 1e-4f);
    EXPECT_NEAR(engine.HeizLeistung[0], voll.heizLeistung, 1e-4f);
    EXPECT_NEAR(engine.HeizLaufzeit[0], (1.0f - 1000.0f / eh) * voll.laufzeit, 1e-2f);

    // More gain than demand: solar covers the month, the operating point stays the heat pump's.
    CAuswertManager::SHeizEnergie feb;
    engine.HeizEnergie(1, 2.0f, 1.0f, feb);
    rest = 1.0f;
    engine.SolarHeiz[1] = 10000.0f;
    engine.BerechneHeizung(1, 2.0f, rest, false);
    EXPECT_EQ(rest, 0.0f);
    EXPECT_FLOAT_EQ(engine.SolarHeizGedeckt[1], feb.bedarf * 720.0f);
    EXPECT_FLOAT_EQ(engine.SolarHeiz[1], 10000.0f - feb.bedarf * 720.0f);
    EXPECT_EQ(engine.HeizLaufzeit[1], 0.0f);
    EXPECT_EQ(engine.HeizLeistung[1], feb.heizLeistung);
    EXPECT_FLOAT_EQ(engine.HeizBedarf[1], feb.bedarf);
}

TEST_F(AuswertTest, SolarEinspeisungInWaermepumpeUndErdreich)
{
    // May routes output 3 to the heat pump / ground.
    laden(Projekt::EineSonde, {}, {},
          {{QStringLiteral("Testprojekt_HausX"),
            zeilen(QStringLiteral("Testprojekt_HausX"),
                   {{QStringLiteral("SolarWohin3"), QStringLiteral("0#0#0#0#3#0#0#0#0#0#0#0#")}})}});
    const float t = 5.0f; // the brine temperature the month runs at
    const struct Case {
        const char* name;
        float gewinn;
        float solarTemp;
        bool iteration;
        int warnen; // OPT_WarnSTuSolar
        bool box;
        bool gespeist;
    } cases[] = {
        {"exactly 3 K above passes", 5000.0f, t + 3.0f, false, 1, false, true},
        {"below, warning on", 5000.0f, t + 2.9f, false, 1, true, false},
        {"below, warning off", 5000.0f, t + 2.9f, false, 0, false, false},
        {"below in solar iteration", 5000.0f, t + 2.0f, true, 1, false, true},
        {"no gain", 0.05f, t + 10.0f, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetOptionsManager()->SetLongOption(OPT_WarnSTuSolar, c.warnen);
        init();
        engine.SetSolarIteration(c.iteration);
        engine.SolarInQuelle1[4] = c.gewinn;
        engine.SolarTemp[4] = c.solarTemp;
        if (c.box)
            testUi().expectBox(fw::IDOK,
                               QStringLiteral("(May) Solar inlet temperature into heat pump/ground"));
        float restWW = 1.0f;
        float restHeiz = 1.0f;
        engine.VerteileSolarGewinn(3, 4, 3, t, restWW, restHeiz);
        EXPECT_EQ(testUi().pending(), 0u);
        EXPECT_EQ(engine.IstSolarTempAngehoben(), c.iteration);
        if (c.iteration) {
            EXPECT_EQ(engine.SolarTemp[4], t + 4.0f);
        }
        if (c.gespeist) {
            // Plenty of solar heat: the heat pump runs on it, the rest warms the ground.
            EXPECT_EQ(restWW, 0.0f);
            EXPECT_EQ(restHeiz, 0.0f);
            EXPECT_GT(engine.SolarAlsQuelle[4], 0.0f);
            EXPECT_NEAR(engine.SolarInQuelle1[4] + engine.SolarAlsQuelle[4], c.gewinn, 1e-2f);
            EXPECT_GT(engine.WWMonatsEnergie[4], 0.0f);
            EXPECT_GT(engine.HeizBedarf[4], 0.0f);
            // The source energies come from the solar circuit, not from the ground.
            EXPECT_EQ(engine.HeizQuellenEnergie[4], 0.0f);
            EXPECT_EQ(engine.WWQuellenEnergie[4], 0.0f);
        } else {
            EXPECT_EQ(restWW, 1.0f);
            EXPECT_EQ(restHeiz, 1.0f);
            EXPECT_EQ(engine.SolarAlsQuelle[4], 0.0f);
            if (c.gewinn >= 0.1f) {
                EXPECT_EQ(engine.SolarInQuelle1[4], 0.0f); // dropped for the month
            }
        }
        testUi().clear();
    }
    engine.SetSolarIteration(false);

    // Too little solar heat: it covers its part of both, the heat pump the rest.
    init();
    engine.SolarTemp[4] = t + 10.0f;
    CWawaDaten w;
    w.m_fQuellTemp = t + 10.0f;
    engine.WarmwasserEnergie(4, 1.0f, w);
    CAuswertManager::SHeizEnergie e;
    engine.HeizEnergie(4, t + 10.0f, 1.0f, e);
    const float bedarf = w.m_fQuellEnergie + e.quellEnergie;
    engine.SolarInQuelle1[4] = 0.25f * bedarf;
    float restWW = 1.0f;
    float restHeiz = 1.0f;
    EXPECT_TRUE(engine.BerechneQuellenEinspeisung(4, 3, t, restWW, restHeiz));
    EXPECT_NEAR(restWW, 0.75f, 1e-5f);
    EXPECT_NEAR(restHeiz, 0.75f, 1e-5f);
    EXPECT_NEAR(engine.SolarAlsQuelle[4], 0.25f * bedarf, 1e-3f);
    EXPECT_EQ(engine.SolarInQuelle1[4], 0.0f);
    EXPECT_NEAR(engine.HeizBedarf[4], 0.25f * e.bedarf, 1e-5f);
    EXPECT_NEAR(engine.WWMonatsEnergie[4], 0.25f * w.m_fWWEnergie, 1e-3f);
}

TEST_F(AuswertTest, SolarTemperaturNachErdreichFolgerechnung)
{
    laden();
    init();
    engine.DoAuswertung();
    float temps[12];
    std::copy(engine.QuellenTemp1, engine.QuellenTemp1 + 12, temps);
    float sole[12];
    std::copy(engine.SoleTemp, engine.SoleTemp + 12, sole);

    // The follow-up of the same months again: first to learn July's smoothed brine temperature.
    const auto folgerechnung = [&](bool iteration, float augustSolar) {
        std::copy(sole, sole + 12, engine.SoleTemp);
        for (int m = 0; m < 12; ++m)
            engine.SolarTemp[m] = 30.0f;
        engine.SolarTemp[7] = augustSolar;
        engine.SolarInQuelle1[7] = 50.0f;
        engine.SetSolarIteration(iteration);
        float t[12];
        std::copy(temps, temps + 12, t);
        engine.BerechneErdreichTemps(engine.GetErsteWQuelle(), t);
    };
    folgerechnung(false, 30.0f);
    const float juli = engine.SoleTemp[6];
    ASSERT_FALSE(engine.IstSolarTempAngehoben());

    // Without the mode nothing changes.
    folgerechnung(false, juli + 2.0f);
    EXPECT_EQ(engine.SolarTemp[7], juli + 2.0f);
    EXPECT_FALSE(engine.IstSolarTempAngehoben());

    // In solar iteration: 1 K below July's brine + 3 with 50 kWh into the ground in August.
    folgerechnung(true, juli + 2.0f);
    EXPECT_FLOAT_EQ(engine.SolarTemp[7], juli + 4.0f);
    EXPECT_TRUE(engine.IstSolarTempAngehoben());
    // July without feed-in takes June's brine + 4; a probe's June is never adjusted.
    EXPECT_FLOAT_EQ(engine.SolarTemp[6], engine.SoleTemp[5] + 4.0f);
    EXPECT_EQ(engine.SolarTemp[5], 30.0f);
    engine.SetSolarIteration(false);

    // A horizontal collector compares June and July, never August.
    laden(Projekt::EineSonde, {{QStringLiteral("QuellMediumIdx"), QStringLiteral("1")},
                               {QStringLiteral("WQuelleFläche"), QStringLiteral("200")},
                               {QStringLiteral("WQuelleLänge"), QStringLiteral("400")},
                               {QStringLiteral("WQuelleAbstand"), QStringLiteral("0.5")}});
    init();
    const float kollektor[12] = {1.0f, 0.5f, 2.0f, 5.0f, 8.0f, 11.0f, 13.0f, 14.0f, 12.0f, 9.0f, 6.0f, 3.0f};
    float t[12];
    std::copy(kollektor, kollektor + 12, t);
    for (int m = 0; m < 12; ++m) {
        engine.SolarTemp[m] = 0.0f;
        engine.SoleTemp[m] = 2.0f;
    }
    engine.SolarInQuelle1[7] = 50.0f;
    engine.SetSolarIteration(true);
    engine.BerechneErdreichTemps(engine.GetErsteWQuelle(), t);
    engine.SetSolarIteration(false);
    EXPECT_EQ(engine.SolarTemp[7], 0.0f);
    EXPECT_FLOAT_EQ(engine.SolarTemp[5], engine.SoleTemp[4] + 4.0f);
    EXPECT_FLOAT_EQ(engine.SolarTemp[6], engine.SoleTemp[5] + 4.0f);
    EXPECT_FALSE(engine.IstSolarTempAngehoben()); // nothing was fed in June and July
    // June and July come from the spline through April, May, August and September.
    EXPECT_NE(t[5], kollektor[5]);
    EXPECT_GT(t[5], kollektor[4]);
    EXPECT_LT(t[6], 20.0f);
    EXPECT_EQ(t[4], kollektor[4]);
    EXPECT_EQ(t[7], kollektor[7]);
}

} // namespace

// ---- A year with the solar system of the stand-in module -------------------------------------

namespace {

// The solar system "Anlage" of 10 m² gives 20 kWh/m² at 40 °C in every month, 5 K exchanger
// loss into the ground. Hot water takes output 1 all year, heating output 2 from October to
// April, the heat pump / ground output 3 from May to September.
class AuswertSolarTest : public AuswertTest {
protected:
    void SetUp() override
    {
        AuswertTest::SetUp();
        ASSERT_TRUE(m_programm.isValid());
        m_ordner = hooks::programFolder(m_programm.path());
        daten.add(u"Anlage", DID_KFlaeche, CTsmVariant(10.0f));
        daten.add(u"Anlage", DID_SolTauschVerlustE, CTsmVariant(5u));
    }
    void TearDown() override
    {
        module.reset();
        ISolar::LoadModule();
        m_ordner.release();
        AuswertTest::TearDown();
    }
    void ladenMitSolar()
    {
        laden(Projekt::EineSonde, {}, {},
              {{QStringLiteral("Testprojekt_HausX"),
                zeilen(QStringLiteral("Testprojekt_HausX"),
                       {{QStringLiteral("ProjMitSolar"), QStringLiteral("1")},
                        {QStringLiteral("SolarWohin1"), QStringLiteral("1#1#1#1#1#1#1#1#1#1#1#1#")},
                        {QStringLiteral("SolarWohin2"), QStringLiteral("2#2#2#2#0#0#0#0#0#2#2#2#")},
                        {QStringLiteral("SolarWohin3"), QStringLiteral("0#0#0#0#3#3#3#3#3#0#0#0#")}})}});
        fill(haus, QStringLiteral("Testprojekt_HausX"));
        module = std::make_unique<modtest::Standin>(m_programm.path(), modtest::kSolar, "tsmsolar.so");
        ISolar::LoadModule();
        ASSERT_TRUE(ISolar::IstGeladen());
        QStringList felder;
        for (int i = 0; i < 12; ++i)
            felder << "40#20#";
        module->setAnswer(15, true, modtest::fields(felder));
    }

    QTemporaryDir m_programm;
    HookGuard m_ordner;
    std::unique_ptr<modtest::Standin> module;
    modtest::FakeModulDaten daten;
};

TEST_F(AuswertSolarTest, JahrMitUndOhneSolareGewinne)
{
    ladenMitSolar();
    ASSERT_TRUE(haus.MitSolar());

    // Flag 1 switches the solar gains off.
    engine.InitAuswertung(1, &projekt, &kombi, wp.get(), &haus, &tarif, CTsmString(u"Anlage"), 0.0f);
    EXPECT_FALSE(engine.mitSolarenGewinnen());
    engine.DoAuswertung();
    CKorvexErgebnisse ohne;
    engine.GetErgebnisse(ohne);
    for (int m = 0; m < 12; ++m) {
        for (float v : {engine.SolarInQuelle1[m], engine.SolarInQuelle2[m], engine.SolarWW[m],
                        engine.SolarHeiz[m], engine.SolarTemp[m], engine.SolarWWGedeckt[m],
                        engine.SolarHeizGedeckt[m], engine.SolarAlsQuelle[m]})
            EXPECT_EQ(v, 0.0f) << m;
    }

    engine.InitAuswertung(0, &projekt, &kombi, wp.get(), &haus, &tarif, CTsmString(u"Anlage"), 0.0f);
    EXPECT_TRUE(engine.mitSolarenGewinnen());
    float temps[12];
    engine.GetSolarTemps(temps);
    EXPECT_EQ(temps[0], 35.0f); // gain temperature less the exchanger loss
    EXPECT_EQ(engine.SolarInQuelle1[5], 200.0f);
    EXPECT_EQ(engine.SolarInQuelle1[0], 0.0f);
    EXPECT_EQ(engine.SolarHeiz[0], 200.0f);
    EXPECT_EQ(engine.SolarHeiz[5], 0.0f);
    engine.DoAuswertung();
    EXPECT_TRUE(engine.IstAktuell(0));
    for (const auto& [name, werte] : engine.GetMonatsFelder()) {
        for (int m = 0; m < 12; ++m)
            EXPECT_TRUE(std::isfinite(werte[m])) << name << "[" << m << "]";
    }
    for (uint16_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // Hot water: the same energy, 200 kWh of it by solar.
        EXPECT_NEAR(engine.WWMonatsEnergie[m], ohne.WWMonatsEnergie[m], ohne.WWMonatsEnergie[m] * 0.05f);
        EXPECT_FLOAT_EQ(engine.SolarWWGedeckt[m], 200.0f);
        EXPECT_LT(engine.WWElEnergie[m], ohne.WWElEnergie[m]);
        // Heating: the same demand, solar in the heating months.
        EXPECT_NEAR(engine.HeizBedarf[m], ohne.HeizBedarf[m], 1e-4f);
        const bool heizMonat = m <= 3 || m >= 9;
        if (heizMonat && ohne.HeizBedarf[m] > 0.0f) {
            EXPECT_FLOAT_EQ(engine.SolarHeizGedeckt[m], std::min(200.0f, ohne.HeizBedarf[m] * 720.0f));
        } else {
            EXPECT_EQ(engine.SolarHeizGedeckt[m], 0.0f);
        }
        // May to September the solar heat feeds the heat pump and the rest the ground.
        if (!heizMonat) {
            EXPECT_GT(engine.SolarAlsQuelle[m], 0.0f);
            EXPECT_NEAR(engine.SolarAlsQuelle[m] + engine.SolarInQuelle1[m], 200.0f, 1e-2f);
            if (engine.SolarInQuelle1[m] > 0.0f) {
                // Enough solar heat: nothing is taken from the ground.
                EXPECT_EQ(engine.HeizQuellenEnergie[m], 0.0f);
                EXPECT_EQ(engine.WWQuellenEnergie[m], 0.0f);
            } else {
                // Not enough: the heat pump takes the rest from the ground.
                EXPECT_GT(engine.HeizQuellenEnergie[m] + engine.WWQuellenEnergie[m], 0.0f);
            }
        } else {
            EXPECT_EQ(engine.SolarAlsQuelle[m], 0.0f);
        }
    }
}

} // namespace
