#pragma once

#include "fehler.h"

#include <datalib/korvexdatenid.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmwert.h>

#include <framework/userexception.h>

#include <exception>
#include <memory>
#include <type_traits>

class CWPDatenArray;

// The program's layer over the data provider for the location data the models share: climate,
// sunshine, weather and ground-temperature locations, kinds of soil, and the performance rows of
// heat pumps. It keeps no data of its own. Every failure shows its own box and raises the error
// routine again with the operation's text and label.
class CTsmdatenProvider2 {
public:
    virtual ~CTsmdatenProvider2() = default;
    CTsmdatenProvider2(const CTsmdatenProvider2&) = delete;
    CTsmdatenProvider2& operator=(const CTsmdatenProvider2&) = delete;

    // The instance, created on the first call; release deletes it.
    static CTsmdatenProvider2& get();
    static void release();

    // Climate location.
    void getKlimaMonatsTemps(const CTsmString& place, float temps[12]);
    float getKlimaMonatsTemp(const CTsmString& place, uint16_t month);
    CTsmwert getNormAussenTemp(const CTsmString& place);
    // A stored value above 999 ("not given") reads 0.
    CTsmwert getStandortWLF(const CTsmString& place);
    CTsmwert getStandortSNK(const CTsmString& place);
    CTsmwert getKlimaortDaten(const CTsmString& place, TKorvexDatenID id);
    void saveKlimaMonatsTemps(const CTsmString& place, const float temps[12]);
    void saveNormAussenTemp(const CTsmString& place, float value);
    // A value below 0.1 is stored as 1000 ("not given").
    void saveStandortWLF(const CTsmString& place, float value);
    void saveStandortSNK(const CTsmString& place, float value);
    void saveKlimaortDaten(const CTsmString& place, TKorvexDatenID id, const CTsmwert& value);
    // The linked locations; without one the default location.
    CTsmString getWetterort(const CTsmString& place);
    CTsmString getBodenort(const CTsmString& place);
    CTsmString getSonnenort(const CTsmString& place);

    // Sunshine location.
    void getSonnenMonatsStd(const CTsmString& place, float hours[12]);
    float getSonnenMonatsStd(const CTsmString& place, uint16_t month);
    void saveSonnenMonatsStd(const CTsmString& place, const float hours[12]);

    // Weather location: days per outside-temperature class (-50 .. +12 °C). The standard and the
    // "calculated from climate" locations are derived from the climate location.
    void getWetterTage(const CTsmString& weatherPlace, float days[63], const CTsmString& climatePlace);
    void saveWetterTage(const CTsmString& weatherPlace, const float days[63]);
    // Whether the weather location is one that is calculated from the climate location.
    bool istAbgeleiteterWetterort(const CTsmString& weatherPlace) const;

    // Ground-temperature location, derived from the climate like the weather.
    void getBodenMonatsTemps(const CTsmString& groundPlace, float temps[12], const CTsmString& climatePlace);
    void saveBodenMonatsTemps(const CTsmString& groundPlace, const float temps[12]);
    // Whether the ground-temperature location is one that is calculated from the climate location.
    bool istAbgeleiteterBodenort(const CTsmString& groundPlace) const;

    // Kind of soil: conductivity (262), specific heat (264), density (265).
    float GetBodenDaten(TKorvexDatenID id, const CTsmString& soil);
    void SaveBodenDaten(const CTsmString& soil, float conductivity, float specificHeat, float density);

    // The performance rows "LeistDaten0".."LeistDaten11" of a heat pump (a CWPDatenArray).
    // Saving writes the text of every row and deletes the keys of missing rows; reading replaces
    // the rows of the array, keeping its size, and appends rows beyond it.
    template <class Array> void SaveWPLeistDaten(const CTsmString& name, const Array& rows, bool flush);
    template <class Array>
    void GetWPLeistDaten(const CTsmString& name, Array& rows, unsigned int maxFlowDefault);

    // The texts of the twelve rows; an empty text deletes its key.
    void SaveLeistDatenTexte(const CTsmString& name, const CTsmString texts[12], bool flush);
    void GetLeistDatenTexte(const CTsmString& name, CTsmString texts[12]);

    // The scrambling of stored library weather and ground values by position; each undoes the
    // other.
    static float Verschluessele(float value, int position);
    static float Entschluessele(float value, int position);

private:
    CTsmdatenProvider2() = default;
    bool istAbgeleitet(const CTsmString& place, unsigned int standardTextId) const;
};

template <class Array>
void CTsmdatenProvider2::SaveWPLeistDaten(const CTsmString& name, const Array& rows, bool flush)
{
    CTsmString texts[12];
    for (int i = 0; i < 12 && i < rows.GetSize(); ++i)
        if (const auto* row = rows.GetAt(i))
            texts[i] = row->ToString();
    SaveLeistDatenTexte(name, texts, flush);
}

template <class Array>
void CTsmdatenProvider2::GetWPLeistDaten(const CTsmString& name, Array& rows, unsigned int maxFlowDefault)
{
    using Row = std::remove_pointer_t<decltype(rows.GetAt(0))>;
    try {
        if (name.isEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CTsmdatenProvider2::GetWPLeistDaten");
        if (rows.GetSize() > 12)
            ThrowFehler(0);
        for (int i = 0; i < rows.GetSize(); ++i)
            rows.SetAt(i, nullptr);
        CTsmString texts[12];
        GetLeistDatenTexte(name, texts);
        for (int i = 0; i < 12; ++i) {
            if (texts[i].isEmpty())
                continue;
            // Rows are contiguous: a row beyond the array follows its last row.
            if (i > rows.GetSize())
                ThrowFehler(0);
            auto row = std::make_unique<Row>(texts[i]);
            if (row->m_fVorlaufTemp2 < 1.0f)
                row->m_fVorlaufTemp2 = 50.0f;
            if (row->m_fMaxVorlaufTemp < 1.0f)
                row->m_fMaxVorlaufTemp = static_cast<float>(maxFlowDefault);
            if (i < rows.GetSize())
                rows.SetAt(i, std::move(row));
            else
                rows.Add(std::move(row));
        }
    } catch (const std::exception&) {
        ThrowFehler(txt::NoResults, u"CTsmdatenProvider2::WPLeistDaten");
    }
}
