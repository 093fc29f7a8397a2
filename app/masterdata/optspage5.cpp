/*
 * Shows the program's colours as small clickable fields and saves the user's choice in the
 * options. The table kGruppen drives layout, titles and display, while kFarbOptionen decides which
 * options are loaded and saved. Between the two lies m_farben: LiesOptionen fills it, WaehleFarbe
 * changes it after a click, and OnApply writes it out, so a chosen colour reaches the options only
 * on apply. An option that gets a field must stand in both tables, or its colour starts as 0 and
 * is not saved.
 */
#include "optspage5.h"

#include "farbfeld.h"

#include <app/frame/korvexapp.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/connect.h>
#include <framework/ui.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The colour options of the page; OPT_ColorWK and OPT_ColorBKV2 have no field and are kept as they
// are.
constexpr uint16_t kFarbOptionen[] = {
    OPT_ColorBkgndHaus, OPT_ColorBkgndQuelle, OPT_ColorHeizBedarf, OPT_ColorSolarGewinn, OPT_ColorQTempG,
    OPT_ColorQTempU,    OPT_ColorSTemp,       OPT_ColorWaWaBedarf, OPT_ColorBkgndWPD,    OPT_ColorStdWWPD,
    OPT_ColorBkgndWIV,  OPT_ColorWIV,         OPT_ColorBkgndBKV,   OPT_ColorBKV,         OPT_ColorBKV2,
    OPT_ColorBkgndHF,   OPT_ColorHFtext,      OPT_ColorWK};

struct Feld {
    int id;
    uint16_t option; // 0: the field has no colour
    unsigned int text;
};
// The braces that initialise kGruppen keep the arrays behind felder alive as long as the table. A
// braced list assigned to felder later would be gone at the end of that statement.
struct Gruppe {
    int id;
    unsigned int titel;
    std::initializer_list<Feld> felder;
};

// The groups and their fields as the page shows them, in two columns.
const Gruppe kGruppen[] = {
    {2105,
     txt::HeatSourceResultsChart,
     {{COptsPage5::IDC_FARBE_QTEMPU, OPT_ColorQTempU, txt::ColourOriginalSourceTemperature},
      {COptsPage5::IDC_FARBE_QTEMPG, OPT_ColorQTempG, txt::ColourSourceTempAfter},
      {COptsPage5::IDC_FARBE_STEMP, OPT_ColorSTemp, txt::ColourBrineTemperature},
      {COptsPage5::IDC_FARBE_BKGND_QUELLE, OPT_ColorBkgndQuelle, txt::ColourChartBackground}}},
    {2107,
     txt::RunningCostComparisonChart,
     {{COptsPage5::IDC_FARBE_BKV, OPT_ColorBKV, txt::ColourRunningCosts},
      {COptsPage5::IDC_FARBE_BKGND_BKV, OPT_ColorBkgndBKV, txt::ColourChartBackground2}}},
    {2109,
     txt::HeatPumpTable,
     {{COptsPage5::IDC_FARBE_STDWWPD, OPT_ColorStdWWPD, txt::ColourStandardTemperatureValues},
      {COptsPage5::IDC_FARBE_BKGND_WPD, OPT_ColorBkgndWPD, txt::ColourTableBackground}}},
    {2106,
     txt::HouseResultsChart,
     {{COptsPage5::IDC_FARBE_HEIZBEDARF, OPT_ColorHeizBedarf, txt::ColourHouseHeatConsumption},
      {COptsPage5::IDC_FARBE_WAWABEDARF, OPT_ColorWaWaBedarf, txt::ColourHotWaterConsumption},
      {COptsPage5::IDC_FARBE_SOLARGEWINN, OPT_ColorSolarGewinn, txt::ColourSolarEarnings},
      {COptsPage5::IDC_FARBE_BKGND_HAUS, OPT_ColorBkgndHaus, txt::ColourChartBackground3}}},
    {2108,
     txt::InvestmentCostComparisonChart,
     {{COptsPage5::IDC_FARBE_WIV, OPT_ColorWIV, txt::ColourInvestmentCosts},
      {COptsPage5::IDC_FARBE_WARTUNG, 0, txt::ColourMaintenanceCosts},
      {COptsPage5::IDC_FARBE_BKGND_WIV, OPT_ColorBkgndWIV, txt::ColourChartBackground4}}},
    {2110,
     txt::MainWindow,
     {{COptsPage5::IDC_FARBE_HFTEXT, OPT_ColorHFtext, txt::ColourHelpingText},
      {COptsPage5::IDC_FARBE_BKGND_HF, OPT_ColorBkgndHF, txt::ColourBackground}}},
};

} // namespace

COptsPage5::COptsPage5() : COptsPage(IDD, txt::OptionsColours, QStringLiteral("opts5")) {}

void COptsPage5::BuildControls()
{
    auto* page = new QVBoxLayout(this);
    QLabel* hinweis = addLabel(2178);
    hinweis->setWordWrap(true);
    page->addWidget(hinweis);
    auto* spalten = new QGridLayout;
    int index = 0;
    for (const Gruppe& g : kGruppen) {
        QGroupBox* box = addGroupBox(g.id);
        auto* grid = new QGridLayout(box);
        int row = 0;
        // Each field takes one grid row with its text beside it. The text label has no id and gets
        // its words here, while SetzeTexte sets the hint and the group titles by id.
        for (const Feld& f : g.felder) {
            auto* feld = add(f.id, new CFarbFeld(box));
            grid->addWidget(feld, row, 0);
            auto* label = new QLabel(CTsmString::languageText(f.text), box);
            label->setWordWrap(true);
            grid->addWidget(label, row++, 1);
            // Without an option there is no colour to choose, so the maintenance-cost field gets
            // no click handler. Id and option are copied into the handler, as f ends with the loop
            // pass.
            if (f.option != 0)
                fw::connect(feld, &QAbstractButton::clicked, this,
                            [this, id = f.id, option = f.option] { WaehleFarbe(id, option); });
        }
        grid->setColumnStretch(1, 1);
        // After the loop row is the first empty row; it takes the spare height, so that the fields
        // stay together at the top of the box.
        grid->setRowStretch(row, 1);
        // Fills downwards, three boxes to a column: index 2 goes to row 2 of the left column,
        // index 3 to row 0 of the right one. The order of kGruppen therefore decides the side.
        spalten->addWidget(box, index % 3, index / 3);
        ++index;
    }
    page->addLayout(spalten);
    page->addStretch(1);
}

void COptsPage5::LiesOptionen()
{
    for (uint16_t option : kFarbOptionen)
        m_farben.insert(option, static_cast<fw::ColorRef>(GetOptionsManager()->GetLongOption(option)));
    ZeigeFarben();
}

void COptsPage5::SetzeTexte()
{
    CTsmString::setItemText(this, 2178, txt::ChangeColoursClickColoured);
    for (const Gruppe& g : kGruppen)
        CTsmString::setItemText(this, g.id, g.titel, true);
}

// Looks up each field by id and skips one that does not exist. A field without an option is
// cleared instead of coloured.
void COptsPage5::ZeigeFarben()
{
    for (const Gruppe& g : kGruppen) {
        for (const Feld& f : g.felder) {
            auto* feld = item<CFarbFeld>(f.id);
            if (!feld)
                continue;
            if (f.option != 0)
                feld->SetFarbe(m_farben.value(f.option));
            else
                feld->LoescheFarbe();
        }
    }
}

// Opens the colour dialog with the current colour preselected. Cancelling returns no colour and
// leaves the map, the field and the changed state as they were.
void COptsPage5::WaehleFarbe(int feld, uint16_t option)
{
    const auto gewaehlt = fw::Ui::instance().colour(this, fw::toQColor(m_farben.value(option)));
    if (!gewaehlt)
        return;
    m_farben.insert(option, fw::toColorRef(*gewaehlt));
    item<CFarbFeld>(feld)->SetFarbe(m_farben.value(option));
    SetModified(true);
}

// Writes all the options of the list, including the two without a field, which go back with the
// value LiesOptionen read. The hint follows the last write, so that listeners read the new
// colours.
bool COptsPage5::OnApply()
{
    for (uint16_t option : kFarbOptionen)
        GetOptionsManager()->SetLongOption(option, static_cast<int32_t>(m_farben.value(option)));
    GetApp()->UpdateAlleDaten(TUpdateHint::OptionenFarben);
    return COptsPage::OnApply();
}
