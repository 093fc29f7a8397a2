/*
 * Shows and edits the solar system of a project, and starts the calculation or optimisation of its
 * feed-in. LadeDaten copies the stored values into members, the data exchange moves them to and
 * from the fields, and SaveModifiedData writes them back. The month table works on m_ziele, one
 * list of twelve destination codes per priority, which is also handed to CSolarRechnung. The table
 * changes only in an edit mode that OnAendern opens and OnSpeichern or OnAbbrechen closes; while
 * it is open, the form can neither be saved nor calculated. A calculation needs saved data, so
 * saving comes first.
 */
#include "solarpage.h"

#include "dlgsolgewinne.h"
#include "seitenhelfer.h"
#include "solartabelle.h"

#include <app/controls/floatedit.h>
#include <app/controls/gridctrl.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/models/auswertdaten.h>
#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/solar.h>
#include <app/services/updatehint.h>
#include <datalib/global.h>
#include <datalib/solaregewinne.h>
#include <datalib/texthelpers.h>
#include <framework/connect.h>
#include <framework/dialog.h>
#include <framework/textformat.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

enum : int {
    IDC_GRUPPE_TABELLE = 1959,
    IDC_GRUPPE_ANLAGE = 1963,
    IDC_TEXT_FLAECHE = 1964,
    IDC_TEXT_NEIGUNG = 1965,
    IDC_TEXT_AUSRICHTUNG = 1966,
    IDC_TEXT_PUMPE = 1967,
    IDC_GRUPPE_PUFFER = 1968,
    IDC_TEXT_PUFFER_VOLUMEN = 1969,
    IDC_TEXT_PUFFER_TEMP = 1970,
};

// Text colour of a cell whose code is none of the three destinations.
constexpr fw::ColorRef kSchwarz = 0;

// The flag is true for exactly the three group boxes.
constexpr SeitenText kTexte[] = {
    {IDC_GRUPPE_TABELLE, txt::SolarSuccession, true},
    {CSolarPage::IDC_RECHTSKLICK, txt::SolarRightClickCell, false},
    {CSolarPage::IDC_TABELLE_ABBRECHEN, txt::SolarTableCancel, false},
    {CSolarPage::IDC_TABELLE_AENDERN, txt::SolarTableChange, false},
    {CSolarPage::IDC_TABELLE_SPEICHERN, txt::SolarTableSave, false},
    {CSolarPage::IDC_BERECHNEN, txt::CalculateSolarInput, false},
    {CSolarPage::IDC_OPTIMIEREN, txt::OptimizeSolarInput, false},
    {CSolarPage::IDC_MIT_SOLAR, txt::ProjectUsesSolarSystem, false},
    {IDC_GRUPPE_ANLAGE, txt::SolarSystemGroup, true},
    {IDC_TEXT_FLAECHE, txt::CollectorArea, false},
    {IDC_TEXT_NEIGUNG, txt::CollectorInclination, false},
    {IDC_TEXT_AUSRICHTUNG, txt::CollectorOrientation, false},
    {IDC_TEXT_PUMPE, txt::SolarPumpPower, false},
    {IDC_GRUPPE_PUFFER, txt::SolarBuffer, true},
    {IDC_TEXT_PUFFER_VOLUMEN, txt::SolarBufferVolume, false},
    {IDC_TEXT_PUFFER_TEMP, txt::SolarBufferTempDiff, false},
    {CSolarPage::IDC_GEWINNE, txt::EnterSolarInput, false},
    {CSolarPage::IDC_HINWEIS, txt::SolarPageHint, false},
    {fw::IDCANCEL, txt::Close, false},
    {fw::ID_HELP, txt::Help, false},
    {fw::IDOK, txt::Save, false},
};

// A negative number wraps around instead of being cut to 0: -1 becomes 4294967295. It is therefore
// used for the values whose range starts at 0, while the orientation, which may be negative, is
// read with WertInt directly.
unsigned int Ganz(const CTsmVariant& wert)
{
    return static_cast<unsigned int>(WertInt(wert));
}

// The ranges of the numeric fields and the labels that name them.
constexpr fw::FieldRange kBereiche[] = {
    {CSolarPage::IDC_FLAECHE, 0.0, 1000.0, IDC_TEXT_FLAECHE},
    {CSolarPage::IDC_NEIGUNG, 0.0, 90.0, IDC_TEXT_NEIGUNG},
    {CSolarPage::IDC_AUSRICHTUNG, -180.0, 180.0, IDC_TEXT_AUSRICHTUNG},
    {CSolarPage::IDC_PUMPE, 0.0, 10000.0, IDC_TEXT_PUMPE},
    {CSolarPage::IDC_PUFFER_VOLUMEN, 0.0, 10000.0, IDC_TEXT_PUFFER_VOLUMEN, IDC_GRUPPE_PUFFER},
    {CSolarPage::IDC_PUFFER_TEMP, 0.0, 50.0, IDC_TEXT_PUFFER_TEMP, IDC_GRUPPE_PUFFER},
};

} // namespace

// The member initialiser accepts a null document, so that the check in the body can report it with
// the same error as a house that is not initialised.
CSolarPage::CSolarPage(CKorvexDoc* doc, bool wizard)
    : CDatenSeite(186, wizard, txt::SolarSystemData, txt::SaveSolarDataQuestion, QStringLiteral("datensol"),
                  doc),
      m_pHaus(doc ? &doc->GetHaus() : nullptr)
{
    if (!m_pHaus || !m_pHaus->IstInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, u"CSolarPage::CSolarPage");
    // Twelve entries per list from the start, so that a month index from 0 to 11 is valid even
    // before anything has been loaded.
    for (CUIntArray& liste : m_ziele)
        liste = CUIntArray(12, 0);
}

CSolarPage::~CSolarPage() = default;

// Builds the form from the outside in. Each group box is made by the call that gives it its layout
// and is fetched again by its id when it is placed, so the two steps must stay in this order. The
// handlers are connected last, when all the controls they belong to exist.
void CSolarPage::BuildControls()
{
    setFieldRanges(kBereiche);
    // Makes one number field. The digit filter shuts out the minus sign and the decimal separator,
    // so it is left off for the orientation, which goes down to -180, and for the collector area,
    // which takes fractions.
    const auto zahl = [this](int id, bool ziffern) {
        QLineEdit* edit = id == IDC_FLAECHE ? add(id, new CFloatEdit) : addEdit(id);
        edit->setFixedWidth(70);
        // Whole numbers without sign: only digits can be typed.
        if (ziffern)
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addCheckBox(IDC_MIT_SOLAR));
    auto* mitte = new QHBoxLayout;
    layout->addLayout(mitte, 1);

    auto* links = new QVBoxLayout;
    auto* anlage = new QGridLayout(addGroupBox(IDC_GRUPPE_ANLAGE));
    const struct {
        int text, edit;
        bool ziffern;
    } felder[] = {{IDC_TEXT_FLAECHE, IDC_FLAECHE, false},
                  {IDC_TEXT_NEIGUNG, IDC_NEIGUNG, true},
                  {IDC_TEXT_AUSRICHTUNG, IDC_AUSRICHTUNG, false},
                  {IDC_TEXT_PUMPE, IDC_PUMPE, true}};
    int row = 0;
    for (const auto& f : felder) {
        anlage->addWidget(addLabel(f.text), row, 0);
        // The label above used the same row; the counter moves on only with this second cell.
        anlage->addWidget(zahl(f.edit, f.ziffern), row++, 1);
    }
    links->addWidget(GetDlgItem(IDC_GRUPPE_ANLAGE));
    auto* puffer = new QGridLayout(addGroupBox(IDC_GRUPPE_PUFFER));
    puffer->addWidget(addLabel(IDC_TEXT_PUFFER_VOLUMEN), 0, 0);
    puffer->addWidget(zahl(IDC_PUFFER_VOLUMEN, true), 0, 1);
    puffer->addWidget(addLabel(IDC_TEXT_PUFFER_TEMP), 1, 0);
    puffer->addWidget(zahl(IDC_PUFFER_TEMP, true), 1, 1);
    links->addWidget(GetDlgItem(IDC_GRUPPE_PUFFER));
    links->addWidget(addButton(IDC_GEWINNE));
    links->addWidget(add(IDC_HINWEIS, NeuerHinweis(this, true)));
    links->addStretch();
    mitte->addLayout(links, 2);

    auto* tabelle = new QVBoxLayout(addGroupBox(IDC_GRUPPE_TABELLE));
    // The table takes the frame's place when the page is initialised.
    QWidget* rahmen = add(IDC_RAHMEN, new QWidget);
    // 264 pixels in height, 22 for each of the twelve month rows.
    rahmen->setMinimumSize(440, 12 * 22);
    tabelle->addWidget(rahmen, 1);
    tabelle->addWidget(add(IDC_RECHTSKLICK, NeuerHinweis(this, false)));
    auto* bearbeiten = new QHBoxLayout;
    for (int id : {IDC_TABELLE_AENDERN, IDC_TABELLE_SPEICHERN, IDC_TABELLE_ABBRECHEN})
        bearbeiten->addWidget(addButton(id));
    bearbeiten->addStretch();
    bearbeiten->addWidget(addButton(IDC_BERECHNEN));
    bearbeiten->addWidget(addButton(IDC_OPTIMIEREN));
    tabelle->addLayout(bearbeiten);
    mitte->addWidget(GetDlgItem(IDC_GRUPPE_TABELLE), 3);

    SeitenKnoepfe(layout);

    // The buffer fields get a handler of their own, because a change to them has to be remembered
    // until the next save, which then shows an extra message.
    for (int id : {IDC_FLAECHE, IDC_NEIGUNG, IDC_AUSRICHTUNG, IDC_PUMPE})
        onEditChange(id, [this] { OnFeldGeaendert(); });
    for (int id : {IDC_PUFFER_VOLUMEN, IDC_PUFFER_TEMP})
        onEditChange(id, [this] { OnPufferGeaendert(); });
    onClicked(IDC_MIT_SOLAR, [this] { OnMitSolar(); });
    onClicked(IDC_TABELLE_AENDERN, [this] { OnAendern(); });
    onClicked(IDC_TABELLE_SPEICHERN, [this] { OnSpeichern(); });
    onClicked(IDC_TABELLE_ABBRECHEN, [this] { OnAbbrechen(); });
    onClicked(IDC_GEWINNE, [this] { OnSolarGewinne(); });
    onClicked(IDC_BERECHNEN, [this] { OnBerechnen(); });
    onClicked(IDC_OPTIMIEREN, [this] { OnOptimieren(); });
    // The fixed captions are set as the controls are made, so that the form measures with them.
    SetzeTexte(this, kTexte);
}

// Each value here is also loaded in LadeDaten and stored in SaveModifiedData. A new field needs
// its line in all three, or its input is lost or never shown.
void CSolarPage::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCheck(dx, IDC_MIT_SOLAR, m_nMitSolar);
    fw::ddxText(dx, IDC_FLAECHE, m_fFlaeche);
    fw::ddxText(dx, IDC_NEIGUNG, m_nNeigung);
    fw::ddxText(dx, IDC_AUSRICHTUNG, m_nAusrichtung);
    fw::ddxText(dx, IDC_PUMPE, m_nPumpe);
    fw::ddxText(dx, IDC_PUFFER_VOLUMEN, m_nPufferVolumen);
    fw::ddxText(dx, IDC_PUFFER_TEMP, m_nPufferTemp);
}

// A user exception raised in here, for instance while loading, is replaced by one general error
// that names the solar data. The third parameter is not used.
void CSolarPage::Init(const CTsmString& projekt, const CTsmString& solar, const CTsmString&)
{
    try {
        if (solar.isEmpty())
            ThrowFehler(txt::DataMissingOrWrong, u"CSolarPage::Init");
        SetPageCaption(projekt);
        m_strSolar = solar;
        FillPageDaten(false);
    } catch (const fw::UserException&) {
        ThrowFehler2(txt::PageNotInitialised, txt::SolarSystemData);
    }
}

// The values come from three places: the house knows whether solar is used, the solar system named
// by m_strSolar holds collector and buffer, and the project holds the pump power. What was typed
// but not saved is overwritten in the members.
void CSolarPage::LadeDaten()
{
    m_nMitSolar = m_pHaus->MitSolar() ? 1 : 0;
    m_fFlaeche = WertFloat(ISolar::get(m_strSolar, DID_KFlaeche));
    m_nNeigung = Ganz(ISolar::get(m_strSolar, DID_KNeigung));
    m_nAusrichtung = WertInt(ISolar::get(m_strSolar, DID_KAusrichtung));
    m_nPufferVolumen = Ganz(ISolar::get(m_strSolar, DID_PufferVolumen));
    m_nPufferTemp = Ganz(ISolar::get(m_strSolar, DID_PufferUeTemp));
    m_nPumpe = Ganz(m_pDoc->GetProjekt().getWert(DID_SolarPumpe));
    LadeSolarWohin();
}

// Init can call this before the controls exist. Then only the members are filled, and OnInitDialog
// loads and shows them later. The parameter has no effect.
void CSolarPage::FillPageDaten(bool)
{
    LadeDaten();
    if (GetDlgItem(fw::IDOK)) {
        UpdateControls();
        Zeige();
    }
}

// The house counts priorities from 1, the lists from 0, so priority 3 lands in m_ziele[2]. Longer
// lists are cut to twelve entries and shorter ones extended, which keeps the month index valid for
// the table and the calculation.
void CSolarPage::LadeSolarWohin()
{
    for (uint16_t k = 1; k <= 3; ++k)
        m_ziele[k - 1] = m_pHaus->GetSolarWohin(k).mid(0, 12);
    for (CUIntArray& liste : m_ziele)
        liste.resize(12);
    FillGrid();
}

// Has to run before the table is made, since the background colour is passed to it there, and
// before the cells are filled, since they take their text colours from these members.
void CSolarPage::LiesFarben()
{
    COptionsManager& optionen = *GetOptionsManager();
    m_crHintergrund = static_cast<fw::ColorRef>(optionen.GetLongOption(OPT_ColorBkgndWPD)); // ColorBkgndWPD
    m_crWarmwasser =
        static_cast<fw::ColorRef>(optionen.GetLongOption(OPT_ColorWaWaBedarf));           // ColorWaWaBedarf
    m_crHeizung = static_cast<fw::ColorRef>(optionen.GetLongOption(OPT_ColorHeizBedarf)); // ColorHeizBedarf
    m_crErdreich =
        static_cast<fw::ColorRef>(optionen.GetLongOption(OPT_ColorSolarGewinn)); // ColorSolarGewinn
}

bool CSolarPage::OnInitDialog()
{
    // While this is set, the change handlers return at once, so filling the fields does not mark
    // the page as modified. The old value comes back on every way out, exceptions included.
    QScopedValueRollback<bool> laden(m_bLaden, true);
    try {
        CKvxDatenPage::OnInitDialog();
        LiesFarben();
        // Twelve month rows and four columns: column 0 holds the month name, columns 1 to 3 the
        // destinations of priorities 1 to 3.
        m_pGrid = NeueSolarTabelle(GetDlgItem(IDC_RAHMEN), IDC_TABELLE, 12, 4, 0, 1, m_crHintergrund);
        add(IDC_TABELLE, m_pGrid.data());
        QFont fett = m_pGrid->font();
        fett.setWeight(QFont::Bold);
        for (int row = 0; row < 12; ++row) {
            m_pGrid->SetCellFormat(row, 0, fw::DT_CENTER | fw::DT_VCENTER | fw::DT_SINGLELINE);
            m_pGrid->SetCellFont(row, 0, fett);
            m_pGrid->SetCellText(row, 0,
                                 CTsmString::languageText(getMonatAbkIDS(static_cast<uint16_t>(row))));
            for (int col = 1; col < 4; ++col)
                m_pGrid->SetCellFormat(row, col, fw::DT_LEFT | fw::DT_TOP);
        }
        // No context menu outside the edit mode; OnAendern sets the menu and the end of editing
        // takes it away again.
        m_pGrid->m_nContextMenuId = 0;
        m_pGrid->viewport()->installEventFilter(this);
        // Translates the menu commands into the codes kept in m_ziele: 1 hot water, 2 space
        // heating, 3 ground, 0 no destination. Other commands are ignored.
        fw::connect(m_pGrid.data(), &CGridCtrl::command, this, [this](int id, int) {
            switch (id) {
            case ID_SOLAR_WW:
                SetEinspeisung(1);
                break;
            case ID_SOLAR_HEIZUNG:
                SetEinspeisung(2);
                break;
            case ID_SOLAR_WP:
                SetEinspeisung(3);
                break;
            case ID_SOLAR_KEINE:
                SetEinspeisung(0);
                break;
            default:
                break;
            }
        });
        m_pGrid->show();
        // If Init ran first, the data were loaded when there was no table yet and FillGrid did
        // nothing. Loading again now fills the cells.
        if (!m_strSolar.isEmpty())
            LadeDaten();
        m_pGrid->AllowRedraw(true);
        showItem(IDC_RECHTSKLICK, false);
        Zeige();
        UpdateSaveButton();
        UpdateControls();
        ShowSheetButtons(fw::ID_HELP);
    } catch (const fw::UserException&) {
        HideSheetButtons(fw::ID_HELP);
    }
    return true;
}

// The widths are rounded down: a viewport of 605 pixels gives 60 for the month and 181 for each
// priority, 603 together, before StretchToFit runs. The table is tested for null because events
// can arrive before it is made, and the event goes on to the base class in every case.
bool CSolarPage::eventFilter(QObject* watched, QEvent* event)
{
    // The month column takes a tenth of the table, each priority three tenths.
    if (event->type() == QEvent::Resize && m_pGrid && watched == m_pGrid->viewport()) {
        const int breite = m_pGrid->viewport()->width();
        m_pGrid->SetColumnPixelWidth(0, static_cast<int>(breite * 0.1));
        for (int col = 1; col < 4; ++col)
            m_pGrid->SetColumnPixelWidth(col, static_cast<int>(breite * 0.3));
        m_pGrid->StretchToFit();
    }
    return CDatenSeite::eventFilter(watched, event);
}

// Column col shows the list m_ziele[col - 1], so row 0 and column 2 show the second priority of
// January. Text and colour both follow from the code alone, and the list must be changed before
// this is called.
void CSolarPage::SetzeZelle(int row, int col)
{
    const unsigned int code = m_ziele[col - 1].value(row);
    m_pGrid->SetCellText(row, col, CTsmString::languageText(getEinspeiseIDS(static_cast<uint16_t>(code))));
    // Black is set explicitly, otherwise a cell switched from a destination to none would keep its
    // former colour.
    fw::ColorRef farbe = kSchwarz;
    if (code == 1)
        farbe = m_crWarmwasser;
    else if (code == 2)
        farbe = m_crHeizung;
    else if (code == 3)
        farbe = m_crErdreich;
    m_pGrid->SetCellTextColor(row, col, farbe);
}

// Loading reaches this before the window or the table exists; there is nothing to draw then, and
// the lists keep the values.
void CSolarPage::FillGrid()
{
    if (!hasWindow() || !m_pGrid)
        return;
    for (int row = 0; row < 12; ++row)
        for (int col = 1; col < 4; ++col)
            SetzeZelle(row, col);
    m_pGrid->viewport()->update();
}

// Type 0 is the brine heat pump, the only one for which the page accepts the ground as a
// destination.
int CSolarPage::WPTyp() const
{
    return WertInt(m_pDoc->GetWPumpe()->getWert(DID_MedienTyp));
}

// Derives the state of the buttons and fields from the members, so it has to be called after
// m_bEditMode, m_nMitSolar or the stored destinations have changed.
void CSolarPage::UpdateControls()
{
    // A solar system from the library is locked unless the application allows the library to be
    // edited. This blocks the table and both calculations.
    const bool gesperrt = IGlobal::IstBiboName(m_strSolar) && !GetApp()->IstBiboBearbeitbar();
    const bool mitSolar = m_nMitSolar != 0;
    // Stays false without solar and in the wizard, where the house is not even asked to check its
    // destinations.
    bool ok = false;
    if (mitSolar)
        ok = !m_bWizard &&
             m_pHaus->PruefeSolarWohin(m_strSolar, WPTyp(), WertInt(m_pHaus->getWert(DID_WWmitWP)), true);
    if (m_pGrid) {
        m_pGrid->ResetSelection();
        m_pGrid->m_bEnableSelection = m_bEditMode;
        m_pGrid->ResetSelection();
    }
    enableItem(IDC_BERECHNEN, mitSolar && ok && !gesperrt);
    enableItem(IDC_OPTIMIEREN, mitSolar && ok && !gesperrt);
    // Change gives way to Save and Cancel of the table while it is edited. The page's own Save and
    // Close are hidden for that time too, so the table has to be finished first.
    showItem(IDC_TABELLE_AENDERN, !m_bEditMode);
    enableItem(IDC_TABELLE_AENDERN, mitSolar && !gesperrt);
    showItem(IDC_TABELLE_ABBRECHEN, m_bEditMode);
    showItem(IDC_TABELLE_SPEICHERN, m_bEditMode);
    for (int id : {IDC_GEWINNE, IDC_FLAECHE, IDC_NEIGUNG, IDC_AUSRICHTUNG, IDC_PUMPE, IDC_PUFFER_VOLUMEN,
                   IDC_PUFFER_TEMP})
        enableItem(id, mitSolar);
    showItem(fw::IDOK, !m_bEditMode && !m_bWizard);
    showItem(fw::IDCANCEL, !m_bEditMode && !m_bWizard);
}

// An open table edit counts as a change even if no cell was touched. This is what keeps a
// calculation from starting in the middle of an edit.
bool CSolarPage::IsModified()
{
    return m_bModified || (hasWindow() && m_bEditMode);
}

// New input makes the last result out of date, so the Calculate button, which a successful
// calculation switches off, becomes available again.
void CSolarPage::OnFeldGeaendert()
{
    if (m_bLaden || !GetDlgItem(fw::IDOK))
        return;
    Geaendert();
    enableItem(IDC_BERECHNEN, true);
}

void CSolarPage::OnPufferGeaendert()
{
    if (m_bLaden)
        return;
    // Kept until a save has succeeded and shown the message about the buffer; a refused save
    // leaves it set.
    m_bPufferGeaendert = true;
    OnFeldGeaendert();
}

void CSolarPage::OnMitSolar()
{
    if (m_bEditMode) {
        MsgBox(txt::EndSolarTableEditFirst, txt::MonthlySolarInput, fw::MB_ICONINFORMATION);
        // The check box has not been read yet, so m_nMitSolar still holds the old state, and
        // showing the members again undoes the click.
        Zeige();
        return;
    }
    if (!UpdateData(true))
        return;
    showItem(IDC_HINWEIS, m_nMitSolar != 0);
    // OnFeldGeaendert enables Calculate without conditions. UpdateControls must follow it, so that
    // its stricter rules decide in the end.
    OnFeldGeaendert();
    UpdateControls();
    // Switching solar off only marks the page as changed. Switching it on saves and calculates at
    // once, because the calculation rejects unsaved data. If the save is refused, the page stays
    // modified and the check in SolarBerechnung stops the rest.
    if (m_nMitSolar == 0)
        return;
    if (IsModified())
        SaveModifiedData();
    SolarBerechnung();
}

// Returns true if nothing had to be saved or everything was written, and false if the user has to
// act first or writing failed. The checks stand before the first write, so a refusal leaves the
// stored data as they were.
bool CSolarPage::SaveModifiedData()
{
    if (m_pGrid && m_bEditMode) {
        MsgBox(txt::EndSolarTableEditFirst, txt::MonthlySolarInput, fw::MB_ICONINFORMATION);
        return false;
    }
    if (!IsModified())
        return true;
    if (hasWindow() && !UpdateData(true)) {
        m_bDDXFehler = false;
        return false;
    }
    if (!m_pDoc->m_bDimModus && m_pHaus->HatSolarWohin(3) && WPTyp() != 0) {
        MsgBox(txt::SolarGroundOnlyBrine, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    try {
        // Both the house and the solar system are about to change, so both are asked before either
        // is written.
        if (!ChangeBiboKomponente(0, m_pHaus->getName()) || !ChangeBiboKomponente(9, m_strSolar))
            return false;
        // The stored evaluations rest on the old input and must not be used any more.
        CAuswertManager::SetAlleUngueltig();
        m_pHaus->SaveWert(DID_ProjMitSolar, CTsmVariant(m_nMitSolar == 1), 0);
        m_pHaus->SetSolarWohin(m_ziele[0], 1, 0);
        m_pHaus->SetSolarWohin(m_ziele[1], 2, 0);
        m_pHaus->SetSolarWohin(m_ziele[2], 3, 1);
        ISolar::set(m_strSolar, DID_KFlaeche, CTsmVariant(m_fFlaeche), false);
        ISolar::set(m_strSolar, DID_KNeigung, CTsmVariant(m_nNeigung), false);
        ISolar::set(m_strSolar, DID_KAusrichtung, CTsmVariant(m_nAusrichtung), false);
        ISolar::set(m_strSolar, DID_PufferVolumen, CTsmVariant(m_nPufferVolumen), false);
        ISolar::set(m_strSolar, DID_PufferUeTemp, CTsmVariant(m_nPufferTemp), false);
        ISolar::SaveDaten(m_strSolar);
        m_pDoc->SetProjektDaten2(DID_SolarPumpe, m_nPumpe, true);
        // Cleared only after the writes above. An exception in one of them leaves the page
        // modified, so the save can be repeated.
        m_bModified = false;
        UpdateSaveButton();
        KomponenteGeaendert(TUpdateHint::Solar, &m_strSolar);
        if (m_bPufferGeaendert) {
            MsgBox(txt::SolarBufferChanged, txt::ProductName, fw::MB_ICONINFORMATION);
            m_bPufferGeaendert = false;
        }
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

void CSolarPage::OnCancel()
{
    CloseSheet();
}

void CSolarPage::OnOptionenChanged(TUpdateHint hint)
{
    if (hint != TUpdateHint::OptionenFarben)
        return;
    // The cells are written again only if one of the three text colours differs from before; the
    // background is set for the whole table in any case.
    const fw::ColorRef vorher[3] = {m_crWarmwasser, m_crHeizung, m_crErdreich};
    LiesFarben();
    if (!m_pGrid)
        return;
    m_pGrid->SetAllCellsBackColor(m_crHintergrund);
    m_pGrid->m_crDefaultCellBkColour = m_crHintergrund;
    if (vorher[0] != m_crWarmwasser || vorher[1] != m_crHeizung || vorher[2] != m_crErdreich)
        FillGrid();
    m_pGrid->viewport()->update();
}

void CSolarPage::OnUpdatePageDaten(TUpdateHint hint)
{
    if (!hasWindow())
        return;
    try {
        // Reads the fields first, so that showing the members again after a change to the house
        // does not wipe out unsaved input.
        UpdateData(true);
        if (hint == TUpdateHint::Haus)
            Zeige();
    } catch (const fw::UserException&) {
    }
}

// --- the destination table ---------------------------------------------------------------------------

void CSolarPage::OnAendern()
{
    UpdateData(true);
    if (!ChangeBiboKomponente(9, m_strSolar))
        return;
    showItem(IDC_RECHTSKLICK, true);
    m_pGrid->m_nContextMenuId = 202;
    // Must be set before UpdateControls, which takes the button states and the right to select
    // cells from it.
    m_bEditMode = true;
    UpdateControls();
    m_pGrid->setFocus();
    m_pGrid->SetFocusCellChecked(0, 1);
}

void CSolarPage::SetEinspeisung(unsigned int code)
{
    if (!m_pGrid)
        return;
    // The code goes to every cell of the rectangle or to none: a selection that touches the month
    // column is ignored, not trimmed. Rows 2 to 4 in columns 1 and 2 with code 2 change six
    // entries, [2] to [4] in m_ziele[0] and m_ziele[1].
    const CCellRange r = m_pGrid->GetSelectionBounds();
    if (!r.IsValid() || r.GetMaxRow() >= 12 || r.GetMinCol() < 1 || r.GetMaxCol() > 3)
        return;
    for (int row = r.GetMinRow(); row <= r.GetMaxRow(); ++row) {
        for (int col = r.GetMinCol(); col <= r.GetMaxCol(); ++col) {
            m_ziele[col - 1][row] = code;
            SetzeZelle(row, col);
            m_pGrid->RedrawSingleCell(row, col);
        }
    }
}

void CSolarPage::OnSpeichern()
{
    showItem(IDC_RECHTSKLICK, false);
    if (!ChangeBiboKomponente(0, m_pHaus->getName()) || !ChangeBiboKomponente(9, m_strSolar))
        return;
    UpdateData(true);
    m_pGrid->m_nContextMenuId = 0;
    m_bEditMode = false;
    try {
        m_pHaus->SetSolarWohin(m_ziele[0], 1, 1);
        m_pHaus->SetSolarWohin(m_ziele[1], 2, 1);
        m_pHaus->SetSolarWohin(m_ziele[2], 3, 1);
        MsgBox(txt::SolarSequenceChanged, txt::ProductName, fw::MB_ICONINFORMATION);
        KomponenteGeaendert(TUpdateHint::Solar, &m_strSolar);
    } catch (const fw::UserException&) {
        FehlerMsg2(txt::DataSaveError, txt::SolarSystemData);
    }
    UpdateControls();
}

// Reads the lists from the house again, which drops every cell changed since editing began. Input
// in the other fields is not affected.
void CSolarPage::OnAbbrechen()
{
    showItem(IDC_RECHTSKLICK, false);
    m_pGrid->m_nContextMenuId = 0;
    m_bEditMode = false;
    LadeSolarWohin();
    UpdateControls();
}

void CSolarPage::OnSolarGewinne()
{
    CDlgSolGewinne dlg(m_strSolar, WPTyp(), this);
    // Any end of the dialog other than Cancel is reported as a change of the solar data.
    if (dlg.DoModal() != fw::IDCANCEL)
        KomponenteGeaendert(TUpdateHint::Solar, &m_strSolar);
}

// --- the feed-in calculation ---------------------------------------------------------------------

CSolarRechnung CSolarPage::Rechnung()
{
    // The lists go in by non-const reference, and the callback uses this page, so the object is
    // meant for immediate use and is made anew for each calculation.
    return CSolarRechnung(*m_pDoc, m_strSolar, m_ziele, [this] { return PruefeVorbedingungen(); });
}

// Runs more than once per request: the page calls it before starting, and CSolarRechnung calls it
// again through the callback before each calculation, which makes five times for a complete
// optimisation.
bool CSolarPage::PruefeVorbedingungen()
{
    if (m_pHaus->HatSolarWohin(3) && WPTyp() != 0) {
        MsgBox(txt::SolarGroundOnlyBrine, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    if (!m_pDoc->GetProjekt().IstVollstaendig()) {
        MsgBoxCaption(txt::ComponentsMissing, m_pDoc->GetProjektName(), fw::MB_ICONINFORMATION);
        return false;
    }
    if (IsModified()) {
        MsgBox(txt::SaveSolarDataFirst, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CSolarPage::OnBerechnen()
{
    if (MsgBox(txt::SolarFeedsOverwritten, txt::ProductName, fw::MB_YESNO) != fw::IDYES)
        return;
    if (IsModified())
        SaveModifiedData();
    SolarBerechnung();
}

void CSolarPage::SolarBerechnung()
{
    if (!PruefeVorbedingungen())
        return;
    try {
        CSolareGewinne heizung(1), warmwasser(1), erdreich(1);
        CKorvexErgebnisse ergebnisse;
        CAuswertDaten jahr;
        float strom[12] = {};
        bool gelungen = false;
        // The two results are independent. The return value only says that ground temperatures
        // were raised, which can happen before a later step fails; whether the calculation was
        // completed is in gelungen.
        const bool angehoben = Rechnung().BerechneSolarEinspeisung(heizung, warmwasser, erdreich, ergebnisse,
                                                                   jahr, strom, &gelungen);
        if (angehoben)
            MsgBox(txt::SolarGroundTempsRaised, txt::ProductName, fw::MB_ICONINFORMATION);
        // A calculation that failed has said so; it is not shown as done.
        if (gelungen) {
            if (GetApp()->IstKollektorModus()) {
                CTsmString text(QStringLiteral("SolarBerechnung:\n\n"));
                double summe = 0.0;
                for (uint16_t m = 0; m < 12; ++m) {
                    CTsmString zeile;
                    zeile.Format(u"%s:\t%.1f kWh\n", CTsmString::languageText(getMonatAbkIDS(m)),
                                 static_cast<double>(strom[m]));
                    text += zeile;
                    summe += strom[m];
                }
                CTsmString ende;
                ende.Format(u"\nSumme:\t%.1f kWh", summe);
                text += ende;
                MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
            }
            enableItem(IDC_BERECHNEN, false);
        }
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoResults, u"Solardaten-Berechnung");
    }
    // Sent after a failure as well, since part of the results may already have been stored by
    // then.
    KomponenteGeaendert(TUpdateHint::Solar, &m_strSolar);
}

void CSolarPage::OnOptimieren()
{
    if (MsgBox(txt::SolarFeedsOverwritten, txt::ProductName, fw::MB_YESNO) != fw::IDYES)
        return;
    if (!PruefeVorbedingungen())
        return;
    // Hot water only where the heat pump makes it, the ground only for a brine heat pump: the
    // rules the page's own check applies.
    const bool ww = WertInt(m_pHaus->getWert(DID_WWmitWP)) == 1;
    const bool erde = WPTyp() == 0;
    CTsmString trace;
    // Despite its name, the result says that ground temperatures were raised, not that the table
    // has changed.
    const bool geaendert = Rechnung().Optimiere(ww, erde, trace);
    if (GetApp()->IstKollektorModus() && !trace.isEmpty())
        MsgBoxText(trace, txt::ProductName, fw::MB_ICONINFORMATION);
    if (geaendert)
        MsgBox(txt::SolarGroundTempsRaised, txt::ProductName, fw::MB_ICONINFORMATION);
    // Trying the orders overwrites the lists, so they are read back to show what the house really
    // holds, also after a failed optimisation.
    LadeSolarWohin();
    UpdateControls();
    KomponenteGeaendert(TUpdateHint::Solar, &m_strSolar);
}
