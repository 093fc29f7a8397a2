#pragma once

#include "wirtschaftvergleich.h"

#include "vergleichsseite.h"
#include <app/models/wirtschaftrechnung.h>
#include <datalib/tsmstring.h>

#include <cstdint>

class CBKVergleichPage;
class CKorvexDoc;

// The economic comparison page of the comparison sheet: per heating system the average running
// costs over a comparison period of rising energy prices, the servicing costs, the investment
// costs spread over the life spans with interest, and their sum, as numbers and bars. The
// period, interest rate and price increase are edited here, the investment prices and life spans
// in their own dialog; all are written to the project.
class CWirtschaftPage : public CVergleichsSeite, public CWirtschaftRechnung {
    Q_OBJECT
public:
    enum : int {
        IDD = 213,
        IDC_JAHRE = 1573,
        IDC_ZINS = 1575,
        IDC_STEIGERUNG = 1556,
        IDC_BERECHNEN = 2032,
        IDC_INVEST = 1607,
        IDC_GRAFIK = 2034,
        IDC_HINWEIS = 1658
    };
    // By heating-system index: running, servicing, investment, total, bar.
    static constexpr int kBetriebIDs[6] = {1577, 1578, 1579, 1580, 1582, 1581};
    static constexpr int kWartungIDs[6] = {1595, 1596, 1574, 1598, 1599, 1600};
    static constexpr int kInvestIDs[6] = {1589, 1590, 1591, 1592, 1594, 1593};
    static constexpr int kSummeIDs[6] = {1583, 1584, 1585, 1586, 1588, 1587};
    static constexpr int kBalkenIDs[6] = {1601, 1602, 1603, 1604, 1605, 1606};

    CWirtschaftPage(CKorvexDoc* doc, CBKVergleichPage* betrieb);
    ~CWirtschaftPage() override;

    // The project's figures, handed over before the sheet is shown.
    void SetVergleichsDaten(const CTsmString& projekt, int betriebsweise, int zweiterET, bool speicher);

    // The economic chart, modally; or hidden, written as the report's picture.
    void ShowGrafik(QWidget* parent) override;
    bool SaveGrafik(const CTsmString& pfad, CTsmString& name);

    const CWirtschaftVergleich& Vergleich() const { return m_vergleich; }
    int GetWPTyp() const;

    bool OnSetActive() override;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

    void Berechne();
    void OnBerechnen();
    void OnInvestKosten();

private:
    void Zeige();
    void GrafikWerte(float werte[6], bool flags[6], unsigned int& extra);

    CBKVergleichPage* m_pBetrieb;
    CTsmString m_strProjekt;
    CWirtschaftVergleich m_vergleich;
    QString m_strWerte[4][6];
    bool m_bAbgelehnt = false;
};
