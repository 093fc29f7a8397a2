/*
 * Edits fourteen pairs of price and life span in a private copy, so the caller's array changes
 * only when it calls GetPaare. Three row tables decide which pair stands in which group and row;
 * Bereiche and BuildControls both walk them, so input limits and edits belong to the same pairs.
 * DoDataExchange goes by pair index instead, through the two ID arrays of the class. OK has no
 * effect while an open project may not be changed.
 */
#include "dlginvkosten.h"

#include "seitenhelfer.h"

#include <app/controls/enablerdisabler.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/services/optionsmanager.h>
#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/fieldrange.h>
#include <framework/label.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>
#include <vector>

namespace {

// The groups with their rows: the label of a pair and the pair.
struct Zeile {
    // Control ID of the row's label, which also names the component in the field ranges.
    int label;
    // Index into kPreisIDs, kLebensdauerIDs and m_nPaare.
    int paar;
};
// The rows are in display order, not in pair order. Together the three tables hold each index from
// 0 to 13 once, as DoDataExchange expects edits for all fourteen pairs. Label 1865, for example,
// has pair 7 and so the edits 1616 and 1629.
constexpr Zeile kWaermepumpe[] = {{1856, 2}, {1857, 1}, {1858, 0}, {1859, 12}, {1871, 13}};
constexpr Zeile kKonventionell[] = {{1861, 3}, {1862, 4},  {1863, 5}, {1864, 6},
                                    {1865, 7}, {1866, 11}, {1867, 10}};
constexpr Zeile kElektrisch[] = {{1869, 8}, {1870, 9}};

// Notes and headings of the template that repeat the column headings shown above the groups.
constexpr int kVerdeckt[] = {1853, 1854, 1635, 1637, 1638, 1639, 1640};

// A component's investment stays below ten million and its life within a century; a life of 0
// leaves the component out of the yearly costs. Each field is named by its component and column.
constexpr double kMaxPreis = 10000000.0;
constexpr double kMaxDauer = 100.0;

std::vector<fw::FieldRange> Bereiche()
{
    std::vector<fw::FieldRange> bereiche;
    for (const auto& gruppe : {std::span<const Zeile>(kWaermepumpe), std::span<const Zeile>(kKonventionell),
                               std::span<const Zeile>(kElektrisch)}) {
        for (const Zeile& z : gruppe) {
            // The price also gets 1852, the currency label filled in OnInitDialog. The IDs come
            // from the arrays because they have gaps: pair 8 has price edit 1617, pair 9 has 1619.
            bereiche.push_back({CDlgInvKosten::kPreisIDs[z.paar], 0.0, kMaxPreis, 1850, z.label, 1852});
            bereiche.push_back({CDlgInvKosten::kLebensdauerIDs[z.paar], 0.0, kMaxDauer, 1851, z.label});
        }
    }
    return bereiche;
}

} // namespace

// The caller must pass fourteen rows: the array parameter is only a pointer, so the compiler does
// not check the count. In each row element 0 is the price and element 1 the life span.
CDlgInvKosten::CDlgInvKosten(const unsigned int paare[14][2], bool monovalent, QWidget* parent)
    : fw::Dialog(IDD, parent), m_bMonovalent(monovalent)
{
    for (int i = 0; i < 14; ++i) {
        m_nPaare[i][0] = paare[i][0];
        m_nPaare[i][1] = paare[i][1];
    }
    setHelpTopic(QStringLiteral("dlginvkosten"));
}

void CDlgInvKosten::GetPaare(unsigned int paare[14][2]) const
{
    for (int i = 0; i < 14; ++i) {
        paare[i][0] = m_nPaare[i][0];
        paare[i][1] = m_nPaare[i][1];
    }
}

void CDlgInvKosten::BuildControls()
{
    setFieldRanges(Bereiche());
    auto* layout = new QVBoxLayout(this);
    // Builds one group from its row table. Only group 1855 has a heading line, which moves its
    // rows down by one: pair 2 is in grid row 1 there, while pair 3, the first of group 1860, is
    // in grid row 0.
    const auto gruppe = [&](int id, const Zeile* zeilen, int anzahl) {
        QGroupBox* box = addGroupBox(id);
        auto* raster = new QGridLayout(box);
        int kopf = 0;
        if (id == 1855) {
            // The column headings stand in the first group.
            auto* preis = new QHBoxLayout;
            preis->addStretch();
            preis->addWidget(addLabel(1850));
            preis->addWidget(addLabel(1852));
            raster->addLayout(preis, 0, 1);
            raster->addWidget(addLabel(1851), 0, 2, Qt::AlignRight);
            kopf = 1;
        }
        for (int z = 0; z < anzahl; ++z) {
            raster->addWidget(addLabel(zeilen[z].label), z + kopf, 0);
            for (int spalte = 0; spalte < 2; ++spalte) {
                const int paar = zeilen[z].paar;
                QLineEdit* edit = addEdit(spalte == 0 ? kPreisIDs[paar] : kLebensdauerIDs[paar]);
                edit->setAlignment(Qt::AlignRight);
                edit->setFixedWidth(spalte == 0 ? 100 : 60);
                raster->addWidget(edit, z + kopf, spalte + 1, Qt::AlignRight);
            }
        }
        raster->setColumnStretch(0, 1);
        // Each group has its own grid; equal minimum widths help the lower groups line up with the
        // headings in the first.
        raster->setColumnMinimumWidth(1, 180);
        raster->setColumnMinimumWidth(2, 130);
        layout->addWidget(box);
    };
    gruppe(1855, kWaermepumpe, std::size(kWaermepumpe));
    gruppe(1860, kKonventionell, std::size(kKonventionell));
    gruppe(1868, kElektrisch, std::size(kElektrisch));

    for (int id : {1853, 1854})
        addLabel(id);
    for (int id : {1635, 1637, 1638, 1639, 1640})
        add(id, NeuerHinweis(this, false));
    // The result of GetDlgItem is used untested, so each ID in kVerdeckt must have been created
    // above. The hidden controls still receive their texts in OnInitDialog.
    for (int id : kVerdeckt)
        GetDlgItem(id)->hide();

    layout->addLayout(addStandardButtons());
}

bool CDlgInvKosten::OnInitDialog()
{
    setWindowTitle(CTsmString::languageText(txt::InvestCostsAndLifetimes));
    CKorvexApp* app = GetApp();
    setItemText(1852, CTsmString::languageText(app ? app->GetWaehrungTextID() : txt::Euro));
    CTsmString eigener;
    // Label 1865 carries a name from the options, which is why the text table below leaves it out.
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
    setItemText(1865, eigener);
    // In a monovalent system the row of pair 13 is disabled, but its values stay in the pair and
    // GetPaare hands them back.
    for (int id : {1871, kPreisIDs[13], kLebensdauerIDs[13]})
        EnableDlgItem(this, id, !m_bMonovalent);
    for (int id : {1855, 1860, 1868})
        CTsmString::setItemText(this, id,
                                id == 1855 ? txt::InvestHeatPumpHeating
                                           : (id == 1860 ? txt::ConventionalSystems : txt::ElectricSystems),
                                true);
    const SeitenText texte[] = {{1850, txt::InvestmentCostsHeading, false},
                                {1851, txt::InvestLifetimeYears, false},
                                {1853, txt::InvestHeatPump, false},
                                {1854, txt::ConventionalHeating, false},
                                {1856, txt::InvestAggregate2, false},
                                {1857, txt::InvestHeatSource2, false},
                                {1858, txt::InvestHeatDelivery2, false},
                                {1859, txt::InvestBuffers2, false},
                                {1635, txt::InvestTotal, false},
                                {1861, txt::OilBoiler, false},
                                {1862, txt::InvestOilTank, false},
                                {1863, txt::GasBoiler, false},
                                {1864, txt::InvestGasConnection, false},
                                {1866, txt::OtherHeatDelivery, false},
                                {1867, txt::OtherBuffers, false},
                                {1637, txt::LifetimeNote1, false},
                                {1638, txt::LifetimeNote2, false},
                                {1639, txt::LifetimeNote3, false},
                                {1869, txt::NightStorageHeating, false},
                                {1870, txt::ElectricDirectHeating, false},
                                {1640, txt::LifetimeNote4, false},
                                {1871, txt::SecondHeatProducerInvest, false},
                                {fw::IDOK, txt::Save, false},
                                {fw::IDCANCEL, txt::Cancel, false},
                                {fw::ID_HELP, txt::Help, false}};
    SetzeTexte(this, texte);
    UpdateData(false);
    return true;
}

void CDlgInvKosten::DoDataExchange(fw::DataExchange& dx)
{
    for (int i = 0; i < 14; ++i) {
        fw::ddxText(dx, kPreisIDs[i], m_nPaare[i][0]);
        fw::ddxText(dx, kLebensdauerIDs[i], m_nPaare[i][1]);
    }
}

void CDlgInvKosten::OnOK()
{
    CKorvexApp* app = GetApp();
    // IstProjektOffen is asked first, so a document is fetched only when a project is open. With
    // no project, OK goes straight to the base class.
    CKorvexDoc* doc = app && app->IstProjektOffen() ? app->GetAktivesDokument(true) : nullptr;
    // Returning here leaves the dialog open with the input still in the fields.
    if (doc && !doc->GetProjekt().IstAenderbar(true))
        return;
    fw::Dialog::OnOK();
}
