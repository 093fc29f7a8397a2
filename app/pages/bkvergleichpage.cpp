/*
 * Compares the yearly running costs of six heating systems, with fields for prices and
 * efficiencies, a sum and a bar for each. One index from 0 to 5 runs through all the arrays of
 * ids, prices, efficiencies and sums, and index 0 is the heat pump. SetVergleichsDaten has to load
 * m_vergleich before the page opens. From then on data goes from the controls through
 * UpdateData(true) into the members, through NimmPreise into m_vergleich, and after its
 * calculation through ZeigeSummen and UpdateData(false) back to the page.
 */
#include "bkvergleichpage.h"

#include "dlgbkgrafik.h"
#include "dlgzkosten.h"
#include "grafikhelfer.h"
#include "seitenhelfer.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/report.h>
#include <app/services/updatehint.h>
#include <framework/commandregistry.h>
#include <framework/dataexchange.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/label.h>
#include <framework/propertysheet.h>
#include <framework/userexception.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Kind of the additional costs (name order) by heating-system index.
constexpr unsigned int kZusatzArt[6] = {0, 1, 2, 5, 3, 4};

// The labels of the rows by heating-system index (the pumps' tariff for the heat pump's price) and
// of the columns.
constexpr int kZeilenTexte[6] = {1800, 1793, 1795, 1797, 1801, 1802};
// These three ids are used for the header labels and for naming the field ranges. OnInitDialog
// sets the captions under the plain numbers, so a changed value has to be changed there too.
constexpr int kPreisKopf = 1782;
constexpr int kPreisEinheit = 1783;
constexpr int kWirkungKopf = 1784;

// The prices and efficiencies, each named by its row and column: no energy costs more than 10
// euros a kWh, and no heating runs at an efficiency below 10 %.
std::vector<fw::FieldRange> Bereiche()
{
    // The price limit of 1000 is in cents, which makes the 10 euros named above.
    std::vector<fw::FieldRange> bereiche;
    for (int i = 0; i < 6; ++i) {
        bereiche.push_back(
            {CBKVergleichPage::kPreisIDs[i], 0.0, 1000.0, kPreisKopf, kZeilenTexte[i], kPreisEinheit});
        // An id of 0 means that the system has no efficiency field, and it then gets no range. The
        // same test guards each later use of these ids.
        if (CBKVergleichPage::kWirkungsgradIDs[i])
            bereiche.push_back(
                {CBKVergleichPage::kWirkungsgradIDs[i], 10.0, 100.0, kWirkungKopf, kZeilenTexte[i]});
    }
    return bereiche;
}

} // namespace

// Sets only the caption and the help topic; the figures arrive later through SetVergleichsDaten.
CBKVergleichPage::CBKVergleichPage(CKorvexDoc* doc) : CVergleichsSeite(IDD, doc)
{
    setCaption(CTsmString::languageText(txt::OperationCostsComparison));
    setHelpTopic(QStringLiteral("bkvergleich"));
}

CBKVergleichPage::~CBKVergleichPage() = default;

// Makes sure that the active document is still the project this page was filled for, by comparing
// the names. With no application, no open project or no document, aktiv is null and that counts as
// a mismatch.
void CBKVergleichPage::PruefeProjekt() const
{
    CKorvexDoc* aktiv =
        GetApp() && GetApp()->IstProjektOffen() ? GetApp()->GetAktivesDokument(true) : nullptr;
    if (!aktiv || aktiv->GetProjektName() != m_strProjekt)
        ThrowFehler(0);
}

// Takes the results of the heat pump calculation and adds what the project itself holds. The
// unnamed parameters are ignored, so their values have no effect on the comparison.
void CBKVergleichPage::SetVergleichsDaten(const CTsmString& projekt, int jahresWaerme, int wpKosten, int, int,
                                          int, int, int, int, int, int zweiterETKosten, bool solar, bool,
                                          bool warmwasser, bool, bool heizung, int betriebsweise,
                                          bool direktverdampfung, unsigned int a2, int wpTyp, int zweiterET,
                                          float zweiterETEnergie, float solarHeizung, float solarWasser)
{
    // The name is set before the check because PruefeProjekt compares the active document with
    // this member.
    m_strProjekt = projekt;
    PruefeProjekt();
    CKostenVergleich& v = m_vergleich;
    v.m_nJahresWaerme = jahresWaerme;
    v.m_nWPKosten = wpKosten;
    v.m_nZweiterETKosten = zweiterETKosten;
    v.m_nBetriebsweise = betriebsweise;
    v.m_nZweiterET = zweiterET;
    v.m_nA2 = a2;
    v.m_fZweiterETEnergie = zweiterETEnergie;
    v.m_fSolarHeizung = solarHeizung;
    v.m_fSolarWasser = solarWasser;
    m_bSolar = solar;
    m_bWarmwasser = warmwasser;
    m_bHeizung = heizung;
    m_bDirekt = direktverdampfung;
    m_nWPTyp = wpTyp;

    CProjekt2& projektDaten = m_pDoc->GetProjekt();
    // Fills the six pairs of price and efficiency from the project; the loop below copies them
    // into the members behind the controls.
    projektDaten.GetBKostenDaten(v.m_paare);
    for (int i = 0; i < 6; ++i) {
        m_fPreis[i] = v.m_paare[i].preis;
        // A negative efficiency becomes 0 before the cast. Without that, -1 would turn into
        // 4294967295.
        m_nWirkungsgrad[i] = static_cast<uint32_t>(std::max(v.m_paare[i].wirkungsgrad, 0));
        // Remembers the efficiency as the project holds it, so that WirkungsgradAustausch can
        // recognise an untouched field.
        m_nGespeichert[i] = m_nWirkungsgrad[i];
        // The project orders the additional costs differently from the systems. Index 3, for
        // example, reads kind 5, while index 4 reads kind 3.
        v.m_nZusatz[i] = projektDaten.GetZusatzKostenSumme(kZusatzArt[i]);
    }
    // These calls rely on the members set above, and m_nE is read for display only after them. The
    // text of the heat is set only here, so a recalculation leaves it as it is.
    v.SetzeWaerme(projektDaten.getWert(DID_LeistHUPk).GetUIntVal(),
                  projektDaten.getWert(DID_LaufHUPk).GetUIntVal());
    v.MerkeZweiterETKosten();
    CTsmString text;
    text.Format(txt::FormatUInt, v.m_nE);
    m_strWaerme = text;
}

void CBKVergleichPage::BuildControls()
{
    // The ranges refer to the fields by id, so they can be handed over before the fields exist.
    setFieldRanges(Bereiche());
    auto* layout = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    layout->addLayout(raster);
    const auto fett = [this](int id) {
        QLabel* label = addLabel(id);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    // Row 0 has the headings and row 1 the units. The columns are name, price, efficiency,
    // additional costs, sum and bar, with the last heading spanning sum and bar.
    raster->addWidget(fett(1781), 0, 0);
    raster->addWidget(fett(kPreisKopf), 0, 1);
    raster->addWidget(fett(kWirkungKopf), 0, 2);
    raster->addWidget(fett(1785), 0, 3);
    raster->addWidget(fett(1787), 0, 4, 1, 2);
    raster->addWidget(addLabel(kPreisEinheit), 1, 1);
    raster->addWidget(addLabel(1786), 1, 3);
    raster->addWidget(addLabel(1788), 1, 4, 1, 2);

    // Adds the controls of one system to a grid row. The row is passed separately because rows 3
    // and 4 hold extra lines of the heat pump, so index 1 only starts at row 5.
    const auto systemZeile = [&](int reihe, int index) {
        // Index 0 is left out because its price id belongs to the tariff of the circulation pumps,
        // created below in row 4. Creating it here as well would give two controls the same id.
        if (kPreisIDs[index] && index != 0) {
            auto* preis = add(kPreisIDs[index], new CFloatEdit(this));
            preis->setMaximumWidth(80);
            preis->setAlignment(Qt::AlignRight);
            raster->addWidget(preis, reihe, 1);
        }
        if (kWirkungsgradIDs[index]) {
            QLineEdit* wirkung = addEdit(kWirkungsgradIDs[index]);
            wirkung->setMaximumWidth(60);
            wirkung->setAlignment(Qt::AlignRight);
            raster->addWidget(wirkung, reihe, 2);
        }
        QPushButton* zusatz = addButton(kZusatzIDs[index]);
        zusatz->setMinimumWidth(80);
        raster->addWidget(zusatz, reihe, 3);
        raster->addWidget(ErgebnisFeld(addEdit(kSummeIDs[index]), 80), reihe, 4);
        auto* balken = add(kBalkenIDs[index], new QProgressBar(this));
        balken->setTextVisible(false);
        balken->setMinimumWidth(140);
        raster->addWidget(balken, reihe, 5);
        // The index is captured by value, since the click comes long after this call has ended.
        onClicked(kZusatzIDs[index], [this, index] { OnZusatzKosten(index); });
    };

    raster->addWidget(fett(1789), 2, 0);
    systemZeile(2, 0);
    raster->addWidget(addLabel(1790), 3, 0);
    QLabel* hilfs = addLabel(1791);
    hilfs->setWordWrap(true);
    raster->addWidget(hilfs, 3, 1, 1, 5);
    QLabel* pumpe = addLabel(1800);
    pumpe->setWordWrap(true);
    raster->addWidget(pumpe, 4, 0);
    // This field edits m_fPreis[0], although it stands apart from the heat pump's row.
    auto* pumpenPreis = add(kPreisIDs[0], new CFloatEdit(this));
    pumpenPreis->setMaximumWidth(80);
    pumpenPreis->setAlignment(Qt::AlignRight);
    raster->addWidget(pumpenPreis, 4, 1);

    raster->addWidget(fett(1793), 5, 0);
    systemZeile(5, 1);
    raster->addWidget(fett(1795), 6, 0);
    systemZeile(6, 2);
    // The name of this system comes from the options, so a second label underneath tells the user
    // that it can be changed there.
    auto* eigener = new QVBoxLayout;
    eigener->addWidget(fett(1797));
    eigener->addWidget(addLabel(1799));
    raster->addLayout(eigener, 7, 0);
    systemZeile(7, 3);
    raster->addWidget(fett(1801), 8, 0);
    systemZeile(8, 4);
    raster->addWidget(fett(1802), 9, 0);
    systemZeile(9, 5);

    auto* waerme = new QHBoxLayout;
    waerme->addWidget(addLabel(1808));
    waerme->addWidget(ErgebnisFeld(addEdit(IDC_WAERME), 100));
    waerme->addWidget(addLabel(1809));
    waerme->addStretch();
    layout->addLayout(waerme);

    auto* hinweis = add(IDC_HINWEIS, NeuerHinweis(this, true));
    layout->addWidget(hinweis);
    layout->addStretch();

    layout->addLayout(Knopfzeile(IDC_BERECHNEN, IDC_GRAFIK));

    onClicked(IDC_BERECHNEN, [this] { OnBerechnen(); });
    // An edit only enables the button; nothing is calculated while the user types. Berechne
    // disables it again once the sums match the entries.
    for (int i = 0; i < 6; ++i) {
        onEditChange(kPreisIDs[i], [this] { enableItem(IDC_BERECHNEN, true); });
        if (kWirkungsgradIDs[i])
            onEditChange(kWirkungsgradIDs[i], [this] { enableItem(IDC_BERECHNEN, true); });
    }
}

bool CBKVergleichPage::OnInitDialog()
{
    // The page has no OK: entries are stored by recalculating, so the sheet only needs a button to
    // close it. The tests allow for a page without a sheet and a sheet without these buttons.
    if (fw::PropertySheet* s = sheet()) {
        if (QPushButton* ok = s->button(fw::IDOK))
            ok->hide();
        if (QPushButton* schliessen = s->button(fw::IDCANCEL))
            schliessen->setText(CTsmString::languageText(txt::Close));
    }
    // An empty name means that SetVergleichsDaten has not supplied a project, and there is nothing
    // to compare.
    if (m_strProjekt.isEmpty())
        ThrowFehler(0);
    LeseAuswahl();
    CKorvexApp* app = GetApp();
    // Without an application object the units fall back to euros per year here and to cents per
    // kWh below.
    const CTsmString kosten =
        CTsmString::languageText(app ? app->GetKostenProJahrTextID() : txt::EuroPerYear);
    setItemText(1788, kosten);
    setItemText(1786, kosten);
    setItemText(1783, CTsmString::languageText(app ? app->GetPreisEinheitTextID() : txt::CentPerKwh));
    showItem(1790, m_bSolar);

    // Tells what the heat is used for. With both flags set the text names heating and hot water;
    // otherwise it names heating if that flag is set and hot water in the remaining cases.
    CTsmString art;
    if (m_bHeizung && m_bWarmwasser)
        art.Format(txt::TwoInParentheses, CTsmString::languageText(txt::HeatingInText),
                   CTsmString::languageText(txt::HotWaterInText));
    else
        art.Format(txt::FormatInParentheses,
                   CTsmString::languageText(m_bHeizung ? txt::HeatingInText : txt::HotWaterInText));
    setItemText(1809, art);

    CTsmString zusatz;
    GetPumpenZusatztext(static_cast<unsigned int>(m_nWPTyp), m_bDirekt,
                        static_cast<unsigned int>(m_vergleich.m_nBetriebsweise),
                        static_cast<unsigned int>(m_vergleich.m_nZweiterET), zusatz);
    setItemText(1791, zusatz);
    CTsmString eigener;
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
    setItemText(1797, eigener);
    // The buttons of the additional costs show the current sum as their own caption.
    for (int i = 0; i < 6; ++i) {
        CTsmString summe;
        summe.Format(txt::FormatInt, m_vergleich.m_nZusatz[i]);
        setItemText(kZusatzIDs[i], summe);
    }
    // Additional costs are written to the project, so the buttons depend on whether it can be
    // changed. OnSetActive narrows this further to the systems that are selected.
    const bool aenderbar = m_pDoc->GetProjekt().IstAenderbar(false);
    for (int id : kZusatzIDs)
        enableItem(id, aenderbar);

    const SeitenText texte[] = {{1781, txt::HeatingSystemColumn, false},
                                {1782, txt::EnergyPriceColumn, false},
                                {1784, txt::EfficiencyPercent, false},
                                {1785, txt::AdditionalCostsColumn, false},
                                {1787, txt::RunningCostsColumn, false},
                                {1789, txt::HeatPumpRow, false},
                                {1790, txt::PlusSolarFacility, false},
                                {1793, txt::OilRow, false},
                                {1795, txt::GasRow, false},
                                {1799, txt::NameEditableAtOptions, false},
                                {1800, txt::RateForHeatCirculationPump, false},
                                {1801, txt::NightStorageRow, false},
                                {1802, txt::ElectricDirectRow, false},
                                {IDC_BERECHNEN, txt::Recalculate, false},
                                {IDC_REPORT, txt::ReportCosts, false},
                                {IDC_GRAFIK, txt::ChartButton, false},
                                {fw::ID_HELP, txt::Help, false},
                                {1808, txt::TotalAnnualHeating, false}};
    SetzeTexte(this, texte);
    enableItem(IDC_REPORT, IReport::IstGeladen());
    UpdateData(false);
    return true;
}

// A rejected entry does not leave this method as an exception. It sets m_bAbgelehnt, and whoever
// called UpdateData(true) has to look at the flag before using the members: the rows before the
// faulty one may already hold new values. The model stays as it was until NimmPreise runs.
void CBKVergleichPage::DoDataExchange(fw::DataExchange& dx)
{
    try {
        for (int i = 0; i < 6; ++i) {
            fw::ddxText(dx, kPreisIDs[i], m_fPreis[i]);
            if (kWirkungsgradIDs[i])
                WirkungsgradAustausch(dx, i);
        }
        // Heat and sums are results and are only written to the controls, not read from them.
        if (!dx.m_bSaveAndValidate) {
            fw::ddxText(dx, IDC_WAERME, m_strWaerme);
            for (int i = 0; i < 6; ++i)
                fw::ddxText(dx, kSummeIDs[i], m_strSumme[i]);
        }
        m_bAbgelehnt = false;
    } catch (const fw::DataExchangeFailure&) {
        m_bAbgelehnt = true;
    }
}

void CBKVergleichPage::WirkungsgradAustausch(fw::DataExchange& dx, int index)
{
    // The range holds for what the user enters; an efficiency the project holds already, shown as
    // it was, is taken as it is, so that one outside the range (0 gives no cost) stops no
    // calculation.
    const int id = kWirkungsgradIDs[index];
    // Compares the text and not a number, so that the range check is avoided only for an unchanged
    // field. If the project holds 0 and the field still shows it, 0 is accepted; a newly typed 5
    // goes through the normal exchange with its range of 10 to 100.
    if (dx.m_bSaveAndValidate && itemText(id).trimmed() == fw::exchangeText(m_nGespeichert[index])) {
        m_nWirkungsgrad[index] = m_nGespeichert[index];
        return;
    }
    fw::ddxText(dx, id, m_nWirkungsgrad[index]);
}

// Fetches from the project which systems are selected. The callers repeat this each time, so a
// selection changed in the meantime is picked up.
void CBKVergleichPage::LeseAuswahl()
{
    m_pDoc->GetProjekt().GetHeizsystemJN(m_vergleich.m_bFlags);
}

// Copies the members into the model and does not look at the controls. UpdateData(true) has to
// come first if new entries are to count.
void CBKVergleichPage::NimmPreise()
{
    for (int i = 0; i < 6; ++i) {
        m_vergleich.m_paare[i].preis = m_fPreis[i];
        // The heat pump's pair holds the rate of the circulation pumps at 100 %.
        m_vergleich.m_paare[i].wirkungsgrad = i == 0 ? 100 : static_cast<int>(m_nWirkungsgrad[i]);
    }
}

// Brings the page up to date with the project whenever it is shown: selection, enabled fields,
// notice and sums.
bool CBKVergleichPage::OnSetActive()
{
    LeseAuswahl();
    const bool* an = m_vergleich.m_bFlags;
    for (int i = 0; i < 6; ++i) {
        // The price at index 0 follows a rule of its own after the loop, since it is the pumps'
        // tariff and not the price of one system.
        if (i != 0)
            enableItem(kPreisIDs[i], an[i]);
        if (kWirkungsgradIDs[i])
            enableItem(kWirkungsgradIDs[i], an[i]);
        enableItem(kZusatzIDs[i], an[i] && m_pDoc->GetProjekt().IstAenderbar(false));
    }
    // The pumps' tariff can be edited as soon as one of the systems 1, 2 or 3 is selected. If only
    // the heat pump and system 4 are, it stays locked.
    enableItem(kPreisIDs[0], an[1] || an[2] || an[3]);
    UpdateData(true);
    // After a rejected entry the calculation is skipped, and so is UpdateData(false), which would
    // replace the user's text. The flag is cleared so that it does not affect the next attempt.
    if (m_bAbgelehnt) {
        m_bAbgelehnt = false;
    } else {
        // The notice needs both conditions: the heat pump is selected and it runs together with a
        // second generator.
        const bool hinweis = an[0] && m_vergleich.IstBivalent();
        if (hinweis) {
            CTsmString eigener;
            GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
            CTsmString text;
            text.Format(txt::BivalentAdditionalCostsAdded,
                        GetZweiterETNameImSatz(static_cast<unsigned int>(m_vergleich.m_nZweiterET), eigener));
            setItemText(IDC_HINWEIS, text);
        }
        showItem(IDC_HINWEIS, hinweis);
        Berechne();
        UpdateData(false);
    }
    return CVergleichsSeite::OnSetActive();
}

// Calculates from the members and prepares the display. The sums reach their fields only when the
// caller then runs UpdateData(false).
void CBKVergleichPage::Berechne()
{
    NimmPreise();
    // Messages are held back while the document's wait dialog is visible.
    const bool meldungen = !m_pDoc->IstWarteDialogSichtbar();
    m_vergleich.Berechne(meldungen);
    ZeigeSummen();
    const CTsmString leer;
    // The document is told after the calculation, so that the new sums are in place by then.
    m_pDoc->KomponenteGeaendert(TUpdateHint::Betriebskosten, &leer);
    enableItem(IDC_BERECHNEN, false);
}

// Turns the sums into texts and bars. The texts wait in m_strSumme for the data exchange, whereas
// the bars are set at once.
void CBKVergleichPage::ZeigeSummen()
{
    int64_t groesster = 0;
    for (int i = 0; i < 6; ++i) {
        if (m_vergleich.m_bVerfuegbar[i]) {
            CTsmString text;
            // The sums have 64 bits and the format takes an unsigned int, so they are limited
            // first: -50 is shown as 0, and 5000000000 as 4294967295.
            text.Format(txt::FormatUInt,
                        static_cast<unsigned int>(std::clamp<int64_t>(m_vergleich.m_nSumme[i], 0, UINT_MAX)));
            m_strSumme[i] = text;
            groesster = std::max(groesster, m_vergleich.m_nSumme[i]);
        } else {
            m_strSumme[i] = GetKeinWertText2();
        }
    }
    // A progress bar works with int, hence the lower limit here than for the texts.
    const int maximum = static_cast<int>(std::min<int64_t>(groesster, INT_MAX));
    for (int i = 0; i < 6; ++i) {
        auto* balken = item<QProgressBar>(kBalkenIDs[i]);
        if (!balken)
            continue;
        // All bars share one scale, so their lengths can be compared: with sums of 800 and 1200
        // the first is two thirds full and the second completely. The maximum is at least 1,
        // because Qt shows a range from 0 to 0 as a busy indicator.
        balken->setRange(0, std::max(maximum, 1));
        // A system without a result gets an empty bar; its text field tells that apart from a cost
        // of 0.
        balken->setValue(m_vergleich.m_bVerfuegbar[i]
                             ? static_cast<int>(std::clamp<int64_t>(m_vergleich.m_nSumme[i], 0, INT_MAX))
                             : 0);
    }
}

// Takes the entries, stores them if the project allows it, and calculates. A rejected entry ends
// the method before anything is stored.
void CBKVergleichPage::OnBerechnen()
{
    UpdateData(true);
    if (m_bAbgelehnt) {
        m_bAbgelehnt = false;
        return;
    }
    try {
        // In a project that cannot be changed the entries still count for the calculation, but
        // they are not saved.
        if (m_pDoc->GetProjekt().IstAenderbar(false)) {
            NimmPreise();
            m_pDoc->SetBKostenDaten(m_vergleich.m_paare);
            // Reached only when the save has succeeded. After a failed one m_nGespeichert keeps
            // the old efficiencies, which are still those of the project.
            std::copy(m_nWirkungsgrad, m_nWirkungsgrad + 6, m_nGespeichert);
        }
    } catch (const fw::UserException&) {
        // A failed save leaves the figures to be recomputed all the same.
    }
    // Stands outside the try block, so an error in the calculation itself is not swallowed.
    Berechne();
    UpdateData(false);
}

// Opens the dialog with the seven single amounts of a system's additional costs. If it is
// cancelled, the project and the sum stay as they were.
void CBKVergleichPage::OnZusatzKosten(int index)
{
    // Checked before anything is read or written, as the values would otherwise go into a project
    // the page was not filled for.
    PruefeProjekt();
    CProjekt2& projekt = m_pDoc->GetProjekt();
    const unsigned int art = kZusatzArt[index];
    int32_t werte[7];
    projekt.GetZusatzKosten(art, werte);
    CDlgZKosten dlg(art, werte, m_vergleich.m_nZusatz[index], this);
    if (dlg.DoModal() != fw::IDOK)
        return;
    dlg.GetWerte(werte);
    projekt.SetZusatzKosten(art, werte);
    // The sum is asked of the project again and not added up here, so the button shows what the
    // project now holds.
    m_vergleich.m_nZusatz[index] = projekt.GetZusatzKostenSumme(art);
    CTsmString summe;
    summe.Format(txt::FormatInt, m_vergleich.m_nZusatz[index]);
    setItemText(kZusatzIDs[index], summe);
    // Goes the same way as the button, so prices and efficiencies typed but not yet calculated are
    // taken and stored along with it.
    OnBerechnen();
}

// Refreshes the selection and leaves the averaging to the model. The controls are not read, so the
// prices are those the model already has.
bool CBKVergleichPage::DurchschnittsKosten(int64_t out[7], float steigerung, unsigned int jahre,
                                           bool mitWartung)
{
    LeseAuswahl();
    return m_vergleich.Durchschnitt(steigerung, jahre, mitWartung, out);
}

// Prepares the chart's values and splits the heat pump's column in two. With a sum of 1500 and a
// share of 400 for the second generator, werte[0] becomes 1100 and extra 400. Systems without a
// result get kKeinKostenwert.
void CBKVergleichPage::GrafikWerte(float werte[6], bool flags[6], unsigned int& extra)
{
    m_pDoc->GetProjekt().GetHeizsystemJN(flags);
    for (int i = 0; i < 6; ++i)
        werte[i] =
            m_vergleich.m_bVerfuegbar[i] ? static_cast<float>(m_vergleich.m_nSumme[i]) : kKeinKostenwert;
    // A negative share counts as none, and the upper limit keeps the conversion to unsigned int
    // from wrapping.
    const int64_t anteil = std::max<int64_t>(m_vergleich.m_nZweiterAnteil, 0);
    extra = static_cast<unsigned int>(std::min<int64_t>(anteil, UINT_MAX));
    // The marker for a missing cost must survive, so the share is deducted only from a real sum.
    // If the share is larger than the sum, the remainder is 0.
    if (werte[0] != kKeinKostenwert)
        werte[0] = static_cast<float>(std::max<int64_t>(m_vergleich.m_nSumme[0] - anteil, 0));
}

// Draws the sums of the last calculation; it does not start a new one.
void CBKVergleichPage::ShowGrafik(QWidget* parent)
{
    float werte[6];
    bool flags[6];
    unsigned int extra = 0;
    GrafikWerte(werte, flags, extra);
    CDlgBKGrafik dlg(werte, flags, extra, parent);
    dlg.DoModal();
}

bool CBKVergleichPage::SaveGrafik(const CTsmString& pfad, CTsmString& name)
{
    float werte[6];
    bool flags[6];
    unsigned int extra = 0;
    GrafikWerte(werte, flags, extra);
    // The same dialog class produces the picture without being opened: it gets no parent and no
    // DoModal, and its result is passed on to the caller.
    CDlgBKGrafik dlg(werte, flags, extra);
    return dlg.SaveGrafik(pfad, name);
}
