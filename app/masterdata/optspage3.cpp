/*
 * Lets the user choose the folders, the program and the standard template for reports. Every path
 * is held in a Pfad with its full value, its shortened text and the id of its edit. The choosing
 * methods first fetch what was typed, then ask, and hand a result to Nimm, which updates both
 * forms and the page. Only the shortened text travels through the controls, while OnApply stores
 * the full values.
 */
#include "optspage3.h"

#include "optionsregeln.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/textids.h>
#include <framework/dataexchange.h>
#include <framework/filefilter.h>
#include <framework/ui.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

COptsPage3::COptsPage3() : COptsPage(IDD, txt::OptionsReport, QStringLiteral("opts3")) {}

void COptsPage3::BuildControls()
{
    auto* page = new QVBoxLayout(this);
    QGroupBox* reports = addGroupBox(2080);
    auto* grid = new QGridLayout(reports);
    int row = 0;
    // Each call takes two grid rows: the label across the first, edit and button in the second.
    // The first call uses rows 0 and 1 and leaves row at 2; after the third call row is 6, where
    // the hint goes.
    const auto zeile = [&](int label, int edit, int button, bool readOnly) {
        grid->addWidget(addLabel(label), row++, 0, 1, 2);
        QLineEdit* e = addEdit(edit);
        e->setReadOnly(readOnly);
        e->setMinimumWidth(320);
        grid->addWidget(e, row, 0);
        grid->addWidget(addButton(button), row++, 1);
    };
    // The two folders are read-only and change through their buttons alone. The edits of the
    // program and the template accept typing, which is what allows them to be emptied.
    zeile(2081, IDC_VORLAGENDIR, IDC_VORLAGENDIR_WAEHLEN, true);
    zeile(2082, IDC_REPORTDIR, IDC_REPORTDIR_WAEHLEN, true);
    zeile(2083, IDC_REPORTAPP, IDC_REPORTAPP_WAEHLEN, false);
    QLabel* docHinweis = addLabel(2085);
    docHinweis->setWordWrap(true);
    grid->addWidget(docHinweis, row++, 0, 1, 2);
    zeile(2084, IDC_STDREPORT, IDC_STDREPORT_WAEHLEN, false);
    grid->setColumnStretch(0, 1);
    grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(addLabel(2086), row++, 0, 1, 2);
    grid->addWidget(addCheckBox(1200), row++, 0, 1, 2);
    grid->addWidget(addCheckBox(1441), row++, 0, 1, 2);
    page->addWidget(reports);
    page->addStretch(1);

    onClicked(IDC_VORLAGENDIR_WAEHLEN, [this] { WaehleVorlagenOrdner(); });
    onClicked(IDC_REPORTDIR_WAEHLEN, [this] { WaehleReportOrdner(); });
    onClicked(IDC_REPORTAPP_WAEHLEN, [this] { WaehleProgramm(); });
    onClicked(IDC_STDREPORT_WAEHLEN, [this] { WaehleVorlage(); });
}

void COptsPage3::LiesOptionen()
{
    COptionsManager* o = GetOptionsManager();
    // Read with their placeholders replaced: the page works on the full paths and stores them so.
    const struct {
        uint16_t option;
        Pfad& pfad;
    } pfade[] = {{OPT_VorlagenDir, m_vorlagenDir},
                 {OPT_ReportDir, m_reportDir},
                 {OPT_ReportApp, m_reportApp},
                 {OPT_StdErgReport, m_stdReport}};
    // Each pfad is a reference, so the loop fills the page's own members. The full value must be
    // read before it can be shortened.
    for (const auto& p : pfade) {
        o->GetStringOption(p.option, p.pfad.wert);
        p.pfad.anzeige = KuerzePfad(p.pfad.wert, GetDlgItem(p.pfad.edit));
    }
    m_nSaveReport = o->GetLongOption(OPT_SaveReport) != 0 ? 1 : 0;
    // Neither this value nor m_nRMW has a control here; reading them keeps OnApply from
    // overwriting the options with initial values.
    o->GetLongOption(OPT_ReportBKO, m_nReportBKO);
    m_nReportPrint = o->GetLongOption(OPT_ReportPrint) != 0 ? 1 : 0;
    o->GetLongOption(OPT_RMW, m_nRMW);
}

void COptsPage3::SetzeTexte()
{
    // Control ids count only within one page: 2080 is this group box, while the general page uses
    // 2080 for the label of the probe diameter.
    CTsmString::setItemText(this, 2080, txt::ReportFilesTemplates, true);
    CTsmString::setItemText(this, 2081, txt::FolderReportTemplates);
    CTsmString::setItemText(this, IDC_VORLAGENDIR_WAEHLEN, txt::Browse3);
    CTsmString::setItemText(this, 2083, txt::ProgramOpensReports);
    CTsmString::setItemText(this, IDC_REPORTAPP_WAEHLEN, txt::Browse4);
    CTsmString::setItemText(this, 2085, txt::EmptyReportsOpenProgram);
    CTsmString::setItemText(this, 2082, txt::FolderReportFiles);
    CTsmString::setItemText(this, IDC_REPORTDIR_WAEHLEN, txt::Browse5);
    CTsmString::setItemText(this, 2084, txt::StandardTemplateReports);
    CTsmString::setItemText(this, IDC_STDREPORT_WAEHLEN, txt::Browse6);
    CTsmString::setItemText(this, 2086, txt::WhenReportCreated);
    CTsmString::setItemText(this, 1200, txt::UseOwnReportTemplates);
    CTsmString::setItemText(this, 1441, txt::SaveReportFileFile);
}

void COptsPage3::DoDataExchange(fw::DataExchange& dx)
{
    for (Pfad* p : {&m_vorlagenDir, &m_reportDir, &m_reportApp, &m_stdReport})
        fw::ddxText(dx, p->edit, p->anzeige);
    fw::ddxCheck(dx, 1200, m_nReportPrint);
    fw::ddxCheck(dx, 1441, m_nSaveReport);
}

// The caller must have run UpdateData(true) with success, because Anzeigen rewrites the edits and
// check boxes from the members. SetModified is called directly, as notices raised during Anzeigen
// are ignored.
void COptsPage3::Nimm(Pfad& pfad, const QString& wert)
{
    pfad.wert = wert;
    pfad.anzeige = KuerzePfad(pfad.wert, GetDlgItem(pfad.edit));
    SetModified(true);
    Anzeigen();
}

void COptsPage3::WaehleVorlagenOrdner()
{
    if (!UpdateData(true))
        return;
    const CTsmString ordner =
        BrowseForFolder(this, m_vorlagenDir.wert, CTsmString::languageText(txt::SelectFolderReportTemplates));
    // An empty result keeps the previous folder and leaves the page unmodified.
    if (!ordner.isEmpty())
        Nimm(m_vorlagenDir, ordner);
}

void COptsPage3::WaehleReportOrdner()
{
    if (!UpdateData(true))
        return;
    const CTsmString ordner =
        BrowseForFolder(this, m_reportDir.wert, CTsmString::languageText(txt::SelectFolderStoreReports));
    if (ordner.isEmpty())
        return;
    // Tested before Nimm, so a folder in which no file can be created leaves both the member and
    // the page as they were.
    if (!IstOrdnerBeschreibbar(ordner)) {
        MsgBox(txt::NotAllowedCreateFiles, txt::ProductName, fw::MB_ICONINFORMATION, this);
        return;
    }
    Nimm(m_reportDir, ordner);
}

void COptsPage3::WaehleProgramm()
{
    if (!UpdateData(true))
        return;
    if (MsgBox(txt::SelectProgramAssociatedDoc, txt::SelectProgramOpenReports, fw::MB_YESNO, this) ==
        fw::IDYES) {
        // The desktop names its program later; the page takes it, with what was typed meanwhile.
        if (CKorvexApp* app = GetApp())
            app->FrageDocOpenCommand(this, [this](const CTsmString& befehl) {
                // The exchange at the start of WaehleProgramm is out of date by now; without this
                // second one, Nimm would put older text back into the edits. If it fails, the
                // answer is dropped.
                if (UpdateData(true))
                    Nimm(m_reportApp, GetDocApp(befehl));
            });
        // The program comes through the callback, so the file dialog below must not open as well.
        return;
    }
    const QString programm = WaehleProgrammDatei(txt::SelectProgramOpenReports);
    if (!programm.isEmpty())
        Nimm(m_reportApp, programm);
}

void COptsPage3::WaehleVorlage()
{
    if (!UpdateData(true))
        return;
    // The dialog starts in the template folder held by the page, even if that choice has not been
    // applied yet.
    const QString vorlage = fw::Ui::instance().openFileName(
        this, CTsmString::languageText(txt::SelectStandardTemplateReports), m_vorlagenDir.wert,
        fw::qtFileFilter(CTsmString::languageText(txt::ReportTemplateFilter)));
    if (!vorlage.isEmpty())
        Nimm(m_stdReport, vorlage);
}

bool COptsPage3::OnApply()
{
    // Brings the shortened texts up to date, which the tests for emptiness below rely on; a failed
    // exchange leaves the options as they were.
    if (!UpdateData(true))
        return false;
    COptionsManager* o = GetOptionsManager();
    // Emptying the program's or the template's edit empties the option; other typed text is not
    // taken.
    if (m_reportApp.anzeige.isEmpty())
        m_reportApp.wert.clear();
    if (m_stdReport.anzeige.isEmpty())
        m_stdReport.wert.clear();
    o->SetOptionValue(OPT_VorlagenDir, &m_vorlagenDir.wert);
    o->SetOptionValue(OPT_ReportDir, &m_reportDir.wert);
    o->SetOptionValue(OPT_ReportApp, &m_reportApp.wert);
    o->SetOptionValue(OPT_StdErgReport, &m_stdReport.wert);
    o->SetLongOption(OPT_SaveReport, m_nSaveReport);
    o->SetLongOption(OPT_ReportBKO, m_nReportBKO);
    o->SetLongOption(OPT_ReportPrint, m_nReportPrint);
    o->SetLongOption(OPT_RMW, m_nRMW);
    return COptsPage::OnApply();
}
