/*
 * Edits the hot water tank's and the circulation pipe's losses in the house record. OnInitDialog
 * copies the record into members, DoDataExchange moves these to and from the controls, and only
 * OnOK writes them back, so cancelling leaves the record as it was. Each loss can be typed or
 * computed by its button, which reads the controls, replaces one member and shows all of them
 * again. The formulas live outside this dialog and receive plain values. Circulation fields are
 * usable only while the check box is set.
 */
#include "ww2page.h"

#include "seitenhelfer.h"
#include "wwverlustformeln.h"

#include <app/controls/floatedit.h>
#include <app/controls/numedit.h>
#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <datalib/textids.h>
#include <datalib/tsmwerteliste.h>
#include <framework/colors.h>
#include <framework/fieldrange.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cfloat>

namespace {
// The colour handed to m_Zirkulation together with black; its three components are equal, which
// makes the byte order irrelevant.
constexpr fw::ColorRef kGrau = 0xC0C0C0;

// The ranges of the numeric fields and the labels that name them: a day has 24 hours, a pipe's
// loss coefficient stays below 1 W/(m*K), and tank, pipe and pump stay within what a house has.
// The losses hold whatever the buttons compute from such values.
constexpr double kMaxVerlust = 1000000.0;
// Each row holds the control, its lowest and highest value and the id of the label that names the
// field. The computed losses share one wide limit so that a button's result is not refused at the
// next read.
constexpr fw::FieldRange kBereiche[] = {
    {CWW2Page::IDC_BEREITSCHAFT, 0.0, 100.0, 1694},
    {CWW2Page::IDC_SPEICHERVERLUST, 0.0, kMaxVerlust, 1702},
    {CWW2Page::IDC_LAENGE, 0.0, 1000.0, 1710},
    {CWW2Page::IDC_LAENGE_INNEN, 0.0, 1000.0, 1712},
    {CWW2Page::IDC_PUMPE, 0.0, 10000.0, 1708},
    {CWW2Page::IDC_LAUFZEIT, 0.0, 24.0, 1716},
    {CWW2Page::IDC_U, 0.0, 1.0, 1714},
    {CWW2Page::IDC_ZIRKVERLUST, 0.0, kMaxVerlust, 1718},
};

// Pairs a control id with its text; the flag is true for the two group boxes. The volume and other
// edits are missing because DoDataExchange fills them.
constexpr SeitenText kTexte[] = {
    {1691, txt::HotWaterTankLosses, true},
    {1698, txt::HotWaterTankVolume2, false},
    {1700, txt::HotWaterTankTarget2, false},
    {1694, txt::StandbyLossesKWhDay, false},
    {1696, txt::Calculate, false},
    {1704, txt::Calculate2, false},
    {1720, txt::Calculate3, false},
    {1697, txt::KnownValuesTypedDirectly, false},
    {1705, txt::KnownValuesTypedDirectly2, false},
    {1721, txt::KnownValuesTypedDirectly3, false},
    {1692, txt::HotWaterTankInside, false},
    {1693, txt::HotWaterTankOutside, false},
    {1702, txt::WholeHotWaterTank, false},
    {1706, txt::CirculationLosses, true},
    {1707, txt::CirculationAvailable, false},
    {1710, txt::LengthCirculationPipeM, false},
    {1712, txt::LengthInsideHeatedSpace, false},
    {1708, txt::PowerCirculationPumpW, false},
    {1716, txt::DailyRunningTimeCirculation, false},
    {1714, txt::HeatConductivityCirculationPipe, false},
    {1718, txt::CirculationLossesKWhYear, false},
    {fw::ID_HELP, txt::Help, false},
    {1, txt::Ok, false},
    {2, txt::Cancel, false},
};

} // namespace

// The record is kept as a pointer, so it must outlive the dialog, and it is dereferenced without a
// test, so it must not be null. The two unnamed parameters are not used.
CWW2Page::CWW2Page(CTsmwerteListe* haus, uint32_t volumen, uint32_t sollTemp, int, uint32_t, QWidget* parent)
    : fw::Dialog(240, parent), m_pHaus(haus), m_nVolumen(volumen), m_nSollTemp(sollTemp),
      m_Zirkulation(kGrau, fw::rgb(0, 0, 0))
{
    setHelpTopic(QStringLiteral("dlgwwverluste"));
}

CWW2Page::~CWW2Page() = default;

void CWW2Page::BuildControls()
{
    setFieldRanges(kBereiche);
    // Creates a plain edit, or registers the special one passed in, and gives either the same
    // width. It returns the edit so that a call can go straight into addWidget.
    const auto zahl = [this](int id, QLineEdit* edit = nullptr) {
        if (!edit)
            edit = addEdit(id);
        else
            add(id, edit);
        edit->setFixedWidth(80);
        return edit;
    };
    const auto text = [this](int id) { return addLabel(id); };
    const auto hinweis = [this](int id) { return add(id, NeuerHinweis(this, false)); };
    auto* layout = new QVBoxLayout(this);

    auto* speicher = new QGridLayout(addGroupBox(1691));
    speicher->addWidget(text(1698), 0, 0);
    zahl(IDC_VOLUMEN)->setReadOnly(true);
    // setReadOnly returns nothing, so the edit is fetched again by its id for the layout.
    speicher->addWidget(GetDlgItem(IDC_VOLUMEN), 0, 1);
    speicher->addWidget(text(1700), 1, 0);
    zahl(IDC_SOLLTEMP)->setReadOnly(true);
    speicher->addWidget(GetDlgItem(IDC_SOLLTEMP), 1, 1);
    speicher->addWidget(text(1694), 2, 0);
    speicher->addWidget(zahl(IDC_BEREITSCHAFT, new CNumEdit(this)), 2, 1);
    speicher->addWidget(addButton(IDC_BER_BEREITSCHAFT), 2, 2);
    speicher->addWidget(hinweis(1697), 3, 0, 1, 3);
    // Both buttons name IDC_INNEN as their group, which makes them exclude each other and lets
    // ddxRadio treat them as one index, 0 for this one and 1 for the next.
    speicher->addWidget(addRadioButton(IDC_INNEN, IDC_INNEN), 4, 0, 1, 3);
    speicher->addWidget(addRadioButton(IDC_AUSSEN, IDC_INNEN), 5, 0, 1, 3);
    speicher->addWidget(text(1702), 6, 0);
    speicher->addWidget(zahl(IDC_SPEICHERVERLUST), 6, 1);
    speicher->addWidget(addButton(IDC_BER_SPEICHER), 6, 2);
    speicher->addWidget(hinweis(1705), 7, 0, 1, 3);
    speicher->setColumnStretch(0, 1);
    layout->addWidget(GetDlgItem(1691));

    auto* zirkulation = new QGridLayout(addGroupBox(1706));
    zirkulation->addWidget(addCheckBox(IDC_ZIRKULATION), 0, 0, 1, 3);
    const struct {
        int label, edit;
    } zeilen[] = {
        {1710, IDC_LAENGE}, {1712, IDC_LAENGE_INNEN}, {1708, IDC_PUMPE}, {1716, IDC_LAUFZEIT}, {1714, IDC_U}};
    int row = 1;
    for (const auto& z : zeilen) {
        zirkulation->addWidget(text(z.label), row, 0);
        // Running time and loss coefficient take decimals and need a CFloatEdit; OnInitDialog
        // relies on this type when it sets their decimals. The other rows hold whole numbers.
        const bool komma = z.edit == IDC_LAUFZEIT || z.edit == IDC_U;
        zirkulation->addWidget(zahl(z.edit, komma ? new CFloatEdit(this) : nullptr), row, 1);
        ++row;
    }
    zirkulation->addWidget(text(1718), row, 0);
    zirkulation->addWidget(zahl(IDC_ZIRKVERLUST), row, 1);
    zirkulation->addWidget(addButton(IDC_BER_ZIRKULATION), row, 2);
    zirkulation->addWidget(hinweis(1721), row + 1, 0, 1, 3);
    zirkulation->setColumnStretch(0, 1);
    layout->addWidget(GetDlgItem(1706));

    auto* knoepfe = addStandardButtons();
    layout->addLayout(knoepfe);

    onClicked(IDC_BER_BEREITSCHAFT, [this] { OnBerechneBereitschaft(); });
    onClicked(IDC_BER_SPEICHER, [this] { OnBerechneSpeicherverlust(); });
    onClicked(IDC_BER_ZIRKULATION, [this] { OnBerechneZirkulation(); });
    onClicked(IDC_ZIRKULATION, [this] { OnZirkulation(); });
    // The check box is left out on purpose of this list: if it were disabled with the rest,
    // circulation could not be switched on again.
    for (int id :
         {IDC_PUMPE, IDC_LAENGE, IDC_LAENGE_INNEN, IDC_U, IDC_LAUFZEIT, IDC_ZIRKVERLUST, IDC_BER_ZIRKULATION})
        m_Zirkulation.AddEnableID(static_cast<unsigned int>(id));
}

void CWW2Page::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_VOLUMEN, m_nVolumen);
    fw::ddxText(dx, IDC_SOLLTEMP, m_nSollTemp);
    // The standby losses go through the edit's text and through its value.
    fw::ddxText(dx, IDC_BEREITSCHAFT, m_fBereitschaft);
    auto* bereitschaft = item<CNumEdit>(IDC_BEREITSCHAFT);
    // When reading, the edit's own value replaces what the text gave. It is a double, so it is
    // capped at FLT_MAX before the cast, which would be undefined for anything larger.
    if (dx.m_bSaveAndValidate) {
        const double v = bereitschaft->GetValue();
        m_fBereitschaft = v < FLT_MAX ? static_cast<float>(v) : FLT_MAX;
    } else {
        bereitschaft->SetValue(m_fBereitschaft);
    }
    fw::ddxRadio(dx, IDC_INNEN, m_nLage);
    fw::ddxText(dx, IDC_SPEICHERVERLUST, m_nSpeicherVerlust);
    fw::ddxCheck(dx, IDC_ZIRKULATION, m_nMitZirkulation);
    fw::ddxText(dx, IDC_LAENGE, m_nLaenge);
    fw::ddxText(dx, IDC_LAENGE_INNEN, m_nLaengeInnen);
    fw::ddxText(dx, IDC_PUMPE, m_nPumpe);
    fw::ddxText(dx, IDC_LAUFZEIT, m_fLaufzeit);
    fw::ddxText(dx, IDC_U, m_fU);
    fw::ddxText(dx, IDC_ZIRKVERLUST, m_nZirkVerlust);
}

bool CWW2Page::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    const CTsmwerteListe& haus = *m_pHaus;
    m_fBereitschaft = WertFloat(haus.get(DID_BWV));
    // The record holds a yes/no value while the radio group needs an index: set becomes 0, the
    // IDC_INNEN button, and not set becomes 1. OnOK turns it back.
    m_nLage = WertGesetzt(haus.get(DID_SPH)) ? 0 : 1;
    m_nSpeicherVerlust = WertUnsigned(haus, DID_GSV);
    m_nMitZirkulation = WertGesetzt(haus.get(DID_SMZ)) ? 1 : 0;
    m_nLaenge = WertUnsigned(haus, DID_LZL);
    m_nLaengeInnen = WertUnsigned(haus, DID_LZI);
    m_nPumpe = WertUnsigned(haus, DID_LZP);
    m_fLaufzeit = WertFloat(haus.get(DID_LAZ));
    m_fU = WertFloat(haus.get(DID_WDZ));
    m_nZirkVerlust = WertUnsigned(haus, DID_ZIV);
    // Has no control. It only feeds the tank loss formula and goes back to the record unchanged.
    m_nWeitere = WertUnsigned(haus, DID_PVE);
    m_Zirkulation.SetDialog(this);
    // Follows the stored setting, so a house without circulation opens with these fields disabled.
    m_Zirkulation.Enable(m_nMitZirkulation == 1);
    item<CNumEdit>(IDC_BEREITSCHAFT)->InitValue(m_fBereitschaft, 1, false);
    // The decimals are set before the UpdateData call at the end, so that the first display
    // already uses them.
    item<CFloatEdit>(IDC_U)->m_nDecimals = 2;
    item<CFloatEdit>(IDC_LAUFZEIT)->m_nDecimals = 1;
    setWindowTitle(CTsmString::languageText(txt::TankAndCirculationLosses));
    SetzeTexte(this, kTexte);
    UpdateData(false);
    return true;
}

void CWW2Page::OnBerechneBereitschaft()
{
    // Reading first keeps what the user has typed elsewhere, as the UpdateData(false) below writes
    // every field from the members. If a field is refused, nothing is computed.
    if (!UpdateData(true))
        return;
    m_fBereitschaft = BereitschaftsVerlust(m_nVolumen);
    UpdateData(false);
}

void CWW2Page::OnBerechneSpeicherverlust()
{
    if (!UpdateData(true))
        return;
    // Uses the standby loss as it stands in its field, typed or computed. A later change there
    // does not alter this result until the button is pressed again.
    m_nSpeicherVerlust =
        GanzerVerlust(SpeicherVerlust(m_nSollTemp, m_nLage == 0, m_fBereitschaft, m_nWeitere));
    UpdateData(false);
}

// The part inside the heated space cannot exceed the whole pipe. Equal lengths pass: 20 of 20 is
// accepted, 21 of 20 brings the message.
bool CWW2Page::PruefeLaengen()
{
    if (m_nLaengeInnen <= m_nLaenge)
        return true;
    MsgBox(txt::HeatedLengthTooLong, txt::ProductName, fw::MB_ICONINFORMATION, this);
    return false;
}

void CWW2Page::OnBerechneZirkulation()
{
    // The lengths are checked only after the read has succeeded, since PruefeLaengen compares the
    // members and not the controls.
    if (!UpdateData(true) || !PruefeLaengen())
        return;
    // The pump's power is not part of this formula; it is only stored.
    m_nZirkVerlust =
        GanzerVerlust(ZirkulationsVerlust(m_nSollTemp, m_fU, m_nLaenge, m_nLaengeInnen, m_fLaufzeit));
    UpdateData(false);
}

// Switching in either direction clears the circulation loss, because the old figure belongs to the
// other state. Lengths, pump power, running time and coefficient stay, so they are back when the
// box is set again.
void CWW2Page::OnZirkulation()
{
    UpdateData(true);
    // The box is read directly because the result of the read above is not tested: a refused field
    // may end the exchange before the check box is reached, and the member would then hold the old
    // state.
    m_nMitZirkulation = item<QCheckBox>(IDC_ZIRKULATION)->isChecked() ? 1 : 0;
    m_nZirkVerlust = 0;
    UpdateData(false);
    m_Zirkulation.Enable(m_nMitZirkulation == 1);
}

void CWW2Page::OnOK()
{
    // Both checks come before the first write, so a refused field or length keeps the dialog open
    // with the record untouched.
    if (!UpdateData(true) || !PruefeLaengen())
        return;
    try {
        CTsmwerteListe& haus = *m_pHaus;
        haus.get(DID_BWV) = m_fBereitschaft;
        // The casts fix the type the value is stored with as unsigned int.
        haus.get(DID_GSV) = static_cast<unsigned int>(m_nSpeicherVerlust);
        haus.get(DID_PVE) = static_cast<unsigned int>(m_nWeitere);
        haus.get(DID_LZP) = static_cast<unsigned int>(m_nPumpe);
        haus.get(DID_LZL) = static_cast<unsigned int>(m_nLaenge);
        haus.get(DID_LZI) = static_cast<unsigned int>(m_nLaengeInnen);
        haus.get(DID_WDZ) = m_fU;
        haus.get(DID_LAZ) = m_fLaufzeit;
        haus.get(DID_ZIV) = static_cast<unsigned int>(m_nZirkVerlust);
        // The two choices go back as yes/no values: a checked box gives true, and a position of 0
        // gives true.
        haus.get(DID_SMZ) = m_nMitZirkulation == 1;
        haus.get(DID_SPH) = m_nLage == 0;
    } catch (const fw::UserException&) {
    }
    EndDialog(fw::IDOK);
}
