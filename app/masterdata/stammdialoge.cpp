#include "stammdialoge.h"

#include "bodenartdlgedit.h"
#include "delkompdlg.h"
#include "dlgbenutzer.h"
#include "dlgexport.h"
#include "dlgmodule.h"
#include "dlgsavedat.h"
#include "klimadlg.h"
#include "optspage1.h"
#include "optspage2.h"
#include "optspage3.h"
#include "optspage4.h"
#include "optspage5.h"
#include "optspage7.h"
#include "sonnendlg.h"
#include "wetterdlg.h"

#include <app/frame/befehlsids.h>
#include <app/frame/dialogbefehle.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/mainframe.h>
#include <app/frame/optionenfabrik.h>
#include <app/models/wquelle2.h>
#include <datalib/korvexdatenid.h>
#include <framework/dialog.h>

#include <QCoreApplication>

#include <memory>

namespace {

// The master-data editors are for the maintenance of the program database.
void NurWartung(CKorvexApp& app, fw::CommandState& s)
{
    s.enabled = app.IstWartungsModus();
}

// The soil-type editor (command ID_BODENARTEN).
void OnBodenarten(CKorvexApp& app)
{
    // With a project open the editor starts at the soil of its first heat source's first layer.
    CTsmString bodenart;
    if (app.IstProjektOffen())
        if (CWQuelle2* quelle = app.GetAktivesDokument(true)->GetWQuelle(true))
            bodenart = quelle->getWert(DID_Boden1).GetStringVal();
    CBodenartDlgEdit dlg(bodenart);
    dlg.DoModal();
}

// Command ID_DATEN_SICHERN: backup and restore; after a restore the program ends without writing.
void OnDatenSichern(CKorvexApp& app)
{
    if (!app.DarfDatenSichern())
        return;
    CDlgSaveDat dlg(nullptr, 0);
    if (dlg.DoModal() != CDlgSaveDat::kWiederhergestellt)
        return;
    // The program ends as it stands: no close question, and nothing of the data in memory is
    // written over the restored file, which the next start reads.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Runs the dialog modally; its result is not used.
template <class Dialog, class... Args> void Zeige(Args... args)
{
    Dialog dlg(args...);
    dlg.DoModal();
}

void RegistriereBefehle()
{
    // The master-data editors.
    CDialogBefehle::RegistriereAnwendung(ID_BODENARTEN, OnBodenarten, NurWartung);
    CDialogBefehle::RegistriereAnwendung(
        ID_ERDREICHTEMPERATUREN,
        [](CKorvexApp&) { Zeige<CKlimaDlg>(uint16_t{2}, static_cast<QWidget*>(::GetMainFrame())); },
        NurWartung);
    CDialogBefehle::RegistriereAnwendung(
        ID_KLIMAORTE,
        [](CKorvexApp&) { Zeige<CKlimaDlg>(uint16_t{1}, static_cast<QWidget*>(::GetMainFrame())); },
        NurWartung);
    CDialogBefehle::RegistriereAnwendung(
        ID_WETTERDATEN, [](CKorvexApp&) { Zeige<CWetterDlg>(); }, NurWartung);
    CDialogBefehle::RegistriereAnwendung(
        ID_SONNENSTUNDEN, [](CKorvexApp&) { Zeige<CSonnenDlg>(); }, NurWartung);
    // Maintenance: export, backup and restore, deletion of components, the user's company data.
    CDialogBefehle::RegistriereAnwendung(
        ID_EXPORT, [](CKorvexApp&) { Zeige<CDlgExport>(static_cast<QWidget*>(::GetMainFrame())); },
        NurWartung);
    CDialogBefehle::RegistriereAnwendung(ID_DATEN_SICHERN, OnDatenSichern);
    CDialogBefehle::RegistriereAnwendung(ID_KOMPONENTEN_LOESCHEN, [](CKorvexApp& app) {
        if (app.DarfKomponentenLoeschen())
            Zeige<CDelKompDlg>();
    });
    CDialogBefehle::RegistriereAnwendung(ID_BENUTZERINFO, [](CKorvexApp&) { Zeige<CDlgBenutzer>(); });
}

} // namespace

void RegistriereStammdialoge()
{
    fw::DialogRegistry::add(CDlgModule::IDD,
                            [](QWidget* parent) { return std::make_unique<CDlgModule>(parent); });
    RegistriereBefehle();
    COptionenFabrik::Registriere([] {
        COptionenFabrik::Seiten seiten;
        seiten.push_back(std::make_unique<COptsPage1>());
        seiten.push_back(std::make_unique<COptsPage2>());
        seiten.push_back(std::make_unique<COptsPage3>());
        seiten.push_back(std::make_unique<COptsPage4>());
        seiten.push_back(std::make_unique<COptsPage7>());
        seiten.push_back(std::make_unique<COptsPage5>());
        return seiten;
    });
}
