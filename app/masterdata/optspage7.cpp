/*
 * Edits price and life span of the heating components, which the options keep together as one
 * text. The table kGruppen describes the three boxes; BuildControls, Bereiche and DoDataExchange
 * walk through it, and each component finds its two edits through its pair index. LiesOptionen
 * parses the text into m_paare and OnApply formats it back, so the pair index is also the position
 * in the stored text. The name of the freely named system is only shown here, and OnSetActive
 * refreshes it.
 */
#include "optspage7.h"

#include <app/frame/korvexapp.h>
#include <app/models/projekt2.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <framework/dataexchange.h>
#include <framework/fieldrange.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

namespace {

// Pair index and label of each component, by group; its edits are the pair's.
struct Komponente {
    int paar, label;
};
// The heads and the currency are label ids, where 0 means that the group lacks that label. The
// lists in komponenten stay valid because they are initialised together with the table.
struct Gruppe {
    int id, komponenteKopf, kostenKopf, waehrung, dauerKopf;
    std::initializer_list<Komponente> komponenten;
};

// Components stand in display order, not in pair order: the first box ends with pair 11 before
// pair 10. Each pair from 0 to 12 occurs exactly once; a pair left out would have no edits, and
// one listed twice would create its edits twice.
const Gruppe kGruppen[] = {
    {2132,
     2133,
     2134,
     1608,
     2135,
     {{3, 2136}, {4, 2137}, {5, 2138}, {6, 2139}, {7, COptsPage7::IDC_NAME_ZET}, {11, 2141}, {10, 2142}}},
    {2143, 2146, 2144, 1618, 2145, {{2, 2147}, {1, 2148}, {0, 2149}, {12, 2150}}},
    {2151, 0, 2156, 0, 2155, {{8, 2152}, {9, 2153}}},
};

// The investment of a heating's component stays below ten million and its life within a century;
// each field is named by its component and its column.
constexpr double kMaxPreis = 10000000.0;
constexpr double kMaxDauer = 100.0;

// Builds two ranges per component from the table, so that a component added to a group gets its
// limits without a second list. Pair 3, for example, yields edit 1612 with 0 to 10000000 and edit
// 1625 with 1 to 100, both named by label 2136. The life span starts at 1, so 0 years lies outside
// its range.
std::vector<fw::FieldRange> Bereiche()
{
    std::vector<fw::FieldRange> bereiche;
    for (const Gruppe& g : kGruppen) {
        // The electric group's costs have no currency beside them: the first group's names it.
        const int waehrung = g.waehrung != 0 ? g.waehrung : kGruppen[0].waehrung;
        for (const Komponente& k : g.komponenten) {
            bereiche.push_back(
                {COptsPage7::kPreisEdits[k.paar], 0.0, kMaxPreis, g.kostenKopf, k.label, waehrung});
            bereiche.push_back({COptsPage7::kDauerEdits[k.paar], 1.0, kMaxDauer, g.dauerKopf, k.label});
        }
    }
    return bereiche;
}

} // namespace

COptsPage7::COptsPage7() : COptsPage(IDD, txt::OptionsInvestmentCosts, QStringLiteral("opts7")) {}

void COptsPage7::BuildControls()
{
    setFieldRanges(Bereiche());
    auto* page = new QVBoxLayout(this);
    QLabel* hinweis = addLabel(2154);
    hinweis->setWordWrap(true);
    page->addWidget(hinweis);
    for (const Gruppe& g : kGruppen) {
        QGroupBox* box = addGroupBox(g.id);
        auto* grid = new QGridLayout(box);
        if (g.komponenteKopf != 0)
            grid->addWidget(addLabel(g.komponenteKopf), 0, 0);
        auto* kosten = new QHBoxLayout;
        kosten->addWidget(addLabel(g.kostenKopf));
        if (g.waehrung != 0)
            kosten->addWidget(addLabel(g.waehrung));
        kosten->addStretch(1);
        grid->addLayout(kosten, 0, 1);
        grid->addWidget(addLabel(g.dauerKopf), 0, 2);
        int row = 1;
        for (const Komponente& k : g.komponenten) {
            grid->addWidget(addLabel(k.label), row, 0);
            // The price edit goes to column 1 and the life-span edit to column 2. Comparing the id
            // with the pair's price edit tells them apart, which works because the two id tables
            // share no number.
            for (int edit : {kPreisEdits[k.paar], kDauerEdits[k.paar]}) {
                QLineEdit* e = addEdit(edit);
                e->setFixedWidth(80);
                grid->addWidget(e, row, edit == kPreisEdits[k.paar] ? 1 : 2);
            }
            ++row;
        }
        grid->setColumnStretch(0, 1);
        page->addWidget(box);
    }
    // Covers just the two options that OnApply writes. The name of the freely named system is not
    // among them, since this page does not save it.
    ZuruecksetzenKnopf(page, 1677, {OPT_Wirtschaft, OPT_IKF}, [this] { LiesOptionen(); });
    page->addStretch(1);
}

void COptsPage7::LiesOptionen()
{
    COptionsManager* o = GetOptionsManager();
    CTsmString text;
    o->GetStringOption(OPT_NameZET, text);
    m_strNameZET = text;
    o->GetStringOption(OPT_Wirtschaft, text);
    // The parser works on fourteen pairs, one more than the page holds, so the local array must
    // keep that size. The loop takes over pairs 0 to 12 and drops the last.
    unsigned int paare[14][2];
    CProjekt2::ParseInvestKosten(text, paare);
    for (int i = 0; i < kPaare; ++i) {
        m_paare[i][0] = paare[i][0];
        m_paare[i][1] = paare[i][1];
    }
    // No edit of this page shows this factor; it is read here and written back by OnApply, and the
    // reset button covers it too.
    o->GetFloatOption(OPT_IKF, m_fIKF);
}

// Both currency labels, 1608 and 1618, get the text whose id the application supplies. The label
// of the freely named system is missing here, because DoDataExchange fills it with the name.
void COptsPage7::SetzeTexte()
{
    const unsigned int waehrung = GetApp()->GetWaehrungTextID();
    CTsmString::setItemText(this, 2132, txt::ConventionalHeatingSystems, true);
    CTsmString::setItemText(this, 2133, txt::Component);
    CTsmString::setItemText(this, 1608, waehrung);
    CTsmString::setItemText(this, 2134, txt::Costs);
    CTsmString::setItemText(this, 2135, txt::LifetimeYears);
    CTsmString::setItemText(this, 2136, txt::OilHeatingAggregate);
    CTsmString::setItemText(this, 2137, txt::OilTank);
    CTsmString::setItemText(this, 2138, txt::GasHeatingAggregate);
    CTsmString::setItemText(this, 2139, txt::GasConnection);
    CTsmString::setItemText(this, 2141, txt::HeatDeliveryConventionalSystems);
    CTsmString::setItemText(this, 2142, txt::BuffersConventionalSystems);
    CTsmString::setItemText(this, 2143, txt::HeatPumpHeating, true);
    CTsmString::setItemText(this, 2144, txt::Costs2);
    CTsmString::setItemText(this, 1618, waehrung);
    CTsmString::setItemText(this, 2145, txt::LifetimeYears2);
    CTsmString::setItemText(this, 2146, txt::Component2);
    CTsmString::setItemText(this, 2147, txt::HeatPumpAggregate);
    CTsmString::setItemText(this, 2148, txt::HeatPumpHeatSource);
    CTsmString::setItemText(this, 2149, txt::HeatPumpHeatDelivery);
    CTsmString::setItemText(this, 2150, txt::HeatPumpBuffers);
    CTsmString::setItemText(this, 2151, txt::ElectricHeatingSystems, true);
    CTsmString::setItemText(this, 2152, txt::NightStorageHeater2);
    CTsmString::setItemText(this, 2153, txt::DirectElectricHeating2);
    CTsmString::setItemText(this, 2154, txt::TheseValuesUsedWhen2);
    CTsmString::setItemText(this, 2155, txt::LifetimeYears3);
    CTsmString::setItemText(this, 2156, txt::Costs3);
    CTsmString::setItemText(this, 1677, txt::ResetInvestmentCosts);
}

bool COptsPage7::OnSetActive()
{
    // The name is edited on the running-cost page; read before the transfer, its label shows
    // the name that page applied last.
    CTsmString name;
    GetOptionsManager()->GetStringOption(OPT_NameZET, name);
    m_strNameZET = name;
    return COptsPage::OnSetActive();
}

// The table order does not matter for the transfer: k.paar picks both the edits and the slot in
// m_paare, with the price at 0 and the life span at 1.
void COptsPage7::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_NAME_ZET, m_strNameZET);
    for (const Gruppe& g : kGruppen) {
        for (const Komponente& k : g.komponenten) {
            fw::ddxText(dx, kPreisEdits[k.paar], m_paare[k.paar][0]);
            fw::ddxText(dx, kDauerEdits[k.paar], m_paare[k.paar][1]);
        }
    }
}

bool COptsPage7::OnApply()
{
    // A failed transfer ends the apply here, with the options still unchanged.
    if (!UpdateData(true))
        return false;
    // Zeroing the array matters: the loop fills only thirteen pairs, and the fourteenth must be
    // written as 0 and 0.
    unsigned int paare[14][2] = {};
    for (int i = 0; i < kPaare; ++i) {
        paare[i][0] = m_paare[i][0];
        paare[i][1] = m_paare[i][1];
    }
    CTsmString text;
    CProjekt2::FormatInvestKosten(paare, text);
    COptionsManager* o = GetOptionsManager();
    o->SetOptionValue(OPT_Wirtschaft, &text);
    o->SetFloatOption(OPT_IKF, m_fIKF);
    // Sent after both options are written, so that data recalculated on this hint uses the new
    // costs.
    GetApp()->UpdateAlleDaten(TUpdateHint::OptionenWirtschaft);
    return COptsPage::OnApply();
}
