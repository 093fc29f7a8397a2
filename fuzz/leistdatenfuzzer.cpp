// The performance-row parser: any stored text gives a row of finite numbers, completing a row
// stays finite, and the row's own text reads back into the same row.
#include "fuzzsupport.h"

#include <app/models/wpleistdaten.h>
#include <app/services/kodierschalter.h>

#include <cmath>

namespace {

void requireFinite(const CWPLeistDaten& row, const char* when, const QString& text)
{
    const float fields[] = {row.m_fQuellTemp,   row.m_fHeizLeist35,  row.m_fHeizLeist2,
                            row.m_fElLeist35,   row.m_fElLeist2,     row.m_fQuellLeist35,
                            row.m_fQuellLeist2, row.m_fVorlaufTemp2, row.m_fMaxVorlaufTemp,
                            row.m_fStufe,       row.m_fCOP35,        row.m_fCOP2};
    for (float f : fields) {
        if (!std::isfinite(f))
            fuzz::finding(when, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the scrambling, the heat-pump type and the inverter flag.
    const uint8_t flags = data[0];
    const bool scrambled = flags & 1;
    const bool inverter = flags & 2;
    const int type = (flags >> 2) % 6;
    CKodierSchalter::SetDecWP(scrambled);
    CKodierSchalter::SetEncWP(scrambled);
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    CWPLeistDaten row{CTsmString(text)};
    requireFinite(row, "row read with a non-finite field", text);
    // The row's own text reads back into the same row, up to the digits it is written with; a
    // COP below 0.1 counts as missing and is computed again from the rounded figures.
    const CTsmString stored = row.ToString();
    const CWPLeistDaten back{stored};
    struct Field {
        float was, is;
        float digits;
        bool recomputed;
    };
    const Field fields[] = {
        {row.m_fCOP35, back.m_fCOP35, 0.0005f, back.m_fCOP35 < 0.1f},
        {row.m_fCOP2, back.m_fCOP2, 0.0005f, back.m_fCOP2 < 0.1f},
        {row.m_fQuellTemp, back.m_fQuellTemp, 0.5f, false},
        {row.m_fHeizLeist35, back.m_fHeizLeist35, 0.0005f, false},
        {row.m_fHeizLeist2, back.m_fHeizLeist2, 0.0005f, false},
        {row.m_fElLeist35, back.m_fElLeist35, 0.0005f, false},
        {row.m_fElLeist2, back.m_fElLeist2, 0.0005f, false},
        {row.m_fQuellLeist35, back.m_fQuellLeist35, 0.0005f, false},
        {row.m_fQuellLeist2, back.m_fQuellLeist2, 0.0005f, false},
        {row.m_fVorlaufTemp2, back.m_fVorlaufTemp2, 0.5f, false},
        {row.m_fMaxVorlaufTemp, back.m_fMaxVorlaufTemp, 0.5f, false},
        {row.m_fStufe, back.m_fStufe, 0.5f, false},
    };
    for (const Field& f : fields) {
        if (!f.recomputed && !(std::fabs(f.was - f.is) <= f.digits * 1.001f + std::fabs(f.was) * 1e-6f))
            fuzz::finding("the row's text does not read back", stored);
    }
    row.IstGueltig(inverter, type);
    row.Pruefe(type, inverter);
    row.Vervollstaendige(type, inverter);
    requireFinite(row, "completed row with a non-finite field", text);
    (void)row.ToString();
    return 0;
}
