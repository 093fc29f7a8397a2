#pragma once

#include "stammdatenpage.h"

// A page of the heat pump that both heat-pump pages show: a choice on either page switches the
// other through the sheet, each page asking about its own unsaved input first, so that the two
// pages never show different heat pumps.
class CWPumpenPage : public CStammdatenPage {
    Q_OBJECT
public:
    // Shows the heat pump of the name when the page may give up its input (vomSheet: asked by
    // the other page, which then has the name added to the selection); false keeps the page on
    // its heat pump, and without vomSheet shows the name in the selection all the same.
    bool ChangeWPumpe(const CTsmString& name, bool vomSheet) override;
    // Adds a heat pump's name to the selection.
    virtual void AddWPumpe(const CTsmString& name) = 0;

protected:
    CWPumpenPage(unsigned int templateId, unsigned int titleId, int auswahlId, const QString& hilfe,
                 unsigned int anderePage);

    // Whether the page must keep its heat pump whatever is asked; it says why.
    virtual bool HaeltWPumpe();
    // Switches this page and the other one to the heat pump of the name, this page's save question
    // first: false, with both pages on their heat pump, when either keeps its input.
    bool WechsleWPumpe(const CTsmString& name);

    void OnSelchangeAuswahl() override;
    CTsmStringArray AuswahlNamen() override;
    CTsmString ProjektObjekt(CKorvexDoc& doc) override;
    void LadeObjekt(const CTsmString& name) override;

private:
    const unsigned int m_nAnderePage;
};
