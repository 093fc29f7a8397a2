/*
 * Loads nine stored company values into string members, lets the user change eight of them in
 * edits and the ninth, the logo path, with a file picker, and stores them again on OK. Two tables
 * drive this: kWerte ties data id, edit and member together for loading, field exchange and
 * saving, and kZeilen lays out and captions the address rows. OnInitDialog finds the controls by
 * id, so BuildControls must have run, and it fills the members before it copies them into the
 * edits. Until OK, changes live only in the edits and members.
 */
#include "dlgbenutzer.h"

#include <app/controls/picstatic.h>
#include <app/frame/korvexapp.h>
#include <app/pages/seitenhelfer.h>
#include <app/services/fehler.h>
#include <app/services/globaldb.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>
#include <framework/filefilter.h>
#include <framework/label.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The values in the order they are read and written: data id, edit and member. The logo has no
// edit: its picture shows it.
struct Wert {
    // Key for GetBenutzerDaten when loading and for SetBenutzerDaten when saving.
    unsigned int id;
    // 0 marks a value without an edit: it is still loaded and saved, but gets no placeholder and
    // no field exchange.
    int edit;
    // Used as this->*w.member, so one loop serves every value. The table stands outside the class,
    // which is why the members have to be public.
    CTsmString CDlgBenutzer::*member;
};
// The order decides what is already stored when saving fails: if id 674 is refused, 677, 676 and
// 678 are written and the values from 674 on are not.
constexpr Wert kWerte[] = {
    {677, CDlgBenutzer::IDC_EMAIL, &CDlgBenutzer::m_strEmail},
    {676, CDlgBenutzer::IDC_FAX, &CDlgBenutzer::m_strFax},
    {678, CDlgBenutzer::IDC_INTERNET, &CDlgBenutzer::m_strInternet},
    {674, CDlgBenutzer::IDC_ORT, &CDlgBenutzer::m_strOrt},
    {673, CDlgBenutzer::IDC_STRASSE, &CDlgBenutzer::m_strStrasse},
    {675, CDlgBenutzer::IDC_TEL, &CDlgBenutzer::m_strTel},
    {679, 0, &CDlgBenutzer::m_strLogo},
    {663, CDlgBenutzer::IDC_FIRMA, &CDlgBenutzer::m_strFirma},
    {680, CDlgBenutzer::IDC_BEARBEITER, &CDlgBenutzer::m_strBearbeiter},
};

// The edits of the address group in their order on screen, with the label and its text.
struct Zeile {
    int label;
    unsigned int text;
    int edit;
};
// The position in the table is the grid row: fax, the sixth entry, lands in row 5.
constexpr Zeile kZeilen[] = {
    {1771, txt::CompanyName, CDlgBenutzer::IDC_FIRMA},   {1772, txt::Employee, CDlgBenutzer::IDC_BEARBEITER},
    {1773, txt::StreetAndNo, CDlgBenutzer::IDC_STRASSE}, {1774, txt::ZipCodeAndTown, CDlgBenutzer::IDC_ORT},
    {1775, txt::Telephone, CDlgBenutzer::IDC_TEL},       {1776, txt::Fax, CDlgBenutzer::IDC_FAX},
    {1777, txt::Email, CDlgBenutzer::IDC_EMAIL},         {1778, txt::Internet, CDlgBenutzer::IDC_INTERNET},
};

} // namespace

CDlgBenutzer::CDlgBenutzer(QWidget* parent) : fw::Dialog(IDD, parent)
{
    setHelpTopic(QStringLiteral("datenben"));
}

CPicStatic* CDlgBenutzer::Logo() const
{
    return item<CPicStatic>(IDC_LOGO);
}

void CDlgBenutzer::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    QGroupBox* adresse = addGroupBox(IDC_ADRESSE);
    auto* felder = new QGridLayout(adresse);
    int zeile = 0;
    for (const Zeile& z : kZeilen) {
        felder->addWidget(addLabel(z.label), zeile, 0);
        QLineEdit* edit = addEdit(z.edit);
        // Room for 36 letters measured in the edit's own font, so the width follows the font size.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
        // The row number advances only here, after the label has used the same one.
        felder->addWidget(edit, zeile++, 1);
    }
    felder->setColumnStretch(1, 1);
    oben->addWidget(adresse, 1);

    QGroupBox* logo = addGroupBox(IDC_LOGO_RAHMEN);
    auto* logoLayout = new QVBoxLayout(logo);
    auto* bild = add(IDC_LOGO, new CPicStatic);
    bild->setFrameShape(QFrame::Box);
    bild->setMinimumSize(200, 100);
    logoLayout->addWidget(bild, 1);
    logoLayout->addWidget(addButton(IDC_LOGO_WAHL));
    fw::Label* hinweis = add(IDC_HINWEIS, NeuerHinweis(nullptr, true));
    hinweis->setTextFormat(Qt::RichText);
    hinweis->setMaximumWidth(240);
    logoLayout->addWidget(hinweis);
    oben->addWidget(logo);
    layout->addLayout(oben);
    layout->addLayout(addStandardButtons());

    onClicked(IDC_LOGO_WAHL, [this] { OnLogoWahl(); });
}

bool CDlgBenutzer::OnInitDialog()
{
    CKorvexApp* app = GetApp();
    // A value not given reads as the placeholder text, which the empty edit shows instead.
    const CTsmString keineDaten = CTsmString::languageText(txt::NoDataProvided);
    for (const Wert& w : kWerte) {
        const CTsmString wert = app->GetBenutzerDaten(w.id).GetStringVal();
        // Without this test the placeholder text would stand in the edit as if typed and be stored
        // as a real value on OK.
        this->*w.member = wert == keineDaten ? CTsmString() : wert;
        if (w.edit != 0)
            item<QLineEdit>(w.edit)->setPlaceholderText(keineDaten);
    }
    CTsmString::setItemText(this, IDC_HINWEIS, txt::LogoNote);
    Logo()->SetSmooth(true);
    // Reads m_strLogo, so it has to come after the loop that loads the values.
    ZeigeLogo();
    setWindowTitle(CTsmString::languageText(txt::UserInformation));
    CTsmString::setItemText(this, IDC_ADRESSE, txt::AddressAndContact, true);
    CTsmString::setItemText(this, IDC_LOGO_RAHMEN, txt::CompanyLogo, true);
    for (const Zeile& z : kZeilen)
        CTsmString::setItemText(this, z.label, z.text);
    CTsmString::setItemText(this, IDC_LOGO_WAHL, txt::SelectLogoFile);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    // Copies the members into the edits through DoDataExchange; done before the loading loop it
    // would show empty fields.
    UpdateData(false);
    return true;
}

// Serves both directions: UpdateData(false) fills the edits, UpdateData(true) reads them back. The
// logo path is skipped, so reading back leaves the path chosen in OnLogoWahl untouched.
void CDlgBenutzer::DoDataExchange(fw::DataExchange& dx)
{
    for (const Wert& w : kWerte)
        if (w.edit != 0)
            fw::ddxText(dx, w.edit, this->*w.member);
}

// A path whose file is gone shows the substitute bitmap, but m_strLogo keeps the path, and OK
// stores it again.
void CDlgBenutzer::ZeigeLogo()
{
    if (!m_strLogo.isEmpty() && QFileInfo(m_strLogo).isFile())
        Logo()->LoadFromFile(m_strLogo);
    else
        Logo()->LoadFromResource(IDB_KEIN_LOGO, QStringLiteral("BMP"));
}

void CDlgBenutzer::OnLogoWahl()
{
    const QString pfad = fw::Ui::instance().openFileName(
        this, CTsmString::languageText(txt::SelectLogoPicture), QDir::rootPath(),
        fw::qtFileFilter(CTsmString::languageText(txt::PictureFilter)));
    // Cancelling the picker yields an empty path and doubles as the way to remove a logo: Yes
    // clears it, any other answer keeps it.
    if (pfad.isEmpty()) {
        if (MsgBox(txt::RemoveLogoFile, txt::ProductName, fw::MB_YESNO) == fw::IDYES) {
            m_strLogo.clear();
            ZeigeLogo();
        }
        return;
    }
    m_strLogo = pfad;
    // A file of another kind is no picture: what is shown stays.
    if (QFileInfo(pfad).isFile() && CPicStatic::FormatFromPath(pfad) != CPicStatic::FormatNone) {
        Logo()->LoadFromFile(pfad);
        Logo()->repaint();
    }
}

void CDlgBenutzer::OnOK()
{
    // The members are stale until this call has read the edits; if it fails, nothing is written
    // and the dialog stays open.
    if (!UpdateData(true))
        return;
    CGlobalDB db;
    for (const Wert& w : kWerte) {
        try {
            // An emptied edit is stored as an empty string, not as the placeholder text.
            db.SetBenutzerDaten(w.id, CTsmVariant(this->*w.member));
        } catch (const fw::UserException&) {
            // The values before are stored; the dialog stays open with the user's input.
            FehlerMsg(txt::DataSaveError);
            return;
        }
    }
    // Reached only when all the values were stored, since a refused one returns from inside the
    // loop.
    EndDialog(fw::IDOK);
}
