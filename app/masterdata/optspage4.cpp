/*
 * Edits the running costs that the program options hold per kind of heating, plus the direction of
 * the cost charts' bars. LiesOptionen unpacks the options into m_zeilen, the name and the
 * direction; DoDataExchange moves rows, name and unit labels between members and controls; OnApply
 * packs the members back into the options and then notifies the application. Row i of m_zeilen
 * stands for pair i of the price option, so the constructor, LiesOptionen and OnApply depend on
 * one order. The direction pictures and leaving the name edit write their members at once, outside
 * the exchange.
 */
#include "optspage4.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/models/projekt2.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <framework/dataexchange.h>
#include <framework/fieldrange.h>
#include <framework/resourcemodule.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Column heads and units of the grid.
constexpr int kPreisKopf = 2088;
constexpr int kWirkungKopf = 2095;
constexpr int kWartungKopf = 2090;
constexpr int kZusatzKopf = 2091;
constexpr int kProzent = 2098;
constexpr int kWartungEinheit = 2104;
constexpr int kZusatzEinheit = 2092;

// The ranges of the grid's numbers, each named by its row and its column: no energy costs more
// than 10 euros a kWh, no heating runs at an efficiency below 10 %, and no house pays a million a
// year for maintenance or extras.
constexpr double kMaxPreis = 1000.0;
constexpr double kMaxKosten = 1000000.0;
// An entry holds the edit, its lowest and highest value, then the ids of the texts for column, row
// and unit. The freely named system has no fixed label, so its name edit serves as the row text.
// The heat pump has no efficiency entry because it has no such edit, and its price is named by the
// tariff label 2099 instead of 2093.
constexpr fw::FieldRange kBereiche[] = {
    {COptsPage4::IDC_WARTUNG_WP, 0.0, kMaxKosten, kWartungKopf, 2093, kWartungEinheit},
    {COptsPage4::IDC_ZUSATZ_WP, 0.0, kMaxKosten, kZusatzKopf, 2093, kZusatzEinheit},
    {COptsPage4::IDC_PREIS_OEL, 0.0, kMaxPreis, kPreisKopf, 2096, COptsPage4::IDC_PREIS_EINHEIT},
    {COptsPage4::IDC_WIRKUNG_OEL, 10.0, 100.0, kWirkungKopf, 2096, kProzent},
    {COptsPage4::IDC_WARTUNG_OEL, 0.0, kMaxKosten, kWartungKopf, 2096, kWartungEinheit},
    {COptsPage4::IDC_ZUSATZ_OEL, 0.0, kMaxKosten, kZusatzKopf, 2096, kZusatzEinheit},
    {COptsPage4::IDC_PREIS_GAS, 0.0, kMaxPreis, kPreisKopf, 2097, COptsPage4::IDC_PREIS_EINHEIT},
    {COptsPage4::IDC_WIRKUNG_GAS, 10.0, 100.0, kWirkungKopf, 2097, kProzent},
    {COptsPage4::IDC_WARTUNG_GAS, 0.0, kMaxKosten, kWartungKopf, 2097, kWartungEinheit},
    {COptsPage4::IDC_ZUSATZ_GAS, 0.0, kMaxKosten, kZusatzKopf, 2097, kZusatzEinheit},
    {COptsPage4::IDC_PREIS_ZET, 0.0, kMaxPreis, kPreisKopf, COptsPage4::IDC_NAME_ZET,
     COptsPage4::IDC_PREIS_EINHEIT},
    {COptsPage4::IDC_WIRKUNG_ZET, 10.0, 100.0, kWirkungKopf, COptsPage4::IDC_NAME_ZET, kProzent},
    {COptsPage4::IDC_WARTUNG_ZET, 0.0, kMaxKosten, kWartungKopf, COptsPage4::IDC_NAME_ZET, kWartungEinheit},
    {COptsPage4::IDC_ZUSATZ_ZET, 0.0, kMaxKosten, kZusatzKopf, COptsPage4::IDC_NAME_ZET, kZusatzEinheit},
    {COptsPage4::IDC_PREIS_NSPEICHER, 0.0, kMaxPreis, kPreisKopf, 2100, COptsPage4::IDC_PREIS_EINHEIT},
    {COptsPage4::IDC_WIRKUNG_NSPEICHER, 10.0, 100.0, kWirkungKopf, 2100, kProzent},
    {COptsPage4::IDC_WARTUNG_NSPEICHER, 0.0, kMaxKosten, kWartungKopf, 2100, kWartungEinheit},
    {COptsPage4::IDC_ZUSATZ_NSPEICHER, 0.0, kMaxKosten, kZusatzKopf, 2100, kZusatzEinheit},
    {COptsPage4::IDC_PREIS_ELEKTRISCH, 0.0, kMaxPreis, kPreisKopf, 2101, COptsPage4::IDC_PREIS_EINHEIT},
    {COptsPage4::IDC_WIRKUNG_ELEKTRISCH, 10.0, 100.0, kWirkungKopf, 2101, kProzent},
    {COptsPage4::IDC_WARTUNG_ELEKTRISCH, 0.0, kMaxKosten, kWartungKopf, 2101, kWartungEinheit},
    {COptsPage4::IDC_ZUSATZ_ELEKTRISCH, 0.0, kMaxKosten, kZusatzKopf, 2101, kZusatzEinheit},
    {COptsPage4::IDC_PREIS_WP, 0.0, kMaxPreis, kPreisKopf, 2099, COptsPage4::IDC_PREIS_EINHEIT},
};

} // namespace

// Only the edit and option ids are given here; the values behind them keep their defaults until
// LiesOptionen runs. Position links a row to its price pair, so reordering the rows would give oil
// the price of gas, for example. The 0 in the first row marks the missing efficiency edit, which
// DoDataExchange tests before it transfers.
COptsPage4::COptsPage4()
    : COptsPage(IDD, txt::OptionsRunningCosts, QStringLiteral("opts4")),
      m_zeilen{
          {IDC_PREIS_WP, 0, IDC_WARTUNG_WP, IDC_ZUSATZ_WP, OPT_WKostenWP, OPT_ZKostenWP},
          {IDC_PREIS_OEL, IDC_WIRKUNG_OEL, IDC_WARTUNG_OEL, IDC_ZUSATZ_OEL, OPT_WKostenOel, OPT_ZKostenOel},
          {IDC_PREIS_GAS, IDC_WIRKUNG_GAS, IDC_WARTUNG_GAS, IDC_ZUSATZ_GAS, OPT_WKostenGas, OPT_ZKostenGas},
          {IDC_PREIS_ZET, IDC_WIRKUNG_ZET, IDC_WARTUNG_ZET, IDC_ZUSATZ_ZET, OPT_WKostenZET, OPT_ZKostenZET},
          {IDC_PREIS_NSPEICHER, IDC_WIRKUNG_NSPEICHER, IDC_WARTUNG_NSPEICHER, IDC_ZUSATZ_NSPEICHER,
           OPT_WKostenNSpeicher, OPT_ZKostenNSpeicher},
          {IDC_PREIS_ELEKTRISCH, IDC_WIRKUNG_ELEKTRISCH, IDC_WARTUNG_ELEKTRISCH, IDC_ZUSATZ_ELEKTRISCH,
           OPT_WKostenElektrisch, OPT_ZKostenElektrisch}}
{
}

void COptsPage4::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* page = new QVBoxLayout(this);
    QLabel* hinweis = addLabel(2094);
    hinweis->setWordWrap(true);
    page->addWidget(hinweis);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // Column heads, their units below them.
    grid->addWidget(addLabel(2087), 0, 0);
    grid->addWidget(addLabel(kPreisKopf), 0, 1);
    grid->addWidget(addLabel(kWirkungKopf), 0, 2);
    grid->addWidget(addLabel(kWartungKopf), 0, 3);
    grid->addWidget(addLabel(kZusatzKopf), 0, 4);
    grid->addWidget(addLabel(IDC_PREIS_EINHEIT), 1, 1);
    grid->addWidget(addLabel(kProzent), 1, 2);
    grid->addWidget(addLabel(kWartungEinheit), 1, 3);
    grid->addWidget(addLabel(kZusatzEinheit), 1, 4);

    // Prices are floats in Zeile and get a CFloatEdit; efficiency, maintenance and additional
    // costs are whole unsigned numbers and get the edit that addEdit makes.
    const auto zahl = [this](int id, bool preis) {
        QLineEdit* edit = preis ? add(id, new CFloatEdit(this)) : addEdit(id);
        edit->setFixedWidth(70);
        return edit;
    };
    // Rows as the page shows them: heat pump with the pumps' tariff, oil, gas, the freely named
    // system, night storage, direct electric.
    const struct {
        int label;
        int zeile;
    } reihen[] = {{2093, 0}, {2096, 1}, {2097, 2}, {IDC_NAME_ZET, 3}, {2100, 4}, {2101, 5}};
    // Heads and units take grid rows 0 and 1, so the six systems fill rows 2 to 7. After the loop
    // row stands at 8, where the pumps' tariff goes.
    int row = 2;
    for (const auto& r : reihen) {
        const Zeile& z = m_zeilen[r.zeile];
        // This system's label is an edit, since the user chooses the name; IDC_NAME_ZET in the
        // label column selects this branch.
        if (r.label == IDC_NAME_ZET) {
            QLineEdit* name = addEdit(IDC_NAME_ZET);
            name->setMaxLength(60);
            grid->addWidget(name, row, 0);
        } else {
            grid->addWidget(addLabel(r.label), row, 0);
        }
        // The heat pump's own row has no price: the pumps' tariff has a row of its own below.
        if (r.zeile != 0) {
            grid->addWidget(zahl(z.preisEdit, true), row, 1);
            grid->addWidget(zahl(z.wirkungsgradEdit, false), row, 2);
        }
        grid->addWidget(zahl(z.wartungEdit, false), row, 3);
        grid->addWidget(zahl(z.zusatzEdit, false), row, 4);
        ++row;
    }
    grid->addWidget(addLabel(2099), row, 0);
    // This edit belongs to the same Zeile as the heat pump's maintenance and additional costs in
    // grid row 2: one Zeile is spread over two grid rows.
    grid->addWidget(zahl(m_zeilen[0].preisEdit, true), row, 1);
    grid->setColumnStretch(0, 1);
    page->addLayout(grid);

    QGroupBox* balken = addGroupBox(2102);
    auto* balkenLayout = new QVBoxLayout(balken);
    balkenLayout->addWidget(addLabel(2103));
    auto* bilder = new QHBoxLayout;
    for (const auto& [id, icon] : {std::pair{IDC_HORIZONTAL, 216}, std::pair{IDC_VERTIKAL, 215}}) {
        QPushButton* bild = addButton(id);
        bild->setCheckable(true);
        bild->setFlat(true);
        // Without a resource module or without the icon in it, the button is still built and
        // usable, just without a picture.
        if (const auto module = fw::currentResourceModule()) {
            if (const auto bytes = module->find("ICON", static_cast<unsigned int>(icon))) {
                QPixmap pixmap;
                pixmap.loadFromData(bytes->toByteArray());
                bild->setIcon(pixmap);
                bild->setIconSize(pixmap.size());
            }
        }
        bilder->addWidget(bild);
    }
    bilder->addStretch(1);
    balkenLayout->addLayout(bilder);
    QLabel* richtung = addLabel(2207);
    richtung->setWordWrap(true);
    balkenLayout->addWidget(richtung);
    page->addWidget(balken);

    // The list names the options that OnApply writes, the name and the bar direction included. An
    // option added to the page belongs in this list, in LiesOptionen and in OnApply. The callback
    // reloads the members from the options.
    ZuruecksetzenKnopf(page, 1679,
                       {OPT_BKostenDaten, OPT_ZKostenWP, OPT_ZKostenOel, OPT_ZKostenGas, OPT_ZKostenZET,
                        OPT_ZKostenNSpeicher, OPT_ZKostenElektrisch, OPT_NameZET, OPT_KVhorizontal,
                        OPT_WKostenElektrisch, OPT_WKostenZET, OPT_WKostenGas, OPT_WKostenNSpeicher,
                        OPT_WKostenOel, OPT_WKostenWP},
                       [this] { LiesOptionen(); });
    page->addStretch(1);

    onKillFocus(IDC_NAME_ZET, [this] { NameVerlassen(); });
    onClicked(IDC_VERTIKAL, [this] { SetzeBalkenRichtung(0); });
    onClicked(IDC_HORIZONTAL, [this] { SetzeBalkenRichtung(1); });
}

void COptsPage4::LiesEinheiten()
{
    m_strPreisEinheit = CTsmString::languageText(GetApp()->GetPreisEinheitTextID());
    m_strKostenEinheit = CTsmString::languageText(GetApp()->GetKostenProJahrTextID());
}

// Prices and efficiencies of all six rows share one text option, which CProjekt2 parses;
// maintenance and additional costs have one number option per row, found through the ids in Zeile.
void COptsPage4::LiesOptionen()
{
    COptionsManager* o = GetOptionsManager();
    LiesEinheiten();
    CTsmString text;
    o->GetStringOption(OPT_BKostenDaten, text);
    SBetriebsKosten paare[6];
    CProjekt2::ParseBKostenDaten(text, paare);
    for (int i = 0; i < 6; ++i) {
        Zeile& z = m_zeilen[i];
        z.preis = paare[i].preis;
        // The parsed efficiency is signed but the member is not: without the clamp, -5 would turn
        // into 4294967291.
        z.wirkungsgrad = static_cast<uint32_t>(std::max(0, paare[i].wirkungsgrad));
        z.wartung = LiesUnsigned(z.wartungOption);
        z.zusatz = LiesUnsigned(z.zusatzOption);
    }
    o->GetStringOption(OPT_NameZET, text);
    m_strNameZET = text;
    o->GetLongOption(OPT_KVhorizontal, m_nKVhorizontal);
    // The direction has no part in DoDataExchange, so the buttons must be set here whenever the
    // option is read.
    ZeigeBalkenRichtung();
}

// The unit labels for price, maintenance and additional costs are left out here, because
// DoDataExchange fills them from the strings of LiesEinheiten.
void COptsPage4::SetzeTexte()
{
    CTsmString::setItemText(this, 2087, txt::HeatingSystem);
    CTsmString::setItemText(this, 2088, txt::EnergyPrice);
    CTsmString::setItemText(this, 2090, txt::Maintenance);
    CTsmString::setItemText(this, 2091, txt::AdditionalCosts);
    CTsmString::setItemText(this, 2093, txt::HeatPump2);
    CTsmString::setItemText(this, 2094, txt::TheseValuesUsedWhen);
    CTsmString::setItemText(this, 2095, txt::YearlyEfficiency);
    CTsmString::setItemText(this, 2096, txt::Oil2);
    CTsmString::setItemText(this, 2097, txt::Gas2);
    CTsmString::setItemText(this, 2098, txt::Percent);
    CTsmString::setItemText(this, 2099, txt::TariffHeatingCirculationPumps);
    CTsmString::setItemText(this, 2100, txt::ElectricNightStorageHeating);
    CTsmString::setItemText(this, 2101, txt::DirectElectricHeating);
    CTsmString::setItemText(this, 2103, txt::DirectionBars);
    CTsmString::setItemText(this, 1679, txt::ResetRunningCosts);
    CTsmString::setItemText(this, 2207, txt::ClickPictureChooseDirection);
    CTsmString::setItemText(this, 2102, txt::CostCharts, true);
}

bool COptsPage4::OnSetActive()
{
    if (!COptsPage::OnSetActive())
        return false;
    LiesEinheiten();
    return true;
}

// Runs in both directions, so one list of transfers serves display and saving. Maintenance and
// additional costs share one unit string, shown in two labels.
void COptsPage4::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_PREIS_EINHEIT, m_strPreisEinheit);
    fw::ddxText(dx, kWartungEinheit, m_strKostenEinheit);
    fw::ddxText(dx, kZusatzEinheit, m_strKostenEinheit);
    for (int i = 0; i < 6; ++i) {
        Zeile& z = m_zeilen[i];
        fw::ddxText(dx, z.preisEdit, z.preis);
        if (z.wirkungsgradEdit != 0)
            fw::ddxText(dx, z.wirkungsgradEdit, z.wirkungsgrad);
        fw::ddxText(dx, z.wartungEdit, z.wartung);
        fw::ddxText(dx, z.zusatzEdit, z.zusatz);
    }
    fw::ddxText(dx, IDC_NAME_ZET, m_strNameZET);
}

// Tidies the name as soon as the edit loses the focus: "  Pellets " becomes "Pellets", and a blank
// entry becomes the wood-heating text in the current language.
void COptsPage4::NameVerlassen()
{
    QString name = itemText(IDC_NAME_ZET).trimmed();
    if (name.isEmpty())
        name = CTsmString::languageText(txt::WoodHeating);
    m_strNameZET = name;
    // The edit is written only when its text differs from the tidied name.
    if (itemText(IDC_NAME_ZET) != name)
        setItemText(IDC_NAME_ZET, name);
}

// Checks the button that matches m_nKVhorizontal: 1 for horizontal bars, 0 for vertical ones. With
// another value in the option neither button is checked.
void COptsPage4::ZeigeBalkenRichtung()
{
    if (auto* h = item<QPushButton>(IDC_HORIZONTAL))
        h->setChecked(m_nKVhorizontal == 1);
    if (auto* v = item<QPushButton>(IDC_VERTIKAL))
        v->setChecked(m_nKVhorizontal == 0);
}

// The buttons are checkable, so a click has already toggled the clicked one by itself. Showing the
// state again unchecks the other button, and checks the clicked one again if it was the current
// direction, so that a second click cannot leave both unchecked.
void COptsPage4::SetzeBalkenRichtung(int32_t richtung)
{
    m_nKVhorizontal = richtung;
    SetModified(true);
    ZeigeBalkenRichtung();
}

// Transfers the edits first and stops with false if that fails, before an option is touched. The
// application is told only after all the options are written, so that whoever reads them on the
// hint finds the new values; the base class finishes the apply.
bool COptsPage4::OnApply()
{
    if (!UpdateData(true))
        return false;
    COptionsManager* o = GetOptionsManager();
    SBetriebsKosten paare[6];
    for (int i = 0; i < 6; ++i) {
        paare[i].preis = m_zeilen[i].preis;
        paare[i].wirkungsgrad = static_cast<int>(m_zeilen[i].wirkungsgrad);
    }
    // The pumps' tariff has no efficiency of its own.
    paare[0].wirkungsgrad = 100;
    CTsmString text;
    CProjekt2::FormatBKostenDaten(paare, text);
    o->SetOptionValue(OPT_BKostenDaten, &text);
    // The transfer has just put the raw text of the edit into the member, so the trimming and the
    // fallback of NameVerlassen are repeated. This also covers an apply while the edit still has
    // the focus.
    m_strNameZET = m_strNameZET.trimmed();
    if (m_strNameZET.isEmpty())
        m_strNameZET = CTsmString::languageText(txt::WoodHeating);
    const CTsmString name(m_strNameZET);
    for (const Zeile& z : m_zeilen)
        SetzeUnsigned(z.zusatzOption, z.zusatz);
    o->SetOptionValue(OPT_NameZET, &name);
    o->SetLongOption(OPT_KVhorizontal, m_nKVhorizontal);
    for (const Zeile& z : m_zeilen)
        SetzeUnsigned(z.wartungOption, z.wartung);
    GetApp()->UpdateAlleDaten(TUpdateHint::OptionenBetriebskosten);
    return COptsPage::OnApply();
}
