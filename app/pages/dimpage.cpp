#include "dimpage.h"

#include "dimregeln.h"
#include "dlgcalcdpt.h"
#include "seitenhelfer.h"
#include "wqregeln.h"

#include <app/controls/dlgprogress.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/models/auswertmanager.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmstringarray.h>
#include <framework/frameworktexts.h>
#include <framework/guard.h>
#include <framework/propertysheet.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

constexpr fw::ColorRef kGrau = 0xC0C0C0;

// The longest the search keeps the progress dialog's events waiting (ms).
constexpr qint64 kPumpAbstandMs = 10;

// The pipe of a direct-evaporation source (copper, mm) and of the special ground probe.
const QString kRohrDirekt = QStringLiteral("15");
const QString kRohrSpezialsonde = QStringLiteral("25");

// The probe pipes (mm) the lists offer.
const QStringList& Rohrdurchmesser()
{
    static const QStringList liste = {QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
                                      QStringLiteral("32"), QStringLiteral("40")};
    return liste;
}

CTsmString Option(uint16_t id)
{
    CTsmString wert;
    GetOptionsManager()->GetStringOption(id, wert);
    return wert;
}

int Bohrgrenze()
{
    return GetOptionsManager()->GetLongOption(OPT_GrenzBT);
}

// A text of digits as a whole number, read as C reads it ("25 mm" is 25); 0 for none.
unsigned int Ganzzahl(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n].isDigit())
        ++n;
    return text.left(n).toUInt();
}

void Meldung(unsigned int textId, unsigned int captionId)
{
    MsgBox(textId, captionId, fw::MB_OK | fw::MB_ICONEXCLAMATION);
}

template <class... Args> void MeldungText(unsigned int textId, unsigned int captionId, const Args&... args)
{
    CTsmString text;
    text.Format(textId, args...);
    MsgBoxText(text, captionId, fw::MB_OK | fw::MB_ICONEXCLAMATION);
}

} // namespace

CDimPage::CDimPage(CKorvexDoc* doc, bool wizard)
    : CKvxDatenPage(IDD, wizard, txt::ResultData), m_pDoc(doc), m_sondeFelder(kGrau, 0),
      m_kollektorFelder(kGrau, 0), m_volStromFelder(kGrau, 0), m_alleFelder(kGrau, 0)
{
    setHelpTopic(QStringLiteral("datendim"));
}

CDimPage::~CDimPage() = default;

// --- the page's slots --------------------------------------------------------------------------

void CDimPage::GetPageTitle(CTsmString& title)
{
    title = CTsmString::languageText(txt::ResultData);
}

CTsmString CDimPage::GetPageTitle()
{
    return CTsmString::languageText(txt::ResultData);
}

void CDimPage::SetPageCaption(const CTsmString& name)
{
    CKvxDatenPage::SetPageCaption(name);
    ResetAuswahl();
    if (hasWindow())
        Zeige();
}

void CDimPage::ShowHelp()
{
    if (CKorvexApp* app = GetApp())
        app->ShowHelpTopic(helpTopic());
}

void CDimPage::UpdateSaveButton()
{
    enableItem(fw::IDOK, m_bModified);
}

int CDimPage::getIdxQME(int kind)
{
    switch (kind) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 5;
    default:
        ThrowFehler(txt::SwitchWrong, u"CDimPage::getIdxQME");
    }
}

// --- the page's window ------------------------------------------------------------------------------

bool CDimPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == GetDlgItem(IDC_DIMPUNKT))
        OnSetfocusDimPunkt();
    return CKvxDatenPage::eventFilter(watched, event);
}

bool CDimPage::OnInitDialog()
{
    CKvxDatenPage::OnInitDialog();
    CKorvexDoc* doc = Dokument();
    if (!doc || !doc->GetHaus().istInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, u"CDimPage::OnInitDialog(Haus)");
    if (!doc->GetTarif().istInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, u"CDimPage::OnInitDialog(Tarif)");
    if (!ErsteQuelle() || !ErsteQuelle()->IstInitialisiert())
        ThrowFehler(txt::ObjectNotInitialized, u"CDimPage::OnInitDialog(WQuelle)");

    auto* modi = item<QComboBox>(IDC_BETRIEBSWEISE);
    for (unsigned int text : {txt::MonoenergeticParallel, txt::Monovalent, txt::BivalentParallel,
                              txt::MonoenergeticAlternative, txt::BivalentAlternative})
        modi->addItem(CTsmString::languageText(text));
    for (unsigned int n = 1; n <= 10; ++n)
        item<QComboBox>(IDC_ANZAHL)->addItem(QString::number(n));
    auto* sonden = item<QComboBox>(IDC_SONDEN);
    for (unsigned int n = 1; n <= 20; ++n)
        sonden->addItem(QString::number(n));
    for (unsigned int n = 30; n <= 100; n += 10)
        sonden->addItem(QString::number(n));
    item<QComboBox>(IDC_SONDENROHR)->addItems(Rohrdurchmesser());
    item<QComboBox>(IDC_KOLLROHR)->addItems(Rohrdurchmesser());

    CTsmStringArray namen;
    if (CKorvexApp* app = GetApp())
        app->GetWPumpenListe(namen, 1);
    else
        CTsmdatenProvider::get().getListe(namen, LIST_WPUMPEN, 1, nullptr, 1);
    m_kandidaten.clear();
    for (int i = 0; i < namen.GetSize(); ++i)
        m_kandidaten << namen.GetAt(i);

    for (unsigned int n :
         {IDC_SONDE, 1249, IDC_TIEFE, 1246, IDC_SONDEN, IDC_SONDEN_WORT, 1253, IDC_SONDENROHR, 1255})
        m_sondeFelder.AddEnableID(n);
    for (unsigned int n : {IDC_KOLLEKTOR, 1248, IDC_LAENGE, 1247, IDC_KOLLROHR, 1244, 1242, IDC_FLAECHE})
        m_kollektorFelder.AddEnableID(n);
    for (unsigned int n : {IDC_VOLSTROM_TEXT, IDC_VOLSTROM}) {
        m_volStromFelder.AddEnableID(n);
        m_volStromFelder.AddShowID(n);
        m_alleFelder.AddShowID(n);
    }
    for (unsigned int n : {IDC_SONDE,
                           1249,
                           IDC_TIEFE,
                           1246,
                           IDC_SONDEN,
                           IDC_SONDEN_WORT,
                           1253,
                           IDC_SONDENROHR,
                           1255,
                           IDC_KOLLEKTOR,
                           1248,
                           IDC_LAENGE,
                           1247,
                           IDC_KOLLROHR,
                           1244,
                           1242,
                           IDC_FLAECHE,
                           IDC_SPEZIALSONDE,
                           IDC_VOLSTROM_TEXT,
                           IDC_VOLSTROM})
        m_alleFelder.AddEnableID(n);
    for (CEnablerDisabler* gruppe : {&m_sondeFelder, &m_kollektorFelder, &m_volStromFelder, &m_alleFelder})
        gruppe->SetDialog(this);

    m_nBetriebsweise = 1;
    m_nAnzahlIdx = 0;
    SetMinDimPunktTemp();
    m_nDimPunkt = m_nMinDimPunkt;
    m_strSondenRohr = Option(OPT_RDV);

    PruefeDimPunkt();
    ZeigeDimPunkt();
    ResetDimAnzeige();
    UpdateQuellenFelder();
    UpdateSaveButton();
    ShowSheetButtons(fw::ID_HELP);
    static const SeitenText texte[] = {
        {1821, txt::DimModeNumberDesignPoint, true},
        {1823, txt::DimNumber, false},
        {IDC_DIMPUNKT_TEXT, txt::DesignPointTemperature, false},
        {IDC_DIMPUNKT_VORGEBEN, txt::SetBivalentTempAndHeatPump, false},
        {1825, txt::SuitableHeatPumps, true},
        {IDC_SOLE, txt::KindBrineWater, false},
        {IDC_LUFT, txt::KindAirWater, false},
        {IDC_WASSER, txt::KindWaterWater, false},
        {IDC_DIREKT, txt::KindDirectEvaporation, false},
        {1826, txt::SelectedHeatPump, true},
        {IDC_VOLSTROM_TEXT, txt::RecommendedFlow, false},
        {1827, txt::HeatSourceVariants, true},
        {IDC_SONDE, txt::VerticalGroundProbe, false},
        {IDC_KOLLEKTOR, txt::HorizontalGroundCollector, false},
        {IDC_SPEZIALSONDE, txt::SpecialGroundProbe, false},
        {1249, txt::DepthPerProbe, false},
        {1246, txt::DimWith, false},
        {1253, txt::WithProbeTubeDiameter, false},
        {1255, txt::DimProbeMm, false},
        {1248, txt::TotalLengthM, false},
        {1247, txt::WithTubeDiameter, false},
        {1244, txt::DimMm, false},
        {1242, txt::TotalAreaM2, false},
        {IDC_HINWEIS1, txt::DesignValuesAreProposals, false},
        {IDC_HINWEIS2, txt::SourceDesignedForHeatPump, false},
        {fw::IDOK, txt::Ok, false},
        {fw::IDCANCEL, txt::Cancel, false},
        {fw::ID_HELP, txt::Help, false},
    };
    SetzeTexte(this, texte);
    Zeige();
    ZeigeSondenWort();
    return true;
}

void CDimPage::Zeige()
{
    UpdateData(false);
    // The page says that the source is designed only once it is.
    showItem(IDC_HINWEIS2, m_bQuelleAusgelegt);
}

// --- activation and the wizard's buttons ---------------------------------------------------------

bool CDimPage::OnSetActive()
{
    if (!CKvxDatenPage::OnSetActive())
        return false;
    if (fw::PropertySheet* wizard = sheet(); wizard && wizard->IsWizardMode()) {
        constexpr unsigned knoepfe = fw::PropertySheet::PSWIZB_BACK | fw::PropertySheet::PSWIZB_FINISH;
        wizard->SetWizardButtons(knoepfe);
        // A page left just before may still set its buttons when the events are next processed:
        // this page's come after them while it is the active one.
        QPointer<CDimPage> seite(this);
        QTimer::singleShot(0, wizard, [wizard, seite] {
            fw::guard([wizard, seite] {
                if (seite && wizard->GetActivePage() == seite)
                    wizard->SetWizardButtons(knoepfe);
            });
        });
    }
    CKorvexDoc* doc = Dokument();
    CWQuelle2* quelle = ErsteQuelle();
    if (!doc || !quelle)
        return true;
    // User source temperatures belong to one source medium: only its kinds of heat pump are left.
    const bool userTemps = doc->IstUserQuellTemp(true);
    const int medium = quelle->getWert(DID_QuellMediumIdx).GetIntVal();
    enableItem(IDC_SOLE, !userTemps || medium == 0 || medium == 1 || medium == 6);
    enableItem(IDC_LUFT, !userTemps || medium == 2);
    enableItem(IDC_WASSER, !userTemps || medium == 3);
    enableItem(IDC_DIREKT, !userTemps || medium == 1);

    m_nBetriebsweise = quelle->getWert(DID_BetrWeiseIdx).GetIntVal();
    m_nDimPunkt = quelle->getWert(DID_DimPunktTemp).GetIntVal();
    SetMinDimPunktTemp();
    ZeigeDimPunkt();

    CTsmString rohr;
    rohr.Format(txt::FormatWhole, quelle->getWert(DID_RohrAussen).GetFloatVal());
    m_strSondenRohr = item<QComboBox>(IDC_SONDENROHR)->findText(rohr, Qt::MatchExactly) >= 0
                          ? QString(rohr)
                          : QString(Option(OPT_RDV));
    Zeige();
    return true;
}

bool CDimPage::OnKillActive()
{
    if (fw::PropertySheet* wizard = sheet(); wizard && wizard->IsWizardMode())
        wizard->SetWizardButtons(fw::PropertySheet::PSWIZB_BACK | fw::PropertySheet::PSWIZB_NEXT);
    return CKvxDatenPage::OnKillActive();
}

int CDimPage::OnWizardBack()
{
    ResetAuswahl();
    Zeige();
    // Back leaves the page without handing anything over.
    return fw::PropertyPage::OnWizardBack();
}

bool CDimPage::OnWizardFinish()
{
    OnOK();
    if (m_bAusstehend)
        return false;
    try {
        if (CKorvexDoc* doc = Dokument())
            doc->SaveProjektDaten();
    } catch (const fw::UserException&) {
        return false;
    }
    return fw::PropertyPage::OnWizardFinish();
}

// --- design point --------------------------------------------------------------------------------

CKorvexDoc* CDimPage::Dokument() const
{
    if (m_pDoc)
        return m_pDoc;
    return m_pSheet && m_pSheet->HatDokument() ? m_pSheet->GetDokument() : nullptr;
}

CWQuelle2* CDimPage::ErsteQuelle() const
{
    CKorvexDoc* doc = Dokument();
    return doc ? doc->QuelleOderNull(true) : nullptr;
}

unsigned int CDimPage::WPAnzahl() const
{
    return m_nAnzahlIdx >= 0 ? static_cast<unsigned int>(m_nAnzahlIdx) + 1u : 1u;
}

void CDimPage::HoleDimDaten(int t, float& quellTemp, float& vorlaufTemp, float& leistung, bool nurVorlauf)
{
    CKorvexDoc* doc = Dokument();
    if (!doc)
        ThrowFehler(txt::ObjectNotInitialized, u"CDimPage::HoleDimDaten");
    const SDimBetriebsweise b = DimBetriebsweise(m_nBetriebsweise);
    doc->GetDimDaten(getIdxQME(m_nWPArt), t, b.parallel, b.alternativ, static_cast<int>(WPAnzahl()),
                     &quellTemp, &vorlaufTemp, &leistung, nurVorlauf, ErsteQuelle(), nullptr, false);
}

void CDimPage::HoleAuslegungsDaten(float& quellTemp, float& vorlaufTemp, float& leistung)
{
    const SDimBetriebsweise b = DimBetriebsweise(m_nBetriebsweise);
    const int t = b.monoEnergetisch || b.bivalent
                      ? m_nDimPunkt
                      : DimGanzzahl(Dokument()->GetHaus().GetNormAussenTemp().GetFloatVal());
    HoleDimDaten(t, quellTemp, vorlaufTemp, leistung, false);
}

void CDimPage::SetMinDimPunktTemp()
{
    fw::WaitCursor warten;
    m_nMinDimPunkt = DimGanzzahl(Dokument()->GetHaus().GetNormAussenTemp().GetFloatVal());
    if (DimBetriebsweise(m_nBetriebsweise).monovalent) {
        m_nDimPunkt = m_nMinDimPunkt;
        return;
    }
    if (m_nWPArt < 0)
        return;
    bool gefunden = false;
    m_nMinDimPunkt = DimMinDimPunkt(
        m_nMinDimPunkt,
        [this](int t) {
            float quellTemp = 0.0f, vorlauf = 0.0f, leistung = 0.0f;
            HoleDimDaten(t, quellTemp, vorlauf, leistung, true);
            return vorlauf;
        },
        gefunden);
    if (!gefunden)
        MsgBox(txt::TemperaturesTooHighForMode, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    if (m_nDimPunkt < m_nMinDimPunkt)
        m_nDimPunkt = m_nMinDimPunkt;
}

bool CDimPage::PruefeDimPunkt()
{
    const SDimBetriebsweise b = DimBetriebsweise(m_nBetriebsweise);
    if (!b.monoEnergetisch && !b.bivalent)
        return true;
    switch (DimPruefeDimPunkt(m_nDimPunkt, m_nMinDimPunkt)) {
    case EDimPunkt::UnterMinimum:
        MeldungText(txt::BivalentTempAtLeastMin, txt::Design, m_nMinDimPunkt);
        ResetDimAnzeige();
        m_nDimPunkt = m_nMinDimPunkt;
        return false;
    case EDimPunkt::UeberMaximum:
        MeldungText(txt::MaxBivalentTemp, txt::Design, kDimPunktMax);
        ResetDimAnzeige();
        m_nDimPunkt = kDimPunktMax;
        return false;
    case EDimPunkt::Gut:
        break;
    }
    return true;
}

void CDimPage::ZeigeDimPunkt()
{
    const bool zeigen = !DimBetriebsweise(m_nBetriebsweise).monovalent;
    for (int id : {IDC_DIMPUNKT_TEXT, IDC_DIMPUNKT, IDC_DIMPUNKT_VORGEBEN})
        showItem(id, zeigen);
}

// --- handlers --------------------------------------------------------------------------------------

void CDimPage::OnSelchangeBetriebsweise()
{
    try {
        WechsleBetriebsweise();
    } catch (const fw::UserException&) {
    }
    Zeige();
}

void CDimPage::WechsleBetriebsweise()
{
    if (!UpdateData(true))
        return;
    const SDimBetriebsweise b = DimBetriebsweise(m_nBetriebsweise);
    if ((b.monoEnergetisch || b.bivalent) &&
        !IstOrtGesetzt(Dokument()->GetHaus().getWert(DID_Wetterort).GetStringVal())) {
        Meldung(txt::NoWeatherDataGiven, txt::BuildingData);
        m_nBetriebsweise = 1;
    }
    ResetAuswahl();
    m_nAnzahlIdx = 0;
    SetMinDimPunktTemp();
    ZeigeDimPunkt();
}

void CDimPage::OnSelendokWPAnzahl()
{
    m_nAnzahlVorher = m_nAnzahlIdx;
    if (!UpdateData(true))
        return;
    if (m_nWPArt < 0)
        return;
    try {
        SetMinDimPunktTemp();
        if (!PruefeDimPunkt()) {
            m_nAnzahlIdx = m_nAnzahlVorher;
        } else {
            FillPageDaten(false);
            UpdateQuellenFelder();
        }
    } catch (const fw::UserException&) {
    }
    Zeige();
}

void CDimPage::OnKillfocusDimPunkt()
{
    if (!UpdateData(true))
        return;
    if (!PruefeDimPunkt())
        Zeige();
}

void CDimPage::OnSetfocusDimPunkt()
{
    if (m_nWPArt < 0 && m_nVarianteIdx < 0 && m_strWPumpe.isEmpty())
        return;
    ResetAuswahl();
    Zeige();
}

void CDimPage::OnDimPunktVorgeben()
{
    if (!UpdateData(true))
        return;
    const SDimBetriebsweise b = DimBetriebsweise(m_nBetriebsweise);
    CDlgCalcDPT dialog(Dokument(), m_nMinDimPunkt, b.parallel, b.alternativ, WPAnzahl(), m_nWPArt, this);
    if (dialog.DoModal() == CDlgCalcDPT::IDC_UEBERNEHMEN) {
        ResetAuswahl();
        m_nDimPunkt = dialog.Ergebnis();
        PruefeDimPunkt();
    }
    Zeige();
}

void CDimPage::OnWPArtGewaehlt()
{
    if (UpdateData(true)) {
        try {
            if (PruefeDimPunkt()) {
                const bool direkt = m_nWPArt == 3;
                m_strKollRohr = direkt ? kRohrDirekt : QString(Option(OPT_RDF));
                m_strSondenRohr = direkt ? kRohrDirekt : QString(Option(OPT_RDV));
                Zeige();
                FillPageDaten(false);
                UpdateQuellenFelder();
            }
        } catch (const fw::UserException&) {
        }
    }
    Zeige();
}

void CDimPage::OnSelchangeWPumpe()
{
    if (!UpdateData(true))
        return;
    m_bModified = true;
    UpdateSaveButton();
    try {
        BerechneQuellenBedarf();
        WaehleSondenAnzahl();
    } catch (const fw::UserException&) {
    }
    Zeige();
}

void CDimPage::OnAbsorberChanged()
{
    if (!UpdateData(true))
        return;
    try {
        switch (m_nVarianteIdx) {
        case 0:
            m_nVariante = 0;
            break;
        case 1:
            m_nVariante = 1;
            break;
        case 2:
            m_nVariante = 6;
            break;
        default:
            ThrowFehler(txt::SwitchWrong, u"CDimPage::OnAbsorberChanged");
        }
        PruefeBodenTiefe();
    } catch (const fw::UserException&) {
    }
}

void CDimPage::OnSelendokSondenAnzahl()
{
    const QString vorher = m_strSondenAnzahl;
    if (!UpdateData(true))
        return;
    unsigned int anzahl = 0;
    if (!LiesSondenAnzahl(anzahl)) {
        m_strSondenAnzahl = vorher;
        Zeige();
        return;
    }
    m_nTiefe = DimTiefeJeSonde(m_fSondenLaenge, anzahl);
    const int grenze = Bohrgrenze();
    if (static_cast<int64_t>(m_nTiefe) > grenze)
        MeldungText(txt::DrillDepthDeeperThan, txt::ProductName,
                    static_cast<unsigned int>(std::max(grenze, 0)));
    try {
        PruefeBodenTiefe();
    } catch (const fw::UserException&) {
    }
    Zeige();
}

void CDimPage::OnSelendokKollRohr()
{
    if (!UpdateData(true))
        return;
    try {
        BerechneKollektorLaenge();
    } catch (const fw::UserException&) {
    }
    Zeige();
}

void CDimPage::ZeigeSondenWort()
{
    const bool eine = itemText(IDC_SONDEN).trimmed() == u"1";
    CTsmString::setItemText(this, IDC_SONDEN_WORT, eine ? txt::DimProbe : txt::DimProbes);
}

bool CDimPage::LiesSondenAnzahl(unsigned int& anzahl)
{
    fw::DataExchange dx(*this, true);
    uint32_t wert = 0;
    try {
        fw::ddxText(dx, IDC_SONDEN, wert);
        // No probe field without a probe, also when the field is disabled and so not read.
        if (wert < 1)
            dx.Fail(fw::frameworkText(fw::FrameworkText::ParseUInt));
    } catch (const fw::DataExchangeFailure&) {
        return false;
    }
    anzahl = wert;
    return true;
}

// --- the search ------------------------------------------------------------------------------------

void CDimPage::FillPageDaten(bool)
{
    if (!hasWindow())
        return;
    ResetDimAnzeige();
    float quellTemp = 0.0f, vorlauf = 0.0f, leistung = 0.0f;
    HoleAuslegungsDaten(quellTemp, vorlauf, leistung);
    CHaus2& haus = Dokument()->GetHaus();
    const float hausVorlauf = haus.getWert(DID_HeizVorlauf).GetFloatVal();
    const float hausRuecklauf = haus.getWert(DID_HeizRuecklauf).GetFloatVal();
    static constexpr unsigned int keine[] = {txt::NoSuitableBrineWater, txt::NoSuitableAirWater,
                                             txt::NoSuitableWaterWater, txt::NoSuitableDirectEvaporation};
    if (m_nWPArt < 0 || m_nWPArt > 3)
        ThrowFehler(txt::SwitchWrong, u"CDimPage::FillPageDaten");
    if (!SucheGeeigneteWPumpen(leistung, vorlauf, quellTemp, hausRuecklauf, hausVorlauf))
        Meldung(keine[m_nWPArt], txt::Design);
    CTsmString text;
    text.Format(txt::DimTotalOutput, leistung, vorlauf, quellTemp);
    m_strDimDaten = text;
    auto* liste = item<QListWidget>(IDC_WPUMPEN);
    if (liste->count() > 0)
        m_strWPumpe = liste->item(0)->text();
    Zeige();
    if (!m_strWPumpe.isEmpty())
        OnSelchangeWPumpe();
}

bool CDimPage::SucheGeeigneteWPumpen(float leistung, float vorlauf, float quellTemp, float ruecklauf,
                                     float hausVorlauf)
{
    CHaus2& haus = Dokument()->GetHaus();
    const bool ohneHeizbedarf = haus.getWert(DID_NormwaermeBedarf).GetFloatVal() < 0.1f;
    const SDimBetriebsweise b = DimBetriebsweise(m_nBetriebsweise);
    std::vector<SDimWPTreffer> treffer;
    bool fertig = false;
    {
        CDlgProgress fortschritt(0, static_cast<int>(m_kandidaten.size()), 1,
                                 CTsmString::languageText(txt::CheckingHeatPumps));
        fortschritt.CreateModeless(true, this);
        // The bar steps for every heat pump; the events wait at most a few milliseconds, so that
        // a library of thousands of heat pumps is not searched at the pace of the event loop.
        QElapsedTimer gepumpt;
        fertig = DimSucheWPumpen(
            m_kandidaten,
            [&fortschritt, &gepumpt] {
                fortschritt.StepIt();
                if (!gepumpt.isValid() || gepumpt.hasExpired(kPumpAbstandMs)) {
                    fortschritt.PumpMessages();
                    gepumpt.start();
                }
                return !fortschritt.m_bCancelled;
            },
            [&](const QString& name, float& heizLeistung) {
                return CWPumpe2::PasstZuDimDaten(
                    CTsmString(name), heizLeistung, m_nWPArt, 0, static_cast<float>(m_nDimPunkt),
                    ohneHeizbedarf, m_nBetriebsweise, b.vollParallel, static_cast<float>(m_nMinDimPunkt),
                    quellTemp, hausVorlauf, vorlauf, ruecklauf, leistung, 0.0f, 0.0f, false);
            },
            treffer);
        fortschritt.CloseDialog();
    }
    if (!fertig)
        return false;
    fw::WaitCursor warten;
    QStringList namen = DimWPFamilien(treffer);
    DimSortiereWPumpen(namen);
    item<QListWidget>(IDC_WPUMPEN)->addItems(namen);
    m_fErforderlich = leistung;
    return !treffer.empty();
}

// --- the source for the selected heat pump ----------------------------------------------------------

void CDimPage::BerechneQuellenBedarf()
{
    fw::WaitCursor warten;
    m_bQuelleAusgelegt = false;
    CKorvexDoc* doc = Dokument();
    m_strWPName = m_strWPumpe;
    CWPumpe2 wp;
    CTsmdatenProvider::get().fill(wp, CTsmString(m_strWPumpe));
    wp.SetAnzahl(WPAnzahl());
    m_fVolStrom = static_cast<float>(WPAnzahl()) * wp.getWert(DID_VolStromSole).GetFloatVal();

    const int typ = wp.getWert(DID_MedienTyp).GetIntVal();
    switch (typ) {
    case 0:
        m_strWPTyp = CTsmString::languageText(txt::BrineWater);
        break;
    case 1:
        m_strWPTyp = CTsmString::languageText(txt::AirWater);
        return;
    case 2:
        m_strWPTyp = CTsmString::languageText(txt::WaterWater);
        return;
    case 3:
        m_strWPTyp = CTsmString::languageText(txt::DirectEvaporation);
        break;
    default:
        MeldungText(txt::HeatPumpTypeUnknown, txt::Design, QString(m_strWPumpe));
        try {
            ThrowFehler(txt::DesignNotPossible);
        } catch (const fw::UserException&) {
            m_strWPName = CTsmString::languageText(txt::DesignNotPossible);
            m_strWPTyp.clear();
            m_nTiefe = 0;
            m_nLaenge = 0;
            m_fVolStrom = 0.0f;
        }
        return;
    }
    const bool direkt = typ == 3;

    float quellTemp = 0.0f, vorlauf = 0.0f, leistung = 0.0f;
    HoleAuslegungsDaten(quellTemp, vorlauf, leistung);
    CHaus2& haus = doc->GetHaus();
    vorlauf = std::min(vorlauf, haus.GetAuslegungVorlauf());
    const float ruecklauf = haus.GetAuslegungRuecklauf();

    if (m_strKollRohr.isEmpty())
        m_strKollRohr = direkt ? kRohrDirekt : QString(Option(OPT_RDF));
    if (m_strSondenRohr.isEmpty())
        m_strSondenRohr = direkt ? kRohrDirekt : QString(Option(OPT_RDV));

    const CTsmString klimaort = haus.getWert(DID_Klimaort).GetStringVal();
    const CTsmString land = CTsmdatenProvider::get().getLandKuerzel(klimaort);
    const int grenze = Bohrgrenze();
    CWQuelle2* quelle = ErsteQuelle();
    if (!quelle)
        ThrowFehler(txt::ObjectNotInitialized, u"CDimPage::BerechneQuellenBedarf");

    // Vertical probes: the probe length the source needs, one probe at first.
    float q = 0.0f, e = 0.0f, eins = 0.0f, laenge = 0.0f;
    quelle->SetActiveDimData(0, m_nBetriebsweise, m_nDimPunkt,
                             static_cast<unsigned int>(std::max(grenze, 0)));
    doc->CirkaKaelteLeistungen(&q, &e, &wp, vorlauf, ruecklauf, vorlauf, quellTemp, quelle, leistung, false,
                               klimaort);
    quelle->DimensioniereWQuelle(0, q, e, m_strSondenRohr.toFloat(), direkt, land, eins, laenge);
    m_fSondenLaenge = laenge;
    m_nTiefe = DimSondenTiefe(laenge);
    m_strSondenAnzahl = QStringLiteral("1");

    // The horizontal collector: its area and pipe length.
    float flaeche = 0.0f, rohrLaenge = 0.0f;
    quelle->SetActiveDimData(1, m_nBetriebsweise, m_nDimPunkt, 0);
    doc->CirkaKaelteLeistungen(&q, &e, &wp, vorlauf, ruecklauf, vorlauf, quellTemp, quelle, leistung, false,
                               klimaort);
    quelle->DimensioniereWQuelle(1, q, e, m_strKollRohr.toFloat(), direkt, land, flaeche, rohrLaenge);
    m_nFlaeche = DimPlusEins(flaeche);
    m_nLaenge = DimPlusEins(rohrLaenge);
    m_bQuelleAusgelegt = true;
}

void CDimPage::WaehleSondenAnzahl()
{
    if (m_nWPArt != 0 && m_nWPArt != 3)
        return;
    const int grenze = Bohrgrenze();
    const SDimSonden sonden = DimSondenAnzahl(m_nTiefe, grenze);
    m_nTiefe = sonden.tiefe;
    CTsmString anzahl;
    anzahl.Format(txt::FormatUInt, sonden.anzahl);
    m_strSondenAnzahl = anzahl;
    if (static_cast<int64_t>(m_nTiefe) > grenze)
        MeldungText(txt::DrillDepthDeeperThan, txt::ProductName,
                    static_cast<unsigned int>(std::max(grenze, 0)));
    PruefeBodenTiefe();
}

void CDimPage::PruefeBodenTiefe()
{
    CWQuelle2* quelle = ErsteQuelle();
    if (m_nVariante == 0 && quelle && m_nTiefe > quelle->GetBodenTiefe())
        Meldung(txt::SoilLayersNotUp, txt::ProductName);
}

void CDimPage::BerechneKollektorLaenge()
{
    const int verlegung = m_nWPArt == 3 ? 1 : 0;
    const double laenge =
        GetRohrLaenge(static_cast<float>(m_nFlaeche), static_cast<float>(Ganzzahl(m_strKollRohr)), verlegung);
    m_nLaenge = DimPlusEins(static_cast<float>(laenge));
}

// --- showing the results ---------------------------------------------------------------------------

void CDimPage::ResetAuswahl()
{
    m_nWPArt = -1;
    m_nVarianteIdx = -1;
    m_nVariante = -1;
    ResetDimAnzeige();
}

void CDimPage::ResetDimAnzeige()
{
    m_strWPumpe.clear();
    m_strWPName.clear();
    m_strWPTyp.clear();
    m_strDimDaten.clear();
    m_strSondenRohr.clear();
    m_strKollRohr.clear();
    m_fSondenLaenge = 0.0f;
    m_nTiefe = 0;
    m_nLaenge = 0;
    m_nFlaeche = 0;
    m_fVolStrom = 0.0f;
    m_bQuelleAusgelegt = false;
    if (!hasWindow())
        return;
    {
        // Emptied by the page, the list reports no selection of the user's (which would read the
        // kind just cleared back from its buttons and size the source for no heat pump).
        const QSignalBlocker still(item<QListWidget>(IDC_WPUMPEN));
        item<QListWidget>(IDC_WPUMPEN)->clear();
    }
    m_alleFelder.Enable(false);
    m_alleFelder.Show(true);
}

void CDimPage::UpdateQuellenFelder()
{
    const bool gewaehlt = !m_strWPumpe.isEmpty();
    CWQuelle2* quelle = ErsteQuelle();
    CTsmString boden1, boden2;
    if (quelle) {
        boden1 = quelle->getWert(DID_Boden1).GetStringVal();
        boden2 = quelle->getWert(DID_Boden2).GetStringVal();
    }
    // Soils rated by their extraction per metre or per square metre suit one variant only.
    const bool spezial = WQIstFlaechenBodenklasse(boden1) || WQIstSondenBodenklasse(boden1) ||
                         WQIstFlaechenBodenklasse(boden2) || WQIstSondenBodenklasse(boden2);
    switch (m_nWPArt) {
    case 0:
    case 3:
        m_sondeFelder.Enable(gewaehlt && !WQIstFlaechenBodenklasse(boden1));
        m_kollektorFelder.Enable(gewaehlt && !spezial);
        m_volStromFelder.Enable(gewaehlt);
        // Direct evaporation has no brine to pump.
        m_volStromFelder.Show(m_nWPArt == 0);
        break;
    case 1:
    case 2:
        m_volStromFelder.Enable(gewaehlt);
        break;
    default:
        break;
    }
}

// --- the hand-over -------------------------------------------------------------------------------

void CDimPage::OnOK()
{
    const QString sondenVorher = m_strSondenAnzahl;
    if (!UpdateData(true))
        return;
    try {
        if (m_nAnzahlIdx < 0) {
            Meldung(txt::SelectNumberOfHeatPumps, txt::Design);
            return;
        }
        if (m_strWPumpe.isEmpty()) {
            Meldung(txt::SelectHeatPumpFirst, txt::Design);
            return;
        }
        CKorvexDoc* doc = Dokument();
        CHaus2& haus = doc->GetHaus();
        const SDimBetriebsweise b = DimBetriebsweise(m_nBetriebsweise);
        const int ww = haus.getWert(DID_WWmitWP).GetIntVal();
        const bool ohneHeizung = haus.getWert(DID_NormwaermeBedarf).GetFloatVal() < 0.1f;
        if ((ww == 3 && !b.bivalent) ||
            (ohneHeizung && (ww == 0 || ww == 2 || ww == 3 || (ww == 1 && !b.monovalent)))) {
            Meldung(txt::ModeIncompatibleWithHotWater, txt::Design);
            return;
        }
        switch (m_nWPArt) {
        case 0:
        case 3:
            if (m_nVarianteIdx < 0) {
                Meldung(txt::SelectCollectorVariant, txt::Design);
                return;
            }
            m_nVariante = m_nVarianteIdx == 0 ? 0 : (m_nVarianteIdx == 1 ? 1 : 6);
            break;
        case 1:
            m_nVariante = 2;
            break;
        case 2:
            m_nVariante = 3;
            break;
        default:
            Meldung(txt::SelectHeatPumpTypeFirst, txt::Design);
            return;
        }
        SQuellenMasse masse;
        if (m_nVariante == 0) {
            // A probe field of no probe would be stored as one that cannot work.
            if (!LiesSondenAnzahl(masse.anzahl)) {
                m_strSondenAnzahl = sondenVorher;
                return;
            }
        } else {
            masse.anzahl = Ganzzahl(m_strSondenAnzahl);
        }
        CAuswertManager::SetAlleUngueltig();
        const QString rohr =
            m_nVariante == 0 ? m_strSondenRohr : (m_nVariante == 6 ? kRohrSpezialsonde : m_strKollRohr);
        masse.sondenLaenge = m_nTiefe;
        masse.rohrAussen = static_cast<float>(Ganzzahl(rohr));
        masse.flaeche = m_nFlaeche;
        masse.kollektorLaenge = m_nLaenge;
        doc->BroadcastDimDaten(m_fErforderlich, CTsmString(m_strWPumpe), WPAnzahl(), m_nVariante, masse,
                               m_nBetriebsweise, m_nDimPunkt, 0, -1, true);
        m_bAusstehend = false;
    } catch (const fw::UserException&) {
        // Shown where it arose; the result was not taken, so the page still waits to hand it over.
    } catch (const std::exception&) {
        FehlerMsg(txt::ErrorFinishingDesign);
    }
}
