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
struct Gruppe {
    int id;
    unsigned int titel;
    std::initializer_list<Feld> felder;
};

// The groups and their fields as the page shows them, in two columns.
const Gruppe kGruppen[] = {
    {2105,
     txt::HeatSourceResultsChart,
     {{1353, OPT_ColorQTempU, txt::ColourOriginalSourceTemperature},
      {1354, OPT_ColorQTempG, txt::ColourSourceTempAfter},
      {1355, OPT_ColorSTemp, txt::ColourBrineTemperature},
      {1357, OPT_ColorBkgndQuelle, txt::ColourChartBackground}}},
    {2107,
     txt::RunningCostComparisonChart,
     {{1356, OPT_ColorBKV, txt::ColourRunningCosts}, {1359, OPT_ColorBkgndBKV, txt::ColourChartBackground2}}},
    {2109,
     txt::HeatPumpTable,
     {{1366, OPT_ColorStdWWPD, txt::ColourStandardTemperatureValues},
      {1364, OPT_ColorBkgndWPD, txt::ColourTableBackground}}},
    {2106,
     txt::HouseResultsChart,
     {{1358, OPT_ColorHeizBedarf, txt::ColourHouseHeatConsumption},
      {1360, OPT_ColorWaWaBedarf, txt::ColourHotWaterConsumption},
      {1361, OPT_ColorSolarGewinn, txt::ColourSolarEarnings},
      {1362, OPT_ColorBkgndHaus, txt::ColourChartBackground3}}},
    {2108,
     txt::InvestmentCostComparisonChart,
     {{1363, OPT_ColorWIV, txt::ColourInvestmentCosts},
      {1369, 0, txt::ColourMaintenanceCosts},
      {1365, OPT_ColorBkgndWIV, txt::ColourChartBackground4}}},
    {2110,
     txt::MainWindow,
     {{1368, OPT_ColorHFtext, txt::ColourHelpingText}, {1367, OPT_ColorBkgndHF, txt::ColourBackground}}},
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
        for (const Feld& f : g.felder) {
            auto* feld = add(f.id, new CFarbFeld(box));
            grid->addWidget(feld, row, 0);
            auto* label = new QLabel(CTsmString::languageText(f.text), box);
            label->setWordWrap(true);
            grid->addWidget(label, row++, 1);
            if (f.option != 0)
                fw::connect(feld, &QAbstractButton::clicked, this,
                            [this, id = f.id, option = f.option] { WaehleFarbe(id, option); });
        }
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(row, 1);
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

void COptsPage5::WaehleFarbe(int feld, uint16_t option)
{
    const auto gewaehlt = fw::Ui::instance().colour(this, fw::toQColor(m_farben.value(option)));
    if (!gewaehlt)
        return;
    m_farben.insert(option, fw::toColorRef(*gewaehlt));
    item<CFarbFeld>(feld)->SetFarbe(m_farben.value(option));
    SetModified(true);
}

bool COptsPage5::OnApply()
{
    for (uint16_t option : kFarbOptionen)
        GetOptionsManager()->SetLongOption(option, static_cast<int32_t>(m_farben.value(option)));
    GetApp()->UpdateAlleDaten(hintNummer(TUpdateHint::OptionenFarben));
    return COptsPage::OnApply();
}
