/*
 * Shows a project's monthly source temperatures and powers as a list, as means and as one chart
 * per source. OnInitDialog attaches the charts, runs the two update methods and at its end moves
 * the texts into the controls with UpdateData(false). UpdateBerechnungen fetches the results for
 * both sources and corrects the brine row; UpdateBerechnungen2 fetches no results of its own and
 * must therefore run after it. Both pass through Mittelwerte for caption and means and through
 * FuelleGrafik for the chart.
 */
#include "korvexview2dlg.h"

#include "grafikhelfer.h"

#include <app/controls/hmxchart.h>
#include <app/frame/korvexdoc.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/korvexdatenid.h>
#include <datalib/texthelpers.h>
#include <framework/userexception.h>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// The controls of the second source, hidden when the project has one.
constexpr int kZweiteQuelle[] = {CKorvexView2Dlg::IDC_REYNOLDS2,
                                 CKorvexView2Dlg::IDC_REYNOLDS_TEXT2,
                                 CKorvexView2Dlg::IDC_JAHR2,
                                 1370,
                                 1389,
                                 1519,
                                 CKorvexView2Dlg::IDC_GRAFIK2};
// The Reynolds number's controls, shown only for a brine heat pump.
constexpr int kReynolds[] = {CKorvexView2Dlg::IDC_REYNOLDS1, CKorvexView2Dlg::IDC_REYNOLDS_TEXT1,
                             CKorvexView2Dlg::IDC_REYNOLDS2, CKorvexView2Dlg::IDC_REYNOLDS_TEXT2};

// Ground sources: vertical probe, horizontal collector and the two further brine kinds.
bool IstErdreich(int medium)
{
    // The media left out, 2, 3 and 5, are those that Mittelwerte captions as inlet air or inlet
    // water.
    return medium == 0 || medium == 1 || medium == 4 || medium == 6;
}

CTsmString Zahl1(double wert)
{
    CTsmString text;
    text.Format(txt::FormatOneDecimal, wert);
    return text;
}

} // namespace

CKorvexView2Dlg::CKorvexView2Dlg(CKorvexDoc* doc, QWidget* parent) : fw::Dialog(IDD, parent), m_pDoc(doc)
{
    setHelpTopic(QStringLiteral("wqergs"));
}

CKorvexView2Dlg::CKorvexView2Dlg(CKorvexDoc* doc) : CKorvexView2Dlg(doc, nullptr)
{
    // Caught here so that the constructor still yields an object, which callers can ask for its
    // window.
    try {
        Create();
    } catch (const fw::UserException&) {
        // Its box was shown; the dialog has no window.
    }
}

CKorvexView2Dlg::~CKorvexView2Dlg() = default;

bool CKorvexView2Dlg::HatZweiQuellen() const
{
    CKombiWQuelle2& kombi = m_pDoc->GetKombiWQuelle();
    // The count is asked only of an initialised combination; anything else counts as a single
    // source.
    return kombi.istInitialisiert() && kombi.GetCount() >= 2;
}

void CKorvexView2Dlg::BuildControls()
{
    auto* layout = new QGridLayout(this);
    // The list's heading and the figures' labels beside it stand clearly apart.
    layout->setHorizontalSpacing(2 * style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    const auto wert = [this](int id) { return ErgebnisFeld(addEdit(id), 70); };
    const auto zeile = [this, &wert](QGridLayout* grid, int reihe, int label, int id) {
        QLabel* text = addLabel(label);
        text->setWordWrap(true);
        text->setMinimumWidth(170);
        grid->addWidget(text, reihe, 0);
        grid->addWidget(wert(id), reihe, 1, Qt::AlignTop);
    };
    // The frame only reserves the place and carries the control id; InitGrafik attaches the chart
    // to it through that id.
    const auto rahmen = [this](int id) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setMinimumSize(600, 250);
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return add(id, frame);
    };

    auto* liste = new QVBoxLayout;
    QLabel* kopf = addLabel(2180);
    kopf->setWordWrap(true);
    liste->addWidget(kopf);
    QListWidget* leistungen = addListBox(IDC_LEISTUNGEN);
    // The list is for reading only: no row can be selected and the tab order passes it by.
    leistungen->setSelectionMode(QAbstractItemView::NoSelection);
    leistungen->setFocusPolicy(Qt::NoFocus);
    leistungen->setMinimumWidth(190);
    liste->addWidget(leistungen, 1);
    layout->addLayout(liste, 0, 0);

    auto* quelle1 = new QGridLayout;
    zeile(quelle1, 0, IDC_REYNOLDS_TEXT1, IDC_REYNOLDS1);
    zeile(quelle1, 1, IDC_TITEL1, IDC_JAHR1);
    zeile(quelle1, 2, 2181, IDC_WINTER1);
    quelle1->setRowStretch(3, 1);
    layout->addLayout(quelle1, 0, 1);
    layout->addWidget(rahmen(IDC_GRAFIK1), 0, 2);

    // The second row is built for every project, because the number of sources is first asked in
    // OnInitDialog, which hides these controls again for a single source.
    auto* quelle2 = new QGridLayout;
    zeile(quelle2, 0, IDC_REYNOLDS_TEXT2, IDC_REYNOLDS2);
    zeile(quelle2, 1, 1370, IDC_JAHR2);
    zeile(quelle2, 2, 1519, 1389);
    quelle2->setRowStretch(3, 1);
    layout->addLayout(quelle2, 1, 1);
    layout->addWidget(rahmen(IDC_GRAFIK2), 1, 2);

    auto* knoepfe = new QVBoxLayout;
    QPushButton* ok = addButton(fw::IDOK);
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(addButton(fw::ID_HELP));
    knoepfe->addStretch();
    layout->addLayout(knoepfe, 0, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);

    // Both charts are children of the dialog, which deletes them. They are tied to their frames
    // later, in InitGrafik.
    m_pGrafik1 = new CHMXChart(this);
    m_pGrafik2 = new CHMXChart(this);
}

void CKorvexView2Dlg::InitGrafik(QPointer<CHMXChart>& grafik, int controlId)
{
    if (!grafik->SubclassDlgItem(controlId, this))
        ThrowFehler(txt::ChartNotCreated);
    COptionsManager* optionen = GetOptionsManager();
    grafik->SetBackgroundColor(static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorBkgndQuelle)));
    const bool grau = optionen->GetLongOption(OPT_GSW) != 0;
    // One line per series in the order FuelleGrafik uses: undisturbed, resultant, brine. The first
    // column is the colour from the options, the second a fixed grey taken when OPT_GSW is set;
    // the greys darken from 0xB0B0B0 to black so that the lines stay distinguishable without
    // colour.
    const fw::ColorRef farben[3][2] = {
        {static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorQTempU)), 0xB0B0B0},
        {static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorQTempG)), 0x808080},
        {static_cast<fw::ColorRef>(optionen->GetLongOption(OPT_ColorSTemp)), 0x000000}};
    for (int reihe = 0; reihe < 3; ++reihe) {
        grafik->SetDatasetSize(reihe, 12);
        grafik->SetDatasetStyle(reihe, 0);
        grafik->SetDatasetPenColor(reihe, farben[reihe][grau ? 1 : 0]);
    }
    grafik->SetXLabelStep(1);
    // The label index is the month counted from 0, the same index under which FuelleGrafik stores
    // its values.
    for (uint16_t m = 0; m < 12; ++m)
        grafik->SetXScaleLabel(m, CTsmString::languageText(getMonatAbkIDS(m)));
    grafik->SetRoundY(5.0);
    grafik->SetTitle(CTsmString::languageText(txt::MonthlySourceTemperatures));
    grafik->SetYGrid(true);
    // The legend names the series that the source kind shows, in a size that lets the three
    // names stand side by side.
    grafik->SetMaxDataset(3);
    grafik->SetLegendFontHeight(12);
}

bool CKorvexView2Dlg::OnInitDialog()
{
    // The dialog's full size holds both sources; a single source takes its upper half.
    resize(QSize(1000, 700).expandedTo(minimumSizeHint()));
    // Lays the controls out for the new size at once, so that the frames have their geometry
    // before the charts are attached to them.
    if (QLayout* l = layout())
        l->activate();
    InitGrafik(m_pGrafik1, IDC_GRAFIK1);
    const bool zwei = HatZweiQuellen();
    if (!zwei) {
        for (int id : kZweiteQuelle)
            showItem(id, false);
        // This chart is never attached to a frame for a single source, and UpdateBerechnungen2
        // returns before it would fill it.
        m_pGrafik2->hide();
        // The layout gives up the hidden half first.
        if (auto* raster = qobject_cast<QGridLayout*>(layout())) {
            // Without its stretch the emptied row no longer claims half the height, and activating
            // the layout renews the dialog's minimum size.
            raster->setRowStretch(1, 0);
            raster->activate();
        }
        // This needs the reduced minimum: with both frames, each at least 250 pixels high, the
        // dialog could not go below 500. Now 700 pixels can become 350, while the width grows by a
        // scroll bar's extent and one pixel.
        resize(width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1, height() / 2);
    } else {
        InitGrafik(m_pGrafik2, IDC_GRAFIK2);
    }
    setWindowTitle(m_pDoc->GetProjektName() + QStringLiteral(" - ") +
                   CTsmString::languageText(txt::ResultsForHeatSource));
    // The order is fixed: the second call reads m_fSole and the second source's rows, which the
    // first one fills.
    UpdateBerechnungen();
    UpdateBerechnungen2();

    CTsmString::setItemText(this, 2180, txt::MeanExtractionHeatingPower);
    CTsmString::setItemText(this, IDC_REYNOLDS_TEXT1, txt::ReynoldsNumberHeating);
    CTsmString::setItemText(this, 2181, txt::AverageOctApr);
    CTsmString::setItemText(this, IDC_REYNOLDS_TEXT2, txt::ReynoldsNumberCooling);
    CTsmString::setItemText(this, 1519, txt::AverageOctApr2);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);

    CWPumpe2* wp = m_pDoc->GetWPumpe();
    // Type 0 is the brine heat pump. One that is not initialised counts as not brine, which hides
    // the Reynolds numbers.
    const bool sole = wp->istInitialisiert() && wp->getWert(DID_MedienTyp).GetIntVal() == 0;
    if (sole) {
        CWQuelle2* quelle = m_pDoc->GetWQuelle(true);
        const float re = quelle ? quelle->GetReynoldsZahl() : 0.0f;
        CTsmString text;
        // The range is tested before the cast, since converting a negative, infinite or too large
        // float to unsigned is undefined. The limit rounds to 4294967296 as a float, so the
        // comparison has to be strict. The cast cuts the fraction: 2300.7 is shown as 2300, and a
        // missing source as 0.
        text.Format(txt::FormatUInt, std::isfinite(re) && re > 0.0f && re < 4294967295.0f
                                         ? static_cast<unsigned int>(re)
                                         : 0u);
        m_strReynolds = text;
    } else {
        m_strReynolds.clear();
    }
    // Without brine all four controls are hidden. With brine and a single source the two of the
    // second source are passed over, otherwise showItem would bring back what was hidden above.
    for (int id : kReynolds)
        if (sole ? (zwei || (id != IDC_REYNOLDS2 && id != IDC_REYNOLDS_TEXT2)) : true)
            showItem(id, sole);
    // Has to come last, because the texts are only members until this call moves them into the
    // controls.
    UpdateData(false);
    return true;
}

void CKorvexView2Dlg::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_REYNOLDS1, m_strReynolds);
    fw::ddxText(dx, IDC_JAHR1, m_strJahr1);
    fw::ddxText(dx, IDC_WINTER1, m_strWinter1);
    // The captions of the yearly means go through the exchange like figures, because their wording
    // depends on the kind of source; OnInitDialog sets no fixed text for them.
    fw::ddxText(dx, IDC_TITEL1, m_strTitel1);
    fw::ddxText(dx, IDC_REYNOLDS2, m_strReynolds2);
    fw::ddxText(dx, IDC_JAHR2, m_strJahr2);
    fw::ddxText(dx, 1389, m_strWinter2);
    fw::ddxText(dx, 1370, m_strTitel2);
}

// Chooses caption and temperature row by the kind of source, then averages that row. On return
// werte points into m_fSole or at the caller's own array, not at a copy, so it is valid only as
// long as they are. The label names the caller in the error for an unknown medium.
void CKorvexView2Dlg::Mittelwerte(int medium, int wpTyp, const float resultierend[12], unsigned int& titel,
                                  const float*& werte, QString& jahr, QString& winter, const char16_t* label)
{
    // The brine row is the rule, for air and water too; only a ground source with heat pump type 3
    // switches to the resultant ground temperature.
    werte = m_fSole;
    switch (medium) {
    case 0:
    case 1:
    case 4:
    case 6:
        if (wpTyp == 3) {
            titel = txt::AnnualAverageGroundTemp;
            werte = resultierend;
        } else {
            titel = txt::AnnualAverageInletBrine;
        }
        break;
    case 2:
    case 5:
        titel = txt::AnnualAverageInletAir;
        break;
    case 3:
        titel = txt::AnnualAverageInletWater;
        break;
    default:
        // The callers pass -1 for a source they could not get, which leads here as well.
        ThrowFehler(txt::SwitchWrong, CTsmString(label));
    }
    double summe = 0.0;
    for (int m = 0; m < 12; ++m)
        summe += werte[m];
    // October to April: January to April and October to December.
    const double winterSumme = werte[0] + werte[1] + werte[2] + werte[3] + werte[9] + werte[10] + werte[11];
    // The factors are 1/12 and 1/7, so months count alike whatever their length. A yearly sum of
    // 108 gives 9.0, a winter sum of 21 over its seven months gives 3.0.
    jahr = Zahl1(summe * 0.083333336f);
    winter = Zahl1(winterSumme * 0.14285715f);
}

// Fetches the results once for both sources, corrects the brine temperatures, then fills texts,
// chart and list of the first source.
void CKorvexView2Dlg::UpdateBerechnungen()
{
    CKorvexErgebnisse e;
    m_pDoc->AktualisiereAuswertung(e, 0, 0.0f);
    // Copied into members because e ends with this call, while UpdateBerechnungen2 still needs the
    // rows of the second source, and because the brine row is changed below.
    std::copy(e.UngestoerteTemp1, e.UngestoerteTemp1 + 12, m_fUngestoert1);
    std::copy(e.QuellenTemp1, e.QuellenTemp1 + 12, m_fResultierend1);
    std::copy(e.SoleTemp, e.SoleTemp + 12, m_fSole);
    std::copy(e.UngestoerteTemp2, e.UngestoerteTemp2 + 12, m_fUngestoert2);
    std::copy(e.QuellenTemp2, e.QuellenTemp2 + 12, m_fResultierend2);

    CWPumpe2* wp = m_pDoc->GetWPumpe();
    // -1 stands for no heat pump and matches none of the types tested, so dT stays 0 and the brine
    // row unchanged.
    const int wpTyp = wp->istInitialisiert() ? wp->getWert(DID_MedienTyp).GetIntVal() : -1;
    float dT = 0.0f;
    if (wpTyp == 0)
        dT = m_pDoc->GetProjekt().getWert(DID_TempDiffVerdampf2, true).GetFloatVal();
    const bool zwei = HatZweiQuellen();
    for (int m = 0; m < 12; ++m) {
        // Half the evaporator's temperature difference is added, then the sum is held at least 1 K
        // below the source. With brine at 2.0, a difference of 3 and a source at 4.0 the sum is
        // 3.5 and the cap makes it 3.0.
        m_fSole[m] += 0.5f * dT;
        if (dT > 0.0f) {
            m_fSole[m] = std::min(m_fSole[m], m_fResultierend1[m] - 1.0f);
            // Both charts draw the same brine row, so it has to stay below the colder source: a
            // second one at 3.5 lowers the 3.0 further to 2.5.
            if (zwei)
                m_fSole[m] = std::min(m_fSole[m], m_fResultierend2[m] - 1.0f);
        }
    }

    // True asks for the first source, false, as in UpdateBerechnungen2, for the second.
    CWQuelle2* quelle = m_pDoc->GetWQuelle(true);
    const int medium = quelle ? quelle->getWert(DID_QuellMediumIdx).GetIntVal() : -1;
    unsigned int titel = 0;
    const float* werte = nullptr;
    Mittelwerte(medium, wpTyp, m_fResultierend1, titel, werte, m_strJahr1, m_strWinter1,
                u"CKorvexView2Dlg::UpdateBerechnungen");
    m_strTitel1 = CTsmString::languageText(titel);
    // A QPointer turns null when its chart is deleted; texts and list are still filled then.
    if (m_pGrafik1)
        FuelleGrafik(*m_pGrafik1, m_fUngestoert1, m_fResultierend1, m_fSole, medium, wpTyp);

    QListWidget* liste = item<QListWidget>(IDC_LEISTUNGEN);
    // Emptied first, or a repeated update would append another twelve rows.
    liste->clear();
    for (uint16_t m = 0; m < 12; ++m) {
        CTsmString zeile;
        // Source power before heating power, as the list's heading names them; the tab sets the
        // month apart.
        zeile.Format(u"%s\t%.1f / %.1f kW", CTsmString::languageText(getMonatAbkIDS(m)), e.QuellenLeistung[m],
                     e.HeizLeistung[m]);
        liste->addItem(zeile);
    }
}

// Works on the rows that UpdateBerechnungen left behind, with m_fSole already corrected for both
// sources. Called alone it would average and draw stale values or zeros.
void CKorvexView2Dlg::UpdateBerechnungen2()
{
    if (!HatZweiQuellen())
        return;
    CWPumpe2* wp = m_pDoc->GetWPumpe();
    const int wpTyp = wp->istInitialisiert() ? wp->getWert(DID_MedienTyp).GetIntVal() : -1;
    CWQuelle2* quelle = m_pDoc->GetWQuelle(false);
    const int medium = quelle ? quelle->getWert(DID_QuellMediumIdx).GetIntVal() : -1;
    unsigned int titel = 0;
    const float* werte = nullptr;
    Mittelwerte(medium, wpTyp, m_fResultierend2, titel, werte, m_strJahr2, m_strWinter2,
                u"CKorvexView2Dlg::UpdateBerechnungen2");
    m_strTitel2 = CTsmString::languageText(titel);
    if (m_pGrafik2)
        FuelleGrafik(*m_pGrafik2, m_fUngestoert2, m_fResultierend2, m_fSole, medium, wpTyp);
}

void CKorvexView2Dlg::FuelleGrafik(CHMXChart& grafik, const float ungestoert[12],
                                   const float resultierend[12], const float sole[12], int medium, int wpTyp)
{
    const bool erdreich = IstErdreich(medium);
    // The undisturbed temperature is always drawn, the resultant one only for ground sources, the
    // brine only for those with a heat pump type other than 3. Medium 2 thus shows one series,
    // medium 0 with type 3 shows two.
    const bool zeige[3] = {true, erdreich, erdreich && wpTyp != 3};
    const float* reihen[3] = {ungestoert, resultierend, sole};
    const unsigned int legenden[3] = {txt::OriginalSourceTemp, txt::ResultantSourceTemp,
                                      txt::BrineTemperature};
    // Starting both limits at 0 keeps zero on the scale: values from 4 to 12 give 0 to 12, values
    // from -3 to 9 give -3 to 9.
    double min = 0.0;
    double max = 0.0;
    for (int r = 0; r < 3; ++r) {
        grafik.SetLegend(r, zeige[r] ? CTsmString::languageText(legenden[r]) : CTsmString());
        for (int m = 0; m < 12; ++m) {
            const double wert = reihen[r][m];
            // DBL_MAX marks a point without a value. It is written rather than skipped, so that a
            // series no longer shown loses its earlier points.
            grafik.SetData(r, m, zeige[r] ? wert : DBL_MAX);
            // Hidden series and values that are not finite stay out of the limits, otherwise they
            // would stretch the scale beyond use.
            if (zeige[r] && std::isfinite(wert)) {
                min = std::min(min, wert);
                max = std::max(max, wert);
            }
        }
    }
    SetzeGrafikSkala(grafik, BerechneGrafikSkala(min, max, false, false));
}

bool CKorvexView2Dlg::SaveGrafik(const CTsmString& pfad, CTsmString& name, bool ersteGrafik)
{
    // Without a window the chart is null. For the second picture that ends in a quiet false below,
    // for the first the null goes on to SchreibeBerichtsbild.
    CHMXChart* grafik = hasWindow() ? (ersteGrafik ? m_pGrafik1.data() : m_pGrafik2.data()) : nullptr;
    if (!ersteGrafik && (!grafik || !HatZweiQuellen()))
        return false;
    return SchreibeBerichtsbild(grafik, pfad, ersteGrafik ? 669 : 683, name, txt::SourceChartNotSaved);
}
