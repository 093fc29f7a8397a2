/*
 * Lays out the about box and fills it in two stages: BuildControls creates the labels and buttons
 * under their ids, and OnInitDialog then puts the texts in the current language, the version and
 * the user's company into them by those ids. The help topic and the module list are reached
 * through ShowHelp and OnWeitereInfo.
 */
#include "aboutdlg.h"

#include "korvexapp.h"

#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/resourcemodule.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef TSM_PROGRAM_VERSION
// Used when the build defines no version.
#define TSM_PROGRAM_VERSION "0.0.0.0"
#endif

namespace {
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

QString CAboutDlg::ProgrammVersion()
{
    return QStringLiteral(TSM_PROGRAM_VERSION);
}

void CAboutDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // The picture is optional: without a resource module or the icon in it, the label stays empty
    // and the layout is unchanged.
    if (const auto module = fw::currentResourceModule()) {
        if (const auto bytes = module->find("ICON", 128)) {
            QPixmap pixmap;
            pixmap.loadFromData(bytes->toByteArray());
            icon->setPixmap(pixmap);
        }
    }
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    // Creates a wrapping label and appends it to the column, so the order of the calls below is
    // the order on screen.
    const auto text = [this, texts](int id) {
        QLabel* label = addLabel(id);
        label->setWordWrap(true);
        texts->addWidget(label);
        return label;
    };
    // font() gives a copy, so the bold version has to be set on the label again.
    QFont bold = text(IDC_TITEL)->font();
    bold.setBold(true);
    GetDlgItem(IDC_TITEL)->setFont(bold);
    text(IDC_ZWECK);
    text(IDC_VERSION);
    texts->addSpacing(8);
    text(IDC_LIZENZ);
    text(IDC_FIRMA);
    texts->addSpacing(8);
    text(IDC_COPYRIGHT);
    text(IDC_GESCHUETZT);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(IDC_WEITERE));
    buttons->addStretch();
    buttons->addWidget(addButton(fw::ID_HELP));
    QPushButton* ok = addButton(fw::IDOK);
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    onClicked(IDC_WEITERE, [this] { OnWeitereInfo(); });
    setMinimumWidth(420);
}

bool CAboutDlg::OnInitDialog()
{
    setWindowTitle(CTsmString::languageText(txt::AboutCaption));
    // Without an application object the company label keeps the text it was built with.
    if (CKorvexApp* app = GetApp())
        setItemText(IDC_FIRMA, app->GetBenutzerDaten(DID_Firma).GetStringVal());
    CTsmString version;
    version.Format(txt::VersionFormat, ProgrammVersion());
    setItemText(IDC_VERSION, version);
    CTsmString::setItemText(this, IDC_TITEL, txt::ProductTitle);
    CTsmString::setItemText(this, IDC_ZWECK, txt::AboutPurpose);
    CTsmString::setItemText(this, IDC_LIZENZ, txt::AboutLicensedTo);
    CTsmString::setItemText(this, IDC_COPYRIGHT, txt::AboutCopyright);
    CTsmString::setItemText(this, IDC_GESCHUETZT, txt::AboutProtected);
    CTsmString::setItemText(this, IDC_WEITERE, txt::FurtherInformation);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    // The button is enabled only when the registry can create the module dialog.
    enableItem(IDC_WEITERE, fw::DialogRegistry::create(kModulDialog) != nullptr);
    UpdateData(false);
    return true;
}

void CAboutDlg::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(QStringLiteral("kontakt"));
}

// Asks the registry again for a dialog and runs it modally; when there is none, the click does
// nothing.
void CAboutDlg::OnWeitereInfo()
{
    if (auto dialog = fw::DialogRegistry::create(kModulDialog))
        dialog->DoModal();
}
