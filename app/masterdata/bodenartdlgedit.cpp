/*
 * Edits the soil values in the database one kind at a time, with the members as the copy between
 * store and fields. LadeBodenart fills the members from the store, UpdateData moves them to or
 * from the fields, and Speichere writes them back. An edit sets m_bGeaendert, and Speichere uses
 * it to decide whether there is anything to store. A new choice in the list runs Speichere for the
 * old kind first and only then loads the new one, so the order of these calls decides which soil
 * gets the values.
 */
#include "bodenartdlgedit.h"

#include "auswahlliste.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/models/auswertmanager.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/fieldrange.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr unsigned int kArtBoden = 8; // new object: kind of soil

// The ranges of a soil's values and the labels that name them: conductivity and heat capacity are
// positive, and no soil is lighter than 500 or heavier than 5000 kg/m³.
constexpr fw::FieldRange kBereiche[] = {
    {CBodenartDlgEdit::IDC_WLF, 0.01, 10.0, CBodenartDlgEdit::IDC_WLF_LABEL},
    {CBodenartDlgEdit::IDC_WAERME, 0.01, 10.0, CBodenartDlgEdit::IDC_WAERME_LABEL},
    {CBodenartDlgEdit::IDC_DICHTE, 500.0, 5000.0, CBodenartDlgEdit::IDC_DICHTE_LABEL},
};

} // namespace

CBodenartDlgEdit::CBodenartDlgEdit(const CTsmString& bodenart, QWidget* parent)
    : fw::Dialog(IDD, parent), m_strBodenart(bodenart)
{
}

void CBodenartDlgEdit::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    QComboBox* liste = addComboBox(IDC_BODENART);
    liste->setMinimumWidth(260);
    layout->addWidget(liste);
    // The new kind below the list, as the location editors have it.
    auto* neu = new QHBoxLayout;
    neu->addWidget(addButton(IDC_NEU));
    neu->addStretch();
    layout->addLayout(neu);
    layout->addWidget(addLabel(IDC_NUR_LESEN));
    showItem(IDC_NUR_LESEN, false);

    auto* grid = new QGridLayout;
    const struct {
        int label, edit;
        uint16_t decimals;
    } felder[] = {
        {IDC_WLF_LABEL, IDC_WLF, 2},
        {IDC_WAERME_LABEL, IDC_WAERME, 2},
        {IDC_DICHTE_LABEL, IDC_DICHTE, 0},
    };
    int row = 0;
    for (const auto& f : felder) {
        grid->addWidget(addLabel(f.label), row, 0);
        auto* edit = add(f.edit, new CFloatEdit(this));
        edit->m_nDecimals = f.decimals;
        edit->setMaximumWidth(90);
        grid->addWidget(edit, row, 1);
        onEditChange(f.edit, [this] { m_bGeaendert = 1; });
        ++row;
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    layout->addLayout(addStandardButtons());

    onSelChange(IDC_BODENART, [this] { OnSelchangeBodenart(); });
    onClicked(IDC_NEU, [this] { NeueBodenart(); });
}

bool CBodenartDlgEdit::OnInitDialog()
{
    try {
        CTsmStringArray namen;
        CTsmdatenProvider::get().getListe(namen, LIST_BODENARTEN, 1, nullptr, 1);
        QComboBox* liste = item<QComboBox>(IDC_BODENART);
        FuelleSortiert(liste, namen);
        // With an empty name and an empty list the name stays empty; LadeBodenart then reads
        // nothing and SetzeZustand disables OK.
        if (m_strBodenart.isEmpty()) {
            if (liste->count() > 0)
                m_strBodenart = liste->itemText(0);
        } else if (FindeEintrag(liste, m_strBodenart) < 0) {
            // A kind the project names but the list lacks is offered too.
            WaehleNeuenEintrag(liste, m_strBodenart);
        }
        // FuelleSortiert leaves the list without a selection, so the name has to be settled and
        // its values loaded before UpdateData(false) puts them into the controls.
        LadeBodenart();
        UpdateData(false);
        setWindowTitle(CTsmString::languageText(
            txt::StandardMaterialKindSoil));                      // "Standard material data for kind of soil"
        CTsmString::setItemText(this, IDC_NEU, txt::NewKindSoil); // "New kind of soil"
        CTsmString::setItemText(this, IDC_NUR_LESEN, txt::ValuesReadOnly); // "(values are read-only)"
        CTsmString::setItemText(this, IDC_WLF_LABEL,
                                txt::HeatConductivityWM2); // "Heat conductivity [W/(m*K)]"
        CTsmString::setItemText(this, IDC_WAERME_LABEL, txt::SpecificHeatMJM2); // "Specific heat [MJ/(m³K)]"
        CTsmString::setItemText(this, IDC_DICHTE_LABEL, txt::DensityKgM2);      // "Density [kg/m³]"
        CTsmString::setItemText(this, fw::IDOK, txt::Ok);
        CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
        CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    } catch (const fw::UserException&) {
    }
    return true;
}

void CBodenartDlgEdit::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCBString(dx, IDC_BODENART, m_strBodenart);
    fw::ddxText(dx, IDC_DICHTE, m_fDichte);
    fw::ddxText(dx, IDC_WAERME, m_fSpezWaerme);
    fw::ddxText(dx, IDC_WLF, m_fWaermeleit);
}

void CBodenartDlgEdit::LadeBodenart()
{
    // The flag is cleared only after the three values were read; if a read throws, it keeps its
    // state.
    try {
        if (!m_strBodenart.isEmpty()) {
            CTsmdatenProvider2& p2 = CTsmdatenProvider2::get();
            m_fDichte = p2.GetBodenDaten(DID_Dichte, m_strBodenart);
            m_fSpezWaerme = p2.GetBodenDaten(DID_SpezWaerme, m_strBodenart);
            m_fWaermeleit = p2.GetBodenDaten(DID_Waermeleitzahl, m_strBodenart);
        }
        SetzeZustand();
        m_bGeaendert = 0;
    } catch (const fw::UserException&) {
    }
}

void CBodenartDlgEdit::SetzeZustand()
{
    for (const int id : {IDC_WLF, IDC_WAERME, IDC_DICHTE})
        if (auto* edit = item<CFloatEdit>(id))
            edit->setReadOnly(false);
    showItem(IDC_NUR_LESEN, false);
    enableItem(fw::IDOK, !m_strBodenart.isEmpty());
}

bool CBodenartDlgEdit::Speichere(bool ohneFrage)
{
    // UpdateData(true) overwrites m_strBodenart with the entry now chosen, so the old name is kept
    // here. If Sand was edited and Lehm is picked, name is Sand and m_strBodenart becomes Lehm,
    // while the values in the fields still belong to Sand.
    const CTsmString name = m_strBodenart;
    const auto zurueck = [this, &name] {
        m_strBodenart = name;
        QComboBox* liste = item<QComboBox>(IDC_BODENART);
        // The index is set back with signals blocked, so that this does not count as another
        // choice by the user.
        const QSignalBlocker block(liste);
        liste->setCurrentIndex(FindeEintrag(liste, name));
    };
    if (!m_bGeaendert) {
        // Values nobody changed are not tested: a new kind's zeros keep nobody at it.
        fw::DataExchange dx(*this, true);
        fw::ddxCBString(dx, IDC_BODENART, m_strBodenart);
        return true;
    }
    // A refused value, such as a density of 400 below the limit of 500, puts the old kind back and
    // leaves the flag set.
    if (!UpdateData(true)) {
        zurueck();
        return false;
    }
    if (!ohneFrage) {
        CTsmString frage;
        frage.Format(txt::SaveChanged, name);
        // No counts as success: the edit is dropped and the caller goes on to load the new kind,
        // which clears the flag.
        if (MsgBoxText(frage, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION, this) != fw::IDYES)
            return true;
    }
    try {
        CAuswertManager::SetAlleUngueltig();
        // The three values are floats, so a wrong order would still compile: conductivity, heat,
        // density.
        CTsmdatenProvider2::get().SaveBodenDaten(name, m_fWaermeleit, m_fSpezWaerme, m_fDichte);
    } catch (const fw::UserException&) {
        // The store's own boxes were shown; the change stays to be stored.
        zurueck();
        return false;
    }
    m_bGeaendert = 0;
    return true;
}

void CBodenartDlgEdit::OnSelchangeBodenart()
{
    if (!Speichere(false))
        return;
    // Speichere has put the new choice into m_strBodenart on each path that returns true, so this
    // loads the kind just picked.
    LadeBodenart();
    UpdateData(false);
}

void CBodenartDlgEdit::OnOK()
{
    // OK stores without asking; after a refused field or a failed store the dialog stays open.
    if (Speichere(true))
        EndDialog(fw::IDOK);
}

void CBodenartDlgEdit::NeueBodenart()
{
    try {
        CTsmString name;
        // Until this returns true no member has changed, so giving up leaves the shown kind and
        // its edits alone.
        if (!PruefeNeuesObjekt(kArtBoden, name))
            return;
        m_strBodenart = name;
        m_fWaermeleit = m_fSpezWaerme = m_fDichte = 0.0f;
        // The values first, then the list entry: the list never names a kind without data.
        CTsmdatenProvider2::get().SaveBodenDaten(name, 0.0f, 0.0f, 0.0f);
        TrageNeuesObjektEin(kArtBoden, name);
        // WaehleNeuenEintrag blocks the box's signals, so the new kind is not loaded and no
        // question to save comes up; the zeros are already in the members.
        WaehleNeuenEintrag(item<QComboBox>(IDC_BODENART), name);
        if (CKorvexApp* app = GetApp())
            app->BroadcastBodenart(name);
        SetzeZustand();
        // The zeros are stored already, so OK right away finds nothing changed and skips the range
        // test they would fail.
        m_bGeaendert = 0;
        UpdateData(false);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::ObjectNotCreatedNot);
    }
}

void CBodenartDlgEdit::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(QStringLiteral("datenboden"));
}
