/*
 * Shows the values of one soil that the caller passes to the constructor; nothing is read from or
 * written to the database. BuildControls makes the fields, OnInitDialog sets decimals, texts and
 * the substitute name, and UpdateData then moves the members into the fields through
 * DoDataExchange. OnCancel is empty, so OK is the button that closes the dialog.
 */
#include "bodenartdlg.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <datalib/textids.h>
#include <framework/fieldrange.h>
#include <framework/userexception.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The ranges of a soil's values and the labels that name them.
constexpr fw::FieldRange kBereiche[] = {
    {CBodenartDlg::IDC_LEITFAEHIGKEIT, 0.0, 10.0, 1811},
    {CBodenartDlg::IDC_WAERME, 0.0, 10.0, 1812},
    {CBodenartDlg::IDC_DICHTE, 500.0, 5000.0, 1813},
};

} // namespace

// m_bOhneName keeps whether the name came in empty, because OnInitDialog then puts a text into
// m_strName and the question could not be answered from it later.
CBodenartDlg::CBodenartDlg(const CTsmString& boden, QWidget* parent, float leitfaehigkeit, float waerme,
                           float dichte)
    : fw::Dialog(IDD, parent), m_strName(boden), m_fLeitfaehigkeit(leitfaehigkeit), m_fWaerme(waerme),
      m_fDichte(dichte), m_bOhneName(boden.isEmpty())
{
    setHelpTopic(QStringLiteral("datenboden"));
}

void CBodenartDlg::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    felder->addWidget(addLabel(1810), 0, 0);
    QLineEdit* name = addEdit(IDC_NAME);
    name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    felder->addWidget(name, 0, 1);
    // The label ids are the ones kBereiche names for the same fields, so both places must change
    // together. Row 0 holds the name, so entry i goes into row i + 1: density, i = 2, lands in row
    // 3.
    const int werte[3][2] = {{1811, IDC_LEITFAEHIGKEIT}, {1812, IDC_WAERME}, {1813, IDC_DICHTE}};
    for (int i = 0; i < 3; ++i) {
        felder->addWidget(addLabel(werte[i][0]), i + 1, 0);
        felder->addWidget(add(werte[i][1], new CFloatEdit), i + 1, 1);
    }
    layout->addLayout(felder);
    auto* knoepfe = addButtonRow({fw::IDOK, fw::ID_HELP});
    item<QPushButton>(fw::IDOK)->setDefault(true);
    layout->addLayout(knoepfe);
}

bool CBodenartDlg::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    // The decimals are set before UpdateData(false) at the end writes the values: two for
    // conductivity and heat, none for density.
    item<CFloatEdit>(IDC_LEITFAEHIGKEIT)->m_nDecimals = 2;
    item<CFloatEdit>(IDC_WAERME)->m_nDecimals = 2;
    item<CFloatEdit>(IDC_DICHTE)->m_nDecimals = 0;
    if (m_bOhneName) {
        m_strName = CTsmString::languageText(txt::ResultGroundStratification);
        for (int wert : {IDC_LEITFAEHIGKEIT, IDC_WAERME, IDC_DICHTE})
            item<QLineEdit>(wert)->setReadOnly(true);
    }
    setWindowTitle(
        CTsmString::languageText(txt::StandardMaterialKindSoil)); // "Standard material data for kind of soil"
    CTsmString::setItemText(this, 1810, txt::KindSoil);
    CTsmString::setItemText(this, 1811, txt::HeatConductivityWM);
    CTsmString::setItemText(this, 1812, txt::SpecificHeatMJM);
    CTsmString::setItemText(this, 1813, txt::DensityKgM);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    UpdateData(false);
    return true;
}

void CBodenartDlg::DoDataExchange(fw::DataExchange& dx)
{
    // A value out of range is shown and left: the dialog stores nothing.
    try {
        fw::ddxText(dx, IDC_NAME, m_strName, 50);
        fw::ddxText(dx, IDC_LEITFAEHIGKEIT, m_fLeitfaehigkeit);
        fw::ddxText(dx, IDC_WAERME, m_fWaerme);
        fw::ddxText(dx, IDC_DICHTE, m_fDichte);
    } catch (const fw::UserException&) {
    }
}

void CBodenartDlg::OnCancel()
{
    // Only OK ends the view: Escape and the close box do nothing.
}

void CBodenartDlg::ShowHelp()
{
    // Without an application object the call does nothing.
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}
