// The first heat-pump page: its fields, the choice of the heat pump and its copy.
#include "wp2page.h"

#include <app/controls/floatedit.h>
#include <app/controls/gridctrl.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/models/wpumpe2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <app/services/updatehint.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/label.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kNichtLesbar = 999; // a maintenance value that cannot be read
// The lowest byte is red, so 0x0000FF is pure red and not blue.
constexpr fw::ColorRef kRot = 0x0000FF;
constexpr fw::ColorRef kWeiss = 0xFFFFFF;

// The names of the heat-pump types in the order of their numbers.
constexpr unsigned int kTypen[] = {txt::BrineWater2,       txt::AirWater2,
                                   txt::WaterWater2,       txt::DirectEvaporation2,
                                   txt::ExhaustedAirWater, txt::ExhaustedAirWaterPreheating};

// Labels and fields of the four maintenance values, kept in one list because InitSeite shows or
// hides them together, depending on the maintenance mode. Their fields have no change handler in
// BuildControls, so typing in them does not enable Save.
constexpr int kWartungsFelder[] = {CWP2Page::IDC_TEXT_MATTEN,   CWP2Page::IDC_TEXT_MATTEN90,
                                   CWP2Page::IDC_TEXT_MATTEN80, CWP2Page::IDC_TEXT_WAWASPEICHER,
                                   CWP2Page::IDC_MATTEN,        CWP2Page::IDC_MATTEN90,
                                   CWP2Page::IDC_MATTEN80,      CWP2Page::IDC_WAWASPEICHER};

// The ranges of the heat pump's numbers and the labels that name them: the source flow of the
// largest air heat pump, pumps and fans of some kW, flow temperatures below boiling, an exchanger
// losing less than 30 K. The maintenance values are not saved here.
constexpr fw::FieldRange kBereiche[] = {
    {CWP2Page::IDC_VOLSTROM, 0.0, 100000.0, CWP2Page::IDC_TEXT_VOLSTROM},
    {CWP2Page::IDC_MINLUFT, -25.0, 20.0, CWP2Page::IDC_TEXT_MINLUFT},
    {CWP2Page::IDC_MAXVL, 0.0, 100.0, CWP2Page::IDC_TEXT_MAXVL},
    {CWP2Page::IDC_PUMPE, 0.0, 100000.0, CWP2Page::IDC_TEXT_PUMPE},
    {CWP2Page::IDC_UMWAELZ, 0.0, 100000.0, CWP2Page::IDC_TEXT_UMWAELZ},
    {CWP2Page::IDC_ZKWT_VERLUST, 0.0, 30.0, CWP2Page::IDC_TEXT_ZKWT_VERLUST},
    {CWP2Page::IDC_ZKWT_PUMPE, 0.0, 100000.0, CWP2Page::IDC_TEXT_ZKWT_PUMPE},
    {CWP2Page::IDC_MDV, 0.0, 100.0, CWP2Page::IDC_TEXT_MDV},
};

// A value of the record that may be missing.
uint32_t WertOderNichtLesbar(const CTsmwerteListe& werte, TKorvexDatenID id)
{
    // Only fw::UserException becomes 999, other exceptions pass through. The number is for
    // display: SaveModifiedData does not write these members back, so it cannot get into the
    // record from there.
    try {
        return werte.get(id, true).GetUIntVal();
    } catch (const fw::UserException&) {
        return kNichtLesbar;
    }
}

} // namespace

CWP2Page::CWP2Page()
    : CWPumpenPage(IDD, txt::HeatPumpData, IDC_AUSWAHL, QStringLiteral("datenwp"),
                   DPID_WP1), // "Heat pump data (1)"
      m_gruppeZwischen(0xC0C0C0, 0), m_gruppeLuft(0xC0C0C0, 0), m_gruppeSole(0xC0C0C0, 0),
      m_gruppeTabelle(0xC0C0C0, 0)
{
    // The table gets its rows here, before LadeObjekt hands it over to be filled.
    m_tabelle.SetSize(kLeistungsZeilen);
}

CWP2Page::~CWP2Page()
{
    m_tabelle.RemoveAll();
}

void CWP2Page::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(addLabel(IDC_TEXT_AUSWAHL));
    QComboBox* auswahl = addComboBox(IDC_AUSWAHL);
    auswahl->setMinimumWidth(260);
    kopf->addWidget(auswahl);
    kopf->addSpacing(20);
    kopf->addWidget(addLabel(IDC_TEXT_TYP));
    kopf->addWidget(addComboBox(IDC_TYP));
    kopf->addStretch();
    layout->addLayout(kopf);

    // A pair takes two columns, the label at col and the field at col + 1. Pairs therefore start
    // at columns 0 and 2, the check boxes follow at 4, the maintenance values at 5, and the empty
    // column 6 takes the spare width.
    const auto feld = [](QGridLayout* grid, int row, int col, QWidget* text, QWidget* edit) {
        grid->addWidget(text, row, col);
        edit->setFixedWidth(70);
        grid->addWidget(edit, row, col + 1);
    };
    auto* felder = new QGridLayout;
    feld(felder, 0, 0, addLabel(IDC_TEXT_VOLSTROM), add(IDC_VOLSTROM, new CFloatEdit));
    feld(felder, 1, 0, addLabel(IDC_TEXT_MINLUFT), addEdit(IDC_MINLUFT));
    feld(felder, 2, 0, addLabel(IDC_TEXT_MAXVL), addEdit(IDC_MAXVL));
    feld(felder, 3, 0, addLabel(IDC_TEXT_MDV), add(IDC_MDV, new CFloatEdit));
    feld(felder, 0, 2, addLabel(IDC_TEXT_PUMPE), addEdit(IDC_PUMPE));
    feld(felder, 1, 2, addLabel(IDC_TEXT_UMWAELZ), addEdit(IDC_UMWAELZ));
    feld(felder, 2, 2, addLabel(IDC_TEXT_ZKWT_VERLUST), addEdit(IDC_ZKWT_VERLUST));
    feld(felder, 3, 2, addLabel(IDC_TEXT_ZKWT_PUMPE), addEdit(IDC_ZKWT_PUMPE));
    auto* flags = new QVBoxLayout;
    for (int id : {IDC_AVE, IDC_VSE, IDC_ZWKWT, IDC_INVERTER})
        flags->addWidget(addCheckBox(id));
    flags->addStretch();
    felder->addLayout(flags, 0, 4, 4, 1);
    auto* wartung = new QGridLayout;
    feld(wartung, 0, 0, addLabel(IDC_TEXT_MATTEN), addEdit(IDC_MATTEN));
    feld(wartung, 1, 0, addLabel(IDC_TEXT_MATTEN90), addEdit(IDC_MATTEN90));
    feld(wartung, 2, 0, addLabel(IDC_TEXT_MATTEN80), addEdit(IDC_MATTEN80));
    feld(wartung, 3, 0, addLabel(IDC_TEXT_WAWASPEICHER), addEdit(IDC_WAWASPEICHER));
    felder->addLayout(wartung, 0, 5, 4, 1);
    felder->setColumnStretch(6, 1);
    layout->addLayout(felder);

    auto* hinweis = add(IDC_HINWEIS, new fw::Label);
    hinweis->setTextColor(kRot);
    hinweis->setBkColor(kWeiss);
    hinweis->setMargin(3);
    layout->addWidget(hinweis);

    // The grid takes the placeholder's place when the page is initialised.
    QWidget* platz = add(IDC_PLATZ_TABELLE, new QWidget);
    auto* platzLayout = new QVBoxLayout(platz);
    platzLayout->setContentsMargins(0, 0, 0, 0);
    // Reserves 62 pixels for each column of the table, and in height two rows of 45 pixels plus 22
    // for each data row.
    platz->setMinimumSize(kLeistungsSpalten * 62, 2 * 45 + kLeistungsZeilen * 22);
    layout->addWidget(platz, 1);

    auto* knoepfe = new QHBoxLayout;
    for (int id : {IDC_TABELLE_AENDERN, IDC_TABELLE_SPEICHERN, IDC_TABELLE_ABBRECHEN, IDC_KOPIEREN})
        knoepfe->addWidget(addButton(id));
    knoepfe->addStretch();
    knoepfe->addWidget(addButton(fw::IDOK));
    knoepfe->addWidget(addButton(fw::IDCANCEL));
    knoepfe->addWidget(addButton(fw::ID_HELP));
    layout->addLayout(knoepfe);

    VerbindeKnoepfe();
    // These fields and the check boxes below only mark the page. The type has its own handler,
    // since a new type also changes which fields are shown.
    for (int id : {IDC_PUMPE, IDC_UMWAELZ, IDC_MDV, IDC_MAXVL, IDC_VOLSTROM, IDC_MINLUFT, IDC_ZKWT_VERLUST,
                   IDC_ZKWT_PUMPE})
        onEditChange(id, [this] { DatenGeaendert(); });
    for (int id : {IDC_AVE, IDC_VSE, IDC_ZWKWT, IDC_INVERTER})
        onClicked(id, [this] { DatenGeaendert(); });
    onSelChange(IDC_TYP, [this] { OnSelchangeTyp(); });
    onClicked(IDC_TABELLE_AENDERN, [this] { OnTabelleAendern(); });
    onClicked(IDC_TABELLE_SPEICHERN, [this] { OnTabelleSpeichern(); });
    onClicked(IDC_TABELLE_ABBRECHEN, [this] { OnTabelleAbbrechen(); });
    onClicked(IDC_KOPIEREN, [this] { OnWPumpeKopieren(); });
}

void CWP2Page::LiesFarben()
{
    m_crStandard =
        static_cast<fw::ColorRef>(GetOptionsManager()->GetLongOption(OPT_ColorStdWWPD)); // ColorStdWWPD
    m_crTabelle =
        static_cast<fw::ColorRef>(GetOptionsManager()->GetLongOption(OPT_ColorBkgndWPD)); // ColorBkgndWPD
}

// The order matters. Colours are read and the grid is made before FillPageDaten, which fills the
// table; types and heat pumps are in their combo boxes before the values are shown; the groups
// know their ids before UpdateTypFelder switches them. The entries of IDC_TYP are added by type
// number, so the index in the combo box is the value of m_nTyp.
void CWP2Page::InitSeite()
{
    LiesFarben();
    ErstelleTabelle();
    item<CFloatEdit>(IDC_MDV)->m_nDecimals = 2;
    QComboBox* typen = item<QComboBox>(IDC_TYP);
    for (unsigned int text : kTypen)
        typen->addItem(CTsmString::languageText(text));
    FuelleAuswahl();

    // Three groups follow the heat-pump type: intermediate exchanger, air and brine. The fourth is
    // for editing the table: it locks the fields, shows the buttons that end the edit, and hides
    // those that would save, close or copy meanwhile.
    m_gruppeZwischen.SetDialog(this);
    for (int id : {IDC_TEXT_ZKWT_VERLUST, IDC_ZKWT_VERLUST, IDC_TEXT_ZKWT_PUMPE, IDC_ZKWT_PUMPE})
        m_gruppeZwischen.AddShowID(static_cast<unsigned int>(id));
    m_gruppeLuft.SetDialog(this);
    for (int id : {IDC_AVE, IDC_VSE})
        m_gruppeLuft.AddShowID(static_cast<unsigned int>(id));
    m_gruppeSole.SetDialog(this);
    for (int id : {IDC_TEXT_MDV, IDC_MDV})
        m_gruppeSole.AddShowID(static_cast<unsigned int>(id));
    m_gruppeTabelle.SetDialog(this);
    for (int id : {IDC_MDV, IDC_MAXVL, IDC_UMWAELZ, IDC_PUMPE, IDC_MINLUFT, IDC_VOLSTROM, IDC_ZKWT_VERLUST,
                   IDC_ZKWT_PUMPE, IDC_TYP, IDC_AUSWAHL, IDC_AVE, IDC_VSE, IDC_INVERTER})
        m_gruppeTabelle.AddDisableID(static_cast<unsigned int>(id));
    for (int id : {IDC_TABELLE_ABBRECHEN, IDC_TABELLE_SPEICHERN})
        m_gruppeTabelle.AddShowID(static_cast<unsigned int>(id));
    // The ids come from two different enumerations; the casts give the list one element type,
    // without which the loop would not compile.
    for (int id : {int(IDC_TABELLE_AENDERN), int(fw::IDCANCEL), int(fw::IDOK), int(IDC_KOPIEREN)})
        m_gruppeTabelle.AddHideID(static_cast<unsigned int>(id));
    FillPageDaten(false);

    showItem(IDC_HINWEIS);
    showItem(IDC_KOPIEREN);
    for (int id : kWartungsFelder)
        showItem(id, GetApp()->IstWartungsModus());

    ZeigeWerte();
    Beschrifte({
        {IDC_TEXT_TYP, txt::Type},                           // "Type"
        {IDC_TEXT_VOLSTROM, txt::FlowThrough},               // "Flow-through"
        {IDC_TEXT_MINLUFT, txt::MinimalOutdoorTemperatureC}, // "Minimal outdoor temperature [°C]"
        {IDC_TEXT_MAXVL, txt::MaxFlowTemperatureC},          // "Max. flow\ntemperature [°C]"
        {IDC_TEXT_PUMPE, txt::PowerConsumption},             // "Power consumption"
        {IDC_TEXT_UMWAELZ, txt::PowerConsumptionHeatCirc2},  // "Power consumption\nheat circ. pump(s) [W]"
        {IDC_TEXT_ZKWT_VERLUST,
         txt::IntermediateHeatExchangerLosses},                    // "Intermediate heat exchanger losses [K]"
        {IDC_TEXT_ZKWT_PUMPE, txt::IntermediateHeatExchangerPump}, // "Intermediate heat exchanger pump [W]"
        {IDC_AVE, txt::HeatPumpIncludeDefrosting},   // "Heat pump data include defrosting energy"
        {IDC_VSE, txt::HeatPumpIncludeFan},          // "Heat pump data include fan energy"
        {IDC_ZWKWT, txt::PowerMeasuredInterMediate}, // "Power measured with inter-\nmediate heat exchanger?"
        {IDC_INVERTER, txt::InverterHeatPump},       // "Inverter heat pump"
        {IDC_TEXT_MDV, txt::MaximumAllowedPressureLoss}, // "Maximum allowed pressure loss [m w.c.]"
        {IDC_TEXT_AUSWAHL, txt::SelectHeatPump},         // "Select heat pump"
        {IDC_HINWEIS, txt::NotForgetEnterHeat},   // "Please do not forget to enter the heat pump data ..."
        {IDC_TABELLE_AENDERN, txt::EditTable},    // "Edit table"
        {IDC_TABELLE_SPEICHERN, txt::SaveTable},  // "Save table"
        {IDC_TABELLE_ABBRECHEN, txt::CancelEdit}, // "Cancel edit"
        {IDC_KOPIEREN, txt::CopyHeatPump},        // "Copy heat pump"
        {IDC_TEXT_MATTEN, txt::NumberMats},       // "Number of mats"
        {IDC_TEXT_MATTEN90, txt::NumberMats90},   // "Number of mats (90)"
        {IDC_TEXT_MATTEN80, txt::NumberMats80},   // "Number of mats (80)"
        {IDC_TEXT_WAWASPEICHER, txt::HotWaterStorageTank}, // "Hot-water storage tank"
        {fw::IDOK, txt::Save},                             // "Save"
        {fw::IDCANCEL, txt::Close},                        // "Close"
        {fw::ID_HELP, txt::Help},                          // "Help"
    });
    // The size is measured after the labels have their texts, as these decide the width.
    // HalteGroesse leaves the fields of type 5 on show, so UpdateTypFelder has to run once more
    // for the real type.
    HalteGroesse();
    UpdateSaveButton();
    UpdateTypFelder();
}

// Tries types 0 to 5 in turn and keeps the greatest width and the greatest height on their own:
// 700 x 400 and 650 x 420 give 700 x 420. The member itself is the loop counter because
// UpdateTypFelder reads the type from it. The result is a minimum size, so the page does not jump
// when the type changes.
void CWP2Page::HalteGroesse()
{
    // Each type shows its own fields; the page takes the size of the largest, the values it holds
    // left as they are.
    const int typ = m_nTyp;
    // Passing through type 3 sets the pump power to 0, in the member and in the field. Both are
    // saved here and put back after the loop; otherwise opening the page would lose the value.
    const uint32_t pumpe = m_nLeistungSP;
    const QString pumpenText = itemText(IDC_PUMPE);
    QSize groesse = sizeHint();
    {
        // Stays true while the page writes to its own fields. The former value returns at the end
        // of the block, on an exception too.
        const QScopedValueRollback<bool> zeigt(m_bZeigt, true);
        for (m_nTyp = 0; m_nTyp <= 5; ++m_nTyp) {
            UpdateTypFelder();
            // The layout measures its fields anew, shown or hidden.
            layout()->invalidate();
            layout()->activate();
            groesse = groesse.expandedTo(sizeHint());
        }
        m_nTyp = typ;
        m_nLeistungSP = pumpe;
        setItemText(IDC_PUMPE, pumpenText);
    }
    setMinimumSize(groesse);
}

// Pairs each field with its member, hidden fields included. The type travels as the index in the
// combo box, so -1 stands for no choice, which SaveModifiedData refuses.
void CWP2Page::Austausch(fw::DataExchange& dx)
{
    fw::ddxCBIndex(dx, IDC_TYP, m_nTyp);
    fw::ddxCBStringExact(dx, IDC_AUSWAHL, m_strAuswahl);
    fw::ddxText(dx, IDC_VOLSTROM, m_fVolStrom);
    fw::ddxText(dx, IDC_MINLUFT, m_nMinLuftTemp);
    fw::ddxText(dx, IDC_MAXVL, m_nMaxVorlauf);
    fw::ddxText(dx, IDC_PUMPE, m_nLeistungSP);
    fw::ddxText(dx, IDC_UMWAELZ, m_nLeistungUP);
    fw::ddxText(dx, IDC_ZKWT_VERLUST, m_nZKWTverlust);
    fw::ddxText(dx, IDC_ZKWT_PUMPE, m_nZKWTpumpe);
    fw::ddxCheck(dx, IDC_AVE, m_nAVE);
    fw::ddxCheck(dx, IDC_VSE, m_nVSE);
    fw::ddxCheck(dx, IDC_ZWKWT, m_nZWKWT);
    fw::ddxCheck(dx, IDC_INVERTER, m_nInverter);
    fw::ddxText(dx, IDC_MDV, m_fMDV);
    fw::ddxText(dx, IDC_MATTEN, m_nAnzMatten);
    fw::ddxText(dx, IDC_MATTEN90, m_nAnzMatten90);
    fw::ddxText(dx, IDC_MATTEN80, m_nAnzMatten80);
    fw::ddxText(dx, IDC_WAWASPEICHER, m_nWaWaSpeicher);
}

// Works without a window as well: members and table are filled in any case, the fields only when
// they exist. UpdateTypFelder comes last, because it needs the new type and may set the pump power
// of type 3 to 0 after the stored value has been shown.
void CWP2Page::FillPageDaten(bool)
{
    m_nTyp = m_werte.get(DID_MedienTyp).GetIntVal();
    m_nMinLuftTemp = m_werte.get(DID_MinLuftTemp).GetIntVal();
    m_fVolStrom = m_werte.get(DID_VolStromSole).GetFloatVal();
    m_fMDV = m_werte.get(DID_MDV).GetFloatVal();
    m_nMaxVorlauf = m_werte.get(DID_MaxVorlaufTemp).GetUIntVal();
    m_nLeistungSP = m_werte.get(DID_LeistungSP).GetUIntVal();
    m_nLeistungUP = m_werte.get(DID_LeistungUP).GetUIntVal();
    m_nZKWTverlust = m_werte.get(DID_ZKWTverlust).GetUIntVal();
    m_nZKWTpumpe = m_werte.get(DID_ZKWTpumpe).GetUIntVal();
    m_nAVE = m_werte.get(DID_AVE).GetBoolVal() ? 1 : 0;
    m_nVSE = m_werte.get(DID_VSE).GetBoolVal() ? 1 : 0;
    m_nZWKWT = m_werte.get(DID_ZWKWT).GetBoolVal() ? 1 : 0;
    // The inverter flag is kept under DID_PHI, here and when saving.
    m_nInverter = m_werte.get(DID_PHI).GetBoolVal() ? 1 : 0;
    m_nAnzMatten = WertOderNichtLesbar(m_werte, DID_AnzMatten);
    m_nAnzMatten90 = WertOderNichtLesbar(m_werte, DID_AnzMatten90);
    m_nAnzMatten80 = WertOderNichtLesbar(m_werte, DID_AnzMatten80);
    m_nWaWaSpeicher = WertOderNichtLesbar(m_werte, DID_WaWaSpeicher);
    if (hasWindow())
        ZeigeWerte();
    FillTabelle();
    if (hasWindow())
        UpdateTypFelder();
}

// During a table edit Save is hidden altogether; otherwise it is shown and enabled by m_bModified.
// That flag is used and not IsModified, which also counts an open table edit.
void CWP2Page::UpdateSaveButton()
{
    if (!GetDlgItem(fw::IDOK))
        return;
    showItem(fw::IDOK, !IstTabelleInBearbeitung());
    enableItem(fw::IDOK, m_bModified);
}

// An open table edit is refused first, because IsModified would report it as a change and the
// fields would then be saved with the table unfinished. Nothing to save and a record that cannot
// be changed both count as success. Input is read before the type is checked, since reading is
// what brings the choice of the combo box into m_nTyp.
bool CWP2Page::SaveModifiedData()
{
    if (IstTabelleInBearbeitung()) {
        MsgBox(txt::EndTableEditFirst, m_nTitelID, fw::MB_ICONINFORMATION);
        return false;
    }
    if (!IsModified() || NichtAenderbar())
        return true;
    if (!LiesEingaben())
        return false;
    if (m_nTyp < 0) {
        MsgBox(txt::SelectType, m_nTitelID, fw::MB_ICONINFORMATION);
        return false;
    }
    return SchreibeWerte(TUpdateHint::WPumpe, u"WPumpe-Daten WPumpePage2", [this] {
        m_werte.get(DID_MedienTyp) = m_nTyp;
        m_werte.get(DID_LeistungSP) = m_nLeistungSP;
        m_werte.get(DID_LeistungUP) = m_nLeistungUP;
        m_werte.get(DID_VolStromSole) = m_fVolStrom;
        m_werte.get(DID_MinLuftTemp) = static_cast<int>(m_nMinLuftTemp);
        m_werte.get(DID_MaxVorlaufTemp) = m_nMaxVorlauf;
        m_werte.get(DID_ZKWTverlust) = m_nZKWTverlust;
        m_werte.get(DID_ZKWTpumpe) = m_nZKWTpumpe;
        m_werte.get(DID_AVE) = m_nAVE == 1;
        m_werte.get(DID_MDV) = m_fMDV;
        m_werte.get(DID_VSE) = m_nVSE == 1;
        m_werte.get(DID_ZWKWT) = m_nZWKWT == 1;
        m_werte.get(DID_PHI) = m_nInverter == 1;
    });
}

// The table edit is dropped only after the base class has agreed to give up the changes. If it
// returns false, table and fields stay as they are.
bool CWP2Page::CancelModifiedData(bool ask)
{
    const bool aufgegeben = CKvxDatenPage::CancelModifiedData(ask);
    if (aufgegeben && IstTabelleInBearbeitung())
        OnTabelleAbbrechen();
    return aufgegeben;
}

// True holds the current heat pump, and the user is told why. Going on would load another record's
// table over the rows being edited.
bool CWP2Page::HaeltWPumpe()
{
    if (!IstTabelleInBearbeitung())
        return false;
    MsgBox(txt::EndTableEditFirst, m_nTitelID, fw::MB_ICONINFORMATION);
    return true;
}

// The colours are read even before a grid exists. With a grid, the present cells and the default
// colour both change, and UpdateTypFelder repaints it at its end.
void CWP2Page::OnOptionenChanged(TUpdateHint hint)
{
    if (hint != TUpdateHint::OptionenFarben)
        return;
    LiesFarben();
    if (!m_pGrid)
        return;
    m_pGrid->SetAllCellsBackColor(m_crTabelle);
    m_pGrid->m_crDefaultCellBkColour = m_crTabelle;
    UpdateTypFelder();
}

// An open table edit counts as a change even when no field was touched, so leaving the page cannot
// pass over it.
bool CWP2Page::IsModified()
{
    return m_bModified || (hasWindow() && IstTabelleInBearbeitung());
}

void CWP2Page::Aktiviert(bool)
{
    UpdateTabellenModus();
    UpdateSaveButton();
}

// The base class goes first: the table is fetched with the name and the maximum flow temperature
// of the record just loaded. In the other order, the limit of the previous heat pump would apply.
void CWP2Page::LadeObjekt(const CTsmString& name)
{
    CWPumpenPage::LadeObjekt(name);
    CTsmdatenProvider2::get().GetWPLeistDaten(GetName(), m_tabelle,
                                              m_werte.get(DID_MaxVorlaufTemp).GetUIntVal());
}

void CWP2Page::AddWPumpe(const CTsmString& name)
{
    if (name.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(u"CWP2Page::AddWPumpe"));
    // The tests run from left to right, so the name enters the selection only if there is a
    // window, and the project's views are told only if NimmInAuswahl returned true.
    if (!hasWindow() || !NimmInAuswahl(name) || !GetApp()->IstProjektOffen())
        return;
    // The open project offers the new heat pump too.
    CTsmStringArray namen;
    namen.Add(name);
    GetApp()->GetAktivesDokument(true)->UpdateAllViews(nullptr, TUpdateHint::NeueWPumpe, namen);
}

void CWP2Page::DeleteWPumpe(const CTsmString& name)
{
    EntferneAusAuswahl(name, u"CWP2Page::DeleteWPumpe");
}

bool CWP2Page::eventFilter(QObject* watched, QEvent* event)
{
    // The table fills its place whatever the page's size.
    if (event->type() == QEvent::Resize && m_pGrid && watched == m_pGrid->viewport())
        m_pGrid->StretchToFit();
    return CStammdatenPage::eventFilter(watched, event);
}

// If editing is refused, m_nTyp keeps its value and the page is not marked. Otherwise the new type
// is stored before UpdateTypFelder reads it.
void CWP2Page::OnSelchangeTyp()
{
    if (!PruefeBearbeitbar())
        return;
    m_nTyp = item<QComboBox>(IDC_TYP)->currentIndex();
    DatenGeaendert();
    UpdateTypFelder();
}

// Fits the page to m_nTyp: 0 brine, 1 air, 2 water, 3 direct evaporation, 4 exhaust air, 5 exhaust
// air with preheating. The table mode is updated even without a valid type, the rest is skipped
// then. Example: type 1 labels the pump field as fan power, shows the two air check boxes and the
// inverter box, and hides the brine and intermediate exchanger fields.
void CWP2Page::UpdateTypFelder()
{
    UpdateTabellenModus();
    if (m_nTyp < 0 || m_nTyp > 5)
        return;
    UpdateTabellenTyp();

    const int typ = m_nTyp;
    const bool luft = typ == 1 || typ == 4;
    const bool ohnePumpe = typ == 3 || typ == 5;
    unsigned int pumpe = 0;
    if (typ == 0 || typ == 3)
        pumpe = txt::BrinePumpPower; // "Power consumption of brine pump [W]"
    else if (luft)
        pumpe = txt::FanPower; // "Power consumption of fan [W]"
    else if (typ == 2)
        pumpe = txt::WaterPumpPower; // "Power consumption of water pump [W]"
    setItemText(IDC_TEXT_PUMPE, pumpe ? CTsmString::languageText(pumpe) : QString());
    // Type 5 takes its exhaust air through a fan; its field has no label, but a refusal names it.
    setFieldName(IDC_PUMPE, typ == 5 ? QString(CTsmString::languageText(txt::FanPower)) : QString());
    // The field is hidden for this type but still read by Austausch, so its text must become 0
    // along with the member. Otherwise saving would bring back the power entered for the former
    // type.
    if (typ == 3) {
        // Direct evaporation has no source pump.
        m_nLeistungSP = 0;
        // Restores the value found here, which is true during HalteGroesse and must stay so until
        // that loop is done.
        const QScopedValueRollback<bool> zeigt(m_bZeigt, true);
        setItemText(IDC_PUMPE, fw::exchangeText(m_nLeistungSP));
    }
    m_gruppeLuft.Show(luft);
    m_gruppeZwischen.Show(typ == 2);
    m_gruppeSole.Show(typ == 0);
    // "Recommended air flow-through [m³/h]" or "... in source circuit [m³/h]"
    CTsmString::setItemText(this, IDC_TEXT_VOLSTROM,
                            luft ? txt::RecommendedAirFlowThrough : txt::RecommendedFlowThroughSource);
    for (int id : {IDC_TEXT_PUMPE, IDC_TEXT_VOLSTROM, IDC_PUMPE, IDC_VOLSTROM})
        showItem(id, !ohnePumpe);
    showItem(IDC_INVERTER, typ != 3 && typ != 5);
    if (m_pGrid)
        m_pGrid->viewport()->update();
}

// --- copy ----------------------------------------------------------------------------------------

void CWP2Page::OnWPumpeKopieren()
{
    // The table must do for a heat pump before a name is asked for.
    CTsmwerteListe kopie(GetName());
    // The copy is made from the loaded record. Entries in the fields that are not saved yet are
    // not in it, since they reach m_werte in the write step of SaveModifiedData.
    kopie = m_werte;
    CWPumpe2 wpumpe;
    wpumpe.init(kopie);
    wpumpe.CheckLeistDaten(m_tabelle);

    CTsmString name;
    // Up to here and through the next test nothing has been stored, so cancelling or a name
    // already taken leaves the database as it was.
    if (!FrageNeuenNamen(1, name))
        return;
    if (!IstNeuerNameFrei(LIST_WPUMPEN, name))
        return;
    // The new heat pump's record first, its list entry last.
    wpumpe.SaveLeistDaten(m_tabelle);
    wpumpe.SaveAs(name);
    CTsmdatenProvider::get().addToListe(LIST_WPUMPEN, name);

    AddWPumpe(name);
    // The name must be in the selection before the switch, which AddWPumpe sees to. If the switch
    // does not happen, the selection goes back to the name of the record still loaded, so that the
    // list and the fields show the same heat pump. The copy itself remains stored.
    const bool gewechselt = WechsleWPumpe(name);
    OnSetActive();
    if (!gewechselt)
        SetAuswahl(m_werte.getName());
}
