/*
 * Fills an edit page from a project's records, lets the user change the values and writes them
 * back on saving. SetPageCaption fetches the project record and then the records it names;
 * FillPageDaten copies values into members, and DoDataExchange carries these to and from the
 * controls. UpdateControls and OnInitDialog fit the fields to the tariff and the heat pump type.
 * Computed tariff shares take a shorter way: BerechneTarifVerteilung sets two members and
 * UebernimmAnteile puts them into the project record ahead of a save. SaveModifiedData checks the
 * input, changes the records and sends the update hints.
 */
#include "projektpage.h"

#include "seitenhelfer.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/propertymanager.h>
#include <app/models/auswertmanager.h>
#include <app/models/modellwerte.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/numbers.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The ids have to match the controls BuildControls makes; the rows marked true are group captions.
// The label of the source pump or fan gets its text in UpdateControls instead, because it depends
// on the heat pump type.
constexpr SeitenText kTexte[] = {
    {1918, txt::AddressCustomer, true},
    {1919, txt::Name, false},
    {1920, txt::Street, false},
    {1921, txt::ZipTown, false},
    {1922, txt::PowerConsumptionUsedPumps, true},
    {1924, txt::PowerConsumptionHeatCirc, false},
    {1925, txt::TemperatureConditions, true},
    {1926, txt::AverageTemperatureDiffEvaporator, false},
    {1927, txt::AverageTemperatureDiffCondenser, false},
    {1928, txt::RunningTimeHeatPump, true},
    {1221, txt::CalculateRatioTariffs, false},
    {1929, txt::DuringDaytimeTariff, false},
    {1930, txt::DuringNighttimeTariff, false},
    {1931, txt::RunningTimeHeatCirculation, true},
    {1473, txt::InformationIfPumpsRun, false},
    {1345, txt::DefrostingAirWaterHeat2, true},
    {1346, txt::EnergyConsumptionDefrostingKWh, false},
    {1724, txt::ProgramShouldEstimateDefrosting, false},
    {2237, txt::HeatPumpControlUnit, true},
    {1824, txt::PowerW, false},
    {2238, txt::TariffShutOffTime, false},
    {2, txt::Close, false},
    {fw::ID_HELP, txt::Help, false},
    {1, txt::Save, false},
};

// The defrosting text as the whole number it stands for: its leading digits ("12abc" is 12);
// nothing readable, or a negative number, is 0.
uint32_t AbtauWert(const QString& text)
{
    // The sign is tested before the cast: -5 cast straight to uint32_t would come out as
    // 4294967291.
    const int32_t v = fw::toLong(text);
    return v > 0 ? static_cast<uint32_t>(v) : 0u;
}

// The ranges of the numeric fields and the labels that name them. A year has 8760 hours; no pump
// or fan of a heat-pump plant draws 100 kW.
constexpr fw::FieldRange kBereiche[] = {
    {CProjektPage::IDC_TAG, 0.0, 100.0, 1929, 1928},
    {CProjektPage::IDC_NACHT, 0.0, 100.0, 1930, 1928},
    {CProjektPage::IDC_LAUFZEIT_HUP, 0.0, 8760.0, 0, 1931},
    {CProjektPage::IDC_LEISTUNG_SP, 0.0, 100000.0, CProjektPage::IDS_LEISTUNG_SP},
    {CProjektPage::IDC_LEISTUNG_HUP, 0.0, 100000.0, 1924},
    {CProjektPage::IDC_VERDAMPF, 0.0, 30.0, CProjektPage::IDS_VERDAMPF},
    {CProjektPage::IDC_VERFLUESS, 0.0, 30.0, CProjektPage::IDS_VERFLUESS},
    {CProjektPage::IDC_RLEIST, 0.0, 100000.0, CProjektPage::IDS_RLEIST},
};

} // namespace

CProjektPage::CProjektPage(CKorvexDoc* doc, bool wizard)
    : CDatenSeite(174, wizard, txt::ProjectData, txt::SaveChangedProject, QStringLiteral("datenprj"), doc)
{
}

CProjektPage::~CProjektPage() = default;

void CProjektPage::BuildControls()
{
    // These ranges look at one field at a time. That the day and night shares add up to 100 is
    // checked in SaveModifiedData.
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    // Makes a group box with a grid inside it. The grid belongs to the box, but the caller still
    // has to put the box into one of the page's layouts.
    const auto gruppe = [this](int groupId) {
        QGroupBox* box = addGroupBox(groupId);
        auto* grid = new QGridLayout(box);
        return std::pair{box, grid};
    };
    // The label is made under its own id, so that later code can find it by that id, as
    // UpdateControls does to change a text and BuildControls does to hide the condenser row.
    const auto zeile = [this](QGridLayout* grid, int row, int labelId, QWidget* edit) {
        QLabel* label = addLabel(labelId);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        // However wide the page, the field stays beside its label: the room left over lies
        // behind it.
        grid->setColumnStretch(2, 1);
    };
    const auto zahl = [this](int editId) {
        QLineEdit* edit = addEdit(editId);
        edit->setFixedWidth(80);
        return edit;
    };

    auto [adresse, adressGrid] = gruppe(1918);
    // Only the first tuple is written with its type; it fixes the element type from which the
    // other two braces are built.
    for (auto [row, labelId, editId] :
         {std::tuple{0, 1919, IDC_NAME}, {1, 1920, IDC_STRASSE}, {2, 1921, IDC_ORT}}) {
        QLineEdit* edit = addEdit(editId);
        edit->setMinimumWidth(260);
        zeile(adressGrid, row, labelId, edit);
    }
    // The address takes the room there is.
    adressGrid->setColumnStretch(1, 1);
    // Has to come after the loop, since each call of zeile gives column 2 a stretch of 1, which
    // would take width from the address fields.
    adressGrid->setColumnStretch(2, 0);
    layout->addWidget(adresse);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    mitte->addLayout(links, 1);
    mitte->addLayout(rechts, 1);
    layout->addLayout(mitte);

    auto [tarif, tarifGrid] = gruppe(1928);
    tarifGrid->addWidget(addCheckBox(IDC_BERECHNE), 0, 0, 1, 2);
    zeile(tarifGrid, 1, 1929, zahl(IDC_TAG));
    zeile(tarifGrid, 2, 1930, zahl(IDC_NACHT));
    links->addWidget(tarif);

    auto [pumpen, pumpenGrid] = gruppe(1922);
    zeile(pumpenGrid, 0, IDS_LEISTUNG_SP, zahl(IDC_LEISTUNG_SP));
    // Stands hidden below the power row. OnInitDialog shows it in place of that row when the fan
    // is covered by the heat pump's own data.
    QLabel* ventilator = addLabel(IDS_VENTILATOR_IN_WP);
    ventilator->setWordWrap(true);
    ventilator->hide();
    pumpenGrid->addWidget(ventilator, 1, 0, 1, 2);
    zeile(pumpenGrid, 2, 1924, zahl(IDC_LEISTUNG_HUP));
    links->addWidget(pumpen);

    auto [temperatur, temperaturGrid] = gruppe(1925);
    // The temperature differences are floats and get a CFloatEdit; OnInitDialog sets it to one
    // decimal.
    auto* verdampf = add(IDC_VERDAMPF, new CFloatEdit(this));
    verdampf->setFixedWidth(80);
    zeile(temperaturGrid, 0, IDS_VERDAMPF, verdampf);
    auto* verfluess = add(IDC_VERFLUESS, new CFloatEdit(this));
    verfluess->setFixedWidth(80);
    zeile(temperaturGrid, 1, IDS_VERFLUESS, verfluess);
    // The condenser's difference is carried, not edited.
    verfluess->hide();
    GetDlgItem(IDS_VERFLUESS)->hide();
    links->addWidget(temperatur);
    links->addStretch();

    auto [laufzeit, laufzeitGrid] = gruppe(1931);
    laufzeitGrid->addWidget(zahl(IDC_LAUFZEIT_HUP), 0, 0);
    laufzeitGrid->addWidget(add(IDS_HINWEIS, NeuerHinweis(this, true)), 1, 0, 1, 2);
    // The empty column 1 takes the spare width, so the number field in column 0 keeps to the left
    // while the hint below spans both columns.
    laufzeitGrid->setColumnStretch(1, 1);
    rechts->addWidget(laufzeit);

    auto [abtauen, abtauGrid] = gruppe(IDG_ABTAUEN);
    zeile(abtauGrid, 0, IDS_ABTAUEN, zahl(IDC_ABTAUEN));
    abtauGrid->addWidget(addCheckBox(IDC_BERECH_AT), 1, 0, 1, 2);
    rechts->addWidget(abtauen);

    auto [regler, reglerGrid] = gruppe(IDG_REGLER);
    zeile(reglerGrid, 0, IDS_RLEIST, zahl(IDC_RLEIST));
    reglerGrid->addWidget(addCheckBox(IDC_RLAUF), 1, 0, 1, 2);
    rechts->addWidget(regler);
    rechts->addStretch();

    SeitenKnoepfe(layout);

    // The handlers are connected once all controls exist. The compute box has a handler of its
    // own, because a click on it also recomputes the shares and locks or opens their fields.
    for (int edit : {IDC_TAG, IDC_NACHT, IDC_LEISTUNG_SP, IDC_LEISTUNG_HUP, IDC_VERDAMPF, IDC_VERFLUESS,
                     IDC_RLEIST, IDC_ABTAUEN, IDC_NAME, IDC_STRASSE, IDC_ORT, IDC_LAUFZEIT_HUP})
        onEditChange(edit, [this] { OnFeldGeaendert(); });
    onClicked(IDC_RLAUF, [this] { OnFeldGeaendert(); });
    onClicked(IDC_BERECH_AT, [this] { OnFeldGeaendert(); });
    onClicked(IDC_BERECHNE, [this] { OnBerechneVerteilung(); });
    onKillFocus(IDC_ABTAUEN, [this] { OnKillfocusAbtauen(); });
    // The fixed captions are set as the controls are made, so that the form measures with them.
    SetzeTexte(this, kTexte);
}

// Works in both directions, as UpdateData asks: true reads the controls into the members, false
// shows the members. Hidden fields take part too, so the condenser difference and the control
// unit's values come back from their controls and reach the record again on saving.
void CProjektPage::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_NAME, m_strName, 40);
    fw::ddxText(dx, IDC_STRASSE, m_strStrasse, 40);
    fw::ddxText(dx, IDC_ORT, m_strOrt, 40);
    fw::ddxText(dx, IDC_TAG, m_nTag);
    fw::ddxText(dx, IDC_NACHT, m_nNacht);
    fw::ddxCheck(dx, IDC_BERECHNE, m_nBerechne);
    fw::ddxText(dx, IDC_LAUFZEIT_HUP, m_nLaufzeitHUP);
    fw::ddxText(dx, IDC_LEISTUNG_SP, m_nLeistungSP);
    fw::ddxText(dx, IDC_LEISTUNG_HUP, m_nLeistungHUP);
    fw::ddxText(dx, IDC_VERDAMPF, m_fVerdampf);
    fw::ddxText(dx, IDC_VERFLUESS, m_fVerfluess);
    fw::ddxText(dx, IDC_ABTAUEN, m_strAbtauen);
    fw::ddxCheck(dx, IDC_BERECH_AT, m_nBerechAT);
    fw::ddxText(dx, IDC_RLEIST, m_nRleist);
    fw::ddxCheck(dx, IDC_RLAUF, m_nRlauf);
}

// Gives 0 without a document or with a heat pump that is not initialised. UpdateControls treats 0
// like types 2 and 3 and labels the field as source pump power.
int CProjektPage::WPTyp() const
{
    if (!m_pDoc || !m_pDoc->GetWPumpe()->istInitialisiert())
        return 0;
    return WertInt(m_pDoc->GetWPumpe()->getWert(DID_MedienTyp));
}

// The project record has to be read first, because the names of the house, tariff and heat source
// records are stored in it. If one of the steps fails with a UserException, it is replaced by the
// message that the page is not initialised.
void CProjektPage::SetPageCaption(const CTsmString& name)
{
    CKvxDatenPage::SetPageCaption(name);
    try {
        auto& provider = CTsmdatenProvider::get();
        m_Projekt = provider.getWerte(name);
        m_Haus = provider.getWerte(m_Projekt.get(DID_Haus).GetStringVal());
        m_Tarif = provider.getWerte(m_Projekt.get(DID_Tarif).GetStringVal());
        LadeWQuelle(m_Projekt.get(DID_WQuelle).GetStringVal(), m_WQuelle);
        FillPageDaten(false);
    } catch (const fw::UserException&) {
        ThrowFehler2(txt::PageNotInitialised, txt::ProjectData);
    }
}

// Throws when no project is loaded, so OnInitDialog asks for that before calling. The parameter is
// not used: the values come from the records already held, whichever way it is called.
void CProjektPage::FillPageDaten(bool)
{
    if (m_Projekt.IsEmpty())
        ThrowFehler(txt::ObjectNotInitialized, u"CProjektPage::FillPageDaten");
    m_strName = m_Haus.get(DID_AdrName).GetStringVal();
    m_strStrasse = m_Haus.get(DID_AdrStrasse).GetStringVal();
    m_strOrt = m_Haus.get(DID_AdrOrt).GetStringVal();
    m_nTag = WertUnsigned(m_Projekt, DID_TAnteil1);
    m_nNacht = WertUnsigned(m_Projekt, DID_TAnteil2);
    m_nBerechne = WertGesetzt(m_Projekt.get(DID_BerechneTAnteile)) ? 1 : 0;
    m_nLaufzeitHUP = WertUnsigned(m_Projekt, DID_LaufzeitHUP);
    m_nLeistungSP = WertUnsigned(m_Projekt, DID_LeistungSP2);
    m_nLeistungHUP = WertUnsigned(m_Projekt, DID_LeistungHUP2);
    m_fVerdampf = WertFloat(m_Projekt.get(DID_TempDiffVerdampf2));
    m_fVerfluess = WertFloat(m_Projekt.get(DID_TempDiffVerfluess2));
    // Kept as the reference for SaveModifiedData, which recomputes the flows of the heat sources
    // only if the evaporator difference has moved away from it.
    m_fVerdampfGemerkt = m_fVerdampf;
    CTsmString abtauen;
    abtauen.Format(txt::FormatUInt, WertUnsigned(m_Projekt, DID_StromAbtauen));
    m_strAbtauen = abtauen;
    m_nBerechAT = WertGesetzt(m_Projekt.get(DID_BerechAT)) ? 1 : 0;
    m_nRleist = WertUnsigned(m_Projekt, DID_Rleist);
    m_nRlauf = WertGesetzt(m_Projekt.get(DID_Rlauf)) ? 1 : 0;
    // The page may get its records before its controls exist. Then only the members are filled,
    // and OnInitDialog calls this method again. UpdateControls goes before Zeige because it may
    // still change the shares and the source pump power.
    if (GetDlgItem(fw::IDOK)) {
        UpdateControls();
        Zeige();
    }
}

// Besides enabling controls this corrects members, so it has to run before they are shown. A share
// can be typed only if its tariff has a value other than 0 and the shares are not computed.
void CProjektPage::UpdateControls()
{
    const int t1 = WertInt(m_Tarif.get(DID_Tarif1));
    const int t2 = WertInt(m_Tarif.get(DID_Tarif2));
    enableItem(IDC_TAG, t1 != 0 && m_nBerechne == 0);
    enableItem(IDC_NACHT, t2 != 0 && m_nBerechne == 0);
    // A missing tariff leaves the whole running time to the other one: without a day tariff the
    // shares are 0 and 100. If both are 0, the second block has the last word and the result is
    // 100 and 0.
    if (t1 == 0) {
        m_nTag = 0;
        m_nNacht = 100;
    }
    if (t2 == 0) {
        m_nTag = 100;
        m_nNacht = 0;
    }
    const int typ = WPTyp();
    // Types 1 and 4 move air with a fan, the others listed here use a source pump; an unknown type
    // leaves the label empty.
    switch (typ) {
    case 0:
    case 2:
    case 3:
        CTsmString::setItemText(this, IDS_LEISTUNG_SP, txt::SourcePumpPower);
        break;
    case 1:
    case 4:
        CTsmString::setItemText(this, IDS_LEISTUNG_SP, txt::FanPower);
        break;
    default:
        setItemText(IDS_LEISTUNG_SP, QString());
        break;
    }
    // A direct-evaporation heat pump has no source pump.
    if (typ == 3)
        m_nLeistungSP = 0;
    // Only an air heat pump defrosts.
    const bool luft = typ == 1;
    for (int id : {IDG_ABTAUEN, IDS_ABTAUEN, IDC_BERECH_AT})
        enableItem(id, luft);
    enableItem(IDC_ABTAUEN, luft && !WertGesetzt(m_Projekt.get(DID_BerechAT)));
}

bool CProjektPage::OnInitDialog()
{
    // The flag goes back to its former value on every way out of the method, an exception
    // included.
    QScopedValueRollback<bool> laden(m_bLaden, true);
    try {
        CKvxDatenPage::OnInitDialog();
        item<CFloatEdit>(IDC_VERDAMPF)->m_nDecimals = 1;
        item<CFloatEdit>(IDC_VERFLUESS)->m_nDecimals = 1;
        // A page the sheet shows before its records are loaded is filled when they are.
        if (!m_Projekt.IsEmpty())
            FillPageDaten(false);
        const int typ = WPTyp();
        // Hidden whatever the heat pump type. The controls still exist, because DoDataExchange
        // reads and writes the two fields among them.
        for (int id : {IDG_REGLER, IDS_RLEIST, IDC_RLEIST, IDC_RLAUF})
            showItem(id, false);
        UpdateData(false);
        UpdateSaveButton();
        ShowSheetButtons(fw::ID_HELP);
        // For a fan heat pump with DID_VSE set, the power field gives way to a note that the fan
        // is contained in the heat pump's data. The value in m_nLeistungSP stays as it is and is
        // still saved.
        if (m_pDoc && m_pDoc->GetWPumpe()->istInitialisiert() && (typ == 1 || typ == 4) &&
            WertGesetzt(m_pDoc->GetWPumpe()->getWert(DID_VSE))) {
            showItem(IDS_LEISTUNG_SP, false);
            showItem(IDC_LEISTUNG_SP, false);
            showItem(IDS_VENTILATOR_IN_WP, true);
            CTsmString::setItemText(this, IDS_VENTILATOR_IN_WP, txt::FanInHeatPumpData);
        }
    } catch (const fw::UserException&) {
        // A failure while filling does not stop the page from opening; it goes without these sheet
        // buttons and the method still returns true.
        HideSheetButtons(fw::ID_HELP);
    }
    return true;
}

// Sets both shares or neither: a UserException on the way, such as one from the document's
// calculation, ends with 0 and 0 and the result false. That pair does not add up to 100, so
// SaveModifiedData refuses it. With the compute box off, typed shares stay untouched.
bool CProjektPage::BerechneTarifVerteilung(float solarAnteil)
{
    if (m_nBerechne == 0)
        return false;
    try {
        if (!m_pDoc)
            ThrowFehler(0);
        if (solarAnteil < 0.0f)
            solarAnteil = m_pDoc->SolarenHeizanteil();
        const int tag = m_pDoc->GetTarif().ProzentTarif1(solarAnteil);
        // Checked while the value is still signed, since a negative one would turn into a huge
        // number in the cast below.
        if (tag > 100 || tag < 0)
            ThrowFehler(0);
        m_nTag = static_cast<uint32_t>(tag);
        // The night gets the remainder, so the sum is exactly 100: a day share of 65 gives 35. The
        // check above keeps this subtraction from going below zero.
        m_nNacht = 100 - m_nTag;
        return true;
    } catch (const fw::UserException&) {
        m_nTag = 0;
        m_nNacht = 0;
        return false;
    }
}

void CProjektPage::UebernimmAnteile()
{
    // Only the two shares: what else the page holds is saved with the page.
    m_Projekt.get(DID_TAnteil1) = static_cast<unsigned int>(m_nTag);
    m_Projekt.get(DID_TAnteil2) = static_cast<unsigned int>(m_nNacht);
}

// The controls are read first, because m_nBerechne holds the new state of the box only after that.
// When the box is cleared, the last computed shares stay in the fields as a start for typing; when
// it is set, they are computed anew and the fields are locked.
void CProjektPage::OnBerechneVerteilung()
{
    UpdateData(true);
    Geaendert();
    if (m_nBerechne == 0) {
        enableItem(IDC_TAG, true);
        enableItem(IDC_NACHT, true);
        return;
    }
    // The negative argument stands for the project's own solar share of heating.
    BerechneTarifVerteilung(-1.0f);
    Zeige();
    enableItem(IDC_TAG, false);
    enableItem(IDC_NACHT, false);
}

// Leaving the field replaces the typed text by the number read from it, so "12abc" turns into 12
// and "-5" into 0. The number also goes into the project record at this point.
void CProjektPage::OnKillfocusAbtauen()
{
    const uint32_t wert = AbtauWert(itemText(IDC_ABTAUEN));
    m_Projekt.get(DID_StromAbtauen) = static_cast<unsigned int>(wert);
    CTsmString text;
    text.Format(txt::FormatUInt, wert);
    setItemText(IDC_ABTAUEN, text);
}

void CProjektPage::RecalcTarifVerteilung(float share)
{
    try {
        if (!hasWindow())
            return;
        // Brings typed input into the members before Zeige shows them again; without it, Zeige
        // would put older values over what the user has just entered.
        UpdateData(true);
        // Only shares the page computed go into the project's record, for its calculations, and
        // into the file when the project is saved; typed shares wait for the page's save and its
        // checks.
        const bool berechnet = BerechneTarifVerteilung(share);
        Zeige();
        if (berechnet)
            UebernimmAnteile();
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoResults, u"CProjektPage::RecalcTarifVerteilung");
    }
}

void CProjektPage::OnUpdatePageDaten2(TUpdateHint hint)
{
    if (hint != TUpdateHint::Notiz && IsModified())
        ThrowFehler(0);
}

// The document may have changed while another page was in front, so the shares are computed again
// on each activation. With no project loaded this ends early with the base class's result.
bool CProjektPage::OnSetActive()
{
    const bool ergebnis = CKvxDatenPage::OnSetActive();
    if (GetApp())
        GetApp()->GetPropertyManager().ApplyGroup(0, this);
    if (m_Projekt.IsEmpty())
        return ergebnis;
    // Typed input is taken into the members first, so that Zeige further down does not overwrite
    // it.
    if (hasWindow())
        UpdateData(true);
    const bool berechnet = BerechneTarifVerteilung(-1.0f);
    if (hasWindow()) {
        // The document may have changed them; typed input waits for the page's save.
        if (!m_bModified) {
            m_fVerdampf = WertFloat(m_Projekt.get(DID_TempDiffVerdampf2));
            m_fVerfluess = WertFloat(m_Projekt.get(DID_TempDiffVerfluess2));
        }
        // Type 3 evaporates directly and has no temperature difference to enter here; the field is
        // also locked while there is no initialised heat pump to tell the type.
        const bool verdampfer = m_pDoc && m_pDoc->GetWPumpe()->istInitialisiert() && WPTyp() != 3;
        enableItem(IDC_VERDAMPF, verdampfer);
        enableItem(IDS_VERDAMPF, verdampfer);
        Zeige();
        if (berechnet)
            UebernimmAnteile();
    }
    return ergebnis;
}

void CProjektPage::OnCancel()
{
    CloseSheet();
}

// Returns true when nothing has to be saved or the save went through, and false when the input is
// refused, the user declines or an error occurs. All questions come before the first change to a
// record, so a refusal leaves the records as this method found them.
bool CProjektPage::SaveModifiedData()
{
    if (!IsModified())
        return true;
    if (!UpdateData(true))
        return false;
    try {
        // Typed shares can miss the total, for example 60 and 30, and a failed calculation leaves
        // 0 and 0; both end here.
        if (m_nTag + m_nNacht != 100) {
            MsgBox(txt::RunningTimesNot100, txt::ProjectData, fw::MB_ICONINFORMATION);
            return false;
        }
        const bool t1 = WertInt(m_Tarif.get(DID_Tarif1)) != 0;
        const bool t2 = WertInt(m_Tarif.get(DID_Tarif2)) != 0;
        // A small share is unusual but allowed, so the user decides: 15 and 85 with a day tariff
        // asks, 20 and 80 does not. A share whose tariff is 0 is not questioned, since
        // UpdateControls itself sets it to 0.
        if (((t1 && m_nTag < 20) || (t2 && m_nNacht < 20)) &&
            MsgBox(txt::RunningTimeUnder20, txt::ProjectData, fw::MB_YESNO | fw::MB_ICONQUESTION) == fw::IDNO)
            return false;
        const CTsmString projekt = m_Projekt.getName();
        if (!ChangeBiboKomponente(7, projekt))
            return false;
        CAuswertManager::SetAlleUngueltig();

        m_Haus.get(DID_AdrName) = CTsmString(m_strName);
        m_Haus.get(DID_AdrOrt) = CTsmString(m_strOrt);
        m_Haus.get(DID_AdrStrasse) = CTsmString(m_strStrasse);
        // The member still holds the text of the field, so it goes through the same conversion as
        // in OnKillfocusAbtauen.
        m_Projekt.get(DID_StromAbtauen) = static_cast<unsigned int>(AbtauWert(m_strAbtauen));
        m_Projekt.get(DID_TAnteil1) = static_cast<unsigned int>(m_nTag);
        m_Projekt.get(DID_TAnteil2) = static_cast<unsigned int>(m_nNacht);
        m_Projekt.get(DID_BerechneTAnteile) = m_nBerechne == 1;
        m_Projekt.get(DID_LaufzeitHUP) = static_cast<unsigned int>(m_nLaufzeitHUP);
        m_Projekt.get(DID_LeistungSP2) = static_cast<unsigned int>(m_nLeistungSP);
        m_Projekt.get(DID_LeistungHUP2) = static_cast<unsigned int>(m_nLeistungHUP);
        m_Projekt.get(DID_TempDiffVerdampf2) = m_fVerdampf;
        m_Projekt.get(DID_TempDiffVerfluess2) = m_fVerfluess;
        m_Projekt.get(DID_BerechAT) = m_nBerechAT == 1;
        m_Projekt.get(DID_Rleist) = static_cast<unsigned int>(m_nRleist);
        m_Projekt.get(DID_Rlauf) = m_nRlauf == 1;
        m_Projekt.trace(u"Projekt-Daten ProjektPage");

        // Changes of 0.01 K and less (with the float's rounding) leave the brine flows alone.
        if (std::fabs(m_fVerdampf - m_fVerdampfGemerkt) > 0.0101f)
            BerechneVolumenStroeme();
        // The saved value becomes the new reference. After a change from 3.0 to 4.0 the flows are
        // computed once, and a second save with 4.0 leaves them alone.
        m_fVerdampfGemerkt = m_fVerdampf;

        // In the wizard the new values stay in the records at this point, without being handed to
        // the provider for saving.
        if (!m_bWizard) {
            auto& provider = CTsmdatenProvider::get();
            provider.save(m_Projekt, 0);
            provider.save(m_Haus, 1);
        }
        // Cleared before the hints go out, because OnUpdatePageDaten2 refuses every hint but the
        // note while the page counts as modified.
        m_bModified = false;
        UpdateSaveButton();
        KomponenteGeaendert(TUpdateHint::ProjektSeite, &projekt);
        KomponenteGeaendert(TUpdateHint::Projekt, &projekt);
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

// Adjusts the flows of one or two heat sources to the new evaporator difference. A flow is
// computed only where the source asks for it with DID_BerechneVolStrom; a flow entered by hand at
// the first source stays and counts towards the total.
void CProjektPage::BerechneVolumenStroeme()
{
    if (!m_pDoc)
        return;
    CWQuelle2* erste = m_pDoc->QuelleOderNull(true);
    if (!erste)
        return;
    const bool ersteBerechnet = WertGesetzt(erste->getWert(DID_BerechneVolStrom));
    float v = 1.0f;
    if (ersteBerechnet) {
        v = m_pDoc->MinVolStromSole2(true);
        erste->SaveWert(DID_VolStrom, CTsmVariant(v), true);
    }
    CKombiWQuelle2& kombi = m_pDoc->GetKombiWQuelle();
    CWQuelle2* zweite = m_pDoc->QuelleOderNull(false);
    // With a single source the work is done, and the first source keeps the full flow saved above.
    if (!kombi.istInitialisiert() || kombi.GetCount() <= 1 || !zweite)
        return;
    if (ersteBerechnet) {
        // Both sources share the flow.
        erste->SaveWert(DID_VolStrom, CTsmVariant(v * 0.5f), false);
        zweite->SaveWert(DID_VolStrom, CTsmVariant(v * 0.5f), true);
    } else if (WertGesetzt(zweite->getWert(DID_BerechneVolStrom))) {
        // The second source supplies what the first leaves open: a needed 2.5 with 1.8 at the
        // first gives 0.7. If the first already covers more than is needed, the lower limit of 0.1
        // keeps the flow above zero.
        const float rest = m_pDoc->MinVolStromSole2(false) - WertFloat(erste->getWert(DID_VolStrom));
        zweite->SaveWert(DID_VolStrom, CTsmVariant(std::max(rest, 0.1f)), true);
    }
}
