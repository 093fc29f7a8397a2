// The design assistant's page: its controls and their data exchange.
#include "dimpage.h"

#include "seitenhelfer.h"

#include <app/models/wquelle2.h>
#include <datalib/textids.h>
#include <framework/connect.h>
#include <framework/dataexchange.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A number's edit: as wide as its numbers need.
QLineEdit* zahlFeld(QLineEdit* feld)
{
    // Only the maximum is set, so a narrow layout can still shrink the edit. The field is handed
    // back so that the call can wrap addEdit inside addWidget.
    feld->setMaximumWidth(90);
    return feld;
}

// The ranges of the numeric fields and the labels that name them. The design point is tested
// against the mode's limits by the page itself; the flow of an air heat pump is its air's; a probe
// is a few hundred metres deep at most.
constexpr fw::FieldRange kBereiche[] = {
    {CDimPage::IDC_DIMPUNKT, -50.0, 50.0, CDimPage::IDC_DIMPUNKT_TEXT, 1821},
    {CDimPage::IDC_VOLSTROM, 0.0, 100000.0, CDimPage::IDC_VOLSTROM_TEXT, 1826},
    {CDimPage::IDC_TIEFE, 0.0, CWQuelle2::kMaxSondenTiefe, 1249, 1827},
    {CDimPage::IDC_SONDEN, 1.0, 100.0},
    {CDimPage::IDC_LAENGE, 0.0, 20000.0, 1248, 1827},
    {CDimPage::IDC_FLAECHE, 0.0, 100000.0, 1242, 1827},
};

} // namespace

// Stacks the groups from top to bottom and connects the handlers last: GetDlgItem(IDC_DIMPUNKT) is
// dereferenced there, so that edit must already exist.
void CDimPage::BuildControls()
{
    // The entry for the probe count names no label, which is why its field name is set separately
    // below.
    setFieldRanges(kBereiche);
    // "with n probes" reads well beside the field, not in a message.
    setFieldName(IDC_SONDEN, CTsmString::languageText(txt::NumberOfProbes));
    auto* seite = new QVBoxLayout(this);

    QGroupBox* betrieb = addGroupBox(1821);
    auto* b = new QGridLayout(betrieb);
    b->addWidget(addComboBox(IDC_BETRIEBSWEISE), 0, 0, 1, 2);
    b->addWidget(addLabel(1823), 0, 2, Qt::AlignRight);
    QComboBox* anzahl = addComboBox(IDC_ANZAHL);
    anzahl->setMaximumWidth(90);
    b->addWidget(anzahl, 0, 3, Qt::AlignRight);
    b->addWidget(addLabel(IDC_DIMPUNKT_TEXT), 1, 0);
    b->addWidget(zahlFeld(addEdit(IDC_DIMPUNKT)), 1, 1);
    b->addWidget(addButton(IDC_DIMPUNKT_VORGEBEN), 1, 2, 1, 2);
    b->setColumnStretch(0, 1);
    seite->addWidget(betrieb);

    QGroupBox* suche = addGroupBox(1825);
    auto* s = new QGridLayout(suche);
    int zeile = 0;
    // All four buttons name IDC_SOLE as their group, the id under which DoDataExchange exchanges
    // m_nWPArt. A new kind must join this loop and the one that connects the clicks.
    for (int art : {IDC_SOLE, IDC_LUFT, IDC_WASSER, IDC_DIREKT})
        s->addWidget(addRadioButton(art, IDC_SOLE), zeile++, 0);
    // The loop leaves zeile at 4, so the empty row 4 takes the spare height and the buttons stay
    // together in rows 0 to 3.
    s->setRowStretch(zeile, 1);
    QLabel* daten = addLabel(IDC_DIMDATEN);
    daten->setWordWrap(true);
    s->addWidget(daten, 0, 1);
    QListWidget* liste = addListBox(IDC_WPUMPEN);
    liste->setMinimumHeight(90);
    // Starts below the design data and spans zeile = 4 rows, 1 to 4. It thus includes the
    // stretching row and grows with the page.
    s->addWidget(liste, 1, 1, zeile, 1);
    s->setColumnStretch(1, 1);
    seite->addWidget(suche);

    auto* unten = new QHBoxLayout;
    QGroupBox* wp = addGroupBox(1826);
    auto* w = new QGridLayout(wp);
    w->addWidget(addLabel(IDC_WPNAME), 0, 0, 1, 2);
    w->addWidget(addLabel(IDC_WPTYP), 1, 0, 1, 2);
    w->addWidget(addLabel(IDC_VOLSTROM_TEXT), 2, 0);
    w->addWidget(zahlFeld(addEdit(IDC_VOLSTROM)), 2, 1);
    w->setRowStretch(3, 1);
    w->setColumnStretch(0, 1);
    unten->addWidget(wp, 1);

    QGroupBox* quelle = addGroupBox(1827);
    auto* q = new QGridLayout(quelle);
    // The three variants share the group IDC_SONDE but stand apart, each above its own fields.
    // Spanning all four columns keeps their long texts from widening the label column.
    q->addWidget(addRadioButton(IDC_SONDE, IDC_SONDE), 0, 0, 1, 4);
    q->addWidget(addLabel(1249), 1, 0);
    q->addWidget(zahlFeld(addEdit(IDC_TIEFE)), 1, 1);
    q->addWidget(addLabel(1246), 2, 0, Qt::AlignRight);
    QComboBox* sonden = addComboBox(IDC_SONDEN, true);
    // Without this, Enter would add a typed count to the list of choices.
    sonden->setInsertPolicy(QComboBox::NoInsert);
    // The line edit reports typing as well as a choice from the list, so one connection keeps the
    // word in step with both.
    fw::connect(sonden->lineEdit(), &QLineEdit::textChanged, this, [this] { ZeigeSondenWort(); });
    q->addWidget(sonden, 2, 1);
    q->addWidget(addLabel(IDC_SONDEN_WORT), 2, 2);
    q->addWidget(addLabel(1253), 3, 0, Qt::AlignRight);
    q->addWidget(addComboBox(IDC_SONDENROHR), 3, 1);
    q->addWidget(addLabel(1255), 3, 2);
    q->addWidget(addRadioButton(IDC_KOLLEKTOR, IDC_SONDE), 4, 0, 1, 4);
    q->addWidget(addLabel(1248), 5, 0);
    q->addWidget(zahlFeld(addEdit(IDC_LAENGE)), 5, 1);
    q->addWidget(addLabel(1247), 6, 0, Qt::AlignRight);
    q->addWidget(addComboBox(IDC_KOLLROHR), 6, 1);
    q->addWidget(addLabel(1244), 6, 2);
    q->addWidget(addLabel(1242), 7, 0);
    q->addWidget(zahlFeld(addEdit(IDC_FLAECHE)), 7, 1);
    q->addWidget(addRadioButton(IDC_SPEZIALSONDE, IDC_SONDE), 8, 0, 1, 4);
    // Column 3 holds no field of its own and takes the spare width, so the units stay close to
    // their edits.
    q->setColumnStretch(3, 1);
    unten->addWidget(quelle, 1);
    seite->addLayout(unten);

    seite->addWidget(add(IDC_HINWEIS1, NeuerHinweis(this, true)));
    seite->addWidget(add(IDC_HINWEIS2, NeuerHinweis(this, true)));
    seite->addStretch(1);

    auto* knoepfe = addButtonRow({fw::IDOK, fw::IDCANCEL, fw::ID_HELP});
    seite->addLayout(knoepfe);

    onSelChange(IDC_BETRIEBSWEISE, [this] { OnSelchangeBetriebsweise(); });
    onSelChange(IDC_ANZAHL, [this] { OnSelendokWPAnzahl(); });
    onKillFocus(IDC_DIMPUNKT, [this] { OnKillfocusDimPunkt(); });
    // The filter passes the edit's events to eventFilter before the edit handles them; onKillFocus
    // above covers only the loss of focus.
    GetDlgItem(IDC_DIMPUNKT)->installEventFilter(this);
    onClicked(IDC_DIMPUNKT_VORGEBEN, [this] { OnDimPunktVorgeben(); });
    // The handler gets no id, so it has to find out for itself which kind was chosen.
    for (int art : {IDC_SOLE, IDC_LUFT, IDC_WASSER, IDC_DIREKT})
        onClicked(art, [this] { OnWPArtGewaehlt(); });
    onSelChange(IDC_WPUMPEN, [this] { OnSelchangeWPumpe(); });
    onClicked(IDC_SONDE, [this] { OnAbsorberChanged(); });
    onClicked(IDC_KOLLEKTOR, [this] { OnAbsorberChanged(); });
    onSelChange(IDC_SONDEN, [this] { OnSelendokSondenAnzahl(); });
    onSelChange(IDC_KOLLROHR, [this] { OnSelendokKollRohr(); });
}

// One list serves both directions, with dx deciding which. Members without a control, such as
// m_nVariante and m_fErforderlich, are not touched.
void CDimPage::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCBIndex(dx, IDC_BETRIEBSWEISE, m_nBetriebsweise);
    // A zero-based index, not the count: entry 2 means three heat pumps, which WPAnzahl works out.
    fw::ddxCBIndex(dx, IDC_ANZAHL, m_nAnzahlIdx);
    fw::ddxText(dx, IDC_DIMPUNKT, m_nDimPunkt);
    fw::ddxRadio(dx, IDC_SOLE, m_nWPArt);
    fw::ddxText(dx, IDC_DIMDATEN, m_strDimDaten);
    // The choice travels by its text, not its position, so m_strWPumpe has to equal a list entry
    // in full to select it.
    fw::ddxLBStringExact(dx, IDC_WPUMPEN, m_strWPumpe);
    fw::ddxText(dx, IDC_WPNAME, m_strWPName);
    fw::ddxText(dx, IDC_WPTYP, m_strWPTyp);
    fw::ddxText(dx, IDC_VOLSTROM, m_fVolStrom);
    // This is the position in the group, not the heat-source kind: the special probe is third
    // here, index 2, but is confirmed as kind 6 in m_nVariante.
    fw::ddxRadio(dx, IDC_SONDE, m_nVarianteIdx);
    fw::ddxText(dx, IDC_TIEFE, m_nTiefe);
    // Exchanged as text because the user may type anything here; LiesSondenAnzahl turns it into a
    // number and refuses what is not a whole number of at least 1.
    fw::ddxCBString(dx, IDC_SONDEN, m_strSondenAnzahl);
    fw::ddxCBStringExact(dx, IDC_SONDENROHR, m_strSondenRohr);
    fw::ddxText(dx, IDC_LAENGE, m_nLaenge);
    fw::ddxCBStringExact(dx, IDC_KOLLROHR, m_strKollRohr);
    fw::ddxText(dx, IDC_FLAECHE, m_nFlaeche);
}
