#include "support/testui.h"

#include <app/models/wpleistdaten.h>
#include <app/services/kodierschalter.h>

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

namespace {

bool allFinite(const CWPLeistDaten& r)
{
    const float f[] = {r.m_fQuellTemp,      r.m_fHeizLeist35,  r.m_fHeizLeist2,  r.m_fElLeist35,
                       r.m_fElLeist2,       r.m_fQuellLeist35, r.m_fQuellLeist2, r.m_fVorlaufTemp2,
                       r.m_fMaxVorlaufTemp, r.m_fStufe,        r.m_fCOP35,       r.m_fCOP2};
    return std::all_of(std::begin(f), std::end(f), [](float v) { return std::isfinite(v); });
}

// Figures far beyond any heat pump never give an infinite output, input or COP when a row is read
// or completed: such a figure is not available. (The last case is a finding of the row's fuzz
// target: its first byte chose the plain form, brine/water and a fixed-speed heat pump.)
TEST(WPLeistDatenLimits, ComputedFiguresStayFinite)
{
    QFile finding(QStringLiteral(TSM_FIXTURES_DIR "/fuzz/leistdaten-overflow.bin"));
    ASSERT_TRUE(finding.open(QIODevice::ReadOnly));
    const QByteArray found = finding.readAll();
    ASSERT_GT(found.size(), 1);
    ASSERT_EQ(found[0], '\0');

    struct Case {
        const char* what;
        QString text;
        float cop35; // after reading
    };
    const Case cases[] = {
        {"COP from an output a float barely holds", QStringLiteral("0#0#0#3e38#0#0.02#0#0#0#0#0#0#"), 0.0f},
        {"output from a huge COP and input", QStringLiteral("1e30#0#0#0#0#1e30#0#0#0#0#0#0#"), 1e30f},
        {"output from a huge COP and source", QStringLiteral("1e30#1e30#0#0#0#1e30#1e30#3e38#3e38#0#0#0#"),
         1e30f},
        {"fuzz finding", QString::fromLatin1(found.mid(1)), -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CWPLeistDaten read{CTsmString(c.text)};
        EXPECT_TRUE(allFinite(read));
        if (c.cop35 >= 0) {
            EXPECT_EQ(read.m_fCOP35, c.cop35);
        }
        for (int type = 0; type < 6; ++type) {
            for (bool inverter : {false, true}) {
                CWPLeistDaten row = read;
                row.Vervollstaendige(type, inverter);
                EXPECT_TRUE(allFinite(row)) << "type " << type << ", inverter " << inverter;
            }
        }
    }
}

} // namespace
