/*
 * Shows four radio buttons, with the ids 1486 to 1489 in one group, and ties the chosen one to
 * m_nAuswahl as 0 to 3 through the data exchange.
 */
#include "dlgqmedium.h"

#include <datalib/textids.h>
#include <datalib/tsmstring.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgQMedium::CDlgQMedium(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CDlgQMedium::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addLabel(1955));
    for (int id = IDC_SONDE; id <= IDC_WASSER; ++id)
        layout->addWidget(addRadioButton(id, IDC_SONDE));
    auto* knoepfe = addButtonRow({fw::IDOK});
    item<QPushButton>(fw::IDOK)->setDefault(true);
    layout->addLayout(knoepfe);
}

bool CDlgQMedium::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    setWindowTitle(CTsmString::languageText(txt::SelectionHeatSource)); // "Selection of heat source"
    CTsmString::setItemText(this, 1955, txt::SelectKindHeatSource);
    // Both the control ids and the text ids must run without gaps in the same order: 1488 takes
    // the text two after VerticalGroundCollector.
    for (int id = IDC_SONDE; id <= IDC_WASSER; ++id)
        CTsmString::setItemText(this, id,
                                txt::VerticalGroundCollector + static_cast<unsigned int>(id - IDC_SONDE));
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    // Shows the preset m_nAuswahl; at its default of 0 the first button is checked.
    UpdateData(false);
    return true;
}

void CDlgQMedium::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxRadio(dx, IDC_SONDE, m_nAuswahl);
}

void CDlgQMedium::OnCancel()
{
    // A kind must be chosen: Escape and the close box do nothing.
}
