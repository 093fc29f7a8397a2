/*
 * Loads, caches and saves values by section name, and answers questions about places, countries
 * and collectors from the same store. Two paths lead to a value. fill and getRecordWert go through
 * m_mapWerte, where a value is copied from the factory, read from m_Db if persistent, and then
 * shared with later callers until its record is freed. getWert and saveWert pass that cache by:
 * einzelwert turns a name and an id into section and key, and the store is used directly. The list
 * methods fetch names through IGlobal and narrow them, each getListe overload building on the one
 * before it. One provider, held by providerSlot, owns cache, factory and store, so references to
 * its records end with remove.
 */
#include "tsmdatenprovider.h"

#include "datenconsumer.h"
#include "global.h"
#include "globerror.h"
#include "korvexlistid.h"
#include "texthelpers.h"

#include <framework/numbers.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

// getLandKuerzel answers these two codes before it looks at the country list, so a listed country
// with code 99 or 0 could not be found by its code.
constexpr uint32_t kAlleLaender = 99;
constexpr uint32_t kSonstigeLaender = 0;
const CTsmString kAlle(u"alle");
const CTsmString kSonst(u"sonst");

// The countries by number 1 to 37.
constexpr const char16_t* kLaender[] = {
    u"D",  u"CH",  u"A",  u"EST", u"LV",  u"LT", u"FIN", u"I",  u"E",  u"P",  u"GR",  u"NL",  u"H",
    u"SK", u"IRL", u"B",  u"F",   u"DK",  u"S",  u"N",   u"HR", u"PL", u"GB", u"UA",  u"RUS", u"BIH",
    u"BG", u"MK",  u"RO", u"SRB", u"SLO", u"CZ", u"TR",  u"CY", u"L",  u"M",  u"MNE",
};
// Compared with the short codes that getLandKuerzel takes from the country list, so the spelling
// here has to match that list.
constexpr const char16_t* kNordisch[] = {u"S", u"N", u"FIN", u"EST", u"LV", u"LT", u"DK"};

// The fixed cooling figures of every place: temperature and hours.
constexpr float kKuehlTemp = 27.6f;
constexpr uint32_t kKuehlStunden = 968;

// The one owner of the provider: get fills the slot and remove empties it. As a local static it is
// set up at the first call, whatever the order in which other files' statics are initialised.
std::unique_ptr<CTsmdatenProvider>& providerSlot()
{
    static std::unique_ptr<CTsmdatenProvider> provider;
    return provider;
}

// Both country filters search for this form and not for the bare short code, because a code such
// as "D" or "S" also occurs as a letter in ordinary place names.
CTsmString landForm(const CTsmString& kuerzel)
{
    CTsmString form;
    form.Format(txt::CountryForm, kuerzel);
    return form;
}

// Only these four kinds have a shown flag and take part in the country and digit filters; for
// other kinds those steps are skipped.
bool istOrtsListe(TKorvexListID kind)
{
    return kind == LIST_KLIMAORTE || kind == LIST_BODENORTE || kind == LIST_WETTERORTE ||
           kind == LIST_SONNENORTE;
}

// Where a single value stands: section, key, the id whose value type is read, and whether it
// may be written.
struct Einzelwert {
    CTsmString section;
    CTsmString key;
    TKorvexDatenID readAs;
    bool writable;
};

// There are two layouts. With own, the name is itself the section and the key comes from the id.
// With at, all places share a fixed section and the key is the name plus a suffix: DID_NAT of a
// place "Ort" is key "Ortnat" in "Klimadaten". An id not listed gives nullopt, which getWert and
// saveWert turn into an error.
std::optional<Einzelwert> einzelwert(const CTsmString& name, TKorvexDatenID id)
{
    const auto own = [&](bool writable) {
        return Einzelwert{name, CTsmwerteListe::getKey(id), id, writable};
    };
    const auto at = [&](const char16_t* section, const char16_t* suffix) {
        return Einzelwert{CTsmString(section), name + CTsmString(suffix), id, true};
    };
    switch (static_cast<int>(id)) {
    case DID_Sonnenstunden:
        return at(u"Sonnendaten", u"");
    case DID_daten:
    case DID_QuellMediumIdx:
    case DID_WaermeleitAbs:
    case DID_FSMKonz:
    case DID_KQuelle1:
    case DID_KQuelle2:
    case DID_Haus:
    case DID_WQuelle:
    case DID_WPMan:
    case DID_datenpv:
        // Readable through getWert, but saveWert refuses these ids because writable is false.
        return own(false);
    case DID_Waermeleitzahl:
    case DID_SpezWaerme:
    case DID_Dichte:
        return own(true);
    case DID_NAT:
        return at(u"Klimadaten", u"nat");
    case DID_KlimaTemperaturen:
        return at(u"Klimadaten", u"");
    case DID_Wetterdaten:
        return at(u"Wetterdaten", u"");
    case DID_Kuehldaten:
        return at(u"Kuehldaten", u"");
    case DID_WLF:
        return at(u"Klimadaten", u"wlf");
    case DID_SNK:
        return at(u"Klimadaten", u"snk");
    case DID_Kuehlmonate:
        return at(u"Kuehlmonate", u"");
    case DID_Bodentemperaturen:
        return at(u"Bodendaten", u"");
    case DID_KlimaortAnzeigen:
        return at(u"Klimadaten", u"anz");
    case DID_WetterortAnzeigen:
        return at(u"Wetterdaten", u"anz");
    case DID_BodenortAnzeigen:
        return at(u"Bodendaten", u"anz");
    case DID_SonnenortAnzeigen:
        return at(u"Sonnendaten", u"anz");
    case DID_KlimaortWetterort:
        return at(u"Klimadaten", u"wort");
    case DID_KlimaortBodenort:
        return at(u"Klimadaten", u"bort");
    case DID_KlimaortSonnenort:
        return at(u"Klimadaten", u"sort");
    default:
        return std::nullopt;
    }
}

// Reads a number of collector data; a text that gives no finite number is malformed.
float kollZahl(QStringView text, const CTsmString& name)
{
    const double v = fw::toDouble(text);
    // The bound lies a little below the largest float (about 3.4e38), so the narrowing cast below
    // cannot overflow.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) {
        CTsmString detail;
        detail.Format(txt::CollectorDataMalformed, name);
        ThrowGlobError(txt::DataMissingOrWrong, detail);
    }
    return static_cast<float>(v);
}

} // namespace

CTsmdatenProvider::CTsmdatenProvider()
{
    m_Fabrik.init();
    m_Db.init();
}

CTsmdatenProvider::~CTsmdatenProvider() = default;

CTsmdatenProvider& CTsmdatenProvider::get()
{
    std::unique_ptr<CTsmdatenProvider>& slot = providerSlot();
    // The constructor is private, so std::make_unique could not call it; a plain new inside a
    // member can.
    if (!slot)
        slot.reset(new CTsmdatenProvider());
    return *slot;
}

// Does nothing when called on an object that the slot does not hold.
void CTsmdatenProvider::remove()
{
    // Deletes this object: nothing of it may be touched afterwards.
    if (providerSlot().get() == this)
        providerSlot().reset();
}

// Touches the factory only. Values already copied into cached records stay there, so call this
// before the first fill if the language matters to them.
void CTsmdatenProvider::initGlobalVars(TUserLangID lang)
{
    m_Fabrik.init(lang);
}

// Creates an empty record for an unknown section and reads nothing yet. The record lives on the
// heap, so the reference stays valid while other sections are added; freeWerteListe,
// freeWerteListen and remove end it.
CTsmwerteListe& CTsmdatenProvider::cachedRecord(const CTsmString& section)
{
    auto it = m_mapWerte.find(section);
    if (it == m_mapWerte.end())
        it = m_mapWerte.emplace(section, std::make_unique<CTsmwerteListe>(section)).first;
    return *it->second;
}

// The store is read only when the record lacks the id. After that every caller gets the same
// object, so a change made through one pointer is seen through all of them.
std::shared_ptr<CTsmwert> CTsmdatenProvider::getOrCreateWert(CTsmwerteListe& record, TKorvexDatenID id)
{
    std::shared_ptr<CTsmwert> value;
    // An entry that holds a null pointer counts as missing and is replaced below.
    if (record.Lookup(id, value) && value)
        return value;
    // A copy of the factory's value of the id, in one allocation with its count.
    value = std::make_shared<CTsmwert>(CTsmwertFabrik::vorlage(id));
    // A value that is not persistent has no place in the store and keeps the content of the
    // factory's copy.
    if (value->isPersistent())
        m_Db.readWert(record.getName(), CTsmwerteListe::getKey(id), *value);
    // Entered only after the read, so a read that throws leaves no half-loaded value in the cache.
    record.SetAt(id, value);
    return value;
}

void CTsmdatenProvider::fill(IDatenConsumer& consumer, const CTsmString& section)
{
    if (section.isEmpty())
        ThrowGlobError(0);
    CWordArray ids;
    consumer.GetDatenIDs(ids);
    CTsmwerteListe& cached = cachedRecord(section);
    cached.reserve(std::max(cached.GetCount(), static_cast<int>(ids.size())));
    // The consumer gets a record with just the ids it asked for, while the cached one may hold
    // more from other consumers. Both hold the same value objects, not copies. This record is a
    // local and ends with the call.
    CTsmwerteListe record(section);
    record.reserve(static_cast<int>(ids.size()));
    for (const uint16_t id : ids) {
        const TKorvexDatenID did = toDatenID(id);
        record.SetAt(did, getOrCreateWert(cached, did));
    }
    consumer.init(record);
}

CTsmwert& CTsmdatenProvider::getRecordWert(const CTsmString& section, TKorvexDatenID id)
{
    if (section.isEmpty())
        ThrowGlobError(0);
    // The temporary shared pointer ends here, but the cached record holds the value too, so the
    // reference stays good as long as the record keeps that entry.
    return *getOrCreateWert(cachedRecord(section), id);
}

// Unlike cachedRecord this never creates a record, so a section must have been filled, or asked
// for through getRecordWert, beforehand.
CTsmwerteListe& CTsmdatenProvider::getWerte(const CTsmString& section)
{
    const auto it = m_mapWerte.find(section);
    if (it == m_mapWerte.end())
        ThrowGlobError(0);
    return *it->second;
}

void CTsmdatenProvider::resetWerte(const CTsmString& section)
{
    getWerte(section).reset();
}

// An unknown section is ignored. Anyone still holding a shared pointer keeps the old value object,
// but the next fill creates a new one, and the two no longer follow each other.
void CTsmdatenProvider::freeWerteListe(const CTsmString& section)
{
    m_mapWerte.erase(section);
}

void CTsmdatenProvider::freeWerteListen()
{
    m_mapWerte.clear();
}

// The record is const, but its values are reached through pointers and do change: each one's
// current value becomes its original.
void CTsmdatenProvider::save(const CTsmwerteListe& record, int flush)
{
    const CTsmString name = record.getName();
    if (name.isEmpty())
        ThrowGlobError(0);
    try {
        // Every value must be writable before the first one is written, so a refused value
        // leaves the store as it was.
        for (const auto& [id, value] : record) {
            // saveWertIntern writes no such value, so its type and key need no check.
            if (!value || !value->isPersistent())
                continue;
            // The result is dropped on purpose: whatever getKey raises for an id has to come
            // before the first write.
            CTsmwerteListe::getKey(id);
            const TTsmDataType type = value->GetTsmType();
            // Tests by the order of the enumeration, so a new storable type has to stand between
            // TSM_FLOAT and TSM_BOOL.
            if (type < TSM_FLOAT || type > TSM_BOOL)
                ThrowGlobError(txt::SwitchWrong, u"IGlobal::writeWert");
        }
        for (const auto& [id, value] : record) {
            if (value)
                saveWertIntern(name, id, *value);
        }
        // Without flush the values wait in the write target until a later persist.
        if (flush)
            persist();
    } catch (const fw::UserException&) {
        ThrowGlobError(txt::DataSaveError);
    }
}

void CTsmdatenProvider::save(const CTsmString& section, TKorvexDatenID id, CTsmwert& value, int flush)
{
    try {
        saveWertIntern(section, id, value);
        if (flush)
            persist();
    } catch (const fw::UserException&) {
        ThrowGlobError(txt::DataSaveError);
    }
}

// change runs only after the write has returned, so a write that throws leaves the original as it
// was. Values that are not persistent are not written but still take their current value as the
// original.
void CTsmdatenProvider::saveWertIntern(const CTsmString& section, TKorvexDatenID id, CTsmwert& value)
{
    if (value.isPersistent())
        m_Db.writeWert(section, CTsmwerteListe::getKey(id), value, 0);
    value.change();
}

void CTsmdatenProvider::persist()
{
    m_Db.makePersistent();
}

bool CTsmdatenProvider::istWertVorhanden(const CTsmString& section, TKorvexDatenID id)
{
    if (id != DID_QuellMediumIdx)
        ThrowGlobError(txt::SwitchWrong, u"CTsmdatenProvider::istWertVorhanden");
    // -2 is the default returned for a missing key, so a stored -2 would also count as missing.
    return IGlobal::ReadIniInt(section, CTsmString(u"QuellMediumIdx"), -2) != -2;
}

// Builds a new value on every call and returns a copy. The record cache is neither asked nor
// filled, so a cached change that has not been saved does not show here.
CTsmwert CTsmdatenProvider::getWert(const CTsmString& name, TKorvexDatenID id)
{
    // Takes two steps: for a project "P", DID_WQuelle is read from section "P", and its text, say
    // "K", is the section from which DID_KQuelle1 or DID_KQuelle2 is read. The recursion ends
    // there because einzelwert knows those ids.
    if (id == DID_KQuelle1Name || id == DID_KQuelle2Name) {
        // The source names stand in the record that the project's heat source names.
        const CTsmString kombi = getWert(name, DID_WQuelle).GetStringVal();
        return getWert(kombi, id == DID_KQuelle1Name ? DID_KQuelle1 : DID_KQuelle2);
    }
    const std::optional<Einzelwert> where = einzelwert(name, id);
    if (!where)
        ThrowGlobError(txt::SwitchWrong, u"CTsmdatenProvider::getWert");
    const std::unique_ptr<CTsmwert> value = CTsmwertFabrik::createWert(where->readAs);
    m_Db.readWert(where->section, where->key, *value);
    return *value;
}

void CTsmdatenProvider::saveWert(const CTsmString& name, TKorvexDatenID id, CTsmwert& value)
{
    // The two source names are refused because they belong to another record than the one named;
    // they can only be read.
    const std::optional<Einzelwert> where =
        id == DID_KQuelle1Name || id == DID_KQuelle2Name ? std::nullopt : einzelwert(name, id);
    if (!where || !where->writable)
        ThrowGlobError(txt::SwitchWrong, u"CTsmdatenProvider::saveWert");
    // Writes through to the file at once, unlike saveWertIntern, which passes 0 and leaves that to
    // persist.
    m_Db.writeWert(where->section, where->key, value, 1);
    value.change();
}

void CTsmdatenProvider::getListe(CTsmStringArray& names, TKorvexListID kind, int bibo,
                                 const CTsmStringArray* filter, int onlyShown)
{
    names.clear();
    names.reserve(1000);
    try {
        // Only the list asked for is fetched: a library of thousands of names is not copied twice.
        IGlobal::GetStringListe(kind, names, bibo);
        if (filter)
            FilterListe(kind, *filter, names);
        // Runs after the filter because it costs one read from the store for each name left.
        if (onlyShown && istOrtsListe(kind)) {
            const TKorvexDatenID flag = kind == LIST_KLIMAORTE    ? DID_KlimaortAnzeigen
                                        : kind == LIST_BODENORTE  ? DID_BodenortAnzeigen
                                        : kind == LIST_WETTERORTE ? DID_WetterortAnzeigen
                                                                  : DID_SonnenortAnzeigen;
            CTsmStringArray shown;
            for (const CTsmString& place : names) {
                if (getWert(place, flag).GetBoolVal())
                    shown.append(place);
            }
            names = shown;
        }
    } catch (const fw::UserException&) {
        // A partly built list must not reach the caller.
        names.clear();
        ThrowGlobError2(txt::DataNotLoaded, txt::ListFromDatabase);
    }
}

// The country is recognised only by its form inside the place name. For "sonst" a place goes if it
// holds the form of any listed country; for a short code it goes if it lacks that one form; "alle"
// removes nothing.
void CTsmdatenProvider::getListe(CTsmStringArray& names, TKorvexListID kind, const CTsmString& landKuerzel,
                                 int plzZiffer, int bibo, const CTsmStringArray* filter, int onlyShown)
{
    getListe(names, kind, bibo, filter, onlyShown);
    if (!istOrtsListe(kind))
        return;
    if (landKuerzel == kSonst) {
        CTsmStringArray laender, kuerzel;
        QList<uint32_t> codes;
        getKlimaLaender(laender, codes, kuerzel, nullptr);
        CTsmStringArray forms;
        for (const CTsmString& k : kuerzel) {
            // A list entry may have a code only; its empty short code stands for no country and
            // must not become a search form.
            if (!k.isEmpty())
                forms.append(landForm(k));
        }
        names.removeIf([&](const CTsmString& place) {
            return std::any_of(forms.begin(), forms.end(),
                               [&](const CTsmString& f) { return place.contains(f); });
        });
    } else if (landKuerzel != kAlle) {
        const CTsmString form = landForm(landKuerzel);
        names.removeIf([&](const CTsmString& place) { return !place.contains(form); });
    }
    // Any number outside 0 to 9 switches the digit filter off. ErsteZiffer gives -1 for a name
    // without a digit, so such places drop out while the filter is on.
    if (plzZiffer >= 0 && plzZiffer <= 9)
        names.removeIf([&](const CTsmString& place) { return ErsteZiffer(place) != plzZiffer; });
}

void CTsmdatenProvider::getListe(CTsmStringArray& names, TKorvexListID kind, const CTsmString& landKuerzel,
                                 const CTsmString& plz, int bibo, const CTsmStringArray* filter,
                                 int onlyShown)
{
    // 10 is outside the digit range and so means no digit filter in the overload called below.
    int ziffer = 10;
    if (!plz.isEmpty()) {
        const char16_t c = plz.front().unicode();
        ziffer = c >= u'0' && c <= u'9' ? c - u'0' : 0;
    }
    getListe(names, kind, landKuerzel, ziffer, bibo, filter, onlyShown);
    if (plz.isEmpty())
        return;
    // The code itself, then with its last one, two, ... characters replaced by "x".
    CTsmStringArray muster;
    muster.append(plz);
    // The first character always stays: "79100" gives "79100", "7910x", "791xx", "79xxx" and
    // "7xxxx". A place listed as "79xxx" is therefore found for "79100", while one listed as
    // "79111" is not.
    for (qsizetype n = 1; n < plz.size(); ++n)
        muster.append(plz.first(plz.size() - n) + CTsmString(QChar(u'x'), static_cast<int>(n)));
    // Goes backwards so that removeAt does not shift the names still to be visited. A place
    // without a code, or with one of three characters or fewer, is dropped.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        CTsmString eigene;
        const bool passt = getPLZvonOrt(names[i], eigene) && eigene.size() > 3 &&
                           std::any_of(muster.begin(), muster.end(),
                                       [&](const CTsmString& m) { return eigene.startsWith(m); });
        if (!passt)
            names.removeAt(i);
    }
}

void CTsmdatenProvider::addToListe(TKorvexListID kind, const CTsmString& name)
{
    if (name.isEmpty())
        ThrowGlobError(0);
    CTsmString section, keyPrefix, useKey;
    // useKey is filled only because the call needs it; adding a name takes just the section and
    // the key prefix.
    GetSectionAndKeys(kind, section, keyPrefix, useKey);
    IGlobal::AddValueToSection(section, keyPrefix, name, 1);
}

// The three lists run in parallel: index i means the same country in each, and the look-ups by
// code and by place rely on that. An entry "1#Deutschland#D" gives code 1, name "Deutschland" and
// short code "D"; "1#Deutschland" gives code 1 and two empty texts.
void CTsmdatenProvider::getKlimaLaender(CTsmStringArray& names, QList<uint32_t>& codes,
                                        CTsmStringArray& kuerzel, const CTsmStringArray* filter)
{
    names.clear();
    codes.clear();
    kuerzel.clear();
    CTsmStringArray ziel, eintraege;
    IGlobal::GetStringListe(LIST_LAENDER, ziel, eintraege, filter);
    for (const CTsmString& entry : eintraege) {
        const qsizetype first = entry.indexOf(u'#');
        // An entry without "#" names no country.
        if (first < 0)
            continue;
        // Searching from the end keeps further "#" signs in the name: "1#a#b#D" gives the name
        // "a#b".
        const qsizetype last = entry.lastIndexOf(u'#');
        codes.append(fw::toULong(QStringView(entry).first(first)));
        // With a single "#" the entry has a code only.
        names.append(last > first ? CTsmString(entry.sliced(first + 1, last - first - 1)) : CTsmString());
        kuerzel.append(last > first ? CTsmString(entry.sliced(last + 1)) : CTsmString());
    }
}

CTsmString CTsmdatenProvider::getLandKuerzel(uint32_t code)
{
    if (code == kAlleLaender)
        return kAlle;
    if (code == kSonstigeLaender)
        return kSonst;
    CTsmStringArray names, kuerzel;
    QList<uint32_t> codes;
    getKlimaLaender(names, codes, kuerzel, nullptr);
    // If a code is listed twice, the first entry wins.
    const qsizetype i = codes.indexOf(code);
    return i < 0 ? CTsmString() : kuerzel[i];
}

CTsmString CTsmdatenProvider::getLandKuerzel(const CTsmString& place)
{
    CTsmStringArray names, kuerzel;
    QList<uint32_t> codes;
    getKlimaLaender(names, codes, kuerzel, nullptr);
    const int i = IGlobal::getLandVonOrt(place, kuerzel);
    return i < 0 ? kSonst : kuerzel[i];
}

CTsmString CTsmdatenProvider::fixedLandKuerzel(uint32_t country)
{
    // The table starts at index 0 and the numbers at 1, so 1 gives "D" and 37 gives "MNE". The
    // lower bound also keeps 0 from wrapping round in the unsigned subtraction.
    if (country >= 1 && country <= std::size(kLaender))
        return CTsmString(kLaender[country - 1]);
    return CTsmString(u"XXX");
}

// Compares a short code from the country list with one from the fixed table, so a country matches
// only if both spell it alike. A place without a listed country yields "sonst", which no table
// entry equals.
bool CTsmdatenProvider::isInThisCountry(const CTsmString& place, uint32_t country)
{
    return getLandKuerzel(place) == fixedLandKuerzel(country);
}

bool CTsmdatenProvider::isNordicCountry(const CTsmString& place)
{
    const CTsmString kuerzel = getLandKuerzel(place);
    return std::any_of(std::begin(kNordisch), std::end(kNordisch),
                       [&](const char16_t* k) { return kuerzel == QStringView(k); });
}

// The code may hold more than digits: "D_791xx Ort" gives "791xx", which the "x" patterns of
// getListe need. Without a digit the result is false and plz is empty.
bool CTsmdatenProvider::getPLZvonOrt(const CTsmString& place, CTsmString& plz) const
{
    plz.clear();
    qsizetype start = 0;
    while (start < place.size() && !(place[start] >= u'0' && place[start] <= u'9'))
        ++start;
    if (start == place.size())
        return false;
    qsizetype end = start + 1;
    while (end < place.size() && place[end] != u' ' && place[end] != u'_')
        ++end;
    plz = place.sliced(start, end - start);
    return true;
}

void CTsmdatenProvider::getKuehlDaten(const CTsmString& place, float& temperature, uint32_t& hours) const
{
    temperature = kKuehlTemp;
    hours = kKuehlStunden;
}

bool CTsmdatenProvider::getKuehlMonatsdaten(const CTsmString& place, std::array<float, 12>& values) const
{
    // Zeroed even though the answer is false, so a caller that ignores the result does not read
    // old values.
    values.fill(0.0f);
    return false;
}

// Relates the place's hours per degree above 18 to those of the fixed figures. As getKuehlDaten
// gives every place 27.6 and 968, both sides are 968 / 9.6, about 100.8, and the factor is 1.
float CTsmdatenProvider::getKuehlKorrekturStandort(const CTsmString& place) const
{
    float t = 0;
    uint32_t h = 0;
    getKuehlDaten(place, t, h);
    // Keeps the divisor below at 4 or more, so it can become neither zero nor negative.
    if (t < 22.0f)
        t = 22.0f;
    return (static_cast<float>(h) / (t - 18.0f)) / (static_cast<float>(kKuehlStunden) / (kKuehlTemp - 18.0f));
}

float CTsmdatenProvider::getJahresKuehlStunden(const CTsmString& place) const
{
    // With a correction factor of 1 this comes to 500 hours.
    return getKuehlKorrekturStandort(place) * 500.0f;
}

// A short code from the fixed table becomes a record name, "D" giving "StandardK_(D)_(Bib)"; any
// other, such as "sonst", is returned unchanged.
CTsmString CTsmdatenProvider::getKuehlortLand(const CTsmString& place)
{
    const CTsmString kuerzel = getLandKuerzel(place);
    for (const char16_t* k : kLaender) {
        if (kuerzel == QStringView(k))
            return CTsmString(u"StandardK_(") + kuerzel + CTsmString(u")_(Bib)");
    }
    return kuerzel;
}

// The text must hold at least one "#": the part before it is the first number, the part up to the
// next "#" or the end is the second, and the rest is ignored. "12#3#7" gives 12 and 3. An empty
// part leaves its field at 0, so "#3" gives 0 and 3.
void CTsmdatenProvider::getKollektorDaten(const CTsmString& name, structKollDaten& daten)
{
    daten = structKollDaten();
    try {
        if (name.isEmpty())
            ThrowGlobError(txt::CollectorWithoutName);
        const CTsmString text = getWert(name, DID_daten).GetStringVal();
        CTsmString detail;
        if (text.isEmpty()) {
            detail.Format(txt::CollectorDataMissing, name);
            ThrowGlobError(txt::DataMissingOrWrong, detail);
        }
        const qsizetype first = text.indexOf(u'#');
        if (first < 0) {
            detail.Format(txt::CollectorDataMalformed, name);
            ThrowGlobError(txt::DataMissingOrWrong, detail);
        }
        if (first > 0)
            daten.fKollWert1 = kollZahl(QStringView(text).first(first), name);
        QStringView rest = QStringView(text).sliced(first + 1);
        const qsizetype second = rest.indexOf(u'#');
        if (second >= 0)
            rest = rest.first(second);
        if (!rest.isEmpty())
            daten.fKollWert2 = kollZahl(rest, name);
    } catch (const fw::UserException&) {
        // Clears a first number that was already stored when the second one failed, so the caller
        // never sees half a result.
        daten = structKollDaten();
        ThrowGlobError(txt::NoResults, u"TsmdatenProvider::KollektorDaten");
    }
}

// Differs from getKollektorDaten in three ways: the "#" may be missing, the first number is always
// parsed even when its part is empty, and the second is read as an unsigned whole number.
// "250#60#1" gives 250 and 60.
void CTsmdatenProvider::getKollektorDatenPv(const CTsmString& name, structKollDaten& daten)
{
    daten = structKollDaten();
    try {
        if (name.isEmpty())
            ThrowGlobError(txt::NoPvCollectorName);
        const CTsmString text = getWert(name, DID_datenpv).GetStringVal();
        if (text.isEmpty()) {
            CTsmString detail;
            detail.Format(txt::CollectorDataMissing, name);
            ThrowGlobError(txt::DataMissingOrWrong, detail);
        }
        const qsizetype first = text.indexOf(u'#');
        daten.fPvWert1 = kollZahl(first < 0 ? QStringView(text) : QStringView(text).first(first), name);
        // Without a "#" the second part is an empty view, which toULong below then receives.
        QStringView rest = first < 0 ? QStringView() : QStringView(text).sliced(first + 1);
        const qsizetype second = rest.indexOf(u'#');
        if (second >= 0)
            rest = rest.first(second);
        daten.uPvWert2 = fw::toULong(rest);
    } catch (const fw::UserException&) {
        daten = structKollDaten();
        ThrowGlobError(txt::NoResults, u"TsmdatenProvider::KollektorDatenPv");
    }
}
