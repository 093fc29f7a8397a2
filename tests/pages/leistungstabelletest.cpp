/*
 * Checks how a heat pump's performance table, given as cell texts, becomes the sorted records of a
 * CWPDatenArray, and how two tariff periods share out the day. LiesLeistungsTabelle takes the
 * cells, a type number, the inverter flag, the pump's name and the target array; it either
 * replaces the array's rows or shows a message box, throws fw::UserException and leaves them as
 * they were. The English texts are loaded before each table test, because messages are compared
 * literally. A box has to be announced with expectBox before the call that raises it.
 */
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
    // A failed assertion here makes the test framework skip the test's body.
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
        // Columns 3, 4, 8, 9 and 11 stay empty: source outputs and COPs are derived from the other
        // cells, and a stage is needed only with the inverter flag.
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

TEST_F(LeistungsTabelleTest, RowsAreSortedByTemperatureAndAClearedRowIsRemoved)
{
    // In the first case the outputs 5, 6, 7, 8 come back as 6, 7, 5, 8: the two rows at 10 keep
    // the order in which they were typed. In the second the rows with "" and " " go although their
    // other cells are filled, while -20 and 60 are still within the range.
    struct Case {
        std::vector<QString> temps;
        std::vector<float> sorted;
        std::vector<float> outputs; // heating output 35 of the rows, in their new order
    } cases[] = {
        {{"10", "-5", "0", "10"}, {-5, 0, 10, 10}, {6, 7, 5, 8}},
        {{"", "0", " ", " 7", "-20", "60"}, {-20, 0, 7, 60}, {9, 6, 8, 10}},
        {{"-0", "+3", "4,0"}, {0, 3, 4}, {5, 6, 7}},
        {{"", ""}, {}, {}},
    };
    // The cases share one array, so a call must replace the rows of the call before; the last case
    // brings three rows down to none.
    for (const Case& c : cases) {
        LiesLeistungsTabelle(Tabelle(c.temps), 0, false, CTsmString(u"WP"), m_tabelle);
        EXPECT_EQ(Temps(), c.sorted) << c.temps.front().toStdString();
        for (size_t i = 0; i < c.outputs.size(); ++i)
            EXPECT_FLOAT_EQ(m_tabelle[static_cast<int>(i)]->m_fHeizLeist35, c.outputs[i]);
    }
}

TEST_F(LeistungsTabelleTest, RowsAreCompletedAndTheirCopsComputedFromOutputAndInput)
{
    LeistungsTabellenTexte t = Tabelle({"0"});
    t[0][1] = QStringLiteral("6,5");   // a comma decimal
    t[0][3] = QStringLiteral("n/a");   // source output 35, derived
    t[0][4] = QStringLiteral("5.852"); // a COP typed over is computed anew
    t[0][9] = QStringLiteral("abc");
    t[0][11] = QStringLiteral("3");
    LiesLeistungsTabelle(t, 0, false, CTsmString(u"WP"), m_tabelle);
    ASSERT_EQ(m_tabelle.GetSize(), 1);
    const CWPLeistDaten& z = *m_tabelle[0];
    EXPECT_FLOAT_EQ(z.m_fHeizLeist35, 6.5f);
    // The typed 5.852 gives way to 6.5 / 1.25 = 5.2, and "abc" in the second COP column to 4 / 1.6
    // = 2.5. Neither cell causes a refusal.
    EXPECT_FLOAT_EQ(z.GetCOP35(), 6.5f / 1.25f);
    // The source output is the heating output less 96 % of the electric input: 6.5 - 0.96 * 1.25 =
    // 5.3. "n/a" counts as a missing value, not as a wrong one.
    EXPECT_NEAR(z.m_fQuellLeist35, 6.5 - 0.96 * 1.25, 1e-3);
    EXPECT_FLOAT_EQ(z.GetCOP2(), 4.0f / 1.6f);
    EXPECT_FLOAT_EQ(z.m_fStufe, 3.0f);
    EXPECT_TRUE(z.IstGueltig(false, 0));

    // A source output with the electric input gives the heating output of a brine heat pump.
    t[0][1] = QString();
    t[0][3] = QStringLiteral("4.8");
    LiesLeistungsTabelle(t, 0, false, CTsmString(u"WP"), m_tabelle);
    // The same relation the other way round: 4.8 + 0.96 * 1.25 = 6.0, hence a COP of 4.8.
    EXPECT_FLOAT_EQ(m_tabelle[0]->m_fHeizLeist35, 4.8f + 0.96f * 1.25f);
    EXPECT_FLOAT_EQ(m_tabelle[0]->GetCOP35(), m_tabelle[0]->m_fHeizLeist35 / 1.25f);
}

TEST_F(LeistungsTabelleTest, ACellThatIsNoNumberInItsRangeOrAMissingValueIsRefusedWithItsPlace)
{
    // Indexed by column. The blank entries need no name here: 4 and 9 hold COPs, which are
    // computed, and column 0 is reported as "col 1".
    const char16_t* const kSpaltenNamen[kLeistungsSpalten] = {
        u"",
        u"Heat output at 35 °C flow [kW]",
        u"Electric input at 35 °C flow [kW]",
        u"Heat extraction power at 35 °C flow [kW]",
        u"",
        u"Second flow temperature [°C]",
        u"Heat output at the second flow temperature [kW]",
        u"Electric input at the second flow temperature [kW]",
        u"Heat extraction power at the second flow temperature [kW]",
        u"",
        u"Maximum flow temperature [°C]",
        u"Stage",
    };
    // These temperatures differ from the 0 and 7 of the refused tables, so a refused call that had
    // touched the array would show in Temps().
    LiesLeistungsTabelle(Tabelle({"-5", "5"}), 0, false, CTsmString(u"WP"), m_tabelle);
    const QString quelle = QStringLiteral("Heat source temperature must be between -20°C and 60°C.");
    const QString ganz =
        QStringLiteral("Heat source temperature must be a whole number between -20°C and 60°C.");
    const QString leistung = QStringLiteral("Please enter a number from 0 to 1000.");
    const QString vorlauf = QStringLiteral("Please enter a number from 20 to 100.");
    const QString fehlt = QStringLiteral("A value is missing.");
    // Cells count from 0, the message's rows from 1. Text that merely begins with a number, such
    // as "12abc", is refused, and "1e400", "inf" and "nan" get the same range message as a value
    // that is too large. A source temperature has one reason for not being a whole number and
    // another for lying outside its range.
    struct Case {
        int zeile, spalte;
        QString text;
        QString grund;
    } cases[] = {
        {1, 0, "abc", ganz},
        {1, 0, "2.5", ganz},
        {1, 0, "-5.5", ganz},
        {1, 0, "0abc", ganz},
        {0, 0, "-21", quelle},
        {1, 0, "61", quelle},
        {1, 1, "abc", leistung},
        {0, 2, "1.2.3", leistung},
        {1, 1, "12abc", leistung},
        {1, 5, "2,5\t3,5", vorlauf},
        {1, 6, "99999999999", leistung},
        {1, 7, "1e400", leistung},
        {1, 2, "-1", leistung},
        {1, 5, "10", vorlauf},
        {1, 10, "inf", vorlauf},
        {1, 11, "nan", QStringLiteral("Please enter a number from 0 to 100000.")},
        {1, 5, "", fehlt},
        {1, 10, "n/a", fehlt},
        // Without the electric input neither it nor the heating output can be derived.
        {1, 7, "", fehlt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        LeistungsTabellenTexte t = Tabelle({"0", "7"});
        t[static_cast<size_t>(c.zeile)][static_cast<size_t>(c.spalte)] = c.text;
        testUi().expectBox(fw::IDOK, c.grund);
        EXPECT_THROW(LiesLeistungsTabelle(t, 0, false, CTsmString(u"WP"), m_tabelle), fw::UserException);
        // A value column is named as a planner reads it; the source temperature's reason names it.
        const QString spalte =
            c.spalte == 0 ? QStringLiteral("col 1") : QString::fromUtf16(kSpaltenNamen[c.spalte]);
        // The announcement above holds only the reason; here the whole text is compared, with row
        // and column.
        EXPECT_EQ(testUi().boxes().last().text,
                  QStringLiteral("Required data missing or data wrong\n(Row %1, %2\n%3)")
                      .arg(c.zeile + 1)
                      .arg(spalte, c.grund));
        EXPECT_EQ(Temps(), (std::vector<float>{-5, 5}));
    }
}

TEST_F(LeistungsTabelleTest, TypeFiveNeedsItsInputAndSourceOutputAndAnInverterItsStages)
{
    // The second and the maximum flow temperature stay empty without being refused, unlike with
    // type 0.
    LeistungsTabellenTexte t;
    t[0][0] = QStringLiteral("2");
    t[0][2] = QStringLiteral("1.5");
    t[0][3] = QStringLiteral("4");
    LiesLeistungsTabelle(t, 5, false, CTsmString(u"WP"), m_tabelle);
    ASSERT_EQ(m_tabelle.GetSize(), 1);
    // For type 5 the electric input counts in full: 1.5 + 4 = 5.5, where the factor 0.96 would
    // give 5.44.
    EXPECT_FLOAT_EQ(m_tabelle[0]->m_fHeizLeist35, 1.5f + 4.0f);
    // VDI4650 in the name does not excuse a missing stage; it lifts only the rule of two rows for
    // a temperature.
    testUi().expectBox(fw::IDOK, QStringLiteral("(Row 1, Stage\nA value is missing.)"));
    EXPECT_THROW(LiesLeistungsTabelle(t, 5, true, CTsmString(u"WP_VDI4650"), m_tabelle), fw::UserException);
    // With the inverter flag off the stage is no longer asked for, so the emptied source output is
    // what gets reported.
    t[0][3] = QString();
    testUi().expectBox(
        fw::IDOK, QStringLiteral("(Row 1, Heat extraction power at 35 °C flow [kW]\nA value is missing.)"));
    EXPECT_THROW(LiesLeistungsTabelle(t, 5, false, CTsmString(u"WP"), m_tabelle), fw::UserException);
}

TEST_F(LeistungsTabelleTest, APastedBlockCoversTheCellsToTheRightAndBelow)
{
    const auto zellen = [](const QString& text, int zeile, int spalte) {
        QStringList out;
        for (const SBlockZelle& z : BlockZellen(text, zeile, spalte))
            out << QStringLiteral("%1/%2=%3").arg(z.zeile).arg(z.spalte).arg(z.text);
        return out.join(u' ');
    };
    EXPECT_EQ(zellen("2,5", 0, 5), "0/5=2,5");
    EXPECT_EQ(zellen("2,5\t3,5", 0, 5), "0/5=2,5 0/6=3,5");
    // A final line end adds no further row.
    EXPECT_EQ(zellen("1\t2\r\n3\t4\r\n", 3, 0), "3/0=1 3/1=2 4/0=3 4/1=4");
    // The empty cell between two tabs is kept, so that 3 lands in column 3 and does not slide to
    // the left.
    EXPECT_EQ(zellen("1\t\t3\n", 0, 1), "0/1=1 0/2= 0/3=3");
    // Beyond the table's last column and row nothing is filled.
    EXPECT_EQ(zellen("1\t2\n3\t4", 11, 11), "11/11=1");
}

TEST_F(LeistungsTabelleTest, AFailureLeavesTheTableAsItWas)
{
    LiesLeistungsTabelle(Tabelle({"-5", "5"}), 0, false, CTsmString(u"WP"), m_tabelle);
    // -7 stands in one row while 2 has its pair, so the refusal comes from a rule across rows,
    // with no single cell at fault.
    LeistungsTabellenTexte t = Tabelle({"-7", "2", "2"});
    for (auto& zeile : t)
        zeile[11] = QStringLiteral("1");
    testUi().expectBox(fw::IDOK, QStringLiteral("source temperature -7°C must occur in at least two rows."));
    EXPECT_THROW(LiesLeistungsTabelle(t, 1, true, CTsmString(u"Inverter"), m_tabelle), fw::UserException);
    EXPECT_TRUE(testUi().boxes().last().text.startsWith("Required data missing or data wrong"));
    EXPECT_EQ(Temps(), (std::vector<float>{-5, 5}));
}

TEST_F(LeistungsTabelleTest, InverterRowsNeedTwoStagesUnlessTheNameExemptsThem)
{
    LeistungsTabellenTexte t = Tabelle({"-7", "2", "2", "-7"});
    // In typed order the stages are 30, 40, 50, 60, so the rows at -7 carry 30 and 60. After
    // sorting, index 1 is the second of them, hence 60.
    for (int i = 0; i < 4; ++i)
        t[i][11] = QString::number(30 + 10 * i);
    LiesLeistungsTabelle(t, 1, true, CTsmString(u"Inverter"), m_tabelle);
    EXPECT_EQ(Temps(), (std::vector<float>{-7, -7, 2, 2}));
    EXPECT_FLOAT_EQ(m_tabelle[1]->m_fStufe, 60);
    t = Tabelle({"-7", "2"});
    t[0][11] = t[1][11] = QStringLiteral("40");
    LiesLeistungsTabelle(t, 1, true, CTsmString(u"Inverter_VDI4650"), m_tabelle);
    EXPECT_EQ(Temps(), (std::vector<float>{-7, 2}));
}

TEST_F(LeistungsTabelleTest, RatingTemperatureByType)
{
    // Indexed by type, so type 2 is rated at 10 °C and type 4 at 20 °C.
    const int erwartet[] = {0, 2, 10, 0, 20, 2};
    for (int typ = 0; typ < 6; ++typ)
        EXPECT_EQ(NennQuellTemp(typ), erwartet[typ]) << typ;
    EXPECT_EQ(NennQuellTemp(-1), -1);
}

TEST(TarifZeitenTest, DurationsCountOverMidnightAndTheDayIsCoveredAtBothEnds)
{
    // An end that is not later than its start falls on the next day: 22 to 6 is 6 + 24 - 22 = 8
    // hours, and equal hours mean 24, not 0.
    struct Dauer {
        unsigned int von, bis, stunden;
    } dauern[] = {{6, 22, 16}, {22, 6, 8}, {22, 4, 6}, {0, 0, 24}, {13, 13, 24}, {6, 12, 6}, {23, 0, 1}};
    for (const Dauer& d : dauern)
        EXPECT_EQ(TarifDauer(d.von, d.bis), d.stunden) << d.von << "-" << d.bis;

    // The second case fails although no hour is left out: the night starts at 21, before the day
    // ends at 22. A single period suffices only if it lasts 24 hours, like 0-0 or 5-5, and the
    // hours of a period that is switched off are ignored. With both switched off the result is
    // true.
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
