/*
 * Lists locations by country and postal digit, shows one of them and stores it back, leaving the
 * values themselves to the derived editors. Data move in two steps: LadeOrt and SchreibeWerte work
 * on the members, and UpdateData moves those to and from the controls, so a load becomes visible
 * only with UpdateData(false). Storing goes through Speichere, which relies on m_strOrt still
 * naming the old location while the list already shows the new choice. m_bGeaendert decides
 * whether it writes, and m_strNeuerOrt marks a location not yet listed.
 */
#include "orteditdlg.h"

#include "auswahlliste.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/models/auswertmanager.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/global.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// "Jan" to "Dec".
constexpr unsigned int kMonatsTexte[12] = {txt::Jan,  txt::Feb, txt::Mar, txt::Apr, txt::May, txt::June,
                                           txt::July, txt::Aug, txt::Sep, txt::Oct, txt::Nov, txt::Dec};
// The monthly edits are read in this order of months.
constexpr int kTauschFolge[12] = {3, 7, 11, 1, 0, 6, 5, 4, 2, 10, 9, 8};

} // namespace

COrtEditDlg::COrtEditDlg(int templateId, const SEditorArt& art, QWidget* parent)
    : fw::Dialog(templateId, parent), m_art(art)
{
}

QComboBox* COrtEditDlg::Liste(int id) const
{
    return item<QComboBox>(id);
}

void COrtEditDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(addLabel(m_art.labelLand), 0, 0);
    grid->addWidget(addComboBox(IDC_LAND), 0, 1);
    grid->addWidget(addLabel(m_art.labelPlz), 0, 2);
    QComboBox* plz = addComboBox(IDC_PLZ);
    // The index of an item equals its digit, and the "All" item that FuelleLaender appends gets
    // index 10, the value of kAllePlz. Another item in between would break both.
    for (int digit = 0; digit < 10; ++digit)
        plz->addItem(QStringLiteral("%1...").arg(digit));
    plz->setCurrentIndex(-1);
    grid->addWidget(plz, 0, 3);
    QComboBox* ort = addComboBox(IDC_ORT);
    ort->setMinimumWidth(300);
    ort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grid->addWidget(ort, 1, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* row = new QHBoxLayout;
    row->addWidget(addButton(m_art.neu));
    row->addWidget(addButton(m_art.kopie));
    row->addStretch();
    row->addWidget(addCheckBox(m_art.anzeigen));
    layout->addLayout(row);
    showItem(m_art.kopie, false);
    showItem(m_art.anzeigen, false);

    BaueWerte(layout);

    layout->addLayout(addStandardButtons());

    onSelChange(IDC_LAND, [this] { OnSelchangeLand(); });
    onSelChange(IDC_PLZ, [this] { OnSelchangePLZ(); });
    onSelChange(IDC_ORT, [this] { OnSelchangeOrt(); });
    onClicked(m_art.neu, [this] { NeuerOrt(); });
    onClicked(m_art.kopie, [this] { CopyOrt(); });
    onClicked(m_art.anzeigen, [this] { OnDatenGeaendert(); });
}

QGroupBox* COrtEditDlg::BaueMonatsfelder(int groupId, uint16_t decimals)
{
    QGroupBox* group = addGroupBox(groupId);
    auto* grid = new QGridLayout(group);
    for (int m = 0; m < 12; ++m) {
        // Each block of six months has a label row above its edit row: m = 7 (August) gives column
        // 1, with the label in row 2 and the edit in row 3. Further rows of an editor can start at
        // 4.
        const int row = (m / 6) * 2;
        const int col = m % 6;
        grid->addWidget(addLabel(kErstesMonatsLabel + m), row, col);
        auto* edit = add(kMonatsEdits[m], new CFloatEdit(group));
        edit->m_nDecimals = decimals;
        edit->setMaximumWidth(70);
        grid->addWidget(edit, row + 1, col);
        onEditChange(kMonatsEdits[m], [this] { OnDatenGeaendert(); });
    }
    return group;
}

std::vector<fw::FieldRange> COrtEditDlg::MonatsBereiche(int groupId, double min, double max)
{
    std::vector<fw::FieldRange> bereiche;
    for (int m = 0; m < 12; ++m)
        bereiche.push_back({kMonatsEdits[m], min, max, kErstesMonatsLabel + m, groupId});
    return bereiche;
}

void COrtEditDlg::TauscheMonate(fw::DataExchange& dx, float werte[12])
{
    // The table holds each index from 0 to 11 once, and werte stays indexed by calendar month, so
    // only the order in which the fields are exchanged differs: April first, September last.
    for (const int m : kTauschFolge)
        fw::ddxText(dx, kMonatsEdits[m], werte[m]);
}

void COrtEditDlg::SetzeMonatsTexte(int groupId, unsigned int groupText)
{
    CTsmString::setItemText(this, groupId, groupText, true);
    for (int m = 0; m < 12; ++m)
        CTsmString::setItemText(this, kErstesMonatsLabel + m, kMonatsTexte[m]);
}

bool COrtEditDlg::OnInitDialog()
{
    try {
        InitEditor();
        showItem(fw::ID_HELP, false);
        showItem(m_art.kopie);
        showItem(m_art.anzeigen);
        // The countries come first because RefreshOrteFuerLand takes its code from the selected
        // item and returns without loading when there is none.
        FuelleLaender();
        RefreshOrteFuerLand();
        enableItem(fw::IDOK, IstOrtGesetzt(m_strOrt));
        UpdateData(false);
        if (m_art.initLoeschtAenderung)
            m_bGeaendert = 0;
        EnableControls();
        CTsmString::setItemText(this, m_art.labelLand, m_art.textLand);
        CTsmString::setItemText(this, m_art.labelPlz, m_art.textPlz);
        CTsmString::setItemText(this, m_art.neu, m_art.textNeu);
        CTsmString::setItemText(this, m_art.kopie, m_art.textKopie);
        CTsmString::setItemText(this, m_art.anzeigen, m_art.textAnzeigen);
        CTsmString::setItemText(this, fw::IDOK, txt::Ok);
        CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
        CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
        SetzeTexte();
    } catch (const fw::UserException&) {
        // Its box was shown; the dialog opens with what was reached.
    }
    return true;
}

void COrtEditDlg::FuelleLaender()
{
    int32_t defLand = 1;
    GetOptionsManager()->GetLongOption(OPT_DefKLand, defLand);
    CTsmString angeboten;
    GetOptionsManager()->GetStringOption(OPT_KLandAnz, angeboten);
    CTsmStringArray namen, kuerzel;
    QList<uint32_t> codes;
    GetKlimaLaender(namen, codes, kuerzel);

    QComboBox* land = Liste(IDC_LAND);
    const QSignalBlocker block(land);
    int auswahl = -1;
    for (int i = 0; i < namen.GetSize(); ++i) {
        CTsmString form;
        form.Format(txt::CountryForm, kuerzel.GetAt(i));
        if (!angeboten.contains(form))
            continue;
        land->addItem(namen.GetAt(i), QVariant::fromValue(codes[i]));
        // The position in the combo box is kept, not i, since skipped countries leave no item: if
        // i = 5 is the third country offered, auswahl becomes 2.
        if (codes[i] == static_cast<uint32_t>(defLand))
            auswahl = land->count() - 1;
    }
    // Added whatever the option offers, so the list has at least this entry with code 0 and the
    // fallback to index 0 below is valid.
    land->addItem(CTsmString::languageText(txt::OtherLocations), QVariant::fromValue(0u));
    land->setCurrentIndex(auswahl >= 0 ? auswahl : 0);
    Liste(IDC_PLZ)->addItem(CTsmString::languageText(txt::All));
}

// A name already set survives the refill, which NeuerOrt needs for its new location; callers that
// want the first entry clear m_strOrt beforehand. For an empty list itemText(0) is empty, and so
// is the name.
void COrtEditDlg::fillOrteListe(uint32_t code, int plz, bool)
{
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    const CTsmString kuerzel = provider.getLandKuerzel(code);
    CTsmStringArray namen;
    provider.getListe(namen, ListenArt(), kuerzel, plz, 1, nullptr, 0);
    QComboBox* ort = Liste(IDC_ORT);
    FuelleSortiert(ort, namen);
    // Without a location the list's first (in its order) is shown.
    if (!IstOrtGesetzt(m_strOrt))
        m_strOrt = ort->itemText(0);
}

void COrtEditDlg::RefreshOrteFuerLand()
{
    try {
        QComboBox* land = Liste(IDC_LAND);
        if (land->currentIndex() < 0)
            return;
        {
            // Unblocked, this would run OnSelchangePLZ, which clears m_strOrt and fills the list a
            // second time.
            const QSignalBlocker block(Liste(IDC_PLZ));
            Liste(IDC_PLZ)->setCurrentIndex(kAllePlz);
        }
        fillOrteListe(land->currentData().toUInt(), kAllePlz, true);
        LadeOrt();
        EnableControls();
    } catch (const fw::UserException&) {
    }
}

void COrtEditDlg::OnSelchangeLand()
{
    // Changes of the location shown are dropped.
    m_strOrt.clear();
    RefreshOrteFuerLand();
    UpdateData(false);
}

void COrtEditDlg::OnSelchangePLZ()
{
    m_strOrt.clear();
    QComboBox* land = Liste(IDC_LAND);
    QComboBox* plz = Liste(IDC_PLZ);
    if (land->currentIndex() >= 0 && plz->currentIndex() >= 0) {
        fillOrteListe(land->currentData().toUInt(), plz->currentIndex(), false);
        LadeOrt();
        EnableControls();
    }
    UpdateData(false);
}

// On entry the list shows the new choice while the members still belong to the old location.
// Speichere stores the old one if needed and takes the new name into m_strOrt through its
// exchange, so LadeOrt must not run before it.
void COrtEditDlg::OnSelchangeOrt()
{
    try {
        if (!Speichere(false))
            return;
        LadeOrt();
        UpdateData(false);
    } catch (const fw::UserException&) {
    }
}

bool COrtEditDlg::Speichere(bool ohneFrage)
{
    // UpdateData(true) overwrites m_strOrt with the text chosen in the list, so the owner of the
    // values is remembered first. With A shown and B picked, name is A and m_strOrt becomes B, but
    // the question and the writes still use A.
    const CTsmString name = m_strOrt;
    if (!UpdateData(true)) {
        m_strOrt = name;
        WaehleOrt(name);
        return false;
    }
    if (!m_bGeaendert)
        return true;
    if (!ohneFrage) {
        CTsmString frage;
        frage.Format(m_art.frage, name);
        // A "no" also returns true, so that OnSelchangeOrt goes on and loads the new location over
        // the edited values.
        if (MsgBoxText(frage, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION, this) != fw::IDYES)
            return true;
    }
    try {
        CAuswertManager::SetAlleUngueltig();
        if (!SchreibeWerte(name))
            return false;
        CTsmdatenProvider2::get().saveKlimaortDaten(name, AnzeigeID(),
                                                    CTsmwert(CTsmString(m_nAnzeigen ? u"1" : u"0")));
        // A new location joins its list once its data stand in the file.
        if (!m_strNeuerOrt.isEmpty() && name == m_strNeuerOrt) {
            // If a write or this entry throws, m_strNeuerOrt and m_bGeaendert both stay set, and
            // the next store tries everything again.
            TrageNeuesObjektEin(ObjektArt(false), name);
            m_strNeuerOrt.clear();
        }
        m_bGeaendert = 0;
        return true;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::DataSaveError, m_art.speicherLabel);
        m_strOrt = name;
        WaehleOrt(name);
        return false;
    }
}

void COrtEditDlg::EnableOKundKopie()
{
    enableItem(fw::IDOK, !m_strOrt.isEmpty());
    enableItem(m_art.kopie, !m_strOrt.isEmpty());
}

void COrtEditDlg::WaehleOrt(const CTsmString& name)
{
    QComboBox* ort = Liste(IDC_ORT);
    // Putting the selection back must not count as a choice by the user, or OnSelchangeOrt would
    // start another store.
    const QSignalBlocker block(ort);
    ort->setCurrentIndex(FindeEintrag(ort, name));
}

void COrtEditDlg::OnOK()
{
    // A refused value keeps the dialog open before anything is stored. Without a change Speichere
    // returns true and writes nothing, so OK just closes.
    if (!UebernehmeEingabe())
        return;
    if (Speichere(true))
        EndDialog(fw::IDOK);
}

void COrtEditDlg::OnCancel()
{
    // Cancel offers to store a change and closes whatever the answer and the result: a refused
    // field is shown, and nothing of the location is stored then.
    if (m_bGeaendert && !m_strOrt.isEmpty()) {
        CTsmString frage;
        frage.Format(m_art.frage, m_strOrt);
        if (MsgBoxText(frage, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION, this) == fw::IDYES &&
            UebernehmeEingabe())
            Speichere(true);
    }
    EndDialog(fw::IDCANCEL);
}

void COrtEditDlg::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(HilfeThema());
}

bool COrtEditDlg::NimmNeuenOrt(bool kopie)
{
    CTsmString name;
    // A cancelled or refused name changes nothing.
    if (!PruefeNeuesObjekt(ObjektArt(kopie), name))
        return false;
    m_strOrt = name;
    m_strNeuerOrt = name;
    WaehleNeuenEintrag(Liste(IDC_ORT), name);
    // Set here because no value control was touched; otherwise Speichere would return early and
    // the new location would be neither stored nor listed.
    m_bGeaendert = 1;
    return true;
}

bool COrtEditDlg::NeuenOrtAnlegen()
{
    if (!NimmNeuenOrt(false))
        return false;
    m_nAnzeigen = 1;
    NeueWerte();
    return true;
}

void COrtEditDlg::NeuerOrt()
{
    try {
        if (!NeuenOrtAnlegen())
            return;
        const CTsmString name = m_strOrt;
        // The new values have to reach the controls before Speichere, whose UpdateData(true) reads
        // them from there. Without these two steps the previous location's values would be saved
        // under the new name.
        ZeigeGespeicherteWerte();
        UpdateData(false);
        // A refused field keeps the dialog at it; the location is listed once it is stored.
        if (!Speichere(true))
            return;
        {
            const QSignalBlocker block(Liste(IDC_PLZ));
            Liste(IDC_PLZ)->setCurrentIndex(kAllePlz);
        }
        // The new location may belong to a country other than the selected one, so the country is
        // derived from its name and the list rebuilt. m_strOrt is still set, so LadeOrt loads the
        // new location and not the first one listed.
        fillOrteListe(WaehleLandVonOrt(name), kAllePlz, true);
        LadeOrt();
        UpdateData(false);
    } catch (const fw::UserException&) {
        FehlerMsg(m_art.neuFehler, m_art.neuLabel);
        UpdateData(false);
    }
}

void COrtEditDlg::CopyOrt()
{
    try {
        // Unlike in NeuerOrt, no UpdateData(false) comes before the store: the controls still hold
        // the source's values, and those are what the copy takes.
        if (!NimmNeuenOrt(true))
            return;
        // The values in the controls, changes not yet stored included, go under the new name.
        if (!Speichere(true))
            return;
        UpdateData(false);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::ObjectNotCreatedNot, m_art.kopieLabel);
        UpdateData(false);
    }
}

uint32_t COrtEditDlg::WaehleLandVonOrt(const CTsmString& name)
{
    CTsmStringArray namen, kuerzel;
    QList<uint32_t> codes;
    GetKlimaLaender(namen, codes, kuerzel);
    const int index = IGlobal::getLandVonOrt(name, kuerzel);
    QComboBox* land = Liste(IDC_LAND);
    int item = index >= 0 ? land->findData(QVariant::fromValue(codes[index])) : -1;
    // findData gives -1 for a country that FuelleLaender did not offer, so such a location also
    // falls under the entry with code 0.
    if (item < 0)
        item = land->findData(QVariant::fromValue(0u));
    // OnSelchangeLand would clear m_strOrt and so lose the location just created.
    const QSignalBlocker block(land);
    land->setCurrentIndex(item);
    return item >= 0 ? land->itemData(item).toUInt() : 0;
}
