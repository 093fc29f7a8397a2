/*
 * Copies the database file into a folder the user picks, or copies such a backup over the current
 * database. Both directions get their paths from Ordner, run their checks, ask the user and end in
 * Kopiere. The chosen place and folder live in m_nOrt and m_strOrdner, which UpdateData keeps in
 * step with the controls. A refused check shows a box and leaves the dialog open, while a
 * successful restore closes it with a result code of its own.
 */
#include "dlgsavedat.h"

#include "dateisicherung.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/textids.h>
#include <framework/fileexception.h>
#include <framework/filekind.h>
#include <framework/userexception.h>

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A failure: its text, then the reason.
void Fehlschlag(unsigned int fehlerText, const QString& grund)
{
    MsgBox(fehlerText, txt::ProductName, fw::MB_ICONINFORMATION);
    MsgBoxText(grund, txt::ProductName, fw::MB_ICONINFORMATION);
}

// The copy; a failure shows its text and then the system's reason. False after a failure.
bool Kopiere(const QString& quelle, const QString& ziel, unsigned int fehlerText)
{
    QString grund;
    if (KopiereDatei(quelle, ziel, grund))
        return true;
    Fehlschlag(fehlerText, grund);
    return false;
}

// Whether the program can start on the copy in the place of its database; false after the boxes
// that say why not.
bool IstProgrammDatenbank(const QString& quelle)
{
    unsigned int mangel = 0;
    // The store has shown why it cannot read the file.
    const auto abgelehnt = [] {
        // Shared by the three handlers below: a copy that cannot be read counts as unsuitable.
        // This box gives no reason, unlike the one for a defect that was found.
        MsgBox(txt::DatabaseRestoreError, txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    };
    try {
        // 0 means the file will do; another value is the text id of what is wrong with it.
        mangel = ProgrammDatenbankMangel(quelle);
    } catch (const fw::UserException&) {
        return abgelehnt();
    } catch (const fw::FileException&) {
        // Has to be caught here, because OnWiederherstellen handles only user exceptions.
        return abgelehnt();
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading the copy is treated as a refusal as well.
        return abgelehnt();
    }
    if (mangel == 0)
        return true;
    // One arg call fills both places, so a "%2" inside the reason text is not replaced a second
    // time.
    Fehlschlag(txt::DatabaseRestoreError,
               QStringLiteral("%1\n(%2)").arg(CTsmString::languageText(mangel), quelle));
    return false;
}

} // namespace

// Any value but 0 for keinRestore disables the restore button; saving stays possible.
CDlgSaveDat::CDlgSaveDat(QWidget* parent, uint8_t keinRestore)
    : fw::Dialog(IDD, parent), m_bKeinRestore(keinRestore)
{
    setHelpTopic(QStringLiteral("savedat"));
}

void CDlgSaveDat::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    QGroupBox* ort = addGroupBox(IDC_RAHMEN);
    auto* grid = new QGridLayout(ort);
    // Both radio buttons belong to the group that starts with IDC_DISKETTE, and m_nOrt is the
    // position in it: 0 for this one, 1 for the folder. Although hidden below, this button has to
    // exist, or the folder would no longer be 1.
    grid->addWidget(addRadioButton(IDC_DISKETTE, IDC_DISKETTE), 0, 0, 1, 2);
    grid->addWidget(addRadioButton(IDC_ORDNER_WAHL, IDC_DISKETTE), 1, 0, 1, 2);
    QLineEdit* ordner = addEdit(IDC_ORDNER);
    // The path can be changed only through the browse button, so m_strOrdner never holds text
    // typed by hand.
    ordner->setReadOnly(true);
    ordner->setMinimumWidth(ordner->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    grid->addWidget(ordner, 2, 0);
    grid->addWidget(addButton(IDC_DURCHSUCHEN), 2, 1);
    grid->setColumnStretch(0, 1);
    // No floppy drive here.
    showItem(IDC_DISKETTE, false);
    oben->addWidget(ort, 1);
    auto* kopieren = new QVBoxLayout;
    kopieren->addWidget(addButton(IDC_SICHERN));
    kopieren->addWidget(addButton(IDC_WIEDERHERSTELLEN));
    kopieren->addStretch(1);
    oben->addLayout(kopieren);
    layout->addLayout(oben);

    auto* unten = addButtonRow({fw::IDOK, fw::ID_HELP});
    item<QPushButton>(fw::IDOK)->setDefault(true);
    layout->addLayout(unten);

    onClicked(IDC_DISKETTE, [this] { OnOrtWahl(); });
    onClicked(IDC_ORDNER_WAHL, [this] { OnOrtWahl(); });
    onClicked(IDC_DURCHSUCHEN, [this] { OnDurchsuchen(); });
    onClicked(IDC_SICHERN, [this] { OnSichern(); });
    onClicked(IDC_WIEDERHERSTELLEN, [this] { OnWiederherstellen(); });
}

bool CDlgSaveDat::OnInitDialog()
{
    // Preselects the folder, the only place that Ordner accepts.
    m_nOrt = 1;
    enableItem(IDC_WIEDERHERSTELLEN, m_bKeinRestore == 0);
    UpdateData(false);
    // Must follow UpdateData(false): it reads the controls back, and radio buttons not yet set
    // would overwrite the 1 in m_nOrt.
    OnOrtWahl();
    setWindowTitle(CTsmString::languageText(txt::SaveRestoreDataFile));
    CTsmString::setItemText(this, IDC_RAHMEN, txt::StorageLocation, true);
    CTsmString::setItemText(this, IDC_DISKETTE, txt::OnFloppyDriveA);
    CTsmString::setItemText(this, IDC_ORDNER_WAHL, txt::InFollowingFolder);
    CTsmString::setItemText(this, IDC_DURCHSUCHEN, txt::BrowseFolder);
    CTsmString::setItemText(this, IDC_SICHERN, txt::SaveDataFile);
    CTsmString::setItemText(this, IDC_WIEDERHERSTELLEN, txt::RestoreDataFile);
    CTsmString::setItemText(this, fw::IDOK, txt::Close);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    return true;
}

void CDlgSaveDat::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxRadio(dx, IDC_DISKETTE, m_nOrt);
    fw::ddxText(dx, IDC_ORDNER, m_strOrdner);
}

// Takes over the clicked radio button and enables the folder field and its browse button only
// while the folder is chosen.
void CDlgSaveDat::OnOrtWahl()
{
    UpdateData(true);
    const bool ordner = m_nOrt == 1;
    enableItem(IDC_ORDNER, ordner);
    enableItem(IDC_DURCHSUCHEN, ordner);
}

void CDlgSaveDat::OnDurchsuchen()
{
    const CTsmString gewaehlt =
        BrowseForFolder(this, m_strOrdner, CTsmString::languageText(txt::ChooseFolderToStoreInto));
    // An empty result means that no folder was picked; the earlier one is kept and simply shown
    // again.
    if (!gewaehlt.isEmpty())
        m_strOrdner = gewaehlt;
    UpdateData(false);
}

// Has three outcomes: an empty string after a box when no folder is chosen, an exception when the
// application has no database file, and otherwise the backup folder with datei set to the database
// path. Callers must stop on the empty string before they use datei.
QString CDlgSaveDat::Ordner(CTsmString& datei)
{
    if (m_nOrt != 1 || m_strOrdner.isEmpty()) {
        MsgBox(txt::SelectStorageLocationFirst, txt::ProductName, fw::MB_ICONINFORMATION);
        return {};
    }
    datei = GetApp()->GetDatenbankDatei();
    if (datei.isEmpty())
        ThrowFehler(txt::DataFileNotFound);
    // Both callers append the file name directly, so this result has to end with a separator.
    return SicherungsOrdner(m_strOrdner);
}

void CDlgSaveDat::OnSichern()
{
    try {
        CTsmString datei;
        const QString ordner = Ordner(datei);
        if (ordner.isEmpty())
            return;
        // The backup gets the fixed database name, which is also the only name OnWiederherstellen
        // looks for.
        const QString ziel = ordner + QString::fromUtf16(CKorvexApp::kDatenbankName);
        // A copy beside the database file, or onto it, would be no backup.
        if (IstOrdnerDerDatei(ordner, datei) || IstSelbeDatei(datei, ziel)) {
            MsgBox(txt::NotIntoOwnFolder, txt::ProductName, fw::MB_ICONINFORMATION);
            return;
        }
        // Checked before the question, so that the user is not asked to confirm a target that is
        // then refused.
        if (!PruefeSchreibziel(ziel))
            return;
        CTsmString frage;
        frage.Format(txt::SaveDatabaseInFolder, ordner);
        if (MsgBoxText(frage, txt::ProductName, fw::MB_YESNO) != fw::IDYES)
            return;
        // The success message below must not appear after a failure, which Kopiere has already
        // reported.
        if (!Kopiere(datei, ziel, txt::DatabaseSaveError))
            return;
        MsgBox(txt::DatabaseSaved, txt::ProductName, fw::MB_ICONINFORMATION);
    } catch (const fw::UserException&) {
        // Its box was shown; the dialog goes on.
    }
}

// Restoring overwrites the current database, so each check and the question come before the copy.
// Until Kopiere is called, every way out leaves the database as it was.
void CDlgSaveDat::OnWiederherstellen()
{
    try {
        CTsmString datei;
        const QString ordner = Ordner(datei);
        if (ordner.isEmpty())
            return;
        const QString quelle = ordner + QString::fromUtf16(CKorvexApp::kDatenbankName);
        // A folder, device or pipe under the name is refused before anything is read.
        if (!fw::checkFileOrNothing(quelle, CTsmString::languageText(txt::ProductName)))
            return;
        // A missing file passes the check above and is caught here, with a message that names the
        // folder.
        if (!QFileInfo(quelle).isFile()) {
            CTsmString text;
            text.Format(txt::NoDatabaseInFolder, ordner);
            MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
            return;
        }
        // Compares files and not folders, unlike saving: copying the database onto itself is
        // refused.
        if (IstSelbeDatei(quelle, datei)) {
            MsgBox(txt::NotIntoOwnFolder, txt::ProductName, fw::MB_ICONINFORMATION);
            return;
        }
        CTsmString frage;
        frage.Format(txt::RestoreDatabaseFromFolder, ordner);
        // Asked before the content is examined, so the backup is read only once the user wants it.
        if (MsgBoxText(frage, txt::ProductName, fw::MB_YESNO) != fw::IDYES)
            return;
        // Nothing is replaced by a file the program could not start on.
        if (!IstProgrammDatenbank(quelle))
            return;
        if (!Kopiere(quelle, datei, txt::DatabaseRestoreError))
            return;
        MsgBox(txt::DatabaseRestored, txt::ProductName, fw::MB_ICONINFORMATION);
        // A result other than fw::IDOK lets the caller tell that the database file was replaced
        // and not just the dialog closed.
        EndDialog(kWiederhergestellt);
    } catch (const fw::UserException&) {
        // Its box was shown; the dialog goes on.
    }
}
