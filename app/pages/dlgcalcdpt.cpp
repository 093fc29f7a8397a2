/*
 * Finds the design point at which the heat pump supplies a wanted amount or percentage of the
 * yearly heat. OnInitDialog sums that heat from the house into m_nHeizung and m_nWarmwasser, which
 * the later searches use. A changed input locks the Assume button and frees Recalculate;
 * OnNeuBerechnen then turns the input into a target, searches for the point and frees Assume if
 * the target was valid. Zeige fills the fields without that counting as a change.
 */
#include "dlgcalcdpt.h"

#include "dimregeln.h"
#include "seitenhelfer.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/models/auswertmanager.h>
#include <app/services/fehler.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <framework/fieldrange.h>
#include <framework/label.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A year's sum of kWh, whole (0 for a sum that is not a positive number).
unsigned int Jahressumme(float summe)
{
    if (!(summe > 0.0f))
        return 0;
    // 4294967040 is the largest float below 2^32; from there on the sum is set to the highest
    // unsigned value, which keeps the cast in range.
    return summe < 4294967040.0f ? static_cast<unsigned int>(summe) : 4294967295u;
}

} // namespace

CDlgCalcDPT::CDlgCalcDPT(CKorvexDoc* doc, int minDimPunkt, bool parallel, bool alternativ,
                         unsigned int anzahl, int wpArt, QWidget* parent)
    : fw::Dialog(IDD, parent), m_pDoc(doc), m_nMinDimPunkt(minDimPunkt), m_bParallel(parallel),
      m_bAlternativ(alternativ), m_nAnzahl(anzahl), m_nWPArt(wpArt), m_nErgebnis(minDimPunkt)
{
    setHelpTopic(QStringLiteral("dimpunkt"));
}

void CDlgCalcDPT::BuildControls()
{
    // A share in percent, named by its choice within the group; the amount has its own test.
    static constexpr fw::FieldRange kBereiche[] = {{IDC_PROZENT, 0.0, 100.0, IDC_PROZENT_WAHL, 1819}};
    setFieldRanges(kBereiche);
    auto* layout = new QVBoxLayout(this);
    auto* jahr = new QHBoxLayout;
    jahr->addWidget(addLabel(1818));
    jahr->addWidget(addLabel(IDC_JAHRESWAERME));
    jahr->addStretch(1);
    layout->addLayout(jahr);

    QGroupBox* gruppe = addGroupBox(1819);
    auto* g = new QGridLayout(gruppe);
    g->addWidget(addRadioButton(IDC_KWH, IDC_KWH), 0, 0);
    g->addWidget(addEdit(IDC_MENGE), 0, 1);
    g->addWidget(addRadioButton(IDC_PROZENT_WAHL, IDC_KWH), 1, 0);
    g->addWidget(addEdit(IDC_PROZENT), 1, 1);
    g->addWidget(addButton(IDC_NEU), 2, 1);
    g->setColumnStretch(0, 1);
    layout->addWidget(gruppe);

    auto* ergebnis = new QHBoxLayout;
    ergebnis->addWidget(addLabel(1820));
    ergebnis->addWidget(addLabel(IDC_ERGEBNIS));
    ergebnis->addStretch(1);
    layout->addLayout(ergebnis);
    layout->addWidget(add(IDC_HINWEIS, NeuerHinweis(this, true)));

    auto* knoepfe = addButtonRow({IDC_UEBERNEHMEN, fw::IDCANCEL, fw::ID_HELP});
    layout->addLayout(knoepfe);

    onClicked(IDC_NEU, [this] { OnNeuBerechnen(); });
    onClicked(IDC_KWH, [this] { OnEingabeArt(0); });
    onClicked(IDC_PROZENT_WAHL, [this] { OnEingabeArt(1); });
    onEditChange(IDC_MENGE, [this] { OnEingabeGeaendert(); });
    onEditChange(IDC_PROZENT, [this] { OnEingabeGeaendert(); });
    // Ends with the button's own id, so the caller can tell taking over the result from a cancel.
    onClicked(IDC_UEBERNEHMEN, [this] { EndDialog(IDC_UEBERNEHMEN); });
}

bool CDlgCalcDPT::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    CHaus2& haus = m_pDoc->GetHaus();
    float heizung = 0.0f;
    for (uint16_t monat = 0; monat < 12; ++monat) {
        float bedarf = 0.0f;
        haus.MomHeizbedarf(monat, bedarf, true);
        // Each month is weighted with the same 720, whatever its length: a demand of 5 adds 3600.
        heizung += bedarf * 720.0f;
    }
    m_nHeizung = Jahressumme(heizung);
    m_nWarmwasser = 0;
    // Hot water counts only when this value is 1; otherwise it stays 0 and the target refers to
    // heating alone.
    if (haus.getWert(DID_WWmitWP).GetIntVal() == 1) {
        float warmwasser = 0.0f;
        for (uint16_t monat = 0; monat < 12; ++monat) {
            float bedarf = 0.0f;
            haus.MonatlicherWWbedarf(monat, bedarf);
            warmwasser += bedarf;
        }
        m_nWarmwasser = Jahressumme(warmwasser);
    }
    // Two unsigned sums can exceed 32 bits, so they are added in 64. The cap affects just the text
    // shown; the search uses the two parts.
    const uint64_t jahr = static_cast<uint64_t>(m_nHeizung) + m_nWarmwasser;
    CTsmString text;
    text.Format(txt::FormatUInt, static_cast<unsigned int>(std::min<uint64_t>(jahr, 4294967295u)));
    m_strJahreswaerme = text;

    // The fields have to match this start: amount chosen, percentage locked. Both buttons stay off
    // until an input changes.
    m_nEingabe = 0;
    enableItem(IDC_PROZENT, false);
    enableItem(IDC_NEU, false);
    enableItem(IDC_UEBERNEHMEN, false);

    setWindowTitle(CTsmString::languageText(txt::CalculateBivalentTemp));
    static const SeitenText texte[] = {
        {1818, txt::TotalHeatPerYear, false},
        {1819, txt::HeatPumpShouldProvide, true},
        {IDC_KWH, txt::GivenHeatInKWh, false},
        {IDC_PROZENT_WAHL, txt::GivenHeatInPercent, false},
        {IDC_NEU, txt::RecalculateDesignPoint, false},
        {1820, txt::BivalentTempAtLeast, false},
        {IDC_HINWEIS, txt::ApproximateMethodHint, false},
        {IDC_UEBERNEHMEN, txt::AssumeBivalentTemp, false},
        {fw::IDCANCEL, txt::Cancel, false},
        {fw::ID_HELP, txt::Help, false},
    };
    SetzeTexte(this, texte);
    Zeige();
    return true;
}

void CDlgCalcDPT::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_JAHRESWAERME, m_strJahreswaerme);
    fw::ddxRadio(dx, IDC_KWH, m_nEingabe);
    fw::ddxText(dx, IDC_MENGE, m_nMenge);
    fw::ddxText(dx, IDC_PROZENT, m_nProzent);
    fw::ddxText(dx, IDC_ERGEBNIS, m_strErgebnis);
}

void CDlgCalcDPT::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}

void CDlgCalcDPT::Zeige()
{
    // While the count is above 0, OnEingabeGeaendert ignores change notices caused by filling the
    // fields. Unlike a flag, a counter also holds for nested calls.
    ++m_nAnzeige;
    UpdateData(false);
    --m_nAnzeige;
}

void CDlgCalcDPT::OnEingabeArt(int art)
{
    // Reading before Zeige keeps what was typed. If the read fails, Zeige is skipped, since it
    // would overwrite the refused text with the old member.
    const bool gelesen = UpdateData(true);
    enableItem(IDC_MENGE, art == 0);
    enableItem(IDC_PROZENT, art == 1);
    if (gelesen)
        Zeige();
    OnEingabeGeaendert();
}

void CDlgCalcDPT::OnEingabeGeaendert()
{
    if (m_nAnzeige > 0)
        return;
    // A changed input is recalculated before it can be taken over.
    enableItem(IDC_NEU, true);
    enableItem(IDC_UEBERNEHMEN, false);
}

void CDlgCalcDPT::OnNeuBerechnen()
{
    // A refused field stops here: nothing is searched with half-read input.
    if (!UpdateData(true))
        return;
    float ziel = 0.0f;
    // Fails only for an amount above the yearly heat; m_nErgebnis and its text then keep their
    // last state.
    const bool gesucht = DimZielWaerme(m_nEingabe, m_nMenge, m_nProzent, m_nHeizung, m_nWarmwasser, ziel);
    if (!gesucht) {
        // The previous result stays, and so does the refusal: Assume stays off.
        MsgBox(txt::HeatAmountTooLarge, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION, this);
    } else {
        CHaus2& haus = m_pDoc->GetHaus();
        CTarif2& tarif = m_pDoc->GetTarif();
        bool ueberMaximum = false;
        // The search calls the evaluation once per degree, from the given minimum upward, until
        // the target is met. The callback returns the heating part only; DimSucheDimPunkt adds the
        // hot-water share itself.
        m_nErgebnis = DimSucheDimPunkt(
            m_nMinDimPunkt, m_nHeizung, m_nWarmwasser, ziel,
            [&](int t) {
                float tage = 0.0f, energie = 0.0f;
                CAuswertManager::EnergieUnterBivalenz(&haus, t, m_bParallel, &tarif, -1.0f, tage, energie);
                return energie;
            },
            ueberMaximum);
        // The message is a notice, not a refusal: the result is then kDimPunktMax and can still be
        // taken over.
        if (ueberMaximum) {
            CTsmString text;
            text.Format(txt::CalculatedTempTooHigh, kDimPunktMax, kDimPunktMax);
            MsgBoxText(text, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION, this);
        }
        CTsmString ergebnis;
        ergebnis.Format(txt::FormatInt, m_nErgebnis);
        m_strErgebnis = ergebnis;
    }
    // The buttons can be set before Zeige because its refill is not treated as an input change;
    // otherwise Assume would be locked again at once.
    enableItem(IDC_NEU, false);
    enableItem(IDC_UEBERNEHMEN, gesucht);
    Zeige();
}
