/*
 * Edits an electricity tariff: day and night periods with their prices, blocked hours, and four
 * further prices that either follow the heat pump's price or have a value of their own.
 * FillPageDaten takes the record into the members, Austausch moves them to and from the controls,
 * and SaveModifiedData checks them and writes them back. The click handlers update the affected
 * members at once, because the enabling of the fields and SpiegelePreise depend on them. A
 * mirrored price exists only as text in its field; the group's own price stays untouched in its
 * member.
 */
#include "tarifpage.h"

#include "tarifzeiten.h"

#include <app/controls/floatedit.h>
#include <app/controls/spinbutton.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/models/tarif2.h>
#include <app/services/fehler.h>
#include <app/services/updatehint.h>
#include <datalib/global.h>
#include <datalib/korvexlistid.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmstringarray.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
// Limit for the sum of both blocked times. Exactly 6 hours are accepted; SaveModifiedData asks
// above that.
constexpr float kMaxSperrSumme = 6.0f;
// The shortest period in hours that is saved without a question; 8 itself passes.
constexpr unsigned int kMinDauer = 8;

constexpr int kPreisEdits[] = {CTarifPage::IDC_PREIS1, CTarifPage::IDC_PREIS2, CTarifPage::IDC_PREIS3,
                               CTarifPage::IDC_PREIS4, CTarifPage::IDC_PREIS5, CTarifPage::IDC_PREIS6};
constexpr int kEinheiten[] = {CTarifPage::IDC_EINHEIT1, CTarifPage::IDC_EINHEIT2, CTarifPage::IDC_EINHEIT3,
                              CTarifPage::IDC_EINHEIT4, CTarifPage::IDC_EINHEIT5, CTarifPage::IDC_EINHEIT6};
constexpr int kSpins[] = {CTarifPage::IDC_SPIN_VON1, CTarifPage::IDC_SPIN_BIS1, CTarifPage::IDC_SPIN_VON2,
                          CTarifPage::IDC_SPIN_BIS2};

// Each price of its own: the group's first and second button and the price's edit.
struct Preisgruppe {
    int wieWP;
    int eigen;
    int preis;
};
// The index in this table, 0 to 3, is the group number that EigenerPreis and PreisWahl take and
// stands for prices 3 to 6. The three places must keep the same order. BuildControls puts the
// first three rows into one group box and the last into a box of its own.
constexpr Preisgruppe kPreisgruppen[] = {
    {CTarifPage::IDC_P3_WIE_WP, CTarifPage::IDC_P3_EIGEN, CTarifPage::IDC_PREIS3},
    {CTarifPage::IDC_P4_WIE_WP, CTarifPage::IDC_P4_EIGEN, CTarifPage::IDC_PREIS4},
    {CTarifPage::IDC_P5_WIE_WP, CTarifPage::IDC_P5_EIGEN, CTarifPage::IDC_PREIS5},
    {CTarifPage::IDC_P6_WIE_WP, CTarifPage::IDC_P6_EIGEN, CTarifPage::IDC_PREIS6},
};

// The ranges of the numeric fields and the labels that name them: the hours of a day, at most 10
// blocked hours a day, and no electricity dearer than 10 euros a kWh. The hours have names of their
// own: their row says only "Day" or "Night".
constexpr double kMaxPreis = 1000.0;
// A row can also name the field's label, its group box and its unit. Price 6 has 0 for the label
// because its group contains none; the hours get their names from kStundenNamen.
constexpr fw::FieldRange kBereiche[] = {
    {CTarifPage::IDC_VON1, 0.0, 23.0},
    {CTarifPage::IDC_BIS1, 0.0, 23.0},
    {CTarifPage::IDC_PREIS1, 0.0, kMaxPreis, CTarifPage::IDC_TAG, CTarifPage::IDC_GRUPPE_TARIFE,
     CTarifPage::IDC_EINHEIT1},
    {CTarifPage::IDC_VON2, 0.0, 23.0},
    {CTarifPage::IDC_BIS2, 0.0, 23.0},
    {CTarifPage::IDC_PREIS2, 0.0, kMaxPreis, CTarifPage::IDC_NACHT, CTarifPage::IDC_GRUPPE_TARIFE,
     CTarifPage::IDC_EINHEIT2},
    {CTarifPage::IDC_SPERR1, 0.0, 10.0, CTarifPage::IDC_TEXT_SPERR1, CTarifPage::IDC_GRUPPE_SPERRZEIT,
     CTarifPage::IDC_STD1},
    {CTarifPage::IDC_SPERR2, 0.0, 10.0, CTarifPage::IDC_TEXT_SPERR2, CTarifPage::IDC_GRUPPE_SPERRZEIT,
     CTarifPage::IDC_STD2},
    {CTarifPage::IDC_PREIS3, 0.0, kMaxPreis, CTarifPage::IDC_TEXT_P3, CTarifPage::IDC_GRUPPE_HEIZSTAB,
     CTarifPage::IDC_EINHEIT3},
    {CTarifPage::IDC_PREIS4, 0.0, kMaxPreis, CTarifPage::IDC_TEXT_P4, CTarifPage::IDC_GRUPPE_HEIZSTAB,
     CTarifPage::IDC_EINHEIT4},
    {CTarifPage::IDC_PREIS5, 0.0, kMaxPreis, CTarifPage::IDC_TEXT_P5, CTarifPage::IDC_GRUPPE_HEIZSTAB,
     CTarifPage::IDC_EINHEIT5},
    {CTarifPage::IDC_PREIS6, 0.0, kMaxPreis, 0, CTarifPage::IDC_GRUPPE_P6, CTarifPage::IDC_EINHEIT6},
};
constexpr struct {
    int feld;
    unsigned int name;
} kStundenNamen[] = {
    {CTarifPage::IDC_VON1, txt::DayTariffFrom},
    {CTarifPage::IDC_BIS1, txt::DayTariffUntil},
    {CTarifPage::IDC_VON2, txt::NightTariffFrom},
    {CTarifPage::IDC_BIS2, txt::NightTariffUntil},
};

} // namespace

CTarifPage::CTarifPage(bool wizard)
    : CStammdatenPage(IDD, wizard, txt::TariffData, txt::SaveChangedTariff, IDC_AUSWAHL,
                      QStringLiteral("datentrf"))
{
}

void CTarifPage::BuildControls()
{
    setFieldRanges(kBereiche);
    for (const auto& stunde : kStundenNamen)
        setFieldName(stunde.feld, CTsmString::languageText(stunde.name));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(addLabel(IDC_TEXT_AUSWAHL));
    QComboBox* auswahl = addComboBox(IDC_AUSWAHL);
    auswahl->setMinimumWidth(260);
    kopf->addWidget(auswahl, 1);
    layout->addLayout(kopf);

    // An hour field with its spin button, set without a gap so that they look like one control.
    // InitSeite gives the spin buttons their range.
    const auto stunde = [this](int id, int spinId) {
        QLineEdit* edit = addEdit(id);
        edit->setMaximumWidth(40);
        auto* spin = add(spinId, new CSpinButton);
        spin->SetBuddy(edit);
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(edit);
        box->addWidget(spin);
        return box;
    };
    // Also makes the two fields for blocked hours, so InitSeite can set the decimals of both kinds
    // through CFloatEdit.
    const auto preis = [this](int id) {
        auto* edit = add(id, new CFloatEdit);
        edit->setMaximumWidth(80);
        return edit;
    };

    QGroupBox* tarife = addGroupBox(IDC_GRUPPE_TARIFE);
    auto* gt = new QGridLayout(tarife);
    struct TarifZeile {
        int check, von, spinVon, bis, textBis, spinBis, uhr, preis, einheit;
    };
    const TarifZeile zeilen[] = {
        {IDC_TAG, IDC_VON1, IDC_SPIN_VON1, IDC_BIS1, IDC_TEXT_BIS1, IDC_SPIN_BIS1, IDC_TEXT_UHR1, IDC_PREIS1,
         IDC_EINHEIT1},
        {IDC_NACHT, IDC_VON2, IDC_SPIN_VON2, IDC_BIS2, IDC_TEXT_BIS2, IDC_SPIN_BIS2, IDC_TEXT_UHR2,
         IDC_PREIS2, IDC_EINHEIT2},
    };
    for (int r = 0; r < 2; ++r) {
        const TarifZeile& z = zeilen[r];
        gt->addWidget(addCheckBox(z.check), r, 0);
        gt->addLayout(stunde(z.von, z.spinVon), r, 1);
        gt->addWidget(addLabel(z.textBis), r, 2);
        gt->addLayout(stunde(z.bis, z.spinBis), r, 3);
        gt->addWidget(addLabel(z.uhr), r, 4);
        gt->addWidget(preis(z.preis), r, 5);
        gt->addWidget(addLabel(z.einheit), r, 6);
    }
    // The button lies below both tariff rows across their seven columns; UpdateTarifFelder keeps
    // it hidden.
    gt->addWidget(addButton(IDC_MONATE), 2, 0, 1, 7);
    // Column 7 holds no control and takes the spare width, which keeps the fields together on the
    // left.
    gt->setColumnStretch(7, 1);
    layout->addWidget(tarife);

    QGroupBox* sperrzeit = addGroupBox(IDC_GRUPPE_SPERRZEIT);
    auto* gs = new QGridLayout(sperrzeit);
    gs->addWidget(addLabel(IDC_TEXT_SPERR1), 0, 0);
    gs->addWidget(preis(IDC_SPERR1), 0, 1);
    gs->addWidget(addLabel(IDC_STD1), 0, 2);
    // The second argument is the first button of the group. Austausch exchanges the group under
    // that same id, with 0 for this button and 1 for the next.
    gs->addWidget(addRadioButton(IDC_WOCHENENDE_GLEICH, IDC_WOCHENENDE_GLEICH), 0, 3);
    gs->addWidget(addLabel(IDC_TEXT_SPERR2), 1, 0);
    gs->addWidget(preis(IDC_SPERR2), 1, 1);
    gs->addWidget(addLabel(IDC_STD2), 1, 2);
    gs->addWidget(addRadioButton(IDC_WOCHENENDE_FREI, IDC_WOCHENENDE_GLEICH), 1, 3);
    gs->setColumnStretch(4, 1);
    layout->addWidget(sperrzeit);

    QGroupBox* heizstab = addGroupBox(IDC_GRUPPE_HEIZSTAB);
    auto* gh = new QGridLayout(heizstab);
    const int texte[] = {IDC_TEXT_P3, IDC_TEXT_P4, IDC_TEXT_P5};
    const int einheiten[] = {IDC_EINHEIT3, IDC_EINHEIT4, IDC_EINHEIT5};
    for (int r = 0; r < 3; ++r) {
        const Preisgruppe& g = kPreisgruppen[r];
        gh->addWidget(addLabel(texte[r]), r, 0);
        gh->addWidget(addRadioButton(g.wieWP, g.wieWP), r, 1);
        gh->addWidget(addRadioButton(g.eigen, g.wieWP), r, 2);
        gh->addWidget(preis(g.preis), r, 3);
        gh->addWidget(addLabel(einheiten[r]), r, 4);
    }
    gh->setColumnStretch(5, 1);
    layout->addWidget(heizstab);

    QGroupBox* pumpen = addGroupBox(IDC_GRUPPE_P6);
    auto* gp = new QGridLayout(pumpen);
    const Preisgruppe& p6 = kPreisgruppen[3];
    gp->addWidget(addRadioButton(p6.wieWP, p6.wieWP), 0, 0);
    gp->addWidget(addRadioButton(p6.eigen, p6.wieWP), 0, 1);
    gp->addWidget(preis(p6.preis), 0, 2);
    gp->addWidget(addLabel(IDC_EINHEIT6), 0, 3);
    gp->setColumnStretch(4, 1);
    layout->addWidget(pumpen);
    layout->addStretch();

    auto* knoepfe = addButtonRow({fw::IDOK, fw::IDCANCEL, fw::ID_HELP});
    layout->addLayout(knoepfe);

    // The handlers are connected after the controls have been created, since they look the
    // controls up by id.
    VerbindeKnoepfe();
    onClicked(IDC_TAG, [this] { OnTarifKlick(); });
    onClicked(IDC_NACHT, [this] { OnTarifKlick(); });
    for (int id : {IDC_VON1, IDC_VON2, IDC_BIS1, IDC_BIS2, IDC_PREIS1, IDC_PREIS2, IDC_PREIS3, IDC_PREIS4,
                   IDC_PREIS5, IDC_PREIS6, IDC_SPERR1, IDC_SPERR2})
        onEditChange(id, [this] { OnDatenGeaendert(); });
    // Prices 1 and 2 get this handler in addition to the one above, because a group that follows
    // the heat pump's price must show a new value while it is being typed.
    for (int id : {IDC_PREIS1, IDC_PREIS2})
        onEditChange(id, [this] { SpiegelePreise(); });
    onClicked(IDC_WOCHENENDE_GLEICH, [this] { OnDatenGeaendert(); });
    onClicked(IDC_WOCHENENDE_FREI, [this] { OnDatenGeaendert(); });
    // A click on any of the eight buttons runs the same handler, which reads the state of the four
    // groups again and so need not know the button.
    for (const Preisgruppe& g : kPreisgruppen) {
        onClicked(g.wieWP, [this] { OnPreisWahl(); });
        onClicked(g.eigen, [this] { OnPreisWahl(); });
    }
}

void CTarifPage::InitSeite()
{
    // The decimals are set before the first values are shown: one place for hours, three for
    // prices.
    item<CFloatEdit>(IDC_SPERR1)->m_nDecimals = 1;
    item<CFloatEdit>(IDC_SPERR2)->m_nDecimals = 1;
    for (int id : kPreisEdits)
        item<CFloatEdit>(id)->m_nDecimals = 3;
    SetzeEinheiten();
    // The box is filled before the values are shown, because Austausch also selects the tariff's
    // name in it and needs the entry to be there.
    FuelleAuswahl();
    FillPageDaten(false);
    // The same limits as in kBereiche, so the arrows cannot leave the range that typed hours must
    // keep.
    for (int id : kSpins)
        item<CSpinButton>(id)->SetRange(0, 23);
    UpdateFelder();
    UpdateSaveButton();
    ShowSheetButtons(fw::ID_HELP);
    ZeigeWerte();
    setWindowTitle(CTsmString::languageText(txt::TariffListEntry));
    // The units are not in this list, since SetzeEinheiten sets them from the options. The second
    // button of a price group is missing too; the price field stands next to it.
    Beschrifte({
        {IDC_TEXT_AUSWAHL, txt::SelectTariff}, // "Select tariff"
        {IDC_GRUPPE_TARIFE, txt::TariffPeriodsRatesHeat,
         true},                                  // "Tariff periods and rates for heat pump electricity"
        {IDC_TAG, txt::Day},                     // "Day"
        {IDC_TEXT_BIS1, txt::To},                // "to"
        {IDC_TEXT_UHR1, txt::OClock},            // "o'clock"
        {IDC_NACHT, txt::Night},                 // "Night"
        {IDC_TEXT_BIS2, txt::To2},               // "to"
        {IDC_TEXT_UHR2, txt::OClock2},           // "o'clock"
        {IDC_MONATE, txt::SetMonthsWhenDaytime}, // "Set months when daytime tariff is available"
        {IDC_GRUPPE_HEIZSTAB, txt::RatesElectricHeatingElements,
         true},                                     // "Rates for electric heating elements"
        {IDC_TEXT_P3, txt::MonoenergeticOperation}, // "Monoenergetic operation"
        {IDC_P3_WIE_WP, txt::SameHeatPump},         // "Same as heat pump"
        {IDC_TEXT_P4, txt::PostHeatingHotWater},    // "Post heating of hot water"
        {IDC_P4_WIE_WP, txt::SameHeatPump2},
        {IDC_TEXT_P5, txt::DefrostingAirWaterHeat}, // "Defrosting of air/water heat pump"
        {IDC_P5_WIE_WP, txt::SameHeatPump3},
        {IDC_GRUPPE_P6, txt::RateCirculationPumpsHeating,
         true}, // "Rate for circulation pumps (heating, hot-water and solar)"
        {IDC_P6_WIE_WP, txt::SameHeatPump4},
        {IDC_GRUPPE_SPERRZEIT, txt::ShutOffTimesWorkdays, true}, // "Shut off times on workdays"
        {IDC_TEXT_SPERR1, txt::WhileDaytimeTariff},              // "While daytime tariff"
        {IDC_STD1, txt::Hrs},                                    // "hrs."
        {IDC_TEXT_SPERR2, txt::WhileNighttimeTariff},            // "While nighttime tariff"
        {IDC_STD2, txt::Hrs2},                                   // "hrs."
        {IDC_WOCHENENDE_GLEICH, txt::SameTimesWeekends},         // "Same times on weekends"
        {IDC_WOCHENENDE_FREI, txt::WeekendWithoutShutOff},       // "Weekend without shut off times"
        {fw::IDOK, txt::Save},                                   // "Save"
        {fw::IDCANCEL, txt::Close},                              // "Close"
        {fw::ID_HELP, txt::Help},                                // "Help"
    });
}

void CTarifPage::Austausch(fw::DataExchange& dx)
{
    fw::ddxCBStringExact(dx, IDC_AUSWAHL, m_strAuswahl);
    fw::ddxCheck(dx, IDC_TAG, m_nTarif1);
    fw::ddxText(dx, IDC_VON1, m_nVon1);
    fw::ddxText(dx, IDC_BIS1, m_nBis1);
    fw::ddxText(dx, IDC_PREIS1, m_fPreis1);
    fw::ddxCheck(dx, IDC_NACHT, m_nTarif2);
    fw::ddxText(dx, IDC_VON2, m_nVon2);
    fw::ddxText(dx, IDC_BIS2, m_nBis2);
    fw::ddxText(dx, IDC_PREIS2, m_fPreis2);
    fw::ddxText(dx, IDC_SPERR1, m_fSperrZ1);
    fw::ddxText(dx, IDC_SPERR2, m_fSperrZ2);
    fw::ddxRadio(dx, IDC_WOCHENENDE_GLEICH, m_nWochenende);
    // The choice is exchanged before the price because the condition below needs its new value.
    // With an own price of 25 and a heat pump price of 30, a group set to follow shows 30; reading
    // that field when saving would replace the 25, so it is skipped.
    for (int i = 0; i < 4; ++i) {
        fw::ddxRadio(dx, kPreisgruppen[i].wieWP, PreisWahl(i));
        // A price shown as the heat pump's is not the group's own.
        if (!dx.m_bSaveAndValidate || PreisWahl(i) != 0)
            fw::ddxText(dx, kPreisgruppen[i].preis, EigenerPreis(i));
    }
    // The loop has just shown the own prices in the four fields; the groups that follow the heat
    // pump now get its price instead.
    if (!dx.m_bSaveAndValidate)
        SpiegelePreise();
}

// Returns a reference, so that Austausch can read and write the member through it. The index must
// be 0 to 3; it is not checked.
float& CTarifPage::EigenerPreis(int gruppe)
{
    float* preise[] = {&m_fPreis3, &m_fPreis4, &m_fPreis5, &m_fPreis6};
    return *preise[gruppe];
}

// The choice of a price group as the index of its button: 0 follows the heat pump, 1 has its own
// price, -1 means no button is set. The index must be 0 to 3 here as well.
int& CTarifPage::PreisWahl(int gruppe)
{
    int* wahl[] = {&m_nP3, &m_nP4, &m_nP5, &m_nP6};
    return *wahl[gruppe];
}

void CTarifPage::SpiegelePreise()
{
    if (!hasWindow())
        return;
    const QScopedValueRollback<bool> zeigt(m_bZeigt, true);
    // The text comes from the control and not from a member, so it is current during typing. The
    // day price has precedence: with day at 30 and night at 22 the groups show 30 while the day
    // tariff is checked, and 22 when only the night tariff is.
    const QString wp = itemText(item<QCheckBox>(IDC_TAG)->isChecked() ? IDC_PREIS1 : IDC_PREIS2);
    for (int i = 0; i < 4; ++i)
        if (PreisWahl(i) == 0 && itemText(kPreisgruppen[i].preis) != wp)
            setItemText(kPreisgruppen[i].preis, wp);
}

void CTarifPage::FillPageDaten(bool)
{
    m_nTarif1 = m_werte.get(DID_Tarif1).GetBoolVal() ? 1 : 0;
    m_nTarif2 = m_werte.get(DID_Tarif2).GetBoolVal() ? 1 : 0;
    m_nBis1 = m_werte.get(DID_Bis1).GetUIntVal();
    m_nBis2 = m_werte.get(DID_Bis2).GetUIntVal();
    m_fSperrZ1 = m_werte.get(DID_SperrZ1).GetFloatVal();
    m_fSperrZ2 = m_werte.get(DID_SperrZ2).GetFloatVal();
    m_fPreis1 = m_werte.get(DID_Preis1).GetFloatVal();
    m_fPreis2 = m_werte.get(DID_Preis2).GetFloatVal();
    m_fPreis3 = m_werte.get(DID_Preis3).GetFloatVal();
    m_fPreis4 = m_werte.get(DID_Preis4).GetFloatVal();
    m_fPreis5 = m_werte.get(DID_Preis5).GetFloatVal();
    m_fPreis6 = m_werte.get(DID_Preis6).GetFloatVal();
    m_nVon1 = m_werte.get(DID_Von1).GetUIntVal();
    m_nVon2 = m_werte.get(DID_Von2).GetUIntVal();
    m_nWochenende = m_werte.get(DID_SZWoEnde).GetBoolVal() ? 1 : 0;
    // The stored flag and the button index run in opposite directions: true becomes 0, the first
    // button, and false becomes 1. Saving reverses this with a comparison to 0.
    m_nP3 = m_werte.get(DID_P3wieWP).GetBoolVal() ? 0 : 1;
    m_nP4 = m_werte.get(DID_P4wieWP).GetBoolVal() ? 0 : 1;
    m_nP5 = m_werte.get(DID_P5wieWP).GetBoolVal() ? 0 : 1;
    m_nP6 = m_werte.get(DID_P6wieWP).GetBoolVal() ? 0 : 1;
    // A record can be loaded before the controls exist; then just the members are filled.
    if (GetDlgItem(fw::IDOK))
        ZeigeWerte();
}

void CTarifPage::UpdateSaveButton()
{
    enableItem(fw::IDOK, m_bModified);
}

// Any answer other than Yes counts as a refusal, so the callers stop the save.
bool CTarifPage::Frage(unsigned int textId)
{
    return MsgBox(textId, m_nTitelID, fw::MB_YESNO | fw::MB_ICONQUESTION) == fw::IDYES;
}

// Returns true when nothing is left to save and false when the page must keep its input. The
// question about projects comes first, then the test whether the record may be changed. The values
// are read from the controls after that, and the plausibility questions follow because they test
// the members just read. Nothing is written before the last check has passed.
bool CTarifPage::SaveModifiedData()
{
    if (!IsModified())
        return true;
    // Projects that use the tariff change with it.
    CTsmString section, prefix, useKey;
    GetSectionAndKeys(LIST_TARIFE, section, prefix, useKey);
    CTsmString name = GetName(), ort;
    if (IGlobal::ValueIsUsed(useKey, name, ort, 0) &&
        MsgBox(txt::TariffChangeAffectsProjects, txt::ProductName, fw::MB_YESNO) == fw::IDNO)
        return false;
    // A protected record counts as done: its stored values have been shown again and the input is
    // dropped, so the caller may go on.
    if (NichtAenderbar())
        return true;
    if (!LiesEingaben())
        return false;
    const bool tag = m_nTarif1 == 1;
    const bool nacht = m_nTarif2 == 1;
    // Blocked times of 4 and 2.5 hours make 6.5 and lead to the question; 4 and 2 do not.
    if (m_fSperrZ1 + m_fSperrZ2 > kMaxSperrSumme && !Frage(txt::BlockingOverSixHours))
        return false;
    // A short period is a question the user may answer with Yes, and it is put just for a tariff
    // that is switched on.
    if (tag && TarifDauer(m_nVon1, m_nBis1) < kMinDauer && !Frage(txt::Tariff1UnderEightHours))
        return false;
    if (nacht && TarifDauer(m_nVon2, m_nBis2) < kMinDauer && !Frage(txt::Tariff2UnderEightHours))
        return false;
    // Unlike the questions above, this one leaves no choice: periods that do not cover the whole
    // day stop the save.
    if (!TarifeDeckenDenTag(tag, m_nVon1, m_nBis1, nacht, m_nVon2, m_nBis2)) {
        MsgBox(txt::TariffsNotWholeDay, m_nTitelID, fw::MB_ICONINFORMATION);
        return false;
    }
    // The design assistant keeps its changes out of the database.
    return SchreibeWerte(
        TUpdateHint::Tarif, u"Tarif-Daten TarifPage",
        [&] {
            // The counterpart of FillPageDaten, run by SchreibeWerte after the evaluations were
            // marked invalid. A new value needs a line here, in FillPageDaten and in Austausch, or
            // it would be lost on loading or saving.
            m_werte.get(DID_Tarif1) = tag;
            m_werte.get(DID_Tarif2) = nacht;
            m_werte.get(DID_Bis1) = m_nBis1;
            m_werte.get(DID_Bis2) = m_nBis2;
            m_werte.get(DID_Preis1) = m_fPreis1;
            m_werte.get(DID_Preis2) = m_fPreis2;
            m_werte.get(DID_Preis3) = m_fPreis3;
            m_werte.get(DID_Preis4) = m_fPreis4;
            m_werte.get(DID_Preis5) = m_fPreis5;
            m_werte.get(DID_Preis6) = m_fPreis6;
            m_werte.get(DID_Von1) = m_nVon1;
            m_werte.get(DID_Von2) = m_nVon2;
            m_werte.get(DID_SperrZ1) = m_fSperrZ1;
            m_werte.get(DID_SperrZ2) = m_fSperrZ2;
            // With no button set, -1, this writes false; the price flags below also become false
            // then, which loads again as a price of its own.
            m_werte.get(DID_SZWoEnde) = m_nWochenende > 0;
            m_werte.get(DID_P3wieWP) = m_nP3 == 0;
            m_werte.get(DID_P4wieWP) = m_nP4 == 0;
            m_werte.get(DID_P5wieWP) = m_nP5 == 0;
            m_werte.get(DID_P6wieWP) = m_nP6 == 0;
        },
        !m_bWizard);
}

bool CTarifPage::CheckBiboName(const CTsmString& name, bool silent)
{
    // In the design assistant a tariff of the program database is master data, which only the
    // maintenance changes.
    if (!m_bWizard || !IGlobal::IstBiboName(name) || GetApp()->IstWartungsModus())
        return CStammdatenPage::CheckBiboName(name, silent);
    if (!silent)
        MsgBox(txt::ProgramDatabaseComponent, m_nTitelID, fw::MB_ICONINFORMATION);
    return false;
}

// This variant gives the fixed title without the name of the selected tariff, which the variant of
// the base class appends.
void CTarifPage::GetPageTitle(CTsmString& title)
{
    title = CTsmString::languageText(txt::TariffData);
}

void CTarifPage::OnOptionenChanged(TUpdateHint hint)
{
    if (hint != TUpdateHint::OptionenAllgemein)
        return;
    SetzeEinheiten();
    if (hasWindow())
        ZeigeWerte();
}

void CTarifPage::Aktiviert(bool gefolgt)
{
    // A newly loaded tariff can have other periods and price choices, so the fields are enabled
    // anew. Without one, their state still fits.
    if (gefolgt)
        UpdateFelder();
}

void CTarifPage::LadeObjekt(const CTsmString& name)
{
    // The model is needed just for the load, in which the provider reads and tests the record; the
    // page goes on with the values in m_werte.
    CTarif2 tarif;
    LadeWerte(tarif, name);
}

void CTarifPage::DeleteTarif(const CTsmString& name)
{
    EntferneAusAuswahl(name, u"CTarifPage::DeleteTarif");
}

void CTarifPage::OnSelchangeAuswahl()
{
    // The old name is kept because m_strAuswahl takes the new one before the question about
    // unsaved changes. If CancelModifiedData returns false, the old name goes back into the member
    // and the box, and the loaded record stays.
    const CTsmString vorher = m_strAuswahl;
    m_strAuswahl = AuswahlText();
    if (!CancelModifiedData(m_bWizard)) {
        SetAuswahl(vorher);
        return;
    }
    Init(m_strAuswahl, CTsmString());
    // In the design assistant the choice is the project's tariff; the tariff's record, just
    // loaded, holds nothing to write.
    if (m_bWizard)
        GetSheet()->GetDokument()->SetProjektDaten(DID_Tarif, m_strAuswahl, true);
    // In the design assistant the project must have received the new name by now. Otherwise
    // FolgeProjekt, which runs in this call, could find the former tariff there and load it again
    // while the selection flag is clear.
    OnSetActive();
    // Called here as well, since Aktiviert updates the fields just when the project's tariff was
    // taken over.
    UpdateFelder();
}

CTsmStringArray CTarifPage::AuswahlNamen()
{
    CTsmStringArray namen;
    GetApp()->GetTarifListe(namen, 1);
    return namen;
}

CTsmString CTarifPage::ProjektObjekt(CKorvexDoc& doc)
{
    // An uninitialised tariff gives an empty name, at which FolgeProjekt leaves the page as it is.
    return doc.GetTarif().istInitialisiert() ? doc.GetTarif().getName() : CTsmString();
}

void CTarifPage::OnDatenGeaendert()
{
    // DatenGeaendert can put the members back into the controls, and their change handlers lead
    // here again. The flag ends such nested calls at once.
    if (m_nInAenderung)
        return;
    m_nInAenderung = 1;
    DatenGeaendert();
    m_nInAenderung = 0;
}

void CTarifPage::OnTarifKlick()
{
    // A refusal also sets the check boxes back to the stored state, as the click has already
    // changed them.
    if (!PruefeBearbeitbar())
        return;
    auto* tag = item<QCheckBox>(IDC_TAG);
    auto* nacht = item<QCheckBox>(IDC_NACHT);
    // Unchecking the last tariff switches on both: with only the day tariff set, a click on it
    // leaves day and night checked.
    if (!tag->isChecked() && !nacht->isChecked()) {
        MsgBox(txt::AtLeastOneTariff, m_nTitelID, fw::MB_ICONINFORMATION);
        tag->setChecked(true);
        nacht->setChecked(true);
    }
    // UpdateTarifFelder reads the members and not the boxes, so they are set first. The mirrored
    // prices follow because the heat pump's price may now come from the other tariff.
    m_nTarif1 = tag->isChecked() ? 1 : 0;
    m_nTarif2 = nacht->isChecked() ? 1 : 0;
    UpdateTarifFelder();
    SpiegelePreise();
    OnDatenGeaendert();
}

void CTarifPage::OnPreisWahl()
{
    if (!PruefeBearbeitbar())
        return;
    for (int i = 0; i < 4; ++i) {
        const Preisgruppe& g = kPreisgruppen[i];
        // The former choice is needed to recognise the change from following to an own price.
        // Groups the click did not concern keep their value and need no further step.
        const int vorher = PreisWahl(i);
        PreisWahl(i) = item<QRadioButton>(g.eigen)->isChecked()   ? 1
                       : item<QRadioButton>(g.wieWP)->isChecked() ? 0
                                                                  : -1;
        // Its own price again in place of the heat pump's.
        if (vorher == 0 && PreisWahl(i) == 1) {
            // The field still shows the heat pump's price. The group's own one is unharmed in its
            // member, since Austausch does not read a mirrored field, and is shown again: 25 in
            // place of 30, for example. The program sets this text, so it is not counted as input.
            const QScopedValueRollback<bool> zeigt(m_bZeigt, true);
            fw::DataExchange dx(*this, false);
            fw::ddxText(dx, g.preis, EigenerPreis(i));
        }
    }
    // Follows the loop because it needs the new choices: a group just switched to the heat pump's
    // price gets that text here.
    SpiegelePreise();
    OnDatenGeaendert();
    UpdatePreisFelder();
}

void CTarifPage::UpdateFelder()
{
    if (!hasWindow())
        return;
    UpdateTarifFelder();
    // The blocked hours belong to the periods: the first field is open with the day tariff, the
    // second with the night tariff.
    enableItem(IDC_SPERR1, m_nTarif1 == 1);
    enableItem(IDC_SPERR2, m_nTarif2 == 1);
    UpdatePreisFelder();
}

void CTarifPage::UpdateTarifFelder()
{
    if (!hasWindow())
        return;
    for (int id : {IDC_VON1, IDC_BIS1, IDC_PREIS1})
        enableItem(id, m_nTarif1 == 1);
    for (int id : {IDC_VON2, IDC_BIS2, IDC_PREIS2})
        enableItem(id, m_nTarif2 == 1);
    // Hidden again on each update, whatever the tariffs are.
    showItem(IDC_MONATE, false);
}

void CTarifPage::UpdatePreisFelder()
{
    if (!hasWindow())
        return;
    const int gruppen[] = {m_nP3, m_nP4, m_nP5, m_nP6};
    // A field can be edited just for a price of its own. One that mirrors the heat pump's price,
    // or whose group has no button set, is locked.
    for (int i = 0; i < 4; ++i)
        enableItem(kPreisgruppen[i].preis, gruppen[i] == 1);
}

void CTarifPage::SetzeEinheiten()
{
    // The six prices share one unit text, which depends on the options; OnOptionenChanged
    // therefore calls this again when the general options change.
    const unsigned int einheit = GetApp()->GetPreisEinheitTextID();
    for (int id : kEinheiten)
        CTsmString::setItemText(this, id, einheit);
}
