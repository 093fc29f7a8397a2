/*
 * Edits one heat source record: kind, circuit geometry, up to four ground layers, situation and
 * water temperature. Init fetches the record into m_werte, and FillPageDaten copies it to the
 * members and, once a window exists, to the controls. DoDataExchange moves the plain fields, while
 * the layer lists are read directly through SchichtTiefe and SchichtBoden. m_nArt decides which
 * ranges, fields and checks apply; after a change of depth or ground, TiefenKette has to run
 * before BodenRegeln. SaveModifiedData checks the input, writes it to m_werte and, outside the
 * wizard, hands it to the data provider.
 */
#include "wq1page.h"

#include "dlgqmedium.h"
#include "dlgqtemp.h"
#include "wq2page.h"
#include "wqregeln.h"
#include "wqtestdlg.h"

#include <app/controls/comboliste.h>
#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/masterdata/bodenartdlg.h>
#include <app/models/auswertmanager.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/updatehint.h>
#include <datalib/global.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/userexception.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <span>

namespace {

// The three colour components are equal, so the grey is the same whether the value is read as RGB
// or BGR.
constexpr fw::ColorRef kGrau = 0xC0C0C0;

bool IstSoleArt(int kind)
{
    return CWQuelle2::IstSoleQuelle(kind);
}

// The ranges of the numeric fields and the labels that name them, by what the page shows: a probe
// is a few hundred metres deep at most, a collector's pipes run longer; the assistant and the
// sources without brine circuits hide the geometry. A length or area below 1 has a message of its
// own in the save.
constexpr fw::FieldRange kBereicheSonde[] = {
    {CWQ1Page::IDC_KREISE, 0.0, 500.0, 1123, 1408},
    {CWQ1Page::IDC_LAENGE, 0.0, CWQuelle2::kMaxSondenTiefe, CWQ1Page::IDC_LAENGE_TEXT, 1408},
    {CWQ1Page::IDC_WASSERTEMP, 5.0, 30.0, 1674, 1673},
};
// The area is tested in this table only: for kind 0 the page hides the field and OnKreiseVerlassen
// works the area out from the circuits.
constexpr fw::FieldRange kBereicheKollektor[] = {
    {CWQ1Page::IDC_KREISE, 0.0, 500.0, 1123, 1408},
    {CWQ1Page::IDC_LAENGE, 0.0, 20000.0, CWQ1Page::IDC_LAENGE_TEXT, 1408},
    {CWQ1Page::IDC_FLAECHE, 0.0, 100000.0, 1251, 1408},
    {CWQ1Page::IDC_WASSERTEMP, 5.0, 30.0, 1674, 1673},
};
constexpr fw::FieldRange kBereicheOhneGeometrie[] = {
    {CWQ1Page::IDC_WASSERTEMP, 5.0, 30.0, 1674, 1673},
};

// The assistant outranks the kind: with assistent set, even kind 0 gets the water temperature
// range alone. Otherwise 0 and 6 take the probe's table, 1 and 4 the collector's, and the
// remaining kinds the short one. The spans point at constants with static storage, so they stay
// valid after the return.
std::span<const fw::FieldRange> Bereiche(int art, bool assistent)
{
    if (assistent)
        return kBereicheOhneGeometrie;
    switch (art) {
    case 0:
    case 6:
        return kBereicheSonde;
    case 1:
    case 4:
        return kBereicheKollektor;
    default:
        return kBereicheOhneGeometrie;
    }
}

} // namespace

// The four groups start without control numbers; OnInitDialog adds the numbers and ties the groups
// to the dialog, which has to happen before UpdateSpezMasze switches them.
CWQ1Page::CWQ1Page(bool ersteQuelle, bool wizard)
    : CWQDatenPage(IDD, wizard, ersteQuelle ? txt::HeatSourceData1 : txt::HeatSource3,
                   txt::SaveChangedHeatSource, ersteQuelle, QStringLiteral("datenwq1")),
      m_soleGruppe(kGrau, 0), m_lageGruppe(kGrau, 0), m_lageTexte(kGrau, 0), m_wasserGruppe(kGrau, 0)
{
}

// --- the page's slots --------------------------------------------------------------------------

void CWQ1Page::Init(const CTsmString& name, const CTsmString& caption, const CTsmString&)
{
    // May run before the window exists: FillPageDaten then stops after the members, and
    // OnInitDialog calls it again to fill the controls from the same m_werte.
    SetPageCaption(caption);
    m_werte = CTsmdatenProvider::get().getWerte(name);
    FillPageDaten(false);
}

CTsmString CWQ1Page::GetPageTitle()
{
    return CTsmString::languageText(txt::HeatSourceData1);
}

bool CWQ1Page::IstFlaechenBodenklasse(const CTsmString& name)
{
    return WQIstFlaechenBodenklasse(name);
}

bool CWQ1Page::IstSondenBodenklasse(const CTsmString& name)
{
    return WQIstSondenBodenklasse(name);
}

// --- layout ----------------------------------------------------------------------------------------

void CWQ1Page::BuildControls()
{
    auto* seite = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    seite->addLayout(oben);

    QGroupBox* quelle = addGroupBox(1408);
    auto* q = new QGridLayout(quelle);
    q->addWidget(addComboBox(IDC_ART), 0, 0, 1, 3);
    q->addWidget(addLabel(1123), 1, 0);
    q->addWidget(addEdit(IDC_KREISE), 1, 1);
    q->addWidget(addLabel(1440), 2, 0);
    q->addWidget(addComboBox(IDC_REIHE), 2, 1);
    q->addWidget(addLabel(IDC_LAENGE_TEXT), 3, 0);
    q->addWidget(addEdit(IDC_LAENGE), 3, 1);
    q->addWidget(addLabel(1251), 4, 0);
    q->addWidget(addEdit(IDC_FLAECHE), 4, 1);
    q->addWidget(addLabel(2211), 5, 0);
    QLineEdit* reynolds = addEdit(IDC_REYNOLDS);
    // A result, not an input: the save writes no Reynolds number back to the record.
    reynolds->setReadOnly(true);
    q->addWidget(reynolds, 5, 1);
    q->addWidget(addButton(IDC_TEST), 6, 0, 1, 2);
    q->setRowStretch(7, 1);
    oben->addWidget(quelle);

    QGroupBox* boden = addGroupBox(1456);
    auto* b = new QGridLayout(boden);
    b->addWidget(new QLabel(CTsmString::languageText(txt::DepthM)), 0, 0); // "Depth [m]"
    b->addWidget(addLabel(1935), 0, 1);
    for (int n = 0; n < 4; ++n) {
        b->addWidget(addComboBox(kTiefenIds[n]), n + 1, 0);
        QComboBox* liste = addComboBox(kBodenIds[n]);
        // With this length and the policy below, the list asks for the width of about 24
        // characters instead of that of its longest entry, so a long ground name does not stretch
        // the page.
        liste->setMinimumContentsLength(24);
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->addWidget(liste, n + 1, 1);
    }
    b->addWidget(addButton(IDC_BODENWERTE), 5, 0, 1, 2);
    b->setColumnStretch(1, 1);
    b->setRowStretch(6, 1);
    oben->addWidget(boden, 1);

    auto* unten = new QHBoxLayout;
    seite->addLayout(unten);
    QGroupBox* lage = addGroupBox(1303);
    auto* l = new QGridLayout(lage);
    l->addWidget(addLabel(1304), 0, 0);
    l->addWidget(addComboBox(IDC_RICHTUNG), 0, 1, 1, 2);
    l->addWidget(addLabel(1305), 1, 0);
    l->addWidget(addComboBox(IDC_FEUCHTE), 1, 1, 1, 2);
    l->addWidget(addLabel(1937), 2, 0);
    l->addWidget(add(IDC_ABSTAND, new CFloatEdit), 2, 1);
    l->addWidget(addLabel(1938), 2, 2);
    l->setColumnStretch(1, 1);
    l->setRowStretch(3, 1);
    unten->addWidget(lage, 1);

    auto* rechts = new QVBoxLayout;
    QGroupBox* wasser = addGroupBox(1673);
    auto* w = new QGridLayout(wasser);
    w->addWidget(addLabel(1674), 0, 0);
    w->addWidget(addEdit(IDC_WASSERTEMP), 0, 1);
    rechts->addWidget(wasser);
    QGroupBox* temps = addGroupBox(1407);
    auto* t = new QHBoxLayout(temps);
    t->addWidget(addCheckBox(IDC_USERTEMP));
    t->addWidget(addButton(IDC_TEMPS));
    rechts->addWidget(temps);
    unten->addLayout(rechts, 1);

    seite->addStretch(1);
    auto* knoepfe = addButtonRow({fw::IDOK, fw::IDCANCEL, fw::ID_HELP});
    seite->addLayout(knoepfe);

    onSelChange(IDC_ART, [this] { OnArtGewaehlt(); });
    for (int n = 0; n < 4; ++n) {
        onSelChange(kTiefenIds[n], [this] { OnSchichtGewaehlt(); });
        onSelChange(kBodenIds[n], [this] { OnSchichtGewaehlt(); });
    }
    onKillFocus(IDC_KREISE, [this] { OnKreiseVerlassen(); });
    onSelChange(IDC_REIHE, [this] { OnReiheGewaehlt(); });
    onClicked(IDC_USERTEMP, [this] { OnUserTemp(); });
    onClicked(IDC_TEMPS, [this] { OnTemps(); });
    onClicked(IDC_BODENWERTE, [this] { OnBodenwerte(); });
    onClicked(IDC_TEST, [this] { OnTest(); });
    for (int edit : {IDC_ABSTAND, IDC_WASSERTEMP, IDC_KREISE, IDC_LAENGE, IDC_FLAECHE})
        onEditChange(edit, [this] {
            // Filling a field from code changes its text as well. Without this test, merely
            // showing a record would mark the page as edited.
            if (!IstAnzeige())
                SetzeGeaendert();
        });
    for (int liste : {IDC_RICHTUNG, IDC_FEUCHTE})
        onSelChange(liste, [this] { SetzeGeaendert(); });
    // The fixed captions are set as the controls are made, so that the form measures with them;
    // the kind sets those of the circuit and length fields when the page is filled.
    setWindowTitle(CTsmString::languageText(txt::HeatSourcePage1)); // "<heat source page 1>"
    const struct {
        int control;
        unsigned int text;
        bool gruppe;
    } texte[] = {{1456, txt::GroundStratificationGroundTemperature, true},
                 {1935, txt::KindGround, false},
                 {1672, txt::ShowMaterialGroundStratification, false},
                 {1217, txt::AlterTemperature, false},
                 {1407, txt::SourceTemperature, true},
                 {1199, txt::ProvidedUser, false},
                 {1303, txt::HorizontalGroundCollectorSituation, true},
                 {1304, txt::Orientation, false},
                 {1305, txt::Moisture, false},
                 {1673, txt::WaterWaterHeatPump, true},
                 {1674, txt::WaterSourceTemperatureC, false},
                 {1408, txt::HeatSource2, true},
                 {1123, txt::NumberBranches2, false},
                 {1440, txt::HydraulicSeries, false},
                 {IDC_LAENGE_TEXT, txt::TotalLengthM, false},
                 {1251, txt::AreaM, false},
                 {1937, txt::Distance, false},
                 {1938, txt::MetresDistance, false},
                 {2211, txt::ReynoldsNumber, false},
                 {1139, txt::TestDesign, false},
                 {2, txt::Close, false},
                 {fw::ID_HELP, txt::Help, false},
                 {1, txt::Save, false}};
    for (const auto& t : texte)
        CTsmString::setItemText(this, t.control, t.text, t.gruppe);
}

bool CWQ1Page::OnInitDialog()
{
    CKvxDatenPage::OnInitDialog();
    // The position in the list is the kind itself, as DoDataExchange exchanges the index with
    // m_nArt: 0 vertical, 1 horizontal, 2 air, 3 water. Sorting the entries or inserting one in
    // between would change the meaning of stored records.
    for (unsigned int text :
         {txt::VerticalCollector, txt::HorizontalCollector, txt::SourceAir, txt::SourceWater})
        Liste(IDC_ART)->addItem(CTsmString::languageText(text));
    for (unsigned int text : {txt::Dry, txt::NormalWet, txt::VeryWet})
        Liste(IDC_FEUCHTE)->addItem(CTsmString::languageText(text));
    // Index 0 has to stay the normal position, because BodenRegeln sets m_nRichtung to 0 when the
    // ground's class rules out a choice.
    for (unsigned int text : {txt::NormalPosition, txt::SouthAndSunny, txt::NorthAndShady})
        Liste(IDC_RICHTUNG)->addItem(CTsmString::languageText(text));

    for (unsigned int n : {1251u, 1091u, 5341u, 5344u, 5346u, 5348u, 5342u, 5343u, 5345u, 5347u, 1672u, 1456u,
                           1123u, 1125u, 1440u, 1439u, 1128u, 1092u, 2210u})
        m_soleGruppe.AddEnableID(n);
    for (unsigned int n : {1305u, 1304u, 1122u, 1191u, 1303u})
        m_lageGruppe.AddEnableID(n);
    // Both numbers are in m_lageGruppe too. The group of their own lets UpdateSpezMasze switch
    // them off after the whole situation group has been enabled.
    for (unsigned int n : {1305u, 1304u})
        m_lageTexte.AddEnableID(n);
    for (unsigned int n : {1673u, 1674u, 1215u})
        m_wasserGruppe.AddEnableID(n);
    for (CEnablerDisabler* gruppe : {&m_soleGruppe, &m_lageGruppe, &m_lageTexte, &m_wasserGruppe})
        gruppe->SetDialog(this);

    CTsmStringArray boeden;
    CTsmdatenProvider::get().getListe(boeden, LIST_BODENARTEN, 1, nullptr, 1);
    for (int i = 0; i < boeden.GetSize(); ++i) {
        const CTsmString& name = boeden.GetAt(i);
        const bool flaeche = IstFlaechenBodenklasse(name);
        const bool sonde = IstSondenBodenklasse(name);
        // Layer 1 offers every ground. A ground of the area class appears in no other list, one of
        // the probe class also in layer 2, and a ground of neither class in all four. This matches
        // BodenRegeln, which closes the layers below such a class.
        AddSortiert(Liste(kBodenIds[0]), name);
        if (!flaeche)
            AddSortiert(Liste(kBodenIds[1]), name);
        if (!flaeche && !sonde) {
            AddSortiert(Liste(kBodenIds[2]), name);
            AddSortiert(Liste(kBodenIds[3]), name);
        }
    }
    // No layer: the empty entry sorts first.
    for (int n = 1; n < 4; ++n)
        AddSortiert(Liste(kBodenIds[n]), QString());
    FuelleTiefenListen();
    Liste(kTiefenIds[0])->setCurrentIndex(0);

    // Init may have run while there was no window. The lists have their entries now, so the
    // record's depths and grounds can be selected in them.
    FillPageDaten(false);
    BodenRegeln();
    // The document's answer replaces the flag FillPageDaten has just read from the record; without
    // a document it is 0. The button for the temperatures follows the new value, so it is set
    // again here.
    m_bUserTemp = Dokument() && Dokument()->IstUserQuellTemp(m_bErsteQuelle) ? 1 : 0;
    enableItem(IDC_TEMPS, m_bUserTemp == 1);
    UpdateSaveButton();
    ShowSheetButtons(fw::ID_HELP);
    Zeige();
    return true;
}

void CWQ1Page::DoDataExchange(fw::DataExchange& dx)
{
    // The fields are tested for the kind the page shows them for; a kind chosen now is tested by
    // the save that follows it.
    if (dx.m_bSaveAndValidate)
        setFieldRanges(Bereiche(m_nArt, ImAssistenten()));
    // The series list and the eight layer lists are not exchanged here. OnReiheGewaehlt and
    // OnKreiseVerlassen keep m_nReihe up to date, and the layers are read from their lists when
    // needed.
    fw::ddxCBIndex(dx, IDC_ART, m_nArt);
    fw::ddxText(dx, IDC_KREISE, m_nKreise);
    fw::ddxText(dx, IDC_LAENGE, m_nLaenge);
    fw::ddxText(dx, IDC_FLAECHE, m_nFlaeche);
    fw::ddxText(dx, IDC_ABSTAND, m_fAbstand);
    fw::ddxCBIndex(dx, IDC_RICHTUNG, m_nRichtung);
    fw::ddxCBIndex(dx, IDC_FEUCHTE, m_nFeuchte);
    fw::ddxText(dx, IDC_WASSERTEMP, m_nWasserTemp);
    fw::ddxCheck(dx, IDC_USERTEMP, m_bUserTemp);
    fw::ddxText(dx, IDC_REYNOLDS, m_nReynolds);
}

// --- filling ---------------------------------------------------------------------------------------

void CWQ1Page::FillPageDaten(bool)
{
    const auto wert = [this](TKorvexDatenID n) -> CTsmwert& { return m_werte.get(n); };
    m_nArt = wert(DID_QuellMediumIdx).GetIntVal();
    m_fAbstand = wert(DID_WQuelleAbstand).GetFloatVal();
    m_nFlaeche = wert(DID_WQuelleFlaeche).GetUIntVal();
    m_nLaenge = wert(DID_WQuelleLaenge).GetUIntVal();
    m_nKreise = wert(DID_SoleKreise).GetUIntVal();
    m_nReihe = wert(DID_SondenReihe).GetUIntVal();
    m_bErdluft = wert(DID_ErdluftAbs).GetBoolVal() ? 1 : 0;
    m_nFeuchte = wert(DID_AbsLageBodenIdx).GetIntVal();
    m_nRichtung = wert(DID_AbsRichtungIdx).GetIntVal();
    m_nWasserTemp = wert(DID_WasserTemp).GetUIntVal();
    m_bUserTemp = wert(DID_UserQuellTemp).GetBoolVal() ? 1 : 0;
    m_nQES = wert(DID_QES).GetUIntVal();
    m_nQEF = wert(DID_QEF).GetUIntVal();
    // The members are complete at this point, so the GetEingabe methods can answer from them for a
    // page that was never opened.
    if (!hasWindow())
        return;
    Zeige();
    FuelleTiefenListen();
    for (int n = 0; n < 4; ++n) {
        // The lists must hold all depths at this moment, which is why FuelleTiefenListen runs just
        // before. A depth that is not among the entries gives -1 and leaves the list without a
        // selection.
        Liste(kTiefenIds[n])
            ->setCurrentIndex(Liste(kTiefenIds[n])
                                  ->findText(QString::number(wert(toDatenID(DID_QTiefe1 + n)).GetUIntVal()),
                                             Qt::MatchExactly));
        Liste(kBodenIds[n])
            ->setCurrentIndex(
                Liste(kBodenIds[n])
                    ->findText(wert(toDatenID(DID_Boden1 + n)).GetStringVal(), Qt::MatchExactly));
    }
    // The order matters: TiefenKette enables layers by their depths alone, and BodenRegeln then
    // closes those the ground does not allow. The other way round, the closed layers could come
    // back on.
    TiefenKette();
    BodenRegeln();
    enableItem(IDC_TEMPS, m_bUserTemp == 1);
    // The entries depend on m_nKreise, so the list is rebuilt before the recorded series number is
    // looked up in it.
    BaueReihenListe();
    Liste(IDC_REIHE)->setCurrentIndex(
        Liste(IDC_REIHE)->findText(QString::number(m_nReihe), Qt::MatchExactly));
    UpdateSpezMasze();
    // Filled from the record: nothing is the user's input.
    m_bModified = false;
    UpdateSaveButton();
}

void CWQ1Page::FuelleTiefenListen()
{
    for (int tiefe : kTiefenIds) {
        Liste(tiefe)->clear();
        Liste(tiefe)->addItems(WQSchichtTiefen());
        // A combo box selects its first entry by itself when entries are added to an empty one.
        // The -1 undoes that, so that a depth nobody chose is not taken for a choice.
        Liste(tiefe)->setCurrentIndex(-1);
    }
}

void CWQ1Page::TiefenKette()
{
    QString gewaehlt[4];
    // All four texts are collected before the loop below clears the first list, since clearing
    // loses the selection the new chain is worked out from.
    for (int n = 0; n < 4; ++n)
        gewaehlt[n] = Liste(kTiefenIds[n])->currentText();
    const SWQTiefenKette kette = WQTiefenKette(gewaehlt);
    for (int n = 0; n < 4; ++n) {
        QComboBox* liste = Liste(kTiefenIds[n]);
        liste->clear();
        liste->addItems(kette.liste[n]);
        liste->setCurrentIndex(kette.auswahl[n]);
        enableItem(kTiefenIds[n], kette.aktiv[n]);
        enableItem(kBodenIds[n], kette.aktiv[n]);
    }
}

void CWQ1Page::BodenRegeln()
{
    // The layer rules apply to stratified ground and kinds with brine circuits; otherwise the
    // controls stay as the caller left them.
    if (m_nGeschichtet != 1 || !IstSoleArt(m_nArt))
        return;
    // SchichtBoden gives an empty name for a disabled list, so a ground still selected in a
    // switched-off layer 2 does not count as a class here.
    const CTsmString boden1 = SchichtBoden(0);
    const CTsmString boden2 = SchichtBoden(1);
    int offen = 3; // the layers below layer 1 that may be given
    if (IstFlaechenBodenklasse(boden1))
        offen = 0;
    else if (IstSondenBodenklasse(boden1) || IstSondenBodenklasse(boden2))
        offen = 1;
    // A layer the depths left without a deeper depth stays off.
    for (int n = 1; n < 4; ++n) {
        // With offen at 1, layer 2 stays open if its depth list has entries, while layers 3 and 4
        // are closed. With offen at 0 only layer 1 remains. A closed layer counts as depth 0 with
        // no ground wherever the layers are read.
        const bool an = n <= offen && Liste(kTiefenIds[n])->count() > 0;
        enableItem(kTiefenIds[n], an);
        enableItem(kBodenIds[n], an);
    }

    // Orientation and moisture concern collectors, so for a probe the method ends here unless the
    // assistant is running.
    if (!ImAssistenten() && m_nArt != 1 && m_nArt != 4)
        return;
    const bool klasse =
        IstFlaechenBodenklasse(boden1) || IstSondenBodenklasse(boden1) || IstSondenBodenklasse(boden2);
    if (klasse)
        m_nRichtung = 0;
    // A result of 0 or more means the ground's name settles the moisture, and the value is then
    // taken over and its field locked. A negative result leaves the user's choice as it is.
    const int feuchte = WQFeuchteAusName(boden1, klasse);
    // The page is marked as edited only if the moisture differs, so running the rules again over
    // fitting values changes nothing.
    if (feuchte >= 0 && feuchte != m_nFeuchte) {
        m_nFeuchte = feuchte;
        SetzeGeaendert();
    }
    enableItem(1304, !klasse);
    enableItem(IDC_RICHTUNG, !klasse);
    enableItem(1305, !klasse && feuchte < 0);
    enableItem(IDC_FEUCHTE, !klasse && feuchte < 0);
}

void CWQ1Page::SetzeBodenZurueck()
{
    QComboBox* erste = Liste(kBodenIds[0]);
    const QString kies = CTsmString::languageText(txt::GravelAverageWet);
    int pos = -1;
    // Takes the first entry that begins with the gravel text, in upper or lower case. The loop
    // stops as soon as pos is set; if no entry fits, pos stays -1 and layer 1 ends up without a
    // ground, which the save refuses for brine kinds.
    for (int i = 0; i < erste->count() && pos < 0; ++i)
        if (erste->itemText(i).startsWith(kies, Qt::CaseInsensitive))
            pos = i;
    erste->setCurrentIndex(pos);
    // Entry 0 of the lower lists is the empty one, so this removes the ground of layers 2 to 4.
    for (int n = 1; n < 4; ++n)
        Liste(kBodenIds[n])->setCurrentIndex(Liste(kBodenIds[n])->count() > 0 ? 0 : -1);
}

void CWQ1Page::BaueReihenListe()
{
    QComboBox* reihe = Liste(IDC_REIHE);
    reihe->clear();
    reihe->addItems(WQReihenTeiler(m_nKreise));
}

unsigned int CWQ1Page::SchichtTiefe(int n) const
{
    const QComboBox* liste = Liste(kTiefenIds[n]);
    // Disabled counts as not given, even if the list still shows a depth. The save and the ground
    // averages rely on this to leave out layers that TiefenKette or BodenRegeln closed.
    if (!liste->isEnabled() || liste->currentIndex() < 0)
        return 0;
    return liste->currentText().toUInt();
}

CTsmString CWQ1Page::SchichtBoden(int n) const
{
    const QComboBox* liste = Liste(kBodenIds[n]);
    if (!liste->isEnabled() || liste->currentIndex() < 0)
        return CTsmString();
    return CTsmString(liste->currentText());
}

// --- switching by kind -----------------------------------------------------------------------------

void CWQ1Page::UpdateSpezMasze()
{
    const bool assistent = ImAssistenten();
    for (int n : {1408, IDC_ART, IDC_REIHE, 1440, 1123, IDC_KREISE, 1251, IDC_FLAECHE, IDC_LAENGE_TEXT,
                  IDC_LAENGE, IDC_TEST})
        showItem(n, !assistent);
    showItem(IDC_REYNOLDS, !assistent);
    showItem(2211, !assistent);
    if (assistent) {
        for (int n = 0; n < 4; ++n) {
            // Everything is opened first and BodenRegeln closes what the ground does not allow.
            // Controls disabled by an earlier kind would otherwise stay disabled.
            enableItem(kTiefenIds[n]);
            enableItem(kBodenIds[n]);
        }
        for (int n : {IDC_ABSTAND, IDC_FLAECHE, IDC_LAENGE, IDC_KREISE, IDC_BODENWERTE, IDC_FEUCHTE,
                      IDC_RICHTUNG, IDC_WASSERTEMP})
            enableItem(n);
        BodenRegeln();
        return;
    }
    // The groups are switched before the cases below, because BodenRegeln disables single controls
    // that a later group call could enable again.
    m_soleGruppe.Enable(IstSoleArt(m_nArt));
    m_wasserGruppe.Enable(m_nArt == 3);
    const bool reynolds = !IstDirektMedium();
    switch (m_nArt) {
    case 0:
    case 1: {
        const bool sonde = m_nArt == 0;
        m_lageGruppe.Enable(!sonde && m_nGeschichtet == 1);
        // For a collector in stratified ground, BodenRegeln enables these two captions again where
        // the ground leaves orientation or moisture open.
        m_lageTexte.Enable(false);
        for (int n : {IDC_REIHE, 1440})
            showItem(n, sonde);
        for (int n : {1251, IDC_FLAECHE})
            showItem(n, !sonde);
        for (int n : {1123, IDC_LAENGE_TEXT, IDC_KREISE, IDC_LAENGE})
            showItem(n);
        // The same two fields serve both kinds: for a probe they take the number of tubes and the
        // depth per tube, for a collector the number of branches and the total length. Only the
        // captions change.
        CTsmString::setItemText(
            this, 1123, sonde ? txt::NumberTubes : txt::NumberBranches); // "Number of tubes" / "of branches"
        CTsmString::setItemText(this, IDC_LAENGE_TEXT,
                                sonde ? txt::DrillDepthPerTube
                                      : txt::TotalLength); // "Drill depth/tube [m]" / "Total length [m]"
        if (!sonde)
            BodenRegeln();
        showItem(IDC_REYNOLDS, reynolds);
        showItem(2211, reynolds);
        break;
    }
    case 2:
    case 3:
    case 5:
        m_lageGruppe.Enable(false);
        m_lageTexte.Enable(false);
        for (int n : {IDC_REIHE, 1440, 1251, IDC_FLAECHE, 1123, IDC_LAENGE_TEXT, IDC_LAENGE, IDC_KREISE,
                      IDC_REYNOLDS, 2211})
            showItem(n, false);
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQ1Page::UpdateSpezMasze");
    }
    Zeige();
}

// --- handlers --------------------------------------------------------------------------------------

void CWQ1Page::OnArtGewaehlt()
{
    const int vorher = m_nArt;
    // The exchange overwrites m_nArt, so the old kind is saved before it. Choosing the same kind
    // again ends here without marking the page.
    if (!UpdateData(true) || m_nArt == vorher)
        return;
    // Only the step between vertical and horizontal collector is accepted. Going from 0 to 1
    // passes; going from 0 to 2, air, brings the message below and puts the list back to 0.
    if ((vorher == 0 && m_nArt == 1) || (vorher == 1 && m_nArt == 0)) {
        SetzeGeaendert();
        UpdateSpezMasze();
        if (!ImAssistenten()) {
            // A ground that suited the old kind may not suit the new one. It is replaced before
            // the save, so that the record does not pair the new kind with the old ground.
            if (!WQBodenPasstZurQuelle(m_nArt, SchichtBoden(0), SchichtBoden(1))) {
                SetzeBodenZurueck();
                Zeige();
            }
            BodenRegeln();
            // A change of kind is saved at once. If the save refuses, the new kind stays on the
            // page as unsaved input.
            SaveModifiedData();
        }
        return;
    }
    MsgBox(txt::OnlyChangeBetweenHorizontal, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
    m_nArt = vorher;
    Zeige();
}

void CWQ1Page::OnSchichtGewaehlt()
{
    UpdateData(true);
    // Layers 1 and 2 are the ones that can carry a class, so they are enough for the test. If they
    // do not fit the kind, all four grounds are reset, not just the one chosen last.
    if (!ImAssistenten() && !WQBodenPasstZurQuelle(m_nArt, SchichtBoden(0), SchichtBoden(1))) {
        MsgBox(txt::KindGroundDoesNot, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
        SetzeBodenZurueck();
        Zeige();
    }
    // The new choice can shorten or lengthen the chain of depths, so the lists are rebuilt first
    // and the ground rules applied to the result.
    TiefenKette();
    BodenRegeln();
    SetzeGeaendert();
    Zeige();
}

void CWQ1Page::OnKreiseVerlassen()
{
    if (!UpdateData(true))
        return;
    // For a probe the area is derived at 25 per tube: 4 tubes give 100. Its field is hidden for
    // this kind, so the user cannot correct it there, and 0 tubes give an area of 0, which the
    // save turns down.
    if (m_nArt == 0)
        m_nFlaeche = m_nKreise * 25;
    // The old series number may be missing from the list for the new number of circuits, so the
    // choice returns to the first entry and m_nReihe to 1.
    BaueReihenListe();
    Liste(IDC_REIHE)->setCurrentIndex(Liste(IDC_REIHE)->count() > 0 ? 0 : -1);
    m_nReihe = 1;
    Zeige();
}

void CWQ1Page::OnReiheGewaehlt()
{
    const QString text = Liste(IDC_REIHE)->currentText();
    // An empty list or selection counts as 1, so the save does not store a series number of 0.
    m_nReihe = text.isEmpty() ? 1u : text.toUInt();
    SetzeGeaendert();
}

void CWQ1Page::OnUserTemp()
{
    CKorvexDoc* doc = Dokument();
    CWQuelle2* erste = doc ? doc->GetWQuelle(true) : nullptr;
    // Tested before the exchange, so that a refusal neither marks the page as edited nor touches
    // the other members. The check box already shows the click, which is why the flag is set to 0
    // and shown again.
    if (erste && IGlobal::IstBiboName(erste->GetName())) {
        MsgBox(txt::NotAllowedHeatSources, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
        m_bUserTemp = 0;
        Zeige();
        return;
    }
    UpdateData(true);
    SetzeGeaendert();
    enableItem(IDC_TEMPS, m_bUserTemp == 1);
    if (m_bUserTemp != 1) {
        // Air preheating through the ground depends on the user's own temperatures. When these are
        // switched off it is switched off too, and the user is told.
        if (m_bErdluft == 1) {
            MsgBox(txt::AirPreheatingGroundCollector, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
            m_bErdluft = 0;
            Zeige();
        }
        return;
    }
    if (ImAssistenten()) {
        CDlgQMedium dlg(this);
        // The assistant hides the list of kinds, so the kind is asked for here. A negative choice
        // cannot be used as m_nArt and ends in an error.
        dlg.DoModal();
        if (dlg.m_nAuswahl < 0)
            ThrowFehler(0);
        m_nArt = dlg.m_nAuswahl;
        Zeige();
    }
}

void CWQ1Page::OnTemps()
{
    CDlgQTemp dlg(m_bErsteQuelle ? 3 : 4, this);
    dlg.SetQuellenName(m_werte.getName());
    // The dialog works on the source by its name; closing it with OK marks this page as edited
    // although none of its own fields changed.
    if (dlg.DoModal() == fw::IDOK)
        SetzeGeaendert();
}

float CWQ1Page::BodenWert(TKorvexDatenID wertId)
{
    // Brings m_nArt and m_nLaenge up to what is on the screen, so the average is formed from the
    // same state as the layers read below.
    UpdateData(true);
    unsigned int tiefen[4];
    CTsmString boeden[4];
    for (int n = 0; n < 4; ++n) {
        tiefen[n] = SchichtTiefe(n);
        boeden[n] = SchichtBoden(n);
    }
    return CWQuelle2::BerechneBodenMittelwert(wertId, m_nArt, m_nLaenge, tiefen, boeden, 0);
}

void CWQ1Page::OnBodenwerte()
{
    const float dichte = BodenWert(DID_Dichte);
    const float waerme = BodenWert(DID_SpezWaerme);
    const float leitung = BodenWert(DID_Waermeleitzahl);
    // The dialog takes conductivity, heat capacity and density, the reverse of the order above.
    // All three are floats, so the compiler would not notice a mix-up.
    CBodenartDlg dlg(CTsmString(), this, leitung, waerme, dichte);
    dlg.DoModal();
}

void CWQ1Page::OnTest()
{
    try {
        CKvxDatenSheet* sheet = GetSheet();
        CKvxDatenPage* gefunden = sheet->GetPageByID(DPID_WQ2, nullptr);
        // The sheet can hold a second page of this type for the other heat source. If the first
        // one found belongs to that source, the search goes on from there.
        if (gefunden && gefunden->GetWQuelle() != GetWQuelle())
            gefunden = sheet->GetPageByID(DPID_WQ2, gefunden);
        // The cast gives null both for a page that was not found and for one of another type, so
        // one test covers the two cases.
        auto* seite2 = dynamic_cast<CWQ2Page*>(gefunden);
        if (!seite2)
            ThrowFehler(0);
        // Unsaved input on the second page stops the test, and the user is asked to save it first.
        if (seite2->IsModified()) {
            MsgBox(txt::SaveEditedPageHeat, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION);
            return;
        }
        CKorvexDoc* doc = sheet->GetDokument();
        SAuslegungsTest werte;
        if (!doc->DoAuslegungTestWQ(this, seite2, &werte))
            return;
        // Solar heat reaches the ground only in a solar project that feeds the heat pump / ground.
        CHaus2& haus = doc->GetHaus();
        const bool solar = haus.IstSolarProjekt(doc->GetProjekt().getWert(DID_Solar).GetStringVal()) &&
                           haus.HatSolarWohin(3);
        CWQTestDlg dlg(m_nArt, werte.ohneSolar, werte.mse, werte.mseGrenze, werte.eje, werte.ejeGrenze,
                       werte.mitSolar, werte.ejeSolar, solar, this);
        dlg.DoModal();
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoDesignTestPossible);
    }
}

bool CWQ1Page::OnSetActive()
{
    bool ergebnis = false;
    try {
        // The base class's answer is stored before the rest runs. If showing the values fails
        // afterwards, that answer is still returned; if the base class itself throws, the result
        // is false.
        ergebnis = CKvxDatenPage::OnSetActive();
        if (!ImAssistenten())
            ZeigeReynolds();
        Zeige();
    } catch (const fw::UserException&) {
    }
    return ergebnis;
}

// --- outside calls -----------------------------------------------------------------------------------

bool CWQ1Page::CheckEingaben()
{
    try {
        if (!hasWindow() || !UpdateData(true))
            return false;
        // The field ranges start at 0, so a length of 0 passes the exchange and has to be caught
        // here for kinds with brine circuits.
        if (IstSoleArt(m_nArt) && m_nLaenge < 1) {
            MsgBox(txt::WrongLength, txt::ChangeHeatSource, fw::MB_OK | fw::MB_ICONINFORMATION);
            return false;
        }
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}

void CWQ1Page::GetEingabe(TKorvexDatenID wertId, unsigned int& out)
{
    // With a window the caller gets what is typed now, saved or not; without one, the values
    // FillPageDaten took from the record. The type of the out parameter picks the overload, and a
    // value the overload does not know ends in an error.
    if (hasWindow())
        UpdateData(true);
    switch (wertId) {
    case DID_WQuelleFlaeche:
        out = m_nFlaeche;
        break;
    case DID_WQuelleLaenge:
        out = m_nLaenge;
        break;
    case DID_QES:
        out = m_nQES;
        break;
    case DID_QEF:
        out = m_nQEF;
        break;
    case DID_SoleKreise:
        out = m_nKreise;
        break;
    case DID_WasserTemp:
        out = m_nWasserTemp;
        break;
    case DID_SondenReihe:
        out = m_nReihe;
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQ1Page::GetEingabe(UINT)");
    }
}

void CWQ1Page::GetEingabe(TKorvexDatenID wertId, int& out)
{
    if (hasWindow())
        UpdateData(true);
    switch (wertId) {
    case DID_QuellMediumIdx:
        out = m_nArt;
        break;
    case DID_AbsLageBodenIdx:
        out = m_nFeuchte;
        break;
    case DID_AbsRichtungIdx:
        out = m_nRichtung;
        break;
    default:
        ThrowFehler(txt::SwitchWrong, u"CWQ1Page::GetEingabe(INT)");
    }
}

void CWQ1Page::GetEingabe(TKorvexDatenID wertId, float& out)
{
    if (wertId != DID_Waermeleitzahl)
        ThrowFehler(txt::SwitchWrong, u"CWQ1Page::GetEingabe(float)");
    if (hasWindow()) {
        // The conductivity is not a field of its own: it is averaged over the layers, using kind
        // and length.
        out = BodenWert(DID_Waermeleitzahl);
        return;
    }
    // Without a window the input is the record's.
    unsigned int tiefen[4];
    CTsmString boeden[4];
    for (int n = 0; n < 4; ++n) {
        // SchichtTiefe and SchichtBoden read the lists, which do not exist without a window, so
        // the layers come from m_werte. Kind and length are already in the members.
        tiefen[n] = m_werte.get(toDatenID(DID_QTiefe1 + n)).GetUIntVal();
        boeden[n] = m_werte.get(toDatenID(DID_Boden1 + n)).GetStringVal();
    }
    out = CWQuelle2::BerechneBodenMittelwert(DID_Waermeleitzahl, m_nArt, m_nLaenge, tiefen, boeden, 0);
}

void CWQ1Page::GetEingabe(unsigned int wertId, CTsmVariant& out)
{
    // Picks the overload by the type the value has on this page: three indices as int, the
    // conductivity as float, everything else as unsigned int. An unknown value therefore fails in
    // the unsigned overload.
    const TKorvexDatenID id = toDatenID(wertId);
    switch (id) {
    case DID_QuellMediumIdx:
    case DID_AbsLageBodenIdx:
    case DID_AbsRichtungIdx: {
        int wert = 0;
        GetEingabe(id, wert);
        out = wert;
        break;
    }
    case DID_Waermeleitzahl: {
        float wert = 0.0f;
        GetEingabe(id, wert);
        out = wert;
        break;
    }
    default: {
        unsigned int wert = 0;
        GetEingabe(id, wert);
        out = wert;
        break;
    }
    }
}

void CWQ1Page::AddBodenart(const CTsmString& name)
{
    // Before the controls are built there is no list to extend, and an empty name would look like
    // the entry for no layer.
    if (!Liste(kBodenIds[0]) || name.isEmpty())
        return;
    for (int boden : kBodenIds) {
        if (!Liste(boden))
            ThrowFehler(txt::NewEntryNotAdded);
        AddSortiert(Liste(boden), name);
    }
}

// --- saving ------------------------------------------------------------------------------------------

bool CWQ1Page::SaveModifiedData()
{
    if (!m_bModified)
        return true;
    if (!UpdateData(true)) {
        // The failed exchange is dealt with by refusing the save, so its flag is cleared and does
        // not carry over to the next attempt.
        m_bDDXFehler = false;
        return false;
    }
    const bool assistent = ImAssistenten();
    CWQuelle2::CheckQuellenMedium(WPTyp(), m_nArt, assistent);

    // Shows the text and returns false, so that a check can report and refuse the save in a single
    // return statement.
    const auto meldung = [this](unsigned int text) {
        MsgBox(text, m_nTitelID, fw::MB_OK | fw::MB_ICONINFORMATION);
        return false;
    };
    const bool sole = IstSoleArt(m_nArt);
    if (assistent || sole) {
        // Only layer 1 is required; the deeper ones may stay empty. An index of -1 means nothing
        // is selected, for moisture and orientation as well.
        if (Liste(kTiefenIds[0])->currentIndex() < 0)
            return meldung(txt::NoDepthGroundLayer);
        if (Liste(kBodenIds[0])->currentIndex() < 0)
            return meldung(txt::NotSelectedKindSoil);
        if (m_nFeuchte < 0)
            return meldung(txt::SelectMoistureGroundCollector);
        if (m_nRichtung < 0)
            return meldung(txt::SelectDirectionGroundCollector);
    }
    unsigned int tiefen[4];
    CTsmString boeden[4];
    for (int n = 0; n < 4; ++n) {
        // Read once and used for both the depth check and the record, so the two cannot differ.
        tiefen[n] = SchichtTiefe(n);
        boeden[n] = SchichtBoden(n);
    }
    if (sole) {
        if (!assistent && (m_nArt == 0 || m_nArt == 6)) {
            const int32_t grenze = GetOptionsManager()->GetLongOption(OPT_GrenzBT);
            // A negative limit turns this warning off, and the cast to unsigned is made only after
            // that test. The message does not stop the save: with a limit of 100, a depth of 120
            // is reported and still stored.
            if (grenze >= 0 && m_nLaenge > static_cast<uint32_t>(grenze)) {
                CTsmString text;
                text.Format(txt::DrillDepthDeeperThan, static_cast<uint32_t>(grenze));
                MsgBoxText(text, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION);
            }
            // Also just a warning: if the layers come to 80 and the tube to 100, the user is told
            // and the save goes on.
            if (CWQuelle2::BerechneBodenTiefe(tiefen, boeden) < m_nLaenge)
                MsgBox(txt::SoilLayersNotUp, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        }
        // Kind 4 needs an even number of circuits: 7 leaves a remainder of 1 and is refused, 8
        // passes.
        if (m_nArt == 4 && m_nKreise % 2 != 0)
            return meldung(txt::NumberCircuitsEvenKind);
    }
    // Area and length are unsigned, so these two tests catch exactly the value 0. They also come
    // before WQVerlegeAbstand, which works with both.
    if (m_nFlaeche < 1)
        return meldung(txt::AreaTooSmall);
    if (m_nLaenge < 1)
        return meldung(txt::LengthTooSmall);
    // The last point at which the save can be refused. The page has written nothing to m_werte so
    // far, and its input stays marked as unsaved.
    if (!ChangeBiboKomponente(2, m_werte.getName()))
        return false;
    // Comes after the checks, so that a refused save leaves the evaluations as they are.
    CAuswertManager::SetAlleUngueltig();

    // The spacing is worked out from kind, area and length, and replaces whatever stood in the
    // field.
    m_fAbstand = WQVerlegeAbstand(m_nArt, m_nFlaeche, m_nLaenge);
    const auto wert = [this](TKorvexDatenID n) -> CTsmwert& { return m_werte.get(n); };
    for (int n = 0; n < 4; ++n) {
        wert(toDatenID(DID_QTiefe1 + n)) = tiefen[n];
        // A layer without depth loses its ground too. With depths 10, 50, 0 and 0, a ground still
        // selected in layer 3 is stored as empty.
        wert(toDatenID(DID_Boden1 + n)) = tiefen[n] > 0 ? boeden[n] : CTsmString();
    }
    wert(DID_QuellMediumIdx) = m_nArt;
    wert(DID_WasserTemp) = m_nWasserTemp;
    wert(DID_AbsLageBodenIdx) = m_nFeuchte;
    wert(DID_AbsRichtungIdx) = m_nRichtung;
    wert(DID_WQuelleAbstand) = m_fAbstand;
    wert(DID_WQuelleFlaeche) = m_nFlaeche;
    wert(DID_WQuelleLaenge) = m_nLaenge;
    wert(DID_SoleKreise) = m_nKreise;
    wert(DID_SondenReihe) = m_nReihe;
    wert(DID_ErdluftAbs) = m_bErdluft == 1;
    wert(DID_UserQuellTemp) = m_bUserTemp == 1;
    wert(DID_QIG) = m_nGeschichtet;
    wert(DID_QES) = m_nQES;
    wert(DID_QEF) = m_nQEF;
    m_werte.trace(u"WQuelle-Daten WQ1Page");
    // In the wizard the values stay in m_werte and are not handed to the data provider here.
    if (!m_bWizard)
        CTsmdatenProvider::get().save(m_werte, 1);

    // Cleared before the change is announced, so that anyone who asks this page in the course of
    // it no longer finds unsaved input.
    m_bModified = false;
    UpdateSaveButton();
    const CTsmString name = m_werte.getName();
    KomponenteGeaendert(TUpdateHint::WQuelle, &name);
    if (!assistent) {
        ZeigeReynolds();
        // The spacing was derived during the save, so the fields are shown again to match the
        // record.
        Zeige();
    }
    return true;
}
