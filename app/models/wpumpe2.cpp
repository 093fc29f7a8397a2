/*
 * Calculates source output, heating output, electrical input and COP of a heat pump from its
 * performance table. init takes over the master data and loads the table, which the later queries
 * rely on. WPLeistung gathers the valid rows in a view, and leistungEinheit chooses between
 * fixed-speed, inverter and exhaust-air inverter calculation. Each of these finds two supporting
 * rows through sucheIntern and interpolates first over the flow temperature, then over source
 * temperature or volume flow. The result for one unit is corrected for the condenser spread and
 * multiplied by the number of units. PasstZuDimDaten runs the same path on a temporary model to
 * test a heat pump for a design.
 */
#include "wpumpe2.h"

#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <app/services/wpdokument.h>

#include <datalib/texthelpers.h>
#include <datalib/tsmdatenprovider.h>

#include <framework/ui.h>
#include <framework/userexception.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const TKorvexDatenID kDatenIDs[] = {
    DID_TempDiffVerdampf,
    DID_LeistungSP,
    DID_AnzMatten,
    DID_LeistungUP,
    DID_MaxVorlaufTemp,
    DID_MinInterpolTempVL,
    DID_MaxInterpolTempSO,
    DID_MedienTyp,
    DID_VolStromSole,
    DID_MinLuftTemp,
    DID_TempDiffVerfluess,
    DID_WWintern,
    DID_WaWaSpeicher,
    DID_Auslegung,
    DID_WaWaSommer,
    DID_ZKWTverlust,
    DID_ZKWTpumpe,
    DID_WPident,
    DID_WPdatei,
    DID_WPpreis,
    DID_AnzMatten90,
    DID_AnzMatten80,
    DID_AVE,
    DID_MDV,
    DID_VSE,
    DID_PGS,
    DID_ZWKWT,
    DID_PHI,
    DID_PNO,
};

// What the design assistant's test of a heat pump reads: the kind and whether it is offered, the
// limits of its performance table and the condenser's spread. A library of thousands of heat pumps
// is searched without reading, for each one, the values of the master data that no test needs.
const TKorvexDatenID kDimTestIDs[] = {
    DID_Auslegung,         DID_MedienTyp,         DID_PHI,
    DID_MinLuftTemp,       DID_MaxVorlaufTemp,    DID_ZKWTverlust,
    DID_MaxInterpolTempSO, DID_MinInterpolTempVL, DID_TempDiffVerfluess,
};

// Rating source temperature, source medium and text of the source-side pump by heat-pump type.
struct TypDaten {
    int apq;
    int medium;
    unsigned int pumpText;
};
// The index is the heat-pump type, so the order of the entries must not change.
const TypDaten kTypen[] = {
    {0, 0, txt::BrinePump},  // brine / water: brine circulation pump
    {2, 2, txt::Fan},        // air / water: fan
    {10, 3, txt::WaterPump}, // water / water: water circulation pump
    {-1, 1, txt::BrinePump}, // direct evaporation
    {20, 5, txt::Fan},       // exhaust air / water
};

// The range is tested before the table is indexed; operation names the caller in the error.
const TypDaten& typDaten(int type, const char16_t* operation)
{
    if (type < 0 || type > 4)
        ThrowFehler(txt::SwitchWrong, CTsmString(operation));
    return kTypen[type];
}

// Heat-source kind: the admitted heat-pump type and its alternative (-1: none).
struct QuellenTyp {
    int typ;
    int alternative;
};
// Indexed by heat-source kind 0 to 6. Kinds 0 and 1 accept a brine heat pump (type 0) or direct
// evaporation (type 3), the others a single type.
const QuellenTyp kQuellen[] = {{0, 3}, {0, 3}, {1, -1}, {2, -1}, {0, -1}, {4, -1}, {0, -1}};

bool passt(int type, const QuellenTyp& q)
{
    return type == q.typ || (q.alternative >= 0 && type == q.alternative);
}

bool warnungAn()
{
    return GetOptionsManager()->GetLongOption(OPT_WarnQTemp1) != 0;
}

// The switch is a program option and not part of the model, so it silences the search warnings for
// every heat pump.
void warnungAus()
{
    GetOptionsManager()->SetLongOption(OPT_WarnQTemp1, 0);
}

// Whatever is not one of the three named kinds yields the COP, so callers run pruefeArt first. The
// same holds for feld2.
float feld35(int kind, const CWPLeistDaten& row)
{
    switch (kind) {
    case CWPumpe2::WP_QUELLE:
        return row.m_fQuellLeist35;
    case CWPumpe2::WP_HEIZ:
        return row.m_fHeizLeist35;
    case CWPumpe2::WP_ELEKTRO:
        return row.m_fElLeist35;
    default:
        return row.m_fCOP35;
    }
}

float feld2(int kind, const CWPLeistDaten& row)
{
    switch (kind) {
    case CWPumpe2::WP_QUELLE:
        return row.m_fQuellLeist2;
    case CWPumpe2::WP_HEIZ:
        return row.m_fHeizLeist2;
    case CWPumpe2::WP_ELEKTRO:
        return row.m_fElLeist2;
    default:
        return row.m_fCOP2;
    }
}

// Value of the stage between the lowest and the highest stage at the delivered output.
float zwischenStufen(float vMin, float vMax, float pMin, float pMax, float p)
{
    // Both stages deliver the same output: the delivered output is that of the highest stage.
    if (std::fabs(pMax - pMin) < 1e-6f)
        return vMax;
    // Moves from the highest stage towards the lowest by the share of output not needed. With
    // outputs 4 and 10, a delivered 7 and values 1 and 3, the result is 3 - 2 x 3 / 6 = 2.
    return vMax - (vMax - vMin) * (pMax - p) / (pMax - pMin);
}

} // namespace

// How a search compares rows and which rows take part.
struct CWPumpe2::Suche {
    // Quelle admits every valid row, InvLuft the rows on one side of a stage limit, InvAbluft
    // those on one side of a heating output. The first two order the rows by source temperature,
    // the last by the stage value, which holds the air volume flow there.
    enum Art { Quelle, InvLuft, InvAbluft } art = Quelle;
    float grenze = 0; // stage limit of the inverter air search, boundary output of exhaust air
    bool untereStufe = false;
    bool warnen = false;

    float schluessel(const CWPLeistDaten& row) const
    {
        // sucheIntern truncates the wanted volume flow as well; both sides must be treated alike
        // or equal flows would not match.
        return art == InvAbluft ? std::trunc(row.m_fStufe) : row.m_fQuellTemp;
    }
    bool nimmtTeil(const CWPLeistDaten& row) const
    {
        switch (art) {
        case InvLuft:
            // Both comparisons are strict, so a row exactly on the limit belongs to neither stage.
            return untereStufe ? row.m_fStufe < grenze : row.m_fStufe > grenze;
        case InvAbluft:
            return untereStufe ? row.m_fHeizLeist35 < grenze : row.m_fHeizLeist35 > grenze;
        default:
            return true;
        }
    }
};

CWPumpe2::CWPumpe2()
{
    // Creates twelve empty slots, so code that walks the table must expect null rows.
    m_LeistDaten.SetSize(12);
}

CWPumpe2::~CWPumpe2()
{
    m_LeistDaten.RemoveAll();
}

void CWPumpe2::GetDatenIDs(CWordArray& ids)
{
    // PasstZuDimDaten sets this flag before it fills the model; all other models ask for the full
    // list.
    if (m_bNurDimTest) {
        for (TKorvexDatenID id : kDimTestIDs)
            ids.append(static_cast<uint16_t>(id));
        return;
    }
    for (TKorvexDatenID id : kDatenIDs)
        ids.append(static_cast<uint16_t>(id));
}

// The record is taken over first because the maximum flow temperature used for loading the table
// comes from it. Any user error on the way is replaced by a single "not initialized" error that
// carries the record's name.
void CWPumpe2::init(CTsmwerteListe& record)
{
    try {
        if (record.IsEmpty())
            ThrowFehler(txt::DataMissingOrWrong, CTsmString(u"CWPumpe2::init(1)"));
        m_Werte = record;
        const unsigned int maxVorlauf = m_Werte.get(DID_MaxVorlaufTemp).GetUIntVal();
        CTsmdatenProvider2::get().GetWPLeistDaten(getName(), m_LeistDaten, maxVorlauf);
        CTsmwert& verlust = m_Werte.get(DID_ZKWTverlust);
        // A stored value of 0 is replaced by 3. verlust is a reference, so the replacement lands
        // in m_Werte.
        if (verlust.GetUIntVal() == 0)
            verlust = 3u;
        checkInit();
    } catch (const fw::UserException&) {
        ThrowFehler(txt::ObjectNotInitialized, record.getName());
    }
}

void CWPumpe2::checkInit() const
{
    // Outputs are multiplied by the number of units, so 0 would turn every one of them into 0.
    if (m_nAnzahl == 0)
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(u"CWPumpe2::checkInit"));
}

void CWPumpe2::pruefeInit(const char16_t* operation) const
{
    if (!istInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(operation));
}

int CWPumpe2::typ() const
{
    return m_Werte.get(DID_MedienTyp).GetIntVal();
}

bool CWPumpe2::istInverter() const
{
    return m_Werte.get(DID_PHI).GetBoolVal();
}

// An empty slot is invalid. For inverters the row must also carry a stage value.
bool CWPumpe2::istGueltig(const CWPLeistDaten* row) const
{
    return row && row->IstGueltig(istInverter(), typ());
}

// The maximum flow temperature is worked out anew from the table at each request, at a source
// temperature that depends on the type, and written back to m_Werte. Other values are returned as
// stored. Asking for it therefore needs an initialized model with a usable table.
CTsmwert& CWPumpe2::getWert(TKorvexDatenID id, bool quiet)
{
    if (id == DID_MaxVorlaufTemp) {
        float t = 0;
        switch (typ()) {
        case TYP_LUFT:
            t = 2;
            break;
        case TYP_WASSER:
            t = 10;
            break;
        case TYP_ABLUFT:
            t = 20;
            break;
        default:
            t = 0;
        }
        const float mvt = std::trunc(getMVT(t));
        // Negative, infinite or undefined results become 0, because converting them to unsigned is
        // undefined.
        m_Werte.get(DID_MaxVorlaufTemp) = static_cast<unsigned int>(std::isfinite(mvt) && mvt > 0 ? mvt : 0);
    }
    return m_Werte.get(id, quiet);
}

float CWPumpe2::getMVT(float sourceTemp)
{
    pruefeInit(u"CWPumpe2::getMVT");
    return maxVorlaufTemp(sourceTemp, m_LeistDaten);
}

float CWPumpe2::maxVorlaufTemp(float sourceTemp, const CWPDatenSicht& rows)
{
    const CWPLeistDaten* lower = nullptr;
    const CWPLeistDaten* upper = nullptr;
    float t = sourceTemp;
    // The search returns false after lowering t to the highest admitted source temperature. The
    // repeat then succeeds with that t, so the loop runs at most twice.
    while (!SucheStuetzstellen(t, rows, lower, upper)) {
    }
    if (!lower || !upper)
        ThrowFehler(0);
    // Both pointers name the same row when t hits a table temperature exactly; interpolating would
    // divide by zero.
    if (lower == upper)
        return lower->m_fMaxVorlaufTemp;
    if (std::fabs(lower->m_fQuellTemp - upper->m_fQuellTemp) >= 0.001f)
        return InterpoliereLinear(lower->m_fQuellTemp, upper->m_fQuellTemp, t, lower->m_fMaxVorlaufTemp,
                                  upper->m_fMaxVorlaufTemp);
    // Two different rows can share a source temperature, such as two stages of an inverter. There
    // is nothing to interpolate then, and the higher limit counts.
    return std::max(lower->m_fMaxVorlaufTemp, upper->m_fMaxVorlaufTemp);
}

void CWPumpe2::SetAnzahl(unsigned int n)
{
    pruefeInit(u"CWPumpe2::SetAnzahl");
    if (n == 0)
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(u"CWPumpe2::SetAnzahl"));
    m_nAnzahl = n;
}

CWPDatenArray& CWPumpe2::GetLeistDaten()
{
    pruefeInit(u"CWPumpe2::GetLeistDaten");
    return m_LeistDaten;
}

// Deletes the rows but keeps the number of slots, unlike RemoveAll.
void CWPumpe2::DeleteLeistDaten()
{
    for (int i = 0; i < m_LeistDaten.GetSize(); ++i)
        m_LeistDaten.SetAt(i, nullptr);
}

// Saves under the new name by renaming m_Werte for the duration of the two save calls. An empty
// name is an error, while a model that is not initialized is left alone without a message.
void CWPumpe2::SaveAs(const CTsmString& newName)
{
    if (newName.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(u"CWPumpe2::SaveAs"));
    if (!istInitialisiert())
        return;
    const CTsmString oldName = getName();
    m_Werte.setName(newName);
    try {
        CTsmdatenProvider::get().save(m_Werte, 0);
        CTsmdatenProvider2::get().SaveWPLeistDaten(newName, m_LeistDaten, true);
    } catch (...) {
        // The model stays bound to its own heat pump whatever happened.
        m_Werte.setName(oldName);
        throw;
    }
    m_Werte.setName(oldName);
}

void CWPumpe2::SaveLeistDaten(CWPDatenArray& rows)
{
    try {
        // A table without enough valid rows raises an error here, which does not stop the saving.
        CheckLeistDaten(rows);
    } catch (const fw::UserException&) {
        // Shown; the rows are saved all the same.
    }
    CTsmdatenProvider2::get().SaveWPLeistDaten(getName(), rows, true);
    try {
        // Inside the try block because this value is computed from the table, and the search
        // throws when fewer than two rows are valid.
        const unsigned int maxVorlauf = getWert(DID_MaxVorlaufTemp).GetUIntVal();
        CTsmdatenProvider2::get().GetWPLeistDaten(getName(), m_LeistDaten, maxVorlauf);
    } catch (const fw::UserException&) {
        // Shown; the table keeps what could be read.
    }
}

// Interpolation needs two supporting rows, so fewer than two valid ones are an error. A table with
// no rows at all gets its own message; empty slots count as no row.
void CWPumpe2::CheckLeistDaten(const CWPDatenSicht& rows) const
{
    int vorhanden = 0;
    int gueltig = 0;
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (rows[i])
            ++vorhanden;
        if (istGueltig(rows[i]))
            ++gueltig;
    }
    if (vorhanden == 0)
        ThrowFehler(txt::PerformanceDataMissing, getName());
    if (gueltig < 2)
        ThrowFehler(txt::PerformanceDataTooFew, getName());
}

// The view points into m_LeistDaten and must not be used after the table has been reloaded or its
// rows deleted. Whatever out held before is dropped.
void CWPumpe2::GetGueltigeLeistDaten(CWPDatenSicht& out) const
{
    out = CWPDatenSicht();
    for (int i = 0; i < m_LeistDaten.GetSize(); ++i) {
        if (istGueltig(m_LeistDaten[i]))
            out.Add(m_LeistDaten[i]);
    }
}

int CWPumpe2::getAPQ()
{
    pruefeInit(u"CWPumpe2::getAPQ");
    return typDaten(typ(), u"CWPumpe2::getAPQ").apq;
}

float CWPumpe2::getAPV()
{
    pruefeInit(u"CWPumpe2::getAPV");
    return 35.0f;
}

float CWPumpe2::getTHL()
{
    pruefeInit(u"CWPumpe2::getTHL");
    float out = 0;
    // Volume flow -1 and demand 0 decide the inverter case: an air inverter is rated midway
    // between its lowest and highest stage, while an exhaust-air inverter ends early and yields 0.
    WPLeistungOhneKorr(WP_HEIZ, static_cast<float>(getAPQ()), getAPV(), out, -1, 0);
    return out;
}

float CWPumpe2::getELL()
{
    pruefeInit(u"CWPumpe2::getELL");
    float out = 0;
    WPLeistungOhneKorr(WP_ELEKTRO, static_cast<float>(getAPQ()), getAPV(), out, -1, 0);
    return out;
}

// The COP is neither corrected for the spread nor multiplied by the number of units, so the design
// temperatures do not affect it. Volume flow and demand matter to inverters only.
float CWPumpe2::GetCOP(float sourceTemp, float flowTemp, float designFlow, float designReturn,
                       float volumeFlow, float demand)
{
    float cop = 0;
    WPLeistung(WP_COP, sourceTemp, flowTemp, designFlow, designReturn, cop, volumeFlow, demand);
    return cop;
}

int CWPumpe2::getQuellenMedium(int type)
{
    return typDaten(type, u"CWPumpe2::getQuellenMedium()").medium;
}

int CWPumpe2::GetQuellenMediumIdx()
{
    return getQuellenMedium(typ());
}

CTsmString CWPumpe2::getQFN()
{
    pruefeInit(u"CWPumpe2::getQFN");
    CTsmString name;
    name.LoadStringW(typDaten(typ(), u"CWPumpe2::getQFN").pumpText);
    return name;
}

// Direct evaporation has no brine circuit, so the values of the source pump do not apply to it.
// The lowest air temperature concerns air heat pumps alone.
bool CWPumpe2::IstWertRelevant(int id)
{
    const int type = typ();
    if (type == TYP_DIREKT && (id == DID_LeistungSP || id == DID_VolStromSole || id == DID_QFN))
        return false;
    if (id == DID_MinLuftTemp && type != TYP_LUFT)
        return false;
    return true;
}

void CWPumpe2::GetWPumpeReportDaten(int id, CTsmVariant& out)
{
    pruefeInit(u"CWPumpe2::GetWPumpeReportDaten(v)");
    if (!IstWertRelevant(id)) {
        out = GetKeinWertText();
        return;
    }
    switch (id) {
    case DID_APQ:
        out = getAPQ();
        break;
    case DID_APV:
        out = getAPV();
        break;
    case DID_THL:
        out = getTHL();
        break;
    case DID_ELL:
        out = getELL();
        break;
    case DID_QFN:
        out = getQFN();
        break;
    default:
        // Goes through getWert and not straight to m_Werte, so that the maximum flow temperature
        // in the report is the computed one.
        out = static_cast<const CTsmVariant&>(getWert(toDatenID(id), true));
    }
}

// The type must suit both heat sources. With kinds 0 and 4, type 0 passes, but type 3 fails
// because kind 4 admits only type 0. Invalid kinds are reported to the user and count as not
// suitable.
bool CWPumpe2::PasstZuQuellenMedium(int sourceKind1, int sourceKind2)
{
    try {
        if (sourceKind1 < 0 || sourceKind1 > 6)
            ThrowFehler(txt::SwitchWrong, CTsmString(u"CWPumpe2::PasstZuQuellenMedium1"));
        const int type = typ();
        // A second kind of -2 or less means that there is no second source; -1 is an error.
        if (sourceKind2 <= -2)
            return passt(type, kQuellen[sourceKind1]);
        if (sourceKind2 == -1 || sourceKind2 > 6)
            ThrowFehler(txt::SwitchWrong, CTsmString(u"CWPumpe2::PasstZuQuellenMedium2"));
        return passt(type, kQuellen[sourceKind1]) && passt(type, kQuellen[sourceKind2]);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::TestNotDone, CTsmString(u"WPumpe::PasstZuQuellenMedium"));
        return false;
    }
}

// Runs the cheap tests first and calculates the output last. heizLeistung is set to 0 at the start
// and receives the output only when the calculation is reached, so it can be 0 although the result
// is true: without a wanted type or with ohneTests.
bool CWPumpe2::PasstZuDimDaten(const CTsmString& name, float& heizLeistung, int wantedType, int /*unused1*/,
                               float minAussenTemp, bool ohneVorlaufTest, int betriebsweise, bool mitBivPunkt,
                               float bivTemp, float auslQuellTemp, float bivVorlaufTemp, float auslVorlauf,
                               float auslRuecklauf, float heizbedarf, float /*unused2*/, float volumenStrom,
                               bool ohneTests)
{
    heizLeistung = 0;
    // Most heat pumps of a library are of another kind or not meant for design: they are turned
    // away on their two values before their performance table is read.
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    if (!provider.getRecordWert(name, DID_Auslegung).GetBoolVal())
        return false;
    if (wantedType >= 0 && provider.getRecordWert(name, DID_MedienTyp).GetIntVal() != wantedType)
        return false;
    auto wp = std::make_unique<CWPumpe2>();
    wp->m_bNurDimTest = true;
    provider.fill(*wp, name);
    if (!wp->m_Werte.get(DID_Auslegung).GetBoolVal())
        return false;
    if (wantedType < 0)
        return true;
    const int type = wp->typ();
    if (type != wantedType)
        return false;
    if (ohneTests)
        return true;
    if (wantedType == TYP_LUFT) {
        const float minLuft = static_cast<float>(wp->m_Werte.get(DID_MinLuftTemp).GetIntVal());
        // The heat pump must still run at the lowest outside temperature and, if there is a
        // bivalence point, at that temperature too.
        if (minAussenTemp < minLuft || (mitBivPunkt && bivTemp < minLuft))
            return false;
    }
    if (!ohneVorlaufTest) {
        if (betriebsweise == 1 || mitBivPunkt) {
            // An air source is at the outside temperature of the bivalence point, whereas other
            // sources keep their design temperature.
            const float t = type == TYP_LUFT ? bivTemp : auslQuellTemp;
            // Whole degrees with half a degree of tolerance: a limit of 55.9 becomes 55.5, which
            // admits a flow of 55.5 but not 56.
            if (std::trunc(wp->getMVT(t)) + 0.5f < bivVorlaufTemp)
                return false;
        }
        if (std::trunc(wp->getMVT(auslQuellTemp)) + 0.5f < auslVorlauf)
            return false;
    }
    float leistung = 0;
    // For an inverter the output is held between its lowest and highest stage, so it falls short
    // of a positive demand only when the highest stage is too weak.
    wp->WPLeistung(WP_HEIZ, auslQuellTemp, auslVorlauf, auslVorlauf, auslRuecklauf, leistung, volumenStrom,
                   heizbedarf);
    heizLeistung = leistung;
    return leistung >= heizbedarf;
}

// ---- Output from the performance table

void CWPumpe2::pruefeArt(int kind, const char16_t* operation)
{
    // The valid kinds are 0, 1, 2 and 4; 3 is a gap in the numbering.
    if (kind < 0 || kind == 3 || kind > 4)
        ThrowFehler(txt::SwitchWrong, CTsmString(operation));
}

// Expects rows in rising order of their key. lower becomes the last row at or below the key, upper
// the first at or above it. With rows at -7, 2 and 7, key 4 gives 2 and 7, key 2 gives the same
// row twice, key -10 gives -7 and 2, and key 10 gives 2 and 7. A false result means that key was
// lowered and the caller must search again.
bool CWPumpe2::sucheIntern(Suche& suche, float& key, const CWPDatenSicht& rows, const CWPLeistDaten*& lower,
                           const CWPLeistDaten*& upper)
{
    CheckLeistDaten(rows);
    lower = nullptr;
    upper = nullptr;
    suche.warnen = warnungAn();
    const bool abluft = suche.art == Suche::InvAbluft;
    const float k = abluft ? std::trunc(key) : key;
    auto nimmtTeil = [&](const CWPLeistDaten* row) { return istGueltig(row) && suche.nimmtTeil(*row); };
    auto warne = [&](const CTsmString& text) {
        if (!suche.warnen)
            return;
        // Answering No switches the warnings off for the rest of this search and, through the
        // option, for later ones.
        if (MsgBoxText(text, txt::ProductName, fw::MB_YESNO) == fw::IDNO) {
            warnungAus();
            suche.warnen = false;
        }
    };

    for (int i = 0; i < rows.GetSize(); ++i) {
        if (nimmtTeil(rows[i]) && suche.schluessel(*rows[i]) <= k)
            lower = rows[i];
    }
    if (!lower) {
        // Below the table: extrapolated from the first two rows.
        for (int i = 0; i < rows.GetSize(); ++i) {
            if (!nimmtTeil(rows[i]))
                continue;
            if (!lower)
                lower = rows[i];
            else if (!upper)
                upper = rows[i];
        }
        // CheckLeistDaten has ensured two valid rows, but the stage filter may leave fewer.
        if (!lower || !upper)
            ThrowFehler(0);
        CTsmString text;
        text.Format(txt::SourceTempBelowTable, key, suche.schluessel(*lower), suche.schluessel(*upper));
        warne(text);
    } else {
        // Stops at the first hit, while the loop for lower runs on to the last one.
        for (int i = 0; i < rows.GetSize() && !upper; ++i) {
            if (nimmtTeil(rows[i]) && suche.schluessel(*rows[i]) >= k)
                upper = rows[i];
        }
        if (!upper) {
            // Above the table: the last two rows.
            lower = nullptr;
            for (int i = 0; i < rows.GetSize(); ++i) {
                if (!nimmtTeil(rows[i]))
                    continue;
                // Shifts the pair along the table so that the last two participating rows remain.
                lower = upper;
                upper = rows[i];
            }
            if (!lower || !upper)
                ThrowFehler(0);
            const unsigned int tMax = m_Werte.get(DID_MaxInterpolTempSO).GetUIntVal();
            // Applies only above the last participating row, and not to exhaust air, whose key is
            // a volume flow. The 0.1 keeps the repeated search with key = tMax from ending here
            // again.
            if (!abluft && static_cast<float>(tMax) + 0.1f < key) {
                CTsmString text;
                text.Format(txt::SourceTempAboveLimit, key, upper->m_fQuellTemp, tMax);
                warne(text);
                key = static_cast<float>(tMax);
                return false;
            }
            CTsmString text;
            text.Format(txt::SourceTempAboveTable, key, suche.schluessel(*upper), suche.schluessel(*lower));
            warne(text);
        }
    }
    if (!lower || !upper)
        ThrowFehler(0);
    return true;
}

bool CWPumpe2::SucheStuetzstellen(float& sourceTemp, const CWPDatenSicht& rows, const CWPLeistDaten*& lower,
                                  const CWPLeistDaten*& upper)
{
    Suche suche;
    return sucheIntern(suche, sourceTemp, rows, lower, upper);
}

bool CWPumpe2::SucheStuetzstellenInvLuft(float& sourceTemp, const CWPDatenSicht& rows, bool lowestStage,
                                         const CWPLeistDaten*& lower, const CWPLeistDaten*& upper)
{
    // Tested before the limit is formed, since without rows the stage scans return only their
    // placeholder values.
    CheckLeistDaten(rows);
    Suche suche;
    suche.art = Suche::InvLuft;
    suche.untereStufe = lowestStage;
    // The limit is taken at the nearest table temperature and then applied to all rows. If the
    // stages there run from 30 to 90, the lowest stage means below 31 and the highest above 89.
    suche.grenze = lowestStage ? GetMinStufeBeiNaechsterTemp(rows, sourceTemp) + 1
                               : GetMaxStufeBeiNaechsterTemp(rows, sourceTemp) - 1;
    return sucheIntern(suche, sourceTemp, rows, lower, upper);
}

bool CWPumpe2::SucheStuetzstellenInvAbluft(float volumeFlow, const CWPDatenSicht& rows, float boundaryOutput,
                                           bool lowStage, const CWPLeistDaten*& lower,
                                           const CWPLeistDaten*& upper)
{
    Suche suche;
    suche.art = Suche::InvAbluft;
    suche.untereStufe = lowStage;
    suche.grenze = boundaryOutput;
    // The result can be ignored: an exhaust-air search does not lower its key and returns true or
    // throws.
    sucheIntern(suche, volumeFlow, rows, lower, upper);
    return true;
}

// Runs along the line through the row's two flow temperatures. COP 4.0 at 35 °C and 2.8 at 55 °C
// give 3.4 at 45 °C.
float CWPumpe2::wertBeiVorlauf(int kind, const CWPLeistDaten& row, float flowTemp) const
{
    return InterpoliereLinear(35.0f, row.m_fVorlaufTemp2, flowTemp, feld35(kind, row), feld2(kind, row));
}

void CWPumpe2::GetLeistung(int kind, float sourceTemp, float flowTemp, const CWPDatenSicht& rows, float& out)
{
    pruefeArt(kind, u"CWPumpe2::GetLeistung");
    // An inverter's table can hold several stages at one source temperature, which this search
    // cannot tell apart.
    if (istInverter())
        ThrowFehler(txt::NoResults, CTsmString(u"CWPumpe2::GetLeistung(istInverterWP)"));
    const CWPLeistDaten* lower = nullptr;
    const CWPLeistDaten* upper = nullptr;
    float t = sourceTemp;
    while (!SucheStuetzstellen(t, rows, lower, upper)) {
        // Lowered to the highest interpolation source temperature: once more with it.
    }
    if (!lower || !upper)
        ThrowFehler(0);
    // Flow temperatures below the lowest interpolation temperature are raised to it: with a limit
    // of 30, a flow of 25 is calculated as 30.
    const float tv = std::max(flowTemp, static_cast<float>(m_Werte.get(DID_MinInterpolTempVL).GetUIntVal()));
    const float vLower = wertBeiVorlauf(kind, *lower, tv);
    float value = vLower;
    if (lower != upper)
        value = InterpoliereLinear(lower->m_fQuellTemp, upper->m_fQuellTemp, t, vLower,
                                   wertBeiVorlauf(kind, *upper, tv));
    // Values below zero, as a line extended past the table can give, are cut off at 0.
    out = value < 0 ? 0 : value;
}

void CWPumpe2::GetLeistungInvLuft(int kind, float sourceTemp, float flowTemp, const CWPLeistDaten* rowA,
                                  const CWPLeistDaten* rowB, float& out)
{
    if (!rowA || !rowB)
        ThrowFehler(0);
    pruefeArt(kind, u"CWPumpe2::GetLeistungInvLuft");
    const float tv = std::max(flowTemp, static_cast<float>(m_Werte.get(DID_MinInterpolTempVL).GetUIntVal()));
    const float vA = wertBeiVorlauf(kind, *rowA, tv);
    float value = vA;
    if (rowA != rowB) {
        const float vB = wertBeiVorlauf(kind, *rowB, tv);
        // Rows of one stage range may share a source temperature. Interpolation would divide by
        // zero there, so their mean is used.
        if (std::fabs(rowA->m_fQuellTemp - rowB->m_fQuellTemp) >= 0.001f)
            value = InterpoliereLinear(rowA->m_fQuellTemp, rowB->m_fQuellTemp, sourceTemp, vA, vB);
        else
            value = (vA + vB) / 2;
    }
    out = value < 0 ? 0 : value;
}

void CWPumpe2::GetLeistungInvAbluft(int kind, float volumeFlow, float flowTemp, const CWPLeistDaten* rowA,
                                    const CWPLeistDaten* rowB, float& out)
{
    if (!rowA || !rowB)
        ThrowFehler(0);
    pruefeArt(kind, u"CWPumpe2::GetLeistungInvAbluft");
    const float tv = std::max(flowTemp, static_cast<float>(m_Werte.get(DID_MinInterpolTempVL).GetUIntVal()));
    const float vA = wertBeiVorlauf(kind, *rowA, tv);
    float value = vA;
    // Interpolates over the stage value, because it holds the volume flow in exhaust-air tables.
    if (rowA != rowB)
        value = InterpoliereLinear(rowA->m_fStufe, rowB->m_fStufe, volumeFlow, vA,
                                   wertBeiVorlauf(kind, *rowB, tv));
    out = value < 0 ? 0 : value;
}

// sourceTemp is changed for the caller too: once lowered to the admitted maximum it stays there.
// The stage limit is formed again for the lowered temperature in the repeat.
float CWPumpe2::invLuftStufe(int kind, float& sourceTemp, float flowTemp, const CWPDatenSicht& rows,
                             bool lowestStage)
{
    const CWPLeistDaten* lower = nullptr;
    const CWPLeistDaten* upper = nullptr;
    while (!SucheStuetzstellenInvLuft(sourceTemp, rows, lowestStage, lower, upper)) {
    }
    float value = 0;
    GetLeistungInvLuft(kind, sourceTemp, flowTemp, lower, upper, value);
    return value;
}

// First finds the heating output the unit delivers between its two stages, then places the wanted
// value at the same point between them. A demand below -999 asks for the highest stage, and one
// from -999 to just under 0 is an error.
void CWPumpe2::GetLeistungInvLuft(int kind, float sourceTemp, float flowTemp, float demand,
                                  const CWPDatenSicht& rows, float& out)
{
    pruefeArt(kind, u"CWPumpe2::GetLeistungInvLuft");
    if (demand >= -999 && demand < 0)
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(u"CWPumpe2::GetLeistungInvLuft(HL)"));
    out = 0;
    // One copy serves all the stage calculations, so a temperature lowered in the first is used by
    // the rest.
    float t = sourceTemp;
    const float pMin = invLuftStufe(WP_HEIZ, t, flowTemp, rows, true);
    const float pMax = invLuftStufe(WP_HEIZ, t, flowTemp, rows, false);
    float p = 0;
    if (demand < -999)
        p = pMax;
    else if (std::fabs(demand) < 0.001f)
        p = (pMin + pMax) / 2;
    else
        p = std::min(std::max(demand, pMin), pMax);
    if (kind == WP_HEIZ) {
        out = p;
        return;
    }
    const float vMin = invLuftStufe(kind, t, flowTemp, rows, true);
    const float vMax = invLuftStufe(kind, t, flowTemp, rows, false);
    out = zwischenStufen(vMin, vMax, pMin, pMax, p);
}

// Volume flow must be positive and demand not negative. Unlike with air inverters, a demand of 0
// gives the lowest stage here.
void CWPumpe2::GetLeistungInvAbluft(int kind, float volumeFlow, float flowTemp, float demand,
                                    const CWPDatenSicht& rows, float& out)
{
    pruefeArt(kind, u"CWPumpe2::GetLeistungInvAbluft");
    if (volumeFlow <= 0)
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(u"CWPumpe2::GetLeistungInvAbluft(VS)"));
    if (demand < 0)
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(u"CWPumpe2::GetLeistungInvAbluft(HL)"));
    out = 0;
    // l1 is the smallest output at the largest volume flow, l2 the largest output at the smallest
    // flow. Outputs of 1.2 and 2.6 at the small flow and 1.6 and 3.4 at the large one give l1 =
    // 1.6 and l2 = 2.6. The boundary 2.1 then parts the low stage (1.2, 1.6) from the high one
    // (2.6, 3.4).
    const float l1 = rows.GetMinLeistung(rows.GetMaxStufe() - 1, false);
    const float l2 = rows.GetMaxLeistung(rows.GetMinStufe() + 1, true);
    // Without a gap between the two, no single output separates the stages.
    if (!(l1 < l2))
        ThrowFehler(txt::NoResults, CTsmString(u"CWPumpe2::GetLeistungInvAbluft(GHL)"));
    const float grenze = (l1 + l2) / 2;
    auto stufe = [&](int k, bool low) {
        const CWPLeistDaten* lower = nullptr;
        const CWPLeistDaten* upper = nullptr;
        SucheStuetzstellenInvAbluft(volumeFlow, rows, grenze, low, lower, upper);
        float value = 0;
        GetLeistungInvAbluft(k, volumeFlow, flowTemp, lower, upper, value);
        return value;
    };
    const float pMin = stufe(WP_HEIZ, true);
    const float pMax = stufe(WP_HEIZ, false);
    const float p = std::min(std::max(demand, pMin), pMax);
    if (kind == WP_HEIZ) {
        out = p;
        return;
    }
    out = zwischenStufen(stufe(kind, true), stufe(kind, false), pMin, pMax, p);
}

void CWPumpe2::leistungEinheit(int kind, float sourceTemp, float flowTemp, const CWPDatenSicht& rows,
                               float volumeFlow, float demand, float& out, bool& ended)
{
    ended = false;
    if (!istInverter()) {
        GetLeistung(kind, sourceTemp, flowTemp, rows, out);
    } else if (typ() == TYP_ABLUFT) {
        // Exhaust-air inverters cannot be calculated without flow and demand. ended reports this
        // without an error and leaves out untouched, so callers set their result to 0 beforehand.
        if (volumeFlow < 0 || demand < 0) {
            ended = true;
            return;
        }
        GetLeistungInvAbluft(kind, volumeFlow, flowTemp, demand, rows, out);
    } else {
        GetLeistungInvLuft(kind, sourceTemp, flowTemp, demand, rows, out);
    }
}

void CWPumpe2::WPLeistung(int kind, float sourceTemp, float flowTemp, float designFlow, float designReturn,
                          float& out, float volumeFlow, float demand)
{
    out = 0;
    CWPDatenSicht rows;
    GetGueltigeLeistDaten(rows);
    if (!istInverter()) {
        volumeFlow = -1;
        demand = -1;
    }
    bool ended = false;
    float value = 0;
    leistungEinheit(kind, sourceTemp, flowTemp, rows, volumeFlow, demand, value, ended);
    if (ended)
        return;
    // Must come before the multiplication below, because the correction of the source output works
    // with the electrical input of one unit.
    KorrigiereVorlaufTemp(kind, sourceTemp, flowTemp, rows, designFlow, designReturn, value, volumeFlow,
                          demand);
    // The COP is a ratio and stays the same for any number of units.
    out = kind == WP_COP ? value : value * static_cast<float>(m_nAnzahl);
}

void CWPumpe2::WPLeistungMonat(int kind, float sourceTemp, float flowTemp, float designFlow,
                               float designReturn, float& out, IWPDokument* document, int month)
{
    out = 0;
    float demand = -1;
    float volumeFlow = -1;
    if (istInverter()) {
        // An inverter needs the document for the month's demand and the exhaust-air flow. Without
        // it, or with a month outside 0 to 11, the result stays 0.
        if (!document || month < 0 || month > 11)
            return;
        volumeFlow = document->GetAbluftVolumenstrom();
        demand = document->MomHeizbedarf(static_cast<uint16_t>(month));
    }
    WPLeistung(kind, sourceTemp, flowTemp, designFlow, designReturn, out, volumeFlow, demand);
}

// Same path as WPLeistung but without the spread correction, as the rating figures of getTHL and
// getELL need it.
void CWPumpe2::WPLeistungOhneKorr(int kind, float sourceTemp, float flowTemp, float& out, float volumeFlow,
                                  float demand)
{
    out = 0;
    CWPDatenSicht rows;
    GetGueltigeLeistDaten(rows);
    bool ended = false;
    float value = 0;
    leistungEinheit(kind, sourceTemp, flowTemp, rows, volumeFlow, demand, value, ended);
    if (ended)
        return;
    out = kind == WP_COP ? value : value * static_cast<float>(m_nAnzahl);
}

// Heating output and COP pass unchanged. A design spread of 10 K against 5 K in the table gives 1
// / (5 x 0.0103 + 1) = 0.951. An electrical input of 2.0 kW becomes 1.902, and a source output of
// 6.0 becomes 6.098, so the sum remains 8.0.
void CWPumpe2::KorrigiereVorlaufTemp(int kind, float sourceTemp, float flowTemp, const CWPDatenSicht& rows,
                                     float designFlow, float designReturn, float& value, float volumeFlow,
                                     float demand)
{
    if (kind != WP_QUELLE && kind != WP_ELEKTRO)
        return;
    // The source output follows the electrical input for every source, air included, so that source
    // output and electrical input still add up to the heating output.
    const float spreizung = designFlow - designReturn;
    const float nenner = (spreizung - m_Werte.get(DID_TempDiffVerfluess).GetFloatVal()) * 0.0103f + 1;
    // A spread far below the table's would make the factor negative or infinite.
    if (!(nenner > 0) || !std::isfinite(nenner))
        ThrowFehler(txt::NoResults, CTsmString(u"CWPumpe2::KorrigiereVorlaufTemp"));
    const float f = 1 / nenner;
    if (kind == WP_ELEKTRO) {
        value *= f;
        return;
    }
    float e = 0;
    bool ended = false;
    // Takes the uncorrected electrical input at the same operating point, with the flow
    // temperature held at 30 °C or more.
    leistungEinheit(WP_ELEKTRO, sourceTemp, std::max(flowTemp, 30.0f), rows, volumeFlow, demand, e, ended);
    if (ended)
        return;
    value = value - (f - 1) * e;
}

// Reads a table entry without interpolating and returns false if the point is not in the table. It
// walks the whole table, including rows that fail the validity test.
bool CWPumpe2::getTabellenWert(int kind, float sourceTemp, float flowTemp, float& value)
{
    pruefeArt(kind, u"CWPumpe2::getTabellenWert");
    value = 0;
    const bool bei35 = flowTemp > 34.9f && flowTemp < 35.1f;
    for (int i = 0; i < m_LeistDaten.GetSize(); ++i) {
        const CWPLeistDaten* row = m_LeistDaten[i];
        if (!row || std::fabs(row->m_fQuellTemp - sourceTemp) >= 0.1f)
            continue;
        const bool bei2 = row->m_fVorlaufTemp2 > 0 && std::fabs(row->m_fVorlaufTemp2 - flowTemp) < 0.1f;
        if (!bei35 && !bei2)
            continue;
        value = bei35 ? feld35(kind, *row) : feld2(kind, *row);
        if (kind != WP_COP)
            value *= static_cast<float>(m_nAnzahl);
        // The first row matching source and flow temperature decides. If its value is missing the
        // result is false, even if a later row would match.
        return value > 0.01f;
    }
    return false;
}

// cop may be used only when the result is true.
bool CWPumpe2::GetTabellenCOP(float sourceTemp, float flowTemp, float& cop)
{
    cop = 1.0f;
    return getTabellenWert(WP_COP, sourceTemp, flowTemp, cop);
}

float CWPumpe2::GetMinStufeBeiNaechsterTemp(const CWPDatenSicht& rows, float t)
{
    return rows.GetMinStufeBeiNaechsterTemp(t);
}

float CWPumpe2::GetMaxStufeBeiNaechsterTemp(const CWPDatenSicht& rows, float t)
{
    return rows.GetMaxStufeBeiNaechsterTemp(t);
}
