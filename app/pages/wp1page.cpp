/*
 * Builds and runs a page that edits part of a heat pump's record: temperature differences,
 * interpolation limits, the summer hot-water temperature, a design flag, catalogue data and a free
 * text. Values pass from m_werte to the members in FillPageDaten, between members and fields
 * through Austausch, and back to m_werte in the write step of SaveModifiedData. The change
 * handlers mark the page as modified, which is what enables Save. InitSeite needs the controls
 * that BuildControls creates.
 */
#include "wp1page.h"

#include <app/controls/floatedit.h>
#include <app/services/fehler.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/label.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The bytes run blue, green, red from the high end: 0x633B15 is red 0x15, green 0x3B, blue 0x63, a
// dark blue, on a light ground of 0xDF, 0xE9, 0xF4.
constexpr fw::ColorRef kHinweisText = 0x633B15;
constexpr fw::ColorRef kHinweisGrund = 0xF4E9DF;

// The ranges of the heat pump's numbers and the labels that name them; hot water stays below
// boiling and no heat pump costs ten million.
constexpr fw::FieldRange kBereiche[] = {
    {CWP1Page::IDC_VERDAMPF, 0.0, 30.0, CWP1Page::IDC_TEXT_VERDAMPF},
    {CWP1Page::IDC_VERFLUESS, 0.0, 30.0, CWP1Page::IDC_TEXT_VERFLUESS},
    {CWP1Page::IDC_MIN_VL, 10.0, 50.0, CWP1Page::IDC_TEXT_MIN_VL},
    {CWP1Page::IDC_MAX_SO, 0.0, 50.0, CWP1Page::IDC_TEXT_MAX_SO},
    {CWP1Page::IDC_SOMMER, 0.0, 90.0, CWP1Page::IDC_TEXT_SOMMER},
    {CWP1Page::IDC_PREIS, 0.0, 10000000.0, CWP1Page::IDC_TEXT_PREIS},
};
} // namespace

CWP1Page::CWP1Page()
    : CWPumpenPage(IDD, txt::HeatPumpData2, IDC_AUSWAHL, QStringLiteral("datenwp2"),
                   DPID_WP2), // "Heat pump data (2)"
      m_gruppeSommer(0xC0C0C0, 0)
{
}

void CWP1Page::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(addLabel(IDC_TEXT_AUSWAHL));
    QComboBox* auswahl = addComboBox(IDC_AUSWAHL);
    auswahl->setMinimumWidth(260);
    kopf->addWidget(auswahl, 1);
    layout->addLayout(kopf);

    // With word wrap a long hint grows in height instead of forcing its column wider; the callers
    // let it span both grid columns.
    const auto hinweis = [this](int id) {
        auto* label = add(id, new fw::Label);
        label->setTextColor(kHinweisText);
        label->setBkColor(kHinweisGrund);
        label->setWordWrap(true);
        label->setMargin(3);
        return label;
    };
    const auto feld = [](QGridLayout* grid, int row, QWidget* text, QWidget* edit) {
        grid->addWidget(text, row, 0);
        edit->setMaximumWidth(80);
        grid->addWidget(edit, row, 1);
    };

    auto* spalten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(rechts, 1);
    layout->addLayout(spalten);

    QGroupBox* verdampfer = addGroupBox(IDC_GRUPPE_VERDAMPFER);
    auto* gv = new QGridLayout(verdampfer);
    feld(gv, 0, addLabel(IDC_TEXT_VERDAMPF), add(IDC_VERDAMPF, new CFloatEdit));
    feld(gv, 1, addLabel(IDC_TEXT_VERFLUESS), add(IDC_VERFLUESS, new CFloatEdit));
    gv->addWidget(hinweis(IDC_HINWEIS_VERDAMPF), 2, 0, 1, 2);
    gv->addWidget(hinweis(IDC_HINWEIS_VERFLUESS), 3, 0, 1, 2);
    links->addWidget(verdampfer);

    QGroupBox* interpol = addGroupBox(IDC_GRUPPE_INTERPOL);
    auto* gi = new QGridLayout(interpol);
    feld(gi, 0, addLabel(IDC_TEXT_MIN_VL), addEdit(IDC_MIN_VL));
    feld(gi, 1, addLabel(IDC_TEXT_MAX_SO), addEdit(IDC_MAX_SO));
    gi->addWidget(hinweis(IDC_HINWEIS_MIN_VL), 2, 0, 1, 2);
    gi->addWidget(hinweis(IDC_HINWEIS_MAX_SO), 3, 0, 1, 2);
    links->addWidget(interpol);
    links->addStretch();

    QGroupBox* auslegung = addGroupBox(IDC_GRUPPE_AUSLEGUNG);
    (new QVBoxLayout(auslegung))->addWidget(addCheckBox(IDC_AUSLEGUNG));
    rechts->addWidget(auslegung);

    QGroupBox* sommer = addGroupBox(IDC_GRUPPE_SOMMER);
    auto* gs = new QGridLayout(sommer);
    feld(gs, 0, addLabel(IDC_TEXT_SOMMER), addEdit(IDC_SOMMER));
    rechts->addWidget(sommer);

    QGroupBox* pno = addGroupBox(IDC_GRUPPE_PNO);
    (new QVBoxLayout(pno))->addWidget(addEdit(IDC_PNO));
    rechts->addWidget(pno);

    QGroupBox* katalog = addGroupBox(IDC_RAHMEN_KATALOG);
    auto* gk = new QGridLayout(katalog);
    gk->addWidget(addLabel(IDC_TEXT_IDENT), 0, 0);
    gk->addWidget(addEdit(IDC_IDENT), 0, 1);
    gk->addWidget(addLabel(IDC_TEXT_DATEI), 1, 0);
    gk->addWidget(addEdit(IDC_DATEI), 1, 1);
    gk->addWidget(addLabel(IDC_TEXT_PREIS), 2, 0);
    gk->addWidget(addEdit(IDC_PREIS), 2, 1);
    gk->addWidget(addLabel(IDC_TEXT_PGS), 3, 0);
    gk->addWidget(addEdit(IDC_PGS), 3, 1);
    rechts->addWidget(katalog);
    rechts->addStretch();

    auto* knoepfe = addButtonRow({fw::IDOK, fw::IDCANCEL, fw::ID_HELP});
    layout->addLayout(knoepfe);

    VerbindeKnoepfe();
    // Typing in one of these fields marks the page at once; a field left out could be edited
    // without enabling Save. IDC_PNO is handled by OnKillfocusText instead, which compares the
    // text when the focus leaves.
    for (int id : {IDC_VERDAMPF, IDC_VERFLUESS, IDC_MAX_SO, IDC_MIN_VL, IDC_SOMMER, IDC_IDENT, IDC_DATEI,
                   IDC_PREIS, IDC_PGS})
        onEditChange(id, [this] { DatenGeaendert(); });
    onClicked(IDC_AUSLEGUNG, [this] { DatenGeaendert(); });
    onKillFocus(IDC_PNO, [this] { OnKillfocusText(); });
}

// The selection is filled before the values are shown, because Austausch looks for m_strAuswahl
// among the entries of the combo box by its exact text.
void CWP1Page::InitSeite()
{
    FuelleAuswahl();
    FillPageDaten(false);
    // Frame, label and field form one group, so a single Show call switches the three together;
    // the dialog is set before the ids are used.
    m_gruppeSommer.SetDialog(this);
    for (int id : {IDC_GRUPPE_SOMMER, IDC_TEXT_SOMMER, IDC_SOMMER})
        m_gruppeSommer.AddShowID(static_cast<unsigned int>(id));
    m_gruppeSommer.Show(true);
    // Set before ZeigeWerte writes the number into the field; IDC_VERDAMPF keeps the default of
    // CFloatEdit.
    item<CFloatEdit>(IDC_VERFLUESS)->m_nDecimals = 1;
    ZeigeWerte();
    UpdateSaveButton();
    Beschrifte({
        {IDC_GRUPPE_VERDAMPFER, txt::EvaporatorFluidization, true}, // "Evaporator and fluidization"
        {IDC_TEXT_VERDAMPF, txt::TempDifferenceEvaporatorK},        // "Temp. difference at evaporator [K]"
        {IDC_TEXT_VERFLUESS, txt::TempDifferenceFluidizationK},     // "Temp. difference at fluidization [K]"
        {IDC_HINWEIS_VERDAMPF, txt::RecommendedFlowThroughTaken},
        {IDC_HINWEIS_VERFLUESS, txt::SourcePumpSupplyFlow},
        {IDC_GRUPPE_INTERPOL, txt::InterpolationLimits, true}, // "Interpolation limits"
        {IDC_TEXT_MIN_VL, txt::MinInterpolationFlowTemp},      // "Min. interpolation flow temp. [°C]"
        {IDC_TEXT_MAX_SO, txt::MaxInterpolationSourceTemp},    // "Max. interpolation source temp. [°C]"
        {IDC_HINWEIS_MIN_VL, txt::InterpolationLimitsRestrictRange},
        {IDC_HINWEIS_MAX_SO, txt::OutsideTheseLimitsPerformance},
        {IDC_GRUPPE_AUSLEGUNG, txt::UseHeatPumpDesigning,
         true}, // "Use this heat pump for designing new heating systems ?"
        {IDC_AUSLEGUNG, txt::SelectOnlyIfHeat},
        {IDC_GRUPPE_SOMMER, txt::DoubleStageHeatPump, true}, // "Double stage heat pump"
        {IDC_TEXT_SOMMER,
         txt::TemperatureHotWaterProduction},     // "Temperature for hot water production in summer [°C]"
        {IDC_GRUPPE_PNO, txt::FurtherText, true}, // "Further text"
        {IDC_TEXT_IDENT, txt::ProductNo},         // "Product no."
        {IDC_TEXT_DATEI, txt::PicFile},           // "Pic file"
        {IDC_TEXT_PREIS, txt::Price},             // "Price"
        {IDC_TEXT_PGS, txt::Certificate},         // "Certificate"
        {IDC_TEXT_AUSWAHL, txt::SelectHeatPump},  // "Select heat pump"
        {fw::IDOK, txt::Save},                    // "Save"
        {fw::IDCANCEL, txt::Close},               // "Close"
        {fw::ID_HELP, txt::Help},                 // "Help"
    });
}

// Pairs each field with its member. A stored value needs an entry here, one in FillPageDaten and
// one in the write step of SaveModifiedData; without the one here, saving would write the old
// member value back. The check box is an int for ddxCheck, which is why saving compares it with 1.
void CWP1Page::Austausch(fw::DataExchange& dx)
{
    fw::ddxCBStringExact(dx, IDC_AUSWAHL, m_strAuswahl);
    fw::ddxText(dx, IDC_VERDAMPF, m_fTempDiffVerdampf);
    fw::ddxText(dx, IDC_VERFLUESS, m_fTempDiffVerfluess);
    fw::ddxText(dx, IDC_MIN_VL, m_nMinInterpolVL);
    fw::ddxText(dx, IDC_MAX_SO, m_nMaxInterpolSO);
    fw::ddxCheck(dx, IDC_AUSLEGUNG, m_nAuslegung);
    fw::ddxText(dx, IDC_SOMMER, m_nWaWaSommer);
    fw::ddxText(dx, IDC_IDENT, m_strWPident);
    fw::ddxText(dx, IDC_DATEI, m_strWPdatei);
    fw::ddxText(dx, IDC_PREIS, m_nWPpreis);
    fw::ddxText(dx, IDC_PGS, m_strPGS, 100);
    fw::ddxText(dx, IDC_PNO, m_strPNO);
}

// The members are filled with or without a window, only the display waits for one. The argument is
// ignored: m_werte is read afresh on each call, and entries not yet saved are replaced.
void CWP1Page::FillPageDaten(bool)
{
    m_fTempDiffVerdampf = m_werte.get(DID_TempDiffVerdampf).GetFloatVal();
    m_fTempDiffVerfluess = m_werte.get(DID_TempDiffVerfluess).GetFloatVal();
    m_nMinInterpolVL = m_werte.get(DID_MinInterpolTempVL).GetUIntVal();
    m_nMaxInterpolSO = m_werte.get(DID_MaxInterpolTempSO).GetUIntVal();
    m_nAuslegung = m_werte.get(DID_Auslegung).GetIntVal();
    m_nWaWaSommer = m_werte.get(DID_WaWaSommer).GetUIntVal();
    m_strWPident = m_werte.get(DID_WPident).GetStringVal();
    m_strWPdatei = m_werte.get(DID_WPdatei).GetStringVal();
    m_nWPpreis = m_werte.get(DID_WPpreis).GetUIntVal();
    m_strPGS = m_werte.get(DID_PGS).GetStringVal();
    m_strPNO = m_werte.get(DID_PNO).GetStringVal();
    if (hasWindow())
        ZeigeWerte();
}

// Save stays visible and is only greyed out while m_bModified is false. Without a window there are
// no controls to reach, hence the early return.
void CWP1Page::UpdateSaveButton()
{
    if (!hasWindow())
        return;
    showItem(fw::IDOK);
    enableItem(fw::IDOK, m_bModified);
    for (int id : {IDC_MAX_SO, IDC_MIN_VL, IDC_VERDAMPF, IDC_VERFLUESS})
        item<QLineEdit>(id)->setReadOnly(false);
}

// True means that nothing stands in the way of going on, which includes an unchanged page and a
// record that cannot be changed. False from LiesEingaben stops before anything is written. The
// input must be read first, since the write step takes its values from the members and not from
// the fields.
bool CWP1Page::SaveModifiedData()
{
    if (!IsModified() || NichtAenderbar())
        return true;
    if (!LiesEingaben())
        return false;
    return SchreibeWerte(TUpdateHint::WPumpe, u"WPumpe-Daten WPumpePage1", [this] {
        m_werte.get(DID_TempDiffVerdampf) = m_fTempDiffVerdampf;
        m_werte.get(DID_TempDiffVerfluess) = m_fTempDiffVerfluess;
        m_werte.get(DID_MinInterpolTempVL) = m_nMinInterpolVL;
        m_werte.get(DID_MaxInterpolTempSO) = m_nMaxInterpolSO;
        m_werte.get(DID_WaWaSommer) = m_nWaWaSommer;
        m_werte.get(DID_Auslegung) = m_nAuslegung == 1;
        m_werte.get(DID_WPident) = m_strWPident;
        m_werte.get(DID_WPdatei) = m_strWPdatei;
        m_werte.get(DID_WPpreis) = m_nWPpreis;
        m_werte.get(DID_PGS) = m_strPGS;
        m_werte.get(DID_PNO) = m_strPNO;
    });
}

void CWP1Page::Aktiviert(bool)
{
    UpdateSaveButton();
}

// An empty name is an error of the caller and throws, window or not. Without a window nothing is
// added, as InitSeite fills the selection when the page is built.
void CWP1Page::AddWPumpe(const CTsmString& name)
{
    if (name.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(u"CWP1Page::AddWPumpe"));
    if (hasWindow())
        NimmInAuswahl(name);
}

void CWP1Page::DeleteWPumpe(const CTsmString& name)
{
    EntferneAusAuswahl(name, u"CWP1Page::DeleteWPumpe");
}

// The comparison keeps a mere visit to the field from marking the page as modified. The member
// takes the new text first, so leaving the field a second time without typing does nothing.
void CWP1Page::OnKillfocusText()
{
    const CTsmString text = itemText(IDC_PNO);
    if (text == m_strPNO)
        return;
    m_strPNO = text;
    DatenGeaendert();
}
