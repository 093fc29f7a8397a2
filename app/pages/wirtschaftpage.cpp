/*
 * Shows the economic comparison of six heating systems as a table with bars, and hands the totals
 * to a chart. SetVergleichsDaten has to run before the dialog is initialised, because it supplies
 * the project name and the starting values. From then on m_vergleich holds both inputs and
 * results: the fields are read into it, Berechne combines it with the operating-cost page's
 * comparison, Zeige turns the results into texts, and UpdateData(false) puts those on the screen.
 * A rejected entry is passed on through m_bAbgelehnt, not as an exception.
 */
#include "wirtschaftpage.h"

#include "bkvergleichpage.h"
#include "dlginvkosten.h"
#include "dlgwigrafik.h"
#include "grafikhelfer.h"
#include "seitenhelfer.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/report.h>
#include <app/services/updatehint.h>
#include <framework/commandregistry.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/label.h>
#include <framework/userexception.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// The ranges of the comparison's numbers and the labels that name them.
constexpr fw::FieldRange kBereiche[] = {
    {CWirtschaftPage::IDC_JAHRE, 1.0, 50.0, 2035},
    {CWirtschaftPage::IDC_ZINS, 0.0, 25.0, 2036},
    {CWirtschaftPage::IDC_STEIGERUNG, 0.0, 50.0, 2037},
};

} // namespace

// The operating-cost page is a required partner: Berechne dereferences betrieb without a null
// check, so it must be valid and stay alive for as long as this page calculates.
CWirtschaftPage::CWirtschaftPage(CKorvexDoc* doc, CBKVergleichPage* betrieb)
    : CVergleichsSeite(IDD, doc), m_pBetrieb(betrieb)
{
    setCaption(CTsmString::languageText(txt::EconomicPageTitle));
    setHelpTopic(QStringLiteral("wivergleich"));
}

CWirtschaftPage::~CWirtschaftPage() = default;

int CWirtschaftPage::GetWPTyp() const
{
    return m_vergleich.m_nWPTyp;
}

// Takes over the project name, the choices made elsewhere and the values stored in the project,
// without calculating anything. The figures follow when the page becomes active.
void CWirtschaftPage::SetVergleichsDaten(const CTsmString& projekt, int betriebsweise, int zweiterET,
                                         bool speicher)
{
    m_strProjekt = projekt;
    // A missing active document and one with another project name both end in the throw, which is
    // caught right here, so the loading below runs in either case.
    try {
        CKorvexDoc* aktiv =
            GetApp() && GetApp()->IstProjektOffen() ? GetApp()->GetAktivesDokument(true) : nullptr;
        if (!aktiv || aktiv->GetProjektName() != projekt)
            ThrowFehler(0);
    } catch (const fw::UserException&) {
        // Its box was shown; the page shows the document's project all the same.
    }
    m_vergleich.m_nBetriebsweise = betriebsweise;
    m_vergleich.m_nZweiterET = zweiterET;
    m_vergleich.m_bSpeicher = speicher;
    // The values come from the page's own document, not from the active one compared above.
    CProjekt2& p = m_pDoc->GetProjekt();
    m_pDoc->GetInvestKosten(m_vergleich.m_paare);
    m_vergleich.m_nJahre = p.getWert(DID_VergleichJahre).GetUIntVal();
    m_vergleich.m_fZins = p.getWert(DID_Zinssatz).GetFloatVal();
    m_vergleich.m_fSteigerung = p.getWert(DID_Steigerung).GetFloatVal();
    CWPumpe2* wp = m_pDoc->GetWPumpe();
    // Without a heat pump, or with one that is not initialised, the type is 0; GetWPTyp then
    // returns that 0.
    m_vergleich.m_nWPTyp = wp && wp->istInitialisiert() ? wp->getWert(DID_MedienTyp).GetIntVal() : 0;
}

void CWirtschaftPage::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    const auto zahl = [this](int id, int breite) {
        QLineEdit* edit = addEdit(id);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(breite);
        return edit;
    };

    QGroupBox* invest = addGroupBox(2016);
    auto* investLayout = new QGridLayout(invest);
    int spalte = 0;
    for (int id : {2018, 2019, 2020, 2022})
        investLayout->addWidget(addLabel(id), 0, spalte++);
    // The four labels take columns 0 to 3 and the button column 4, which leaves spalte at 5: that
    // empty column takes the spare width, and the note below spans spalte + 1 = 6 columns.
    investLayout->addWidget(addButton(IDC_INVEST), 0, spalte++);
    investLayout->setColumnStretch(spalte, 1);
    investLayout->addWidget(add(1641, NeuerHinweis(this, true)), 1, 0, 1, spalte + 1);
    layout->addWidget(invest);

    auto* zeitraum = new QHBoxLayout;
    zeitraum->addWidget(addLabel(2035));
    zeitraum->addWidget(zahl(IDC_JAHRE, 50));
    zeitraum->addSpacing(12);
    zeitraum->addWidget(addLabel(2036));
    zeitraum->addWidget(zahl(IDC_ZINS, 60));
    zeitraum->addSpacing(12);
    zeitraum->addWidget(addLabel(2037));
    zeitraum->addWidget(zahl(IDC_STEIGERUNG, 60));
    zeitraum->addStretch();
    layout->addLayout(zeitraum);

    QGroupBox* vergleich = addGroupBox(2021);
    auto* raster = new QGridLayout(vergleich);
    raster->addWidget(addLabel(1576), 0, 0);
    const int koepfe[4] = {2023, 2024, 2025, 2026};
    for (int k = 0; k < 4; ++k) {
        QLabel* kopf = addLabel(koepfe[k]);
        kopf->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        raster->addWidget(kopf, 0, k + 1);
    }
    const int namen[6] = {2027, 2028, 2029, 2168, 2030, 2031};
    // The columns on screen run investment, running costs, servicing, total. DoDataExchange and
    // Zeige use another order (running costs, servicing, investment, total), so an index k here is
    // not an index into m_strWerte.
    const int* spalten[4] = {kInvestIDs, kBetriebIDs, kWartungIDs, kSummeIDs};
    for (int i = 0; i < 6; ++i) {
        const int reihe = i + 1;
        // Row 3 is the one whose name comes from the options, so it gets a second, smaller label
        // beside it for the note in parentheses; OnInitDialog fills both.
        if (i == 3) {
            auto* eigener = new QHBoxLayout;
            eigener->addWidget(addLabel(namen[i]));
            QLabel* frei = addLabel(2033);
            QFont klein = frei->font();
            klein.setPointSizeF(klein.pointSizeF() * 0.85);
            frei->setFont(klein);
            eigener->addWidget(frei);
            eigener->addStretch();
            raster->addLayout(eigener, reihe, 0);
        } else {
            raster->addWidget(addLabel(namen[i]), reihe, 0);
        }
        for (int k = 0; k < 4; ++k)
            raster->addWidget(ErgebnisFeld(addEdit(spalten[k][i]), 90), reihe, k + 1);
        auto* balken = add(kBalkenIDs[i], new QProgressBar(this));
        balken->setTextVisible(false);
        balken->setMinimumWidth(130);
        raster->addWidget(balken, reihe, 5);
    }
    // Only the bar column stretches, so the number columns keep their width when the page grows.
    raster->setColumnStretch(5, 1);
    layout->addWidget(vergleich);
    layout->addWidget(add(IDC_HINWEIS, NeuerHinweis(this, true)));
    layout->addStretch();

    layout->addLayout(Knopfzeile(IDC_BERECHNEN, IDC_GRAFIK));

    onClicked(IDC_BERECHNEN, [this] { OnBerechnen(); });
    onClicked(IDC_INVEST, [this] { OnInvestKosten(); });
    // Typing does not recalculate; it only enables the recompute button, which Berechne disables
    // again once the figures match the inputs.
    for (int id : {IDC_JAHRE, IDC_ZINS, IDC_STEIGERUNG})
        onEditChange(id, [this] { enableItem(IDC_BERECHNEN, true); });
}

bool CWirtschaftPage::OnInitDialog()
{
    // An empty project name means SetVergleichsDaten has not supplied one, and the page refuses to
    // open.
    if (m_strProjekt.isEmpty())
        ThrowFehler(0);
    CKorvexApp* app = GetApp();
    // Without an application object the currency heading falls back to the euro text.
    setItemText(1576, CTsmString::languageText(app ? app->GetWaehrungTextID() : txt::Euro));
    CTsmString eigener;
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
    setItemText(2168, eigener);
    CTsmString::setItemText(this, 2016, txt::InvestmentCostsGroup, true);
    CTsmString::setItemText(this, 2021, txt::ComparisonGroup, true);
    const SeitenText texte[] = {{2018, txt::InvestAggregate, false},
                                {2019, txt::InvestHeatSource, false},
                                {2020, txt::InvestHeatDelivery, false},
                                {2022, txt::InvestBuffers, false},
                                {IDC_INVEST, txt::InvestCostsAndLifetimes, false},
                                {1641, txt::Subsidies, false},
                                {2023, txt::InvestmentColumn, false},
                                {2024, txt::RunningCostsPerYear, false},
                                {2025, txt::MaintenancePerYear, false},
                                {2026, txt::TotalCostsPerYearColumn, false},
                                {2027, txt::WiHeatPump, false},
                                {2028, txt::WiOil, false},
                                {2029, txt::WiGas, false},
                                {2030, txt::WiNightHeater, false},
                                {2031, txt::WiElectricDirect, false},
                                {2035, txt::ReferencePeriod, false},
                                {2036, txt::RateOfInterest, false},
                                {2037, txt::EnergyPriceIncrease, false},
                                {IDC_BERECHNEN, txt::Recalculate, false},
                                {IDC_REPORT, txt::ReportInvest, false},
                                {IDC_GRAFIK, txt::ChartButton, false},
                                {fw::ID_HELP, txt::Help, false}};
    SetzeTexte(this, texte);
    CTsmString frei;
    frei.Format(txt::FormatInParentheses, CTsmString::languageText(txt::UserNamed));
    setItemText(2033, frei);
    // The report command can be used only when the report module is loaded.
    enableItem(IDC_REPORT, IReport::IstGeladen());
    UpdateData(false);
    return true;
}

// Moves the three inputs in both directions, but the table texts only to the screen. A refused
// input ends the exchange at that field and is recorded in m_bAbgelehnt instead of leaving as an
// exception; OnSetActive and OnBerechnen check that flag after UpdateData(true) and clear it.
void CWirtschaftPage::DoDataExchange(fw::DataExchange& dx)
{
    try {
        fw::ddxText(dx, IDC_JAHRE, m_vergleich.m_nJahre);
        fw::ddxText(dx, IDC_ZINS, m_vergleich.m_fZins);
        fw::ddxText(dx, IDC_STEIGERUNG, m_vergleich.m_fSteigerung);
        if (!dx.m_bSaveAndValidate) {
            // This order has to match the werte array in Zeige, since both use the same first
            // index of m_strWerte.
            const int* spalten[4] = {kBetriebIDs, kWartungIDs, kInvestIDs, kSummeIDs};
            for (int k = 0; k < 4; ++k)
                for (int i = 0; i < 6; ++i)
                    fw::ddxText(dx, spalten[k][i], m_strWerte[k][i]);
        }
        m_bAbgelehnt = false;
    } catch (const fw::DataExchangeFailure&) {
        m_bAbgelehnt = true;
    }
}

// Recalculates each time the page is shown, as the operating-cost figures it builds on may have
// changed meanwhile. OnInvestKosten calls it too, to refresh after new costs.
bool CWirtschaftPage::OnSetActive()
{
    UpdateData(true);
    // After a refused entry neither the calculation nor UpdateData(false) runs, so the text the
    // user typed stays in the field to be corrected.
    if (m_bAbgelehnt) {
        m_bAbgelehnt = false;
    } else {
        try {
            Berechne();
        } catch (const fw::UserException&) {
            // Its box was shown; the page keeps the figures it had.
        }
        UpdateData(false);
    }
    return CVergleichsSeite::OnSetActive();
}

// Calculates from the values already in m_vergleich and prepares the display. Callers read the
// fields beforehand and call UpdateData(false) afterwards, because the new table texts are only
// stored here. If the calculation throws, the steps after it are skipped and the earlier texts
// remain.
void CWirtschaftPage::Berechne()
{
    m_pDoc->GetProjekt().GetHeizsystemJN(m_vergleich.m_bFlags);
    // While the document's wait dialog is visible, the calculation is told not to show messages.
    const bool meldungen = !m_pDoc->IstWarteDialogSichtbar();
    m_vergleich.Berechne(m_pBetrieb->Vergleich(), meldungen);

    // The note about the second heat generator needs both the heat pump (index 0) among the
    // project's systems and a bivalent operating comparison; otherwise it is emptied and hidden.
    const bool bivalent = m_vergleich.m_bFlags[0] && m_pBetrieb->Vergleich().IstBivalent();
    if (bivalent) {
        CTsmString eigener;
        GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
        CTsmString text;
        text.Format(txt::BivalentInvestmentAdded,
                    GetZweiterETNameImSatz(static_cast<unsigned int>(m_vergleich.m_nZweiterET), eigener));
        setItemText(IDC_HINWEIS, text);
    } else {
        setItemText(IDC_HINWEIS, QString());
    }
    showItem(IDC_HINWEIS, bivalent);
    Zeige();
    const CTsmString leer;
    // The document is told only after the new figures are in place, so whoever reacts to the
    // change finds them ready.
    m_pDoc->KomponenteGeaendert(TUpdateHint::Wirtschaft, &leer);
    enableItem(IDC_BERECHNEN, false);
}

// Fills m_strWerte and sets the bars directly. A system counts as shown only if the project
// includes it and its result is available.
void CWirtschaftPage::Zeige()
{
    const int64_t* werte[4] = {m_vergleich.m_nBetrieb, m_vergleich.m_nWartung, m_vergleich.m_nInvest,
                               m_vergleich.m_nSumme};
    bool zeigen[6];
    QProgressBar* balken[6];
    for (int i = 0; i < 6; ++i) {
        zeigen[i] = m_vergleich.m_bFlags[i] && m_vergleich.m_bVerfuegbar[i];
        // Running costs and the total need the running costs; servicing and investment stand
        // on their own.
        for (int k = 0; k < 4; ++k)
            m_strWerte[k][i] =
                KostenText(werte[k][i], m_vergleich.m_bFlags[i] && (zeigen[i] || k == 1 || k == 2));
        balken[i] = item<QProgressBar>(kBalkenIDs[i]);
    }
    SetzeKostenBalken(balken, m_vergleich.m_nSumme, zeigen);
}

void CWirtschaftPage::OnBerechnen()
{
    UpdateData(true);
    if (m_bAbgelehnt) {
        m_bAbgelehnt = false;
        return;
    }
    try {
        // The inputs are stored only if the project can be changed. For a project that cannot, the
        // calculation still uses the typed values, as it reads them from m_vergleich.
        if (m_pDoc->GetProjekt().IstAenderbar(true)) {
            m_pDoc->SetProjektDaten2(DID_VergleichJahre, m_vergleich.m_nJahre, true);
            m_pDoc->SetProjektDaten4(DID_Zinssatz, m_vergleich.m_fZins, true);
            m_pDoc->SetProjektDaten4(DID_Steigerung, m_vergleich.m_fSteigerung, true);
        }
    } catch (const fw::UserException&) {
        // The figures are recomputed all the same.
    }
    Berechne();
    UpdateData(false);
}

// Lets the user edit the investment costs, writes them to the project and refreshes the page.
// Cancelling returns before anything is taken over.
void CWirtschaftPage::OnInvestKosten()
{
    CDlgInvKosten dlg(m_vergleich.m_paare, m_pDoc->GetKombiWQuelle().IstMonoValent(), this);
    if (dlg.DoModal() != fw::IDOK)
        return;
    dlg.GetPaare(m_vergleich.m_paare);
    // The project is written only if the active document is still the one this page was opened
    // for; otherwise ThrowFehler leaves the method first.
    CKorvexDoc* aktiv =
        GetApp() && GetApp()->IstProjektOffen() ? GetApp()->GetAktivesDokument(true) : nullptr;
    if (!aktiv || aktiv->GetProjektName() != m_strProjekt)
        ThrowFehler(0);
    m_pDoc->GetProjekt().SetInvestKosten(m_vergleich.m_paare);
    // Reads the fields again, recalculates with the new costs and updates the screen in one go.
    OnSetActive();
}

// Prepares the chart's input from the last calculation, for both display and saving. Systems
// without a result get kKeinKostenwert, and the flags are read afresh from the project.
void CWirtschaftPage::GrafikWerte(float werte[6], bool flags[6], unsigned int& extra)
{
    m_pDoc->GetProjekt().GetHeizsystemJN(flags);
    for (int i = 0; i < 6; ++i)
        werte[i] =
            m_vergleich.m_bVerfuegbar[i] ? static_cast<float>(m_vergleich.m_nSumme[i]) : kKeinKostenwert;
    // The signed 64-bit amount is limited before the cast: -5 becomes 0, and anything above
    // UINT_MAX becomes UINT_MAX instead of wrapping to a small number.
    const int64_t zusatz = std::max<int64_t>(m_vergleich.ZweiterZusatz(), 0);
    extra = static_cast<unsigned int>(std::min<int64_t>(zusatz, UINT_MAX));
    // The heat pump's total is replaced by WPOhneZweiten(), because the addition is passed
    // separately in extra. The exact float comparison works since the loop assigned that very
    // constant.
    if (werte[0] != kKeinKostenwert)
        werte[0] = static_cast<float>(std::max<int64_t>(m_vergleich.WPOhneZweiten(), 0));
}

void CWirtschaftPage::ShowGrafik(QWidget* parent)
{
    float werte[6];
    bool flags[6];
    unsigned int extra = 0;
    GrafikWerte(werte, flags, extra);
    CDlgWiGrafik dlg(werte, flags, extra, txt::InvestmentCostsComparison, parent);
    dlg.DoModal();
}

// Uses the same values and chart dialog as ShowGrafik, but without a parent and without opening it
// modally; the dialog object only does the saving and its result is returned.
bool CWirtschaftPage::SaveGrafik(const CTsmString& pfad, CTsmString& name)
{
    float werte[6];
    bool flags[6];
    unsigned int extra = 0;
    GrafikWerte(werte, flags, extra);
    CDlgWiGrafik dlg(werte, flags, extra, txt::InvestmentCostsComparison);
    return dlg.SaveGrafik(pfad, name);
}
