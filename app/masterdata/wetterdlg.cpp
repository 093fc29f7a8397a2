#include "wetterdlg.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/global.h>
#include <datalib/textids.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr COrtEditDlg::SEditorArt kArt{
    1726,
    1728,
    CWetterDlg::IDC_NEU,
    CWetterDlg::IDC_KOPIE,
    CWetterDlg::IDC_ANZEIGEN,
    txt::Country4,
    txt::Zip2,
    txt::NewLocation3,
    txt::CopyLocation3,
    txt::ShowDbLocation3,
    txt::SaveChangedWeather, // "Save changed weather data of %s?"
    u"WetterDlg::SaveDlgWetterTage",
    txt::ErrorNewObject,
    u"WetterDlg::NeuerOrt", // "Error with new object"
    u"CWetterDlg::CopyOrt",
    false,
};

} // namespace

CWetterDlg::CWetterDlg(QWidget* parent) : COrtEditDlg(IDD, kArt, parent) {}

void CWetterDlg::BaueWerte(QVBoxLayout* layout)
{
    // The days of a year in one temperature class, named by the class chosen.
    static constexpr fw::FieldRange kBereiche[] = {
        {IDC_TAGE, 0.0, 250.0, IDC_KLASSE, IDC_KLASSE_LABEL, IDC_TAGE_EINHEIT},
    };
    setFieldRanges(kBereiche);
    auto* row = new QHBoxLayout;
    row->addWidget(addLabel(IDC_KLASSE_LABEL));
    QComboBox* klassen = addComboBox(IDC_KLASSE);
    klassen->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(klassen);
    row->addSpacing(12);
    row->addWidget(addLabel(IDC_TAGE_LABEL));
    auto* tage = add(IDC_TAGE, new CFloatEdit(this));
    tage->m_nDecimals = 1;
    tage->setMaximumWidth(70);
    row->addWidget(tage);
    row->addWidget(addLabel(IDC_TAGE_EINHEIT));
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(addLabel(IDC_VERBORGEN));
    layout->addWidget(addLabel(IDC_NUR_LESEN));
    showItem(IDC_VERBORGEN, false);

    onSelChange(IDC_KLASSE, [this] { OnSelchangeKlasse(); });
    // Days shown by the program in a field that takes none are no change.
    onEditChange(IDC_TAGE, [this] {
        if (!item<CFloatEdit>(IDC_TAGE)->isReadOnly())
            OnDatenGeaendert();
    });
    // Leaving the field for another control of the dialog takes the days; a box or another
    // window taking the focus does not.
    onKillFocus(IDC_TAGE, [this] {
        if (isActiveWindow())
            UebernehmeEingabe();
    });
}

void CWetterDlg::InitEditor()
{
    setWindowTitle(CTsmString::languageText(
        txt::WeatherMonoenergBivalentMode)); // "Weather data for monoenerg./bivalent mode of operation"
    QComboBox* klassen = Liste(IDC_KLASSE);
    const QSignalBlocker block(klassen);
    for (int i = 0; i < kKlassen - m_nOffset; ++i) {
        CTsmString text;
        text.Format(txt::SignedDegreesFormat, m_nOffset + i - 50); // "%+2i °C"
        klassen->addItem(text);
    }
    klassen->setCurrentIndex(-1);
}

void CWetterDlg::SetzeTexte()
{
    CTsmString::setItemText(this, IDC_KLASSE_LABEL, txt::OutdoorTemperature); // "Outdoor temperature"
    CTsmString::setItemText(this, IDC_TAGE_LABEL, txt::At);                   // "at"
    CTsmString::setItemText(this, IDC_TAGE_EINHEIT, txt::Days);               // "days"
    CTsmString::setItemText(this, IDC_VERBORGEN,
                            txt::DatabaseNotShown); // "Data from database are not shown."
    // Shown only with a location calculated from each project's climate location.
    CTsmString::setItemText(this, IDC_NUR_LESEN, txt::ValuesFromProjectClimate);
}

QString CWetterDlg::HilfeThema() const
{
    return QStringLiteral("dlgwetter");
}

void CWetterDlg::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCBIndex(dx, IDC_KLASSE, m_nKlasse);
    fw::ddxText(dx, IDC_TAGE, m_fTage);
    fw::ddxCBString(dx, IDC_ORT, m_strOrt);
    fw::ddxCheck(dx, IDC_ANZEIGEN, m_nAnzeigen);
}

void CWetterDlg::LadeOrt()
{
    m_nKlasse = -1;
    m_fTage = 0.0f;
    if (IstBerechneterOrt()) {
        // Its days are those of each project's climate location; it has its show flag alone.
        std::fill(std::begin(m_fWerte), std::end(m_fWerte), 0.0f);
        try {
            m_nAnzeigen =
                CTsmdatenProvider2::get().getKlimaortDaten(m_strOrt, DID_WetterortAnzeigen).GetIntVal();
            m_bGeaendert = 0;
        } catch (const fw::UserException&) {
        }
    } else if (!m_strOrt.isEmpty()) {
        try {
            CTsmdatenProvider2& p2 = CTsmdatenProvider2::get();
            p2.getWetterTage(m_strOrt, m_fWerte, CTsmString());
            m_nAnzeigen = p2.getKlimaortDaten(m_strOrt, DID_WetterortAnzeigen).GetIntVal();
            m_nKlasse = 0;
            m_fTage = m_fWerte[m_nOffset];
            m_bGeaendert = 0;
        } catch (const fw::UserException&) {
            m_nKlasse = -1;
            m_fTage = 0.0f;
        }
    }
    EnableControls();
}

void CWetterDlg::OnSelchangeKlasse()
{
    const int vorher = m_nKlasse;
    if (!UpdateData(true)) {
        // The refused days stay with the class they were typed for.
        m_nKlasse = vorher;
        const QSignalBlocker block(Liste(IDC_KLASSE));
        Liste(IDC_KLASSE)->setCurrentIndex(vorher);
        return;
    }
    if (m_nKlasse >= 0 && m_nKlasse < kKlassen - m_nOffset) {
        m_fTage = m_fWerte[m_nOffset + m_nKlasse];
    } else {
        try {
            ThrowFehler(0);
        } catch (const fw::UserException&) {
        }
    }
    UpdateData(false);
}

bool CWetterDlg::UebernehmeEingabe()
{
    // Nothing can be typed without a class: the field is read-only then.
    if (!m_bGeaendert || m_nKlasse < 0)
        return true;
    if (!UpdateData(true))
        return false;
    if (m_nKlasse >= kKlassen - m_nOffset)
        ThrowFehler(0);
    m_fWerte[m_nOffset + m_nKlasse] = m_fTage;
    return true;
}

bool CWetterDlg::SchreibeWerte(const CTsmString& name)
{
    CTsmdatenProvider2::get().saveWetterTage(name, m_fWerte);
    return true;
}

bool CWetterDlg::IstBerechneterOrt() const
{
    return IstOrtGesetzt(m_strOrt) && CTsmdatenProvider2::get().istAbgeleiteterWetterort(m_strOrt);
}

void CWetterDlg::EnableControls()
{
    const bool berechnet = IstBerechneterOrt();
    const bool verbergen =
        !berechnet && IGlobal::IstBiboName(m_strOrt) && !(GetApp() && GetApp()->IstBiboBearbeitbar());
    showItem(IDC_KLASSE, !verbergen && !berechnet);
    showItem(IDC_TAGE, !verbergen && !berechnet);
    showItem(IDC_TAGE_LABEL, !berechnet);
    showItem(IDC_TAGE_EINHEIT, !berechnet);
    showItem(IDC_KLASSE_LABEL, !berechnet);
    showItem(IDC_VERBORGEN, verbergen);
    showItem(IDC_NUR_LESEN, berechnet);
    if (auto* tage = item<CFloatEdit>(IDC_TAGE))
        tage->setReadOnly(m_nKlasse < 0);
    EnableOKundKopie();
    // Such a location has no days that a copy could take.
    if (berechnet)
        enableItem(IDC_KOPIE, false);
}

void CWetterDlg::NeueWerte()
{
    std::fill(std::begin(m_fWerte), std::end(m_fWerte), 0.0f);
    CTsmdatenProvider2::get().saveWetterTage(m_strOrt, m_fWerte);
}
