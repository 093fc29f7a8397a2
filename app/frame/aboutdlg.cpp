#include "aboutdlg.h"

#include "korvexapp.h"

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
#define TSM_PROGRAM_VERSION "0.0.0.0"
#endif

namespace {
constexpr unsigned int kCaption = 4014; // "About Tesmar"
constexpr unsigned int kVersion = 3324; // "Version %s"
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
    if (const auto module = fw::currentResourceModule()) {
        if (const auto bytes = module->find("ICON", 128)) {
            QPixmap pixmap;
            pixmap.loadFromData(bytes->toByteArray());
            icon->setPixmap(pixmap);
        }
    }
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    const auto text = [this, texts](int id) {
        QLabel* label = addLabel(id);
        label->setWordWrap(true);
        texts->addWidget(label);
        return label;
    };
    QFont bold = text(1298)->font();
    bold.setBold(true);
    GetDlgItem(1298)->setFont(bold);
    text(1299);
    text(IDC_VERSION);
    texts->addSpacing(8);
    text(1352);
    text(IDC_FIRMA);
    texts->addSpacing(8);
    text(2167);
    text(1566);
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
    setWindowTitle(CTsmString::languageText(kCaption));
    if (CKorvexApp* app = GetApp())
        setItemText(IDC_FIRMA, app->GetBenutzerDaten(663).GetStringVal());
    CTsmString version;
    version.Format(kVersion, ProgrammVersion());
    setItemText(IDC_VERSION, version);
    CTsmString::setItemText(this, 1298, 3548u);
    CTsmString::setItemText(this, 1299, 5310u);
    CTsmString::setItemText(this, 1352, 4015u);
    CTsmString::setItemText(this, 2167, 4016u);
    CTsmString::setItemText(this, 1566, 4017u);
    CTsmString::setItemText(this, IDC_WEITERE, 4022u);
    CTsmString::setItemText(this, fw::ID_HELP, 5178u);
    CTsmString::setItemText(this, fw::IDOK, 5177u);
    enableItem(IDC_WEITERE, fw::DialogRegistry::create(kModulDialog) != nullptr);
    UpdateData(false);
    return true;
}

void CAboutDlg::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(QStringLiteral("kontakt"));
}

void CAboutDlg::OnWeitereInfo()
{
    if (auto dialog = fw::DialogRegistry::create(kModulDialog))
        dialog->DoModal();
}
