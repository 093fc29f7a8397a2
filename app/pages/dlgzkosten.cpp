/*
 * Lets the user edit seven yearly costs in a small grid of labelled fields. One table, kZeilen,
 * ties each value's index to its edit, label and text, and the layout, the ranges and the data
 * exchange all walk it in that order. The constructor takes the start values over, the exchange
 * moves them to and from the fields, and the caller fetches them afterwards with GetWerte.
 */
#include "dlgzkosten.h"

#include <app/frame/korvexapp.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/fieldrange.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The rows: edit, its label and the label's text.
constexpr struct {
    int edit;
    int label;
    unsigned int text;
} kZeilen[7] = {{1424, 2060, txt::MeterFees},
                {1425, 2061, txt::BasicRate},
                {1426, 2062, txt::ServicingCosts},
                {1287, 2063, txt::ChimneySweepFees},
                {1429, 2064, txt::InsuranceCosts},
                {1289, 2065, txt::OtherCosts},
                {CDlgZKosten::IDC_SIEBTER, CDlgZKosten::IDC_SIEBTER_TEXT, txt::FurtherCostsOrCredits}};

// No house pays a million a year for one of its costs, nor gets that much back; each row is named
// by its label within the group, which names the currency.
constexpr double kMaxKosten = 1000000.0;

// Rows 0 to 5 accept 0 to 1000000; row 6 accepts -1000000 to 1000000, because it may be a credit.
std::vector<fw::FieldRange> Bereiche()
{
    std::vector<fw::FieldRange> bereiche;
    for (int i = 0; i < 7; ++i)
        bereiche.push_back({kZeilen[i].edit, i < 6 ? 0.0 : -kMaxKosten, kMaxKosten, kZeilen[i].label, 1475});
    return bereiche;
}

} // namespace

CDlgZKosten::CDlgZKosten(unsigned int art, const int32_t werte[7], int32_t summe, QWidget* parent)
    : fw::Dialog(IDD, parent), m_nArt(art)
{
    // The first six are held unsigned, so a negative input is raised to 0 first; a bare cast would
    // turn -5 into 4294967291.
    for (int i = 0; i < 6; ++i)
        m_nWerte[i] = static_cast<uint32_t>(std::max(werte[i], 0));
    m_nSiebter = werte[6];
    // Tests the values as passed in, not the clamped ones. With seven zeros and a sum of 480, row
    // 5 starts at 480; a single value other than 0 leaves the sum unused, and a negative sum
    // counts as 0.
    if (std::all_of(werte, werte + 7, [](int32_t w) { return w == 0; }))
        m_nWerte[5] = static_cast<uint32_t>(std::max(summe, 0));
    setHelpTopic(QStringLiteral("dlgzkosten"));
}

void CDlgZKosten::BuildControls()
{
    setFieldRanges(Bereiche());
    auto* layout = new QVBoxLayout(this);
    QGroupBox* gruppe = addGroupBox(1475);
    auto* raster = new QGridLayout(gruppe);
    for (int i = 0; i < 7; ++i) {
        QLabel* label = addLabel(kZeilen[i].label);
        raster->addWidget(label, i, 0);
        QLineEdit* edit = addEdit(kZeilen[i].edit);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(100);
        raster->addWidget(edit, i, 1);
    }
    raster->setColumnStretch(0, 1);
    layout->addWidget(gruppe);
    layout->addLayout(addStandardButtons());
}

bool CDlgZKosten::OnInitDialog()
{
    CTsmString eigener;
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
    // Without a name of the user's own for the carrier, the title falls back to the wood heating
    // text.
    if (eigener.isEmpty())
        eigener = CTsmString::languageText(txt::WoodHeatingInText);
    CTsmString titel;
    titel.Format(txt::AdditionalCostsPerYearFor, GetHeizsystemNameImSatz(m_nArt, eigener));
    setWindowTitle(titel);
    CTsmString gruppe;
    gruppe.Format(txt::AdditionalCostsPerYearIn,
                  CTsmString::languageText(GetApp() ? GetApp()->GetWaehrungTextID() : txt::Euro));
    setItemText(1475, u' ' + gruppe + u' ');
    for (const auto& z : kZeilen)
        CTsmString::setItemText(this, z.label, z.text);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    // Comes last, to show the constructor's values in the finished fields through DoDataExchange.
    UpdateData(false);
    return true;
}

void CDlgZKosten::DoDataExchange(fw::DataExchange& dx)
{
    for (int i = 0; i < 6; ++i)
        fw::ddxText(dx, kZeilen[i].edit, m_nWerte[i]);
    // Exchanged apart from the loop because this member is signed and must keep a minus sign.
    fw::ddxText(dx, kZeilen[6].edit, m_nSiebter);
}

void CDlgZKosten::GetWerte(int32_t werte[7]) const
{
    for (int i = 0; i < 6; ++i)
        werte[i] = static_cast<int32_t>(m_nWerte[i]);
    werte[6] = m_nSiebter;
}
