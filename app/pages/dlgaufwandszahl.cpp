/*
 * Drives the dialog that computes the primary energy factor from figures given to the constructor
 * and choices read from the project record. The members hold the state: OnInitDialog loads them,
 * DoDataExchange moves them to and from the fields, and Aktualisiere computes from them alone. An
 * edited field only switches the Update button on through Geaendert; the old factor stays on show
 * until OnAktualisieren reads the fields, recomputes and switches the button off. OnOK writes the
 * choices back to the record, but not the factor.
 */
#include "dlgaufwandszahl.h"

#include <app/controls/floatedit.h>
#include <app/frame/befehlsids.h>
#include <app/frame/korvexapp.h>
#include <app/models/projekt2.h>
#include <app/services/globals.h>
#include <app/services/optionids.h>
#include <app/services/report.h>
#include <datalib/textids.h>
#include <framework/commandregistry.h>
#include <framework/fieldrange.h>
#include <framework/label.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The ranges of the buffer tank's inputs and the labels that name them: up to 100 m³ of water,
// whose stand-by loss the calculation puts at 25 kWh a day, and twice that as its limit.
constexpr fw::FieldRange kBereiche[] = {
    {CDlgAufwandszahl::IDC_VOLUMEN, 0.0, 100000.0, 1743, 2228},
    {CDlgAufwandszahl::IDC_BEREITSCHAFT, 0.0, 50.0, 1736, 2228},
};

} // namespace

// The project may be null; the choices then keep their initial -1 and the amounts 0. An area that
// is NaN, not positive or at least 16777216 (2^24, beyond which a float no longer holds each whole
// number) becomes 0; otherwise the fraction is dropped, so 149.8 becomes 149.
CDlgAufwandszahl::CDlgAufwandszahl(float qh, float jazHeizung, float jazWarmwasser, float flaeche,
                                   int wwModus, float qv, float eHilf, bool solar, CProjekt2* projekt,
                                   float vorlauf, float ruecklauf, QWidget* parent)
    : fw::Dialog(IDD, parent), m_pProjekt(projekt), m_fQh(qh), m_fJazHeizung(jazHeizung),
      m_fJazWarmwasser(jazWarmwasser), m_fQv(qv), m_fEHilf(eHilf), m_fVorlauf(vorlauf),
      m_fRuecklauf(ruecklauf), m_nWwModus(wwModus), m_bSolar(solar),
      m_fFlaeche(flaeche > 0.0f && flaeche < 16777216.0f ? std::trunc(flaeche) : 0.0f)
{
    setHelpTopic(QStringLiteral("anlaz"));
}

uint32_t CDlgAufwandszahl::BereitschaftsVerlust(uint32_t volumen)
{
    // The cast truncates, so the added 0.5 rounds to the nearest whole number: 1000 l give 15.85 ×
    // 0.25 = 3.96, then 4.46 and so 4. A volume of 0 gives 0.
    return static_cast<uint32_t>(std::pow(static_cast<double>(volumen), 0.4) * 0.25 + 0.5);
}

void CDlgAufwandszahl::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(CTsmString::languageText(txt::HeatedBuildingAreaM)), 0,
                    0); // "Heated building area [m²]"
    QLineEdit* flaeche = addEdit(IDC_FLAECHE);
    flaeche->setReadOnly(true);
    kopf->addWidget(flaeche, 0, 1);
    kopf->setColumnStretch(2, 1);
    layout->addLayout(kopf);
    layout->addWidget(addLabel(1738));

    auto* mitte = new QGridLayout;
    // Builds a box with two radio buttons whose ids must be neighbours, erste and erste + 1. The
    // first id also stands for the group in DoDataExchange, where the member takes the index of
    // the chosen button.
    const auto radioGruppe = [this](int gruppe, int erste) {
        QGroupBox* box = addGroupBox(gruppe);
        auto* l = new QVBoxLayout(box);
        l->addWidget(addRadioButton(erste, erste));
        l->addWidget(addRadioButton(erste + 1, erste));
        for (int knopf : {erste, erste + 1})
            onClicked(knopf, [this] { Geaendert(); });
        return box;
    };
    mitte->addWidget(radioGruppe(1739, IDC_AUSSEN), 0, 0);
    mitte->addWidget(radioGruppe(1740, IDC_VERTEILUNG_AUSSEN), 0, 1);
    mitte->addWidget(radioGruppe(1538, IDC_WW_SPEICHER), 1, 0);
    QGroupBox* solar = addGroupBox(1539);
    auto* s = new QHBoxLayout(solar);
    s->addWidget(addLabel(1540));
    QLineEdit* pumpe = addEdit(IDC_SOLARPUMPE);
    pumpe->setReadOnly(true);
    s->addWidget(pumpe);
    mitte->addWidget(solar, 1, 1);
    layout->addLayout(mitte);

    QGroupBox* puffer = addGroupBox(2228);
    auto* p = new QGridLayout(puffer);
    p->addWidget(addLabel(1742), 0, 0);
    p->addWidget(addComboBox(IDC_REGELUNG), 0, 1, 1, 2);
    p->addWidget(addLabel(1743), 1, 0);
    p->addWidget(addEdit(IDC_VOLUMEN), 1, 1);
    p->addWidget(addLabel(1736), 2, 0);
    p->addWidget(add(IDC_BEREITSCHAFT, new CFloatEdit), 2, 1);
    p->addWidget(addButton(IDC_BERECHNEN), 2, 2);
    auto* hinweis = add(1734, new fw::Label);
    hinweis->setWordWrap(true);
    p->addWidget(hinweis, 3, 0, 1, 3);
    p->setColumnStretch(1, 1);
    layout->addWidget(puffer);

    auto* ergebnis = new QGridLayout;
    ergebnis->addWidget(new QLabel(CTsmString::languageText(txt::PrimaryEnergyFactor)), 0,
                        0); // "Primary energy factor"
    QLineEdit* zahl = addEdit(IDC_ERGEBNIS);
    zahl->setReadOnly(true);
    ergebnis->addWidget(zahl, 0, 1);
    ergebnis->addWidget(addButton(IDC_AKTUALISIEREN), 0, 2);
    QLineEdit* zahl2 = addEdit(IDC_ERGEBNIS2);
    zahl2->setReadOnly(true);
    ergebnis->addWidget(zahl2, 1, 1);
    ergebnis->setColumnStretch(1, 1);
    layout->addLayout(ergebnis);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(addButton(IDC_REPORT1));
    knoepfe->addWidget(addButton(IDC_REPORT2));
    knoepfe->addStretch(1);
    QPushButton* ok = addButton(fw::IDOK);
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(addButton(fw::IDCANCEL));
    knoepfe->addWidget(addButton(fw::ID_HELP));
    layout->addLayout(knoepfe);

    onClicked(IDC_AKTUALISIEREN, [this] { OnAktualisieren(); });
    onClicked(IDC_BERECHNEN, [this] { OnBerechnen(); });
    onClicked(IDC_REPORT1, [this] { OnReport(289); });
    onClicked(IDC_REPORT2, [this] { OnReport(364); });
    for (int edit : {IDC_SOLARPUMPE, IDC_FLAECHE, IDC_VOLUMEN, IDC_BEREITSCHAFT})
        onEditChange(edit, [this] { Geaendert(); });
    onSelChange(IDC_REGELUNG, [this] { Geaendert(); });
}

bool CDlgAufwandszahl::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    // The standby loss is stored whole.
    item<CFloatEdit>(IDC_BEREITSCHAFT)->m_nDecimals = 0;
    if (m_pProjekt) {
        m_nAufstellung = m_pProjekt->getWert(DID_GerAufstellung).GetIntVal();
        m_nVerteilung = m_pProjekt->getWert(DID_WaeVerteilung).GetIntVal();
        m_nWawaArt = m_pProjekt->getWert(DID_WawaBereitung).GetIntVal();
        m_nSolarPumpe = m_pProjekt->getWert(DID_SolarPumpe).GetUIntVal();
        m_nVolumen = m_pProjekt->getWert(DID_PSV).GetUIntVal();
        m_nBereitschaft = m_pProjekt->getWert(DID_PBV).GetUIntVal();
        m_nRegelung = m_pProjekt->getWert(DID_TDR).GetIntVal();
    }
    // The position in this list is what m_nRegelung holds and the record stores under DID_TDR, so
    // another order would give stored projects a different control. The entries must also exist
    // before UpdateData(false) selects one.
    for (unsigned int text : {txt::ControlThermostat2K, txt::ControlThermostat1K, txt::ControlElectronic,
                              txt::ControlElectronicOptimised})
        item<QComboBox>(IDC_REGELUNG)->addItem(CTsmString::languageText(text));
    auto* hinweis = item<fw::Label>(1734);
    hinweis->setBkColor(fw::rgb(223, 233, 244));
    hinweis->setTextColor(fw::rgb(21, 59, 99));
    // A mode other than 2 only greys out the choice; the stored m_nWawaArt still goes into the
    // calculation and is saved again on OK.
    if (m_nWwModus != 2) {
        for (int n : {1538, IDC_WW_SPEICHER, IDC_WW_DURCHLAUF})
            enableItem(n, false);
    } else if (m_fQv < 0.1f) {
        // Without stated losses only a flow heater is possible.
        m_nWawaArt = 1;
        // The 1 just set is the index of the flow heater's button. It replaces the stored choice,
        // in the first factor and, once OK is pressed, in the record as well.
        enableItem(IDC_WW_SPEICHER, false);
    }
    if (!m_bSolar) {
        for (int n : {1539, 1540, IDC_SOLARPUMPE})
            enableItem(n, false);
    }
    // The second result has no figure to show: Aktualisiere gives it just the text for no value.
    showItem(IDC_ERGEBNIS2, false);
    // The first factor comes from the loaded members, so this has to follow the adjustments above
    // and precede UpdateData(false), which shows it.
    Aktualisiere();

    setWindowTitle(CTsmString::languageText(
        txt::CalculationFactorPrimaryEnergy)); // "Calculation of factor for primary energy input"
    const struct {
        int control;
        unsigned int text;
        bool gruppe;
    } texte[] = {{1738, txt::HeatGeneration, false},
                 {1739, txt::PlaceAggregate, true},
                 {1531, txt::OutsideHeatedSpace, false},
                 {1532, txt::InsideHeatedSpace, false},
                 {1538, txt::HotWaterWithoutHeat, true},
                 {1535, txt::ElectricalHotWaterTank, false},
                 {1536, txt::ElectricalFlowHeater, false},
                 {1740, txt::HeatDistribution, true},
                 {1533, txt::OutsideHeatedSpace2, false},
                 {1534, txt::InsideHeatedSpace2, false},
                 {1539, txt::SolarCirculationPump, true},
                 {1540, txt::PowerW2, false},
                 {1527, txt::Update, false},
                 {2228, txt::HeatingBufferTank, true},
                 {1742, txt::KindHeatingControl, false},
                 {1743, txt::VolumeLitre, false},
                 {1736, txt::StandHeatLossesKWh, false},
                 {1734, txt::EnterValueDirectlyCalculated, false},
                 {1528, txt::Calculate5, false},
                 {2326, txt::ReportShort, false},
                 {2327, txt::ReportFull, false},
                 {2, txt::Cancel, false},
                 {fw::ID_HELP, txt::Help, false},
                 {1, txt::Ok, false}};
    for (const auto& t : texte)
        CTsmString::setItemText(this, t.control, t.text, t.gruppe);
    // Asked once, as the dialog opens: both report buttons are off when IReport is not loaded.
    const bool report = IReport::IstGeladen();
    enableItem(IDC_REPORT1, report);
    enableItem(IDC_REPORT2, report);
    UpdateData(false);
    // Switched off after the fields are filled, so that a change notice raised by the filling
    // cannot leave the button on.
    enableItem(IDC_AKTUALISIEREN, false);
    return true;
}

// One list serves both directions: UpdateData(false) shows the members, while UpdateData(true)
// reads the fields and returns false if one is refused.
void CDlgAufwandszahl::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_FLAECHE, m_fFlaeche);
    fw::ddxRadio(dx, IDC_AUSSEN, m_nAufstellung);
    fw::ddxRadio(dx, IDC_VERTEILUNG_AUSSEN, m_nVerteilung);
    fw::ddxRadio(dx, IDC_WW_SPEICHER, m_nWawaArt);
    fw::ddxText(dx, IDC_SOLARPUMPE, m_nSolarPumpe);
    fw::ddxCBIndex(dx, IDC_REGELUNG, m_nRegelung);
    fw::ddxText(dx, IDC_VOLUMEN, m_nVolumen);
    fw::ddxText(dx, IDC_BEREITSCHAFT, m_nBereitschaft);
    fw::ddxText(dx, IDC_ERGEBNIS, m_strErgebnis);
    fw::ddxText(dx, IDC_ERGEBNIS2, m_strErgebnis2);
}

void CDlgAufwandszahl::Aktualisiere()
{
    // The hot-water need follows from the floor area alone: 150 m² give 1875. The buffer volume is
    // not among the arguments below; it affects the factor only through the standby loss that
    // OnBerechnen derives from it.
    const float wwBedarf = m_fFlaeche * 12.5f;
    const float zahl =
        BerechneAufwandszahl(OPT_PEFaktor, m_fQh, m_fJazHeizung, wwBedarf, m_fJazWarmwasser, m_fQv, m_fEHilf,
                             m_fVorlauf, m_fRuecklauf, m_nWawaArt, m_nAufstellung, m_nWwModus, m_nRegelung,
                             m_fFlaeche, static_cast<float>(m_nBereitschaft));
    // A factor that is 0, negative or NaN counts as no result and is shown as text; 1.237 is shown
    // as 1.24.
    if (zahl > 0.0f) {
        CTsmString text;
        text.Format(u"%.2f", zahl);
        m_strErgebnis = text;
    } else {
        m_strErgebnis = CTsmString::languageText(txt::NoValue2);
    }
    m_strErgebnis2 = CTsmString::languageText(txt::NoValue2);
}

void CDlgAufwandszahl::Geaendert()
{
    enableItem(IDC_AKTUALISIEREN, true);
}

void CDlgAufwandszahl::OnAktualisieren()
{
    // A refused field leaves the old factor on show and the button enabled for another try.
    if (!UpdateData(true))
        return;
    Aktualisiere();
    UpdateData(false);
    enableItem(IDC_AKTUALISIEREN, false);
}

void CDlgAufwandszahl::OnBerechnen()
{
    // The fields are read first because UpdateData(false) below rewrites them all; without the
    // read, typed changes would be lost to the older member values.
    if (!UpdateData(true))
        return;
    // Replaces a loss typed by hand. The factor is not recomputed here, hence Update is switched
    // on.
    m_nBereitschaft = BereitschaftsVerlust(m_nVolumen);
    enableItem(IDC_AKTUALISIEREN, true);
    UpdateData(false);
}

void CDlgAufwandszahl::OnReport(uint32_t art)
{
    // A UserException from one of these steps ends the attempt quietly and leaves the dialog open.
    try {
        OnAktualisieren();
        // SetDaten comes before the command because the command is run with its id alone and is
        // given no report number of its own.
        IReport::SetDaten(164u, art);
        fw::CommandRegistry::instance().execute(ID_REPORT_ERSTELLEN);
    } catch (const fw::UserException&) {
    }
}

void CDlgAufwandszahl::OnOK()
{
    // A refused field stores nothing and keeps the dialog open.
    if (!UpdateData(true))
        return;
    // Without a record nothing is stored and the dialog still closes with OK. Changes not yet
    // applied with Update are saved too, since the fields were read just above.
    if (m_pProjekt) {
        m_pProjekt->SaveWert(DID_GerAufstellung, CTsmVariant(m_nAufstellung), 0);
        m_pProjekt->SaveWert(DID_WaeVerteilung, CTsmVariant(m_nVerteilung), 0);
        m_pProjekt->SaveWert(DID_WawaBereitung, CTsmVariant(m_nWawaArt), 0);
        m_pProjekt->SaveWert(DID_PSV, CTsmVariant(m_nVolumen), 0);
        m_pProjekt->SaveWert(DID_PBV, CTsmVariant(m_nBereitschaft), 0);
        m_pProjekt->SaveWert(DID_TDR, CTsmVariant(m_nRegelung), 0);
        m_pProjekt->SaveWert(DID_SolarPumpe, CTsmVariant(m_nSolarPumpe), 1);
    }
    EndDialog(fw::IDOK);
}

void CDlgAufwandszahl::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}
