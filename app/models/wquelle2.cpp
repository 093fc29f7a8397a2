/*
 * Represents one heat source as a record of values addressed by data ID and links it to the
 * physics in CWQBerechnung. init has to run first: it copies the record, fills empty fields with
 * defaults and parses the twelve user temperatures into an array, which must be parsed again
 * whenever their text changes. The member methods then take missing arguments from the record,
 * refresh the soil averages, look up brine properties and pass plain numbers to the calculation.
 * The static methods towards the end work on their arguments without a record, so that unsaved
 * input can be calculated and checked too.
 */
#include "wquelle2.h"

#include "fsmdaten.h"
#include "haus2.h"
#include "modellwerte.h"

#include <app/services/erdluft.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/modellkontext.h>
#include <app/services/optionsmanager.h>
#include <app/services/stdkomponenten.h>
#include <app/services/tsmdatenprovider2.h>

#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/format.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>

namespace {

// The numbers are not contiguous: 278, 286, 295, 299 and 308 to 317 are absent. A loop from 261 to
// 318 would therefore request a different set.
const uint16_t kDatenIDs[] = {
    261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275,
    276, 277, 279, 280, 281, 282, 283, 284, 285, 287, 288, 289, 290, 291, 292,
    293, 294, 296, 297, 298, 300, 301, 302, 303, 304, 305, 306, 307, 318,
};

const CTsmString& Raute()
{
    // Separates the twelve monthly values inside the single text of DID_QuellenTemps. Reading and
    // writing must share it, or stored temperatures can no longer be split.
    static const CTsmString raute(u"#");
    return raute;
}

// Litres as a whole number; a volume beyond what one can hold is the calculation error.
unsigned int ganzeLiter(double liter, const char16_t* label)
{
    // Written as a negated comparison so that a NaN also ends here as 0 instead of reaching the
    // cast.
    if (!(liter > 0.0))
        return 0;
    // The limit is 2 to the power of 32. Converting a larger double to a 32-bit unsigned int is
    // undefined in C++, so the range test has to stand before the cast; infinity is caught here as
    // well.
    if (!(liter < 4294967296.0))
        ThrowFehler(txt::NoResults, label);
    return static_cast<unsigned int>(liter);
}

} // namespace

// ---- Record -----------------------------------------------------------------------------------

void CWQuelle2::GetDatenIDs(CWordArray& ids)
{
    // Appends without clearing, so IDs the caller has already collected stay in the list.
    for (uint16_t id : kDatenIDs)
        ids.append(id);
}

float CWQuelle2::zahl(TKorvexDatenID id) const
{
    // Reads the stored value as it is. The three soil averages are recalculated in getWert, so
    // code that needs a current conductivity or heat capacity goes through that method instead.
    return WertFloat(wert(id));
}

int32_t CWQuelle2::ganz(TKorvexDatenID id) const
{
    return WertInt(wert(id));
}

unsigned int CWQuelle2::natuerlich(TKorvexDatenID id) const
{
    const int32_t v = WertInt(wert(id));
    // Negative entries count as 0. A plain cast would turn -1 into 4294967295 and give absurd
    // lengths or circuit counts.
    return v > 0 ? static_cast<unsigned int>(v) : 0u;
}

bool CWQuelle2::IstInitialisiert() const
{
    return istInitialisiert();
}

CTsmString CWQuelle2::GetName() const
{
    return getConsumerName();
}

void CWQuelle2::Pruefe(const char16_t* label) const
{
    if (!IstInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label));
}

int CWQuelle2::art(int kind) const
{
    // An argument of -1 stands for the kind stored in the record. Other values pass through
    // unchecked and are left to the switch statements of the callers.
    return kind == -1 ? ganz(DID_QuellMediumIdx) : kind;
}

bool CWQuelle2::IstSoleQuelle(int kind)
{
    // Kind 5 lies between the brine kinds 4 and 6 but is exhaust air, so this cannot be shortened
    // to a range test.
    return kind == 0 || kind == 1 || kind == 4 || kind == 6;
}

bool CWQuelle2::IstMonoEnergetisch(int mode)
{
    // Together with IstBiValent this splits modes 0 to 8 into two groups that do not overlap. Mode
    // 1 belongs to neither, so "not bivalent" does not imply "monoenergetic".
    return mode == 0 || mode == 3 || mode == 5 || mode == 7;
}

bool CWQuelle2::IstBiValent(int mode)
{
    return mode == 2 || mode == 4 || mode == 6 || mode == 8;
}

void CWQuelle2::init(CTsmwerteListe& record)
{
    try {
        // An empty record raises its error inside the try block, so a UserException from here or
        // from the defaults reaches the caller as ObjectNotInitialized with the record's name.
        if (record.IsEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CWQuelle2::init(1)");
        m_Werte = record;
        // Both steps work on m_Werte and therefore follow the assignment. If one of them fails,
        // m_Werte already holds the new record; the previous one is not restored.
        SetzeVorgaben();
        SetzeUserQuellTemps();
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ObjectNotInitialized, record.getName());
    }
}

void CWQuelle2::SetzeVorgaben()
{
    StringToFloats(wert(DID_QuellenTemps).GetStringVal(), Raute(), m_fQuellenTemps);

    CTsmwert& ort = wert(DID_WQuelleOrt);
    // Defaults go into empty fields only, so a place the user has chosen survives. The option
    // itself may be empty, which the last step of this method deals with.
    if (ort.IsEmptyStr()) {
        CTsmString vorgabe;
        GetOptionsManager()->GetStringOption(OPT_DefBodenort, vorgabe);
        ort.setDefault(CTsmVariant(vorgabe));
        ort.init(CTsmVariant(vorgabe));
    }

    CTsmwert& fsm = wert(DID_FSMittel);
    if (fsm.IsEmptyStr()) {
        CTsmString name;
        // Without a configured standard brine the name is put together from the translated text
        // for monoethylene glycol, an underscore and the library marker. It has to match a library
        // entry, because the concentration is read under this name next.
        if (!GetStdFSMittel(name))
            name = CTsmString::languageText(txt::Monoethylenglycol) + CTsmString(u"_") +
                   CTsmString::languageText(txt::LibraryMarker);
        if (name.isEmpty())
            ThrowFehler(0);
        fsm = name;
        CTsmdatenProvider& provider = CTsmdatenProvider::get();
        const unsigned int konz = provider.getWert(name, DID_FSMKonz).GetUIntVal();
        wert(DID_FSMKonz) = konz;
        // The four properties depend on name and concentration, so they are set together with
        // them. The last argument is the temperature: the record holds the values for 0 °C, while
        // SoleTemperatur looks them up again at the actual source temperature.
        wert(DID_FSMDichte) = CFSMdaten::getDichte(name, konz, 0.0f);
        wert(DID_FSMViskos) = CFSMdaten::getKinViskos(name, konz, 0.0f);
        wert(DID_FSMSpezW) = CFSMdaten::getSpezWaerme(name, konz, 0.0f);
        wert(DID_FSMWaermeLF) = CFSMdaten::getWaermeleit(name, konz, 0.0f);
    }

    CTsmwert& material = wert(DID_AbsMaterial);
    if (material.IsEmptyStr()) {
        CTsmString name;
        if (GetStdAbsMaterial(name)) {
            material = name;
            // The pipe conductivity belongs to the material and is replaced with it. Setting the
            // name alone would leave the conductivity of some other material in the record.
            wert(DID_WaermeleitAbs) = WertFloat(CTsmdatenProvider::get().getWert(name, DID_WaermeleitAbs));
        }
        if (material.IsEmptyStr())
            ThrowFehler(0);
    }

    // Only a negative entry is replaced; 0 is kept as a valid value.
    if (ganz(DID_QIG) < 0)
        wert(DID_QIG) = 1;

    CTsmwert& qes = wert(DID_QES);
    // natuerlich makes negative values 0, so zero and negative entries both receive the default:
    // 40 for languages 13 and 25, otherwise 50.
    if (natuerlich(DID_QES) == 0) {
        const int32_t lang = CWQBerechnung::GetUserLang();
        qes.setDefault(CTsmVariant(lang == 13 || lang == 25 ? 40u : 50u));
        qes.defval();
    }

    const int kind = ganz(DID_QuellMediumIdx);
    CTsmwert& berechnet = wert(DID_BerechneVolStrom);
    // Kinds 2 to 5 give false, kinds 0, 1 and 6 true. Kind 4 gives false although IstSoleQuelle
    // counts it as a brine source. Unlike the fields above, this default is applied without
    // looking at the present value.
    berechnet.setDefault(CTsmVariant(!(kind >= 2 && kind <= 5)));
    berechnet.defval();

    // Has to come after the option lookup, since that may have returned an empty text. The text
    // from SetOhneOrt then keeps the field from staying empty.
    if (ort.IsEmptyStr()) {
        CTsmString ohne;
        SetOhneOrt(ohne);
        ort = ohne;
    }
}

void CWQuelle2::SetzeUserQuellTemps()
{
    // With user temperatures switched on but none stored, twelve zeros are written and saved, so
    // that the text and the array agree from the start. The array is parsed afterwards in either
    // case, because SetzeVorgaben read the text before this change.
    if (WertGesetzt(wert(DID_UserQuellTemp)) && wert(DID_QuellenTemps).IsEmptyStr()) {
        const float null[12] = {};
        CTsmString text;
        FloatsToString(null, Raute(), text, 1);
        SaveWert(DID_QuellenTemps, CTsmVariant(text), true);
    }
    StringToFloats(wert(DID_QuellenTemps).GetStringVal(), Raute(), m_fQuellenTemps);
}

// Collects the four soil layers for the static averaging methods. A negative depth arrives as 0,
// which BerechneBodenMittelwert treats as a layer that is not there.
void CWQuelle2::Schichten(unsigned int depths[4], CTsmString soils[4]) const
{
    const TKorvexDatenID tiefen[4] = {DID_QTiefe1, DID_QTiefe2, DID_QTiefe3, DID_QTiefe4};
    const TKorvexDatenID boeden[4] = {DID_Boden1, DID_Boden2, DID_Boden3, DID_Boden4};
    for (int i = 0; i < 4; ++i) {
        depths[i] = natuerlich(tiefen[i]);
        soils[i] = wert(boeden[i]).GetStringVal();
    }
}

CTsmwert& CWQuelle2::getWert(TKorvexDatenID id, bool quiet)
{
    // These three values follow from the layers and the probe length, so they are recalculated at
    // each read and written into the record first. A value assigned to them by hand lasts only
    // until the next call of getWert.
    if (id == DID_Waermeleitzahl || id == DID_SpezWaerme || id == DID_Dichte)
        wert(id) = GetBodenMittelwert(id);
    return m_Werte.get(id, quiet);
}

void CWQuelle2::SaveAs(const CTsmString& newName)
{
    if (newName.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CWQuelle2::SaveAs");
    // A record that is not initialized is skipped silently here, whereas an empty name raises an
    // error. The caller cannot tell from the return that nothing was saved.
    if (!IstInitialisiert())
        return;
    // A copy goes to the new record, so the own record's values keep what its own section
    // holds (a later reset must not take over the copy's values).
    CTsmwerteListe kopie(newName);
    kopie.copy(m_Werte);
    CTsmdatenProvider::get().save(kopie, 1);
}

void CWQuelle2::SaveWert(TKorvexDatenID id, const CTsmVariant& value, bool persist)
{
    // The value in the record changes whether or not persist is set; the flag only decides what is
    // passed on to the provider. The parsed temperature array is not touched, so anyone saving
    // DID_QuellenTemps must call StringToFloats afterwards, as the callers in this class do.
    CTsmwert& w = m_Werte.get(id);
    w = value;
    CTsmdatenProvider::get().save(getConsumerName(), id, w, persist ? 1 : 0);
}

void CWQuelle2::SaveWerte()
{
    CTsmdatenProvider::get().save(m_Werte, 1);
}

void CWQuelle2::ResetWerte()
{
    // Back to the values last read or saved, as the project's other records.
    m_Werte.reset();
    CTsmdatenProvider::get().save(m_Werte, 1);
    // The reset may have changed the temperature text, so the array has to be parsed again.
    // Otherwise GetUserQuellTemps would go on returning the discarded values.
    StringToFloats(wert(DID_QuellenTemps).GetStringVal(), Raute(), m_fQuellenTemps);
}

// ---- User source temperatures -----------------------------------------------------------------

void CWQuelle2::GetUserQuellTemps(float out[12])
{
    Pruefe(u"CWQuelle2::GetUserQuellTemps");
    std::copy(m_fQuellenTemps, m_fQuellenTemps + 12, out);
}

void CWQuelle2::SetUserQuellTemps(const float temps[12])
{
    Pruefe(u"CWQuelle2::SetUserQuellTemps");
    // Results calculated with the old temperatures no longer hold once the new ones are stored, so
    // the model context is told before the change is saved.
    IModellKontext::get(u"CWQuelle2::SetUserQuellTemps").SetAlleUngueltig();
    CTsmString text;
    FloatsToString(temps, Raute(), text, 1);
    SaveWert(DID_QuellenTemps, CTsmVariant(text), true);
    // Parsed back from the text instead of copied from temps, so the array holds the same rounded
    // figures that a later reload of the record yields.
    StringToFloats(text, Raute(), m_fQuellenTemps);
}

// ---- Temperatures -----------------------------------------------------------------------------

void CWQuelle2::GetQuellenTempsU(float out[12], unsigned int exhaustTemp, int kind, bool useUser,
                                 const CTsmString& climateLocation)
{
    Pruefe(u"CWQuelle2::GetQuellenTempsU");
    // User temperatures take precedence over every kind, including kind 6, which has no case in
    // the switch and raises an error without them. useUser lets a caller ask for the calculated
    // values in spite of the setting.
    if (WertGesetzt(wert(DID_UserQuellTemp)) && useUser) {
        std::copy(m_fQuellenTemps, m_fQuellenTemps + 12, out);
        return;
    }
    switch (art(kind)) {
    case 0:
        // A probe gets one value for all twelve months. The length of a single probe serves as the
        // depth; the number of circuits plays no part.
        std::fill(out, out + 12, GetSondenTemp(natuerlich(DID_WQuelleLaenge), climateLocation));
        break;
    case 1:
    case 4: {
        // The place in the record is merely tested for being set. The temperatures come from the
        // ground place that the provider assigns to climateLocation.
        if (!IstOrtGesetzt(wert(DID_WQuelleOrt).GetStringVal()))
            ThrowFehler(txt::DataMissingOrWrong, u"CWQuelle2::GetQuellenTempsU");
        CTsmdatenProvider2& provider = CTsmdatenProvider2::get();
        provider.getBodenMonatsTemps(provider.getBodenort(climateLocation), out, climateLocation);
        break;
    }
    case 2: {
        // Outdoor air takes its monthly values from the active house, so this kind cannot be
        // evaluated while no house is active.
        CHaus2* haus = IModellKontext::get(u"CWQuelle2::GetQuellenTempsU").AktivesHaus();
        if (!haus)
            ThrowFehler(txt::ObjectNotInitialized, u"CWQuelle2::GetQuellenTempsU");
        haus->GetKlimaMonatsTemps(out);
        break;
    }
    case 3:
        std::fill(out, out + 12, static_cast<float>(natuerlich(DID_WasserTemp)));
        break;
    case 5:
        std::fill(out, out + 12, static_cast<float>(exhaustTemp));
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQuelle2::GetQuellenTempsU");
    }
}

void CWQuelle2::QuellenTemperatur(uint16_t month, const float heatingEnergy[12],
                                  const float hotWaterEnergy[12], const float undisturbed[12],
                                  const float recharge[12], const float sourceTemps[12], float spread,
                                  float sourcePower, float& out)
{
    (void)spread;
    (void)sourcePower;
    Pruefe(u"CWQuelle2::QuellenTemperatur");
    // Read through getWert so that both soil averages match the present layers and probe length;
    // zahl could return outdated figures.
    const float lambda = WertFloat(getWert(DID_Waermeleitzahl));
    const float kapazitaet = WertFloat(getWert(DID_SpezWaerme));
    const float latent = GetLatentWaerme();
    // Six of the arguments are monthly arrays or pointers of the same type, and their order
    // differs from this method's own parameters: here undisturbed and recharge come before the two
    // energies. The compiler would not notice a swap.
    CWQBerechnung::QuellenTemperatur(month, ganz(DID_QuellMediumIdx), undisturbed, recharge, heatingEnergy,
                                     hotWaterEnergy, lambda, zahl(DID_WQuelleFlaeche),
                                     zahl(DID_WQuelleLaenge), zahl(DID_WQuelleAbstand),
                                     natuerlich(DID_SoleKreise), zahl(DID_RohrAussen), kapazitaet, latent,
                                     natuerlich(DID_SondenReihe), sourceTemps, out);
}

void CWQuelle2::SoleTemperatur(uint16_t month, float sourceTemp, float sourcePower, float spread,
                               bool directEvaporation, float& out)
{
    if (month > 11)
        ThrowFehler(txt::DataMissingOrWrong, u"CWQuelle2::SoleTemperatur");
    Pruefe(u"CWQuelle2::SoleTemperatur");
    const int kind = ganz(DID_QuellMediumIdx);
    float dichte = 0.0f, spezW = 0.0f, leit = 0.0f, viskos = 0.0f;
    // Other kinds have no brine circuit and hand on zeros. For brine kinds the properties are
    // taken at the month's source temperature, not from the values stored in the record for 0 °C,
    // because viscosity in particular changes strongly with temperature.
    if (IstSoleQuelle(kind)) {
        const CTsmString fsm = wert(DID_FSMittel).GetStringVal();
        const unsigned int konz = natuerlich(DID_FSMKonz);
        spezW = CFSMdaten::getSpezWaerme(fsm, konz, sourceTemp);
        dichte = CFSMdaten::getDichte(fsm, konz, sourceTemp);
        leit = CFSMdaten::getWaermeleit(fsm, konz, sourceTemp);
        viskos = CFSMdaten::getKinViskos(fsm, konz, sourceTemp);
    }
    CWQBerechnung::SoleEintrittsTemp(
        month, kind, sourceTemp, sourcePower, spread, dichte, spezW, leit, viskos, zahl(DID_WaermeleitAbs),
        zahl(DID_RohrInnen), zahl(DID_RohrAussen), zahl(DID_WQuelleLaenge), natuerlich(DID_SoleKreise),
        directEvaporation, zahl(DID_VolStrom), natuerlich(DID_SondenReihe), out, ganz(DID_Sondenart));
}

// ---- Design -----------------------------------------------------------------------------------

void CWQuelle2::SetActiveDimData(int kind, int mode, int designTemp, unsigned int length)
{
    // Overwrites the record's own kind, mode and design temperature, which is why it is confined
    // to design mode. Nothing is saved here; the changes stay in the record held in memory.
    if (!IModellKontext::get(u"CWQuelle2::SetActiveDimData").IstDimModus())
        ThrowFehler(txt::NotInDesignMode, u"CWQuelle2::SetActiveDimData");
    Pruefe(u"CWQuelle2::SetActiveDimData");
    // A negative kind is no kind either.
    if (kind < 0 || kind > 6)
        ThrowFehler(txt::SwitchWrong, u"CWQuelle2::SetActiveDimData");
    // A length of 0 means "keep the stored one". For kinds other than 0 and 6 a length passed in
    // is ignored.
    if ((kind == 0 || kind == 6) && length != 0)
        wert(DID_WQuelleLaenge) = length;
    wert(DID_QuellMediumIdx) = kind;
    wert(DID_BetrWeiseIdx) = mode;
    wert(DID_DimPunktTemp) = designTemp;
}

void CWQuelle2::DimensioniereWQuelle(int kind, float power, float energy, float outerDiameter,
                                     bool directEvaporation, const CTsmString& country, float& out1,
                                     float& out2)
{
    (void)country;
    Pruefe(u"CWQuelle2::DimensioniereWQuelle");
    // Zero or a negative diameter selects the one in the record. The results go to out1 and out2
    // only; the record keeps its own length and area.
    const float d = outerDiameter <= 0.0f ? zahl(DID_RohrAussen) : outerDiameter;
    CWQBerechnung::DimensioniereWQuelle(art(kind), power, energy, WertFloat(getWert(DID_Waermeleitzahl)),
                                        ganz(DID_AbsLageBodenIdx), ganz(DID_AbsRichtungIdx), d,
                                        directEvaporation, out1, out2);
}

bool CWQuelle2::TesteWQuelle(int kind, float power, float energy, bool directEvaporation,
                             const CTsmString& climateLocation, float length, float area, float conductivity,
                             int moisture, int orientation, int probeType)
{
    (void)directEvaporation;
    (void)climateLocation;
    Pruefe(u"CWQuelle2::TesteWQuelle");
    const int k = art(kind);
    // Exactly 0 stands for "take it from the record". The stored length is that of one probe, but
    // the test expects the total, so kind 0 multiplies by the circuits: 100 m and 3 circuits give
    // 300 m. A length passed in is used unchanged and must already be the total.
    if (length == 0.0f) {
        length = zahl(DID_WQuelleLaenge);
        if (k == 0)
            length *= zahl(DID_SoleKreise);
    }
    if (area == 0.0f)
        area = zahl(DID_WQuelleFlaeche);
    // For the remaining arguments 0 is a legitimate value, an index for instance, so a negative
    // number is what selects the record's value.
    if (conductivity < 0.0f)
        conductivity = WertFloat(getWert(DID_Waermeleitzahl));
    if (moisture < 0)
        moisture = ganz(DID_AbsLageBodenIdx);
    if (orientation < 0)
        orientation = ganz(DID_AbsRichtungIdx);
    if (probeType < 0)
        probeType = ganz(DID_Sondenart);
    return CWQBerechnung::TesteWQuelle(k, power, energy, length, area, conductivity, moisture, orientation,
                                       probeType);
}

float CWQuelle2::GetMSE(int kind, float power, float length, float area, const CTsmString& climateLocation,
                        float outerDiameter, bool directEvaporation)
{
    (void)climateLocation;
    (void)outerDiameter;
    (void)directEvaporation;
    Pruefe(u"CWQuelle2::GetMSE");
    return CWQBerechnung::GetMSE(art(kind), power, length, area);
}

float CWQuelle2::GetMSEGrenze(int kind, float conductivity, int moisture, int orientation,
                              const CTsmString& climateLocation, float outerDiameter, bool directEvaporation,
                              int probeType)
{
    (void)climateLocation;
    (void)outerDiameter;
    (void)directEvaporation;
    Pruefe(u"CWQuelle2::GetMSEGrenze");
    return CWQBerechnung::GetMSEGrenze(art(kind), conductivity, moisture, orientation, probeType);
}

float CWQuelle2::GetMSEGrenzLeistung(const CTsmString& climateLocation, bool directEvaporation)
{
    (void)climateLocation;
    (void)directEvaporation;
    Pruefe(u"CWQuelle2::GetMSEGrenzLeistung");
    const int kind = ganz(DID_QuellMediumIdx);
    // Wrapped in a lambda so that the soil average is recalculated only for kinds that have a
    // limit; the others go straight to the error.
    const auto grenze = [&] {
        return CWQBerechnung::GetMSEGrenze(kind, WertFloat(getWert(DID_Waermeleitzahl)),
                                           ganz(DID_AbsLageBodenIdx), ganz(DID_AbsRichtungIdx),
                                           ganz(DID_Sondenart));
    };
    switch (kind) {
    case 0:
        // The limit is per metre, so the total probe length counts. 100 m, 2 circuits and 50 W/m
        // give 10000, which is watts and not the kW used for powers elsewhere.
        return zahl(DID_WQuelleLaenge) * zahl(DID_SoleKreise) * grenze();
    case 1:
    case 4:
        return zahl(DID_WQuelleFlaeche) * grenze();
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQuelle2::GetMSEGrenzLeistung");
    }
}

float CWQuelle2::GetLatentWaerme()
{
    try {
        Pruefe(u"CWQuelle2::GetLatentWaerme");
        float m = 0.0f;
        // The factor depends on the moisture index. It is chosen before the kind is looked at, so
        // an index outside 0 to 2 is an error even for air and water sources, whose result would
        // be 0.
        switch (ganz(DID_AbsLageBodenIdx)) {
        case 0:
            m = 10.0f;
            break;
        case 1:
            m = 18.0f;
            break;
        case 2:
            m = 30.0f;
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CWQuelle2::GetLatentWaerme");
        }
        switch (ganz(DID_QuellMediumIdx)) {
        case 0:
        case 6:
            // Probes scale with circuits times length, collectors with the area. For example, 2
            // circuits of 100 m at moisture 0 give 2 × 100 × 1000 × 10 × 0.2629513, about 525903.
            return zahl(DID_SoleKreise) * zahl(DID_WQuelleLaenge) * 1000.0f * m * 0.2629513f;
        case 1:
        case 4:
            return 1000.0f * zahl(DID_WQuelleFlaeche) * m * 0.62f;
        case 2:
        case 3:
        case 5:
            return 0.0f;
        default:
            ThrowFehler(txt::SwitchWrong, u"CWQuelle2::GetLatentWaerme2");
        }
    } catch (const fw::UserException&) {
        // Every UserException from above, including the one for a missing initialization, reaches
        // the caller as this single calculation error.
        ThrowFehler(txt::NoResults, u"WQuelle::LatentWaerme");
    }
}

float CWQuelle2::GetReynoldsZahl()
{
    Pruefe(u"CWQuelle2::GetReynoldsZahl");
    const int kind = ganz(DID_QuellMediumIdx);
    if (!IstSoleQuelle(kind))
        return 0.0f;
    unsigned int kreise = natuerlich(DID_SoleKreise);
    // For kind 4 the flow is spread over 20 times as many parallel paths as there are circuits: 3
    // circuits count as 60, which lowers the flow in each.
    if (kind == 4)
        kreise *= 20;
    // Uses the viscosity at 0 °C whatever the month, so the figure describes one fixed reference
    // state and does not vary with the source temperature.
    const float viskos =
        CFSMdaten::getKinViskos(wert(DID_FSMittel).GetStringVal(), natuerlich(DID_FSMKonz), 0.0f);
    return CWQBerechnung::BerechneReynoldsZahl(kind, zahl(DID_RohrInnen), kreise, zahl(DID_VolStrom), viskos,
                                               natuerlich(DID_SondenReihe), ganz(DID_Sondenart));
}

float CWQuelle2::MinVolStromSole2(float spread, float power, float heatPumpFlow)
{
    try {
        Pruefe(u"CWQuelle2::MinVolStromSole2");
        const CTsmString fsm = wert(DID_FSMittel).GetStringVal();
        const unsigned int konz = natuerlich(DID_FSMKonz);
        // Looked up afresh for 0 °C from name and concentration, so the result does not depend on
        // the property values stored in the record.
        const float spezW = CFSMdaten::getSpezWaerme(fsm, konz, 0.0f);
        const float dichte = CFSMdaten::getDichte(fsm, konz, 0.0f);
        const float viskos = CFSMdaten::getKinViskos(fsm, konz, 0.0f);
        return MinVolStromSole(spread, power, heatPumpFlow, dichte, spezW, zahl(DID_RohrInnen), viskos,
                               ganz(DID_QuellMediumIdx));
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"WQuelle::MinVolStromSole2");
    }
}

unsigned int CWQuelle2::GetSoleVolumen(bool directEvaporation)
{
    Pruefe(u"CWQuelle2::GetSoleVolumen");
    return BerechneSoleVolumen(ganz(DID_QuellMediumIdx), zahl(DID_RohrInnen), natuerlich(DID_WQuelleLaenge),
                               natuerlich(DID_SoleKreise), directEvaporation, ganz(DID_Sondenart));
}

unsigned int CWQuelle2::GetFrostschutzMenge(bool directEvaporation)
{
    Pruefe(u"CWQuelle2::GetFrostschutzMenge");
    return BerechneFrostschutzMenge(ganz(DID_QuellMediumIdx), zahl(DID_RohrInnen),
                                    natuerlich(DID_WQuelleLaenge), natuerlich(DID_SoleKreise),
                                    directEvaporation, ganz(DID_Sondenart), natuerlich(DID_FSMKonz));
}

float CWQuelle2::GetBodenMittelwert(TKorvexDatenID id)
{
    unsigned int tiefen[4];
    CTsmString boeden[4];
    Schichten(tiefen, boeden);
    // The last argument is the top of the range. With 0 the average covers the ground from the
    // surface down to the probe length.
    return BerechneBodenMittelwert(id, ganz(DID_QuellMediumIdx), natuerlich(DID_WQuelleLaenge), tiefen,
                                   boeden, 0);
}

unsigned int CWQuelle2::GetBodenTiefe()
{
    unsigned int tiefen[4];
    CTsmString boeden[4];
    Schichten(tiefen, boeden);
    return BerechneBodenTiefe(tiefen, boeden);
}

// ---- Checks and reports -----------------------------------------------------------------------

void CWQuelle2::DatenOK(bool directEvaporation, bool checkLayingDistance)
{
    Pruefe(u"CWQuelle2::DatenOK");
    const int kind = ganz(DID_QuellMediumIdx);
    const int mode = ganz(DID_BetrWeiseIdx);
    const float aussen = zahl(DID_RohrAussen);
    // The overload with plain values raises an error at the first violation, so the spacing check
    // below runs only for data that passed.
    DatenOK(kind, mode, zahl(DID_VolStrom), zahl(DID_RohrInnen), aussen, wert(DID_AbsMaterial).GetStringVal(),
            wert(DID_FSMittel).GetStringVal(), ganz(DID_DimPunktTemp), IstMonoEnergetisch(mode),
            IstBiValent(mode), directEvaporation);
    if (kind == 1 && checkLayingDistance) {
        const int verlegung = directEvaporation ? 1 : 0;
        // A spacing that is too large merely shows a message; the method then returns normally and
        // the caller may carry on.
        if (!CheckVerlegeAbstand(zahl(DID_WQuelleFlaeche), zahl(DID_WQuelleLaenge), aussen, verlegung)) {
            const CTsmString text(fw::format(CTsmString::languageText(txt::LayingDistanceTooLarge),
                                             GetVerlegeAbstand(aussen, verlegung)));
            MsgBoxText(text, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
        }
    }
    if (kind > 6)
        ThrowFehler(txt::SwitchWrong, u"CWQuelle2::DatenOK()");
}

bool CWQuelle2::IstWertRelevant(unsigned int id, bool directEvaporation)
{
    // Compares positions in the ID enumeration: anything outside the source block is relevant, and
    // that answer is given even without an initialized record. Reordering the enumeration or
    // adding IDs at its edges shifts this range.
    if (id < DID_Waermeleitzahl || id > DID_Sondenart)
        return true;
    Pruefe(u"CWQuelle2::IstWertRelevant");
    const int kind = ganz(DID_QuellMediumIdx);
    const bool sole = IstSoleQuelle(kind);
    switch (id) {
    case DID_Waermeleitzahl:
    case DID_WaermeleitAbs:
    case DID_SpezWaerme:
    case DID_Dichte:
    case DID_QIG:
    case DID_RohrAussen:
    case DID_RohrInnen:
    case DID_AbsMaterial:
    case DID_AbsLageBodenIdx:
    case DID_AbsRichtungIdx:
    case DID_WQuelleOrt:
    case DID_SoleKreise:
    case DID_FrostschutzMenge:
    case DID_QTiefe1:
    case DID_QTiefe2:
    case DID_QTiefe3:
    case DID_QTiefe4:
    case DID_Boden1:
    case DID_Boden2:
    case DID_Boden3:
    case DID_Boden4:
    case DID_SoleVolumen:
    case DID_EntzugIdx:
    case DID_ReynoldsZahl:
    case DID_EntzugMomentan:
    case DID_EntzugJahr:
    case DID_EntzugJahrSolar:
        return sole;
    case DID_WQuelleAbstand:
        return kind == 1;
    case DID_WQuelleFlaeche:
        return kind == 1 || kind == 4;
    case DID_WQuelleLaenge:
        return kind == 0 || kind == 1 || kind == 6;
    case DID_ErdluftAbs:
        // Needs the ground-air module as well as an air source, so the answer can change with what
        // is loaded while the record stays the same.
        return (kind == 2 || kind == 5) && IErdluft::IstGeladen();
    case DID_WasserTemp:
        return kind == 3;
    case DID_VolStrom:
    case DID_BerechneVolStrom:
    case DID_FSMittel:
    case DID_FSMDichte:
    case DID_FSMKonz:
    case DID_FSMViskos:
    case DID_FSMWaermeLF:
    case DID_FSMSpezW:
        // With direct evaporation no brine circulates, so flow and brine properties drop out,
        // while pipe and ground values above stay relevant.
        return sole && !directEvaporation;
    case DID_ZweiterETIdx:
        return ganz(DID_BetrWeiseIdx) != 1;
    case DID_SondenReihe:
    case DID_Sondentemp:
    case DID_Sondenart:
        return kind == 0;
    default:
        return true;
    }
}

void CWQuelle2::GetWQuelleReportDaten(unsigned int id, CTsmVariant& out, bool directEvaporation)
{
    Pruefe(u"CWQuelle2::GetWQuelleReportDaten");
    // Must come first: values that do not apply to the source kind are reported as a placeholder
    // text, so a leftover number in the record does not appear in the report.
    if (!IstWertRelevant(id, directEvaporation)) {
        out = GetKeinWertText();
        return;
    }
    if (id == DID_ZweiterETIdx) {
        const int mode = ganz(DID_BetrWeiseIdx);
        if (IstMonoEnergetisch(mode)) {
            out = CTsmString::languageText(txt::HeatingElements);
        } else if (mode == 1) {
            out = CTsmString::languageText(txt::HotWaterHeatingRod);
        } else if (IstBiValent(mode)) {
            // The carrier's name as the source page lists it: gas, oil, night storage, electric
            // direct, the user's own carrier (OPT_NameZET).
            CTsmString eigener;
            GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
            CTsmString name = GetZweiterETName(static_cast<unsigned int>(ganz(DID_ZweiterETIdx)), eigener);
            if (name.isEmpty())
                name = CTsmString::languageText(txt::WoodHeating);
            out = name;
        } else {
            ThrowFehler(txt::SwitchWrong, u"CWQuelle2::GetWQuelleReportDaten");
        }
        return;
    }
    if (id == DID_ReynoldsZahl) {
        // Calculated at the moment of the report; the value stored under this ID is not used.
        out = GetReynoldsZahl();
        return;
    }
    // Going through getWert makes the report show freshly calculated soil averages.
    out = getWert(toDatenID(id), true);
}

float CWQuelle2::GetSondenTemp(unsigned int depth, const CTsmString& climateLocation)
{
    // Depth 0 has to be refused because the formula below divides by it.
    if (!IstOrtGesetzt(climateLocation) || depth == 0)
        ThrowFehler(txt::DataMissingOrWrong, u"CWQuelle2::GetSondenTemp()");
    CTsmdatenProvider2& provider = CTsmdatenProvider2::get();
    float air[12];
    provider.getKlimaMonatsTemps(climateLocation, air);
    float summe = 0.0f;
    for (float t : air)
        summe += t;
    // The factor is one twelfth, which makes this the annual mean of the air temperature.
    const float tm = summe * 0.0833333f;
    const float d = static_cast<float>(depth);
    // Adds 3 K per 100 m of depth to the annual mean.
    const float td = tm + d * 0.01f * 3.0f;
    float ground[12];
    provider.getBodenMonatsTemps(provider.getBodenort(climateLocation), ground, climateLocation);
    const float gmin = std::min(*std::min_element(ground, ground + 12), 100.0f);
    // Weights two zones by their share of the depth: the upper 10 m with the mean of the coldest
    // ground month and the annual air mean, the rest with td. With tm 9, gmin 5 and 100 m, td is
    // 12 and the result 7 × 0.1 + 12 × 0.9 = 11.5 °C.
    const float r = (gmin + tm) * 0.5f * 10.0f / d + (d - 10.0f) / d * td;
    if (CTsmdatenProvider::get().getLandKuerzel(climateLocation) != u"FIN")
        return r;
    // For Finland the result is corrected in steps by the annual air mean. The bounds are
    // exclusive and tested from the top: a mean of 5 lowers it by 1 K, a mean of exactly 3 leaves
    // it unchanged, and 1 or less raises it by 1 K.
    if (tm > 6.0f)
        return r - 2.0f;
    if (tm > 3.0f)
        return r - 1.0f;
    if (tm > 1.0f)
        return r;
    return r + 1.0f;
}

// Averages a soil property weighted by layer thickness between top and top + length. Depths are
// the lower ends of the layers, measured from the surface, and must ascend, since a smaller one
// would count as negative thickness. Layers of 10 m and 150 m with values 1 and 2 and a length of
// 100 give (10 × 1 + 90 × 2) / 100 = 1.9.
float CWQuelle2::BerechneBodenMittelwert(TKorvexDatenID id, int kind, unsigned int length,
                                         const unsigned int depths[4], const CTsmString soils[4],
                                         unsigned int top)
{
    if (id != DID_Waermeleitzahl && id != DID_SpezWaerme && id != DID_Dichte)
        ThrowFehler(0);
    if (depths[0] == 0 || soils[0].isEmpty())
        return 0.0f;
    CTsmdatenProvider2& provider = CTsmdatenProvider2::get();
    const float p1 = provider.GetBodenDaten(id, soils[0]);
    // Sources that do not reach into the depth take the value of the first layer, whatever its
    // thickness.
    if (kind != 0 && kind != 6)
        return p1;
    const float oben = static_cast<float>(top);
    float s = 0.0f;
    float rest = 0.0f;
    if (depths[0] > top)
        s = (static_cast<float>(depths[0]) - oben) * p1;
    else
        rest = oben - static_cast<float>(depths[0]);
    float d = static_cast<float>(depths[0]);
    const unsigned int boden = top + length;
    bool geschnitten = false;
    if (depths[0] < boden) {
        for (int i = 1; i < 4; ++i) {
            unsigned int tiefe = depths[i];
            // This layer passes the lower end, so it is cut off there and the loop stops; deeper
            // layers must not enter the sum.
            const bool letzte = tiefe > boden && !soils[i].isEmpty();
            if (letzte)
                tiefe = boden;
            // A layer without depth or soil is skipped and d stays where it was, so its thickness
            // falls to the next complete layer: after 10 m, a layer ending at 60 counts with 50 m.
            if (tiefe > 0 && !soils[i].isEmpty()) {
                if (tiefe > top) {
                    s += (static_cast<float>(tiefe) - d - rest) * provider.GetBodenDaten(id, soils[i]);
                    rest = 0.0f;
                } else {
                    rest = oben - static_cast<float>(tiefe);
                }
                d = static_cast<float>(tiefe);
            }
            if (letzte) {
                geschnitten = i < 3;
                break;
            }
        }
        // A gap that is still open means the described layers end above top, so there is no value
        // for the requested range.
        if (!geschnitten && rest > 0.1f)
            return 0.0f;
    }
    // Layers that end at or above the top leave nothing to average.
    if (!(d - oben > 0.0f))
        return 0.0f;
    // Divides by the depth actually described, not by length. If the layers end at 60 m and the
    // probe at 100 m, the mean covers the 60 m.
    return s / (d - oben);
}

unsigned int CWQuelle2::BerechneBodenTiefe(const unsigned int depths[4], const CTsmString soils[4])
{
    // Searches from the bottom, since layers in between may be empty. The soil name decides, so a
    // named layer with depth 0 gives 0.
    for (int i = 3; i >= 0; --i)
        if (!soils[i].isEmpty())
            return depths[i];
    return 0;
}

unsigned int CWQuelle2::BerechneSoleVolumen(int kind, float innerDiameter, unsigned int length,
                                            unsigned int circuits, bool noBrine, int probeType)
{
    if (noBrine || kind > 6)
        return 0;
    constexpr const char16_t* label = u"CWQuelle2::BerechneSoleVolumen";
    double rohr = 0.0;
    switch (kind) {
    case 0:
        // Calculated in double because the product of unsigned values could wrap around. Probe
        // type 1 has two pipes per circuit over its length, every other type four.
        rohr = static_cast<double>(length) * circuits * (probeType == 1 ? 2 : 4);
        break;
    case 1:
        // For a collector the length is already that of the whole pipe, so the circuits are not
        // multiplied in.
        rohr = length;
        break;
    case 4:
        // Kind 4 has no pipe length to work from and counts 2 litres per circuit.
        return ganzeLiter(circuits * 2.0, label);
    case 6:
        rohr = static_cast<double>(length) * circuits;
        break;
    default:
        return 0;
    }
    // Converts millimetres to decimetres, and the factor 10 below does the same for metres, so the
    // result is in litres; 0.785398 is a quarter of pi. A probe of 100 m with 2 circuits, four
    // pipes and 26 mm gives 8000 × 0.26² × 0.785398, cut to 424 litres.
    const double di = innerDiameter * 0.01f;
    const double volumen = rohr * 10.0 * di * di * 0.785398f;
    // No pipe, or a diameter that is no number, holds no brine.
    return std::isfinite(di) ? ganzeLiter(volumen, label) : 0;
}

unsigned int CWQuelle2::BerechneFrostschutzMenge(int kind, float innerDiameter, unsigned int length,
                                                 unsigned int circuits, bool noBrine, int probeType,
                                                 unsigned int concentration)
{
    const unsigned int volumen =
        BerechneSoleVolumen(kind, innerDiameter, length, circuits, noBrine, probeType);
    // The concentration is a percentage of the volume, which is already cut to whole litres, and
    // the product is cut again: 424 litres at 30 % give 127.
    return ganzeLiter(volumen * static_cast<double>(concentration) * 0.01,
                      u"CWQuelle2::BerechneFrostschutzMenge");
}

float CWQuelle2::MinVolStromSole(float spread, float power, float heatPumpFlow, float density,
                                 float specificHeat, float innerDiameter, float viscosity, int kind)
{
    (void)heatPumpFlow;
    (void)innerDiameter;
    (void)viscosity;
    (void)kind;
    try {
        // The added 0.1 and the truncation below together round up to the next tenth: 1.803 m³/h
        // becomes 1.903 and then 1.9, so the minimum does not fall below the calculated flow.
        float strom = CWQBerechnung::BerechneVolStrom(specificHeat, density, spread, power) + 0.1f;
        // The negated comparison also turns a NaN into the lowest value of 0.1. Infinity passes it
        // and is caught by the next test.
        if (!(strom > 0.1f))
            strom = 0.1f;
        if (!std::isfinite(strom))
            ThrowFehler(txt::DataMissingOrWrong, u"CWQuelle2::MinVolStromSole");
        return std::trunc(strom * 10.0f) / 10.0f;
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"WQuelle::MinVolStromSole");
    }
}

bool CWQuelle2::CheckQuellenMedium(int heatPumpType, int kind, bool skip)
{
    // A negative heat pump type means none is chosen yet, so there is nothing to compare.
    if (skip || heatPumpType < 0)
        return true;
    bool passt = false;
    switch (heatPumpType) {
    case 0:
        passt = kind == 0 || kind == 1 || kind == 4 || kind == 6;
        break;
    case 3:
        passt = kind == 0 || kind == 1;
        break;
    case 1:
        passt = kind == 2;
        break;
    case 4:
        passt = kind == 5;
        break;
    case 2:
        passt = kind == 3;
        break;
    default:
        break;
    }
    // A mismatch, or a type without a case above, ends in an error and not in false; the method
    // returns nothing but true, so callers have to handle the exception.
    if (!passt)
        ThrowFehler(txt::SourceUnfitForHeatPump);
    return true;
}

void CWQuelle2::DatenOK(int kind, int mode, float flow, float innerDiameter, float outerDiameter,
                        const CTsmString& material, const CTsmString& antifreeze, int designTemp,
                        bool monoenergetic, bool bivalent, bool directEvaporation, unsigned int captionId)
{
    if (mode < 0)
        ThrowFehler(txt::SelectOperatingMode, {}, captionId);
    // Mode 1 is in neither group and is therefore exempt from the limit. Exactly 12 °C is still
    // accepted.
    if ((monoenergetic || bivalent) && designTemp > 12)
        ThrowFehlerText(CTsmString(fw::format(CTsmString::languageText(txt::MaxBivalentTemp), 12)), {},
                        captionId);
    switch (kind) {
    case 0:
    case 1:
    case 6:
        // Kind 4 is a brine source too but skips these pipe checks. Direct evaporation is excused
        // from flow and antifreeze, not from diameters and material. The first violation raises
        // its error, so the order decides which message the user sees.
        if (!directEvaporation && flow < 0.1f)
            ThrowFehler(txt::NoCollectorFlow, {}, captionId);
        if (innerDiameter < 1.0f || outerDiameter < 1.0f)
            ThrowFehler(txt::DiameterTooSmall, {}, captionId);
        if (innerDiameter >= outerDiameter)
            ThrowFehler(txt::InnerDiameterNotBelowOuter, {}, captionId);
        if (material.isEmpty())
            ThrowFehler(txt::SelectCollectorMaterial, {}, captionId);
        if (antifreeze.isEmpty() && !directEvaporation)
            ThrowFehler(txt::SelectAntifreeze, {}, captionId);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQuelle2::DatenOK(...)", captionId);
    }
}
