#pragma once

#include "optspage.h"

#include <datalib/tsmstring.h>

#include <cstdint>

// The report page of the program options: where templates and written reports lie, which program
// opens a report, the standard template and two report switches. Paths are kept in full and shown
// shortened; the report folder is taken only when a file can be created in it.
class COptsPage3 : public COptsPage {
public:
    enum { IDD = 181 };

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

    Pfad m_vorlagenDir{1061, {}, {}};
    Pfad m_reportDir{1140, {}, {}};
    Pfad m_reportApp{1154, {}, {}};
    Pfad m_stdReport{1155, {}, {}};
    int m_nReportPrint = 0;
    int m_nSaveReport = 1;
    int32_t m_nReportBKO = 15;
    int32_t m_nRMW = 1;
};
