/*
 * Keeps a selection box, a loaded record and the controls of a master data page in step. Init
 * loads a record by name into m_werte through the derived page's LadeObjekt, FillPageDaten takes
 * it into the members, and UpdateData moves members and controls through Austausch. A change
 * travels back through DatenGeaendert, which marks the page as modified, and LiesEingaben and
 * SchreibeWerte, which save it. While m_bZeigt is set, changes of the controls come from the
 * program and are not counted as input.
 */
#include "stammdatenpage.h"

#include <app/controls/comboliste.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/models/auswertmanager.h>
#include <app/services/fehler.h>
#include <app/services/updatehint.h>
#include <datalib/datenconsumer.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/dialog.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QScopedValueRollback>
#include <QStringList>
#include <QStringListModel>

#include <algorithm>

CStammdatenPage::CStammdatenPage(unsigned int templateId, bool wizard, unsigned int titleId,
                                 unsigned int frageId, int auswahlId, const QString& hilfe)
    : CKvxDatenPage(templateId, wizard, titleId), m_nAuswahlID(auswahlId), m_strHilfe(hilfe)
{
    m_nFrageID = frageId;
    m_nFrageTitelID = titleId;
}

CTsmString CStammdatenPage::GetPageTitle()
{
    return CTsmString::languageText(txt::MasterData) + QStringLiteral(" - ") + m_strAuswahl;
}

void CStammdatenPage::AddToAuswahl(const CTsmString& name)
{
    if (!hasWindow() || name.isEmpty())
        return;
    // The result does not matter here: a name the box already holds is simply selected and loaded
    // again.
    NimmInAuswahl(name);
    Auswahl()->setCurrentIndex(Auswahl()->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    OnSelchangeAuswahl();
}

void CStammdatenPage::ShowHelp()
{
    GetApp()->ShowHelpTopic(m_strHilfe);
}

void CStammdatenPage::OnOK()
{
    SaveModifiedData();
}

bool CStammdatenPage::OnSetActive()
{
    bool gefolgt = false;
    try {
        // Comes before the base activation, so that the base shows the members of the record just
        // loaded.
        gefolgt = FolgeProjekt();
        // The base shows the members again: no input.
        const QScopedValueRollback<bool> zeigt(m_bZeigt, true);
        if (!CKvxDatenPage::OnSetActive())
            return false;
    } catch (const fw::UserException&) {
        return false;
    }
    enableItem(m_nAuswahlID, m_bAuswahl != 0);
    Aktiviert(gefolgt);
    return true;
}

void CStammdatenPage::Aktiviert(bool) {}

void CStammdatenPage::Init(const CTsmString& name, const CTsmString& caption, const CTsmString&)
{
    try {
        SetPageCaption(caption);
        m_strAuswahl = name;
        // Loading fills m_werte, from which FillPageDaten then takes the members, so the two calls
        // cannot change places.
        LadeObjekt(name);
        FillPageDaten(false);
    } catch (const fw::UserException&) {
        ThrowFehler2(txt::PageNotInitialised, m_nTitelID);
    }
}

void CStammdatenPage::Beschrifte(std::initializer_list<Beschriftung> beschriftungen)
{
    for (const Beschriftung& b : beschriftungen)
        CTsmString::setItemText(this, b.id, b.text, b.gruppe);
}

bool CStammdatenPage::OnInitDialog()
{
    // Nothing the page shows while it is built is input.
    const QScopedValueRollback<bool> zeigt(m_bZeigt, true);
    CKvxDatenPage::OnInitDialog();
    try {
        InitSeite();
    } catch (const fw::UserException&) {
        // The error was shown; the page stays without its own buttons.
        HideSheetButtons(fw::ID_HELP);
    }
    return true;
}

// The exception ends Austausch at the refused field: members exchanged before it have their new
// values, later ones keep the old. LiesEingaben learns of it through the flag.
void CStammdatenPage::DoDataExchange(fw::DataExchange& dx)
{
    try {
        Austausch(dx);
    } catch (const fw::DataExchangeFailure&) {
        m_bDDXFehler = true;
    }
}

void CStammdatenPage::VerbindeKnoepfe()
{
    onClicked(fw::IDOK, [this] { SaveModifiedData(); });
    onClicked(fw::IDCANCEL, [this] { CloseSheet(); });
    onClicked(fw::ID_HELP, [this] { ShowHelp(); });
    onSelChange(m_nAuswahlID, [this] { OnSelchangeAuswahl(); });
}

namespace {

// Where a name goes in a list sorted without regard to case: after the names it does not precede.
int SortiertePosition(const QComboBox* box, const QString& name)
{
    int i = 0;
    // With "Alpha", "beta" and "Gamma" in the box, "Beta" gets position 2, behind its equal
    // "beta"; a name after the last one gets the count, which appends it.
    while (i < box->count() && box->itemText(i).compare(name, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

} // namespace

void CStammdatenPage::FuelleAuswahl()
{
    QComboBox* box = Auswahl();
    // Sorted without regard to case, then all at once as a list of the names themselves: a
    // library of thousands of heat pumps fills the box without an item of its own for each name.
    // Equal names keep the store's order, as an insertion behind its equals does. The box's
    // previous list goes with it.
    QStringList namen;
    for (const CTsmString& name : AuswahlNamen())
        namen << name;
    std::stable_sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    box->setModel(new QStringListModel(namen, box));
    BreiteFuerTexte(box, namen);
    // Comes after setModel, which selects an entry of its own. A name missing from the list leaves
    // the box without a selection.
    SetAuswahl(GetName());
}

void CStammdatenPage::LadeWerte(IDatenConsumer& modell, const CTsmString& name)
{
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    // fill comes first: if it raises an error, m_werte still holds the previous record.
    provider.fill(modell, name);
    m_werte = provider.getWerte(name);
}

bool CStammdatenPage::NimmInAuswahl(const CTsmString& name)
{
    QComboBox* box = Auswahl();
    // The match respects case although the sorting does not, so "Pumpe" and "pumpe" can stand side
    // by side as two entries.
    if (!box || box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return false;
    box->insertItem(SortiertePosition(box, name), name);
    BreiteFuerTexte(box, {name});
    if (box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        CTsmString detail;
        detail.Format(txt::NotAddedToList, name);
        ThrowFehler(txt::NewObjectError, detail);
    }
    return true;
}

void CStammdatenPage::EntferneAusAuswahl(const CTsmString& name, const char16_t* label)
{
    if (name.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, CTsmString(label));
    QComboBox* box = Auswahl();
    if (!box) {
        // A deleted record is never left on a page, shown or not.
        const CTsmStringArray namen = AuswahlNamen();
        if (GetName() == name && !namen.isEmpty())
            Init(namen.first(), CTsmString());
        return;
    }
    const int index = box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        box->removeItem(index);
        if (box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
            CTsmString detail;
            detail.Format(txt::NotDeletedFromList, name);
            ThrowFehler(txt::DeleteObjectError, detail);
        }
    }
    if (box->count() == 0)
        return;
    // The first entry is loaded even when the name was not in the box. The handler is called
    // directly, so loading does not depend on a signal from the box.
    box->setCurrentIndex(0);
    OnSelchangeAuswahl();
}

void CStammdatenPage::SetAuswahl(const CTsmString& name)
{
    m_strAuswahl = name;
    if (QComboBox* box = Auswahl())
        box->setCurrentIndex(box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Called before an input is accepted. The controls already show the rejected input at this point,
// and ZeigeWerte overwrites it with the unchanged members.
bool CStammdatenPage::PruefeBearbeitbar()
{
    if (CheckBiboName(GetName(), false))
        return true;
    ZeigeWerte();
    return false;
}

void CStammdatenPage::DatenGeaendert()
{
    // The order matters: texts set by the program end here before PruefeBearbeitbar could show a
    // message about them, and so does a call made before the Save button exists.
    if (m_bZeigt || !GetDlgItem(fw::IDOK) || !PruefeBearbeitbar())
        return;
    m_bModified = true;
    UpdateSaveButton();
}

bool CStammdatenPage::NichtAenderbar()
{
    if (CheckBiboName(GetName(), false))
        return false;
    FillPageDaten(true);
    m_bModified = false;
    UpdateSaveButton();
    return true;
}

bool CStammdatenPage::LiesEingaben()
{
    UpdateData(true);
    if (!m_bDDXFehler)
        return true;
    // Cleared on reading, so that the next attempt to save is not refused for an old error.
    m_bDDXFehler = false;
    return false;
}

bool CStammdatenPage::SchreibeWerte(TUpdateHint kind, const char16_t* label,
                                    const std::function<void()>& setze, bool inDatei)
{
    try {
        // The evaluations become invalid before the values change. The modified flag is cleared
        // after the save, so a failed save leaves the page modified with its Save button enabled,
        // and the component is reported once the record is written.
        CAuswertManager::SetAlleUngueltig();
        setze();
        m_werte.trace(label);
        if (inDatei)
            CTsmdatenProvider::get().save(m_werte, 1);
        m_bModified = false;
        UpdateSaveButton();
        KomponenteGeaendert(kind, &GetName());
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

bool CStammdatenPage::FolgeProjekt()
{
    if (m_bAuswahl || !GetApp()->IstProjektOffen())
        return false;
    CKorvexDoc* doc = GetApp()->GetAktivesDokument(true);
    const CTsmString name = ProjektObjekt(*doc);
    // The comparison with the selected name keeps repeated activations from loading the same
    // record again.
    if (name.isEmpty() || name == m_strAuswahl)
        return false;
    // Input on the page is given up only when the user agrees.
    if (IsModified() && !CancelModifiedData(false))
        return false;
    Init(name, doc->GetProjektName());
    return true;
}

QComboBox* CStammdatenPage::Auswahl() const
{
    return item<QComboBox>(m_nAuswahlID);
}

CTsmString CStammdatenPage::AuswahlText() const
{
    QComboBox* box = Auswahl();
    return box ? CTsmString(box->currentText()) : m_strAuswahl;
}

void CStammdatenPage::ZeigeWerte()
{
    // The rollback restores the former value instead of false, so a call from within OnInitDialog
    // does not end the outer protection early.
    const QScopedValueRollback<bool> zeigt(m_bZeigt, true);
    UpdateData(false);
}
