/*
 * Lays out and fills the window of annual results from the figures handed to the constructor.
 * BuildControls creates the controls by id, OnInitDialog sets the captions and puts the figures as
 * text into m_werte, and Berechne adds the factors and, with the full template, the costs. Nothing
 * in m_werte is visible until UpdateData(false) runs DoDataExchange, which copies each text to the
 * control of the same id. The check box for the auxiliary energies repeats the last part: read the
 * box, calculate again, write the texts out.
 */
#include "auswertdlg.h"

#include "grafikhelfer.h"
#include "seitenhelfer.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/services/fehler.h>
#include <app/services/report.h>
#include <framework/commandregistry.h>
#include <framework/label.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Black on green: the headline and the boxes of the two factors and of the total.
constexpr fw::ColorRef kGruen = fw::rgb(0, 192, 0);
constexpr int kGrueneFelder[] = {1393, 1394, 1395, 1396};

// The controls of the energy costs, shown only with the full template.
constexpr unsigned int kKostenIDs[] = {CAuswertDlg::IDC_KOSTEN,
                                       1746,
                                       CAuswertDlg::IDC_HILFSENERGIEN_TEXT,
                                       1745,
                                       1436,
                                       1747,
                                       1748,
                                       1749,
                                       1750,
                                       CAuswertDlg::IDC_KOSTEN_WP,
                                       CAuswertDlg::IDC_KOSTEN_ZWEITER_ET,
                                       CAuswertDlg::IDC_KOSTEN_HEIZUNG,
                                       CAuswertDlg::IDC_KOSTEN_WASSER,
                                       CAuswertDlg::IDC_KOSTEN_PUMPEN,
                                       CAuswertDlg::IDC_KOSTEN_ABTAUEN};

// Captions of the template that repeat those shown beside them (the energy costs' heading repeats
// the title of their box), and the spare check box.
constexpr int kVerdeckt[] = {CAuswertDlg::IDC_KOSTEN_KOPF, 1760, 1765, 1766, 1767, 1396, 2269};

} // namespace

// The unnamed int is accepted and ignored. Of templateId only the comparison with IDD is kept: it
// decides whether the costs are calculated and shown, while BuildControls lays out the same
// controls either way.
CAuswertDlg::CAuswertDlg(const CAuswertDaten& daten, const SBetriebsKosten paare[6], bool solar, bool pv,
                         unsigned int anteil1, unsigned int anteil2, const SPreise& preise, int, int wpTyp,
                         bool direktverdampfung, int betriebsweise, int zweiterET, unsigned int solarPumpe,
                         int wwModus, int wwSpeicherTyp, const CTsmString& projekt, unsigned int templateId,
                         QWidget* parent)
    : fw::Dialog(IDD, parent), m_bSolar(solar), m_bPv(pv), m_nAnteil1(anteil1), m_nAnteil2(anteil2),
      m_preise(preise), m_nWPTyp(wpTyp), m_bDirekt(direktverdampfung), m_nBetriebsweise(betriebsweise),
      m_nZweiterET(zweiterET), m_nSolarPumpe(solarPumpe), m_nWWModus(wwModus),
      m_nWWSpeicherTyp(wwSpeicherTyp), m_strProjekt(projekt), m_bTemplate(templateId == IDD), m_kosten(0, 0)
{
    // The dialog works on figures of its own, because OnInitDialog may set the source pump's
    // electricity to zero.
    m_daten.Copy(daten);
    // An array parameter is only a pointer in C++, so the 6 in the signature is not enforced: the
    // caller must supply six pairs.
    for (int i = 0; i < 6; ++i)
        m_paare[i] = paare[i];
    setHelpTopic(QStringLiteral("jahresergs"));
}

CAuswertDlg::~CAuswertDlg() = default;

// Creates the controls and places them. Their captions are mostly still missing here; OnInitDialog
// finds the controls by id and fills them in, so an id used there must have been added here.
void CAuswertDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    // Gives a label the green look and returns it, so that the caller can place it or put a field
    // inside.
    const auto gruen = [this](int id) {
        auto* label = add(id, new fw::Label(this));
        label->setTextColor(fw::rgb(0, 0, 0));
        label->setBkColor(kGruen);
        label->setMargin(3);
        return label;
    };
    // A green box around a figure.
    const auto gruenesFeld = [&](int id, QLineEdit* wert) {
        // The label serves as a coloured container. A label takes its size hint from its text and
        // not from a layout inside it, so the minimum size is set by hand: the field's hint plus
        // twice the 4 pixel margin, hence 8 in each direction.
        QLabel* feld = gruen(id);
        auto* innen = new QHBoxLayout(feld);
        innen->setContentsMargins(4, 4, 4, 4);
        // Adding the field to this layout makes it a child of the label, so it is shown and hidden
        // together with its box.
        innen->addWidget(wert);
        feld->setMinimumSize(wert->sizeHint() + QSize(8, 8));
        return feld;
    };
    const auto wert = [this](int id) { return ErgebnisFeld(addEdit(id), 80); };
    const auto text = [this](int id) { return addLabel(id); };
    // For long explanatory texts: they wrap, and a 10 point font becomes 9 point.
    const auto klein = [this](int id) {
        QLabel* label = addLabel(id);
        label->setWordWrap(true);
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
        return label;
    };

    QLabel* kopf = gruen(1394);
    // The bold font is kept in a variable because the heading of the costs further down uses it
    // too.
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    layout->addWidget(kopf);

    auto* mitte = new QHBoxLayout;
    layout->addLayout(mitte);

    // Column 0 holds the captions, column 1 the heating, column 2 the hot water and column 3 the
    // ground. Only the row of the solar yields reaches column 3.
    auto* zahlen = new QGridLayout;
    zahlen->addWidget(addLabel(1757), 0, 1, Qt::AlignRight);
    zahlen->addWidget(addLabel(1758), 0, 2, Qt::AlignRight);
    // This heading has no control id, so it gets its text here and not from the table in
    // OnInitDialog.
    QLabel* erdreich = new QLabel(CTsmString::languageText(txt::SolarYieldGround), this);
    zahlen->addWidget(erdreich, 0, 3, Qt::AlignRight);
    // Puts the caption in column 0 and one result field per id from column 1 rightwards. The order
    // of the ids therefore decides the meaning: the first is heating, the second hot water, and a
    // list with one id leaves the other columns empty.
    const auto zeile = [&](int reihe, QWidget* label, std::initializer_list<int> ids) {
        zahlen->addWidget(label, reihe, 0);
        int spalte = 1;
        for (int id : ids)
            zahlen->addWidget(wert(id), reihe, spalte++);
    };
    zeile(1, text(1751), {IDC_HEIZ_QUELLENENERGIE, IDC_WW_QUELLENENERGIE});
    zeile(2, text(1752), {IDC_HEIZ_LAUFZEIT, IDC_WW_LAUFZEIT});
    zeile(3, text(1753), {IDC_HEIZ_ELENERGIE, IDC_WW_ELENERGIE});
    zahlen->addWidget(klein(IDC_ABTAU_HINWEIS), 4, 0, 1, 3);
    zeile(5, text(IDC_PUMPEN_TEXT), {IDC_STROM_QUELLENPUMPE});
    // This text shares row 5 with the source pump's caption and figure. It starts hidden, and
    // OnInitDialog shows it in their place when the fan is already part of the heat pump's data;
    // both visible at once would overlap.
    zahlen->addWidget(text(2443), 5, 0, 1, 3);
    GetDlgItem(2443)->hide();
    zeile(6, text(1754), {1149});
    zeile(7, text(1755), {1152});
    zeile(8, text(IDC_ZE_VERBRAUCH), {IDC_HEIZWAERME_ZE, 1195});
    zeile(9, text(1756), {1084, 1085, 1086});
    zahlen->setColumnStretch(0, 1);
    // The figures get three fifths of the spare width and the factors two fifths, through the
    // stretch values 3 and 2.
    mitte->addLayout(zahlen, 3);

    auto* faktoren = new QGridLayout;
    QLabel* jazText = addLabel(1759);
    jazText->setWordWrap(true);
    faktoren->addWidget(jazText, 0, 0);
    faktoren->addWidget(gruenesFeld(1393, wert(IDC_JAZ)), 0, 1);
    QCheckBox* alle = addCheckBox(IDC_ALLE_HILFSENERGIEN);
    alle->setStyleSheet(QStringLiteral("QCheckBox { spacing: 6px; }"));
    faktoren->addWidget(alle, 1, 0, 1, 2);
    QLabel* regText = addLabel(IDC_REGENERATIV_TEXT);
    regText->setWordWrap(true);
    faktoren->addWidget(regText, 2, 0);
    // The frame, its caption and the field inside have separate ids, and OnInitDialog switches the
    // three together by whether the project is solar.
    auto* regFeld = add(IDC_REGENERATIV_RAHMEN, new QFrame(this));
    regFeld->setFrameShape(QFrame::StyledPanel);
    auto* regInnen = new QHBoxLayout(regFeld);
    regInnen->setContentsMargins(4, 4, 4, 4);
    regInnen->addWidget(wert(IDC_REGENERATIV));
    faktoren->addWidget(regFeld, 2, 1);
    faktoren->addWidget(text(1760), 3, 0);
    // This label is hidden at the end of the method but still has to exist, since OnInitDialog
    // sets its caption by id.
    faktoren->addWidget(gruen(1396), 3, 1);
    faktoren->addWidget(addCheckBox(2269), 4, 0);
    faktoren->setRowStretch(5, 1);
    faktoren->setColumnStretch(0, 1);
    mitte->addLayout(faktoren, 2);

    QGroupBox* kosten = addGroupBox(IDC_KOSTEN);
    // Columns 0 and 1 list the costs by heat generator, columns 3 and 4 by consumer. Column 2
    // stays empty and only keeps a gap of 24 pixels between the halves.
    auto* k = new QGridLayout(kosten);
    QLabel* kostenKopf = text(IDC_KOSTEN_KOPF);
    kostenKopf->setFont(fett);
    k->addWidget(kostenKopf, 0, 0, 1, 2);
    k->addWidget(text(1745), 1, 0);
    k->addWidget(wert(IDC_KOSTEN_WP), 1, 1);
    auto* tarife = new QHBoxLayout;
    // The four captions read as a sum, with a plus sign before each but the first. The plus signs
    // have no id, but as children of the group box they follow its visibility.
    for (int id : {1747, 1748, 1749, 1750}) {
        if (id != 1747)
            tarife->addWidget(new QLabel(QStringLiteral("+"), this));
        tarife->addWidget(klein(id));
    }
    tarife->addStretch();
    k->addLayout(tarife, 2, 0, 1, 2);
    k->addWidget(klein(IDC_HILFSENERGIEN_TEXT), 3, 0, 1, 2);
    k->addWidget(text(1746), 4, 0);
    k->addWidget(wert(IDC_KOSTEN_PUMPEN), 4, 1);
    k->addWidget(text(1436), 5, 0);
    k->addWidget(wert(IDC_KOSTEN_ZWEITER_ET), 5, 1);
    k->addWidget(text(1761), 6, 0);
    k->addWidget(gruenesFeld(1395, wert(IDC_KOSTEN_GESAMT)), 6, 1);
    k->addWidget(text(1762), 1, 3);
    k->addWidget(wert(IDC_KOSTEN_HEIZUNG), 1, 4);
    k->addWidget(text(1763), 2, 3);
    k->addWidget(wert(IDC_KOSTEN_WASSER), 2, 4);
    k->addWidget(text(1764), 3, 3);
    k->addWidget(wert(IDC_KOSTEN_ABTAUEN), 3, 4);
    // The row follows from the id: 1765 goes to row 4, 1766 to row 5 and 1767 to row 6. The ids
    // must stay consecutive for this to hold.
    for (int id : {1765, 1766, 1767})
        k->addWidget(text(id), 4 + (id - 1765), 3);
    k->setColumnMinimumWidth(2, 24);
    k->setColumnStretch(0, 1);
    k->setColumnStretch(3, 1);
    layout->addWidget(kosten);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(addButton(IDC_REPORT));
    knoepfe->addStretch();
    knoepfe->addWidget(addButton(fw::ID_HELP));
    QPushButton* ok = addButton(fw::IDOK);
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    layout->addLayout(knoepfe);

    // Runs after the whole layout, because GetDlgItem is used without a null check: each id in
    // kVerdeckt must have been created above.
    for (int id : kVerdeckt)
        GetDlgItem(id)->hide();
    onClicked(IDC_ALLE_HILFSENERGIEN, [this] { OnAlleHilfsenergien(); });
    // The report is the project document's command.
    onClicked(IDC_REPORT, [] { fw::CommandRegistry::instance().execute(IDC_REPORT); });
}

// Stores the text under the control's id and leaves the control alone. A second call with the same
// id replaces the first text, which is how a new calculation overwrites an old one.
void CAuswertDlg::SetzeZahl(int id, double wert)
{
    CTsmString text;
    text.Format(txt::FormatWhole, wert);
    m_werte[id] = text;
}

// Does the same for an amount of money, which arrives as a whole unsigned number and needs the
// integer format instead.
void CAuswertDlg::SetzeKosten(int id, unsigned int wert)
{
    CTsmString text;
    text.Format(txt::FormatUInt, wert);
    m_werte[id] = text;
}

bool CAuswertDlg::OnInitDialog()
{
    // Stays empty when there is no application object; the title is then formatted without a unit.
    CTsmString einheit;
    if (CKorvexApp* app = GetApp())
        einheit = CTsmString::languageText(app->GetKostenProJahrTextID());
    CTsmString titel;
    titel.Format(txt::EnergyCostsUnit, einheit);
    setItemText(IDC_KOSTEN, titel);

    // A reference and not a copy, so a later change to m_daten, such as the zeroed source pump, is
    // seen through d as well.
    const CAuswertDaten& d = m_daten;
    // Text and visibility are decided separately. For type 1 without AVE, 0.05 of defrosting
    // electricity shows the "without" text. With AVE the text is "with", but the hint is hidden as
    // long as the electricity is below 1: 0.5 hides it, 1.0 shows it.
    CTsmString::setItemText(this, IDC_ABTAU_HINWEIS,
                            d.AVE || d.StromAbtauen > 0.1f ? txt::WithDefrostEnergy
                                                           : txt::WithoutDefrostEnergy);
    showItem(IDC_ABTAU_HINWEIS, m_nWPTyp == 1 && !(d.AVE && d.StromAbtauen < 1.0f));

    unsigned int pumpe = 0;
    // Selects the name of the device that moves the heat source. Types 0 to 4 are the valid ones;
    // another value is reported as an error and not given a default name.
    switch (m_nWPTyp) {
    case 0:
    case 3:
        pumpe = txt::BrinePump;
        break;
    case 1:
    case 4:
        pumpe = txt::Fan;
        break;
    case 2:
        pumpe = txt::WaterPump;
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CAuswertDlg::OnInitDialog");
    }
    // Direct evaporation has no source pump.
    if (m_nWPTyp == 3)
        m_daten.StromQuellenpumpe = 0.0f;
    // The source pump's energy, in kWh as every figure of its column.
    CTsmString pumpenZeile;
    pumpenZeile.Format(txt::EnergyKwh, CTsmString::languageText(pumpe));
    setItemText(IDC_PUMPEN_TEXT, pumpenZeile);

    // The generator's name is fetched once and built into two captions, the cost line and the
    // consumption row, so both name it alike.
    CTsmString erzeuger;
    getNameZwErzeuger(m_nBetriebsweise, m_nWWModus, m_nZweiterET, erzeuger);
    CTsmString plus;
    plus.Format(txt::PlusGenerator, erzeuger);
    setItemText(1436, plus);
    CTsmString verbrauch;
    verbrauch.Format(txt::GeneratorPowerConsumption, erzeuger);
    setItemText(IDC_ZE_VERBRAUCH, verbrauch);

    CTsmString zusatz;
    GetPumpenZusatztext(static_cast<unsigned int>(m_nWPTyp), m_bDirekt,
                        static_cast<unsigned int>(m_nBetriebsweise), static_cast<unsigned int>(m_nZweiterET),
                        zusatz);
    setItemText(IDC_HILFSENERGIEN_TEXT, zusatz);

    // Built after the source pump's electricity may have been set to zero, so type 3 shows 0
    // there. The sum under 1149 is the same one Berechne passes on for the costs; change both
    // together, or the row and the cost rest on different amounts.
    const struct {
        int id;
        float wert;
    } zahlen[] = {{IDC_HEIZ_QUELLENENERGIE, d.HeizQuellenEnergieJahr},
                  {IDC_WW_QUELLENENERGIE, d.WWQuellenEnergieJahr},
                  {IDC_HEIZ_LAUFZEIT, d.HeizLaufzeitJahr},
                  {IDC_WW_LAUFZEIT, d.WWLaufzeitJahr},
                  {IDC_HEIZ_ELENERGIE, d.HeizElEnergieJahr},
                  {IDC_WW_ELENERGIE, d.WWElEnergieJahr},
                  {IDC_STROM_QUELLENPUMPE, m_daten.StromQuellenpumpe},
                  {1149, d.StromHeizungspumpe + d.Zahl13 + d.Zahl17},
                  {1152, d.StromAbtauen},
                  {IDC_HEIZWAERME_ZE, d.HeizWaermeZE},
                  {1195, d.WWWaermeZE},
                  {1084, d.SolarHeizJahr},
                  {1085, d.SolarWWJahr},
                  {1086, d.SolarErdreichJahr}};
    for (const auto& z : zahlen)
        SetzeZahl(z.id, z.wert);

    // Only the display depends on the flag. Berechne works out the regenerative factor in either
    // case, so GetRegenerativ has a value without solar too.
    for (int id : {IDC_REGENERATIV_RAHMEN, IDC_REGENERATIV_TEXT, IDC_REGENERATIV})
        showItem(id, m_bSolar);

    // The helper is given its dialog and the ids before Show switches them as one group. The field
    // of the total is not in the list, but it sits inside the group box IDC_KOSTEN and follows
    // that.
    m_kosten.SetDialog(this);
    for (unsigned int id : kKostenIDs)
        m_kosten.AddShowID(id);
    m_kosten.Show(m_bTemplate);

    // Must come before UpdateData(false) at the end, or the factors and costs would be missing
    // from the first display.
    Berechne();
    CTsmString fenster;
    fenster.Format(txt::EvaluationTitle, m_strProjekt);
    setWindowTitle(fenster);

    // With VSE set, the fan of types 1 and 4 has no row of its own: its caption and figure give
    // way to the text in the same grid row.
    if ((m_nWPTyp == 1 || m_nWPTyp == 4) && d.VSE) {
        showItem(IDC_PUMPEN_TEXT, false);
        showItem(IDC_STROM_QUELLENPUMPE, false);
        showItem(2443, true);
        CTsmString::setItemText(this, 2443, txt::FanInHeatPumpData);
    }

    // Holds the fixed captions only. Those that depend on the currency, the heat pump type or the
    // second generator are composed above and are left out, as an entry here would overwrite them.
    const SeitenText texte[] = {{IDC_KOSTEN_KOPF, txt::EnergyCosts, false},
                                {1745, txt::CostHeatPump, false},
                                {1746, txt::CostCirculationPumps, false},
                                {1747, txt::DaytimeTariff, false},
                                {1748, txt::NighttimeTariff, false},
                                {1749, txt::ReservedRate, false},
                                {1750, txt::DefrostingShare, false},
                                {1751, txt::HeatExtractionFromSource, false},
                                {1752, txt::HeatPumpRunningTime, false},
                                {1753, txt::HeatPumpPowerConsumption, false},
                                {1754, txt::OtherPumpsPowerConsumption, false},
                                {1755, txt::DefrostingEnergyKwh, false},
                                {1756, txt::SolarYieldsAnnual, false},
                                {1757, txt::AnnualHeating, false},
                                {1758, txt::AnnualHotWater, false},
                                {1759, txt::SeasonalPerformanceFactor, false},
                                {1760, txt::RegenerativeFactor, false},
                                {1761, txt::TotalCostsPerYear, false},
                                {1762, txt::HeatingCosts, false},
                                {1763, txt::HotWaterCosts, false},
                                {1764, txt::DefrostingCosts, false},
                                {1765, txt::CostHeatPump2, false},
                                {1766, txt::CostCirculationPumps2, false},
                                {1767, txt::SecondHeatProducer, false},
                                {1394, txt::AnnualResults, false},
                                {IDC_REGENERATIV_TEXT, txt::RegenerativeFactor2, false},
                                {1396, txt::ShowChart, false},
                                {IDC_REPORT, txt::ReportButton, false},
                                {fw::ID_HELP, txt::Help, false},
                                {fw::IDOK, txt::Ok, false}};
    SetzeTexte(this, texte);

    // Without a storage tank the heat pump has no running time of its own for hot water.
    if (m_nWWSpeicherTyp == 3)
        showItem(IDC_WW_LAUFZEIT, false);

    enableItem(IDC_REPORT, IReport::IstGeladen());
    UpdateData(false);
    return true;
}

// Only the check box travels in both directions. The figures are results, so the method returns
// before them when the controls are being read.
void CAuswertDlg::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCheck(dx, IDC_ALLE_HILFSENERGIEN, m_nAlleHilfsenergien);
    if (dx.m_bSaveAndValidate)
        return;
    // Each id in m_werte needs a control. The order of the hash does not matter, since each text
    // goes to a different one.
    for (auto it = m_werte.begin(); it != m_werte.end(); ++it)
        fw::ddxText(dx, it.key(), it.value());
}

void CAuswertDlg::OnAlleHilfsenergien()
{
    // Reads the new state of the check box first; without this step Berechne would use the state
    // from before the click.
    UpdateData(true);
    Berechne();
    UpdateData(false);
}

void CAuswertDlg::Berechne()
{
    // The three flags stay false unless there is an open project with a document whose house is
    // initialised and has solar. The checks run in that order because each needs the one before
    // it.
    bool solarHeizung = false;
    bool solarWasser = false;
    bool solarErdreich = false;
    if (CKorvexApp* app = GetApp(); app && app->IstProjektOffen()) {
        if (CKorvexDoc* doc = app->GetAktivesDokument(true)) {
            CHaus2& haus = doc->GetHaus();
            if (haus.istInitialisiert() && haus.MitSolar()) {
                solarHeizung = haus.HatSolarWohin(2);
                solarWasser = haus.HatSolarWohin(1);
                solarErdreich = haus.HatSolarWohin(3);
            }
        }
    }
    // The member starts at 1, so the first calculation already counts the auxiliary energies,
    // before the user has touched the box.
    const bool alle = m_nAlleHilfsenergien == 1;
    CTsmString liste;
    // Both factors come from the same function and differ in the argument after the solar flags: 0
    // gives the seasonal performance factor, 1 the regenerative one. This call also supplies the
    // list of energies for the check box's caption.
    m_fJAZ = BerechneJahresarbeitszahl(m_daten, m_nAlleHilfsenergien, 0, m_nBetriebsweise, solarHeizung,
                                       solarWasser, solarErdreich, 0, 0.0f, m_nWWModus, 0, liste, m_nWPTyp,
                                       0.0f, alle, alle, false);
    CTsmString klammer;
    // An empty list gets no brackets, so that the caption does not end in "()".
    if (!liste.isEmpty())
        klammer = QStringLiteral("(") + liste + QStringLiteral(")");
    CTsmString box;
    box.Format(txt::IncludingAuxiliaryEnergies, klammer);
    setItemText(IDC_ALLE_HILFSENERGIEN, box);
    // The second call needs a list as well, but its content is dropped; the caption keeps the one
    // from the first call.
    CTsmString liste2;
    m_fRegenerativ = BerechneJahresarbeitszahl(m_daten, m_nAlleHilfsenergien, 0, m_nBetriebsweise,
                                               solarHeizung, solarWasser, solarErdreich, 1, 0.0f, m_nWWModus,
                                               0, liste2, m_nWPTyp, 0.0f, alle, alle, false);
    CTsmString faktor;
    faktor.Format(txt::FormatTwoDecimals, m_fJAZ);
    // The map keeps its own string, so formatting into faktor again for the second factor does not
    // alter this entry.
    m_werte[IDC_JAZ] = faktor;
    faktor.Format(txt::FormatTwoDecimals, m_fRegenerativ);
    m_werte[IDC_REGENERATIV] = faktor;

    // Without the full template the work ends here. The factors are already stored, and the cost
    // fields get no entry in m_werte.
    if (!m_bTemplate)
        return;
    const CAuswertDaten& d = m_daten;
    // Twice the solar pump's value, or nothing without solar: a value of 60 gives 120.
    const float solarStrom = m_bSolar ? 2.0f * static_cast<float>(m_nSolarPumpe) : 0.0f;
    // The call below fills these variables; the zeros are only their starting values.
    unsigned int tag = 0, nacht = 0, pumpen = 0, abtau = 0, zweiter = 0, heiz = 0, wasser = 0, gesamt = 0;
    unsigned int reserviert = 0, zusatz = 0;
    BerechneEnergiekosten(m_preise, d.StromHeizungspumpe + d.Zahl13 + d.Zahl17, d.HeizElEnergieJahr,
                          d.WWElEnergieJahr, d.StromQuellenpumpe, solarStrom, d.Zahl18, m_nAnteil1,
                          m_nAnteil2, d.Zahl15, d.StromAbtauen, m_nBetriebsweise, m_nZweiterET,
                          d.HeizWaermeZE, d.WWWaermeZE, d.HeizLaufzeitJahr, d.WWLaufzeitJahr, tag, nacht,
                          pumpen, abtau, zweiter, heiz, wasser, gesamt, m_paare, d.Zahl19, reserviert, zusatz,
                          d.AVE, d.VSE, m_nWWModus, m_nWPTyp, d.Zahl16);
    // The heat pump's cost adds up the tariffs and, unless AVE is set, the defrosting. With 300 by
    // day, 120 by night, 30 reserved and 25 for defrosting it is 475, with AVE 450. The defrosting
    // also appears in its own field in both cases.
    SetzeKosten(IDC_KOSTEN_WP, tag + nacht + reserviert + (d.AVE ? 0u : abtau));
    SetzeKosten(IDC_KOSTEN_PUMPEN, pumpen);
    SetzeKosten(IDC_KOSTEN_ZWEITER_ET, zweiter);
    SetzeKosten(IDC_KOSTEN_HEIZUNG, heiz);
    SetzeKosten(IDC_KOSTEN_WASSER, wasser);
    SetzeKosten(IDC_KOSTEN_ABTAUEN, abtau);
    // The total is taken as the calculation returned it and not added up from the fields above.
    SetzeKosten(IDC_KOSTEN_GESAMT, gesamt);
}
