/*
 * Edits the monthly solar gains for hot water, heating and ground, along with the exchanger losses
 * and the collector of one solar system. A destination is numbered 1 to 3, and that number minus 1
 * indexes kZiele, m_tabellen, m_gewinne and m_bGespeichert alike. The start fills fields and
 * tables from ISolar. After that each table has its own cycle from StartEdit to SaveGridDaten or
 * CancelEdit, with the grid's m_bEditable as its state. OnOK stores the saved tables once more,
 * then the losses and the collector name, and finishes with SaveDaten.
 */
#include "dlgsolgewinne.h"

#include "dlgkolldaten.h"
#include "seitenhelfer.h"
#include "solartabelle.h"
#include "solarzellen.h"

#include <app/controls/comboliste.h>
#include <app/controls/gridctrl.h>
#include <app/frame/befehlsids.h>
#include <app/frame/korvexapp.h>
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
#include <framework/commandregistry.h>
#include <framework/textformat.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The controls of the three destinations, hot water first.
struct SZiel {
    int gruppe, rahmen, tabelle, aendern, speichern, abbrechen, programm;
};
constexpr SZiel kZiele[3] = {
    {CDlgSolGewinne::IDC_GRUPPE_WW, CDlgSolGewinne::IDC_RAHMEN_WW, CDlgSolGewinne::IDC_TABELLE_WW,
     CDlgSolGewinne::IDC_AENDERN_WW, CDlgSolGewinne::IDC_SPEICHERN_WW, CDlgSolGewinne::IDC_ABBRECHEN_WW,
     CDlgSolGewinne::IDC_PROGRAMM_WW},
    {CDlgSolGewinne::IDC_GRUPPE_HEIZUNG, CDlgSolGewinne::IDC_RAHMEN_HEIZUNG,
     CDlgSolGewinne::IDC_TABELLE_HEIZUNG, CDlgSolGewinne::IDC_AENDERN_HEIZUNG,
     CDlgSolGewinne::IDC_SPEICHERN_HEIZUNG, CDlgSolGewinne::IDC_ABBRECHEN_HEIZUNG,
     CDlgSolGewinne::IDC_PROGRAMM_HEIZUNG},
    {CDlgSolGewinne::IDC_GRUPPE_ERDE, CDlgSolGewinne::IDC_RAHMEN_ERDE, CDlgSolGewinne::IDC_TABELLE_ERDE,
     CDlgSolGewinne::IDC_AENDERN_ERDE, CDlgSolGewinne::IDC_SPEICHERN_ERDE, CDlgSolGewinne::IDC_ABBRECHEN_ERDE,
     CDlgSolGewinne::IDC_PROGRAMM_ERDE},
};

// SetzeTexte applies these rows at the end of OnInitDialog. A new control with a fixed caption
// needs a row here, apart from the month names and column headings, which SetupGrid writes.
constexpr SeitenText kTexte[] = {
    {CDlgSolGewinne::IDC_GRUPPE_WW, txt::SolarFeedHotWater, true},
    {CDlgSolGewinne::IDC_GRUPPE_HEIZUNG, txt::SolarFeedHeating, true},
    {CDlgSolGewinne::IDC_GRUPPE_ERDE, txt::SolarFeedGround, true},
    {CDlgSolGewinne::IDC_AENDERN_WW, txt::ChangeHotWaterGains, false},
    {CDlgSolGewinne::IDC_AENDERN_HEIZUNG, txt::ChangeHeatingGains, false},
    {CDlgSolGewinne::IDC_AENDERN_ERDE, txt::ChangeGroundGains, false},
    {CDlgSolGewinne::IDC_SPEICHERN_WW, txt::SaveHotWaterGains, false},
    {CDlgSolGewinne::IDC_SPEICHERN_HEIZUNG, txt::SaveHeatingGains, false},
    {CDlgSolGewinne::IDC_SPEICHERN_ERDE, txt::SaveGroundGains, false},
    {CDlgSolGewinne::IDC_ABBRECHEN_WW, txt::CancelHotWaterGains, false},
    {CDlgSolGewinne::IDC_ABBRECHEN_HEIZUNG, txt::CancelHeatingGains, false},
    {CDlgSolGewinne::IDC_ABBRECHEN_ERDE, txt::CancelGroundGains, false},
    {CDlgSolGewinne::IDC_PROGRAMM_WW, txt::StartSimulationHotWater, false},
    {CDlgSolGewinne::IDC_PROGRAMM_HEIZUNG, txt::StartSimulationHeating, false},
    {CDlgSolGewinne::IDC_PROGRAMM_ERDE, txt::StartSimulationGround, false},
    {CDlgSolGewinne::IDC_TEXT_WW, txt::HotWaterFeedTemp, false},
    {CDlgSolGewinne::IDC_TEXT_HEIZUNG, txt::HeatingFeedTemp, false},
    {CDlgSolGewinne::IDC_TEXT_ERDE, txt::GroundFeedTemp, false},
    {CDlgSolGewinne::IDC_GRUPPE_KOLLEKTOR, txt::SolarCollectorGroup, true},
    {CDlgSolGewinne::IDC_TEXT_KOLLEKTOR, txt::ChooseCollector, false},
    {CDlgSolGewinne::IDC_KOLLEKTOR_WAHL, txt::ChooseCollectorButton, false},
    {CDlgSolGewinne::IDC_TEXT_TYP, txt::TypeOfCollector, false},
    {CDlgSolGewinne::IDC_TEXT_AUSRICHTUNG, txt::GainsDlgOrientation, false},
    {CDlgSolGewinne::IDC_TEXT_NEIGUNG, txt::GainsDlgInclination, false},
    {fw::IDOK, txt::Ok, false},
    {fw::IDCANCEL, txt::Cancel, false},
    {fw::ID_HELP, txt::Help, false},
};

// The exchanger losses of the three feeds, each named within its feed: a solar exchanger loses a
// few kelvin, never more than 30.
constexpr fw::FieldRange kVerluste[] = {
    {CDlgSolGewinne::IDC_VERLUST_WW, 0.0, 30.0, 0, CDlgSolGewinne::IDC_GRUPPE_WW},
    {CDlgSolGewinne::IDC_VERLUST_HEIZUNG, 0.0, 30.0, 0, CDlgSolGewinne::IDC_GRUPPE_HEIZUNG},
    {CDlgSolGewinne::IDC_VERLUST_ERDE, 0.0, 30.0, 0, CDlgSolGewinne::IDC_GRUPPE_ERDE},
};

uint32_t Ganz(const CTsmVariant& wert)
{
    return static_cast<uint32_t>(WertInt(wert));
}

// Gives the data columns beside the month column. The gain stands in the last one, so the result
// is also the gain's column index: 1 for hot water and heating, 2 for ground, where column 1 holds
// the temperature.
int Spalten(uint16_t ziel)
{
    return ziel == 3 ? 2 : 1;
}

} // namespace

// The collector name goes to the base class empty and is read from the solar system in
// OnInitDialog. The gains objects are made at once because SaveGridDaten dereferences them as the
// previous values.
CDlgSolGewinne::CDlgSolGewinne(const CTsmString& solar, int wpTyp, QWidget* parent)
    : CSolarDialog(IDD, CTsmString(), parent), m_strSolar(solar), m_nWPTyp(wpTyp)
{
    for (auto& g : m_gewinne)
        g = std::make_unique<CSolareGewinne>(1);
}

CDlgSolGewinne::~CDlgSolGewinne() = default;

void CDlgSolGewinne::BuildControls()
{
    SetzeKollektorBereiche(IDC_TEXT_AUSRICHTUNG, IDC_TEXT_NEIGUNG, kVerluste);
    // The loss edits have no label id in kVerluste (0), so their name is given here as text; the
    // group tells the three apart.
    for (const fw::FieldRange& verlust : kVerluste)
        setFieldName(verlust.id, CTsmString::languageText(txt::ExchangeLossK));
    const auto zahl = [this](int id, bool nurLesen) {
        QLineEdit* edit = addEdit(id);
        edit->setFixedWidth(50);
        edit->setReadOnly(nurLesen);
        return edit;
    };
    auto* layout = new QVBoxLayout(this);
    auto* tabellen = new QHBoxLayout;
    layout->addLayout(tabellen, 1);
    // Ground has no single feed temperature, since its table holds one for each month. Its 0 makes
    // the loop below leave that edit out.
    const struct {
        int text, soll, verlust;
    } felder[3] = {{IDC_TEXT_WW, IDC_SOLL_WW, IDC_VERLUST_WW},
                   {IDC_TEXT_HEIZUNG, IDC_SOLL_HEIZUNG, IDC_VERLUST_HEIZUNG},
                   {IDC_TEXT_ERDE, 0, IDC_VERLUST_ERDE}};
    for (int i = 0; i < 3; ++i) {
        const SZiel& z = kZiele[i];
        auto* gruppe = new QVBoxLayout(addGroupBox(z.gruppe));
        QWidget* rahmen = add(z.rahmen, new QWidget);
        // The height is 30 for the heading row plus twelve month rows of 21, which makes 282.
        // Ground is wider because of its second data column, and the stretch factors of 3, 3 and 4
        // below keep that proportion when the dialog grows.
        rahmen->setMinimumSize(i == 2 ? 230 : 170, 30 + 12 * 21);
        gruppe->addWidget(rahmen, 1);
        auto* knoepfe = new QHBoxLayout;
        for (int id : {z.aendern, z.speichern, z.abbrechen, z.programm})
            knoepfe->addWidget(addButton(id));
        knoepfe->addStretch();
        gruppe->addLayout(knoepfe);
        QLabel* text = addLabel(felder[i].text);
        text->setWordWrap(true);
        gruppe->addWidget(text);
        auto* werte = new QHBoxLayout;
        if (felder[i].soll != 0)
            werte->addWidget(zahl(felder[i].soll, true));
        werte->addWidget(zahl(felder[i].verlust, false));
        werte->addStretch();
        gruppe->addLayout(werte);
        tabellen->addWidget(GetDlgItem(z.gruppe), i == 2 ? 4 : 3);
    }

    auto* kollektor = new QGridLayout(addGroupBox(IDC_GRUPPE_KOLLEKTOR));
    kollektor->addWidget(addLabel(IDC_TEXT_KOLLEKTOR), 0, 0);
    QComboBox* auswahl = addComboBox(IDC_KOLLEKTOR);
    auswahl->setMinimumWidth(200);
    kollektor->addWidget(auswahl, 0, 1);
    kollektor->addWidget(addButton(IDC_KOLLEKTOR_WAHL), 0, 2);
    kollektor->addWidget(addLabel(IDC_TEXT_TYP), 1, 0);
    kollektor->addWidget(addComboBox(IDC_TYP), 1, 1);
    kollektor->addWidget(addLabel(IDC_TEXT_AUSRICHTUNG), 0, 3);
    kollektor->addWidget(zahl(IDC_AUSRICHTUNG, true), 0, 4);
    kollektor->addWidget(addLabel(IDC_TEXT_NEIGUNG), 1, 3);
    kollektor->addWidget(zahl(IDC_NEIGUNG, true), 1, 4);
    kollektor->setColumnStretch(5, 1);
    layout->addWidget(GetDlgItem(IDC_GRUPPE_KOLLEKTOR));

    StandardKnoepfe(layout);

    // The fields are read before a table opens, but the result is not looked at: a loss out of
    // range does not keep the table from opening.
    onClicked(IDC_AENDERN_WW, [this] {
        UpdateData(true);
        StartEdit(1);
    });
    onClicked(IDC_AENDERN_HEIZUNG, [this] {
        UpdateData(true);
        StartEdit(2);
    });
    onClicked(IDC_AENDERN_ERDE, [this] {
        UpdateData(true);
        // Ground gains can be edited only for heat pump type 0; with another type the user gets a
        // message and the table stays closed.
        if (m_nWPTyp == 0)
            StartEdit(3);
        else
            MsgBox(txt::SolarGroundOnlyBrine, txt::ProductName, fw::MB_ICONINFORMATION);
    });
    for (uint16_t ziel = 1; ziel <= 3; ++ziel) {
        const SZiel& z = kZiele[ziel - 1];
        // The destination is captured by value because the handler runs long after the loop has
        // ended. The mark is set only after a successful save, and OnOK uses it to pick the tables
        // it stores again.
        onClicked(z.speichern, [this, ziel] {
            if (SaveGridDaten(ziel))
                m_bGespeichert[ziel - 1] = true;
        });
        onClicked(z.abbrechen, [this, ziel] { CancelEdit(ziel); });
        onClicked(z.programm, [this] { StartPolysun(); });
    }
    onClicked(IDC_KOLLEKTOR_WAHL, [this] { OnKollektorWahl(); });
    // The new choice must be read from the controls before LoadKollektor runs, and the second
    // UpdateData shows what was loaded.
    onSelChange(IDC_KOLLEKTOR, [this] {
        m_bGeaendert = true;
        UpdateData(true);
        LoadKollektor();
        UpdateData(false);
    });
    for (int id : {IDC_VERLUST_WW, IDC_VERLUST_HEIZUNG, IDC_VERLUST_ERDE})
        onEditChange(id, [this] { m_bGeaendert = true; });
    onKillFocus(IDC_VERLUST_WW, [this] { OnKillfocusVerlust(m_nVerlustWW, m_nSollWW); });
    onKillFocus(IDC_VERLUST_HEIZUNG, [this] { OnKillfocusVerlust(m_nVerlustHeizung, m_nSollHeizung); });
    // The ground loss has no feed temperature to shift, so leaving the field only reads it in.
    onKillFocus(IDC_VERLUST_ERDE, [this] { UpdateData(true); });
}

// The read-only feed temperatures are exchanged in both directions too. A value computed in code
// must therefore be shown with UpdateData(false) before the next UpdateData(true), or the old text
// in the edit replaces it.
void CDlgSolGewinne::DoDataExchange(fw::DataExchange& dx)
{
    TauscheKollektor(dx);
    fw::ddxText(dx, IDC_SOLL_WW, m_nSollWW);
    fw::ddxText(dx, IDC_SOLL_HEIZUNG, m_nSollHeizung);
    fw::ddxText(dx, IDC_VERLUST_WW, m_nVerlustWW);
    fw::ddxText(dx, IDC_VERLUST_HEIZUNG, m_nVerlustHeizung);
    fw::ddxText(dx, IDC_VERLUST_ERDE, m_nVerlustErde);
}

// The order matters: the background colour is read before SetupGrid hands it to the tables, and
// the collector lists are filled before the stored name is looked up in them. A UserException on
// the way skips the remaining steps without a message from here, and the dialog still opens.
bool CDlgSolGewinne::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    try {
        showItem(IDC_KOLLEKTOR_WAHL, GetApp() && GetApp()->IstKollektorModus());
        COptionsManager& optionen = *GetOptionsManager();
        optionen.GetLongOption(OPT_ColorStdWWPD); // ColorStdWWPD, read and not used
        m_crHintergrund =
            static_cast<fw::ColorRef>(optionen.GetLongOption(OPT_ColorBkgndWPD)); // ColorBkgndWPD
        m_nSollWW = Ganz(ISolar::get(m_strSolar, DID_SolSollTemp));
        m_nVerlustWW = Ganz(ISolar::get(m_strSolar, DID_SolTauschVerlust));
        m_nSollHeizung = Ganz(ISolar::get(m_strSolar, DID_SolSollTempH));
        m_nVerlustHeizung = Ganz(ISolar::get(m_strSolar, DID_SolTauschVerlustH));
        m_nVerlustErde = Ganz(ISolar::get(m_strSolar, DID_SolTauschVerlustE));
        FuelleKollektorListen();
        enableItem(IDC_TYP, false);
        auto* kollektor = item<QComboBox>(IDC_KOLLEKTOR);
        m_strKollektor = ISolar::get(m_strSolar, DID_SolKollBez).GetStringVal();
        // The match ignores case, so a hit replaces the stored name with the list's spelling.
        // Without a hit the index is -1: the box shows no choice, while m_strKollektor keeps the
        // stored name for LoadKollektor.
        const int index = kollektor->findText(m_strKollektor, Qt::MatchFixedString);
        kollektor->setCurrentIndex(index);
        if (index >= 0)
            m_strKollektor = kollektor->itemText(index);
        LoadKollektor();
        for (uint16_t ziel = 1; ziel <= 3; ++ziel)
            SetupGrid(ziel);
        UpdateData(false);
        EnableControls();
        setWindowTitle(CTsmString::languageText(txt::SolarInputsCaption));
        SetzeTexte(this, kTexte);
    } catch (const fw::UserException&) {
    } catch (const std::exception& e) {
        FehlerMsg(0, CTsmString(QString::fromLocal8Bit(e.what())));
    }
    // Filling the fields by program is no change of the user's.
    m_bGeaendert = false;
    return true;
}

// Makes one table with a heading row, twelve month rows and one or two data columns, then fills it
// from the module. It needs the frame widget from BuildControls as the grid's parent.
void CDlgSolGewinne::SetupGrid(uint16_t ziel)
{
    const SZiel& z = kZiele[ziel - 1];
    const int n = Spalten(ziel);
    CGridCtrl* grid = NeueSolarTabelle(GetDlgItem(z.rahmen), static_cast<unsigned int>(z.tabelle), 13, 1 + n,
                                       1, 1, m_crHintergrund);
    // The pointer must be stored before LiesModul is called below, because FillGridDaten looks the
    // grid up here and throws when it is missing.
    m_tabellen[ziel - 1] = grid;
    add(z.tabelle, grid);
    QFont fett = grid->GetCellFont(0, 0);
    fett.setWeight(QFont::Bold);
    grid->SetRowPixelHeight(0, 30);
    for (int col = 0; col <= n; ++col) {
        grid->SetCellFormat(0, col, fw::DT_CENTER | fw::DT_VCENTER);
        grid->SetCellFont(0, col, fett);
    }
    for (int row = 1; row <= 12; ++row) {
        grid->SetCellFormat(row, 0, fw::DT_CENTER | fw::DT_VCENTER | fw::DT_SINGLELINE);
        grid->SetCellFont(row, 0, fett);
        // Row 0 is the heading, so the month index is the row minus 1: row 4 gets month 3, April.
        grid->SetCellText(row, 0, CTsmString::languageText(getMonatAbkIDS(static_cast<uint16_t>(row - 1))));
        for (int col = 1; col <= n; ++col)
            grid->SetCellFormat(row, col, fw::DT_RIGHT | fw::DT_VCENTER | fw::DT_SINGLELINE);
    }
    if (n == 2)
        grid->SetCellText(0, 1, CTsmString::languageText(txt::TempColumn));
    // With one data column the gain heading goes to column 1; for ground it goes to column 2,
    // beside the temperature heading set just before.
    grid->SetCellText(0, n, CTsmString::languageText(txt::SolarInputPerArea));
    // Resizes arrive at the viewport rather than the grid itself, and eventFilter compares against
    // exactly this object.
    grid->viewport()->installEventFilter(this);
    grid->StretchToFit();
    grid->show();
    LiesModul(ziel);
    grid->AllowRedraw(true);
}

// Splits the width anew whenever a table's viewport changes size. At 400 pixels ground gets 80,
// 100 and 220, the other tables 80 and 320. The casts cut off fractions, so 231 pixels give 46, 57
// and 127, one short of the width, before StretchToFit runs. The event is passed on to the base
// class in every case.
bool CDlgSolGewinne::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        for (const auto& grid : m_tabellen) {
            if (!grid || watched != grid->viewport())
                continue;
            // The month column takes a fifth; with two data columns the temperature a quarter.
            const int breite = grid->viewport()->width();
            grid->SetColumnPixelWidth(0, static_cast<int>(breite * 0.2));
            if (grid->GetColumnCount() == 3) {
                grid->SetColumnPixelWidth(1, static_cast<int>(breite * 0.25));
                grid->SetColumnPixelWidth(2, static_cast<int>(breite * 0.55));
            } else {
                grid->SetColumnPixelWidth(1, static_cast<int>(breite * 0.8));
            }
            grid->StretchToFit();
        }
    }
    return fw::Dialog::eventFilter(watched, event);
}

// Reads into a fresh object and swaps it in only after the read has succeeded, so an exception
// from the module leaves the previous gains in place. CancelEdit uses this to bring back the
// stored values.
void CDlgSolGewinne::LiesModul(uint16_t ziel)
{
    auto gewinne = std::make_unique<CSolareGewinne>(1);
    ISolar::GetSolareGewinne(m_strSolar, ziel, *gewinne);
    m_gewinne[ziel - 1] = std::move(gewinne);
    FillGridDaten(ziel, *m_gewinne[ziel - 1]);
}

// Writes the twelve months into the table, the gain in the last column and, for ground, the
// temperature before it. The conditions are checked before the first cell is written, so a failed
// check leaves the table as it was.
void CDlgSolGewinne::FillGridDaten(uint16_t ziel, const CSolareGewinne& gewinne)
{
    if (!ISolar::IstGeladen())
        ThrowFehler(txt::ObjectNotInitialized, u"CDlgSolGewinne::FillGridDaten");
    if (m_strSolar.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CDlgSolGewinne::FillGridDaten");
    CGridCtrl* grid = m_tabellen[ziel - 1];
    const int n = Spalten(ziel);
    if (!grid || grid->GetColumnCount() < 1 + n)
        ThrowFehler(0);
    for (uint16_t m = 0; m < 12; ++m) {
        if (ziel == 3)
            grid->SetCellText(1 + m, 1, GewinnTempText(gewinne, m));
        grid->SetCellText(1 + m, n, GewinnWertText(gewinne, m));
    }
    grid->viewport()->update();
}

bool CDlgSolGewinne::IstBearbeitung() const
{
    // One open table is enough. A grid that was not created counts as closed.
    for (const auto& grid : m_tabellen)
        if (grid && grid->m_bEditable)
            return true;
    return false;
}

// Sets the buttons from the state of the grids, so it has to run after each change of m_bEditable.
// Change is shown while a table is closed, Save and Cancel while it is open. For a library system
// that may not be edited, Change stays visible but disabled. The simulation buttons are hidden in
// either state.
void CDlgSolGewinne::EnableControls()
{
    const bool geschuetzt = IGlobal::IstBiboName(m_strSolar) && GetApp() && !GetApp()->IstBiboBearbeitbar();
    for (int i = 0; i < 3; ++i) {
        const bool bearbeitung = m_tabellen[i] && m_tabellen[i]->m_bEditable;
        showItem(kZiele[i].aendern, !bearbeitung);
        enableItem(kZiele[i].aendern, !geschuetzt);
        showItem(kZiele[i].speichern, bearbeitung);
        showItem(kZiele[i].abbrechen, bearbeitung);
        showItem(kZiele[i].programm, false);
    }
}

// Opens the table only when ChangeBiboKomponente agrees, and puts the focus on January's first
// data cell. The buttons are updated after a refusal as well.
void CDlgSolGewinne::StartEdit(uint16_t ziel)
{
    CGridCtrl* grid = m_tabellen[ziel - 1];
    if (grid && ChangeBiboKomponente(9, m_strSolar)) {
        grid->m_bEditable = true;
        grid->setFocus();
        grid->SetFocusCellChecked(1, 1);
    }
    EnableControls();
}

// Reads the table into a new gains object, corrects values that are too low, stores the result and
// only then replaces m_gewinne, so a failed store keeps the previous gains in memory. OnOK also
// calls it for tables that are already closed, which is why it does not ask whether the grid is
// editable. The result tells whether the gains reached the module.
bool CDlgSolGewinne::SaveGridDaten(uint16_t ziel)
{
    CGridCtrl* grid = m_tabellen[ziel - 1];
    if (!grid || !ChangeBiboKomponente(9, m_strSolar)) {
        EnableControls();
        return false;
    }
    bool gespeichert = false;
    try {
        CAuswertManager::SetAlleUngueltig();
        // A field that cannot be read takes the same way out as a failed store and ends in the
        // same message. The table has not been closed at this point, so it stays open for
        // correction.
        if (!UpdateData(true))
            throw fw::UserException();
        // An open cell editor hands its text to the cell first.
        grid->setFocus();
        grid->m_bEditable = false;
        const int n = Spalten(ziel);
        if (grid->GetColumnCount() <= n)
            ThrowFehler(0);
        QStringList temps, werte;
        for (int row = 1; row <= 12; ++row) {
            // Only ground has temperatures in its table. The other two pass empty texts, so that
            // both lists still have twelve entries.
            temps << (ziel == 3 ? grid->GetCellText(row, 1) : QString());
            werte << grid->GetCellText(row, n);
        }
        // Hot water uses its own feed temperature as now shown, with any change of the loss
        // already worked in by OnKillfocusVerlust.
        const float feedTemp = static_cast<float>(ziel == 1 ? m_nSollWW : m_nSollHeizung);
        auto neu = std::make_unique<CSolareGewinne>(1);
        LiesGewinnTabelle(temps, werte, *m_gewinne[ziel - 1], ziel == 3, feedTemp, *neu);
        bool tempKorrigiert = false;
        bool wertKorrigiert = false;
        for (uint16_t m = 0; m < 12; ++m) {
            // Temperatures below 1 are raised to 1 and the gain is kept. The message comes once
            // for the whole table: with 0.4 in January and February both become 1.0, but the user
            // is told only the first time.
            if (neu->GetGewinnTemp(m) < 1.0f) {
                neu->SetGewinn(m, 1.0f, neu->GetGewinnWert(m), 1);
                if (!tempKorrigiert) {
                    CTsmString text;
                    text.Format(txt::SolarFeedTempTooLow, 1.0);
                    MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
                }
                tempKorrigiert = true;
            }
        }
        for (uint16_t m = 0; m < 12; ++m) {
            // This second pass runs on the corrected temperatures. A gain of -5 becomes 0 while
            // the month's temperature stays, again with a single message.
            if (neu->GetGewinnWert(m) < 0.0f) {
                neu->SetGewinn(m, neu->GetGewinnTemp(m), 0.0f, 1);
                if (!wertKorrigiert)
                    MsgBox(txt::SolarFeedNegative, txt::ProductName, fw::MB_ICONINFORMATION);
                wertKorrigiert = true;
            }
        }
        ISolar::SetSolareGewinne(m_strSolar, ziel, *neu);
        m_gewinne[ziel - 1] = std::move(neu);
        // After a correction the cells still show what was typed, so they are written again from
        // the stored values.
        if (tempKorrigiert || wertKorrigiert)
            FillGridDaten(ziel, *m_gewinne[ziel - 1]);
        gespeichert = true;
    } catch (const fw::UserException&) {
        FehlerMsg2(txt::DataSaveError, txt::SolarSystemData);
    }
    EnableControls();
    return gespeichert;
}

// Closes the table first and then reads the stored gains over the typed ones. If the read fails
// the table is closed all the same, and the buttons return to Change.
void CDlgSolGewinne::CancelEdit(uint16_t ziel)
{
    CGridCtrl* grid = m_tabellen[ziel - 1];
    if (grid)
        grid->m_bEditable = false;
    try {
        LiesModul(ziel);
    } catch (const fw::UserException&) {
    }
    EnableControls();
}

// Both parameters refer to members that UpdateData(true) overwrites, so the old loss has to be
// copied first. With a feed temperature of 50, raising the loss from 5 to 8 gives 50 + 8 - 5 = 53.
// An unreadable or unchanged loss leaves the feed temperature alone.
void CDlgSolGewinne::OnKillfocusVerlust(uint32_t& verlust, uint32_t& feedTemp)
{
    const uint32_t vorher = verlust;
    if (!UpdateData(true) || verlust == vorher)
        return;
    // The feed temperature is the set temperature plus the losses; it never goes below 0.
    const int64_t neu =
        static_cast<int64_t>(feedTemp) + static_cast<int64_t>(verlust) - static_cast<int64_t>(vorher);
    feedTemp = neu > 0 ? static_cast<uint32_t>(std::min<int64_t>(neu, UINT32_MAX)) : 0u;
    UpdateData(false);
}

// The button for this is shown only in collector mode. The dialog's result is not used, because
// the selected name stays the same; its values are loaded again in case they were edited there.
// The change mark is set whichever way the dialog was closed.
void CDlgSolGewinne::OnKollektorWahl()
{
    try {
        CDlgKollDaten dlg(m_strSolar, m_strKollektor, this);
        dlg.DoModal();
        LoadKollektor();
        m_bGeaendert = true;
        UpdateData(false);
    } catch (const fw::UserException&) {
    }
}

// Starts the simulation program from the path in the options. When no path is set, the user gets a
// message and the options command is posted, so that the path can be entered; the program is not
// started in that case.
void CDlgSolGewinne::StartPolysun()
{
    try {
        CTsmString pfad;
        GetOptionsManager()->GetStringOption(OPT_PolysunProg, pfad); // PolysunProg
        if (pfad.isEmpty()) {
            MsgBox(txt::SimulationProgramMissing, txt::ProductName, fw::MB_ICONINFORMATION);
            fw::CommandRegistry::instance().post(ID_OPTIONEN);
            return;
        }
        StarteProgramm(pfad);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::ProgramExecutionError);
    }
}

// An open table or an unreadable field keeps the dialog open. Without the change mark it closes
// with OK and writes nothing from here.
void CDlgSolGewinne::OnOK()
{
    if (!ChangeBiboKomponente(9, m_strSolar) || !BearbeitungBeendet())
        return;
    if (!UpdateData(true))
        return;
    if (m_bGeaendert) {
        // Only what the user stored goes to the module again (with the feed temperatures as
        // they are now); a store that fails keeps the dialog open.
        try {
            CAuswertManager::SetAlleUngueltig();
            // The feed temperature is part of what a table save passes on, and it may have moved
            // since. If hot water was saved at 50 and its loss then raised by 3, this second save
            // uses 53.
            for (uint16_t ziel = 1; ziel <= 3; ++ziel)
                if (m_bGespeichert[ziel - 1] && !SaveGridDaten(ziel))
                    return;
            ISolar::set(m_strSolar, DID_SolTauschVerlust, CTsmVariant(m_nVerlustWW), false);
            ISolar::set(m_strSolar, DID_SolTauschVerlustH, CTsmVariant(m_nVerlustHeizung), false);
            ISolar::set(m_strSolar, DID_SolTauschVerlustE, CTsmVariant(m_nVerlustErde), false);
            ISolar::set(m_strSolar, DID_SolKollBez, CTsmVariant(m_strKollektor), false);
            // Comes after the single values are set, so that one call covers the losses and the
            // collector name together.
            ISolar::SaveDaten(m_strSolar);
        } catch (const fw::UserException&) {
            return;
        }
    }
    EndDialog(fw::IDOK);
}
