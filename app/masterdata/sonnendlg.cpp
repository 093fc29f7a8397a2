/*
 * Supplies the location editor with twelve monthly sunshine values held in two arrays.
 * m_fGespeichert is exchanged with the data provider and m_fWerte with the controls; LadeOrt and
 * ZeigeGespeicherteWerte copy from the first to the second, SchreibeWerte copies back before
 * saving. The base class decides when each of these steps runs.
 */
#include "sonnendlg.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/global.h>
#include <datalib/textids.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The entries match the members of SEditorArt by position. Neighbours often share a type, so two
// swapped entries would still compile.
constexpr COrtEditDlg::SEditorArt kArt{
    1984,
    1986,
    CSonnenDlg::IDC_NEU,
    CSonnenDlg::IDC_KOPIE,
    CSonnenDlg::IDC_ANZEIGEN,
    txt::Country3,
    txt::Zip,
    txt::NewLocation2,
    txt::CopyLocation2,
    txt::ShowDbLocation2,
    txt::SaveMonthlyHoursLocation, // "Save the monthly hours for location\n'%s'?"
    u"SonnenDlg::MonatsTemps",
    txt::ObjectNotCreatedNot,
    u"SonnenDlg::NeuerOrt", // "Object not created or not saved"
    u"CSonnenDlg::CopyOrt",
    false,
};

} // namespace

CSonnenDlg::CSonnenDlg(QWidget* parent) : COrtEditDlg(IDD, kArt, parent) {}

void CSonnenDlg::BaueWerte(QVBoxLayout* layout)
{
    // Whole hours only, no month with more than 400.
    setFieldRanges(MonatsBereiche(IDC_MONATE, 0.0, 400.0));
    QGroupBox* monate = BaueMonatsfelder(IDC_MONATE, 0);
    // The cast relies on BaueMonatsfelder giving the group a QGridLayout. The months occupy its
    // rows 0 to 3, so the notes start at row 4 and span all six columns.
    auto* grid = static_cast<QGridLayout*>(monate->layout());
    grid->addWidget(addLabel(IDC_NUR_LESEN), 4, 0, 1, 6);
    grid->addWidget(addLabel(IDC_VERBORGEN), 5, 0, 1, 6);
    showItem(IDC_NUR_LESEN, false);
    showItem(IDC_VERBORGEN, false);
    layout->addWidget(monate);
}

void CSonnenDlg::InitEditor()
{
    for (const int id : kMonatsEdits)
        if (auto* edit = item<CFloatEdit>(id))
            edit->m_nDecimals = 0;
    setWindowTitle(CTsmString::languageText(
        txt::LocationsHoursBrightSunshine)); // "Locations with data of hours of bright sunshine"
}

void CSonnenDlg::SetzeTexte()
{
    SetzeMonatsTexte(IDC_MONATE, txt::MonthlySunshineHours); // "Monthly hours of bright sunshine [hrs]"
    CTsmString::setItemText(this, IDC_NUR_LESEN, txt::ValuesReadOnly3); // "(values are read-only)"
    CTsmString::setItemText(this, IDC_VERBORGEN,
                            txt::ProgramDatabaseNotShown); // "Data from the program database are not shown."
}

QString CSonnenDlg::HilfeThema() const
{
    return QStringLiteral("sonnenstd");
}

void CSonnenDlg::DoDataExchange(fw::DataExchange& dx)
{
    // The name is exchanged before the months, so it may already have changed when a month is
    // refused; Speichere then restores it.
    fw::ddxCBString(dx, IDC_ORT, m_strOrt);
    TauscheMonate(dx, m_fWerte);
    fw::ddxCheck(dx, IDC_ANZEIGEN, m_nAnzeigen);
}

void CSonnenDlg::LadeOrt()
{
    // Loading leaves the change flag alone: only a store clears it.
    if (m_strOrt.isEmpty()) {
        std::fill(std::begin(m_fWerte), std::end(m_fWerte), 0.0f);
    } else {
        CTsmdatenProvider2& p2 = CTsmdatenProvider2::get();
        p2.getSonnenMonatsStd(m_strOrt, m_fGespeichert);
        ZeigeGespeicherteWerte();
        m_nAnzeigen = p2.getKlimaortDaten(m_strOrt, DID_SonnenortAnzeigen).GetIntVal();
    }
    EnableControls();
}

void CSonnenDlg::ZeigeGespeicherteWerte()
{
    std::copy(std::begin(m_fGespeichert), std::end(m_fGespeichert), m_fWerte);
}

bool CSonnenDlg::SchreibeWerte(const CTsmString& name)
{
    std::copy(std::begin(m_fWerte), std::end(m_fWerte), m_fGespeichert);
    CTsmdatenProvider2::get().saveSonnenMonatsStd(name, m_fGespeichert);
    return true;
}

void CSonnenDlg::EnableControls()
{
    // Without an application object the library counts as not editable. The months are hidden only
    // when that holds and the name is a library name; other locations keep their fields.
    const bool bearbeitbar = GetApp() && GetApp()->IstBiboBearbeitbar();
    const bool verbergen = !bearbeitbar && IGlobal::IstBiboName(m_strOrt);
    for (const int id : kMonatsEdits)
        showItem(id, !verbergen);
    showItem(IDC_VERBORGEN, verbergen);
    EnableOKundKopie();
}

void CSonnenDlg::NeueWerte()
{
    // Only the stored copy is zeroed; NeuerOrt brings the zeros into m_fWerte through
    // ZeigeGespeicherteWerte.
    std::fill(std::begin(m_fGespeichert), std::end(m_fGespeichert), 0.0f);
}
