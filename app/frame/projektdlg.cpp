/*
 * Fills the list with the sorted project names and shows a preview of the one selected. The
 * preview model is filled by name, its note and heat pump are copied into the string members, and
 * the data exchange carries these into the controls. Both the first display and a change of
 * selection follow that order. The OK button is enabled only while a project name is set, so an
 * empty database leaves it disabled.
 */
#include "projektdlg.h"

#include "korvexapp.h"

#include <app/services/fehler.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
} // namespace

CProjektDlg::CProjektDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CProjektDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(addLabel(IDC_PROJEKT_LABEL), 0, 0);
    QComboBox* list = addComboBox(IDC_LISTE);
    list->setMinimumWidth(260);
    grid->addWidget(list, 0, 1);
    grid->addWidget(addLabel(IDC_WPUMPE_LABEL), 1, 0);
    grid->addWidget(addLabel(IDC_WPUMPE), 1, 1);
    grid->addWidget(addLabel(IDC_NOTIZ_LABEL), 2, 0, Qt::AlignTop);
    QLabel* note = addLabel(IDC_NOTIZ);
    note->setWordWrap(true);
    // Room for three lines of text: a font height of 16 gives 48 pixels. Short notes then leave
    // the dialog's height alone.
    note->setMinimumHeight(3 * note->fontMetrics().height());
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(note, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* buttons = addStandardButtons();
    layout->addLayout(buttons);
    onSelChange(IDC_LISTE, [this] { OnSelChange(); });
}

bool CProjektDlg::OnInitDialog()
{
    {
        // The wait cursor lasts until the end of this block, which covers the database access and
        // the texts.
        fw::WaitCursor wait;
        CTsmStringArray names;
        CTsmdatenProvider::get().getListe(names, LIST_PROJEKTE, 1, nullptr, 1);
        QStringList sorted;
        for (int i = 0; i < names.GetSize(); ++i)
            sorted << names.GetAt(i);
        // Sorted before the list is filled, because entry 0 becomes the first project shown:
        // "beta" and "Alpha" give "Alpha".
        sorted.sort(Qt::CaseInsensitive);
        auto* list = item<QComboBox>(IDC_LISTE);
        list->addItems(sorted);
        if (list->count() > 0) {
            m_strProjekt = list->itemText(0);
            CTsmdatenProvider::get().fill(m_vorschau, m_strProjekt);
            if (!m_vorschau.istInitialisiert())
                ThrowFehler(txt::ProjectInitError, m_strProjekt);
            ZeigeVorschau();
        }
        setWindowTitle(CTsmString::languageText(txt::ProjectSelection));
        CTsmString::setItemText(this, IDC_PROJEKT_LABEL, txt::ProjectLabel);
        CTsmString::setItemText(this, IDC_WPUMPE_LABEL, txt::HeatPumpLabel);
        CTsmString::setItemText(this, IDC_NOTIZ_LABEL, txt::Description);
        CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
        CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
        CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    }
    // The controls get their values only here, after the members have been set from the preview.
    UpdateData(false);
    enableItem(fw::IDOK, !m_strProjekt.isEmpty());
    return true;
}

void CProjektDlg::DoDataExchange(fw::DataExchange& dx)
{
    // A user exception from the exchange ends it here; the fields after the failing one are then
    // not exchanged.
    try {
        fw::ddxCBString(dx, IDC_LISTE, m_strProjekt);
        fw::ddxText(dx, IDC_NOTIZ, m_strNotiz);
        fw::ddxText(dx, IDC_WPUMPE, m_strWPumpe);
    } catch (const fw::UserException&) {
    }
}

void CProjektDlg::ZeigeVorschau()
{
    m_strNotiz = m_vorschau.getWert(DID_Notiz).GetStringVal();
    m_strWPumpe = m_vorschau.getWert(DID_WPumpe).GetStringVal();
}

void CProjektDlg::OnSelChange()
{
    try {
        // Brings the newly selected name into m_strProjekt, which the provider needs to fill the
        // preview.
        UpdateData(true);
        CTsmdatenProvider::get().fill(m_vorschau, m_strProjekt);
        if (m_vorschau.istInitialisiert()) {
            ZeigeVorschau();
        } else {
            // The name is copied before the member is cleared, since the message still needs it.
            // Selection, name and preview are emptied before the throw, so the code after the
            // catch shows an empty state and disables OK.
            const CTsmString name = m_strProjekt;
            m_strProjekt.clear();
            item<QComboBox>(IDC_LISTE)->setCurrentIndex(-1);
            m_strNotiz.clear();
            m_strWPumpe.clear();
            ThrowFehler(txt::ProjectNotInitialized, name);
        }
    } catch (const fw::UserException&) {
    }
    UpdateData(false);
    enableItem(fw::IDOK, !m_strProjekt.isEmpty());
}

void CProjektDlg::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(QStringLiteral("prjopen"));
}
