#pragma once

#include <app/frame/kvxdatenpage.h>
#include <datalib/tsmstring.h>
#include <datalib/tsmwerteliste.h>

#include <cstdint>

class CKorvexDoc;
class QComboBox;

// What the two pages of a heat source share: the source's record, whether the page belongs to
// the project's first or second source, the document and its design mode, the heat pump's
// direct evaporation, the Save and Close buttons and the change flag that only the user's input
// raises.
class CWQDatenPage : public CKvxDatenPage {
    Q_OBJECT
public:
    CWQDatenPage(unsigned int templateId, bool wizard, unsigned int titleId, unsigned int frageId,
                 bool ersteQuelle, const QString& hilfe);

    void GetPageTitle(CTsmString& title) override;
    using CKvxDatenPage::GetPageTitle;
    // The document's heat source of this page.
    CWQuelle2* GetWQuelle() override;
    bool IstErsteWQuelle() override { return m_bErsteQuelle; }
    void UpdateSaveButton() override;
    void ShowHelp() override;
    // Save saves, Close closes the sheet.
    void OnOK() override;
    void OnCancel() override;

    // The heat-source record being edited.
    CTsmwerteListe m_werte;

protected:
    CKorvexDoc* Dokument() const;
    // Whether the document runs its design assistant.
    bool ImAssistenten() const;
    // Whether the project's heat pump evaporates the refrigerant in the ground (type 3).
    bool IstDirektMedium() const;
    // The heat pump's type (value 388); -1 without a heat pump.
    int WPTyp() const;
    void SetzeGeaendert();
    // Moves the members to the controls; the edits' changes made so are no input of the user.
    void Zeige();
    bool IstAnzeige() const { return m_nAnzeige > 0; }
    // The Reynolds number of the page's source, whole.
    void ZeigeReynolds();
    QComboBox* Liste(int id) const;
    // A float's whole part; 0 for a negative or unrepresentable value.
    static unsigned int Ganzzahl(float v);

    bool m_bErsteQuelle;
    uint32_t m_nReynolds = 0;

private:
    int m_nAnzeige = 0;
};
