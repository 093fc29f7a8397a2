/*
 * Turns the figures of a finished design test into texts and a verdict. The constructor only
 * stores the numbers; OnInitDialog formats them, picks units and verdict by the source kind and
 * then sends them to the labels through DoDataExchange. Kinds 0, 1, 4 and 6 get a real verdict,
 * while 2, 3 and 5 get a message and a "no data" text. The figures themselves are not changed
 * here.
 */
#include "wqtestdlg.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/textids.h>
#include <framework/label.h>
#include <framework/userexception.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// All figures go through the same text format, so power and energy read alike.
QString Zahl(float wert)
{
    CTsmString text;
    text.Format(txt::FormatOneDecimal, wert);
    return text;
}
} // namespace

CWQTestDlg::CWQTestDlg(int art, uint32_t ohneSolar, float leistung, float leistungGrenze, float energie,
                       float energieGrenze, uint32_t mitSolar, float energieSolar, uint32_t solar,
                       QWidget* parent)
    : fw::Dialog(IDD, parent), m_nArt(art), m_nOhneSolar(ohneSolar), m_nMitSolar(mitSolar), m_nSolar(solar),
      m_fLeistung(leistung), m_fLeistungGrenze(leistungGrenze), m_fEnergie(energie),
      m_fEnergieGrenze(energieGrenze), m_fEnergieSolar(energieSolar),
      m_strLeistungEinheit(QStringLiteral("[??]")), m_strEnergieEinheit(QStringLiteral("[??]"))
{
    setHelpTopic(QStringLiteral("wqtest"));
}

void CWQTestDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    QGroupBox* leistung = addGroupBox(2045);
    auto* l = new QGridLayout(leistung);
    l->addWidget(addLabel(2046), 0, 1);
    l->addWidget(addLabel(2047), 0, 2);
    l->addWidget(addLabel(IDC_LEISTUNG), 1, 1);
    l->addWidget(addLabel(1132), 1, 2);
    l->addWidget(addLabel(IDC_LEISTUNG_EINHEIT), 1, 3);
    // Column 0 has no labels in this group; the minimum width keeps its place so that the figures
    // stand apart from the left edge, much as below, where that column holds the row captions.
    l->setColumnMinimumWidth(0, 80);
    for (int spalte : {1, 2})
        l->setColumnStretch(spalte, 1);
    layout->addWidget(leistung);

    QGroupBox* energie = addGroupBox(2048);
    auto* e = new QGridLayout(energie);
    e->addWidget(addLabel(2049), 0, 0);
    e->addWidget(addLabel(2052), 0, 1);
    e->addWidget(addLabel(2053), 0, 2);
    e->addWidget(addLabel(2050), 1, 0);
    e->addWidget(addLabel(1133), 1, 1);
    e->addWidget(addLabel(IDC_ENERGIE_GRENZE), 1, 2);
    e->addWidget(addLabel(IDC_ENERGIE_EINHEIT), 1, 3);
    e->addWidget(addLabel(2051), 2, 0);
    e->addWidget(addLabel(IDC_ENERGIE_SOLAR), 2, 1);
    e->addWidget(addLabel(IDC_ENERGIE_GRENZE2), 2, 2);
    for (int spalte : {1, 2})
        e->setColumnStretch(spalte, 1);
    layout->addWidget(energie);

    auto* urteil = new QHBoxLayout;
    urteil->addWidget(addLabel(2054));
    // This is a framework label, not a plain one, because OnInitDialog sets its text and
    // background colours.
    auto* label = add(IDC_URTEIL, new fw::Label);
    label->setWordWrap(true);
    urteil->addWidget(label, 1);
    layout->addLayout(urteil);

    auto* knoepfe = addButtonRow({fw::IDOK, fw::ID_HELP});
    item<QPushButton>(fw::IDOK)->setDefault(true);
    layout->addLayout(knoepfe);
}

bool CWQTestDlg::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    m_strLeistung = Zahl(m_fLeistung);
    m_strLeistungGrenze = Zahl(m_fLeistungGrenze);
    m_strEnergie = Zahl(m_fEnergie);
    m_strEnergieGrenze = Zahl(m_fEnergieGrenze);
    m_strEnergieSolar = Zahl(m_fEnergieSolar);
    // The limit appears in both energy rows. It needs a second string because the row with solar
    // heat may be blanked on its own further down.
    m_strEnergieGrenze2 = m_strEnergieGrenze;
    // Kinds 0 and 6 are rated per metre, 1 and 4 per square metre.
    switch (m_nArt) {
    case 0:
    case 6:
        m_strLeistungEinheit = CTsmString::languageText(txt::WM2); // "[W/m]"
        m_strEnergieEinheit = CTsmString::languageText(txt::KWhM); // "[kWh/m]"
        break;
    case 1:
    case 4:
        m_strLeistungEinheit = CTsmString::languageText(txt::WM3);  // "[W/m²]"
        m_strEnergieEinheit = CTsmString::languageText(txt::KWhM2); // "[kWh/m²]"
        break;
    case 2:
    // The message box opens while the dialog is still being set up, so the user answers it before
    // the labels are filled.
    case 5:
        MsgBox(txt::DesignTestAirHeat, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
        m_strUrteil = CTsmString::languageText(txt::NoDataAvailable);
        break;
    case 3:
        MsgBox(txt::DesignTestWaterHeat, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
        m_strUrteil = CTsmString::languageText(txt::NoDataAvailable);
        break;
    default:
        // Any other kind is a programming error in the caller and is reported with the place it
        // was found.
        ThrowFehler(txt::SwitchWrong, u"CWQTestDlg::OnInitDialog");
    }
    // The result without solar heat decides first. With m_nOhneSolar 0 and m_nMitSolar 1 the
    // verdict is GroundCollectorSufficientOnly; with both 0 it is GroundCollectorSmall. A passed
    // test without solar heat never looks at m_nMitSolar.
    if (m_nArt == 0 || m_nArt == 1 || m_nArt == 4 || m_nArt == 6) {
        const unsigned int urteil =
            m_nOhneSolar != 0
                ? txt::GroundCollectorOK
                : (m_nMitSolar == 0 ? txt::GroundCollectorSmall : txt::GroundCollectorSufficientOnly);
        m_strUrteil = CTsmString::languageText(urteil);
    }
    // Without solar heat the second energy row has nothing to compare, so both its figure and its
    // limit give way to the same "no value" text. This must follow the formatting above, which
    // would otherwise overwrite it.
    if (m_nSolar == 0) {
        m_strEnergieSolar = CTsmString::languageText(txt::NoValue2);
        m_strEnergieGrenze2 = CTsmString::languageText(txt::NoValue2);
    }
    // A test failed without solar heat shows its verdict in red.
    if (auto* label = item<fw::Label>(IDC_URTEIL); label && m_nOhneSolar == 0) {
        label->setTextColor(fw::rgb(255, 0, 0));
        label->setBkColor(fw::rgb(255, 255, 255));
    }
    setWindowTitle(CTsmString::languageText(txt::DesignTestHeatSource)); // "Design test for heat source"
    // The last column marks group boxes and is handed on to setItemText. A new label in
    // BuildControls needs an entry here unless DoDataExchange fills it.
    const struct {
        int control;
        unsigned int text;
        bool gruppe;
    } texte[] = {{2045, txt::MaxSpecificWithdrawableEnergy, true},
                 {2046, txt::Calculated, false},
                 {2047, txt::Limit, false},
                 {2048, txt::MaxAnnualWithdrawableEnergy, true},
                 {2049, txt::InputSolarFeeds, false},
                 {2050, txt::Without, false},
                 {2051, txt::With, false},
                 {2052, txt::Calculated2, false},
                 {2053, txt::Limit2, false},
                 {2054, txt::Result, false},
                 {fw::ID_HELP, txt::Help, false},
                 {1, txt::Ok, false}};
    for (const auto& t : texte)
        CTsmString::setItemText(this, t.control, t.text, t.gruppe);
    // Comes last because it copies the strings as they stand now; a string changed after it would
    // not show.
    UpdateData(false);
    return true;
}

// The members are output texts, so the exchange matters in the direction towards the labels.
void CWQTestDlg::DoDataExchange(fw::DataExchange& dx)
{
    // An exception ends the exchange at the field that raised it, and the fields after it are not
    // transferred.
    try {
        fw::ddxText(dx, IDC_LEISTUNG, m_strLeistung);
        fw::ddxText(dx, 1132, m_strLeistungGrenze);
        fw::ddxText(dx, IDC_LEISTUNG_EINHEIT, m_strLeistungEinheit);
        fw::ddxText(dx, 1133, m_strEnergie);
        fw::ddxText(dx, IDC_ENERGIE_GRENZE, m_strEnergieGrenze);
        fw::ddxText(dx, IDC_ENERGIE_SOLAR, m_strEnergieSolar);
        fw::ddxText(dx, IDC_ENERGIE_GRENZE2, m_strEnergieGrenze2);
        fw::ddxText(dx, IDC_ENERGIE_EINHEIT, m_strEnergieEinheit);
        fw::ddxText(dx, IDC_URTEIL, m_strUrteil);
    } catch (const fw::UserException&) {
    }
}

void CWQTestDlg::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}
