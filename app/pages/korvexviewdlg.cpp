/*
 * Shows the building's results: seven yearly figures, a list of twelve months and a chart.
 * OnInitDialog sets the captions, attaches the chart and then calls the calculating steps, of
 * which Jahreswerte supplies the results the chart draws and MomentanerHeizbedarf the rows that
 * MomentaneVorlaufTemp completes. Those steps turn a failure into the error for missing results;
 * OnInitDialog catches it, hides the chart and still opens the dialog with what it has.
 */
#include "korvexviewdlg.h"

#include "grafikhausergs.h"
#include "grafikhelfer.h"
#include "seitenhelfer.h"

#include <app/frame/korvexdoc.h>
#include <app/models/auswertdaten.h>
#include <app/models/korvexergebnisse.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <datalib/texthelpers.h>
#include <framework/userexception.h>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order is shared with m_strWerte and the array in Jahreswerte, index by index. The first four
// belong to the table, heating before hot water, and the last three to the solar group.
constexpr int kWertIDs[7] = {1082, 1083, 1179, 1180, 1084, 1085, 1086};

} // namespace

CKorvexViewDlg::CKorvexViewDlg(CKorvexDoc* doc, QWidget* parent) : fw::Dialog(IDD, parent), m_pDoc(doc)
{
    setHelpTopic(QStringLiteral("hausergs"));
}

CKorvexViewDlg::CKorvexViewDlg(CKorvexDoc* doc) : CKorvexViewDlg(doc, nullptr)
{
    // Caught here so that the constructor still yields an object.
    try {
        Create();
    } catch (const fw::UserException&) {
        // Its box was shown; the dialog has no window.
    }
}

CKorvexViewDlg::~CKorvexViewDlg() = default;

void CKorvexViewDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    layout->addLayout(oben);

    auto* links = new QVBoxLayout;
    oben->addLayout(links);
    links->addWidget(addLabel(2165));
    QListWidget* monate = addListBox(IDC_MONATE);
    monate->setSelectionMode(QAbstractItemView::NoSelection);
    monate->setFocusPolicy(Qt::NoFocus);
    monate->setFixedWidth(330);
    // Room for the twelve rows, each as high as the list draws it.
    monate->addItem(CTsmString::languageText(getMonatAbkIDS(0)));
    // A row's height can be measured only while the list holds one, hence the January entry,
    // cleared again below. Rows of 16 pixels give 192, plus the frame on both sides and 8 to
    // spare.
    monate->setMinimumHeight(monate->sizeHintForRow(0) * 12 + 2 * monate->frameWidth() + 8);
    monate->clear();
    links->addWidget(monate);

    auto* tabelle = new QGridLayout;
    tabelle->addWidget(addLabel(2169), 0, 0, 1, 3);
    tabelle->addWidget(addLabel(2170), 1, 1, Qt::AlignRight);
    tabelle->addWidget(addLabel(2171), 1, 2, Qt::AlignRight);
    const auto wert = [this](int id) { return ErgebnisFeld(addEdit(id), 90); };
    tabelle->addWidget(addLabel(2172), 2, 0);
    tabelle->addWidget(wert(1082), 2, 1);
    tabelle->addWidget(wert(1083), 2, 2);
    tabelle->addWidget(addLabel(2173), 3, 0);
    tabelle->addWidget(wert(1179), 3, 1);
    tabelle->addWidget(wert(1180), 3, 2);
    tabelle->setColumnStretch(0, 1);
    links->addLayout(tabelle);

    QGroupBox* solar = addGroupBox(2174);
    auto* solarLayout = new QGridLayout(solar);
    const int solarTexte[3] = {2175, 2176, 2177};
    for (int i = 0; i < 3; ++i) {
        solarLayout->addWidget(addLabel(solarTexte[i]), 0, i, Qt::AlignRight);
        // The solar fields begin at index 4, so i from 0 to 2 takes 1084, 1085 and 1086.
        solarLayout->addWidget(wert(kWertIDs[4 + i]), 1, i);
    }
    links->addWidget(solar);
    links->addStretch();

    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setMinimumSize(520, 360);
    rahmen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The frame keeps the place and the id under which InitGrafik finds it.
    add(IDC_GRAFIK, rahmen);
    oben->addWidget(rahmen, 1);

    auto* knoepfe = addButtonRow({fw::ID_HELP});
    QPushButton* ok = addButton(fw::IDOK);
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    layout->addLayout(knoepfe);

    m_pGrafik = new CGrafikHausErgs(this);
}

bool CKorvexViewDlg::OnInitDialog()
{
    SetzeBeschriftungen();
    // Follows the captions, so that it works on the dialog with its texts already in place.
    LegeDialogFest(this);
    bool grafikGueltig = false;
    try {
        m_pGrafik->InitGrafik(m_pDoc, IDC_GRAFIK, this);
        // A legend of a size that lets the three names stand side by side in every language.
        m_pGrafik->SetLegendFontHeight(15);
        setWindowTitle(m_pDoc->GetProjektName() + QStringLiteral(" - ") +
                       CTsmString::languageText(txt::ResultsForBuilding));
        CKorvexErgebnisse ergebnisse;
        CAuswertDaten jahr;
        // Has to precede UpdateGrafik, which draws the results filled in here.
        Jahreswerte(ergebnisse, jahr);
        const float null[12] = {};
        grafikGueltig = m_pGrafik->UpdateGrafik(ergebnisse, null, null, false);
        // Writes the rows afresh, so the flow temperatures can be added only after it.
        MomentanerHeizbedarf();
        MomentaneVorlaufTemp();
        // A chart whose update failed stays hidden.
        if (grafikGueltig && m_pGrafik->isHidden())
            m_pGrafik->show();
    } catch (const fw::UserException&) {
        // The steps after the failing one are skipped. If Jahreswerte fails, the list stays empty
        // and the fields show question marks.
        if (m_pGrafik)
            m_pGrafik->hide();
    }
    UpdateData(false);
    return true;
}

void CKorvexViewDlg::SetzeBeschriftungen()
{
    const SeitenText texte[] = {{2165, txt::MonthlyHeatOutputAndFlowTemp, false},
                                {2169, txt::HeatDeliveredPerYear, false},
                                {2170, txt::HouseHeating, false},
                                {2171, txt::HouseHotWater, false},
                                {2173, txt::By2ndEnergySource, false},
                                {2175, txt::SolarYieldHeating, false},
                                {2176, txt::SolarYieldHotWater, false},
                                {2177, txt::SolarYieldGround, false},
                                {fw::ID_HELP, txt::Help, false},
                                {fw::IDOK, txt::Ok, false}};
    SetzeTexte(this, texte);
    CTsmString::setItemText(this, 2174, txt::SolarYieldsKwh, true);
    bool solar = false;
    // The solar question only decides a caption. If the house or project cannot be read, the flag
    // stays false and the wording without solar is used instead of the dialog failing.
    try {
        CHaus2& haus = m_pDoc->GetHaus();
        solar = haus.istInitialisiert() &&
                haus.IstSolarProjekt(
                    m_pDoc->GetProjekt().getWert(static_cast<TKorvexDatenID>(461)).GetStringVal());
    } catch (const fw::UserException&) {
    }
    CTsmString::setItemText(this, 2172, solar ? txt::ByHeatPumpAndSolar : txt::ByHeatPump);
}

void CKorvexViewDlg::DoDataExchange(fw::DataExchange& dx)
{
    try {
        for (int i = 0; i < 7; ++i)
            fw::ddxText(dx, kWertIDs[i], m_strWerte[i]);
    } catch (const fw::UserException&) {
        // The figures are only shown.
    }
}

// Fills both results for the caller and the seven texts for the fields; the texts become visible
// with the UpdateData(false) at the end of OnInitDialog.
void CKorvexViewDlg::Jahreswerte(CKorvexErgebnisse& ergebnisse, CAuswertDaten& jahr)
{
    try {
        float strom[12];
        m_pDoc->BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
        // The order must match kWertIDs. The last field adds two yields: 1200 for the ground and
        // 300 used as a source are shown as 1500.
        const float werte[7] = {jahr.HeizWaermeWP,
                                jahr.WWWaermeWP,
                                jahr.HeizWaermeZE,
                                jahr.WWWaermeZE,
                                jahr.SolarHeizJahr,
                                jahr.SolarWWJahr,
                                jahr.SolarErdreichJahr + jahr.SolarAlsQuelleJahr};
        for (int i = 0; i < 7; ++i) {
            CTsmString text;
            text.Format(txt::FormatWhole, werte[i]);
            m_strWerte[i] = text;
        }
    } catch (const fw::UserException&) {
        // All seven are overwritten, so no figure from before the failure stands among the
        // question marks. The error raised next takes OnInitDialog to its handler.
        for (QString& text : m_strWerte)
            text = QStringLiteral("?");
        ThrowFehler(txt::NoResults, u"KorvexViewDlg::Jahreswerte");
    }
}

CTsmString CKorvexViewDlg::MonatsZeile(uint16_t monat, float leistung)
{
    CTsmString zeile;
    // Outputs up to 0.01 are written as 0.0. This also catches negative ones, as -0.04 would
    // otherwise print as -0.0, and NaN, for which the comparison is false.
    zeile.Format(u"%s\t%.1f", CTsmString::languageText(getMonatAbkIDS(monat)),
                 leistung > 0.01f ? leistung : 0.0f);
    return zeile;
}

// Adds the flow temperature to a month's row, or replaces the one it has. The first opening
// bracket marks where an earlier temperature begins, so the month and output before it must not
// contain one; the row is cut there and only the part before the bracket is kept.
CTsmString CKorvexViewDlg::MitVorlaufTemp(const CTsmString& zeile, float temperatur)
{
    CTsmString neu;
    const qsizetype klammer = zeile.indexOf(u'(');
    if (klammer < 0)
        neu.Format(txt::RowWithFlowTemp, zeile, temperatur);
    else
        neu.Format(txt::RowFlowTempReplaced, CTsmString(zeile.left(klammer)), temperatur);
    return neu;
}

void CKorvexViewDlg::MomentanerHeizbedarf()
{
    QListWidget* liste = item<QListWidget>(IDC_MONATE);
    try {
        // Emptied first, so that a repeated call does not append a second set of months.
        liste->clear();
        for (uint16_t m = 0; m < 12; ++m)
            liste->addItem(MonatsZeile(m, m_pDoc->MomHeizbedarf(m)));
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"KorvexViewDlg::MomentanerHeizbedarf");
    }
}

void CKorvexViewDlg::MomentaneVorlaufTemp()
{
    QListWidget* liste = item<QListWidget>(IDC_MONATE);
    try {
        // The count is tested as well because item() returns null past the end of a shorter list.
        for (uint16_t m = 0; m < 12 && m < liste->count(); ++m) {
            float temperatur = 0.0f;
            m_pDoc->MomentaneVorlaufTemp(m, &temperatur);
            QListWidgetItem* zeile = liste->item(m);
            // Works on the row's present text, which is why the list must have been filled before.
            zeile->setText(MitVorlaufTemp(zeile->text(), temperatur));
        }
    } catch (const fw::UserException&) {
        ThrowFehler(txt::NoResults, u"KorvexViewDlg::MomentaneVorlaufTemp");
    }
}

bool CKorvexViewDlg::SaveGrafik(const CTsmString& pfad, CTsmString& name)
{
    return SchreibeBerichtsbild(m_pGrafik, pfad, 667, name, txt::BuildingChartNotSaved);
}
