/*
 * Edits the second half of a heat source's record: brine, collector pipes, flow and the heat
 * pump's operating mode. FillPageDaten copies the record in m_werte to the members, DoDataExchange
 * moves them to and from the controls, and SaveModifiedData writes them back. Handlers that need
 * the input read it with UpdateData(true) first, recompute what depends on it and end with Zeige.
 * RohrRegeln and WPRegeln decide which controls the source kind, medium and mode leave usable.
 * Operating mode, design temperature and second energy source belong to the first source, whose
 * page also writes them to the partner record.
 */
#include "wq2page.h"

#include "wqregeln.h"

#include <app/controls/comboliste.h>
#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/models/auswertmanager.h>
#include <app/models/fsmdaten.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <datalib/korvexlistid.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr fw::ColorRef kGrau = 0xC0C0C0;

// The ranges of the numeric fields and the labels that name them. Brine properties stay within what
// any water mixture has; a value of 0 stands for one a source without brine does not need. Pipes
// are less than a metre wide, and the design point lies within a climate's temperatures.
constexpr fw::FieldRange kBereiche[] = {
    {CWQ2Page::IDC_KONZ, 0.0, 100.0, 1940, 1151},
    {CWQ2Page::IDC_SPEZW, 0.0, 10.0, 1942, 1151},
    {CWQ2Page::IDC_DICHTE, 0.0, 2000.0, 1945, 1151},
    {CWQ2Page::IDC_WAERMELEIT_FSM, 0.0, 10.0, 1943, 1151},
    {CWQ2Page::IDC_VISKOS, 0.0, 1000.0, 1944, 1151},
    {CWQ2Page::IDC_INNEN, 0.0, 1000.0, 1947, 1946},
    {CWQ2Page::IDC_AUSSEN, 0.0, 1000.0, 1948, 1946},
    {CWQ2Page::IDC_WAERMELEIT_ABS, 0.1, 500.0, 1950, 1316},
    {CWQ2Page::IDC_UMHUELLUNG_D, 0.0, 100.0, 1954, 1953},
    {CWQ2Page::IDC_VOLSTROM, 0.0, 100000.0, 1676},
    {CWQ2Page::IDC_DIMPUNKT, -50.0, 50.0, 1328, 1951},
};

} // namespace

// ersteQuelle does more than pick the title: WPRegeln hides the heat-pump data when it is false,
// MinVolStromZweite computes the flow only then, and saving writes the partner record only when it
// is true.
CWQ2Page::CWQ2Page(bool ersteQuelle)
    : CWQDatenPage(IDD, false, ersteQuelle ? txt::HeatSourceData2 : txt::HeatSource4,
                   txt::SaveChangedHeatSource2, ersteQuelle, QStringLiteral("datenwq2")),
      m_soleGruppe(kGrau, 0)
{
}

// --- the page's slots --------------------------------------------------------------------------

void CWQ2Page::Init(const CTsmString& name, const CTsmString& caption, const CTsmString& partner)
{
    SetPageCaption(caption);
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    m_werte = provider.getWerte(name);
    // A first Init may come without a partner, but once one is set a later Init without it raises
    // an error, so the page cannot lose its partner record unnoticed.
    if (partner.isEmpty() && !m_partner.IsEmpty())
        ThrowFehler(0);
    if (!partner.isEmpty())
        m_partner = provider.getWerte(partner);
    // Before the window exists this loads only the members; OnInitDialog fills again once the
    // lists have their entries.
    FillPageDaten(false);
}

CTsmString CWQ2Page::GetPageTitle()
{
    return CTsmString::languageText(txt::HeatSourceData2);
}

bool CWQ2Page::IstSole() const
{
    return CWQuelle2::IstSoleQuelle(m_nArt);
}

// --- layout ----------------------------------------------------------------------------------------

void CWQ2Page::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* seite = new QVBoxLayout(this);
    const auto zahl = [this](int control, uint16_t stellen) {
        auto* edit = add(control, new CFloatEdit);
        edit->m_nDecimals = stellen;
        return edit;
    };
    const auto anzeige = [this](int control) {
        QLineEdit* edit = addEdit(control);
        edit->setReadOnly(true);
        return edit;
    };

    auto* art = new QHBoxLayout;
    art->addWidget(addLabel(1952));
    art->addWidget(addComboBox(IDC_ART), 1);
    seite->addLayout(art);

    auto* oben = new QHBoxLayout;
    seite->addLayout(oben);
    QGroupBox* sole = addGroupBox(1151);
    auto* s = new QGridLayout(sole);
    // The controls are created while the array is initialised, and the loop below gives each entry
    // one grid row, so the order of the entries is the order on the form.
    const struct {
        int label;
        QWidget* feld;
    } zeilen[] = {{1939, addComboBox(IDC_FSMITTEL)},   {1940, zahl(IDC_KONZ, 1)},
                  {1942, zahl(IDC_SPEZW, 2)},          {1945, zahl(IDC_DICHTE, 1)},
                  {1943, zahl(IDC_WAERMELEIT_FSM, 3)}, {1944, zahl(IDC_VISKOS, 1)},
                  {1941, anzeige(IDC_MENGE)}};
    int zeile = 0;
    for (const auto& z : zeilen) {
        s->addWidget(addLabel(z.label), zeile, 0);
        s->addWidget(z.feld, zeile++, 1);
    }
    s->setColumnStretch(1, 1);
    oben->addWidget(sole, 1);

    QGroupBox* wp = addGroupBox(1951);
    auto* w = new QGridLayout(wp);
    auto* betrieb = addLabel(1327);
    w->addWidget(betrieb, 0, 0);
    w->addWidget(addComboBox(IDC_BETRIEB), 1, 0);
    auto* dimPunkt = addLabel(1328);
    dimPunkt->setWordWrap(true);
    w->addWidget(dimPunkt, 2, 0);
    w->addWidget(addEdit(IDC_DIMPUNKT), 3, 0);
    w->addWidget(addLabel(1265), 4, 0);
    w->addWidget(addComboBox(IDC_ZWEITER_ET), 5, 0);
    w->addWidget(addButton(1267), 6, 0);
    w->setRowStretch(7, 1);
    oben->addWidget(wp, 1);

    QGroupBox* rohr = addGroupBox(1316);
    auto* r = new QGridLayout(rohr);
    r->addWidget(addLabel(1946), 0, 0);
    r->addWidget(addLabel(1947), 0, 1);
    r->addWidget(zahl(IDC_INNEN, 1), 0, 2);
    r->addWidget(addLabel(1948), 0, 3);
    r->addWidget(zahl(IDC_AUSSEN, 1), 0, 4);
    r->addWidget(addLabel(1949), 1, 0);
    r->addWidget(addComboBox(IDC_MATERIAL), 1, 1, 1, 4);
    r->addWidget(addLabel(1950), 2, 0);
    r->addWidget(zahl(IDC_WAERMELEIT_ABS, 2), 2, 1, 1, 2);
    r->addWidget(addLabel(1953), 3, 0);
    r->addWidget(addComboBox(IDC_UMHUELLUNG), 3, 1, 1, 2);
    r->addWidget(addLabel(1954), 3, 3);
    r->addWidget(zahl(IDC_UMHUELLUNG_D, 1), 3, 4);
    r->setColumnStretch(2, 1);
    r->setColumnStretch(4, 1);
    seite->addWidget(rohr);

    auto* strom = new QGridLayout;
    strom->addWidget(addLabel(1676), 0, 0);
    strom->addWidget(zahl(IDC_VOLSTROM, 1), 0, 1);
    strom->addWidget(addCheckBox(IDC_BERECHNE_VOLSTROM), 0, 2);
    strom->addWidget(addLabel(2212), 1, 0);
    strom->addWidget(anzeige(IDC_REYNOLDS), 1, 1);
    strom->setColumnStretch(2, 1);
    seite->addLayout(strom);

    seite->addStretch(1);
    auto* knoepfe = addButtonRow({fw::IDOK, fw::IDCANCEL, fw::ID_HELP});
    seite->addLayout(knoepfe);

    // These are the six fields whose old and new values OnSoleVerlassen compares. A further field
    // that should trigger the recalculation has to be added both here and in its three arrays.
    for (int feld : {IDC_DICHTE, IDC_KONZ, IDC_INNEN, IDC_SPEZW, IDC_VISKOS, IDC_WAERMELEIT_FSM})
        onKillFocus(feld, [this] { OnSoleVerlassen(); });
    onSelChange(IDC_FSMITTEL, [this] { OnFSMittelGewaehlt(); });
    onSelChange(IDC_MATERIAL, [this] { OnMaterialGewaehlt(); });
    onSelChange(IDC_UMHUELLUNG, [this] {
        UpdateData(true);
        SetzeGeaendert();
        Zeige();
    });
    onSelChange(IDC_BETRIEB, [this] { OnBetriebGewaehlt(); });
    // The selection is not read here; the UpdateData(true) in SaveModifiedData fetches it.
    onSelChange(IDC_ZWEITER_ET, [this] { SetzeGeaendert(); });
    // Text changes that arrive while IstAnzeige holds are not counted as input. Without that test,
    // values the page itself puts into the fields could mark it as changed.
    for (int feld : {IDC_DICHTE, IDC_UMHUELLUNG_D, IDC_VOLSTROM, IDC_KONZ, IDC_AUSSEN, IDC_INNEN, IDC_SPEZW,
                     IDC_VISKOS, IDC_WAERMELEIT_ABS, IDC_WAERMELEIT_FSM, IDC_DIMPUNKT})
        onEditChange(feld, [this] {
            if (!IstAnzeige())
                SetzeGeaendert();
        });
    // Zeige runs only after a successful read, so a rejected entry is not overwritten with the old
    // member value.
    onKillFocus(IDC_DIMPUNKT, [this] {
        if (UpdateData(true))
            Zeige();
    });
    // The fixed captions are set as the controls are made, so that the form measures with them.
    setWindowTitle(CTsmString::languageText(txt::HeatSourceP2)); // "<Heat source p. 2>"
    const struct {
        int control;
        unsigned int text;
        bool gruppe;
    } texte[] = {{1151, txt::BrineData, true},
                 {1939, txt::Antifreeze2, false},
                 {1940, txt::Concentration, false},
                 {1941, txt::AntifreezeConcentrateL, false},
                 {1942, txt::SpecificHeatKJKg, false},
                 {1943, txt::HeatConductWM, false},
                 {1944, txt::KinViscosityMmS, false},
                 {1945, txt::DensityKgM3, false},
                 {1316, txt::GroundCollector, true},
                 {1946, txt::TubeDiameterMm, false},
                 {1947, txt::Inner, false},
                 {1948, txt::Outer, false},
                 {1949, txt::Material, false},
                 {1950, txt::HeatConductivityTubeW, false},
                 {1676, txt::FlowThroughMH, false},
                 {1317, txt::CalculateMinimumFlowThrough, false},
                 {1951, txt::HeatPump3, true},
                 {1327, txt::ModeOperation, false},
                 {1328, txt::BivalentTemperatureMonoenergeticBivalent, false},
                 {1265, txt::SecondEnergySourceBivalent, false},
                 {1267, txt::SetCosts2ndEnergy, false},
                 {1952, txt::KindHeatSource, false},
                 {1953, txt::Coverage, false},
                 {2212, txt::ReynoldsNumber, false},
                 {1954, txt::DiameterCm, false},
                 {2, txt::Close, false},
                 {fw::ID_HELP, txt::Help, false},
                 {1, txt::Save, false}};
    for (const auto& t : texte)
        CTsmString::setItemText(this, t.control, t.text, t.gruppe);
}

bool CWQ2Page::OnInitDialog()
{
    CKvxDatenPage::OnInitDialog();
    // The operating mode and the source kind are exchanged and saved by index, so the order of the
    // entries carries meaning: position 0 is mode 0, and in the second list position 1 is the
    // horizontal collector. Sorting or inserting entries would change what existing records say.
    for (unsigned int mode = 0; mode <= 4; ++mode)
        Liste(IDC_BETRIEB)
            ->addItem(CTsmString::languageText(getBetriebsweiseIDS(static_cast<uint16_t>(mode))));
    for (unsigned int text :
         {txt::VerticalCollector, txt::HorizontalCollector, txt::SourceAir, txt::SourceWater})
        Liste(IDC_ART)->addItem(CTsmString::languageText(text));
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    const struct {
        int control;
        TKorvexListID liste;
    } listen[] = {{IDC_UMHUELLUNG, LIST_UMHUELLUNGEN_ABS},
                  {IDC_MATERIAL, LIST_MATERIALIEN_ABS},
                  {IDC_FSMITTEL, LIST_FROSTSCHUTZMITTEL}};
    // These three lists may be sorted because DoDataExchange matches them by exact text, not by
    // position.
    for (const auto& l : listen) {
        CTsmStringArray namen;
        provider.getListe(namen, l.liste, 1, nullptr, 1);
        for (int i = 0; i < namen.GetSize(); ++i)
            AddSortiert(Liste(l.control), namen.GetAt(i));
    }
    // The second energy source is saved as index 0 to 4. OnOptionenChanged relies on the user's
    // own name being the last of the five entries.
    CTsmString eigenerName;
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigenerName);
    for (unsigned int traeger = 0; traeger <= 4; ++traeger)
        Liste(IDC_ZWEITER_ET)->addItem(GetZweiterETName(traeger, eigenerName));
    for (unsigned int n : {1116u, 1118u, 1119u, 1120u, 1121u})
        m_soleGruppe.AddEnableID(n);
    m_soleGruppe.SetDialog(this);

    // The lists must be filled by now, since a selection needs its entry to exist.
    // FrostschutzMenge has to follow the filling: it works from the loaded antifreeze,
    // concentration and inner diameter, and the record supplies no amount of antifreeze.
    FillPageDaten(false);
    // The box stays hidden, yet its value is still carried: it is loaded from the record, passes
    // through the control and is written back on saving.
    showItem(IDC_BERECHNE_VOLSTROM, false);
    FrostschutzMenge();
    enableItem(IDC_ART, false);
    Zeige();
    UpdateSaveButton();

    return true;
}

void CWQ2Page::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCBIndex(dx, IDC_ART, m_nArt);
    fw::ddxCBStringExact(dx, IDC_FSMITTEL, m_strFSMittel);
    fw::ddxText(dx, IDC_KONZ, m_fKonz);
    fw::ddxText(dx, IDC_SPEZW, m_fSpezW);
    fw::ddxText(dx, IDC_DICHTE, m_fDichte);
    fw::ddxText(dx, IDC_WAERMELEIT_FSM, m_fWaermeleitFSM);
    fw::ddxText(dx, IDC_VISKOS, m_fViskos);
    fw::ddxText(dx, IDC_MENGE, m_nMenge);
    fw::ddxText(dx, IDC_INNEN, m_fInnen);
    fw::ddxText(dx, IDC_AUSSEN, m_fAussen);
    fw::ddxCBStringExact(dx, IDC_MATERIAL, m_strMaterial);
    fw::ddxText(dx, IDC_WAERMELEIT_ABS, m_fWaermeleitAbs);
    fw::ddxCBStringExact(dx, IDC_UMHUELLUNG, m_strUmhuellung);
    fw::ddxText(dx, IDC_UMHUELLUNG_D, m_fUmhuellungD);
    fw::ddxText(dx, IDC_VOLSTROM, m_fVolStrom);
    fw::ddxCheck(dx, IDC_BERECHNE_VOLSTROM, m_bBerechneVolStrom);
    fw::ddxText(dx, IDC_REYNOLDS, m_nReynolds);
    fw::ddxCBIndex(dx, IDC_BETRIEB, m_nBetrieb);
    fw::ddxText(dx, IDC_DIMPUNKT, m_nDimPunkt);
    fw::ddxCBIndex(dx, IDC_ZWEITER_ET, m_nZweiterET);
}

// --- filling ---------------------------------------------------------------------------------------

void CWQ2Page::FillPageDaten(bool)
{
    const auto wert = [this](TKorvexDatenID n) -> CTsmwert& { return m_werte.get(n); };
    m_nArt = wert(DID_QuellMediumIdx).GetIntVal();
    m_nBetrieb = wert(DID_BetrWeiseIdx).GetIntVal();
    m_nZweiterET = wert(DID_ZweiterETIdx).GetIntVal();
    m_nDimPunkt = wert(DID_DimPunktTemp).GetIntVal();
    m_fDichte = wert(DID_FSMDichte).GetFloatVal();
    // The record holds the concentration as a whole number although the field takes one decimal.
    // An entry such as 30.5 therefore keeps its fraction only until the record is saved and loaded
    // again, because saving passes it through Ganzzahl.
    m_fKonz = static_cast<float>(wert(DID_FSMKonz).GetUIntVal());
    m_fSpezW = wert(DID_FSMSpezW).GetFloatVal();
    m_fViskos = wert(DID_FSMViskos).GetFloatVal();
    m_fWaermeleitFSM = wert(DID_FSMWaermeLF).GetFloatVal();
    m_fAussen = wert(DID_RohrAussen).GetFloatVal();
    m_fInnen = wert(DID_RohrInnen).GetFloatVal();
    m_fVolStrom = wert(DID_VolStrom).GetFloatVal();
    m_bBerechneVolStrom = wert(DID_BerechneVolStrom).GetBoolVal() ? 1 : 0;
    m_fWaermeleitAbs = wert(DID_WaermeleitAbs).GetFloatVal();
    m_strFSMittel = wert(DID_FSMittel).GetStringVal();
    m_strMaterial = wert(DID_AbsMaterial).GetStringVal();
    if (!hasWindow())
        return;
    Zeige();
    // Index -1 is Qt's state without a selection, so a list with no text does not stay on an empty
    // row.
    for (int liste : {IDC_FSMITTEL, IDC_MATERIAL, IDC_UMHUELLUNG})
        if (Liste(liste)->currentText().isEmpty())
            Liste(liste)->setCurrentIndex(-1);
    // The design temperature is an input only for a monoenergetic or bivalent pump;
    // OnBetriebGewaehlt applies the same rule when the mode changes.
    enableItem(IDC_DIMPUNKT, CWQuelle2::IstMonoEnergetisch(m_nBetrieb) || CWQuelle2::IstBiValent(m_nBetrieb));
    UpdateSpezMasze();
    // Filled from the record: nothing is the user's input.
    m_bModified = false;
    UpdateSaveButton();
}

// Applies all rules that depend on the source kind. Kinds outside 0 to 6 raise an error, which
// includes the -1 of an empty selection. A brine source whose medium is direct counts as one
// without brine data here, so its brine group, concentration and amount are switched off.
void CWQ2Page::UpdateSpezMasze()
{
    if (m_nArt < 0 || m_nArt > 6)
        ThrowFehler(txt::SwitchWrong, u"CWQ2Page::UpdateSpezMasze");
    const bool sole = IstSole() && !IstDirektMedium();
    m_soleGruppe.Enable(sole);
    for (int n : {1151, IDC_KONZ, IDC_MENGE})
        enableItem(n, sole);
    RohrRegeln();
    WPRegeln();
    Zeige();
}

// A brine source with a direct medium keeps its diameters, material and conductivity but loses the
// covering, the flow and the Reynolds number. Kind 4 never has diameters or covering enabled, at
// most material and conductivity. A source without brine has all pipe fields disabled, while its
// flow stays visible unless the medium is direct.
void CWQ2Page::RohrRegeln()
{
    const bool sole = IstSole();
    const bool direkt = IstDirektMedium();
    for (int n : {IDC_UMHUELLUNG, IDC_UMHUELLUNG_D})
        enableItem(n, sole && m_nArt != 4 && !direkt);
    for (int n : {IDC_VOLSTROM, 1676})
        showItem(n, !direkt);
    for (int n : {IDC_INNEN, IDC_AUSSEN})
        enableItem(n, sole && m_nArt != 4);
    for (int n : {IDC_MATERIAL, IDC_WAERMELEIT_ABS, 1316})
        enableItem(n, sole);
    for (int n : {2212, IDC_REYNOLDS})
        showItem(n, sole && !direkt);
}

// On the first source's page the mode is visible in every case, the design temperature for
// monoenergetic and bivalent operation, and the second energy source for bivalent operation alone.
// On the second source's page all of them are hidden.
void CWQ2Page::WPRegeln()
{
    const bool mono = CWQuelle2::IstMonoEnergetisch(m_nBetrieb);
    const bool bi = CWQuelle2::IstBiValent(m_nBetrieb);
    for (int n : {1327, IDC_BETRIEB})
        showItem(n, m_bErsteQuelle);
    for (int n : {1328, IDC_DIMPUNKT})
        showItem(n, m_bErsteQuelle && (mono || bi));
    for (int n : {1265, IDC_ZWEITER_ET})
        showItem(n, m_bErsteQuelle && bi);
    // The operating mode is the first source's: the second source's page has no heat-pump data.
    showItem(1951, m_bErsteQuelle);
    showItem(1267, false);
}

// --- brine -----------------------------------------------------------------------------------------

void CWQ2Page::SoleWerte(float& dichte, float& spezW, float& viskos, float& leitung) const
{
    // The antifreeze's table values at 0 °C and the whole concentration.
    const unsigned int konz = Ganzzahl(m_fKonz);
    const CTsmString fsm(m_strFSMittel);
    dichte = CFSMdaten::getDichte(fsm, konz, 0.0f);
    spezW = CFSMdaten::getSpezWaerme(fsm, konz, 0.0f);
    viskos = CFSMdaten::getKinViskos(fsm, konz, 0.0f);
    leitung = CFSMdaten::getWaermeleit(fsm, konz, 0.0f);
}

void CWQ2Page::FrostschutzMenge()
{
    // The members are passed as outputs, so the four brine values are replaced by the table values
    // of the chosen antifreeze and concentration, whatever was stored or typed before.
    SoleWerte(m_fDichte, m_fSpezW, m_fViskos, m_fWaermeleitFSM);
    // Length, circuits and probe kind come from the record, while inner diameter and concentration
    // come from the members. Unsaved input on this page thus already counts towards the amount.
    m_nMenge = WQFrostschutzMenge(m_nArt, m_werte.get(DID_WQuelleLaenge).GetUIntVal(),
                                  m_werte.get(DID_SoleKreise).GetUIntVal(), m_fInnen, m_fKonz,
                                  IstDirektMedium(), m_werte.get(DID_Sondenart).GetIntVal());
}

// Sets the minimum brine flow of the second source. It does nothing for the first source, for one
// without brine, or as long as the heat pump or the house is not initialised; m_fVolStrom then
// keeps its value.
void CWQ2Page::MinVolStromZweite()
{
    CKorvexDoc* doc = Dokument();
    if (!IstSole() || m_bErsteQuelle || !doc || !doc->GetWPumpe()->istInitialisiert() ||
        !doc->GetHaus().istInitialisiert())
        return;
    // Local variables take the table values, so computing the flow leaves the brine members as
    // they are.
    float cp = 0.0f, dichte = 0.0f, viskos = 0.0f, leitung = 0.0f;
    SoleWerte(dichte, cp, viskos, leitung);
    float strom = doc->MinVolStromSole(false, dichte, cp, m_fInnen, viskos, m_nArt);
    // The negated comparison also catches a result that is not a number, which "strom < 0.1f"
    // would let through. So 0.04 and NaN both become 0.1, while 2.5 stays.
    if (!(strom >= 0.1f))
        strom = 0.1f;
    m_fVolStrom = strom;
    // The flow goes to the source object at once, whereas the other input waits for
    // SaveModifiedData. OnSetActive later reads it back from there.
    GetWQuelle()->SaveWert(DID_VolStrom, CTsmVariant(strom), true);
}

// Compares the flow with the need of all pumps together: two pumps at 1.5 each need 3.0, so an
// input of 2.5 brings up the message. It only informs, and saving continues afterwards. With two
// or more combined sources nothing is compared.
void CWQ2Page::CheckVolStromAbsorber()
{
    CKorvexDoc* doc = Dokument();
    if (!IstSole() || !doc || !doc->GetWPumpe()->istInitialisiert())
        return;
    try {
        CWPumpe2* wp = doc->GetWPumpe();
        const float noetig =
            wp->getWert(DID_VolStromSole).GetFloatVal() * static_cast<float>(wp->GetAnzahl());
        if (doc->GetKombiWQuelle().GetCount() <= 1 && m_fVolStrom < noetig) {
            CTsmString text;
            text.Format(txt::FlowThroughGroundCollector, noetig);
            MsgBoxText(text, m_nTitelID, fw::MB_OK | fw::MB_ICONINFORMATION);
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::TestNotDone, u"WQ2Page::CheckVolStromAbsorber");
    }
}

// --- handlers --------------------------------------------------------------------------------------

void CWQ2Page::OnSoleVerlassen()
{
    try {
        // The old values must be kept before UpdateData(true) overwrites the members.
        const float vorher[6] = {m_fDichte, m_fKonz, m_fInnen, m_fSpezW, m_fViskos, m_fWaermeleitFSM};
        if (!UpdateData(true))
            return;
        const float jetzt[6] = {m_fDichte, m_fKonz, m_fInnen, m_fSpezW, m_fViskos, m_fWaermeleitFSM};
        // Smaller differences do not count as a change: an inner diameter going from 26.0 to
        // 26.005 is the same, a specific heat going from 3.80 to 3.81 is not. If all six are
        // equal, the handler leaves without recalculating or marking the page as changed.
        const float toleranz[6] = {0.01f, 0.01f, 0.01f, 0.001f, 0.001f, 0.0001f};
        bool gleich = true;
        for (int i = 0; i < 6; ++i)
            gleich = gleich && std::fabs(jetzt[i] - vorher[i]) < toleranz[i];
        if (gleich)
            return;
        SetzeGeaendert();
        // The order of these two calls is free, and OnFSMittelGewaehlt uses the reverse one. Both
        // look up the brine values themselves from antifreeze and concentration, and neither
        // changes an input of the other.
        MinVolStromZweite();
        FrostschutzMenge();
        RohrRegeln();
        Zeige();
    } catch (const fw::UserException&) {
    }
}

void CWQ2Page::OnFSMittelGewaehlt()
{
    // The new antifreeze has to be in m_strFSMittel before the next two calls, which look up their
    // table values by that name.
    UpdateData(true);
    FrostschutzMenge();
    MinVolStromZweite();
    SetzeGeaendert();
    Zeige();
}

void CWQ2Page::OnMaterialGewaehlt()
{
    UpdateData(true);
    // Yes takes the conductivity from the record of the chosen material; any other answer keeps
    // the value in the field.
    if (MsgBox(txt::InsertHeatConductivityAssociated, txt::ChangeGroundCollectorMaterial,
               fw::MB_YESNO | fw::MB_ICONQUESTION) == fw::IDYES)
        m_fWaermeleitAbs =
            CTsmdatenProvider::get().getWert(CTsmString(m_strMaterial), DID_WaermeleitAbs).GetFloatVal();
    // The material itself changed whatever the answer.
    SetzeGeaendert();
    Zeige();
}

void CWQ2Page::OnBetriebGewaehlt()
{
    UpdateData(true);
    SetzeGeaendert();
    const bool monoBi = CWQuelle2::IstMonoEnergetisch(m_nBetrieb) || CWQuelle2::IstBiValent(m_nBetrieb);
    CKorvexDoc* doc = Dokument();
    if (!monoBi && doc && doc->GetHaus().istInitialisiert()) {
        // A monovalent heat pump is designed for the standard outside temperature.
        const float t = doc->GetHaus().GetNormAussenTemp().GetFloatVal();
        // The cast drops the fraction, so -12.7 becomes -12. The test before it keeps out NaN,
        // infinity and huge values, whose conversion to an integer is undefined in C++; they give
        // 0.
        m_nDimPunkt = std::isfinite(t) && std::fabs(t) < 1.0e6f ? static_cast<int32_t>(t) : 0;
    }
    enableItem(IDC_DIMPUNKT, monoBi);
    WPRegeln();
    Zeige();
}

bool CWQ2Page::OnSetActive()
{
    // If the base class throws, the result stays false; an exception further down keeps what the
    // base class returned.
    bool ergebnis = false;
    try {
        ergebnis = CKvxDatenPage::OnSetActive();
        // Input not yet saved stays as the user left it.
        if (!m_bModified)
            FillPageDaten(false);
        // Runs even with unsaved input, so that the amount follows the length and the circuits the
        // record holds now.
        FrostschutzMenge();
        if (!ImAssistenten())
            ZeigeReynolds();
        CWQuelle2* quelle = GetWQuelle();
        // The source object's flow takes precedence over the one just filled from the record, but
        // not over unsaved input.
        if (!m_bModified && quelle)
            m_fVolStrom = quelle->getWert(DID_VolStrom).GetFloatVal();
        CKorvexDoc* doc = Dokument();
        // The flow can be typed only on the first source's page, and only if at least two sources
        // are combined. With a single source, or on the second source's page, the field is
        // read-only.
        const bool frei = doc && doc->GetKombiWQuelle().istInitialisiert() &&
                          doc->GetKombiWQuelle().GetCount() >= 2 && m_bErsteQuelle;
        if (auto* strom = item<QLineEdit>(IDC_VOLSTROM))
            strom->setReadOnly(!frei);
        Zeige();
    } catch (const fw::UserException&) {
    }
    return ergebnis;
}

// Callers must have the page saved beforehand: unsaved input raises an error for any hint, because
// that test comes before the hint is looked at. After it, only a changed heat pump or a complete
// update recomputes the second source's flow.
void CWQ2Page::OnUpdatePageDaten2(TUpdateHint hint)
{
    if (m_bModified)
        ThrowFehler(0);
    if (hint != TUpdateHint::WPumpeGewechselt && hint != TUpdateHint::Alles)
        return;
    MinVolStromZweite();
    if (hasWindow())
        Zeige();
}

// Receives the hint that SaveModifiedData of the first source's page sends after writing mode,
// design temperature and second energy source to the partner record.
void CWQ2Page::OnUpdatePageDaten(TUpdateHint hint)
{
    if (hint != TUpdateHint::QuellenBetrieb)
        return;
    try {
        // The controls are read first so that Zeige does not discard the user's other input. Read
        // after the three assignments below, they would put the old values back.
        if (hasWindow())
            UpdateData(true);
        m_nBetrieb = m_werte.get(DID_BetrWeiseIdx).GetIntVal();
        m_nDimPunkt = m_werte.get(DID_DimPunktTemp).GetIntVal();
        m_nZweiterET = m_werte.get(DID_ZweiterETIdx).GetIntVal();
        MinVolStromZweite();
        if (hasWindow())
            Zeige();
    } catch (const fw::UserException&) {
    }
}

void CWQ2Page::OnOptionenChanged(TUpdateHint hint)
{
    QComboBox* traeger = Liste(IDC_ZWEITER_ET);
    if (hint != TUpdateHint::OptionenBetriebskosten || !traeger || traeger->count() == 0)
        return;
    // Renames the last entry in place, so the saved indexes stay valid, and then restores the
    // selection. A list that is still empty was left alone above, since OnInitDialog fills it with
    // the current name.
    const int auswahl = traeger->currentIndex();
    CTsmString name;
    GetOptionsManager()->GetStringOption(OPT_NameZET, name);
    traeger->setItemText(traeger->count() - 1, name);
    traeger->setCurrentIndex(auswahl);
}

// --- outside calls -----------------------------------------------------------------------------------

void CWQ2Page::GetEingabe(TKorvexDatenID wertId, int& out)
{
    // Reads the controls first, so the caller gets the input as it stands on the form and not the
    // last saved state.
    if (hasWindow())
        UpdateData(true);
    switch (wertId) {
    case DID_BetrWeiseIdx:
        out = m_nBetrieb;
        break;
    case DID_DimPunktTemp:
        out = m_nDimPunkt;
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQ2Page::GetEingabe(INT)");
    }
}

void CWQ2Page::GetEingabe(TKorvexDatenID wertId, float& out)
{
    if (hasWindow())
        UpdateData(true);
    if (wertId != DID_RohrAussen)
        ThrowFehler(txt::SwitchWrong, u"CWQ2Page::GetEingabe(float)");
    out = m_fAussen;
}

void CWQ2Page::GetEingabe(unsigned int wertId, CTsmVariant& out)
{
    // The outer pipe diameter is the one value delivered as a float. All other ids go to the
    // integer overload, which raises the error for those it does not know.
    const TKorvexDatenID id = toDatenID(wertId);
    if (id == DID_RohrAussen) {
        float wert = 0.0f;
        GetEingabe(id, wert);
        out = wert;
        return;
    }
    int wert = 0;
    GetEingabe(id, wert);
    out = wert;
}

// --- saving ------------------------------------------------------------------------------------------

bool CWQ2Page::SaveModifiedData()
{
    if (!m_bModified)
        return true;
    // Input that cannot be read ends the saving with false. The page stays marked as changed, and
    // the exchange error flag is reset for the next attempt.
    if (!UpdateData(true)) {
        m_bDDXFehler = false;
        return false;
    }
    CKorvexDoc* doc = Dokument();
    const bool direkt = IstDirektMedium();
    // All checks and the question about the library component come before the first assignment to
    // the record. A check that throws or a refusal therefore leaves the record untouched and the
    // input still marked as unsaved.
    CWQuelle2::CheckQuellenMedium(WPTyp(), m_nArt, ImAssistenten());
    CheckVolStromAbsorber();
    CWQuelle2::DatenOK(m_nArt, m_nBetrieb, m_fVolStrom, m_fInnen, m_fAussen, CTsmString(m_strMaterial),
                       CTsmString(m_strFSMittel), m_nDimPunkt, CWQuelle2::IstMonoEnergetisch(m_nBetrieb),
                       CWQuelle2::IstBiValent(m_nBetrieb), direkt, m_nTitelID);
    if (!ChangeBiboKomponente(2, m_werte.getName()))
        return false;
    CAuswertManager::SetAlleUngueltig();

    const auto wert = [this](TKorvexDatenID n) -> CTsmwert& { return m_werte.get(n); };
    if (m_nZweiterET != wert(DID_ZweiterETIdx).GetIntVal()) {
        // An index of -1, a list without selection, is stopped here before it can reach the
        // record. The range is tested only if the value differs from the stored one.
        if (m_nZweiterET < 0 || m_nZweiterET > 4)
            ThrowFehler(txt::SwitchWrong, u"CWQ2Page::SaveModifiedData");
        if (doc) {
            unsigned int paare[14][2];
            doc->GetProjekt().GetInvestKosten(paare);
            doc->GetProjekt().SetInvestKosten(paare);
        }
    }
    wert(DID_BetrWeiseIdx) = m_nBetrieb;
    wert(DID_ZweiterETIdx) = m_nZweiterET;
    wert(DID_DimPunktTemp) = m_nDimPunkt;
    wert(DID_QuellMediumIdx) = m_nArt;
    wert(DID_FSMDichte) = m_fDichte;
    wert(DID_FSMKonz) = Ganzzahl(m_fKonz);
    wert(DID_FSMSpezW) = m_fSpezW;
    wert(DID_FSMViskos) = m_fViskos;
    wert(DID_FSMWaermeLF) = m_fWaermeleitFSM;
    wert(DID_RohrAussen) = m_fAussen;
    wert(DID_RohrInnen) = m_fInnen;
    wert(DID_VolStrom) = m_fVolStrom;
    wert(DID_WaermeleitAbs) = m_fWaermeleitAbs;
    wert(DID_FSMittel) = CTsmString(m_strFSMittel);
    wert(DID_AbsMaterial) = CTsmString(m_strMaterial);
    wert(DID_BerechneVolStrom) = m_bBerechneVolStrom == 1;
    m_werte.trace(u"WQuelle1-Daten WQ2Page");
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    provider.save(m_werte, 1);
    // The partner record must be saved before the hint goes out, because the receiving page takes
    // the three values from its record and not from this page.
    if (m_bErsteQuelle && !m_partner.IsEmpty()) {
        m_partner.get(DID_BetrWeiseIdx) = m_nBetrieb;
        m_partner.get(DID_DimPunktTemp) = m_nDimPunkt;
        m_partner.get(DID_ZweiterETIdx) = m_nZweiterET;
        provider.save(m_partner, 1);
        GetSheet()->UpdatePageDaten(TUpdateHint::QuellenBetrieb, this);
    }

    // The mark is cleared before the change is announced, since OnUpdatePageDaten2 raises an error
    // on a page that still has unsaved input.
    m_bModified = false;
    UpdateSaveButton();
    const CTsmString name = m_werte.getName();
    KomponenteGeaendert(TUpdateHint::WQuelle, &name);
    if (!ImAssistenten()) {
        ZeigeReynolds();
        Zeige();
    }
    return true;
}
