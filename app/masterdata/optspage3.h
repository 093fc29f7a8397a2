#pragma once

#include "optspage.h"

#include <datalib/tsmstring.h>

#include <cstdint>

// The report page of the program options: where templates and written reports lie, which program
// opens a report, the standard template and two report switches. Paths are kept in full and shown
// shortened; the report folder is taken only when a file can be created in it.
class COptsPage3 : public COptsPage {
public:
    enum : int {
        IDD = 181,
        IDC_VORLAGENDIR = 1061,
        IDC_VORLAGENDIR_WAEHLEN = 1106,
        IDC_REPORTDIR = 1140,
        IDC_REPORTDIR_WAEHLEN = 1141,
        IDC_REPORTAPP = 1154,
        IDC_REPORTAPP_WAEHLEN = 1165,
        IDC_STDREPORT = 1155,
        IDC_STDREPORT_WAEHLEN = 1166,
    };

    COptsPage3();

    bool OnApply() override;

protected:
    void BuildControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void LiesOptionen() override;
    void SetzeTexte() override;

private:
    // A path shown in its edit.
    struct Pfad {
        int edit;
        CTsmString wert;
        QString anzeige;
    };
    // A chosen path becomes the value, shortened into its edit; the page counts as changed.
    void Nimm(Pfad& pfad, const QString& wert);
    void WaehleVorlagenOrdner();
    void WaehleReportOrdner();
    void WaehleProgramm();
    void WaehleVorlage();

    Pfad m_vorlagenDir{IDC_VORLAGENDIR, {}, {}};
    Pfad m_reportDir{IDC_REPORTDIR, {}, {}};
    Pfad m_reportApp{IDC_REPORTAPP, {}, {}};
    Pfad m_stdReport{IDC_STDREPORT, {}, {}};
    int m_nReportPrint = 0;
    int m_nSaveReport = 1;
    int32_t m_nReportBKO = 15;
    int32_t m_nRMW = 1;
};
