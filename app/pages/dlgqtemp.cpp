/*
 * Lets the user edit twelve monthly temperatures and writes them back to one of the project's two
 * heat sources. The mode given at construction picks the source for reading and for storing alike.
 * The caller sets the source name before the dialog opens, since the start enables OK only for a
 * name that is a location. The values run from the application into m_fMonat, through the data
 * exchange into the edits, and back through SaveMonatsTemps, which OK and Cancel share.
 * m_bGeaendert decides whether there is anything to ask about.
 */
#include "dlgqtemp.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/models/auswertmanager.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/global.h>
#include <datalib/textids.h>
#include <framework/fieldrange.h>
#include <framework/userexception.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {
// The months' short names, January to December.
constexpr unsigned int kMonatTexte[12] = {txt::Jan,  txt::Feb, txt::Mar, txt::Apr, txt::May, txt::June,
                                          txt::July, txt::Aug, txt::Sep, txt::Oct, txt::Nov, txt::Dec};
// The order in which the months are exchanged (April, August, December, ...).
constexpr int kReihenfolge[12] = {3, 7, 11, 1, 0, 6, 5, 4, 2, 10, 9, 8};
} // namespace

CDlgQTemp::CDlgQTemp(uint16_t modus, QWidget* parent) : fw::Dialog(IDD, parent), m_nModus(modus)
{
    setHelpTopic(QStringLiteral("dlgwqtemps"));
}

// The name is taken over only after the location check. A refused name is thrown to the catch in
// this same method, which calls SetOhneOrt on m_strName instead.
bool CDlgQTemp::SetQuellenName(const CTsmString& name)
{
    try {
        if (!IstOrtGesetzt(name))
            ThrowFehler(0);
        m_strName = name;
        return true;
    } catch (const fw::UserException&) {
        SetOhneOrt(m_strName);
        return false;
    }
}

void CDlgQTemp::BuildControls()
{
    // Each month between -30 and 50 °C, named by its month within the group.
    std::vector<fw::FieldRange> bereiche;
    for (int m = 0; m < 12; ++m)
        bereiche.push_back({kMonatIds[m], -30.0, 50.0, 1880 + m, 1956});
    setFieldRanges(bereiche);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* gruppe = addGroupBox(1956);
    auto* monate = new QGridLayout(gruppe);
    for (int m = 0; m < 12; ++m) {
        // Six months stand side by side, each label above its edit: August (m = 7) gets its label
        // in row 2, column 1 and its edit in row 3.
        const int zeile = (m / 6) * 2;
        monate->addWidget(addLabel(1880 + m), zeile, m % 6);
        auto* edit = add(kMonatIds[m], new CFloatEdit);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00.00")) + 16);
        monate->addWidget(edit, zeile + 1, m % 6);
        onEditChange(kMonatIds[m], [this] { m_bGeaendert = true; });
    }
    layout->addWidget(gruppe);
    auto* hinweis = addLabel(1957);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    auto* knoepfe = addStandardButtons();
    layout->addLayout(knoepfe);
}

// The months are loaded before UpdateData(false) shows them, and the flag is cleared after that,
// because filling the edits can itself report a change.
bool CDlgQTemp::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    FillMonatsTemps();
    enableItem(fw::IDOK, IstOrtGesetzt(m_strName));
    UpdateData(false);
    m_bGeaendert = false;
    setWindowTitle(CTsmString::languageText(txt::HeatSourceTemperatures)); // "Heat source temperatures"
    CTsmString::setItemText(this, 1956, txt::MonthlyAverageTemperaturesC, true);
    for (int m = 0; m < 12; ++m)
        CTsmString::setItemText(this, 1880 + m, kMonatTexte[m]);
    CTsmString::setItemText(this, 1957, txt::EnterUndisturbedHeatSource);
    CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    return true;
}

void CDlgQTemp::DoDataExchange(fw::DataExchange& dx)
{
    // The index picks both the edit and the array slot, so the order cannot mix up months: 3 pairs
    // edit 1024 with m_fMonat[3], April.
    for (int m : kReihenfolge)
        fw::ddxText(dx, kMonatIds[m], m_fMonat[m]);
}

void CDlgQTemp::FillMonatsTemps()
{
    if (m_nModus != 3 && m_nModus != 4)
        ThrowFehler(txt::SwitchWrong, u"CDlgQTemp::FillMonatsTemps");
    if (CKorvexApp* app = GetApp())
        app->GetUserQuellTemps(m_nModus == 3, m_fMonat);
    m_bGeaendert = false;
}

// True means that the dialog may close, not that anything was stored: no change, a No to the
// question, or a project or record that may not be edited give true as well.
bool CDlgQTemp::SaveMonatsTemps()
{
    // A month out of range keeps every month as it was stored.
    if (!UpdateData(true))
        return false;
    if (!m_bGeaendert)
        return true;
    CTsmString frage;
    frage.Format(txt::SaveChanges, m_strName);
    if (MsgBoxText(frage, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION, this) != fw::IDYES)
        return true;
    CKorvexDoc* doc = GetApp()->GetAktivesDokument(false);
    if (!doc->GetProjekt().IstAenderbar(true))
        return true;
    if (IGlobal::IstBiboName(m_strName) && !GetApp()->IstBiboBearbeitbar()) {
        MsgBox(txt::TemperaturesNotEditable, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION, this);
        return true;
    }
    // The evaluations are invalidated only after the last way out without storing, so a declined
    // change leaves them valid.
    CAuswertManager::SetAlleUngueltig();
    if (m_nModus != 3 && m_nModus != 4)
        ThrowFehler(txt::SwitchWrong, u"CDlgQTemp::SaveMonatsTemps");
    doc->GetWQuelle(m_nModus == 3)->SetUserQuellTemps(m_fMonat);
    m_bGeaendert = false;
    return true;
}

void CDlgQTemp::OnOK()
{
    if (SaveMonatsTemps())
        EndDialog(fw::IDOK);
}

// The result is IDCANCEL even when the user answered Yes and the months were stored, so a caller
// cannot tell from it whether the source changed.
void CDlgQTemp::OnCancel()
{
    // Cancel asks too; input that cannot be stored is dropped.
    if (m_bGeaendert && !m_strName.isEmpty())
        SaveMonatsTemps();
    EndDialog(fw::IDCANCEL);
}

void CDlgQTemp::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}
