#include "modellfixture.h"

#include <app/models/modellwerte.h>
#include <app/models/tarif2.h>

#include <framework/userexception.h>

#include <functional>

using namespace modeltest;

namespace {

const QString kTarif = QStringLiteral("Prüftarif_(bib)");
const QString kAlt = QStringLiteral("Altes Sperrformat");

// The fixture tariff with other lines.
QString tarif(const QString& lines)
{
    return "Tarif1=1\nVon1=22\nBis1=6\nPreis1=23.5\nTarif2=1\nVon2=6\nBis2=22\nPreis2=27.5\n" + lines;
}

class Tarif2Test : public ModellTest {
protected:
    QStringList fehler(const std::function<void()>& call, int boxes) { return failingBoxTexts(call, boxes); }
};

TEST(TarifBerechnung, BlockingFactor)
{
    EXPECT_NEAR(CTarifBerechnung::GetSperrzeitFaktor(2, true), 24.0f / 22, 1e-5f);
    EXPECT_NEAR(CTarifBerechnung::GetSperrzeitFaktor(2, false), 24.0f / 22 * 0.714f + 0.286f, 1e-5f);
    EXPECT_NEAR(CTarifBerechnung::GetSperrzeitFaktor(2, false), 1.0649f, 1e-4f);
    EXPECT_FLOAT_EQ(CTarifBerechnung::GetSperrzeitFaktor(0, true), 1.0f);
    EXPECT_NEAR(CTarifBerechnung::GetSperrzeitFaktor(23.5f, true), 48.0f, 1e-3f);
}

TEST_F(Tarif2Test, BlockingHoursAtAndBeyondTheDay)
{
    testUi().expectBox(fw::IDOK);
    EXPECT_THROW(CTarifBerechnung::GetSperrzeitFaktor(24, true), fw::UserException);
    EXPECT_EQ(testUi().boxes().last().text, "Exception");
}

TEST(TarifSperrzeit, PeriodsInsideTariffPeriods)
{
    struct Case {
        const char* what;
        int von;
        int bis;
        int flag;
        int szVon;
        int szBis;
        bool innen;
        int stunden;
    };
    const Case cases[] = {
        {"over midnight inside a night tariff", 22, 6, 1, 23, 1, true, 2},
        {"night period during a day tariff", 6, 22, 1, 23, 1, false, 0},
        {"day period inside a day tariff", 6, 22, 1, 11, 13, true, 2},
        {"day period during a night tariff", 22, 6, 1, 11, 13, false, 0},
        {"period reaching into the tariff", 6, 22, 1, 4, 8, true, 2},
        {"period running out of the tariff", 6, 22, 1, 20, 23, true, 2},
        {"period before midnight inside a night tariff", 22, 6, 1, 22, 24, true, 2},
        {"period not in use", 22, 6, 0, 23, 1, false, 0},
        {"empty period", 6, 22, 1, 12, 12, true, 0},
    };
    for (const auto& c : cases) {
        // The same period at place 2 and tariff 2, to prove the indexing.
        const int stunden[4] = {c.von, c.bis, c.von, c.bis};
        const int flags[4] = {0, c.flag, 0, 0};
        const int von[4] = {0, c.szVon, 0, 0};
        const int bis[4] = {0, c.szBis, 0, 0};
        for (bool tarif1 : {true, false}) {
            EXPECT_EQ(CTarif2::SperrzeitWaehrendTarif(2, tarif1, stunden, flags, von, bis), c.innen)
                << c.what;
            EXPECT_EQ(CTarif2::GetSperrzeitWaehrendTarif(2, tarif1, stunden, flags, von, bis), c.stunden)
                << c.what;
            EXPECT_EQ(CTarif2::GetSperrzeitWaehrendTarif(1, tarif1, stunden, flags, von, bis), 0) << c.what;
        }
    }
}

TEST_F(Tarif2Test, OlderFileGetsItsBlockingHoursComputedOnce)
{
    open();
    CTarif2 alt;
    fill(alt, kAlt);
    // Period 1 (23-1) lies in tariff 1 (22-6), period 2 (11-13) in tariff 2; period 3 is off.
    EXPECT_FLOAT_EQ(WertFloat(alt.getWert(DID_SperrZ1)), 2.0f);
    EXPECT_FLOAT_EQ(WertFloat(alt.getWert(DID_SperrZ2)), 2.0f);
    EXPECT_FLOAT_EQ(alt.GetSperrStunden(), 4.0f);
    // No blocking at weekends: 22 days.
    EXPECT_FLOAT_EQ(alt.GetMonatsSperrStunden(), 88.0f);
    EXPECT_EQ(alt.AnzahlTarif1Monate(), 8);
    // Written back as decimal numbers with a point, whatever the user's locale.
    auto werte = section(kAlt);
    for (const char* key : {"SperrZ1", "SperrZ2"}) {
        EXPECT_TRUE(werte[key].contains(u'.')) << werte[key].toStdString();
        EXPECT_EQ(werte[key].toDouble(), 2.0);
    }

    // Loaded again, nothing is converted: the raw periods no longer count.
    CTsmdatenProvider::get().remove();
    GlobalSetBiboDatei(CTsmString(path(QStringLiteral("tsmdaten.bib"))), 1);
    CTarif2 wieder;
    fill(wieder, kAlt);
    EXPECT_FALSE(wieder.MussSperrzeitBerechnen());
    EXPECT_FLOAT_EQ(wieder.GetSperrStunden(), 4.0f);

    CTarif2 neu;
    fill(neu, kTarif);
    EXPECT_FALSE(neu.MussSperrzeitBerechnen());
    EXPECT_FLOAT_EQ(neu.GetSperrStunden(), 2.0f);
}

TEST_F(Tarif2Test, BlockingHoursOfTheMonthAndShareOfTariff1)
{
    struct Case {
        const char* what;
        QString lines;
        float monat;
        int prozent;
    };
    const QString monate = "Tarif1Monate=1.0#1.0#1.0#1.0#1.0#1.0#1.0#1.0#1.0#1.0#1.0#1.0#\n";
    const Case cases[] = {
        {"6 hours every day", tarif("SperrZ1=6.0\nSperrZ2=0.0\nSZWoEnde=0\n" + monate), 180, 11},
        {"6 hours, not at weekends", tarif("SperrZ1=6.0\nSperrZ2=0.0\nSZWoEnde=1\n" + monate), 132, 11},
        {"no blocking", tarif("SperrZ1=0.0\nSperrZ2=0.0\n" + monate), 0, 33},
        {"both periods block", tarif("SperrZ1=1.5\nSperrZ2=2.5\n" + monate), 120, 32},
        {"tariff 1 off", "Tarif1=0\nTarif2=1\nSperrZ1=3.0\nSperrZ2=1.0\n" + monate, 30, 0},
        {"tariff 2 off", "Tarif1=1\nTarif2=0\nVon1=22\nBis1=6\nSperrZ1=3.0\nSperrZ2=1.0\n" + monate, 90, 100},
        {"half the months", tarif("SperrZ1=0.0\nSperrZ2=0.0\nTarif1Monate=1#1#1#0#0#0#0#0#0#1#1#1#\n"), 0,
         16},
        {"tariff 1 all blocked", tarif("SperrZ1=8.0\nSperrZ2=0.0\n" + monate), 240, 0},
    };
    std::map<QString, QString> tarife;
    for (const auto& c : cases)
        tarife[c.what] = c.lines;
    open(tarife);
    for (const auto& c : cases) {
        CTarif2 t;
        fill(t, c.what);
        EXPECT_FLOAT_EQ(t.GetMonatsSperrStunden(), c.monat) << c.what;
        EXPECT_EQ(t.ProzentTarif1(0), c.prozent) << c.what;
    }
}

TEST_F(Tarif2Test, MonthFlagsPricesAndReportValues)
{
    open();
    CTarif2 t;
    float monate[12];
    EXPECT_EQ(fehler([&] { t.getTarif1Monate(monate); }, 1),
              QStringList{"Object not initialized\n(CTarif2::getTarif1Monate)"});
    fill(t, kTarif);
    t.getTarif1Monate(monate);
    EXPECT_EQ(t.AnzahlTarif1Monate(), 12);
    monate[5] = 0.0f;
    monate[6] = 0.4f;
    monate[7] = 0.6f;
    t.setTarif1Monate(monate);
    EXPECT_EQ(t.AnzahlTarif1Monate(), 10);
    EXPECT_EQ(section(kTarif)["Tarif1Monate"], "1.0#1.0#1.0#1.0#1.0#0.0#0.4#0.6#1.0#1.0#1.0#1.0#");

    SPreise preise;
    t.GetPreise(preise);
    const float erwartet[9] = {23.5f, 27.5f, 27.5f, 27.5f, 27.5f, 35.0f, 35.0f, 35.0f, 35.0f};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(preise.Preis[i], erwartet[i]) << i;
    EXPECT_TRUE(preise.P3wieWP && preise.P4wieWP && preise.P5wieWP);
    EXPECT_FALSE(preise.P6wieWP);

    // Prices 3 to 5 follow the heat pump's: not shown.
    struct Case {
        TKorvexDatenID id;
        QString text;
    };
    const Case cases[] = {
        {DID_Preis3, "--"},   {DID_Preis5, "--"},   {DID_Preis6, "35.0"}, {DID_Von1, "22"},
        {DID_SperrZ1, "2.0"}, {DID_Preis8, "35.0"}, {DID_SZWoEnde, ""},
    };
    for (const auto& c : cases) {
        CTsmVariant v;
        t.GetTarifReportDaten(c.id, v);
        if (c.text == "--") {
            EXPECT_EQ(v.GetStringVal(), "--") << c.id;
        } else {
            EXPECT_FALSE(v.IsString()) << c.id;
        }
        if (c.id == DID_Von1) {
            EXPECT_EQ(WertInt(v), 22);
        }
    }
    t.SaveWert(DID_Tarif2, CTsmVariant(false), 1);
    EXPECT_FALSE(t.IstWertRelevant(DID_Von2));
    EXPECT_FALSE(t.IstWertRelevant(DID_SperrZ2));
    EXPECT_TRUE(t.IstWertRelevant(DID_SperrZ1));
    EXPECT_EQ(t.ProzentTarif1(0), 100);
}

TEST_F(Tarif2Test, LoadFailuresNameTheRecord)
{
    open();
    CTarif2 t;
    CTsmwerteListe leer(u"Leer");
    EXPECT_EQ(fehler([&] { t.init(leer); }, 2),
              (QStringList{"Required data missing or data wrong\n(CTarif2::init(1))",
                           "Object not initialized\n(Leer)"}));
    const int stunden[4] = {22, 6, 6, 22};
    const int flags[4] = {1, 1, 1, 1};
    EXPECT_EQ(fehler([&] { CTarif2::GetSperrzeitWaehrendTarif(5, true, stunden, flags, flags, flags); }, 1),
              QStringList{"Switch constant wrong\n(CTarif2::GetSperrzeitWaehrendTarif)"});
    EXPECT_EQ(fehler([&] { CTarif2::SperrzeitWaehrendTarif(0, true, stunden, flags, flags, flags); }, 1),
              QStringList{"Switch constant wrong\n(CTarif2::SperrzeitWaehrendTarif)"});
}

} // namespace
