/*
 * Switches a heat-pump page to another record, either because the user picked one in the selection
 * or because the sheet passes on a choice from the partner page. OnSelchangeAuswahl goes through
 * WechsleWPumpe, which asks this page, then the sheet, and loads the record with Init last;
 * ChangeWPumpe is the receiving end. m_strAuswahl holds the name the page stands on, and a refused
 * choice puts the selection back to it.
 */
#include "wpumpenpage.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/models/wpumpe2.h>
#include <datalib/textids.h>

CWPumpenPage::CWPumpenPage(unsigned int templateId, unsigned int titleId, int auswahlId, const QString& hilfe,
                           unsigned int anderePage)
    : CStammdatenPage(templateId, false, titleId, txt::SaveChangedHeatPump, auswahlId,
                      hilfe), // "Save changed heat pump data?"
      m_nAnderePage(anderePage)
{
}

bool CWPumpenPage::ChangeWPumpe(const CTsmString& name, bool vomSheet)
{
    if (name == m_strAuswahl)
        return true;
    if (HaeltWPumpe())
        return false;
    if (!CancelModifiedData(false)) {
        if (!vomSheet)
            SetAuswahl(name);
        return false;
    }
    if (vomSheet) {
        AddWPumpe(name);
        m_strAuswahl = name;
    }
    Init(m_strAuswahl, CTsmString());
    return true;
}

bool CWPumpenPage::HaeltWPumpe()
{
    return false;
}

bool CWPumpenPage::WechsleWPumpe(const CTsmString& name)
{
    if (HaeltWPumpe() || !CancelModifiedData(false))
        return false;
    // The sheet is asked before Init, so a refusal by the other page leaves this one's record
    // loaded.
    if (!GetSheet()->ChangeWPumpe(m_nAnderePage, name))
        return false;
    Init(name, CTsmString());
    return true;
}

void CWPumpenPage::OnSelchangeAuswahl()
{
    const CTsmString vorher = m_strAuswahl;
    const CTsmString neu = AuswahlText();
    if (neu == vorher)
        return;
    if (!WechsleWPumpe(neu)) {
        SetAuswahl(vorher);
        return;
    }
    OnSetActive();
}

CTsmStringArray CWPumpenPage::AuswahlNamen()
{
    CTsmStringArray namen;
    GetApp()->GetWPumpenListe(namen, 1);
    return namen;
}

CTsmString CWPumpenPage::ProjektObjekt(CKorvexDoc& doc)
{
    return doc.GetWPumpe()->istInitialisiert() ? doc.GetWPumpe()->getName() : CTsmString();
}

void CWPumpenPage::LadeObjekt(const CTsmString& name)
{
    CWPumpe2 wpumpe;
    LadeWerte(wpumpe, name);
}
