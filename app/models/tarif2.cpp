/*
 * Holds one electricity tariff, answers questions about its values and derives the blocking hours
 * and the share bought at tariff 1. init has to run first: it copies the record, parses the twelve
 * month flags and, where the stored blocking times are still raw, converts them. The month
 * accessors and the report method check for this through Pruefe, whereas getWert and the
 * calculations built on it do not. Changes go through SaveWert, which updates the copy in memory
 * and then the data provider. The month flags exist twice, as an array for calculating and as one
 * text value for storing.
 */
#include "tarif2.h"

#include "modellwerte.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>

#include <datalib/global.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/userexception.h>

#include <cmath>

namespace {

// GetDatenIDs hands out exactly this list, and it covers each value the methods below read by
// name; keep it in step when a method starts to read another.
const TKorvexDatenID kDatenIDs[] = {
    DID_Bis1,    DID_Bis2,    DID_Preis1,  DID_Preis2,       DID_Preis3,   DID_Preis4,
    DID_Preis5,  DID_Preis6,  DID_Preis7,  DID_Preis8,       DID_Von1,     DID_Von2,
    DID_Tarif1,  DID_Tarif2,  DID_SperrZ1, DID_SperrZ2,      DID_SZWoEnde, DID_P3wieWP,
    DID_P4wieWP, DID_P5wieWP, DID_P6wieWP, DID_Tarif1Monate,
};

} // namespace

CTarif2::CTarif2()
{
    // Tariff 1 applies in all months unless init finds a stored text.
    for (float& monat : m_fTarif1Monate)
        monat = 1.0f;
}

CTarif2::~CTarif2() = default;

void CTarif2::GetDatenIDs(CWordArray& ids)
{
    for (TKorvexDatenID id : kDatenIDs)
        ids.append(static_cast<uint16_t>(id));
}

void CTarif2::init(CTsmwerteListe& record)
{
    try {
        if (record.IsEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CTarif2::init(1)");
        // Must precede the getWert calls, which read from m_Werte and not from record.
        m_Werte = record;
        const CTsmString monate = getWert(DID_Tarif1Monate).GetStringVal();
        if (!monate.isEmpty())
            StringToFloats(monate, u"#", m_fTarif1Monate);
        if (MussSperrzeitBerechnen())
            BerechneSperrStunden();
    } catch (const fw::UserException&) {
        // A fw::UserException from any step above leaves as ObjectNotInitialized with the record's
        // name, so its own text is lost here.
        ThrowFehler(txt::ObjectNotInitialized, record.getName());
    }
}

CTsmwert& CTarif2::getWert(TKorvexDatenID id, bool quiet)
{
    return m_Werte.get(id, quiet);
}

void CTarif2::SaveWert(TKorvexDatenID id, const CTsmVariant& value, int flush)
{
    // A reference into m_Werte: the assignment changes the held value, which is then what gets
    // saved.
    CTsmwert& wert = m_Werte.get(id);
    wert = value;
    CTsmdatenProvider::get().save(getConsumerName(), id, wert, flush);
}

void CTarif2::Pruefe(const char16_t* label) const
{
    if (!istInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label));
}

void CTarif2::getTarif1Monate(float monate[12]) const
{
    Pruefe(u"CTarif2::getTarif1Monate");
    for (int i = 0; i < 12; ++i)
        monate[i] = m_fTarif1Monate[i];
}

void CTarif2::setTarif1Monate(const float monate[12])
{
    Pruefe(u"CTarif2::setTarif1Monate");
    for (int i = 0; i < 12; ++i)
        m_fTarif1Monate[i] = monate[i];
    CTsmString text;
    // Uses the same separator that init splits the text by.
    FloatsToString(m_fTarif1Monate, u"#", text, 1);
    SaveWert(DID_Tarif1Monate, CTsmVariant(text), 1);
}

uint16_t CTarif2::AnzahlTarif1Monate() const
{
    uint16_t anzahl = 0;
    for (float monat : m_fTarif1Monate) {
        if (monat > 0.5f)
            ++anzahl;
    }
    return anzahl;
}

bool CTarif2::IstWertRelevant(TKorvexDatenID id)
{
    switch (id) {
    case DID_Von1:
    case DID_Bis1:
    case DID_Preis1:
    case DID_SperrZ1:
        // Times, price and blocking hours of a tariff period matter only while that tariff is in
        // use.
        return WertInt(getWert(DID_Tarif1)) != 0;
    case DID_Von2:
    case DID_Bis2:
    case DID_Preis2:
    case DID_SperrZ2:
        return WertInt(getWert(DID_Tarif2)) != 0;
    case DID_Preis3:
        // Prices 3 to 6 count on their own only while their flag is not set.
        return !WertGesetzt(getWert(DID_P3wieWP));
    case DID_Preis4:
        return !WertGesetzt(getWert(DID_P4wieWP));
    case DID_Preis5:
        return !WertGesetzt(getWert(DID_P5wieWP));
    case DID_Preis6:
        return !WertGesetzt(getWert(DID_P6wieWP));
    default:
        return true;
    }
}

void CTarif2::GetTarifReportDaten(TKorvexDatenID id, CTsmVariant& out)
{
    Pruefe(u"CTarif2::GetTarifReportDaten");
    if (IstWertRelevant(id))
        out = getWert(id, true);
    else
        out = GetKeinWertText();
}

bool CTarif2::Tarif1InBenutzung()
{
    return WertGesetzt(getWert(DID_Tarif1));
}

bool CTarif2::Tarif2InBenutzung()
{
    return WertGesetzt(getWert(DID_Tarif2));
}

float CTarif2::GetSperrzeit(uint16_t tarif)
{
    // Other numbers give 0, so the sum over 1 to 4 in ProzentTarif1 amounts to the hours of tariff
    // 1.
    if (tarif == 1 && Tarif1InBenutzung())
        return WertFloat(getWert(DID_SperrZ1));
    return 0.0f;
}

float CTarif2::GetSperrStunden()
{
    float stunden = Tarif1InBenutzung() ? WertFloat(getWert(DID_SperrZ1)) : 0.0f;
    if (Tarif2InBenutzung())
        stunden += WertFloat(getWert(DID_SperrZ2));
    return stunden;
}

float CTarif2::GetMonatsSperrStunden(float)
{
    // 4 blocked hours a day make 88 a month when the flag is set, else 120.
    return GetSperrStunden() * (WertGesetzt(getWert(DID_SZWoEnde)) ? 22.0f : 30.0f);
}

int CTarif2::ProzentTarif1(float prozent, float)
{
    try {
        if (!Tarif1InBenutzung())
            return 0;
        if (!Tarif2InBenutzung())
            return 100;
        int stunden = WertInt(getWert(DID_Bis1)) - WertInt(getWert(DID_Von1));
        // The period runs over midnight: 22 to 6 gives -16, then 8 hours. Equal times count as a
        // whole day.
        if (stunden < 1)
            stunden += 24;
        const float rest = static_cast<float>(stunden) -
                           (GetSperrzeit(1) + GetSperrzeit(2) + GetSperrzeit(3) + GetSperrzeit(4));
        // Tariff 1 is blocked practically throughout, so nothing is bought at it.
        if (rest <= 0.05f)
            return 0;
        const float sperr = GetSperrStunden();
        // Keeps the divisor below positive; the negated form also catches NaN.
        if (!(sperr < 24.0f))
            return 0;
        // Unblocked tariff 1 hours over the unblocked hours of the day, times the months over 12,
        // of the part that prozent leaves. 6 to 22 with 2 hours blocked in tariff 1, none in
        // tariff 2, all months and prozent 0 gives 14 / 22, so 63.
        const float anteil =
            AnzahlTarif1Monate() * (rest / (24.0f - sperr)) * 0.083333336f * (100.0f - prozent);
        if (!std::isfinite(anteil))
            ThrowFehler(0);
        return static_cast<int>(anteil);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"CTarif2::ProzentTarif1");
    }
}

bool CTarif2::MussSperrzeitBerechnen()
{
    CTsmString roh;
    IGlobal::ReadIniString(getConsumerName(), CTsmwerteListe::getKey(DID_SperrZ1), roh, CTsmString());
    // The stored text decides, not the number: 2 counts as raw, 2.0 or 2,0 as already converted. A
    // missing entry is raw too.
    return roh.isEmpty() || (!roh.contains(u'.') && !roh.contains(u','));
}

void CTarif2::BerechneSperrStunden()
{
    const int tarifStunden[4] = {WertInt(getWert(DID_Von1)), WertInt(getWert(DID_Bis1)),
                                 WertInt(getWert(DID_Von2)), WertInt(getWert(DID_Bis2))};
    int sperrZ[4];
    int szVon[4];
    int szBis[4];
    const CTsmString& section = getConsumerName();
    // The keys are numbered from 1, the arrays from 0. A missing entry reads as 0, which switches
    // that period off.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        sperrZ[i] = IGlobal::ReadIniInt(section, CTsmString(QStringLiteral("SperrZ") + n), 0);
        szVon[i] = IGlobal::ReadIniInt(section, CTsmString(QStringLiteral("SZVon") + n), 0);
        szBis[i] = IGlobal::ReadIniInt(section, CTsmString(QStringLiteral("SZBis") + n), 0);
    }
    int tarif1 = 0;
    int tarif2 = 0;
    for (int k = 1; k <= 4; ++k) {
        // Each period is measured against both tariffs, so one that spans the changeover adds
        // hours to both.
        tarif1 += GetSperrzeitWaehrendTarif(k, true, tarifStunden, sperrZ, szVon, szBis);
        tarif2 += GetSperrzeitWaehrendTarif(k, false, tarifStunden, sperrZ, szVon, szBis);
    }
    SaveWert(DID_SperrZ1, CTsmVariant(static_cast<float>(tarif1)), 1);
    SaveWert(DID_SperrZ2, CTsmVariant(static_cast<float>(tarif2)), 1);
}

bool CTarif2::SperrzeitWaehrendTarif(int k, bool tarif1, const int tarifStunden[4], const int sperrZ[4],
                                     const int szVon[4], const int szBis[4])
{
    if (k < 1 || k > 4)
        ThrowFehler(txt::SwitchWrong, u"CTarif2::SperrzeitWaehrendTarif");
    if (sperrZ[k - 1] == 0)
        return false;
    const int s = szVon[k - 1];
    const int e = szBis[k - 1];
    const int a = tarif1 ? tarifStunden[0] : tarifStunden[2];
    int b = tarif1 ? tarifStunden[1] : tarifStunden[3];
    if (a >= b)
        b += 24;
    if (s < b)
        return e > a || s > e;
    // A period starting at or after the tariff's end reaches it only by running over midnight past
    // its start: against 6 to 22, 23 to 7 does and 23 to 5 does not.
    return !(s <= e || e <= a);
}

int CTarif2::GetSperrzeitWaehrendTarif(int k, bool tarif1, const int tarifStunden[4], const int sperrZ[4],
                                       const int szVon[4], const int szBis[4])
{
    if (k < 1 || k > 4)
        ThrowFehler(txt::SwitchWrong, u"CTarif2::GetSperrzeitWaehrendTarif");
    if (!SperrzeitWaehrendTarif(k, tarif1, tarifStunden, sperrZ, szVon, szBis))
        return 0;
    const int s = szVon[k - 1];
    int e = szBis[k - 1];
    const int a = tarif1 ? tarifStunden[0] : tarifStunden[2];
    int b = tarif1 ? tarifStunden[1] : tarifStunden[3];
    // Equal times mean a period of no length, even with its flag set.
    if (s == e)
        return 0;
    if (a > b)
        b += 24;
    // Puts the end on the following day so that it can be compared with the tariff's end: 21 to 1
    // becomes 21 to 25.
    if (s > e)
        e += 24;
    // Starts from the whole tariff length and trims what lies after the period, then what lies
    // before it. Tariff 6 to 22 with period 11 to 13: 16, then 13 - 6 = 7, then 7 - 5 = 2 hours.
    int d = b - a;
    if (b - e >= 1 && b - e <= d)
        d = e - a;
    // Compares with the length already trimmed above, so the two steps must keep this order.
    if (s - a >= 1 && s - a <= d)
        d -= s - a;
    return d;
}

void CTarif2::GetPreise(SPreise& preise)
{
    const TKorvexDatenID ids[9] = {DID_Preis1, DID_Preis2, DID_Preis3, DID_Preis4, DID_Preis5,
                                   DID_Preis6, DID_Preis7, DID_Preis8, DID_Preis6};
    // Prices are handed out even when their flag is set; the flags below let the caller tell which
    // ones apply.
    for (int i = 0; i < 9; ++i)
        preise.Preis[i] = WertFloat(getWert(ids[i]));
    preise.P3wieWP = WertGesetzt(getWert(DID_P3wieWP));
    preise.P4wieWP = WertGesetzt(getWert(DID_P4wieWP));
    preise.P5wieWP = WertGesetzt(getWert(DID_P5wieWP));
    preise.P6wieWP = WertGesetzt(getWert(DID_P6wieWP));
}
