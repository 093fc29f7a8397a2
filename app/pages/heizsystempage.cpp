/*
 * Carries the six heating-system flags from the project into check boxes and back. The constructor
 * reads them into m_bFlags and mirrors them in m_nCheck, the form the data exchange works on; on
 * the way back UpdateData(true) has to run before m_nCheck is copied to m_bFlags. Clicks change
 * the page's own copy, and Speichere hands it to the project when the page loses activation or is
 * destroyed.
 */
#include "heizsystempage.h"

#include "seitenhelfer.h"
#include "wirtschaftpage.h"
#include "wirtschaftvergleich.h"

#include <app/frame/korvexdoc.h>
#include <app/models/wirtschaftrechnung.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <framework/dialog.h>
#include <framework/label.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CHeizSystemPage::CHeizSystemPage(CKorvexDoc* doc, CWirtschaftPage* wirtschaft)
    : fw::PropertyPage(IDD), m_pDoc(doc), m_pWirtschaft(wirtschaft)
{
    m_pDoc->GetProjekt().GetHeizsystemJN(m_bFlags);
    for (int i = 0; i < 6; ++i)
        m_nCheck[i] = m_bFlags[i] ? 1 : 0;
    setCaption(CTsmString::languageText(txt::HeatingSystemsTitle));
    setHelpTopic(QStringLiteral("heizsysteme"));
}

CHeizSystemPage::~CHeizSystemPage()
{
    // Without a window there are no check boxes to read, and the project keeps its flags.
    if (!hasWindow())
        return;
    // A destructor is noexcept by default, so an exception leaving it would end the program.
    try {
        Speichere();
        const CTsmString leer;
        m_pDoc->KomponenteGeaendert(TUpdateHint::Heizsystem, &leer);
    } catch (const fw::UserException&) {
        // Its box was shown.
    }
}

void CHeizSystemPage::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    QGroupBox* gruppe = addGroupBox(1848);
    auto* raster = new QGridLayout(gruppe);
    for (int i = 0; i < 6; ++i) {
        raster->addWidget(addCheckBox(kCheckIDs[i]), i, 0);
        onClicked(kCheckIDs[i], [this, i] { OnSystem(i); });
    }
    // Row 3 is the fourth system, the one whose name comes from the options; the note stands
    // beside it.
    raster->addWidget(addLabel(1849), 3, 1);
    raster->setColumnStretch(1, 1);
    layout->addWidget(gruppe);
    auto* hinweis = add(IDC_HINWEIS, NeuerHinweis(this, true));
    layout->addWidget(hinweis);
    layout->addStretch();
    auto* knoepfe = addButtonRow({fw::ID_HELP});
    layout->addLayout(knoepfe);
}

bool CHeizSystemPage::OnInitDialog()
{
    CTsmString eigener;
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
    // This caption is the user's own name for the system, so its id 1649 has no entry in the text
    // table below.
    setItemText(kCheckIDs[3], eigener);
    CTsmString::setItemText(this, 1848, txt::HeatingSystemsUsed, true);
    const SeitenText texte[] = {{1644, txt::HeatPumpHeatingSystem, false},
                                {1645, txt::OilHeatingSystem, false},
                                {1647, txt::GasHeatingSystem, false},
                                {1849, txt::NameEditableAtOptions2, false},
                                {1650, txt::NightStorageSystem, false},
                                {1652, txt::ElectricDirectSystem, false},
                                {IDC_HINWEIS, txt::ChooseHeatingSystems, false},
                                {fw::ID_HELP, txt::Help, false}};
    SetzeTexte(this, texte);
    UpdateData(false);
    return true;
}

void CHeizSystemPage::DoDataExchange(fw::DataExchange& dx)
{
    for (int i = 0; i < 6; ++i)
        fw::ddxCheck(dx, kCheckIDs[i], m_nCheck[i]);
}

void CHeizSystemPage::OnSystem(int index)
{
    if (index < 0 || index > 5)
        ThrowFehler(0);
    if (!m_pWirtschaft)
        return;
    // Until this call m_nCheck holds the state before the click, and the test below would judge
    // the old tick.
    UpdateData(true);
    for (int i = 0; i < 6; ++i)
        m_bFlags[i] = m_nCheck[i] != 0;
    const int art = CWirtschaftVergleich::InvestArt(index);
    const CWirtschaftVergleich& v = m_pWirtschaft->Vergleich();
    // Only ticking a system can bring the message, not unticking it. The tick stays even when the
    // investment costs are missing.
    if (m_bFlags[index] && !CWirtschaftRechnung::HatInvestKostenDaten(v.m_paare, art, v.m_nWPTyp)) {
        CTsmString eigener;
        GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
        CTsmString text;
        text.Format(txt::InvestmentCostsMissing, GetHeizsystemName(static_cast<unsigned int>(art), eigener));
        MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
    }
    UpdateData(false);
}

void CHeizSystemPage::Speichere()
{
    UpdateData(true);
    for (int i = 0; i < 6; ++i)
        m_bFlags[i] = m_nCheck[i] != 0;
    m_pDoc->GetProjekt().SetHeizsystemJN(m_bFlags);
}

bool CHeizSystemPage::OnKillActive()
{
    // Saved before the base class is asked, so the project has the choice whatever the base class
    // returns.
    Speichere();
    return fw::PropertyPage::OnKillActive();
}
