/*
 * Edits the general options through members that mirror the stored values: LiesOptionen fills
 * them, DoDataExchange moves them to and from the controls, and OnApply writes them back and then
 * announces the change to the application. Each program path exists twice, as the full value that
 * is stored and as a shortened text for its edit. LiesWarnungen is a separate part of the reading
 * so that the reset button can reload its group alone. Options without a usable control are still
 * read and written back, so that Apply keeps them.
 */
#include "optspage1.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <framework/dataexchange.h>
#include <framework/fieldrange.h>
#include <framework/propertysheet.h>
#include <framework/ui.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The tube diameters in mm that the dimensioning page offers.
const char16_t* const kRohrDurchmesser[] = {u"12", u"15", u"20", u"25", u"32", u"40"};

// The ranges of the limits and the factor and the labels that name them. The drilling depth stays
// within what a probe may have, so that no design proposes a probe its page refuses; a year has
// 8760 hours.
constexpr fw::FieldRange kBereiche[] = {
    {COptsPage1::IDC_GRENZE_ERDT, 0.0, 50.0, 2072, 0, 2076},
    {COptsPage1::IDC_GRENZE_EINT, 0.0, 100.0, 2073, 0, 2077},
    {COptsPage1::IDC_GRENZE_BT, 1.0, CWQuelle2::kMaxSondenTiefe, 2074, 0, 2078},
    {COptsPage1::IDC_LAUFZEIT, 0.0, 8760.0, 2075, 0, 2079},
    {COptsPage1::IDC_PEFAKTOR, 1.0, 5.0, COptsPage1::IDC_PEFAKTOR_TEXT},
};
} // namespace

COptsPage1::COptsPage1() : COptsPage(IDD, txt::OptionsGeneral, QStringLiteral("opts1")) {}

// Both the visibility in OnInitDialog and the exchange in DoDataExchange ask this method, so the
// factor is checked exactly when it can be seen.
bool COptsPage1::MitPEFaktor() const
{
    // Only the German user works with the primary-energy factor.
    return GetApp()->GetUserLangID() == USERLANG_DEUTSCHLAND;
}

void COptsPage1::BuildControls()
{
    setFieldRanges(kBereiche);
    auto* page = new QVBoxLayout(this);

    auto* programm = new QGridLayout;
    programm->addWidget(addLabel(2066), 0, 0, 1, 2);
    QLineEdit* pfad = addEdit(IDC_RECHENPROGRAMM);
    pfad->setMinimumWidth(320);
    programm->addWidget(pfad, 1, 0);
    programm->addWidget(addButton(IDC_DURCHSUCHEN), 1, 1);
    // The solar-simulation program is never started: its row stays hidden.
    programm->addWidget(addLabel(2068), 2, 0, 1, 2);
    // Although hidden, this edit must exist: LiesOptionen shortens the path for it and
    // DoDataExchange exchanges its text.
    QLineEdit* solar = addEdit(1063);
    solar->setMinimumWidth(320);
    programm->addWidget(solar, 3, 0);
    programm->addWidget(addButton(1016), 3, 1);
    programm->setColumnStretch(0, 1);
    page->addLayout(programm);
    for (int id : {2068, 1063, 1016})
        showItem(id, false);

    QCheckBox* euro = addCheckBox(1257);
    // The currency box only displays its option; the user cannot switch it, and OnApply writes
    // back the value that was read, as 0 or 1.
    euro->setEnabled(false);
    page->addWidget(euro);

    QGroupBox* warnungen = addGroupBox(2069);
    auto* warnLayout = new QVBoxLayout(warnungen);
    for (int id : {IDC_WARN_QTEMP, IDC_WARN_VORLAUF, IDC_WARN_DVUNDSP, IDC_WARN_STUSOLAR})
        warnLayout->addWidget(addCheckBox(id));
    page->addWidget(warnungen);

    QGroupBox* grenzen = addGroupBox(2071);
    auto* grenzLayout = new QGridLayout(grenzen);
    // Each row ties a caption, an edit and a unit by id. The same ids stand in kBereiche and
    // SetzeTexte, and a further limit also needs its lines in DoDataExchange, LiesWarnungen,
    // OnApply and the reset list, or it would be shown without being loaded, stored or reset.
    const struct {
        int label, edit, unit;
    } zeilen[] = {{2072, IDC_GRENZE_ERDT, 2076},
                  {2073, IDC_GRENZE_EINT, 2077},
                  {2074, IDC_GRENZE_BT, 2078},
                  {2075, IDC_LAUFZEIT, 2079}};
    int row = 0;
    for (const auto& z : zeilen) {
        grenzLayout->addWidget(addLabel(z.label), row, 0);
        QLineEdit* edit = addEdit(z.edit);
        edit->setFixedWidth(80);
        grenzLayout->addWidget(edit, row, 1);
        grenzLayout->addWidget(addLabel(z.unit), row, 2);
        ++row;
    }
    grenzLayout->setColumnStretch(0, 1);
    page->addWidget(grenzen);

    auto* faktor = new QHBoxLayout;
    faktor->addWidget(addLabel(IDC_PEFAKTOR_TEXT), 1);
    // The factor is a fraction, so it gets a float edit with two decimals, while the limits above
    // are whole numbers in plain edits.
    auto* pe = add(IDC_PEFAKTOR, new CFloatEdit(this));
    pe->m_nDecimals = 2;
    pe->setFixedWidth(80);
    faktor->addWidget(pe);
    page->addLayout(faktor);

    // The tube diameters are no longer edited here; the lists stay hidden and keep the options.
    QGroupBox* rohre = addGroupBox(2444);
    auto* rohrLayout = new QGridLayout(rohre);
    rohrLayout->addWidget(addLabel(2080), 0, 0);
    rohrLayout->addWidget(addComboBox(1254), 0, 1);
    rohrLayout->addWidget(addLabel(2081), 1, 0);
    rohrLayout->addWidget(addComboBox(1243), 1, 1);
    // Filling an empty combo box makes Qt select its first entry, here 12. Index -1 undoes that,
    // so that 12 does not pass for a choice before the stored option is shown.
    for (int id : {1254, 1243}) {
        for (const char16_t* d : kRohrDurchmesser)
            item<QComboBox>(id)->addItem(QString::fromUtf16(d));
        item<QComboBox>(id)->setCurrentIndex(-1);
    }
    page->addWidget(rohre);
    rohre->hide();

    // The list names exactly the options that LiesWarnungen reads. The two must stay in step: an
    // option reset but not read again would keep its old value in the member, and the next Apply
    // would store it again.
    ZuruecksetzenKnopf(page, IDC_ZURUECKSETZEN,
                       {OPT_WarnQTemp1, OPT_WarnVorlauf1, OPT_WarnSTuSolar, OPT_WarnDVundSP, OPT_GrenzBT,
                        OPT_GrenzErdT, OPT_GrenzEinT, OPT_WPLaufzeit, OPT_PEFaktor, OPT_CAS, OPT_CAG,
                        OPT_CAO},
                       [this] { LiesWarnungen(); });
    page->addStretch(1);

    onClicked(IDC_DURCHSUCHEN, [this] {
        WaehleProgramm(txt::SelectCalculationProgram, IDC_RECHENPROGRAMM, m_strRoderaProg,
                       m_strRoderaAnzeige);
    });
    onClicked(1016, [this] {
        WaehleProgramm(txt::SelectSolarSimulationProgram, 1063, m_strPolysunProg, m_strPolysunAnzeige);
    });
}

bool COptsPage1::OnInitDialog()
{
    // The general page gives the whole sheet its help button.
    if (sheet())
        sheet()->SetShowHelp(true);
    // The primary-energy factor is kept for every user; only the German one sees it.
    showItem(IDC_PEFAKTOR_TEXT, MitPEFaktor());
    showItem(IDC_PEFAKTOR, MitPEFaktor());
    return COptsPage::OnInitDialog();
}

void COptsPage1::LiesOptionen()
{
    COptionsManager* o = GetOptionsManager();
    o->GetStringOption(OPT_RoderaProg, m_strRoderaProg);
    o->GetStringOption(OPT_PolysunProg, m_strPolysunProg);
    // The edit goes along with the path because the shortened text is made for that control; the
    // full path stays in m_strRoderaProg.
    m_strRoderaAnzeige = KuerzePfad(m_strRoderaProg, GetDlgItem(IDC_RECHENPROGRAMM));
    m_strPolysunAnzeige = KuerzePfad(m_strPolysunProg, GetDlgItem(1063));
    m_nGeldInEuro = o->GetLongOption(OPT_GeldInEuro) != 0 ? 1 : 0;
    // These three have no control on the page. They are read so that OnApply writes back the
    // stored values and not the members' initial ones.
    o->GetLongOption(OPT_ExMode, m_nExMode);
    o->GetLongOption(OPT_AskDS, m_nAskDS);
    o->GetLongOption(OPT_AQT, m_nAQT);
    CTsmString text;
    o->GetStringOption(OPT_RDF, text);
    m_strRDF = text;
    o->GetStringOption(OPT_RDV, text);
    m_strRDV = text;
    LiesWarnungen();
}

// Runs on the first reading and after each reset, so it must leave alone what the reset does not
// cover: a program path chosen but not yet applied, for example, survives a reset.
void COptsPage1::LiesWarnungen()
{
    COptionsManager* o = GetOptionsManager();
    // Nonzero counts as on: a stored 3 becomes 1, which fits the check box and is what Apply then
    // stores.
    m_nWarnQTemp = o->GetLongOption(OPT_WarnQTemp1) != 0 ? 1 : 0;
    m_nWarnVorlauf = o->GetLongOption(OPT_WarnVorlauf1) != 0 ? 1 : 0;
    m_nWarnSTuSolar = o->GetLongOption(OPT_WarnSTuSolar) != 0 ? 1 : 0;
    m_nWarnDVundSP = o->GetLongOption(OPT_WarnDVundSP) != 0 ? 1 : 0;
    m_nGrenzBT = LiesUnsigned(OPT_GrenzBT);
    m_nGrenzErdT = LiesUnsigned(OPT_GrenzErdT);
    m_nGrenzEinT = LiesUnsigned(OPT_GrenzEinT);
    m_nLaufzeit = LiesUnsigned(OPT_WPLaufzeit);
    o->GetFloatOption(OPT_PEFaktor, m_fPEFaktor);
    o->GetFloatOption(OPT_CAS, m_fCAS);
    o->GetFloatOption(OPT_CAG, m_fCAG);
    o->GetFloatOption(OPT_CAO, m_fCAO);
}

void COptsPage1::SetzeTexte()
{
    CTsmString::setItemText(this, 2066, txt::HouseCalculationProgram);
    CTsmString::setItemText(this, IDC_DURCHSUCHEN, txt::Browse);
    CTsmString::setItemText(this, 1016, txt::Browse2);
    CTsmString::setItemText(this, 2069, txt::Warnings, true);
    CTsmString::setItemText(this, 1257, txt::AmountsEuro);
    CTsmString::setItemText(this, 2071, txt::Limits, true);
    CTsmString::setItemText(this, 2444, txt::TubeDiametersMm, true);
    CTsmString::setItemText(this, 2080, txt::Probe);
    CTsmString::setItemText(this, 2081, txt::Collector);
    CTsmString::setItemText(this, IDC_WARN_QTEMP, txt::WarnWhenSourceTemperature);
    CTsmString::setItemText(this, IDC_WARN_VORLAUF, txt::WarnWhenRequiredFlow);
    CTsmString::setItemText(this, IDC_WARN_DVUNDSP, txt::WarnDirectEvaporationBrine);
    CTsmString::setItemText(this, IDC_WARN_STUSOLAR, txt::WarnWhenBrineTemperature);
    CTsmString::setItemText(this, 2072, txt::WarningLimitGroundTemperature);
    CTsmString::setItemText(this, 2073, txt::WarningLimitSolarFeed);
    CTsmString::setItemText(this, 2074, txt::WarningLimitDrillingDepth);
    CTsmString::setItemText(this, 2075, txt::WarningLimitHeatPump);
    CTsmString::setItemText(this, 2076, txt::DegreesC);
    CTsmString::setItemText(this, 2077, txt::DegreesC2);
    CTsmString::setItemText(this, 2078, txt::Metres);
    CTsmString::setItemText(this, 2079, txt::HYear);
    CTsmString::setItemText(this, IDC_ZURUECKSETZEN, txt::ResetWarningsLimits);
    CTsmString::setItemText(this, IDC_PEFAKTOR_TEXT, txt::PrimaryEnergyFactor);
}

void COptsPage1::DoDataExchange(fw::DataExchange& dx)
{
    // The edits exchange only the shortened text. The full paths take no part, so a shortened path
    // cannot end up in the options.
    fw::ddxText(dx, IDC_RECHENPROGRAMM, m_strRoderaAnzeige);
    fw::ddxText(dx, 1063, m_strPolysunAnzeige);
    fw::ddxCheck(dx, 1257, m_nGeldInEuro);
    fw::ddxCheck(dx, IDC_WARN_QTEMP, m_nWarnQTemp);
    fw::ddxCheck(dx, IDC_WARN_VORLAUF, m_nWarnVorlauf);
    fw::ddxCheck(dx, IDC_WARN_DVUNDSP, m_nWarnDVundSP);
    fw::ddxCheck(dx, IDC_WARN_STUSOLAR, m_nWarnSTuSolar);
    fw::ddxText(dx, IDC_GRENZE_ERDT, m_nGrenzErdT);
    fw::ddxText(dx, IDC_GRENZE_EINT, m_nGrenzEinT);
    fw::ddxText(dx, IDC_GRENZE_BT, m_nGrenzBT);
    fw::ddxText(dx, IDC_LAUFZEIT, m_nLaufzeit);
    // A hidden factor is never checked: the user could not correct it.
    if (MitPEFaktor())
        fw::ddxText(dx, IDC_PEFAKTOR, m_fPEFaktor);
    // The user cannot choose in these hidden lists, so a list without a selection must not empty
    // the stored diameter.
    ddxListeOhneVerlust(dx, 1254, m_strRDV);
    ddxListeOhneVerlust(dx, 1243, m_strRDF);
}

void COptsPage1::WaehleProgramm(unsigned int titleId, int editId, CTsmString& path, QString& shown)
{
    // Typed values are fetched first, because the Anzeigen at the end writes the members over the
    // controls and would discard them. When the exchange fails, no dialog opens.
    if (!UpdateData(true))
        return;
    const QString chosen = WaehleProgrammDatei(titleId);
    if (chosen.isEmpty())
        return;
    path = chosen;
    shown = KuerzePfad(path, GetDlgItem(editId));
    // Called directly, because Anzeigen suppresses the change notice of the edit it fills.
    SetModified(true);
    Anzeigen();
}

bool COptsPage1::OnApply()
{
    // A failed exchange stops before the first option is written, so the page is not stored by
    // halves.
    if (!UpdateData(true))
        return false;
    COptionsManager* o = GetOptionsManager();
    o->SetOptionValue(OPT_RoderaProg, &m_strRoderaProg);
    o->SetOptionValue(OPT_PolysunProg, &m_strPolysunProg);
    o->SetLongOption(OPT_WarnQTemp1, m_nWarnQTemp);
    o->SetLongOption(OPT_WarnVorlauf1, m_nWarnVorlauf);
    o->SetLongOption(OPT_WarnSTuSolar, m_nWarnSTuSolar);
    o->SetLongOption(OPT_WarnDVundSP, m_nWarnDVundSP);
    o->SetLongOption(OPT_GeldInEuro, m_nGeldInEuro);
    SetzeUnsigned(OPT_GrenzBT, m_nGrenzBT);
    SetzeUnsigned(OPT_GrenzErdT, m_nGrenzErdT);
    SetzeUnsigned(OPT_GrenzEinT, m_nGrenzEinT);
    o->SetFloatOption(OPT_PEFaktor, m_fPEFaktor);
    o->SetLongOption(OPT_AskDS, m_nAskDS);
    o->SetLongOption(OPT_ExMode, m_nExMode);
    o->SetLongOption(OPT_AQT, m_nAQT);
    // SetOptionValue takes a pointer, so the converted texts need named objects that outlive the
    // calls.
    const CTsmString rdf(m_strRDF), rdv(m_strRDV);
    o->SetOptionValue(OPT_RDF, &rdf);
    o->SetOptionValue(OPT_RDV, &rdv);
    o->SetFloatOption(OPT_CAS, m_fCAS);
    o->SetFloatOption(OPT_CAG, m_fCAG);
    o->SetFloatOption(OPT_CAO, m_fCAO);
    SetzeUnsigned(OPT_WPLaufzeit, m_nLaufzeit);
    // Comes after the last option is set, so that whatever reads the options on this hint finds
    // the new values.
    GetApp()->UpdateAlleDaten(TUpdateHint::OptionenAllgemein);
    return COptsPage::OnApply();
}
