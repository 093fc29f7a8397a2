#include "wpleistdaten.h"

#include <app/services/kodierschalter.h>

#include <framework/numbers.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

// "Given" means above this limit, "missing" below it; the limit itself is neither.
constexpr float kGiven = 0.01f;

bool given(float v)
{
    return v > kGiven;
}
bool missing(float v)
{
    return v < kGiven;
}

// Heat taken from the electrical input: all of it for direct evaporation, else 96 %.
float efficiency(int type)
{
    return (type == 3 || type == 5) ? 1.0f : 0.96f;
}

// Stores a computed figure; one that a float cannot hold (figures far beyond any heat pump) is
// not available, and the field stays as it was.
void computed(float& field, float value)
{
    if (std::isfinite(value))
        field = value;
}

// Completes heating output, electrical input, source output and COP of one flow temperature.
void complete(float& heiz, float& cop, float& el, float& quell, int type)
{
    const float e = efficiency(type);
    const bool airOrExhaust = type == 1 || type == 4;
    if (missing(heiz)) {
        if (given(cop) && given(el))
            computed(heiz, cop * el);
        if (given(el)) {
            if (airOrExhaust)
                computed(heiz, (cop / e - 1.0f) * (e * el) + e * el);
            else if (given(quell))
                computed(heiz, e * el + quell);
        }
    }
    if (!given(heiz))
        return;
    if (given(cop) && missing(el))
        computed(el, heiz / cop);
    else if (missing(cop) && given(el))
        computed(cop, heiz / el);
    if (given(el) && (airOrExhaust || missing(quell)))
        computed(quell, heiz - e * el);
    if (given(quell) && missing(el))
        computed(el, (heiz - quell) / e);
}

} // namespace

CWPLeistDaten::CWPLeistDaten(float quellTemp, float heizLeist35, float heizLeist2, float elLeist35,
                             float elLeist2, float quellLeist35, float quellLeist2, float vorlaufTemp2,
                             float maxVorlaufTemp, float cop35, float cop2, float stufe)
    : m_fQuellTemp(quellTemp), m_fHeizLeist35(heizLeist35), m_fHeizLeist2(heizLeist2),
      m_fElLeist35(elLeist35), m_fElLeist2(elLeist2), m_fQuellLeist35(quellLeist35),
      m_fQuellLeist2(quellLeist2), m_fVorlaufTemp2(vorlaufTemp2), m_fMaxVorlaufTemp(maxVorlaufTemp),
      m_fStufe(stufe), m_fCOP35(cop35), m_fCOP2(cop2)
{
}

CWPLeistDaten::CWPLeistDaten(const CTsmString& stored)
{
    // One character separates the numbers: it is looked for as a character, not as a text.
    QChar sep(u'#');
    QString text = stored;
    if (CKodierSchalter::MitDecWP()) {
        text = CTsmString::DeCode(stored);
        sep = QChar(u'/');
    }
    if (!text.isEmpty() && text.count(sep) < 11)
        text = QStringLiteral("0.0") + sep + QStringLiteral("0.0") + sep + text; // the form without COPs

    std::array<float, 12> numbers{};
    int read = 0;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(sep, from); at >= 0 && read < 12; at = text.indexOf(sep, from)) {
        const double v = fw::toDouble(QStringView(text).mid(from, at - from));
        // A number a float cannot hold, or no number at all, reads as 0.
        const bool fits = std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
        numbers[read++] = fits ? static_cast<float>(v) : 0.0f;
        from = at + 1;
    }

    float* const fields[] = {&m_fCOP35,       &m_fCOP2,         &m_fQuellTemp,      &m_fHeizLeist35,
                             &m_fHeizLeist2,  &m_fElLeist35,    &m_fElLeist2,       &m_fQuellLeist35,
                             &m_fQuellLeist2, &m_fVorlaufTemp2, &m_fMaxVorlaufTemp, &m_fStufe};
    for (int i = 0; i < 12; ++i)
        *fields[i] = numbers[i];

    if (m_fCOP35 < 0.1f && m_fElLeist35 > kGiven)
        computed(m_fCOP35, m_fHeizLeist35 / m_fElLeist35);
    if (m_fCOP2 < 0.1f && m_fElLeist2 > kGiven)
        computed(m_fCOP2, m_fHeizLeist2 / m_fElLeist2);
}

CTsmString CWPLeistDaten::ToString() const
{
    const bool scramble = CKodierSchalter::MitEncWP();
    const QString sep = scramble ? QStringLiteral("/") : QStringLiteral("#");
    CTsmString text;
    text.Format(u"%.3f%s%.3f%s%.0f%s%.3f%s%.3f%s%.3f%s%.3f%s%.3f%s%.3f%s%.0f%s%.0f%s%.0f%s", m_fCOP35, sep,
                m_fCOP2, sep, m_fQuellTemp, sep, m_fHeizLeist35, sep, m_fHeizLeist2, sep, m_fElLeist35, sep,
                m_fElLeist2, sep, m_fQuellLeist35, sep, m_fQuellLeist2, sep, m_fVorlaufTemp2, sep,
                m_fMaxVorlaufTemp, sep, m_fStufe, sep);
    return scramble ? CTsmString::EnCode(text) : text;
}

bool CWPLeistDaten::IstGueltig(bool inverter, int /*type*/) const
{
    const float tested[] = {m_fHeizLeist35, m_fHeizLeist2,   m_fElLeist35,      m_fElLeist2, m_fQuellLeist35,
                            m_fQuellLeist2, m_fVorlaufTemp2, m_fMaxVorlaufTemp, m_fCOP35,    m_fCOP2};
    for (float v : tested) {
        if (!given(v))
            return false;
    }
    return !inverter || given(m_fStufe);
}

bool CWPLeistDaten::Vervollstaendige(int type, bool inverter)
{
    if (IstGueltig(inverter, type))
        return true;
    complete(m_fHeizLeist35, m_fCOP35, m_fElLeist35, m_fQuellLeist35, type);
    if (IstGueltig(inverter, type))
        return true;
    complete(m_fHeizLeist2, m_fCOP2, m_fElLeist2, m_fQuellLeist2, type);
    return IstGueltig(inverter, type);
}

bool CWPLeistDaten::Pruefe(int type, bool inverter) const
{
    IstGueltig(inverter, type);
    return true;
}
