// The project document's report driver: it checks and calculates the project, hands the report
// module its settings, starts the report behind the wait dialog and answers the module's
// messages until the module ends the report or the user cancels it.
#include "korvexdoc.h"

#include "korvexapp.h"
#include "mainframe.h"

#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/report.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>
#include <framework/modulelibrary.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QDialog>
#include <QDir>

namespace {
constexpr unsigned int kAbbruchDatenId = 1999; // tells the module that the report was cancelled

} // namespace

void CKorvexDoc::OnReportErstellen()
{
    if (!IReport::IstGeladen())
        return;
    // The project report; the expenditure-factor dialog asks for its own kinds.
    IReport::SetDaten(164, 0u);
    ErstelleReport(true, true, false);
}

void CKorvexDoc::ErstelleReport(bool hide, bool, bool keep)
{
    if (!IReport::IstGeladen())
        return;
    COptionsManager& optionen = *GetOptionsManager();
    try {
        if (IstDatenSeiteGeaendert(hide, nullptr)) {
            MsgBox(txt::ClosePagesFirst, txt::ProductName, fw::MB_ICONINFORMATION);
            return;
        }
        if (!m_projekt.IstVollstaendig()) {
            MsgBoxCaption(txt::ComponentsMissing, GetProjektName(), fw::MB_ICONINFORMATION);
            return;
        }
        bool status = true;
        if (!CalculateProject(&status, hide, false))
            return;

        CTsmString vorlagenDir, reportDir, vorlage;
        optionen.GetStringOption(OPT_VorlagenDir, vorlagenDir);
        optionen.GetStringOption(OPT_ReportDir, reportDir);
        optionen.GetStringOption(OPT_StdErgReport, vorlage);
        const int32_t speichern = optionen.GetLongOption(OPT_SaveReport);
        // A relative template lies in the template folder; what is still relative then is taken
        // from the program folder.
        if (!vorlage.isEmpty() && QDir::isRelativePath(vorlage)) {
            if (!vorlagenDir.isEmpty())
                vorlage = CTsmString(QDir(vorlagenDir).filePath(vorlage));
            if (QDir::isRelativePath(vorlage))
                vorlage = CTsmString(QDir::cleanPath(QDir(fw::programFolder()).filePath(vorlage)));
        }
        CTsmString ausgabe;
        GetReportDir(ausgabe, reportDir, speichern, keep);

        IReport::SetDaten(154, vorlagenDir);
        IReport::SetDaten(155, ausgabe);
        IReport::SetDaten(152, vorlage);
        IReport::SetDaten(157, static_cast<int>(speichern));
        IReport::SetDaten(156, GetApp() ? GetApp()->GetAktProjektName() : GetProjektName());
        IReport::SetDaten(165, keep ? 1 : 0);

        CWQuelle2* erste = QuelleOderNull(true);
        const int erdluft = erste ? erste->getWert(DID_ErdluftAbs).GetIntVal() : 0;
        IReport::InitReport(m_haus.MitSolar() ? 1 : 0, static_cast<uint32_t>(erdluft), 0, 0,
                            m_haus.MitPv() ? 1 : 0);
        m_bReportAbbruch = false;
        m_dlgWait.CreateModeless(true, GetMainFrame());
        IReport::DoReport();
        // The module asks only while it makes the report: one that returned without ending it
        // ends it here, or the wait dialog would hold the program for good.
        if (m_dlgWait.GetWindow()) {
            ResetReportDaten();
            ReportOptionenZuruecksetzen();
            m_dlgWait.CloseDialog();
        }
    } catch (const fw::UserException&) {
        ReportOptionenZuruecksetzen();
        if (m_dlgWait.GetWindow())
            m_dlgWait.CloseDialog();
    }
}

void CKorvexDoc::GetReportDir(CTsmString& out, const CTsmString& reportDir, int32_t saveReport, bool keep)
{
    out = saveReport == 0 && !keep ? CTsmString(QDir::tempPath()) : reportDir;
}

void CKorvexDoc::CollectReportData(unsigned int code, int status)
{
    if (m_bReportAbbruch)
        return;
    try {
        if (CheckReportAbbruch(false))
            return;
        if (code == 0) {
            ResetReportDaten();
            ReportOptionenZuruecksetzen();
            m_dlgWait.CloseDialog();
            m_bReportAbbruch = false;
            CKorvexApp::ZeigeReportEnde(status);
            return;
        }
        const ReportSammler sammler = GetReportSammler(GetDatenBereich(code));
        if (!sammler)
            return;
        CTsmVariant antwort;
        try {
            (this->*sammler)(code, antwort);
        } catch (const fw::UserException&) {
            // Its box was shown; the report goes on with an empty value.
            antwort.Clear();
        }
        if (!CheckReportAbbruch(false))
            IReport::SetzeReportDaten(code, &antwort);
    } catch (const fw::UserException&) {
    }
}

bool CKorvexDoc::CheckReportAbbruch(bool sofort)
{
    QDialog* fenster = m_dlgWait.GetWindow();
    if (!fenster || !fenster->isVisible())
        return false;
    m_dlgWait.PumpMessages();
    if (!sofort && !m_dlgWait.m_bCancelled)
        return false;
    if (m_bReportAbbruch)
        return true;
    m_bReportAbbruch = true;
    ResetReportDaten();
    ReportOptionenZuruecksetzen();
    m_dlgWait.CloseDialog();
    if (FrageReportNachAbbruch()) {
        CTsmString programm;
        GetOptionsManager()->GetStringOption(OPT_ReportApp, programm);
        IReport::ShowReport1(programm, 0);
    }
    return true;
}

bool CKorvexDoc::FrageReportNachAbbruch()
{
    IReport::SetzeReportDaten(kAbbruchDatenId, nullptr);
    if (GetOptionsManager()->GetLongOption(OPT_SaveReport) != 1)
        return false;
    if (MsgBox(txt::SaveCanceledReportFar, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
        return false;
    IReport::SaveReport();
    return MsgBox(txt::SeeCanceledReportFar, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION) ==
           fw::IDYES;
}

void CKorvexDoc::ResetReportDaten()
{
    m_reportWerte.clear();
    m_nReportZaehler1 = 0;
    m_nReportZaehler2 = 0;
    m_strReportText.clear();
}

void CKorvexDoc::ReportOptionenZuruecksetzen()
{
    COptionsManager& optionen = *GetOptionsManager();
    optionen.SetLongOption(OPT_GSW, 0);
    optionen.SaveOptions();
}
