/*
 * Displays the paths of the two databases, the program database's version and the state of the
 * optional modules, without taking any input. BuildControls must give the path fields their width
 * first, because OnInitDialog then runs Initialisiere, and ZeigePfad shortens each path to its
 * field. Initialisiere queries the application and the module interfaces and passes the answers to
 * ZeigePfad and ZeigeModul.
 */
#include "dlgmodule.h"

#include <app/frame/korvexapp.h>
#include <app/services/erdluft.h>
#include <app/services/globals.h>
#include <app/services/report.h>
#include <app/services/solar.h>
#include <datalib/global.h>
#include <datalib/textids.h>
#include <framework/connect.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CDlgModule::CDlgModule(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CDlgModule::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The paths are shortened to the width of their field when the dialog opens.
    const int breite = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 56;
    // Adds one row with the caption on the left and the path field on the right.
    const auto pfad = [&](int label, int id, int row) {
        grid->addWidget(addLabel(label), row, 0);
        QLabel* feld = addLabel(id);
        // Sets a real width now, since the layout has not yet sized the label when the path is
        // measured against it.
        feld->resize(breite, feld->sizeHint().height());
        feld->setMinimumWidth(breite);
        grid->addWidget(feld, row, 1);
    };
    pfad(IDC_DATENBANK_TEXT, IDC_DATENBANK, 0);
    pfad(IDC_BIBO_TEXT, IDC_BIBO, 1);
    grid->addWidget(addLabel(IDC_VERSION_TEXT), 2, 0);
    grid->addWidget(addLabel(IDC_VERSION), 2, 1);
    // Row 3 stays empty as an 8 pixel gap between files and modules, so the module rows start at
    // 4.
    grid->setRowMinimumHeight(3, 8);
    int row = 4;
    // The first element names the pair type, and the plain braces after it are converted to that
    // type.
    for (const auto& [id, version] : {std::pair{IDC_ERDLUFT, IDC_ERDLUFT_VERSION},
                                      {IDC_SOLAR, IDC_SOLAR_VERSION},
                                      {IDC_REPORT, IDC_REPORT_VERSION},
                                      {IDC_VERBORGEN1, IDC_VERBORGEN1_VERSION},
                                      {IDC_VERBORGEN2, IDC_VERBORGEN2_VERSION}}) {
        QCheckBox* modul = addCheckBox(id);
        // Shows a state; a click of the user is taken back.
        modul->setFocusPolicy(Qt::NoFocus);
        // Qt has already toggled the box when clicked arrives, so setting the opposite restores
        // it: a ticked box reports false and is set to true again. setChecked does not emit
        // clicked, so the handler does not call itself.
        fw::connect(modul, &QCheckBox::clicked, this, [modul](bool checked) { modul->setChecked(!checked); });
        grid->addWidget(modul, row, 0);
        grid->addWidget(addLabel(version), row++, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // These can be hidden only now that the loop has created them.
    for (int id : {IDC_VERBORGEN1, IDC_VERBORGEN1_VERSION, IDC_VERBORGEN2, IDC_VERBORGEN2_VERSION})
        showItem(id, false);
    auto* knoepfe = addButtonRow({fw::IDOK});
    item<QPushButton>(fw::IDOK)->setDefault(true);
    layout->addLayout(knoepfe);
}

bool CDlgModule::OnInitDialog()
{
    try {
        // A user exception from one of the queries skips the remaining steps of Initialisiere, but
        // not the opening of the dialog.
        Initialisiere();
    } catch (const fw::UserException&) {
        // Shown; the dialog opens with what was set.
    }
    UpdateData(false);
    return true;
}

void CDlgModule::Initialisiere()
{
    CKorvexApp* app = GetApp();
    ZeigePfad(IDC_DATENBANK, app->GetDatenbankDatei(), txt::DataFileNotFound);
    ZeigePfad(IDC_BIBO, app->GetBiboDateiStart(), txt::DatabaseNotFoundPath);
    CTsmString version;
    IGlobal::GetBiboVersion(version);
    setItemText(IDC_VERSION, version);
    ZeigeModul(IDC_ERDLUFT, IDC_ERDLUFT_VERSION, IErdluft::IstGeladen(), IErdluft::GetVersion());
    ZeigeModul(IDC_SOLAR, IDC_SOLAR_VERSION, ISolar::IstGeladen(), ISolar::GetVersion());
    ZeigeModul(IDC_REPORT, IDC_REPORT_VERSION, IReport::IstGeladen(), IReport::GetVersion());
    setWindowTitle(CTsmString::languageText(txt::FilesAndModules));
    CTsmString::setItemText(this, IDC_DATENBANK_TEXT, txt::UserDatabase);
    CTsmString::setItemText(this, IDC_BIBO_TEXT, txt::ProgramDatabase);
    CTsmString::setItemText(this, IDC_VERSION_TEXT, txt::Version);
    CTsmString::setItemText(this, IDC_ERDLUFT, txt::ModuleAirPreheating);
    CTsmString::setItemText(this, IDC_SOLAR, txt::ModuleSolarHeating);
    CTsmString::setItemText(this, IDC_REPORT, txt::ModuleReportCreation);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
}

// An empty path is replaced by the given text, which is shortened like a path; the tooltip is then
// empty and Qt shows none. The minimum width can only grow: with a field of 300 pixels, a text of
// 320 raises it to 320 and one of 250 leaves it at 300.
void CDlgModule::ZeigePfad(int id, const QString& pfad, unsigned int keinPfadText)
{
    QWidget* feld = GetDlgItem(id);
    const CTsmString text = pfad.isEmpty() ? CTsmString::languageText(keinPfadText) : CTsmString(pfad);
    const CTsmString kurz = KuerzePfad(text, feld);
    setItemText(id, kurz);
    // The shortened path may be wider than the field it was measured on: the field grows to show it.
    feld->setMinimumWidth(std::max(feld->minimumWidth(), feld->fontMetrics().horizontalAdvance(kurz)));
    // The whole path in its tooltip.
    feld->setToolTip(pfad);
}

// The version label is filled whether or not the module is attached; only the tick tells the two
// cases apart.
void CDlgModule::ZeigeModul(int id, int versionId, bool angeschlossen, const QString& version)
{
    item<QCheckBox>(id)->setChecked(angeschlossen);
    setItemText(versionId, version);
}
