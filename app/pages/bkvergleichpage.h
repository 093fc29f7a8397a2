#pragma once

#include "kostenvergleich.h"

#include "vergleichsseite.h"
#include <app/models/bkvergleichrechnung.h>
#include <datalib/tsmstring.h>

#include <cstdint>

class CKorvexDoc;

// The operating-cost comparison page of the comparison sheet: the yearly operating costs of the
// project's heat-pump system beside those of oil, gas, a user-named carrier, night storage and
// direct electric heating that deliver the same heat. Prices, efficiencies and additional costs
// are edited here and written to the project at once; each total shows as a number and a bar,
// and the chart button opens the cost chart.
class CBKVergleichPage : public CVergleichsSeite, public CBKVergleichRechnung {
    Q_OBJECT
public:
    enum : int { IDD = 211, IDC_BERECHNEN = 1805, IDC_GRAFIK = 1807, IDC_WAERME = 1376, IDC_HINWEIS = 1659 };
    // By heating-system index: price edit, efficiency edit (none for the heat pump), additional
    // costs button, total, bar.
    static constexpr int kPreisIDs[6] = {1161, 1274, 1277, 1271, 1280, 1283};
    static constexpr int kWirkungsgradIDs[6] = {0, 1275, 1278, 1272, 1281, 1284};
    static constexpr int kZusatzIDs[6] = {1792, 1794, 1796, 1798, 1803, 1804};
    static constexpr int kSummeIDs[6] = {1372, 1373, 1374, 1377, 1375, 1371};
    static constexpr int kBalkenIDs[6] = {1597, 1602, 1603, 1604, 1605, 1606};

    explicit CBKVergleichPage(CKorvexDoc* doc);
    ~CBKVergleichPage() override;

    // The figures of the project's heat-pump system, handed over before the sheet is shown;
    // error 0 when the project is not the active one.
    void SetVergleichsDaten(const CTsmString& projekt, int jahresWaerme, int wpKosten, int, int, int, int,
                            int, int, int, int zweiterETKosten, bool solar, bool abluft, bool warmwasser,
                            bool kuehl, bool heizung, int betriebsweise, bool direktverdampfung,
                            unsigned int a2, int wpTyp, int zweiterET, float zweiterETEnergie,
                            float solarHeizung, float solarWasser);

    // The cost chart, modally; or hidden, written as the report's picture.
    void ShowGrafik(QWidget* parent) override;
    bool SaveGrafik(const CTsmString& pfad, CTsmString& name);

    // Averages over the years of rising prices (see CKostenVergleich::Durchschnitt), with the
    // selection read from the project.
    bool DurchschnittsKosten(int64_t out[7], float steigerung, unsigned int jahre, bool mitWartung);

    CKostenVergleich& Vergleich() { return m_vergleich; }
    int GetWPTyp() const { return m_nWPTyp; }

    bool OnSetActive() override;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

    void OnBerechnen();
    void OnZusatzKosten(int index);
    // Recomputes at the prices of the members and shows totals and bars.
    void Berechne();

private:
    void WirkungsgradAustausch(fw::DataExchange& dx, int index);
    void LeseAuswahl();
    void ZeigeSummen();
    void NimmPreise();
    void PruefeProjekt() const;
    // The values of the chart: the heat pump less its second carrier's part, which is the extra.
    void GrafikWerte(float werte[6], bool flags[6], unsigned int& extra);

    CTsmString m_strProjekt;
    CKostenVergleich m_vergleich;
    float m_fPreis[6] = {};
    uint32_t m_nWirkungsgrad[6] = {90, 90, 90, 90, 90, 90};
    // The efficiencies the project holds.
    uint32_t m_nGespeichert[6] = {90, 90, 90, 90, 90, 90};
    QString m_strWaerme;
    QString m_strSumme[6];
    bool m_bSolar = false;
    bool m_bWarmwasser = false;
    bool m_bHeizung = false;
    bool m_bDirekt = false;
    int m_nWPTyp = 0;
    bool m_bAbgelehnt = false;
};
