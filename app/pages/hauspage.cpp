/*
 * Edits the building data of a project: heat load, water temperatures, heat distribution and
 * climate location. Init loads the records, FillPageDaten copies the house record into members,
 * and DoDataExchange moves these to and from the fields. Input stays in the members until
 * SaveModifiedData has checked it; GetPageDaten then writes it into the record. The calculation
 * buttons work on a temporary house built from the current input, so they need no save. A new
 * field must be added to the fill, the exchange and the write-back alike.
 */
#include "hauspage.h"

#include "dlgheizlast.h"
#include "seitenhelfer.h"

#include <app/controls/floatedit.h>
#include <app/frame/befehlsids.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/masterdata/klimadlg2.h>
#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/solar.h>
#include <app/services/tsmdatenprovider2.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/commandregistry.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/format.h>
#include <framework/guard.h>
#include <framework/numbers.h>
#include <framework/propertysheet.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr SeitenText kTexte[] = {
    {1442, txt::StandardHeatingRequirement, true},
    {1833, txt::KW, false},
    {1834, txt::KWhYear, false},
    {1655, txt::Calculate4, false},
    {1001, txt::RulesEstimatedCalculation, false},
    {5304, txt::ExternalCalculationProgram, false},
    {1443, txt::InternalGainsKWhYear, false},
    {1444, txt::SolarGainsWindowsKWh, false},
    {1835, txt::MaximumHeatingWaterTemperatures, true},
    {1836, txt::FlowC, false},
    {1837, txt::ReturnC, false},
    {1838, txt::FurtherTemperatureConditions, true},
    {1447, txt::HeatDistributionDegreeSupply, true},
    {1004, txt::UnderfloorHeating, false},
    {1005, txt::RadiatorHeating, false},
    {1006, txt::WallHeating, false},
    {1840, txt::PercentUnderfloor, false},
    {1841, txt::PercentRadiator, false},
    {1842, txt::PercentWall, false},
    {1448, txt::Climate, true},
    {1843, txt::OutdoorDesignTemperatureC2, false},
    {1449, txt::OutdoorTempLimitHeating, false},
    {CHausPage::IDS_RAUMTEMP, txt::AverageRoomTemperatureC, false},
    {CHausPage::IDS_MRU, txt::MinimumReturnTemperatureC, false},
    {2, txt::Close, false},
    {fw::ID_HELP, txt::Help, false},
    {1, txt::Save, false},
};

// The ranges of the numeric fields and the labels that name them. A heat load must be above 0;
// the gains are bounded by what a building of the largest heat load can have.
constexpr fw::FieldRange kBereiche[] = {
    {CHausPage::IDC_NORMWAERME, 0.1, 10000.0, 0, 1442, 1833},
    {CHausPage::IDC_VORLAUF, 20.0, 90.0, 1836, 1835},
    {CHausPage::IDC_RUECKLAUF, 10.0, 80.0, 1837, 1835},
    {CHausPage::IDC_DECKUNG_FB, 0.0, 100.0, CHausPage::IDC_FB, 1447, 1840},
    {CHausPage::IDC_DECKUNG_RA, 0.0, 100.0, CHausPage::IDC_RA, 1447, 1841},
    {CHausPage::IDC_DECKUNG_WH, 0.0, 100.0, CHausPage::IDC_WH, 1447, 1842},
    {CHausPage::IDC_EXP_FB, 0.0, 2.0, CHausPage::IDC_FB, 1447},
    {CHausPage::IDC_EXP_RA, 0.0, 2.0, CHausPage::IDC_RA, 1447},
    {CHausPage::IDC_EXP_WH, 0.0, 2.0, CHausPage::IDC_WH, 1447},
    {CHausPage::IDC_NAT, -50.0, 20.0, 1843, 1448},
    {CHausPage::IDC_HEIZGRENZE, 0.0, 30.0, 1449, 1448},
    {CHausPage::IDC_RAUMTEMP, 10.0, 30.0, CHausPage::IDS_RAUMTEMP},
    {CHausPage::IDC_MRU, 10.0, 80.0, CHausPage::IDS_MRU},
    {CHausPage::IDC_GEWINN_INTERN, 0.0, 10000000.0, 1443},
    {CHausPage::IDC_GEWINN_SOLAR, 0.0, 10000000.0, 1444},
};

// The entered flow temperature and the heat pump's maximum both become whole numbers here, so the
// same conversion applies to both.
int Ganz(float v)
{
    return WertInt(CTsmVariant(v));
}

// Whether the house record holds the value as given: a location value above 999 is not.
bool Gegeben(float v)
{
    return !(v > 999.0f);
}

} // namespace

CHausPage::CHausPage(CKorvexDoc* doc, bool wizard)
    : CDatenSeite(130, wizard, txt::BuildingData, txt::SaveChangedBuilding, QStringLiteral("datenhaus"), doc)
{
}

CHausPage::~CHausPage() = default;

void CHausPage::BuildControls()
{
    setFieldRanges(kBereiche);
    // Makes a number field of fixed width: with komma a CFloatEdit for decimals, otherwise a plain
    // edit.
    const auto zahl = [this](int id, bool komma) {
        QLineEdit* edit = komma ? add(id, new CFloatEdit(this)) : addEdit(id);
        edit->setFixedWidth(70);
        return edit;
    };
    const auto beschriftung = [this](int id) {
        QLabel* label = addLabel(id);
        label->setWordWrap(true);
        return label;
    };
    const auto gruppe = [this](int id) { return new QGridLayout(addGroupBox(id)); };

    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    layout->addLayout(oben);

    QGridLayout* last = gruppe(1442);
    last->addWidget(zahl(IDC_NORMWAERME, true), 0, 0);
    last->addWidget(beschriftung(1833), 0, 1);
    last->addWidget(zahl(IDC_JAHRESENERGIE, true), 1, 0);
    last->addWidget(beschriftung(1834), 1, 1);
    last->addWidget(addButton(IDC_UMRECHNEN), 1, 2);
    last->addWidget(addButton(IDC_UEBERSCHLAEGIG), 2, 0, 1, 3);
    last->addWidget(addButton(IDC_EXTERN), 3, 0, 1, 3);
    last->addWidget(beschriftung(1443), 4, 0, 1, 2);
    last->addWidget(zahl(IDC_GEWINN_INTERN, false), 4, 2);
    last->addWidget(beschriftung(1444), 5, 0, 1, 2);
    last->addWidget(zahl(IDC_GEWINN_SOLAR, false), 5, 2);
    // However wide the page, its fields stay beside their labels: the room left over lies behind them.
    last->setColumnStretch(3, 1);
    oben->addWidget(GetDlgItem(1442), 1);

    auto* rechts = new QVBoxLayout;
    oben->addLayout(rechts, 1);
    QGridLayout* wasser = gruppe(1835);
    wasser->addWidget(beschriftung(1836), 0, 0);
    wasser->addWidget(zahl(IDC_VORLAUF, true), 0, 1);
    wasser->addWidget(beschriftung(1837), 1, 0);
    wasser->addWidget(zahl(IDC_RUECKLAUF, true), 1, 1);
    wasser->setColumnStretch(2, 1);
    rechts->addWidget(GetDlgItem(1835));
    QGridLayout* weitere = gruppe(1838);
    weitere->addWidget(beschriftung(IDS_RAUMTEMP), 0, 0);
    weitere->addWidget(zahl(IDC_RAUMTEMP, false), 0, 1);
    weitere->addWidget(beschriftung(IDS_MRU), 1, 0);
    weitere->addWidget(zahl(IDC_MRU, false), 1, 1);
    weitere->setColumnStretch(2, 1);
    rechts->addWidget(GetDlgItem(1838));
    rechts->addStretch();

    auto* unten = new QHBoxLayout;
    layout->addLayout(unten);
    QGridLayout* verteilung = gruppe(1447);
    // One row per kind of heating: its check box, its share of the supply, the percent label and
    // its exponent.
    const struct {
        int check, deckung, prozent, exponent;
    } arten[] = {{IDC_FB, IDC_DECKUNG_FB, 1840, IDC_EXP_FB},
                 {IDC_RA, IDC_DECKUNG_RA, 1841, IDC_EXP_RA},
                 {IDC_WH, IDC_DECKUNG_WH, 1842, IDC_EXP_WH}};
    int row = 0;
    for (const auto& art : arten) {
        verteilung->addWidget(addCheckBox(art.check), row, 0);
        verteilung->addWidget(zahl(art.deckung, false), row, 1);
        verteilung->addWidget(beschriftung(art.prozent), row, 2);
        verteilung->addWidget(zahl(art.exponent, true), row, 3);
        ++row;
    }
    verteilung->setColumnStretch(4, 1);
    unten->addWidget(GetDlgItem(1447), 1);

    QGridLayout* klima = gruppe(1448);
    // The location's name on a button that opens the location picker.
    QPushButton* ort = addButton(IDC_KLIMAORT);
    // Room for about 24 letters, so the button does not shrink to a short location name.
    ort->setMinimumWidth(ort->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    klima->addWidget(ort, 0, 0, 1, 3);
    klima->addWidget(beschriftung(1843), 1, 0);
    klima->addWidget(zahl(IDC_NAT, true), 1, 1);
    klima->addWidget(beschriftung(1449), 2, 0);
    klima->addWidget(zahl(IDC_HEIZGRENZE, false), 2, 1);
    klima->setColumnStretch(2, 1);
    unten->addWidget(GetDlgItem(1448), 1);

    SeitenKnoepfe(layout);

    onClicked(IDC_KLIMAORT, [this] { OnKlimaort(); });
    onClicked(IDC_UMRECHNEN, [this] { OnUmrechnen(); });
    onClicked(IDC_UEBERSCHLAEGIG, [this] { OnUeberschlaegig(); });
    onClicked(IDC_EXTERN, [this] { OnExternesProgramm(); });
    for (int id : {IDC_FB, IDC_RA, IDC_WH})
        onClicked(id, [this] { OnFeldGeaendert(); });
    // The yearly energy is missing from this list because it is only the input of OnUmrechnen:
    // GetPageDaten does not store it, so typing there is no change to the building.
    for (int id : {IDC_NORMWAERME, IDC_VORLAUF, IDC_RUECKLAUF, IDC_DECKUNG_FB, IDC_DECKUNG_RA, IDC_DECKUNG_WH,
                   IDC_NAT, IDC_HEIZGRENZE, IDC_EXP_FB, IDC_EXP_RA, IDC_EXP_WH, IDC_RAUMTEMP,
                   IDC_GEWINN_INTERN, IDC_GEWINN_SOLAR, IDC_MRU})
        onEditChange(id, [this] { OnFeldGeaendert(); });
    // The fixed captions are set as the controls are made, so that the form measures with them.
    SetzeTexte(this, kTexte);
}

// Runs in both directions: m_bSaveAndValidate set reads the fields into the members, otherwise the
// members are shown in the fields.
void CHausPage::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_NORMWAERME, m_fNormwaerme);
    fw::ddxText(dx, IDC_JAHRESENERGIE, m_fJahresEnergie);
    fw::ddxText(dx, IDC_VORLAUF, m_fVorlauf);
    fw::ddxText(dx, IDC_RUECKLAUF, m_fRuecklauf);
    fw::ddxCheck(dx, IDC_FB, m_nFB);
    fw::ddxCheck(dx, IDC_RA, m_nRA);
    fw::ddxCheck(dx, IDC_WH, m_nWH);
    fw::ddxText(dx, IDC_DECKUNG_FB, m_nDeckungFB);
    fw::ddxText(dx, IDC_DECKUNG_RA, m_nDeckungRA);
    fw::ddxText(dx, IDC_DECKUNG_WH, m_nDeckungWH);
    fw::ddxText(dx, IDC_EXP_FB, m_fExpFB);
    fw::ddxText(dx, IDC_EXP_RA, m_fExpRA);
    fw::ddxText(dx, IDC_EXP_WH, m_fExpWH);
    fw::ddxText(dx, IDC_NAT, m_fNAT);
    fw::ddxText(dx, IDC_HEIZGRENZE, m_nHeizGrenz);
    fw::ddxText(dx, IDC_RAUMTEMP, m_nRaumTemp);
    fw::ddxText(dx, IDC_MRU, m_nMRU);
    fw::ddxText(dx, IDC_GEWINN_INTERN, m_nGewinnIntern);
    fw::ddxText(dx, IDC_GEWINN_SOLAR, m_nGewinnSolar);
    // The location is chosen with the picker; its button shows it.
    if (!dx.m_bSaveAndValidate)
        item<QPushButton>(IDC_KLIMAORT)->setText(QString(m_strKlimaort).replace(u'&', QStringLiteral("&&")));
}

int CHausPage::VorlaufGanz() const
{
    return Ganz(m_fVorlauf);
}

// Loads the project first, then the house, and the heat source that the project names. A failure
// in any of these steps is reported as one error, that the page could not be initialised.
void CHausPage::Init(const CTsmString& haus, const CTsmString& projekt, const CTsmString&)
{
    SetPageCaption(projekt);
    try {
        auto& provider = CTsmdatenProvider::get();
        m_Projekt = provider.getWerte(projekt);
        m_Haus = provider.getWerte(haus);
        LadeWQuelle(m_Projekt.get(DID_WQuelle).GetStringVal(), m_WQuelle);
        FillPageDaten(false);
    } catch (const fw::UserException&) {
        ThrowFehler2(txt::PageNotInitialised, txt::BuildingData);
    }
}

// Copies the house record into the members and shows them if the window exists already. Before
// that the values just wait in the members, and OnInitDialog puts them into the fields.
void CHausPage::FillPageDaten(bool)
{
    m_fNormwaerme = WertFloat(m_Haus.get(DID_NormwaermeBedarf));
    m_fVorlauf = WertFloat(m_Haus.get(DID_HeizVorlauf));
    m_fRuecklauf = WertFloat(m_Haus.get(DID_HeizRuecklauf));
    m_nFB = WertGesetzt(m_Haus.get(DID_FussbodenHeiz)) ? 1 : 0;
    m_nRA = WertGesetzt(m_Haus.get(DID_RadiatorenHeiz)) ? 1 : 0;
    m_nWH = WertGesetzt(m_Haus.get(DID_Wandheizung)) ? 1 : 0;
    m_nDeckungFB = WertUnsigned(m_Haus, DID_DeckungFB);
    m_nDeckungRA = WertUnsigned(m_Haus, DID_DeckungRA);
    m_nDeckungWH = WertUnsigned(m_Haus, DID_DeckungWH);
    m_fExpFB = WertFloat(m_Haus.get(DID_ExponentFB));
    m_fExpRA = WertFloat(m_Haus.get(DID_ExponentRA));
    m_fExpWH = WertFloat(m_Haus.get(DID_ExponentWH));
    m_nRaumTemp = WertUnsigned(m_Haus, DID_MittlRaumTemp);
    m_nGewinnIntern = WertUnsigned(m_Haus, DID_GewinnIntern);
    m_nGewinnSolar = WertUnsigned(m_Haus, DID_GewinnSolar);
    m_nHeizGrenz = WertUnsigned(m_Haus, DID_HeizGrenzTemp);
    m_nMRU = WertUnsigned(m_Haus, DID_MRU);
    m_fNAT = WertFloat(m_Haus.get(DID_NAT));
    // These two values have no field on the page. They are kept as members because GetPageDaten
    // writes them back with the rest.
    m_fWLF = WertFloat(m_Haus.get(DID_WLF));
    m_fSNK = WertFloat(m_Haus.get(DID_SNK));
    m_strKlimaort = m_Haus.get(DID_Klimaort).GetStringVal();
    // In the wizard the filling itself is reported as a change, since a new project has to take
    // over the preset values even if the user types nothing.
    if (m_bWizard)
        Geaendert();
    // The flow temperature as loaded; SaveModifiedData compares with it to see whether the solar
    // heating needs a hint.
    m_nVorlaufGemerkt = VorlaufGanz();
    if (hasWindow())
        Zeige();
}

bool CHausPage::OnInitDialog()
{
    // The flag is set for the whole initialisation and gets its former value back on leaving,
    // after an exception too.
    QScopedValueRollback<bool> laden(m_bLaden, true);
    try {
        CKvxDatenPage::OnInitDialog();
        item<CFloatEdit>(IDC_JAHRESENERGIE)->m_nDecimals = 0;
        // A page the sheet shows before its records are loaded is filled when they are.
        if (!m_Haus.IsEmpty())
            FillPageDaten(false);
        UpdateData(false);
        UpdateSaveButton();
        ShowSheetButtons(fw::ID_HELP);
    } catch (const fw::UserException&) {
        // A page that could not be filled still opens, but without the sheet's buttons.
        HideSheetButtons(fw::ID_HELP);
    }
    return true;
}

void CHausPage::OnUpdatePageDaten(TUpdateHint hint)
{
    // Unsaved input stays until the user saves or gives it up.
    if (hint == TUpdateHint::Haus && !IsModified())
        FillPageDaten(false);
}

// Reads the chosen values of a location into the house record. The members are not touched, so the
// caller has to copy them over, as PruefeKlimaort does.
void CHausPage::LeseOrtswerte(const CTsmString& ort, bool nat, bool wlf, bool snk)
{
    auto& orte = CTsmdatenProvider2::get();
    if (nat)
        m_Haus.get(DID_NAT) = WertFloat(orte.getNormAussenTemp(ort));
    if (wlf)
        m_Haus.get(DID_WLF) = WertFloat(orte.getStandortWLF(ort));
    if (snk)
        m_Haus.get(DID_SNK) = WertFloat(orte.getStandortSNK(ort));
}

// Completes a record without a usable climate in two stages. An empty location is replaced by the
// default from the options, with all three of its values. After that each value above 999 is read
// again for the location by itself: with -12, 1000 and 5, just the second is fetched and the
// others stay. The record changes in memory only; nothing is saved here.
void CHausPage::PruefeKlimaort()
{
    bool geaendert = false;
    CTsmwert& klimaort = m_Haus.get(DID_Klimaort);
    if (klimaort.GetStringVal().isEmpty()) {
        CTsmString ort;
        GetOptionsManager()->GetStringOption(OPT_DefKlimaort, ort);
        klimaort.setDefault(CTsmVariant(ort));
        klimaort.init(CTsmVariant(ort));
        LeseOrtswerte(ort, true, true, true);
        m_strKlimaort = ort;
        geaendert = true;
    }
    const bool nat = !Gegeben(WertFloat(m_Haus.get(DID_NAT)));
    const bool wlf = !Gegeben(WertFloat(m_Haus.get(DID_WLF)));
    const bool snk = !Gegeben(WertFloat(m_Haus.get(DID_SNK)));
    if (nat || wlf || snk) {
        LeseOrtswerte(klimaort.GetStringVal(), nat, wlf, snk);
        geaendert = true;
    }
    // The members must follow the record. Otherwise the next GetPageDaten would write the old
    // values over those just read.
    if (geaendert) {
        m_fNAT = WertFloat(m_Haus.get(DID_NAT));
        m_fWLF = WertFloat(m_Haus.get(DID_WLF));
        m_fSNK = WertFloat(m_Haus.get(DID_SNK));
        if (hasWindow())
            Zeige();
    }
}

// A failure while completing the climate data is swallowed, so the page still becomes active with
// the values it has.
bool CHausPage::OnSetActive()
{
    const bool ergebnis = CKvxDatenPage::OnSetActive();
    try {
        if (!m_Haus.IsEmpty())
            PruefeKlimaort();
    } catch (const fw::UserException&) {
    }
    if (m_bWizard) {
        // Posted to the event loop so that the buttons are set once the page change has run
        // through. The sheet is the context object of the timer: if it is destroyed first, the
        // call is dropped. While this page is active the wizard offers Next but not Back.
        if (fw::PropertySheet* wizard = sheet())
            QTimer::singleShot(0, wizard, [wizard] {
                fw::guard([wizard] { wizard->SetWizardButtons(fw::PropertySheet::PSWIZB_NEXT); });
            });
    }
    return ergebnis;
}

bool CHausPage::OnKillActive()
{
    // Gives the wizard its Back button again for the page that follows, delayed in the same way as
    // in OnSetActive.
    if (m_bWizard) {
        if (fw::PropertySheet* wizard = sheet())
            QTimer::singleShot(0, wizard, [wizard] {
                fw::guard([wizard] {
                    wizard->SetWizardButtons(fw::PropertySheet::PSWIZB_BACK | fw::PropertySheet::PSWIZB_NEXT);
                });
            });
    }
    return CKvxDatenPage::OnKillActive();
}

// Giving up the wizard also resets the project data in the document; outside the wizard the sheet
// is just closed.
void CHausPage::OnCancel()
{
    if (m_bWizard && m_pDoc)
        m_pDoc->ResetProjektDaten();
    CloseSheet();
}

// The counterpart of FillPageDaten: writes the members into the given list, which is the house
// record when saving and a temporary copy when calculating. The members must be current, so
// callers run UpdateData(true) first.
void CHausPage::GetPageDaten(CTsmwerteListe& liste, const CTsmString& klimaort)
{
    liste.get(DID_NormwaermeBedarf) = m_fNormwaerme;
    liste.get(DID_HeizVorlauf) = m_fVorlauf;
    liste.get(DID_HeizRuecklauf) = m_fRuecklauf;
    liste.get(DID_FussbodenHeiz) = m_nFB == 1;
    liste.get(DID_RadiatorenHeiz) = m_nRA == 1;
    liste.get(DID_Wandheizung) = m_nWH == 1;
    // The casts give the record an unsigned int, the type FillPageDaten reads back with
    // WertUnsigned.
    liste.get(DID_DeckungFB) = static_cast<unsigned int>(m_nDeckungFB);
    liste.get(DID_DeckungRA) = static_cast<unsigned int>(m_nDeckungRA);
    liste.get(DID_DeckungWH) = static_cast<unsigned int>(m_nDeckungWH);
    liste.get(DID_ExponentFB) = m_fExpFB;
    liste.get(DID_ExponentRA) = m_fExpRA;
    liste.get(DID_ExponentWH) = m_fExpWH;
    liste.get(DID_MittlRaumTemp) = static_cast<unsigned int>(m_nRaumTemp);
    liste.get(DID_NAT) = m_fNAT;
    liste.get(DID_WLF) = m_fWLF;
    liste.get(DID_SNK) = m_fSNK;
    liste.get(DID_GewinnIntern) = static_cast<unsigned int>(m_nGewinnIntern);
    liste.get(DID_GewinnSolar) = static_cast<unsigned int>(m_nGewinnSolar);
    liste.get(DID_HeizGrenzTemp) = static_cast<unsigned int>(m_nHeizGrenz);
    liste.get(DID_MRU) = static_cast<unsigned int>(m_nMRU);
    liste.get(DID_Klimaort) = klimaort;
    auto& orte = CTsmdatenProvider2::get();
    // Weather and sun location are derived from the climate location and stored with it, so the
    // three cannot drift apart when another location is picked.
    liste.get(DID_Wetterort) = orte.getWetterort(klimaort);
    liste.get(DID_Sonnenort) = orte.getSonnenort(klimaort);
}

// The new location waits in the members until the page is saved; cancelling the picker changes
// nothing.
void CHausPage::OnKlimaort()
{
    CKlimaDlg2 picker(1, this);
    picker.SetOrt(CTsmString(m_strKlimaort));
    if (picker.DoModal() != fw::IDOK)
        return;
    // A refused field keeps the page as it was, the location too.
    if (!UpdateData(true))
        return;
    m_strKlimaort = picker.m_strOrt;
    const CTsmString ort(m_strKlimaort);
    auto& orte = CTsmdatenProvider2::get();
    // The picked location brings its own design temperature, which replaces one typed by hand.
    m_fNAT = WertFloat(orte.getNormAussenTemp(ort));
    m_fWLF = WertFloat(orte.getStandortWLF(ort));
    m_fSNK = WertFloat(orte.getStandortSNK(ort));
    Geaendert();
    Zeige();
}

// Builds a house for calculation from the record with the page's current input on top. The page
// values have to come after the copy, or the stored ones would win. m_Haus itself stays unchanged,
// so a calculation does not save anything by the way.
void CHausPage::ErzeugeHaus(CTsmwerteListe& liste, CHaus2& haus)
{
    liste.setName(m_Haus.getName());
    liste.copy(m_Haus);
    GetPageDaten(liste, CTsmString(m_strKlimaort));
    haus.init(liste);
}

// Works back from the yearly energy to the heat load, using the temperatures, gains and climate on
// the page as they stand, saved or not.
void CHausPage::OnUmrechnen()
{
    if (!UpdateData(true))
        return;
    CTsmwerteListe liste;
    CHaus2 haus;
    ErzeugeHaus(liste, haus);
    {
        // The block ends the wait cursor with the calculation, before the result is shown.
        fw::WaitCursor warten;
        m_fNormwaerme = haus.BerechneNormwaermeBedarf(m_fJahresEnergie);
    }
    Zeige();
    Geaendert();
}

// Estimates the heat load in a dialog, provided the project may be changed. The result passes
// through text with one decimal: 7.46 reaches the field as 7.5, and the later calculations use
// that 7.5 as well.
void CHausPage::OnUeberschlaegig()
{
    if (!m_pDoc || !m_pDoc->GetProjekt().IstAenderbar(true))
        return;
    if (!UpdateData(true))
        return;
    CTsmwerteListe liste;
    CHaus2 haus;
    ErzeugeHaus(liste, haus);
    CDlgHeizlast dlg(0, m_pDoc, this, &haus);
    // Starting values that the dialog shows and the user can overwrite; they must be set before
    // DoModal.
    dlg.m_nFlaeche = 150;
    dlg.m_nSpezLast = 50;
    if (dlg.DoModal() != fw::IDOK)
        return;
    // The field takes the result as the dialog shows it, to one decimal.
    m_fNormwaerme =
        static_cast<float>(fw::toDouble(fw::format(u"%.1f", static_cast<double>(dlg.m_fErgebnis))));
    Geaendert();
    Zeige();
}

// Without a configured program the user gets a message and then the options command, where the
// path can be entered. A failing start is reported with the path.
void CHausPage::OnExternesProgramm()
{
    CTsmString pfad;
    GetOptionsManager()->GetStringOption(OPT_RoderaProg, pfad);
    if (pfad.isEmpty()) {
        MsgBox(txt::NoCalculationProgram, txt::ProductName, fw::MB_ICONINFORMATION);
        fw::CommandRegistry::instance().post(ID_OPTIONEN);
        return;
    }
    try {
        StarteProgramm(pfad);
    } catch (const std::exception&) {
        FehlerMsg(txt::ProgramExecutionError, pfad);
    }
}

// Checks the flow temperature against the return temperature and against what the heat pump can
// reach. It gives no result: a violation throws, which SaveModifiedData turns into a refused save.
void CHausPage::CheckVorlaufTemp()
{
    // The flow must lie at least 2.9 above the return. With a flow of 35 a return of 32 passes, as
    // 32.1 is not below it, while 32.5 is refused.
    if (m_fVorlauf - 2.9f < m_fRuecklauf)
        ThrowFehler(txt::ReturnBelowFlow);
    // Without a document, or in its m_bDimModus, there is no heat pump limit to test.
    if (!m_pDoc || m_pDoc->m_bDimModus)
        return;
    int maxVorlauf = 0;
    try {
        CKombiWQuelle2& kombi = m_pDoc->GetKombiWQuelle();
        // In monoenergetic and bivalent operation a second heat source helps out, so the heat
        // pump's own maximum is no limit for the flow.
        if (kombi.istInitialisiert() && (kombi.IstMonoEnergetisch() || kombi.IstBiValent()))
            return;
        CWPumpe2* wp = m_pDoc->GetWPumpe();
        if (!wp->istInitialisiert())
            return;
        maxVorlauf = Ganz(wp->getMVT(m_pDoc->GetAuslegungsQuellTemp()));
    } catch (const fw::UserException&) {
        ThrowFehler(txt::TestNotDone, u"HausPage::CheckVorlaufTemp");
    }
    // Half a degree of tolerance: with a maximum of 55 a flow of 55.5 passes and 55.6 is refused.
    // The test stands outside the try block, so that its message is not replaced by the one for a
    // test that could not be done.
    if (static_cast<float>(maxVorlauf) + 0.5f < m_fVorlauf) {
        CTsmString text;
        text.Format(txt::FlowAboveHeatPumpMax, static_cast<unsigned int>(std::max(maxVorlauf, 0)));
        ThrowFehlerText(text);
    }
}

// Runs in a fixed order: read the fields, check them, ask for the change of the component, and
// only then write to the records. A refused check therefore leaves the record untouched, and the
// page stays modified with the input in place. An unmodified page counts as saved.
bool CHausPage::SaveModifiedData()
{
    if (!IsModified())
        return true;
    if (!UpdateData(true))
        return false;
    try {
        // Only ticked kinds of heating count. Shares of 60 and 40 with a third of 30 unticked make
        // 100 and pass; with nothing ticked the sum is 0 and the save is refused.
        const uint32_t summe = (m_nFB == 1 ? m_nDeckungFB : 0u) + (m_nRA == 1 ? m_nDeckungRA : 0u) +
                               (m_nWH == 1 ? m_nDeckungWH : 0u);
        if (summe != 100) {
            MsgBox(txt::SupplySharesNot100, txt::BuildingData, fw::MB_ICONINFORMATION);
            return false;
        }
        CheckVorlaufTemp();
        const int vorlauf = VorlaufGanz();
        if (!(m_pDoc && m_pDoc->m_bDimModus)) {
            const int mru = static_cast<int>(m_nMRU);
            // The minimum return temperature may equal the room temperature but must stay below
            // the flow: with a room at 20 and a flow of 35, the values 20 to 34 pass.
            if (!(static_cast<int>(m_nRaumTemp) <= mru && mru < vorlauf)) {
                MsgBox(txt::MinReturnTemperatureRange, txt::BuildingData, fw::MB_ICONINFORMATION);
                return false;
            }
        }
        const CTsmString ort(m_strKlimaort);
        if (!IstOrtGesetzt(ort)) {
            MsgBox(txt::NoMonthlyTemperatures, txt::BuildingData, fw::MB_ICONINFORMATION);
            return false;
        }
        const CTsmString haus = m_Haus.getName();
        // The last point at which the save can be refused before the evaluations are invalidated
        // and the record takes the input.
        if (!ChangeBiboKomponente(0, haus))
            return false;
        CAuswertManager::SetAlleUngueltig();

        GetPageDaten(m_Haus, ort);
        // The heat source takes its ground location from the climate location, so it changes with
        // the house and is saved along with it.
        if (!m_WQuelle.IsEmpty())
            m_WQuelle.get(DID_WQuelleOrt) = CTsmdatenProvider2::get().getBodenort(ort);
        if (ISolar::IstGeladen()) {
            const CTsmString solar = m_Projekt.get(DID_Solar).GetStringVal();
            if (solar.isEmpty())
                ThrowFehler(0);
            // The solar heating gets the flow temperature as its target too. The last argument
            // follows the same condition as the saving below: true outside the wizard.
            ISolar::set(solar, DID_SolSollTempH, CTsmVariant(static_cast<unsigned int>(std::max(vorlauf, 0))),
                        !m_bWizard);
            // The hint appears only for a real change of the flow in a project with solar heating,
            // for example from 45 to 50; saving other fields does not bring it up.
            if (WertGesetzt(m_Haus.get(DID_ProjMitSolar)) && vorlauf != m_nVorlaufGemerkt && !m_bWizard)
                MsgBox(txt::CheckSolarHeatingFeed, txt::BuildingData, fw::MB_ICONINFORMATION);
        }
        m_Haus.trace(u"Haus-Daten HausPage");
        if (!m_WQuelle.IsEmpty())
            m_WQuelle.trace(u"WQ-Daten HausPage");
        // In the wizard the page changes the records in memory and leaves them unsaved.
        if (!m_bWizard) {
            auto& provider = CTsmdatenProvider::get();
            provider.save(m_Haus, 1);
            if (!m_WQuelle.IsEmpty())
                provider.save(m_WQuelle, 1);
        }
        // The new flow temperature becomes the base for the next comparison, so the same change is
        // not pointed out twice.
        m_nVorlaufGemerkt = vorlauf;
        // Cleared before the change is announced, because OnUpdatePageDaten refills the page only
        // when it is unmodified.
        m_bModified = false;
        UpdateSaveButton();
        GetSheet()->RecalcTarifVerteilung(DPID_PROJEKT);
        KomponenteGeaendert(TUpdateHint::Haus, &haus);
        return true;
    } catch (const fw::UserException&) {
        // Reached by the errors of CheckVorlaufTemp as well; the caller learns just that the page
        // was not saved.
        return false;
    }
}
