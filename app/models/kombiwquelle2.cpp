/*
 * Manages the one or two heat sources of a project. The record holds their names under
 * DID_KQuelle1 and DID_KQuelle2, while the map owns the loaded source objects, keyed by name. A
 * single source is stored under the project's own name; combined sources are told apart by the
 * endings "_(1)" and "_(2)". init has to succeed before the questions about operating mode, which
 * Pruefe enforces and which the first source answers for the whole project. Saving writes the
 * record first and then the sources.
 */
#include "kombiwquelle2.h"

#include "modellwerte.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/modellkontext.h>

#include <datalib/tsmdatenprovider.h>
#include <framework/format.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr unsigned int kKomponenteWQuelle = 2; // the heat source as a kind of component

// The ending of source n's name: text 3360 "_(%i)".
CTsmString Endung(int n)
{
    // Names built here are found again by searches for the literal "_(1)" and "_(2)", so the text
    // has to keep that form.
    return CTsmString(fw::format(CTsmString::languageText(txt::SourceNameEnding), n));
}

} // namespace

CKombiWQuelle2::~CKombiWQuelle2() = default;

void CKombiWQuelle2::GetDatenIDs(CWordArray& ids)
{
    // Only the names belong to this record; each source's values are loaded by a fill call of its
    // own.
    ids.append(static_cast<uint16_t>(DID_KQuelle1));
    ids.append(static_cast<uint16_t>(DID_KQuelle2));
}

bool CKombiWQuelle2::IstInitialisiert() const
{
    return istInitialisiert();
}

void CKombiWQuelle2::Pruefe(const char16_t* label) const
{
    if (!IstInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label));
}

void CKombiWQuelle2::init(CTsmwerteListe& record)
{
    try {
        if (record.IsEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CKombiWQuelle2::init(1)");
        // The sources of a former record go; the names stay in the records, which the provider
        // shares, so loading the same record again finds its sources.
        m_mapWQuellen.clear();
        m_bEinzelWQuelle = 0;
        // Has to come before LadeWQuellen, which reads the source names from m_Werte.
        m_Werte = record;
        LadeWQuellen();
        // A record that names no source is an error here, not an empty project.
        checkInit();
    } catch (const fw::UserException&) {
        // Reports a failure of any step under the record's name. Unless the record itself was
        // empty, the former sources are already gone by then.
        ThrowFehler(txt::ObjectNotInitialized, record.getName());
    }
}

void CKombiWQuelle2::LadeWQuellen()
{
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    const CTsmString name = getName();
    // A source medium stored under the project's own name means that the project record is itself
    // the source.
    m_bEinzelWQuelle = provider.istWertVorhanden(name, DID_QuellMediumIdx) ? 1 : 0;
    if (m_bEinzelWQuelle) {
        auto quelle = std::make_unique<CWQuelle2>();
        provider.fill(*quelle, name);
        m_Werte.get(DID_KQuelle1) = name;
        m_mapWQuellen[name] = std::move(quelle);
        return;
    }
    for (TKorvexDatenID id : {DID_KQuelle1, DID_KQuelle2}) {
        // An empty name is skipped, so a combined project may have just one source.
        const CTsmString quellName = m_Werte.get(id).GetStringVal();
        if (quellName.isEmpty())
            continue;
        auto quelle = std::make_unique<CWQuelle2>();
        provider.fill(*quelle, quellName);
        // The key is the name the source reports after loading. Two sources reporting the same
        // name would share one entry, the later replacing the earlier.
        const CTsmString key = quelle->GetName();
        m_mapWQuellen[key] = std::move(quelle);
    }
}

// Destroys the sources, so pointers obtained from the getters become invalid, and blanks their
// names in the record. Nothing is saved here.
void CKombiWQuelle2::RemoveAll()
{
    m_mapWQuellen.clear();
    try {
        for (TKorvexDatenID id : {DID_KQuelle1, DID_KQuelle2}) {
            std::shared_ptr<CTsmwert> w;
            if (m_Werte.Lookup(id, w) && w)
                *w = CTsmString();
        }
    } catch (const fw::UserException&) {
        // Nothing to undo: the sources are gone either way.
    }
}

void CKombiWQuelle2::checkInit()
{
    // The 0 carries no message of its own; init catches it and raises the error that callers see.
    if (m_mapWQuellen.empty())
        ThrowFehler(0);
}

// The map keeps ownership of the returned source. Never returns null: without a usable source it
// raises an error.
CWQuelle2* CKombiWQuelle2::GetErsteWQuelle()
{
    if (m_mapWQuellen.empty())
        ThrowFehler(txt::NoResults, u"KombiWQuelle2::GetErsteWQuelle1");
    for (const auto& [key, quelle] : m_mapWQuellen) {
        if (key.contains(u"_(1)") && quelle)
            return quelle.get();
    }
    // Covers the single source, whose key is the plain project name without an ending.
    if (CWQuelle2* erste = m_mapWQuellen.begin()->second.get())
        return erste;
    ThrowFehler(txt::NoResults, u"KombiWQuelle2::GetErsteWQuelle2");
}

CWQuelle2* CKombiWQuelle2::GetZweiteWQuelle()
{
    if (m_mapWQuellen.size() < 2)
        ThrowFehler(txt::NoResults, u"KombiWQuelle2::GetZweiteWQuelle1");
    // A single source has no second one, whatever the map contains. Unlike the first source, there
    // is no fallback to another entry below.
    if (m_bEinzelWQuelle)
        ThrowFehler(txt::NoResults, u"KombiWQuelle2::GetZweiteWQuelle2");
    for (const auto& [key, quelle] : m_mapWQuellen) {
        if (key.contains(u"_(2)") && quelle)
            return quelle.get();
    }
    ThrowFehler(txt::NoResults, u"KombiWQuelle2::GetZweiteWQuelle3");
}

// Here a source that is not loaded gives nullptr and no error, so callers can use it to test for
// presence; an entry without an object still raises one.
CWQuelle2* CKombiWQuelle2::FindWQuelle(int n)
{
    if (n != 1 && n != 2)
        ThrowFehler(0);
    const CTsmString endung = Endung(n);
    for (const auto& [key, quelle] : m_mapWQuellen) {
        if (key.contains(endung)) {
            if (!quelle)
                ThrowFehler(0);
            return quelle.get();
        }
    }
    return nullptr;
}

// Supplies the name and the record field that belong together. Index 0 asks for the next free
// place: for base "A" an empty map gives "A_(1)" with DID_KQuelle1, and one loaded source gives
// "A_(2)" with DID_KQuelle2. A single source keeps the base name and refuses index 2.
void CKombiWQuelle2::GetWQuellenName(CTsmString& name, TKorvexDatenID& id, const CTsmString& base, int index)
{
    if (index < 0 || index > 2)
        ThrowFehler(0);
    if (m_bEinzelWQuelle) {
        if (index == 2)
            ThrowFehler(0);
        name = base;
        id = DID_KQuelle1;
        return;
    }
    if (index == 0)
        index = m_mapWQuellen.empty() ? 1 : 2;
    name = base + Endung(index);
    id = index == 1 ? DID_KQuelle1 : DID_KQuelle2;
}

bool CKombiWQuelle2::KannWQuelleZufuegen()
{
    if (m_bEinzelWQuelle || m_mapWQuellen.size() > 1)
        return false;
    if (m_mapWQuellen.empty())
        return true;
    // The first source decides: only the media 0, 1 and 4 can be joined by a second source.
    const int kind = WertInt(GetErsteWQuelle()->getWert(DID_QuellMediumIdx));
    return kind == 0 || kind == 1 || kind == 4;
}

void CKombiWQuelle2::AddWQuelle()
{
    if (!KannWQuelleZufuegen())
        ThrowFehler(txt::SourceNotExtendable, getName());
    CTsmString name;
    TKorvexDatenID id = DID_KQuelle1;
    // The check above has ruled out a single source and a full map, so index 0 yields a free
    // place.
    GetWQuellenName(name, id, getName(), 0);
    auto quelle = std::make_unique<CWQuelle2>();
    // Loading comes before the record and the map are touched; if it throws, both stay as they
    // were.
    CTsmdatenProvider::get().fill(*quelle, name);
    m_Werte.get(id) = name;
    // Taken before the move, which leaves quelle empty; from then on the map owns the object.
    CWQuelle2* neu = quelle.get();
    m_mapWQuellen[name] = std::move(quelle);
    SaveWerte();
    neu->SaveWerte();
}

// Takes ownership of source, which must come from new and have no other owner. Only the map
// changes, not the names in the record. A null source leaves an entry without an object, which the
// readers have to allow for.
void CKombiWQuelle2::SetWQuelle(const CTsmString& key, CWQuelle2* source)
{
    std::unique_ptr<CWQuelle2>& slot = m_mapWQuellen[key];
    // Resetting to the pointer already held would delete the object and keep a dangling pointer.
    if (slot.get() != source)
        slot.reset(source);
}

// The lenient lookup for saving and resetting: a source that is not there gives nullptr where the
// getters raise an error. Any n other than 1 means the second.
CWQuelle2* CKombiWQuelle2::Quelle(int n)
{
    if (n == 1)
        return m_mapWQuellen.empty() ? nullptr : GetErsteWQuelle();
    if (m_mapWQuellen.size() < 2 || m_bEinzelWQuelle)
        return nullptr;
    for (const auto& [key, quelle] : m_mapWQuellen) {
        if (key.contains(u"_(2)"))
            return quelle.get();
    }
    return nullptr;
}

void CKombiWQuelle2::SaveWerte()
{
    CTsmdatenProvider::get().save(m_Werte, 1);
    for (int n : {1, 2}) {
        if (CWQuelle2* quelle = Quelle(n))
            quelle->SaveWerte();
    }
}

void CKombiWQuelle2::ResetWerte()
{
    // Resets the sources' values only; the names in the record stay.
    for (int n : {1, 2}) {
        if (CWQuelle2* quelle = Quelle(n))
            quelle->ResetWerte();
    }
}

void CKombiWQuelle2::SaveAs(const CTsmString& newName)
{
    if (newName.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CKombiWQuelle2::SaveAs");
    // Without initialisation nothing is saved and no error is raised.
    if (!IstInitialisiert())
        return;
    if (m_mapWQuellen.empty())
        ThrowFehler(0);
    CWQuelle2* erste = Quelle(1);
    CWQuelle2* zweite = Quelle(2);
    // The names are changed in a copy, so the loaded project and its sources go on under the old
    // name.
    CTsmwerteListe kopie(newName);
    kopie.copy(m_Werte);
    CTsmString name1, name2;
    TKorvexDatenID id1 = DID_KQuelle1, id2 = DID_KQuelle2;
    // For the new name "B" this gives "B_(1)", or plain "B" for a single source.
    GetWQuellenName(name1, id1, newName, 1);
    kopie.get(id1) = name1;
    if (zweite) {
        GetWQuellenName(name2, id2, newName, 2);
        kopie.get(id2) = name2;
    } else if (!m_bEinzelWQuelle) {
        // The copy never names the old record's second source.
        kopie.get(DID_KQuelle2) = CTsmString();
    }
    CTsmdatenProvider::get().save(kopie, 1);
    erste->SaveAs(name1);
    if (zweite)
        zweite->SaveAs(name2);
}

int CKombiWQuelle2::GetDimPunktTemp()
{
    Pruefe(u"CKombiWQuelle2::GetDimPunktTemp");
    return WertInt(GetErsteWQuelle()->getWert(DID_DimPunktTemp));
}

// The label is the calling method's name, so the error for a missing initialisation points to the
// question that was asked.
int CKombiWQuelle2::Betriebsweise(const char16_t* label)
{
    Pruefe(label);
    return WertInt(GetErsteWQuelle()->getWert(DID_BetrWeiseIdx));
}

bool CKombiWQuelle2::IstMonoEnergetisch()
{
    return CWQuelle2::IstMonoEnergetisch(Betriebsweise(u"CKombiWQuelle2::IstMonoEnergetisch"));
}

bool CKombiWQuelle2::IstBiValent()
{
    return CWQuelle2::IstBiValent(Betriebsweise(u"CKombiWQuelle2::IstBiValent"));
}

bool CKombiWQuelle2::IstMonoValent()
{
    return Betriebsweise(u"CKombiWQuelle2::IstMonoValent") == 1;
}

bool CKombiWQuelle2::IstMonoBiParallel()
{
    const int m = Betriebsweise(u"CKombiWQuelle2::IstMonoBiParallel");
    // Together with mode 1 (monovalent) and modes 3 and 4 (alternative), these split 0 to 8
    // without overlap; a new mode has to be placed in one of the groups.
    return m == 0 || m == 2 || m == 5 || m == 6 || m == 7 || m == 8;
}

bool CKombiWQuelle2::IstMonoBiAlternativ()
{
    const int m = Betriebsweise(u"CKombiWQuelle2::IstMonoBiAlternativ");
    return m == 3 || m == 4;
}

bool CKombiWQuelle2::IstMitRLanhebung()
{
    const int m = Betriebsweise(u"CKombiWQuelle2::IstMitRLanhebung");
    // Both modes also count as parallel, so the two questions can be true at once.
    return m == 7 || m == 8;
}

// Writes the result of a design calculation into the first source. The design mode and the
// permission to change the component are settled before any value is touched; kind then selects
// how area, length, circuits and distance are derived.
void CKombiWQuelle2::SetDimDaten(int kind, unsigned int probeLength, unsigned int count, float outerDiameter,
                                 unsigned int area, unsigned int collectorLength, int mode, int designTemp,
                                 float spread, float sourcePower, float heatPumpFlow, int heatPumpType,
                                 int flag, bool save)
{
    (void)flag;
    if (!IModellKontext::get(u"CKombiWQuelle2::SetDimDaten").IstDimModus())
        ThrowFehler(txt::NotInDesignMode, u"CKombiWQuelle2::SetDimDaten");
    // Asks again until the component may be changed or the user confirms the abort, which leaves
    // as an exception.
    while (!ChangeBiboKomponente(kKomponenteWQuelle, getName())) {
        FehlerMsg2(txt::ComponentNotChanged, txt::HeatSource);
        if (MsgBox(txt::AbortDesign, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION) == fw::IDYES)
            ThrowFehler(txt::DesignAborted);
    }
    CWQuelle2* quelle = GetErsteWQuelle();

    const CTsmString& material = heatPumpType == 3 ? GetDefMaterialKupfer() : GetDefMaterialPE();
    quelle->getWert(DID_AbsMaterial) = material;
    // Read from the material's own record, so it has to follow the choice of material above.
    quelle->getWert(DID_WaermeleitAbs) =
        WertFloat(CTsmdatenProvider::get().getWert(material, DID_WaermeleitAbs));

    // A product the source's values cannot hold is wrong data.
    const auto produkt = [](unsigned int n, unsigned int faktor) {
        // Multiplied in 64 bits so that an overflow is seen: 200,000,000 * 25 is 5,000,000,000,
        // above the 32-bit limit, and raises an error where it would otherwise wrap.
        const uint64_t p = static_cast<uint64_t>(n) * faktor;
        if (p > UINT32_MAX)
            ThrowFehler(txt::DataMissingOrWrong, u"CKombiWQuelle2::SetDimDaten");
        return static_cast<unsigned int>(p);
    };
    // These zeros are what kind 6 writes, since its case sets nothing.
    unsigned int flaeche = 0, laenge = 0, kreise = 0;
    float abstand = 0.0f;
    bool berechnet = false;
    switch (kind) {
    case 0:
        // Four probes give an area of 100.
        flaeche = produkt(count, 25);
        laenge = probeLength;
        kreise = count;
        abstand = 0.5f;
        berechnet = true;
        break;
    case 1:
        // A collector without pipe has no laying distance.
        if (collectorLength == 0)
            ThrowFehler(txt::DataMissingOrWrong, u"CKombiWQuelle2::SetDimDaten");
        // The circuits go by the whole millimetres of the diameter.
        if (!(outerDiameter < 4294967296.0f))
            ThrowFehler(txt::DataMissingOrWrong, u"CKombiWQuelle2::SetDimDaten");
        flaeche = area;
        laenge = collectorLength;
        // Both negative values are raised to 0 first: converting a negative float to unsigned is
        // undefined, and a negative count would become a huge one.
        kreise = static_cast<unsigned int>(std::max(
            0, GetAnzahlKreise(static_cast<unsigned int>(std::max(0.0f, outerDiameter)), collectorLength)));
        // Area per length of pipe: 300 over 600 gives a distance of 0.5.
        abstand = static_cast<float>(area) / static_cast<float>(collectorLength);
        berechnet = true;
        break;
    case 2:
    case 3:
    case 5:
        // Kinds 2, 3 and 5 take fixed values and ignore the count, area and length arguments.
        flaeche = 1;
        laenge = 1;
        kreise = 1;
        abstand = 0.5f;
        break;
    case 4:
        flaeche = area;
        // The length follows from the count, 3 giving 309; the collectorLength argument is not
        // used for this kind.
        laenge = produkt(count, 103);
        kreise = count;
        abstand = 0.05f;
        break;
    case 6:
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CKombiWQuelle2::SetDimDaten");
    }

    quelle->getWert(DID_BerechneVolStrom) = berechnet;
    quelle->getWert(DID_QuellMediumIdx) = kind;
    quelle->getWert(DID_RohrAussen) = outerDiameter;
    quelle->getWert(DID_RohrInnen) =
        kind == 4 ? 2.7f : static_cast<float>(GetRohrInnenDurchmesser(outerDiameter));
    // Called on the source while it is being filled: kind, material and diameters are already new,
    // area, length and circuits still the former ones. Moving this line can therefore change the
    // flow.
    quelle->getWert(DID_VolStrom) = quelle->MinVolStromSole2(spread, sourcePower, heatPumpFlow);
    quelle->getWert(DID_WQuelleFlaeche) = flaeche;
    quelle->getWert(DID_WQuelleLaenge) = laenge;
    quelle->getWert(DID_SoleKreise) = kreise;
    quelle->getWert(DID_SondenReihe) = 1u;
    quelle->getWert(DID_WQuelleAbstand) = abstand;
    quelle->getWert(DID_BetrWeiseIdx) = mode;
    quelle->getWert(DID_DimPunktTemp) = designTemp;
    // Other kinds keep the direction and position the source already had.
    if (kind == 0 || kind == 6) {
        quelle->getWert(DID_AbsRichtungIdx) = 0;
        quelle->getWert(DID_AbsLageBodenIdx) = 1;
    }
    // Without save the new values exist only in the loaded source until someone calls SaveWerte.
    if (save)
        quelle->SaveWerte();
}
