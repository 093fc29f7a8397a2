#pragma once

#include <datalib/tsmstring.h>
#include <framework/form.h>
#include <framework/view.h>

#include <QWidget>

class CKorvexDoc;

// The window of an open project: one button per part of the project, the project's note and a
// help button. Each button is enabled while the part it opens is loaded; the view keeps itself
// current through the document's update hints.
class CKorvexView1 : public QWidget, public fw::Form, public fw::View {
    Q_OBJECT
public:
    enum : int {
        IDD = 152,
        IDC_NOTIZ = 1099,
        IDC_HAUS = 32846,
        IDC_TARIF = 2193,
        IDC_WQUELLE = 32849,
        IDC_WPUMPE = 2196,
        IDC_PROJEKT = 32845,
        IDC_HILFE = 57670,
        IDC_SOLAR = 32848,
        IDC_WARMWASSER = 32847,
        IDC_KUEHLUNG = 32850,
    };
    static constexpr int kMaxNotiz = 250;

    explicit CKorvexView1(CKorvexDoc* doc);

    void OnInitialUpdate() override;
    void OnUpdate(fw::View* sender, int hint, const std::any& payload) override;
    void SaveKomponente(unsigned int id, const CTsmString& vorher);
    void ShowHelp() override;

    CTsmString m_strNotiz;
    CTsmString m_strTarif;
    CTsmString m_strWPumpe;

protected:
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnCommand(int id) override;

private:
    CKorvexDoc* Dokument() const;
    void LadeTexte();
    void AktiviereButtons();

    CKorvexDoc* m_pDoc;
    // The note as it was before the user began to edit it.
    CTsmString m_strNotizVorher;
};
