/*
 * Shows a solar collector's type, orientation and inclination with its table of monthly yields,
 * and stores changes to either through ISolar. The two are edited separately: m_bGeaendert marks
 * changed fields, which are stored on OK or on request when another collector is chosen, while the
 * table is opened by StartEdit and closed by SaveErtraege or CancelEdit. EnableControls locks the
 * fields and the collector list while the table is open, so the table cannot be saved under
 * another collector. CheckKollektorAenderbar is asked before either kind of change is stored.
 */
#include "dlgkolldaten.h"

#include "seitenhelfer.h"
#include "solartabelle.h"
#include "solarzellen.h"

#include <app/controls/comboliste.h>
#include <app/controls/gridctrl.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/models/auswertmanager.h>
#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/solar.h>
#include <datalib/global.h>
#include <datalib/korvexlistid.h>
#include <datalib/texthelpers.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmvariant.h>
#include <framework/textformat.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// One heading row and ten rows of temperatures.
constexpr int kZeilen = 11;
// The temperature column and twelve months.
constexpr int kSpalten = 13;

constexpr SeitenText kTexte[] = {
    {CDlgKollDaten::IDC_GRUPPE, txt::CollectorMonthlyOutput, true},
    {CDlgKollDaten::IDC_AENDERN, txt::CollectorTableChange, false},
    {CDlgKollDaten::IDC_SPEICHERN, txt::CollectorTableSave, false},
    {CDlgKollDaten::IDC_ABBRECHEN, txt::CollectorTableCancel, false},
    {CDlgKollDaten::IDC_NEU, txt::NewCollector, false},
    {CDlgKollDaten::IDC_TEXT_TYP, txt::CollectorType, false},
    {CDlgKollDaten::IDC_TEXT_AUSRICHTUNG, txt::CollectorDlgOrientation, false},
    {CDlgKollDaten::IDC_TEXT_NEIGUNG, txt::CollectorDlgInclination, false},
    {fw::IDOK, txt::Ok, false},
    {fw::IDCANCEL, txt::Cancel, false},
    {fw::ID_HELP, txt::Help, false},
};

} // namespace

CDlgKollDaten::CDlgKollDaten(const CTsmString& solar, const CTsmString& kollektor, QWidget* parent)
    : CSolarDialog(IDD, kollektor, parent), m_strSolar(solar)
{
}

CDlgKollDaten::~CDlgKollDaten() = default;

void CDlgKollDaten::BuildControls()
{
    SetzeKollektorBereiche(IDC_TEXT_AUSRICHTUNG, IDC_TEXT_NEIGUNG);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    QComboBox* kollektor = addComboBox(IDC_KOLLEKTOR);
    kollektor->setMinimumWidth(220);
    kopf->addWidget(kollektor, 0, 0);
    kopf->addWidget(addButton(IDC_NEU), 0, 1);
    kopf->addWidget(addLabel(IDC_TEXT_TYP), 1, 0);
    kopf->addWidget(addComboBox(IDC_TYP), 1, 1);
    kopf->addWidget(addLabel(IDC_TEXT_AUSRICHTUNG), 2, 0);
    QLineEdit* ausrichtung = addEdit(IDC_AUSRICHTUNG);
    ausrichtung->setFixedWidth(70);
    kopf->addWidget(ausrichtung, 2, 1);
    kopf->addWidget(addLabel(IDC_TEXT_NEIGUNG), 3, 0);
    QLineEdit* neigung = addEdit(IDC_NEIGUNG);
    neigung->setFixedWidth(70);
    // Digits only: the field takes no sign and no decimal separator. An empty text passes the
    // pattern.
    neigung->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), neigung));
    kopf->addWidget(neigung, 3, 1);
    kopf->setColumnStretch(2, 1);
    layout->addLayout(kopf);

    auto* gruppe = new QVBoxLayout(addGroupBox(IDC_GRUPPE));
    // Holds the place of the table until SetupErtragsGrid builds it in here. The minimum size is
    // 13 * 48 = 624 by 11 * 22 = 242 pixels.
    QWidget* rahmen = add(IDC_RAHMEN, new QWidget);
    rahmen->setMinimumSize(kSpalten * 48, kZeilen * 22);
    gruppe->addWidget(rahmen, 1);
    auto* tabelle = new QHBoxLayout;
    for (int id : {IDC_AENDERN, IDC_SPEICHERN, IDC_ABBRECHEN})
        tabelle->addWidget(addButton(id));
    tabelle->addStretch();
    gruppe->addLayout(tabelle);
    layout->addWidget(GetDlgItem(IDC_GRUPPE), 1);

    StandardKnoepfe(layout);

    onClicked(IDC_AENDERN, [this] { StartEdit(); });
    onClicked(IDC_SPEICHERN, [this] { SaveErtraege(); });
    onClicked(IDC_ABBRECHEN, [this] { CancelEdit(); });
    onSelChange(IDC_KOLLEKTOR, [this] { OnSelchangeKollektor(); });
    onClicked(IDC_NEU, [this] { OnNeuerKollektor(); });
    // Text set by the program raises the flag too, so the methods that fill the fields clear it
    // afterwards.
    onEditChange(IDC_AUSRICHTUNG, [this] { m_bGeaendert = true; });
    onEditChange(IDC_NEIGUNG, [this] { m_bGeaendert = true; });
    onSelChange(IDC_TYP, [this] { m_bGeaendert = true; });
}

void CDlgKollDaten::DoDataExchange(fw::DataExchange& dx)
{
    TauscheKollektor(dx);
}

bool CDlgKollDaten::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    try {
        // The grid has to exist before ZeigeKollektor runs, because FillErtraege returns at once
        // without one.
        SetupErtragsGrid();
        showItem(IDC_NEU, GetApp() && GetApp()->IstKollektorModus());
        FuelleKollektorListen();
        ZeigeKollektor();
        setWindowTitle(CTsmString::languageText(txt::CollectorDataCaption));
        SetzeTexte(this, kTexte);
        EnableControls();
        UpdateData(false);
        // Filling the fields by program is no change of the user's.
        m_bGeaendert = false;
    } catch (const fw::UserException&) {
    } catch (const std::exception& e) {
        // A UserException passes without a message here, other standard exceptions are shown.
        // Either way the dialog opens with what was set up so far.
        FehlerMsg(0, CTsmString(QString::fromLocal8Bit(e.what())));
    }
    return true;
}

bool CDlgKollDaten::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the temperature column at 17 percent of the visible width, cut to whole pixels: 624
    // gives 106. StretchToFit follows so that it works with the new width. The event is passed on
    // in any case.
    if (event->type() == QEvent::Resize && m_pGrid && watched == m_pGrid->viewport()) {
        m_pGrid->SetColumnPixelWidth(0, static_cast<int>(m_pGrid->viewport()->width() * 0.17));
        m_pGrid->StretchToFit();
    }
    return fw::Dialog::eventFilter(watched, event);
}

void CDlgKollDaten::SetupErtragsGrid()
{
    m_crHintergrund =
        static_cast<fw::ColorRef>(GetOptionsManager()->GetLongOption(OPT_ColorBkgndWPD)); // ColorBkgndWPD
    m_pGrid = NeueSolarTabelle(GetDlgItem(IDC_RAHMEN), IDC_TABELLE, kZeilen, kSpalten, 1, 0, m_crHintergrund);
    add(IDC_TABELLE, m_pGrid.data());
    QFont fett = m_pGrid->GetCellFont(0, 0);
    fett.setWeight(QFont::Bold);
    m_pGrid->SetCellText(0, 0, CTsmString::languageText(txt::MeanCollectorTemp));
    // Column 1 is month index 0, column 12 is index 11; the yields in FillErtraege are shifted by
    // one in the same way.
    for (int col = 1; col < kSpalten; ++col)
        m_pGrid->SetCellText(0, col,
                             CTsmString::languageText(getMonatAbkIDS(static_cast<uint16_t>(col - 1))));
    for (int row = 0; row < kZeilen; ++row) {
        for (int col = 0; col < kSpalten; ++col) {
            const bool kopf = row == 0 || col == 0;
            m_pGrid->SetCellFormat(row, col,
                                   kopf ? fw::DT_CENTER | fw::DT_VCENTER | fw::DT_SINGLELINE
                                        : fw::DT_RIGHT | fw::DT_VCENTER | fw::DT_SINGLELINE);
            if (kopf)
                m_pGrid->SetCellFont(row, col, fett);
        }
    }
    // Resizes reach the viewport, not the dialog; without this filter eventFilter would never
    // adjust the columns.
    m_pGrid->viewport()->installEventFilter(this);
    m_pGrid->StretchToFit();
    m_pGrid->show();
    m_pGrid->AllowRedraw(true);
}

// Loads the collector named by m_strKollektor. The callers follow with UpdateData(false) to bring
// the loaded members into the fields.
void CDlgKollDaten::ZeigeKollektor()
{
    setWindowTitle(CTsmString::languageText(txt::DataForSolarCollector) + m_strKollektor);
    LoadKollektor();
    FillErtraege();
}

void CDlgKollDaten::FillErtraege()
{
    if (!m_pGrid)
        return;
    try {
        CKollektorErtragArray zeilen;
        // With no collector chosen the array stays empty, and the loop at the end clears the whole
        // table.
        if (!m_strKollektor.isEmpty())
            ISolar::GetKollektorErtraege(m_strKollektor, zeilen);
        int row = 1;
        for (const auto& z : zeilen) {
            // Records beyond the ten data rows are not shown.
            if (row >= m_pGrid->GetRowCount())
                break;
            CTsmString text;
            text.Format(txt::FormatUInt, static_cast<unsigned int>(z->wTemp));
            m_pGrid->SetCellText(row, 0, text);
            for (int col = 1; col < kSpalten; ++col) {
                // SaveErtraege reads the cell texts back, so this format also sets the precision
                // at which untouched yields are stored.
                text.Format(txt::FormatOneDecimal, static_cast<double>(z->fErtrag[col - 1]));
                m_pGrid->SetCellText(row, col, text);
            }
            ++row;
        }
        // Blanks what an earlier collector with more rows left behind: after three records, rows 4
        // to 10 are cleared. SaveErtraege takes the first blank temperature as the end of the
        // table.
        for (; row < m_pGrid->GetRowCount(); ++row)
            for (int col = 0; col < kSpalten; ++col)
                m_pGrid->SetCellText(row, col, QString());
        m_pGrid->viewport()->update();
    } catch (const fw::UserException&) {
    }
}

// Needs an application object and an active document, as neither is tested for null. The project's
// own lock is asked first; after that only names for which IstBiboName holds depend on
// IstBiboBearbeitbar. An exception counts as a refusal.
bool CDlgKollDaten::CheckKollektorAenderbar(const CTsmString& name)
{
    try {
        CKorvexDoc* doc = GetApp()->GetAktivesDokument(false);
        if (!doc->GetProjekt().IstAenderbar(true))
            return false;
        if (!IGlobal::IstBiboName(name) || GetApp()->IstBiboBearbeitbar())
            return true;
        CTsmString text;
        text.Format(txt::DatabaseEntryNotEditable, CTsmString::languageText(txt::SolarCollector));
        MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    } catch (const fw::UserException&) {
        return false;
    }
}

// The grid's own flag is the only record of the editing state, so whoever changes it must call
// EnableControls afterwards.
bool CDlgKollDaten::IstBearbeitung() const
{
    return m_pGrid && m_pGrid->m_bEditable;
}

void CDlgKollDaten::EnableControls()
{
    const bool bearbeitung = IstBearbeitung();
    showItem(IDC_AENDERN, !bearbeitung);
    showItem(IDC_SPEICHERN, bearbeitung);
    showItem(IDC_ABBRECHEN, bearbeitung);
    for (int id : {int(IDC_KOLLEKTOR), int(IDC_TYP), int(IDC_AUSRICHTUNG), int(IDC_NEIGUNG), int(IDC_NEU)})
        enableItem(id, !bearbeitung);
}

void CDlgKollDaten::StartEdit()
{
    if (CheckKollektorAenderbar(m_strKollektor)) {
        m_pGrid->m_bEditable = true;
        m_pGrid->setFocus();
        // The first temperature cell, just below the headings.
        m_pGrid->SetFocusCellChecked(1, 0);
    }
    EnableControls();
}

void CDlgKollDaten::SaveErtraege()
{
    if (!CheckKollektorAenderbar(m_strKollektor)) {
        EnableControls();
        return;
    }
    try {
        CAuswertManager::SetAlleUngueltig();
        // A refused field takes the same way as a refused cell: the handler below shows the one
        // message for both. The table is still open for editing in this case.
        if (!UpdateData(true))
            throw fw::UserException();
        // An open cell editor hands its text to the cell first.
        m_pGrid->setFocus();
        // From here on the table is closed, also when a cell is refused further down.
        m_pGrid->m_bEditable = false;
        // Every row is read before anything is stored: a refused cell stores nothing.
        CTsmStringArray zeilen;
        for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
            // The first row without a temperature ends the table; rows filled in below such a gap
            // are not read.
            if (m_pGrid->GetCellText(row, 0).trimmed().isEmpty())
                break;
            QStringList zellen;
            for (int col = 0; col < m_pGrid->GetColumnCount(); ++col)
                zellen << m_pGrid->GetCellText(row, col);
            CTsmString zeile;
            // A result of 0 or more is the column that was refused, and a negative one means the
            // row was accepted into zeile. The message names the row, counted from 1 below the
            // headings, and the column.
            const int spalte = KollektorZeile(zellen, zeile);
            if (spalte >= 0) {
                CTsmString detail;
                detail.Format(txt::RowColumnName, row, KollektorSpalte(spalte));
                ThrowFehler(txt::SolarCollectorDataMissing, detail);
            }
            zeilen.Add(zeile);
        }
        ISolar::SetKollektorErtraege(m_strKollektor, zeilen);
    } catch (const fw::UserException&) {
        FehlerMsg2(txt::DataSaveError, txt::SolarCollectorData);
    }
    EnableControls();
}

void CDlgKollDaten::CancelEdit()
{
    // Closes the table first, then overwrites the typed cells with the stored yields.
    m_pGrid->m_bEditable = false;
    FillErtraege();
    EnableControls();
}

void CDlgKollDaten::OnSelchangeKollektor()
{
    if (m_bGeaendert) {
        if (MsgBox(txt::SaveChangedDataQuestion, txt::ProductName, fw::MB_YESNO) == fw::IDYES) {
            if (!CheckKollektorAenderbar(m_strKollektor))
                return;
            // The list already shows the new choice, while m_strKollektor still names the
            // collector whose fields were changed. The name is kept because UpdateData may replace
            // it, and the changed values belong to the old one.
            const CTsmString vorher = m_strKollektor;
            if (!UpdateData(true))
                return;
            ISolar::set(vorher, DID_DatenKAusrichtung, CTsmVariant(m_nAusrichtung), false);
            ISolar::set(vorher, DID_DatenKNeigung, CTsmVariant(m_nNeigung), false);
            // Only the last of the three calls passes true; OnOK passes false throughout and calls
            // SaveDaten instead.
            ISolar::set(vorher, DID_KollektorTyp, CTsmVariant(m_nTyp), true);
        }
        // Cleared after a No as well: the changes are dropped, and ZeigeKollektor loads the new
        // collector over them.
        m_bGeaendert = false;
    }
    if (!UpdateData(true))
        return;
    ZeigeKollektor();
    UpdateData(false);
    m_bGeaendert = false;
}

// Returns false when AddNeuesObjekt made no object. Failures after that point are thrown, and
// OnNeuerKollektor turns them into its message.
bool CDlgKollDaten::NeuerKollektor()
{
    CTsmString name;
    if (!AddNeuesObjekt(10, name))
        return false;
    m_strKollektor = name;
    auto* combo = item<QComboBox>(IDC_KOLLEKTOR);
    const int index = AddSortiert(combo, name);
    if (index < 0)
        ThrowFehler(txt::NewEntryNotAdded);
    combo->setCurrentIndex(index);
    // Confirms that the list really shows the new name, since a later UpdateData(true) takes the
    // collector from the controls.
    if (combo->currentText() != name)
        ThrowFehler(txt::NewEntryNotSelected);
    return true;
}

void CDlgKollDaten::OnNeuerKollektor()
{
    try {
        NeuerKollektor();
        ZeigeKollektor();
        UpdateData(false);
        m_bGeaendert = false;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::ObjectNotCreatedNot, u"CDlgKollDaten::OnNeuerKollektor");
    }
}

void CDlgKollDaten::OnOK()
{
    // Nothing is stored and the dialog stays open until this base-class check agrees.
    if (!BearbeitungBeendet())
        return;
    // Without changed fields the permission check is skipped, so a collector that may not be
    // edited can still be viewed and left by OK.
    if (m_bGeaendert) {
        if (!CheckKollektorAenderbar(m_strKollektor))
            return;
        CAuswertManager::SetAlleUngueltig();
        if (!UpdateData(true))
            return;
        ISolar::set(m_strKollektor, DID_DatenKAusrichtung, CTsmVariant(m_nAusrichtung), false);
        ISolar::set(m_strKollektor, DID_DatenKNeigung, CTsmVariant(m_nNeigung), false);
        ISolar::set(m_strKollektor, DID_KollektorTyp, CTsmVariant(m_nTyp), false);
        // Called once, after all three values are set, for the collector as a whole.
        ISolar::SaveDaten(m_strKollektor);
    }
    EndDialog(fw::IDOK);
}
