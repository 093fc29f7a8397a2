/*
 * Estimates a building's heat load while the user types. An edit calls Berechne, which reads the
 * fields into the members, computes with the chosen method and writes members and result back; a
 * radio button goes through OnMethode, which first switches the enabled inputs. m_bRechnet is set
 * while the program itself fills the controls, so that the change handlers this triggers return at
 * once. Freigabe works on the members, so they must be read or set before it runs.
 */
#include "dlgheizlast.h"

#include "heizlastformeln.h"
#include "seitenhelfer.h"

#include <app/frame/korvexdoc.h>
#include <app/models/haus2.h>
#include <app/models/modellwerte.h>
#include <app/services/globals.h>
#include <datalib/textids.h>
#include <framework/colors.h>
#include <framework/fieldrange.h>
#include <framework/label.h>
#include <framework/userexception.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr SeitenText kTexte[] = {
    {CDlgHeizlast::IDS_TABELLE, txt::BTypicalSpecificHeating, false},
    {CDlgHeizlast::IDS_HINWEIS, txt::AverageConsumptionOverSeveral, false},
    {CDlgHeizlast::IDS_ERGEBNIS, txt::StandardHeatingRequirementKW, false},
    {1844, txt::RulesEstimatingStandardHeating, true},
    {CDlgHeizlast::IDC_METHODE1, txt::Method1BuildingCategory, false},
    {1845, txt::HeatedBuildingAreaM, false},
    {1846, txt::SpecificHeatingRequirementW, false},
    {CDlgHeizlast::IDC_METHODE2, txt::Method2FormerEnergy, false},
    {CDlgHeizlast::IDC_OEL_WAHL, txt::FormerOilComsumptionLitres, false},
    {CDlgHeizlast::IDC_GAS_WAHL, txt::FormerGasConsumptionM, false},
    {1847, txt::IfConsumptionContainsHot, false},
    {2, txt::Cancel, false},
    {fw::ID_HELP, txt::Help, false},
    {1, txt::Ok, false},
};

// The ranges of the inputs and the labels that name them: a building of up to 100,000 m² at up to
// 500 W/m², and the consumption of the largest heat load the house page takes (10,000 kW for about
// 2,000 full-load hours), with the persons of such a building.
constexpr fw::FieldRange kBereiche[] = {
    {CDlgHeizlast::IDC_FLAECHE, 1.0, 100000.0, 1845},
    {CDlgHeizlast::IDC_SPEZLAST, 1.0, 500.0, 1846},
    {CDlgHeizlast::IDC_OEL, 0.0, 2000000.0, CDlgHeizlast::IDC_OEL_WAHL},
    {CDlgHeizlast::IDC_GAS, 0.0, 2000000.0, CDlgHeizlast::IDC_GAS_WAHL},
    {CDlgHeizlast::IDC_PERSONEN, 0.0, 1000.0},
};

} // namespace

// Neither pointer is owned, and both may be null: the methods test them before use. Without a
// document no oil quantity is loaded or kept, and without a house the consumption method gives 0.
CDlgHeizlast::CDlgHeizlast(int, CKorvexDoc* doc, QWidget* parent, CHaus2* haus)
    : fw::Dialog(5010, parent), m_pDoc(doc), m_pHaus(haus)
{
    setHelpTopic(QStringLiteral("datenhlast"));
}

CDlgHeizlast::~CDlgHeizlast() = default;

void CDlgHeizlast::BuildControls()
{
    setFieldRanges(kBereiche);
    // The label beside the persons asks a question; the refusal names the field shortly.
    setFieldName(IDC_PERSONEN, CTsmString::languageText(txt::PersonsInConsumption));
    const auto zahl = [this](int id) {
        QLineEdit* edit = addEdit(id);
        edit->setFixedWidth(80);
        return edit;
    };
    const auto hinweis = [this](int id) { return add(id, NeuerHinweis(this, true)); };
    auto* layout = new QVBoxLayout(this);
    QGroupBox* box = addGroupBox(1844);
    auto* grid = new QGridLayout(box);
    // The second argument is the first button of the set. The two methods form one set and the two
    // fuels another, so choosing a fuel leaves the method as it is; DoDataExchange addresses each
    // set by the same first ID.
    grid->addWidget(addRadioButton(IDC_METHODE1, IDC_METHODE1), 0, 0, 1, 3);
    auto* label = addLabel(1845);
    label->setWordWrap(true);
    grid->addWidget(label, 1, 0);
    grid->addWidget(zahl(IDC_FLAECHE), 1, 1);
    label = addLabel(1846);
    label->setWordWrap(true);
    grid->addWidget(label, 2, 0);
    grid->addWidget(zahl(IDC_SPEZLAST), 2, 1);
    fw::Label* tabelle = hinweis(IDS_TABELLE);
    // The table keeps its lines whole; the rows make room for it.
    tabelle->setTextFormat(Qt::RichText);
    tabelle->setWordWrap(false);
    grid->addWidget(tabelle, 0, 2, 4, 1);

    grid->addWidget(addRadioButton(IDC_METHODE2, IDC_METHODE1), 4, 0, 1, 3);
    grid->addWidget(addRadioButton(IDC_OEL_WAHL, IDC_OEL_WAHL), 5, 0);
    grid->addWidget(zahl(IDC_OEL), 5, 1);
    grid->addWidget(addRadioButton(IDC_GAS_WAHL, IDC_OEL_WAHL), 6, 0);
    grid->addWidget(zahl(IDC_GAS), 6, 1);
    label = addLabel(1847);
    label->setWordWrap(true);
    grid->addWidget(label, 7, 0);
    grid->addWidget(zahl(IDC_PERSONEN), 7, 1);
    grid->addWidget(hinweis(IDS_HINWEIS), 5, 2, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(box);

    auto* ergebnis = new QHBoxLayout;
    auto* ergebnisText = add(IDS_ERGEBNIS, new fw::Label(this));
    ergebnisText->setTextColor(fw::rgb(0, 0, 0));
    ergebnis->addWidget(ergebnisText);
    QLineEdit* wert = zahl(IDC_ERGEBNIS);
    wert->setReadOnly(true);
    ergebnis->addWidget(wert);
    ergebnis->addStretch();
    layout->addLayout(ergebnis);

    auto* knoepfe = addStandardButtons();
    layout->addLayout(knoepfe);

    // The result field gets no handler, so writing the result starts no calculation.
    for (int id : {IDC_METHODE1, IDC_METHODE2, IDC_OEL_WAHL, IDC_GAS_WAHL})
        onClicked(id, [this] { OnMethode(); });
    for (int id : {IDC_FLAECHE, IDC_SPEZLAST, IDC_OEL, IDC_GAS, IDC_PERSONEN})
        onEditChange(id, [this] { Berechne(); });
}

void CDlgHeizlast::DoDataExchange(fw::DataExchange& dx)
{
    // The radio buttons come first, so that a text field refused further down cannot keep a new
    // choice from reaching the members; OnMethode relies on this when it calls Freigabe after a
    // failed read.
    fw::ddxRadio(dx, IDC_METHODE1, m_nMethode);
    fw::ddxRadio(dx, IDC_OEL_WAHL, m_nBrennstoff);
    fw::ddxText(dx, IDC_FLAECHE, m_nFlaeche);
    fw::ddxText(dx, IDC_SPEZLAST, m_nSpezLast);
    fw::ddxText(dx, IDC_OEL, m_nOel);
    fw::ddxText(dx, IDC_GAS, m_nGas);
    fw::ddxText(dx, IDC_PERSONEN, m_nPersonen);
}

void CDlgHeizlast::Zeige()
{
    QScopedValueRollback<bool> rechnet(m_bRechnet, true);
    UpdateData(false);
}

bool CDlgHeizlast::OnInitDialog()
{
    {
        // The guard has to end with this block: with m_bRechnet still set, the Berechne call below
        // would return without a result.
        QScopedValueRollback<bool> rechnet(m_bRechnet, true);
        fw::Dialog::OnInitDialog();
        if (m_pDoc)
            m_nOel = static_cast<uint32_t>(WertInt(m_pDoc->GetProjekt().getWert(DID_VOV)));
        // Both members start at -1, and with a method of -1 Berechne would take neither branch and
        // show 0.
        m_nMethode = 0;
        m_nBrennstoff = 0;
        UpdateData(false);
    }
    // The inputs of the other method are not read by the first calculation.
    Freigabe();
    Berechne();
    setWindowTitle(CTsmString::languageText(txt::StandardHeatLoadCalculation));
    SetzeTexte(this, kTexte);
    return true;
}

void CDlgHeizlast::Berechne()
{
    // Showing the figures changes the edits again; that is no new input.
    if (m_bRechnet)
        return;
    // Held to the end of the method, so it covers the read as well as the writing back. A refused
    // read returns with the previous result still in the member and on the screen.
    QScopedValueRollback<bool> rechnet(m_bRechnet, true);
    if (!UpdateData(true))
        return;
    // The oil quantity goes back under the ID OnInitDialog read it from, on each calculation and
    // with either method.
    if (m_pDoc)
        m_pDoc->SetProjektDaten2(DID_VOV, m_nOel, true);
    m_fErgebnis = 0.0f;
    if (m_nMethode == 0) {
        m_fErgebnis = HeizlastNachFlaeche(m_nFlaeche, m_nSpezLast);
    } else if (m_nMethode == 1) {
        try {
            SBetriebsKosten paare[6];
            if (m_pDoc)
                m_pDoc->GetProjekt().GetBKostenDaten(paare);
            // Pairs in heating-system order: 1 oil, 2 gas.
            const bool oel = m_nBrennstoff == 0;
            // A negative efficiency is raised to 0 before the cast to unsigned; -1 would otherwise
            // become 4294967295.
            const int wirkungsgrad = std::max(paare[oel ? 1 : 2].wirkungsgrad, 0);
            const double energie = HeizenergieAusVerbrauch(oel ? m_nOel : m_nGas,
                                                           static_cast<uint32_t>(wirkungsgrad), m_nPersonen);
            if (m_pHaus)
                m_fErgebnis = m_pHaus->BerechneNormwaermeBedarf(static_cast<float>(energie));
            // The specific load is derived backwards from the result and lands in the disabled
            // field of the area method. Switching to that method then starts from this value.
            m_nSpezLast = SpezHeizlast(m_fErgebnis, m_nFlaeche, m_nSpezLast);
        } catch (const fw::UserException&) {
            m_fErgebnis = 0.0f;
        }
    }
    // DoDataExchange leaves out the result, so it is formatted and set separately after the
    // members are shown.
    UpdateData(false);
    CTsmString text;
    text.Format(txt::FormatOneDecimal, static_cast<double>(m_fErgebnis));
    setItemText(IDC_ERGEBNIS, text);
}

void CDlgHeizlast::OnMethode()
{
    // A refused field has shown its message; the choice still switches the inputs.
    const bool gelesen = UpdateData(true);
    Freigabe();
    if (gelesen)
        Berechne();
}

void CDlgHeizlast::Freigabe()
{
    // With method 1 and fuel 1, for example, the gas and persons fields are open, while oil, area
    // and specific load are closed.
    const bool verbrauch = m_nMethode == 1;
    const bool oel = m_nBrennstoff == 0;
    for (int id : {IDC_OEL_WAHL, IDC_GAS_WAHL, IDC_PERSONEN})
        enableItem(id, verbrauch);
    enableItem(IDC_OEL, verbrauch && oel);
    enableItem(IDC_GAS, verbrauch && !oel);
    enableItem(IDC_FLAECHE, !verbrauch);
    enableItem(IDC_SPEZLAST, !verbrauch);
}

void CDlgHeizlast::OnOK()
{
    // Writes the members back into the edits before the base class takes over; the guard in Zeige
    // keeps this from starting another calculation.
    Zeige();
    fw::Dialog::OnOK();
}
