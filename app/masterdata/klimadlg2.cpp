/*
 * Lets the user narrow down a climate location by country and first postal digit. m_strOrt carries
 * the choice through all steps: the preset decides which country is selected at the start, so it
 * must be set before the dialog is initialised. A change of country or digit clears it, refills
 * the list of locations and takes the first entry as the new choice, which UpdateData(false) then
 * shows.
 */
#include "klimadlg2.h"

#include <app/controls/comboliste.h>
#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/global.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CKlimaDlg2::CKlimaDlg2(uint16_t modus, QWidget* parent) : fw::Dialog(IDD, parent), m_nModus(modus)
{
    setHelpTopic(QStringLiteral("dlgklima2"));
}

bool CKlimaDlg2::SetOrt(const CTsmString& ort)
{
    m_strOrt = ort;
    return true;
}

QComboBox* CKlimaDlg2::Liste(int id) const
{
    return item<QComboBox>(id);
}

void CKlimaDlg2::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    felder->addWidget(addLabel(2205), 0, 0);
    felder->addWidget(addComboBox(IDC_LAND), 1, 0);
    felder->addWidget(addLabel(2206), 0, 1);
    QComboBox* plz = addComboBox(IDC_PLZ);
    // The index of an entry is used directly as the postal filter, 3 for "3...". OnInitDialog
    // appends the entry for all codes, which must land at index 10 to match kAllePLZ.
    for (int ziffer = 0; ziffer <= 9; ++ziffer)
        plz->addItem(QStringLiteral("%1...").arg(ziffer));
    felder->addWidget(plz, 1, 1);
    felder->addWidget(addLabel(2204), 2, 0, 1, 2);
    QComboBox* ort = addComboBox(IDC_ORT);
    ort->setMinimumContentsLength(30);
    ort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    felder->addWidget(ort, 3, 0, 1, 2);
    felder->setColumnStretch(0, 1);
    layout->addLayout(felder);
    auto* knoepfe = addStandardButtons();
    layout->addLayout(knoepfe);
    onSelChange(IDC_LAND, [this] { OnSelchangeLand(); });
    onSelChange(IDC_PLZ, [this] { OnSelchangePLZ(); });
}

bool CKlimaDlg2::OnInitDialog()
{
    // A UserException skips the remaining steps without a message, and the function still returns
    // true.
    try {
        fw::Dialog::OnInitDialog();
        if (m_nModus != 1)
            ThrowFehler(txt::SwitchWrong, u"CKlimaDlg2::OnInitDialog");
        Liste(IDC_PLZ)->addItem(CTsmString::languageText(txt::All));

        CTsmStringArray namen, kuerzel;
        QList<uint32_t> codes;
        GetKlimaLaender(namen, codes, kuerzel);
        // The preset's country, by the "(code)" its name holds.
        const int index = IGlobal::getLandVonOrt(m_strOrt, kuerzel);
        // A preset without a known country gets code 0, which is also the code of the entry for
        // other locations; the loop therefore tests the index as well.
        const uint32_t ortLand = index >= 0 && index < codes.size() ? codes.at(index) : 0;
        CTsmString angeboten;
        GetOptionsManager()->GetStringOption(OPT_KLandAnz, angeboten);
        QComboBox* land = Liste(IDC_LAND);
        for (int i = 0; i < namen.GetSize(); ++i) {
            CTsmString form;
            // The parentheses belong to the search text, so that "(D)" is not found in "(DK)".
            form.Format(txt::CountryForm, kuerzel.GetAt(i));
            if (!angeboten.contains(form))
                continue;
            land->addItem(namen.GetAt(i), codes.at(i));
            if (index >= 0 && codes.at(i) == ortLand)
                land->setCurrentIndex(land->count() - 1);
        }
        // Added whatever the option holds, so the list has at least one entry and index 0 can be
        // selected.
        land->addItem(CTsmString::languageText(txt::OtherLocations), 0u);
        if (land->currentIndex() < 0)
            land->setCurrentIndex(0);

        // The list of locations must be filled before UpdateData(false) can select the preset in
        // it.
        RefreshOrteFuerLand();
        enableItem(fw::IDOK, IstOrtGesetzt(m_strOrt));
        UpdateData(false);
        EnableOK();
        setWindowTitle(CTsmString::languageText(txt::LocationClimate)); // "Location: climate data"
        CTsmString::setItemText(this, 2205, txt::Country);
        CTsmString::setItemText(this, 2206, txt::ZIP);
        CTsmString::setItemText(this, 2204, txt::SelectedLocation);
        CTsmString::setItemText(this, fw::IDOK, txt::Ok);
        CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
        CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    } catch (const fw::UserException&) {
    }
    return true;
}

void CKlimaDlg2::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCBStringExact(dx, IDC_ORT, m_strOrt);
}

void CKlimaDlg2::fillOrteListe(uint32_t land, int plz, bool)
{
    fw::WaitCursor warten;
    CTsmdatenProvider& provider = CTsmdatenProvider::get();
    const CTsmString kuerzel = provider.getLandKuerzel(land);
    if (m_nModus != 1)
        ThrowFehler(txt::SwitchWrong, u"CKlimaDlg2::fillOrteListe");
    CTsmStringArray orte;
    // Only the locations shown in lists are offered.
    provider.getListe(orte, LIST_KLIMAORTE, kuerzel, plz, 1, nullptr, 1);
    QComboBox* liste = Liste(IDC_ORT);
    liste->clear();
    for (int i = 0; i < orte.GetSize(); ++i)
        AddSortiert(liste, orte.GetAt(i));
    // A location already set is kept. Otherwise the first entry in sorted order is taken, or
    // nothing from an empty list, which disables OK.
    if (!IstOrtGesetzt(m_strOrt))
        m_strOrt = liste->count() > 0 ? CTsmString(liste->itemText(0)) : CTsmString();
}

void CKlimaDlg2::RefreshOrteFuerLand()
{
    QComboBox* land = Liste(IDC_LAND);
    if (land->currentIndex() < 0)
        return;
    try {
        // Another country starts with all postal codes, so the digit chosen before does not
        // restrict its list.
        Liste(IDC_PLZ)->setCurrentIndex(kAllePLZ);
        fillOrteListe(land->currentData().toUInt(), kAllePLZ);
        EnableOK();
    } catch (const fw::UserException&) {
    }
}

void CKlimaDlg2::EnableOK()
{
    enableItem(fw::IDOK, !m_strOrt.isEmpty());
}

void CKlimaDlg2::OnSelchangeLand()
{
    // Cleared before the refill, because fillOrteListe would otherwise keep the location of the
    // previous country.
    m_strOrt.clear();
    RefreshOrteFuerLand();
    UpdateData(false);
}

void CKlimaDlg2::OnSelchangePLZ()
{
    m_strOrt.clear();
    QComboBox* land = Liste(IDC_LAND);
    const int plz = Liste(IDC_PLZ)->currentIndex();
    if (land->currentIndex() >= 0 && plz >= 0) {
        fillOrteListe(land->currentData().toUInt(), plz);
        EnableOK();
    }
    UpdateData(false);
}

void CKlimaDlg2::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}
