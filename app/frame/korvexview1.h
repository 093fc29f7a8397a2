#pragma once

#include "befehlsids.h"

#include <datalib/tsmstring.h>
#include <framework/dialog.h>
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
        IDC_HAUS = ID_GEBAEUDEDATEN,
        IDC_TARIF = 2193,
        IDC_WQUELLE = ID_WQUELLE1,
        IDC_WPUMPE = 2196,
        IDC_PROJEKT = ID_PROJEKTDATEN,
        IDC_HILFE = fw::ID_HELP,
        IDC_SOLAR = ID_SOLARDATEN,
        IDC_WARMWASSER = ID_WARMWASSERDATEN,
        IDC_KUEHLUNG = ID_KUEHLUNG,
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
