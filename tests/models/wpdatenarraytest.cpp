/*
 * Tests the scans for the lowest and highest stage or output in heat pump performance rows, and
 * who deletes those rows. CWPDatenArray takes its rows as unique_ptr and deletes them, while a
 * CWPDatenSicht only points at rows held elsewhere; the scans take a view, and an array can be
 * passed in its place. The rows raise a counter in the fixture when they are destroyed, which lets
 * the second test follow ownership step by step.
 */
#include "support/testui.h"

#include <app/models/wpdatenarray.h>
#include <app/models/wpdatensicht.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A row that counts its deletions.
class CountedRow : public CWPLeistDaten {
public:
    CountedRow(float quellTemp, float heiz35, float stufe, int* deleted)
        : CWPLeistDaten(quellTemp, heiz35, 0, 0, 0, 0, 0, 0, 0, 0, 0, stufe), m_deleted(deleted)
    {
    }
    ~CountedRow() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// An inverter air heat pump: lowest and highest stage at -7, 2 and 7 °C, with empty slots.
class WPDatenArrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_rows.SetSize(12);
        // The fractions matter: -7.6 and -7.2 both truncate to -7, and 2.9 to 2, so each
        // temperature looked up has two rows.
        const struct {
            float temp, heiz35, stufe;
        } rows[] = {{-7.6f, 4.0f, 30},  {-7.2f, 9.0f, 90}, {2.0f, 5.0f, 40},
                    {2.9f, 11.0f, 100}, {7.0f, 6.0f, 50},  {7.0f, 12.5f, 110}};
        int slot = 0;
        for (const auto& r : rows) {
            m_rows.SetAt(slot, std::make_unique<CountedRow>(r.temp, r.heiz35, r.stufe, &m_deleted));
            slot += 2; // every other slot stays empty
        }
    }
    // Members are destroyed in reverse order, m_deleted before m_rows. Emptying the array here
    // lets the row destructors count while the counter still exists.
    void TearDown() override { m_rows.RemoveAll(); }

    CWPDatenArray m_rows;
    int m_deleted = 0;
};

TEST_F(WPDatenArrayTest, ScansOverTheRows)
{
    const CWPDatenSicht empty;
    struct Case {
        const char* name;
        std::function<float(const CWPDatenSicht&)> scan;
        float onRows;
        float onEmpty;
    };
    // Without a matching row a minimum scan yields 1000000 and a maximum scan 0. For 3 °C the next
    // lower temperature is 2, which covers the rows at 2.0 and 2.9 and so the stages 40 and 100.
    const Case cases[] = {
        {"min stage", [](const auto& a) { return a.GetMinStufe(); }, 30, 1000000},
        {"max stage", [](const auto& a) { return a.GetMaxStufe(); }, 110, 0},
        {"min output above stage 60", [](const auto& a) { return a.GetMinLeistung(60, false); }, 9, 1000000},
        {"max output above stage 60", [](const auto& a) { return a.GetMaxLeistung(60, false); }, 12.5f, 0},
        {"min output below stage 60", [](const auto& a) { return a.GetMinLeistung(60, true); }, 4, 1000000},
        {"max output below stage 60", [](const auto& a) { return a.GetMaxLeistung(60, true); }, 6, 0},
        {"stage limits are strict", [](const auto& a) { return a.GetMaxLeistung(110, false); }, 0, 0},
        {"min stage at -7 (truncated)", [](const auto& a) { return a.GetMinStufeBei(-7); }, 30, 1000000},
        {"max stage at 2 (truncated)", [](const auto& a) { return a.GetMaxStufeBei(2); }, 100, 0},
        {"no row at 5", [](const auto& a) { return a.GetMinStufeBei(5); }, 1000000, 1000000},
        {"min stage next at or below 3", [](const auto& a) { return a.GetMinStufeBeiNaechsterTemp(3); }, 40,
         1000000},
        {"max stage next at or below 3", [](const auto& a) { return a.GetMaxStufeBeiNaechsterTemp(3); }, 100,
         0},
        {"min stage next at or below 20", [](const auto& a) { return a.GetMinStufeBeiNaechsterTemp(20); }, 50,
         1000000},
        {"below every row: the first row's temperature",
         [](const auto& a) { return a.GetMaxStufeBeiNaechsterTemp(-15); }, 90, 0},
        {"only the lower -7 row at or below -7.5",
         [](const auto& a) { return a.GetMaxStufeBeiNaechsterTemp(-7.5f); }, 90, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.scan(m_rows), c.onRows) << c.name;
        EXPECT_FLOAT_EQ(c.scan(empty), c.onEmpty) << c.name << " (empty)";
    }
}

TEST_F(WPDatenArrayTest, AViewDeletesNothingTheArrayDeletesEveryRowItLetsGo)
{
    {
        const CWPDatenSicht alle(m_rows);
        EXPECT_EQ(alle.GetSize(), 12);
        CWPDatenSicht besetzt;
        for (int i = 0; i < m_rows.GetSize(); ++i) {
            if (m_rows[i])
                besetzt.Add(m_rows[i]);
        }
        EXPECT_EQ(besetzt.GetSize(), 6);
        // Index 1 is the second filled slot, slot 2 of the array: the view holds the same pointer,
        // not a copy.
        EXPECT_EQ(besetzt[1], m_rows[2]);
    }
    EXPECT_EQ(m_deleted, 0);
    // Taken out, replaced, cut off, removed: each row is deleted once.
    m_rows.RemoveAt(0);
    EXPECT_EQ(m_deleted, 1);
    EXPECT_EQ(m_rows.GetSize(), 11);
    // Removing slot 0 moved the other rows down to 1, 3, 5, 7 and 9, so this replaces the -7.2
    // row.
    m_rows.SetAt(1, std::make_unique<CountedRow>(0.0f, 1.0f, 1.0f, &m_deleted));
    EXPECT_EQ(m_deleted, 2);
    // Slots 5, 7 and 9 fall away, which makes three deletions; slots 1 and 3 keep their rows for
    // RemoveAll.
    m_rows.SetSize(4);
    EXPECT_EQ(m_deleted, 5);
    {
        CWPDatenArray eigene;
        eigene.Add(std::make_unique<CountedRow>(0.0f, 1.0f, 1.0f, &m_deleted));
    }
    EXPECT_EQ(m_deleted, 6);
    m_rows.RemoveAll();
    EXPECT_EQ(m_deleted, 8);
    EXPECT_TRUE(m_rows.IsEmpty());
}

} // namespace
