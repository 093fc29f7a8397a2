#include "support/langtexts.h"
#include "support/testui.h"

#include <app/models/wpdatenarray.h>
#include <app/pages/leistungstabelle.h>
#include <app/pages/tarifzeiten.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class LeistungsTabelleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override
    {
        m_tabelle.RemoveAll();
        CResManager::freeRes();
    }

    // A table whose rows hold the source temperatures, each with heating output and electric
    // input at 35 °C (the output tells the rows apart) and the second flow temperature's values.
    static LeistungsTabellenTexte Tabelle(const std::vector<QString>& temps)
    {
        LeistungsTabellenTexte t;
        for (size_t i = 0; i < temps.size(); ++i) {
            t[i][0] = temps[i];
            t[i][1] = QString::number(5 + i); // heating output 35
            t[i][2] = QStringLiteral("1.25"); // electric input 35
            t[i][5] = QStringLiteral("50");
            t[i][6] = QString::number(4 + i);
            t[i][7] = QStringLiteral("1.6");
            t[i][10] = QStringLiteral("60");
        }
        return t;
    }
    std::vector<float> Temps() const
    {
        std::vector<float> out;
        for (int i = 0; i < m_tabelle.GetSize(); ++i)
            out.push_back(m_tabelle[i]->m_fQuellTemp);
        return out;
    }

    CWPDatenArray m_tabelle;
};

TEST_F(LeistungsTabelleTest, RowsAreSortedByTemperatureAndRowsWithoutOneAreLeftOut)
{
    struct Case {
        std::vector<QString> temps;
        std::vector<float> sorted;
        std::vector<float> outputs; // heating output 35 of the rows, in their new order
    } cases[] = {
        {{"10", "-5", "0", "10"}, {-5, 0, 10, 10}, {6, 7, 5, 8}},
        {{"abc", "0", "", " 7", "-20", "60"}, {-20, 0, 7, 60}, {9, 6, 8, 10}},
        {{" 0", "-0", "n/a"}, {}, {}},
        {{"0abc", "3.9"}, {0, 3}, {5, 6}},
    };
    for (const Case& c : cases) {
        LiesLeistungsTabelle(Tabelle(c.temps), 0, false, CTsmString(u"WP"), m_tabelle);
        EXPECT_EQ(Temps(), c.sorted) << c.temps.front().toStdString();
        for (size_t i = 0; i < c.outputs.size(); ++i)
            EXPECT_FLOAT_EQ(m_tabelle[static_cast<int>(i)]->m_fHeizLeist35, c.outputs[i]);
    }
}

TEST_F(LeistungsTabelleTest, RowsAreCompletedForTheType)
{
    LeistungsTabellenTexte t = Tabelle({"0"});
    t[0][3] = QStringLiteral("n/a"); // source output 35
    t[0][11] = QStringLiteral("1e60");
    LiesLeistungsTabelle(t, 0, false, CTsmString(u"WP"), m_tabelle);
    ASSERT_EQ(m_tabelle.GetSize(), 1);
    const CWPLeistDaten& z = *m_tabelle[0];
    EXPECT_NEAR(z.GetCOP35(), 5 / 1.25, 1e-4);
    EXPECT_NEAR(z.m_fQuellLeist35, 5 - 0.96 * 1.25, 1e-3);
    EXPECT_NEAR(z.GetCOP2(), 4 / 1.6, 1e-4);
    // A number a float cannot hold reads as none.
    EXPECT_EQ(z.m_fStufe, 0.0f);
    EXPECT_TRUE(z.IstGueltig(false, 0));
}

TEST_F(LeistungsTabelleTest, AFailureLeavesTheTableAsItWas)
{
    LiesLeistungsTabelle(Tabelle({"-5", "5"}), 0, false, CTsmString(u"WP"), m_tabelle);
    struct Case {
        std::vector<QString> temps;
        bool inverter;
        const char16_t* name;
        QString reason;
    } cases[] = {
        {{"0", "-21"}, false, u"WP", "Heat source temperature must be between -20°C and 60°C."},
        {{"61"}, false, u"WP", "Heat source temperature must be between -20°C and 60°C."},
        {{"-7", "2", "2"}, true, u"Inverter", "source temperature -7°C must occur in at least two rows."},
    };
    for (const Case& c : cases) {
        testUi().expectBox(fw::IDOK, c.reason);
        EXPECT_THROW(LiesLeistungsTabelle(Tabelle(c.temps), 1, c.inverter, CTsmString(c.name), m_tabelle),
                     fw::UserException);
        EXPECT_TRUE(testUi().boxes().last().text.startsWith("Required data missing or data wrong"));
        EXPECT_EQ(Temps(), (std::vector<float>{-5, 5}));
    }
}

TEST_F(LeistungsTabelleTest, InverterRowsNeedTwoStagesUnlessTheNameExemptsThem)
{
    LeistungsTabellenTexte t = Tabelle({"-7", "2", "2", "-7"});
    for (int i = 0; i < 4; ++i)
        t[i][11] = QString::number(30 + 10 * i);
    LiesLeistungsTabelle(t, 1, true, CTsmString(u"Inverter"), m_tabelle);
    EXPECT_EQ(Temps(), (std::vector<float>{-7, -7, 2, 2}));
    EXPECT_FLOAT_EQ(m_tabelle[1]->m_fStufe, 60);
    LiesLeistungsTabelle(Tabelle({"-7", "2"}), 1, true, CTsmString(u"Inverter_VDI4650"), m_tabelle);
    EXPECT_EQ(Temps(), (std::vector<float>{-7, 2}));
}

TEST_F(LeistungsTabelleTest, RatingTemperatureByType)
{
    const int erwartet[] = {0, 2, 10, 0, 20, 2};
    for (int typ = 0; typ < 6; ++typ)
        EXPECT_EQ(NennQuellTemp(typ), erwartet[typ]) << typ;
    EXPECT_EQ(NennQuellTemp(-1), -1);
}

TEST(TarifZeitenTest, DurationsCountOverMidnightAndTheDayIsCoveredAtBothEnds)
{
    struct Dauer {
        unsigned int von, bis, stunden;
    } dauern[] = {{6, 22, 16}, {22, 6, 8}, {22, 4, 6}, {0, 0, 24}, {13, 13, 24}, {6, 12, 6}, {23, 0, 1}};
    for (const Dauer& d : dauern)
        EXPECT_EQ(TarifDauer(d.von, d.bis), d.stunden) << d.von << "-" << d.bis;

    struct Tag {
        bool tag;
        unsigned int von1, bis1;
        bool nacht;
        unsigned int von2, bis2;
        bool gedeckt;
    } tage[] = {
        {true, 6, 22, true, 22, 6, true},   {true, 6, 22, true, 21, 6, false},
        {true, 6, 12, false, 22, 6, false}, {true, 0, 0, false, 22, 6, true},
        {false, 6, 22, true, 5, 5, true},   {false, 1, 2, false, 3, 4, true},
    };
    for (const Tag& t : tage)
        EXPECT_EQ(TarifeDeckenDenTag(t.tag, t.von1, t.bis1, t.nacht, t.von2, t.bis2), t.gedeckt)
            << t.von1 << "-" << t.bis1 << " " << t.von2 << "-" << t.bis2;
}

} // namespace
