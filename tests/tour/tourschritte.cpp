// The steps of the tour. A new window of the program is one more step here (or one more row of a
// step's table): it opens the window as the user does, takes its picture, edits and saves one
// value, and notes the change it expects in the database.
#include "tour.h"
#include "tourergebnisse.h"
#include "tourwartung.h"

#include <app/controls/namedlg.h>
#include <app/frame/befehlsids.h>
#include <app/frame/kvxdatenpage.h>
#include <app/frame/kvxdatensheet.h>
#include <app/masterdata/bodenartdlgedit.h>
#include <app/masterdata/klimadlg.h>
#include <app/masterdata/klimadlg2.h>
#include <app/masterdata/optspage1.h>
#include <app/masterdata/orteditdlg.h>
#include <app/masterdata/wetterdlg.h>
#include <app/models/haus2.h>
#include <app/models/projekt2.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/pages/hauspage.h>
#include <app/pages/projektpage.h>
#include <app/pages/solarpage.h>
#include <app/pages/tarifpage.h>
#include <app/pages/wp1page.h>
#include <app/pages/wp2page.h>
#include <app/pages/wq1page.h>
#include <app/pages/wq2page.h>
#include <app/pages/wwpage.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <framework/commandregistry.h>
#include <framework/controlid.h>
#include <framework/propertysheet.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace {

// The record a value belongs to.
enum class Satz { Projekt, Haus, Quelle, WPumpe, Tarif, Solar };

QString Name(Tour& t, CKorvexDoc* doc, Satz satz)
{
    switch (satz) {
    case Satz::Projekt:
        return doc ? doc->GetProjekt().getName() : QString();
    case Satz::Haus:
        return doc->GetHaus().getName();
    case Satz::Quelle:
        return doc->GetWQuelle(true)->getName();
    case Satz::WPumpe:
        return GetApp()->GetAktWPumpe().getName();
    case Satz::Tarif:
        return GetApp()->GetAktTarif().getName();
    case Satz::Solar:
        return doc->GetProjekt().getWert(DID_Solar).GetStringVal();
    }
    return {};
}

// The number in the field plus the step, written as the user types it.
std::function<QString(const QString&)> Plus(double schritt)
{
    return [schritt](const QString& alt) { return QString::number(QLocale::c().toDouble(alt) + schritt); };
}

struct Wert {
    Satz satz;
    const char* key;
};

// What the tour types into a page: the first field of the page's rows that the page offers, its
// new text and the key it goes to; the records the save writes whole and the values it computes
// anew with it.
struct Eingabe {
    int seite;
    int feld;
    std::function<QString(const QString&)> neu;
    Wert ziel;
    std::vector<Satz> ganz;
    std::vector<Wert> berechnet;
    // The question the save asks, answered Yes.
    unsigned int frage = 0;
    // The check box that the user ticks to make the field editable, and unticks again after the
    // save, saving once more; what the user opens from the page while it is ticked.
    int schalter = 0;
    std::function<void(Tour&, CKvxDatenPage*)> dazu = nullptr;
};

const std::vector<Eingabe>& Eingaben()
{
    static const std::vector<Eingabe> eingaben = {
        // The street of the project's address, a text with a character beyond ASCII; a project
        // whose tariff has no night period stores the split it computes.
        {DPID_PROJEKT,
         CProjektPage::IDC_STRASSE,
         [](const QString&) { return QStringLiteral("Tourstra\u00DFe 7"); },
         {Satz::Haus, "AdrStrasse"},
         {Satz::Projekt, Satz::Haus},
         {{Satz::Projekt, "TAnteil1"}, {Satz::Projekt, "TAnteil2"}}},
        // Internal gains; the house page keeps the source's ground location, and an air source
        // computes its defrosting energy anew.
        {DPID_HAUS,
         CHausPage::IDC_GEWINN_INTERN,
         Plus(100),
         {Satz::Haus, "GewinnIntern"},
         {Satz::Haus, Satz::Quelle},
         {{Satz::Projekt, "StromAbtauen"}}},
        // Hot water per day, and the reheating time that follows from it.
        {DPID_WW,
         CWWPage::IDC_LITER,
         Plus(10),
         {Satz::Haus, "WWProTag"},
         {Satz::Haus},
         {{Satz::Haus, "NHT"}, {Satz::Projekt, "StromAbtauen"}}},
        // The collector area of the solar system, typed while the project uses the system, which
        // it then leaves unused again; its solar gains looked at in between.
        {DPID_SOLAR,
         CSolarPage::IDC_FLAECHE,
         Plus(2),
         {Satz::Solar, "KFlaeche"},
         {Satz::Solar, Satz::Haus},
         {},
         0,
         CSolarPage::IDC_MIT_SOLAR,
         TourSolarGewinne},
        // The length of probes or collectors; the temperature of a water source, whose page
        // shows no soil layers and stores none.
        {DPID_WQ1,
         CWQ1Page::IDC_LAENGE,
         Plus(5),
         {Satz::Quelle, "WQuelleLänge"},
         {Satz::Quelle},
         {{Satz::Quelle, "WQuelleAbstand"}}},
        {DPID_WQ1,
         CWQ1Page::IDC_WASSERTEMP,
         Plus(1),
         {Satz::Quelle, "WasserTemp"},
         {Satz::Quelle},
         {{Satz::Quelle, "Boden1"},
          {Satz::Quelle, "Boden2"},
          {Satz::Quelle, "Boden3"},
          {Satz::Quelle, "Boden4"},
          {Satz::Quelle, "QTiefe1"},
          {Satz::Quelle, "QTiefe2"},
          {Satz::Quelle, "QTiefe3"},
          {Satz::Quelle, "QTiefe4"}}},
        // The pipe's inner diameter, saved with the brine's properties; the design point of an air
        // source.
        {DPID_WQ2,
         CWQ2Page::IDC_INNEN,
         Plus(-0.2),
         {Satz::Quelle, "RohrInnen"},
         {Satz::Quelle},
         {{Satz::Quelle, "FSMDichte"},
          {Satz::Quelle, "FSMSpezW"},
          {Satz::Quelle, "FSMViskos"},
          {Satz::Quelle, "FSMWaermeLF"}}},
        {DPID_WQ2, CWQ2Page::IDC_DIMPUNKT, Plus(1), {Satz::Quelle, "DimPunktTemp"}, {Satz::Quelle}, {}},
        // The master data: the heat pump's maximum flow temperature and its price, the tariff's
        // day price.
        {DPID_WP2, CWP2Page::IDC_MAXVL, Plus(-1), {Satz::WPumpe, "MaxVorlaufTemp"}, {Satz::WPumpe}, {}},
        {DPID_WP1, CWP1Page::IDC_PREIS, Plus(100), {Satz::WPumpe, "WPPreis"}, {Satz::WPumpe}, {}},
        {DPID_TARIF,
         CTarifPage::IDC_PREIS1,
         Plus(1),
         {Satz::Tarif, "Preis1"},
         {Satz::Tarif},
         {},
         txt::TariffChangeAffectsProjects},
    };
    return eingaben;
}

// The project's pages by their commands: project, house, hot water, solar, heat source 1 and 2.
constexpr int kSeitenBefehle[] = {ID_PROJEKTDATEN, ID_GEBAEUDEDATEN, ID_WARMWASSERDATEN,
                                  ID_SOLARDATEN,   ID_WQUELLE1,      ID_WQUELLE2};

// Types the first value the page offers of its rows and saves it.
void BearbeiteSeite(Tour& t, CKorvexDoc* doc, CKvxDatenPage* page)
{
    for (const Eingabe& e : Eingaben()) {
        if (e.seite != page->GetPageID())
            continue;
        auto* schalter = e.schalter ? page->item<QAbstractButton>(e.schalter) : nullptr;
        if (schalter && !schalter->isChecked()) {
            schalter->click();
            if (e.dazu)
                e.dazu(t, page);
        } else {
            schalter = nullptr;
        }
        auto* edit = qobject_cast<QLineEdit*>(page->GetDlgItem(e.feld));
        if (!edit || !edit->isVisibleTo(page) || !edit->isEnabled() || edit->isReadOnly())
            continue;
        const QString neu = e.neu(edit->text());
        if (e.frage)
            t.box(fw::IDYES, CTsmString::languageText(e.frage).left(20));
        t.speichere(page, e.feld, neu);
        if (schalter) {
            schalter->click();
            page->item<QAbstractButton>(fw::IDOK)->click();
            EXPECT_FALSE(page->IsModified());
        }
        t.erwarte(Name(t, doc, e.ziel.satz), QString::fromUtf8(e.ziel.key), neu);
        for (Satz satz : e.ganz)
            t.erwarteGanz(Name(t, doc, satz));
        for (const Wert& w : e.berechnet)
            t.erwarteBerechnet(Name(t, doc, w.satz), QString::fromUtf8(w.key));
        return;
    }
}

// The house page's location button opens the location picker: the user takes another location of
// the country, which the page's save stores with what follows from it.
void Klimaort(Tour& t, CKorvexDoc* doc, CKvxDatenPage* page)
{
    const QString vorher = doc->GetHaus().getWert(DID_Klimaort).GetStringVal();
    QString neu;
    t.modal(QStringLiteral("klimaort"), [&](QDialog* d) {
        auto* liste = qobject_cast<QComboBox*>(fw::controlById(d, CKlimaDlg2::IDC_ORT));
        EXPECT_EQ(liste->currentText(), vorher);
        liste->setCurrentIndex(liste->currentIndex() > 0 ? 0 : 1);
        neu = liste->currentText();
        qobject_cast<QAbstractButton*>(fw::controlById(d, fw::IDOK))->click();
        return d->result();
    });
    page->item<QAbstractButton>(CHausPage::IDC_KLIMAORT)->click();
    ASSERT_FALSE(neu.isEmpty());
    EXPECT_EQ(page->itemText(CHausPage::IDC_KLIMAORT), neu);
    t.bild(&doc->GetDatenSheet(), QStringLiteral("chauspage-klimaort"));
    const QString haus = Name(t, doc, Satz::Haus);
    t.erwarte(haus, QStringLiteral("Klimaort"), neu);
    for (const char* key : {"NAT", "WLF", "SNK", "Wetterort", "Sonnenort"})
        t.erwarteBerechnet(haus, QString::fromLatin1(key));
    t.erwarteBerechnet(Name(t, doc, Satz::Quelle), QStringLiteral("WQuelleOrt"));
}

void Beispielprojekte(Tour& t)
{
    for (const QString& projekt : Tour::Beispielprojekte()) {
        SCOPED_TRACE(projekt.toStdString());
        CKorvexDoc* doc = t.oeffneProjekt(projekt);
        ASSERT_NE(doc, nullptr);
        // With the solar module, a project without a solar system gets one of its own.
        const QString solar = doc->GetProjekt().getWert(DID_Solar).GetStringVal();
        EXPECT_EQ(solar, projekt + QStringLiteral("_Solar"));
        t.erwarte(projekt, QStringLiteral("Solar"), solar);
        t.erwarteAbschnitt(solar, true);
        t.erwarteAbschnitt(QStringLiteral("SolarAnlagen"), true);
        t.erwarte(QStringLiteral("SolarAnlagen"), QLatin1Char('=') + solar, QString());
        for (int befehl : kSeitenBefehle) {
            // The solar page needs its module; a project with one source has no second one.
            if (!fw::CommandRegistry::instance().state(befehl).enabled)
                continue;
            CKvxDatenPage* page = t.zeigeSeite(befehl, doc->GetDatenSheet());
            ASSERT_NE(page, nullptr);
            // One project moves to another climate location.
            if (page->GetPageID() == DPID_HAUS && projekt == Tour::Beispielprojekte().last())
                Klimaort(t, doc, page);
            BearbeiteSeite(t, doc, page);
        }
        bool status = true;
        EXPECT_TRUE(doc->CalculateProject(&status, true, false));
        EXPECT_TRUE(status);
        t.schliesseProjekt(doc);
    }
}

// A copy of a project is a project of its own until it is deleted, which leaves nothing of it.
void KopieUndLoeschen(Tour& t)
{
    const QString kopie = QStringLiteral("Tour copy");
    CKorvexDoc* doc = t.oeffneProjekt(Tour::Beispielprojekte().first());
    ASSERT_NE(doc, nullptr);
    t.modal(QStringLiteral("name"), [kopie](QDialog* d) {
        qobject_cast<QLineEdit*>(fw::controlById(d, CNameDlg::IDC_NAME))->setText(kopie);
        qobject_cast<QAbstractButton*>(fw::controlById(d, fw::IDOK))->click();
        return d->result();
    });
    t.befehl(ID_PROJEKT_KOPIEREN);
    CKorvexDoc* neu = GetApp()->FindOffenesProjekt(CTsmString(kopie));
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(t.datenbank().hat(kopie));
    t.bild(GetApp()->GetMainFrame(), QStringLiteral("kopie"));
    t.schliesseProjekt(neu);
    t.schliesseProjekt(doc);
    EXPECT_TRUE(GetApp()->DeleteKomponente(LIST_PROJEKTE, CTsmString(kopie)));
    EXPECT_FALSE(t.datenbank().hat(kopie));
}

// The master-data sheet: the heat pump's two pages and the tariff's page, each shown by its
// command, edited and saved; the sheet is closed at the end.
void Stammdaten(Tour& t)
{
    CKvxDatenSheet& sheet = GetApp()->GetStammdatenSheet();
    CKvxDatenPage* page = t.zeigeSeite(ID_WPUMPEN, sheet);
    ASSERT_NE(page, nullptr);
    BearbeiteSeite(t, nullptr, page);
    sheet.SetActivePage(GetApp()->m_pWP1Page.get());
    t.bild(&sheet, QStringLiteral("cwp1page"));
    BearbeiteSeite(t, nullptr, GetApp()->m_pWP1Page.get());
    page = t.zeigeSeite(ID_TARIFE, sheet);
    ASSERT_NE(page, nullptr);
    BearbeiteSeite(t, nullptr, page);
    EXPECT_TRUE(sheet.CloseSheet());
    EXPECT_FALSE(sheet.isVisible());
}

// Types into an edit of a dialog as the user does and leaves the field.
void Tippe(QDialog* d, QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled() && !edit->isReadOnly() && edit->isVisible())
        << "field " << fw::controlId(edit);
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    EXPECT_EQ(edit->text(), text) << "field " << fw::controlId(edit);
    qobject_cast<QWidget*>(fw::controlById(d, fw::IDOK))->setFocus();
}

// A master-data editor of the maintenance: its command opens it at a location (or soil), the
// user types one value and OK stores it. Where the sample has no location of the kind that can be
// edited, the user makes one with New first. The value is a field of the location's list of
// monthly or class values, or a key of its own.
struct Editor {
    const char* name;
    int befehl;
    int auswahl;                          // the combo box of the location or soil
    int feld;                             // the edit typed into
    const char* abschnitt;                // the section of the data; null: the section of the soil
    const char* key;                      // the key of a value of its own; null: the location's list
    int index;                            // the field of the list
    int felder;                           // its fields
    const char* liste;                    // the list of a location made new; null: an existing one is edited
    std::function<void(QDialog*)> vorher; // what the user chooses before typing
    std::vector<std::pair<const char*, const char*>> weitere; // keys after the location's name
    const char16_t* frage = nullptr;                          // the start of a question OK asks, answered Yes
};

constexpr const char16_t* kNeuerOrt = u"Tourort 98xxx (D)";

void NeuerOrt(Tour& t, QDialog* d, int neu)
{
    t.modal(QStringLiteral("name"), [](QDialog* n) {
        qobject_cast<QLineEdit*>(fw::controlById(n, CNameDlg::IDC_NAME))
            ->setText(QString::fromUtf16(kNeuerOrt));
        qobject_cast<QAbstractButton*>(fw::controlById(n, fw::IDOK))->click();
        return n->result();
    });
    qobject_cast<QAbstractButton*>(fw::controlById(d, neu))->click();
}

void Editoren(Tour& t)
{
    const int april = COrtEditDlg::kMonatsEdits[3];
    const Editor editoren[] = {
        {"bodenarten",
         ID_BODENARTEN,
         CBodenartDlgEdit::IDC_BODENART,
         CBodenartDlgEdit::IDC_DICHTE,
         nullptr,
         "Dichte",
         0,
         0,
         nullptr,
         {},
         {}},
        // The sample's first location has no weather data of its own; its two location values are
        // written as "not given", its links as they are.
        {"klimaorte",
         ID_KLIMAORTE,
         COrtEditDlg::IDC_ORT,
         april,
         "Klimadaten",
         nullptr,
         3,
         12,
         nullptr,
         {},
         {{"wlf", "1000"}, {"snk", "1000"}}},
        // The sample has ground temperatures and weather days only as the standard values computed
        // from the climate: the user makes a location of his own.
        {"bodentemperaturen",
         ID_ERDREICHTEMPERATUREN,
         COrtEditDlg::IDC_ORT,
         april,
         "Bodendaten",
         nullptr,
         3,
         12,
         "Bodenorte",
         [&t](QDialog* d) { NeuerOrt(t, d, CKlimaDlg::IDC_NEU); },
         {{"anz", "1"}}},
        {"wetter",
         ID_WETTERDATEN,
         COrtEditDlg::IDC_ORT,
         CWetterDlg::IDC_TAGE,
         "Wetterdaten",
         nullptr,
         50,
         63,
         "Wetterorte",
         [&t](QDialog* d) {
             NeuerOrt(t, d, CWetterDlg::IDC_NEU);
             auto* klasse = qobject_cast<QComboBox*>(fw::controlById(d, CWetterDlg::IDC_KLASSE));
             klasse->setCurrentIndex(50);
             emit klasse->activated(50);
         },
         {{"anz", "1"}}},
        {"sonnenstunden",
         ID_SONNENSTUNDEN,
         COrtEditDlg::IDC_ORT,
         april,
         "Sonnendaten",
         nullptr,
         3,
         12,
         nullptr,
         {},
         {}},
    };
    for (const Editor& e : editoren) {
        SCOPED_TRACE(e.name);
        const TourDatenbank vorher = t.datenbank();
        QString name, neu;
        t.modal(QString::fromLatin1(e.name), [&](QDialog* d) {
            if (e.vorher)
                e.vorher(d);
            name = qobject_cast<QComboBox*>(fw::controlById(d, e.auswahl))->currentText();
            auto* edit = qobject_cast<QLineEdit*>(fw::controlById(d, e.feld));
            neu = QString::number(QLocale::c().toDouble(edit->text()) + 1);
            Tippe(d, edit, neu);
            if (e.frage)
                t.box(fw::IDYES, QString::fromUtf16(e.frage));
            qobject_cast<QAbstractButton*>(fw::controlById(d, fw::IDOK))->click();
            return d->result();
        });
        t.befehl(e.befehl);
        t.notiere(QString::fromLatin1(e.name), vorher);
        ASSERT_FALSE(name.isEmpty());
        if (e.key) {
            t.erwarte(name, QString::fromLatin1(e.key), neu);
            continue;
        }
        // The list of the location with the typed field; a new location starts with zeros.
        const QString abschnitt = QString::fromLatin1(e.abschnitt);
        QStringList werte = e.liste ? QStringList(e.felder, QStringLiteral("0")) << QString()
                                    : vorher.wert(abschnitt, name).value_or(QString()).split(u'#');
        ASSERT_GT(werte.size(), e.index);
        werte[e.index] = neu;
        t.erwarte(abschnitt, name, werte.join(u'#'));
        for (const auto& [key, wert] : e.weitere)
            t.erwarte(abschnitt, name + QString::fromLatin1(key), QString::fromLatin1(wert));
        if (e.liste) {
            EXPECT_EQ(name, QString::fromUtf16(kNeuerOrt));
            t.erwarte(QString::fromLatin1(e.liste), QLatin1Char('=') + name, QString());
        }
    }
}

// The program options: the heat pump's running time of the general page, saved with OK, which
// writes every option.
void Optionen(Tour& t)
{
    const TourDatenbank vorher = t.datenbank();
    QString neu;
    t.modal(QStringLiteral("optionen"), [&neu](QDialog* d) {
        auto* sheet = qobject_cast<fw::PropertySheet*>(d);
        auto* edit = sheet->GetPage(0)->item<QLineEdit>(COptsPage1::IDC_LAUFZEIT);
        neu = QString::number(edit->text().toInt() + 10);
        Tippe(d, edit, neu);
        sheet->PressButton(fw::PropertySheet::PSBTN_OK);
        return sheet->result();
    });
    t.befehl(ID_OPTIONEN);
    t.notiere(QStringLiteral("optionen"), vorher);
    t.erwarteGanz(QStringLiteral("Optionen"));
    t.erwarte(QStringLiteral("Optionen"), QStringLiteral("WPLaufzeit"), neu);
}

} // namespace

const std::vector<TourSchritt>& TourSchritte()
{
    static const std::vector<TourSchritt> schritte = {
        {"projekte", Beispielprojekte},
        {"kopie", KopieUndLoeschen},
        {"stammdaten", Stammdaten},
        {"editoren", Editoren},
        {"klimaort-verknuepfungen", TourKlimaortVerknuepfungen},
        {"optionen", Optionen},
        // A calculated project's results, comparison, design and report.
        {"ergebnisse", TourErgebnisse},
        {"vergleich", TourVergleich},
        {"auslegung", TourAuslegung},
        {"auslegungstest", TourAuslegungstest},
        {"bericht", TourBericht},
        // The maintenance; the backup comes last, after every other change.
        {"export", TourExport},
        {"export-auf-datenbank", TourExportAufDatenbank},
        {"komponenten", TourKomponentenLoeschen},
        {"benutzerdaten", TourBenutzerdaten},
        {"module", TourModule},
        {"sicherung", TourSicherung},
    };
    return schritte;
}
