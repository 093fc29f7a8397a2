/*
 * Moves location, soil and heat pump data between callers and the data store, checking names and
 * converting formats on the way. Rows of monthly or daily values are stored as one text with '#'
 * as separator, single values as a CTsmwert, and performance rows as ini keys in a section named
 * after the heat pump. Weather and ground rows are either calculated from a climate location or
 * parsed from stored text, where library values may be scrambled by position. Reading and saving
 * must therefore agree on separator, index and offset. Errors inside guarded() are raised again
 * with the operation's own text, once for each nested level.
 */
#include "tsmdatenprovider2.h"

#include "globals.h"
#include "kodierschalter.h"

#include <datalib/global.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/format.h>
#include <framework/numbers.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The keys of a heat pump's twelve performance rows: "LeistDaten0" to "LeistDaten11".
const CTsmString& LeistDatenKey(int row)
{
    // The keys are built once, on the first call, and the returned reference stays valid until the
    // program ends. The row is not range-checked, so callers must keep it within 0 to 11.
    static const auto keys = [] {
        std::array<CTsmString, 12> k;
        for (int i = 0; i < 12; ++i)
            k[static_cast<size_t>(i)] = fw::format(u"%s%i", QStringView(u"LeistDaten"), i);
        return k;
    }();
    return keys[static_cast<size_t>(row)];
}

std::unique_ptr<CTsmdatenProvider2>& instance()
{
    // Owns the single object. After release() the pointer is empty and the next get() creates a
    // new object, so a reference taken before release() must not be used afterwards.
    static std::unique_ptr<CTsmdatenProvider2> p;
    return p;
}

CTsmdatenProvider& provider()
{
    return CTsmdatenProvider::get();
}

CTsmString stringWert(const CTsmString& name, TKorvexDatenID id)
{
    return provider().getWert(name, id).GetStringVal();
}

void saveString(const CTsmString& name, TKorvexDatenID id, const CTsmString& text)
{
    CTsmwert value(text);
    provider().saveWert(name, id, value);
}

void saveFloat(const CTsmString& name, TKorvexDatenID id, float v)
{
    CTsmwert value(v);
    provider().saveWert(name, id, value);
}

// A float of the C library's conversion; a number beyond float or no number at all is 0.
float toFloat(QStringView text)
{
    // The range is tested before the cast because converting a double outside the range of float
    // is undefined. "1e39" therefore gives 0, as do infinity and NaN.
    const double v = fw::toDouble(text);
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v)
                                                                                 : 0.0f;
}

// Runs an operation; any failure inside it is followed by the operation's own error.
template <class F> auto guarded(unsigned int textId, const CTsmString& label, F&& f)
{
    // The return type follows f(), so one helper serves reads that return a value and saves that
    // return nothing. The catch branch returns nothing and relies on ThrowFehler leaving by an
    // exception. Only std::exception and its subclasses are caught.
    try {
        return f();
    } catch (const std::exception&) {
        ThrowFehler(textId, label);
    }
}

void requireOrt(const CTsmString& place, unsigned int textId)
{
    // Inside guarded() a missing place raises textId and then the operation's error; called
    // outside it, only textId is raised.
    if (!IstOrtGesetzt(place))
        ThrowFehler(textId);
}

// Scrambling offset of a position: a whole number, so a scrambled value keeps its decimals.
float offset(int position)
{
    // The offsets run from 17 to 57 in steps of 4. Position 0 gives 3, so 17 + 12 = 29; position 1
    // gives 8, so 17 + 32 = 49; position 2 gives 13 % 11 = 2, so 25. The pattern repeats after 11
    // positions. Changing this formula makes scrambled values that are already stored unreadable.
    return 17.0f + 4.0f * static_cast<float>((position * 5 + 3) % 11);
}

} // namespace

CTsmdatenProvider2& CTsmdatenProvider2::get()
{
    // The constructor is private, so std::make_unique could not call it; the object is created
    // with new and handed straight to the owning pointer.
    if (!instance())
        instance().reset(new CTsmdatenProvider2);
    return *instance();
}

void CTsmdatenProvider2::release()
{
    instance().reset();
}

// The value is mirrored at the position's offset: scrambling twice gives the value back.
float CTsmdatenProvider2::Verschluessele(float value, int position)
{
    // At position 0 the offset is 29: 3.5 becomes 25.5, and 29 - 25.5 gives 3.5 again. The
    // position must be the same in both directions.
    return offset(position) - value;
}

float CTsmdatenProvider2::Entschluessele(float value, int position)
{
    return offset(position) - value;
}

bool CTsmdatenProvider2::istAbgeleitet(const CTsmString& place, unsigned int standardTextId) const
{
    // Two names count as calculated: the given standard text joined by "_" to the library marker,
    // and the "calculated from climate" text. Upper and lower case do not matter. Both are built
    // from language texts at each call, so the place must carry the name in the wording those
    // texts give now.
    const CTsmString standard = CTsmString::languageText(standardTextId) + QStringLiteral("_") +
                                CTsmString::languageText(txt::LibraryMarker);
    return KvxcompareNoCase(place, standard) == 0 ||
           KvxcompareNoCase(place, CTsmString::languageText(txt::CalculatedFromClimate)) == 0;
}

// ---- Climate location -----------------------------------------------------------------------

void CTsmdatenProvider2::getKlimaMonatsTemps(const CTsmString& place, float temps[12])
{
    // Cleared outside the guarded part, so a caller that catches the error of a missing place or
    // an empty text finds zeros and not old values.
    std::fill(temps, temps + 12, 0.0f);
    guarded(txt::NoResults, u"TsmdatenProvider2::KlimaMonatsTemps", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        const CTsmString text = stringWert(place, DID_KlimaTemperaturen);
        if (text.isEmpty()) {
            // This inner error names the place; guarded() then adds the general one with the
            // operation's label.
            CTsmString detail;
            detail.Format(txt::ClimateLocationMissing, place);
            ThrowFehler(txt::DataMissingOrWrong, detail);
        }
        StringToFloats(text, u"#", temps);
    });
}

float CTsmdatenProvider2::getKlimaMonatsTemp(const CTsmString& place, uint16_t month)
{
    // Months count from 0 to 11. The test stands before the read, so a month of 12 fails without
    // touching the data.
    if (month >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"TsmdatenProvider2::getKlimaMonatsTemp");
    float temps[12];
    // The whole row is read and parsed for one month; a caller that needs several months does
    // better with the array version.
    getKlimaMonatsTemps(place, temps);
    return temps[month];
}

CTsmwert CTsmdatenProvider2::getNormAussenTemp(const CTsmString& place)
{
    return guarded(txt::NoResults, u"TsmdatenProvider2::getNormAussenTemp", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        return provider().getWert(place, DID_NAT);
    });
}

CTsmwert CTsmdatenProvider2::getStandortWLF(const CTsmString& place)
{
    return guarded(txt::NoResults, u"TsmdatenProvider2::getStandortWLF", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        const float v = provider().getWert(place, DID_WLF).GetFloatVal();
        // Undoes the marker written by saveStandortWLF: 0 is stored as 1000 and comes back as 0.
        // Both limits must be changed together.
        return CTsmwert(v > 999.0f ? 0.0f : v);
    });
}

CTsmwert CTsmdatenProvider2::getStandortSNK(const CTsmString& place)
{
    return guarded(txt::NoResults, u"TsmdatenProvider2::getStandortSNK", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        const float v = provider().getWert(place, DID_SNK).GetFloatVal();
        return CTsmwert(v > 999.0f ? 0.0f : v);
    });
}

CTsmwert CTsmdatenProvider2::getKlimaortDaten(const CTsmString& place, TKorvexDatenID id)
{
    return guarded(txt::NoResults, u"TsmdatenProvider2::getKlimaortDaten", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        return provider().getWert(place, id);
    });
}

void CTsmdatenProvider2::saveKlimaMonatsTemps(const CTsmString& place, const float temps[12])
{
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::KlimaMonatsTemps", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        CTsmString text;
        FloatsToString(temps, u"#", text, 1);
        saveString(place, DID_KlimaTemperaturen, text);
    });
}

void CTsmdatenProvider2::saveNormAussenTemp(const CTsmString& place, float value)
{
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::NormAussenTemp", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        saveFloat(place, DID_NAT, value);
    });
}

void CTsmdatenProvider2::saveStandortWLF(const CTsmString& place, float value)
{
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::StandortWLF", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        saveFloat(place, DID_WLF, value < 0.1f ? 1000.0f : value);
    });
}

void CTsmdatenProvider2::saveStandortSNK(const CTsmString& place, float value)
{
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::StandortSNK", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        // Uses the same marker as saveStandortWLF, and getStandortSNK turns it back into 0. A
        // value of 0.05 is stored as 1000 and so reads 0.
        saveFloat(place, DID_SNK, value < 0.1f ? 1000.0f : value);
    });
}

void CTsmdatenProvider2::saveKlimaortDaten(const CTsmString& place, TKorvexDatenID id, const CTsmwert& value)
{
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::saveKlimaortDaten", [&] {
        requireOrt(place, txt::NoBuildingLocation);
        // The provider works on a local copy, so the caller's const value stays as it is.
        CTsmwert copy(value);
        provider().saveWert(place, id, copy);
    });
}

CTsmString CTsmdatenProvider2::getWetterort(const CTsmString& place)
{
    // Checked here, outside guarded(), so an unset place raises this one error only. Failures in
    // getKlimaortDaten still get that method's second error.
    requireOrt(place, txt::NoBuildingLocation);
    const CTsmString name = getKlimaortDaten(place, DID_KlimaortWetterort).GetStringVal();
    // An empty link is a normal state and not an error: the default name is returned, but it is
    // not saved to the climate location.
    return name.isEmpty() ? GetDefWetterortText() : name;
}

CTsmString CTsmdatenProvider2::getBodenort(const CTsmString& place)
{
    requireOrt(place, txt::NoBuildingLocation);
    const CTsmString name = getKlimaortDaten(place, DID_KlimaortBodenort).GetStringVal();
    return name.isEmpty() ? GetDefBodenortText() : name;
}

CTsmString CTsmdatenProvider2::getSonnenort(const CTsmString& place)
{
    requireOrt(place, txt::NoBuildingLocation);
    const CTsmString name = getKlimaortDaten(place, DID_KlimaortSonnenort).GetStringVal();
    return name.isEmpty() ? GetDefSonnenort() : name;
}

// ---- Sunshine location ----------------------------------------------------------------------

void CTsmdatenProvider2::getSonnenMonatsStd(const CTsmString& place, float hours[12])
{
    std::fill(hours, hours + 12, 0.0f);
    guarded(txt::NoResults, u"TsmdatenProvider2::getSonnenMonatsStd", [&] {
        requireOrt(place, txt::NoSunshineLocation);
        const CTsmString text = stringWert(place, DID_Sonnenstunden);
        if (text.isEmpty()) {
            CTsmString detail;
            detail.Format(txt::NoSunshineHours, place);
            ThrowFehler(txt::DataMissingOrWrong, detail);
        }
        StringToFloats(text, u"#", hours);
    });
}

float CTsmdatenProvider2::getSonnenMonatsStd(const CTsmString& place, uint16_t month)
{
    if (month >= 12)
        ThrowFehler(txt::DataMissingOrWrong, u"CTsmdatenProvider2::getSonnenMonatsStd(us)");
    float hours[12];
    getSonnenMonatsStd(place, hours);
    return hours[month];
}

void CTsmdatenProvider2::saveSonnenMonatsStd(const CTsmString& place, const float hours[12])
{
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::SonnenMonatsStd", [&] {
        CTsmString text;
        FloatsToString(hours, u"#", text, 1);
        saveString(place, DID_Sonnenstunden, text);
    });
}

// ---- Weather location -----------------------------------------------------------------------

void CTsmdatenProvider2::getWetterTage(const CTsmString& weatherPlace, float days[63],
                                       const CTsmString& climatePlace)
{
    std::fill(days, days + 63, 0.0f);
    guarded(txt::NoResults, u"TsmdatenProvider2::WetterTage", [&] {
        // The calculated case comes first because such a name has no stored row to look up. It
        // needs a valid climatePlace, while a stored location never uses that argument. If
        // getKlimaMonatsTemps fails, its own errors appear first and the one of this method
        // follows.
        if (istAbgeleitet(weatherPlace, txt::StandardWeather)) {
            float temps[12];
            getKlimaMonatsTemps(climatePlace, temps);
            const float p = getNormAussenTemp(climatePlace).GetFloatVal();
            BerechneWetterTage(temps, days, p);
            return;
        }
        requireOrt(weatherPlace, txt::NoWeatherData);
        const CTsmString text = stringWert(weatherPlace, DID_Wetterdaten);
        if (text.isEmpty()) {
            CTsmString detail;
            detail.Format(txt::WeatherLocationMissing, weatherPlace);
            ThrowFehler(txt::DataMissingOrWrong, detail);
        }
        // Only library names are scrambled, and only when the switch for reading weather data is
        // on. Writing has a switch of its own, so a row reads back correctly only if both were set
        // alike.
        const bool decode = IGlobal::IstBiboName(weatherPlace) && CKodierSchalter::MitDecWD();
        // Values are collected here first because their final place depends on how many there are.
        // With 60 values, the row fills days[3] to days[62] and days[0] to days[2] stay 0.
        float read[63] = {};
        int n = 0;
        QStringView rest(text);
        while (n < 63) {
            // A value counts only if '#' follows it. "1.50#2.00#3" yields two values, which land
            // unscrambled in days[61] and days[62]; the trailing 3 is dropped.
            const qsizetype pos = rest.indexOf(u'#');
            if (pos < 0)
                break;
            const float v = toFloat(rest.left(pos));
            // The offset follows the position in the text, not the final place in days. The two
            // are the same for a full row of 63, which is what saveWetterTage writes.
            read[n] = decode ? Entschluessele(v, n) : v;
            ++n;
            rest = rest.mid(pos + 1);
        }
        // A shorter row belongs to the warm end.
        std::copy(read, read + n, days + (63 - n));
    });
}

void CTsmdatenProvider2::saveWetterTage(const CTsmString& weatherPlace, const float days[63])
{
    // A calculated location's days come from each project's climate location: none are stored.
    if (istAbgeleiteterWetterort(weatherPlace))
        return;
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::WetterTage", [&] {
        requireOrt(weatherPlace, txt::NoWeatherData);
        const bool encode = IGlobal::IstBiboName(weatherPlace) && CKodierSchalter::MitEncWD();
        // Every value, the last one included, ends with '#', as the reading loop requires. Two
        // decimals survive the scrambling: 3.25 at position 0 is written as "25.75#".
        CTsmString text;
        for (int i = 0; i < 63; ++i)
            text += fw::format(u"%.2f#", static_cast<double>(encode ? Verschluessele(days[i], i) : days[i]));
        saveString(weatherPlace, DID_Wetterdaten, text);
    });
}

bool CTsmdatenProvider2::istAbgeleiteterWetterort(const CTsmString& weatherPlace) const
{
    return istAbgeleitet(weatherPlace, txt::StandardWeather);
}

// ---- Ground-temperature location ------------------------------------------------------------

void CTsmdatenProvider2::getBodenMonatsTemps(const CTsmString& groundPlace, float temps[12],
                                             const CTsmString& climatePlace)
{
    std::fill(temps, temps + 12, 0.0f);
    guarded(txt::NoResults, u"TsmdatenProvider2::BodenMonatsTemps", [&] {
        // Same split as for the weather, but the calculation needs only the twelve air
        // temperatures and not the design temperature.
        if (istAbgeleitet(groundPlace, txt::StandardGround)) {
            float air[12];
            getKlimaMonatsTemps(climatePlace, air);
            BerechneBodenMonatsTemps(air, temps);
            return;
        }
        requireOrt(groundPlace, txt::NoGroundLocation);
        const CTsmString text = stringWert(groundPlace, DID_Bodentemperaturen);
        if (text.isEmpty()) {
            CTsmString detail;
            detail.Format(txt::GroundLocationUnknown, groundPlace);
            ThrowFehler(txt::DataMissingOrWrong, detail);
        }
        const bool decode = IGlobal::IstBiboName(groundPlace) && CKodierSchalter::MitDecBT();
        QStringView rest(text);
        // Values go straight to their month from index 0 on. A short row leaves the last months at
        // 0, whereas a short weather row is moved to the end.
        for (int n = 0; n < 12; ++n) {
            const qsizetype pos = rest.indexOf(u'#');
            if (pos < 0)
                break;
            const float v = toFloat(rest.left(pos));
            temps[n] = decode ? Entschluessele(v, n) : v;
            rest = rest.mid(pos + 1);
        }
    });
}

bool CTsmdatenProvider2::istAbgeleiteterBodenort(const CTsmString& groundPlace) const
{
    return istAbgeleitet(groundPlace, txt::StandardGround);
}

void CTsmdatenProvider2::saveBodenMonatsTemps(const CTsmString& groundPlace, const float temps[12])
{
    // A calculated location's temperatures come from each project's climate location: none are
    // stored.
    if (istAbgeleiteterBodenort(groundPlace))
        return;
    guarded(txt::ComponentSaveError, u"TsmdatenProvider2::BodenMonatsTemps", [&] {
        requireOrt(groundPlace, txt::NoGroundLocation);
        const bool encode = IGlobal::IstBiboName(groundPlace) && CKodierSchalter::MitEncBT();
        // One decimal is kept here, against two for the weather. A temperature of 8.4 at position
        // 1 is scrambled to 49 - 8.4 and written as "40.6#".
        CTsmString text;
        for (int i = 0; i < 12; ++i)
            text +=
                fw::format(u"%.1f#", static_cast<double>(encode ? Verschluessele(temps[i], i) : temps[i]));
        saveString(groundPlace, DID_Bodentemperaturen, text);
    });
}

// ---- Kind of soil ---------------------------------------------------------------------------

float CTsmdatenProvider2::GetBodenDaten(TKorvexDatenID id, const CTsmString& soil)
{
    // Has its own try block because the closing error takes two text ids, which guarded() does not
    // offer.
    try {
        if (soil.isEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CTsmdatenProvider2::GetBodenDaten");
        // Restricts the call to the three values that SaveBodenDaten writes; another id is treated
        // as a programming error and never reaches the provider.
        if (id != DID_Waermeleitzahl && id != DID_SpezWaerme && id != DID_Dichte)
            ThrowFehler(txt::SwitchWrong, u"CTsmdatenProvider2::GetBodenDaten");
        return provider().getWert(soil, id).GetFloatVal();
    } catch (const std::exception&) {
        ThrowFehler2(txt::DataNotLoaded, txt::GroundDataFromDatabase);
    }
}

void CTsmdatenProvider2::SaveBodenDaten(const CTsmString& soil, float conductivity, float specificHeat,
                                        float density)
{
    guarded(txt::ComponentSaveError, u"CTsmdatenProvider2::BodenDaten", [&] {
        if (soil.isEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CTsmdatenProvider2::SaveBodenDaten");
        CTsmwert value(conductivity);
        provider().saveWert(soil, DID_Waermeleitzahl, value);
        value = specificHeat;
        provider().saveWert(soil, DID_SpezWaerme, value);
        value = density;
        provider().saveWert(soil, DID_Dichte, value);
    });
}

// ---- Performance rows -----------------------------------------------------------------------

void CTsmdatenProvider2::SaveLeistDatenTexte(const CTsmString& name, const CTsmString texts[12], bool flush)
{
    // The heat pump's name serves as the error label, so the final message tells which one could
    // not be saved.
    guarded(txt::ComponentSaveError, name, [&] {
        if (name.isEmpty())
            ThrowFehler(0);
        for (int i = 0; i < 12; ++i) {
            const CTsmString& key = LeistDatenKey(i);
            // Deleting the key of an empty text keeps a row from an earlier, longer table from
            // coming back on the next read. DeleteKeyInSection takes the key before the section,
            // the reverse of WriteIniString.
            if (!texts[i].isEmpty())
                IGlobal::WriteIniString(name, key, texts[i], 0);
            else
                IGlobal::DeleteKeyInSection(key, name, 0);
        }
        // With flush false nothing is persisted here, and that step stays with the caller.
        if (flush)
            provider().persist();
    });
}

void CTsmdatenProvider2::GetLeistDatenTexte(const CTsmString& name, CTsmString texts[12])
{
    // A missing key yields the empty default, which GetWPLeistDaten skips as an absent row. There
    // is no guarded() here; that template catches errors itself.
    for (int i = 0; i < 12; ++i)
        IGlobal::ReadIniString(name, LeistDatenKey(i), texts[i], CTsmString());
}
