// The maintenance steps of the tour: export, deletion of components, the user's company data, the
// files and modules, and the backup that the tour's end restores.
#include "tourwartung.h"

#include "tour.h"

#include <app/frame/aboutdlg.h>
#include <app/frame/befehlsids.h>
#include <app/masterdata/delkompdlg.h>
#include <app/masterdata/dlgbenutzer.h>
#include <app/masterdata/dlgexport.h>
#include <app/masterdata/dlgmodule.h>
#include <app/masterdata/dlgsavedat.h>
#include <app/masterdata/klimadlg.h>
#include <datalib/inifile.h>
#include <datalib/textids.h>
#include <framework/controlid.h>
#include <framework/dialog.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// A line of a language text up to its first placeholder, as a part of the box that shows it.
QString Zeile(unsigned int text, int zeile)
{
    // A line number past the end of the text gives an empty string, and a line without a
    // placeholder is kept whole, because left() with the -1 of a failed search returns everything.
    // A line "Delete %s now?" would give "Delete".
    const QString t = CTsmString::languageText(text).split(u'\n').value(zeile);
    return t.left(t.indexOf(u'%')).trimmed();
}

// A file that cannot be opened gives the same empty array as an empty one, so callers have to
// check the content before they compare it.
QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertions leave only this function, not its caller, so a failed click is recorded and the
// dialog handler runs on. The click itself is synchronous: boxes or dialogs that the button opens
// are over when it returns, so the answers to them must be registered beforehand.
void Klicke(QDialog* d, int id)
{
    auto* knopf = qobject_cast<QAbstractButton*>(fw::controlById(d, id));
    ASSERT_NE(knopf, nullptr) << "button " << id;
    // click() does nothing on a disabled button and would still work on a hidden one, so both
    // states are checked first to allow only what a user could do.
    ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled()) << "button " << id;
    knopf->click();
}

// The entry of the group in the tree of components; null when it is not there.
QTreeWidgetItem* Komponente(CDelKompDlg* dlg, unsigned int gruppe, const QString& name)
{
    // The groups are children of the first top-level item. An empty tree gives null here, which
    // the loop condition catches.
    QTreeWidgetItem* root = dlg->Baum()->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem* g = root->child(i);
        // The group is found by its text in the current language, so the same step works in each
        // language the tour runs in.
        if (g->text(0) != CTsmString::languageText(gruppe))
            continue;
        for (int j = 0; j < g->childCount(); ++j)
            if (g->child(j)->text(0) == name)
                return g->child(j);
    }
    return nullptr;
}

// Whether a record of the database names the component (its own list aside).
bool Benutzt(const TourDatenbank& db, const QString& liste, const QString& name)
{
    // The section names are held in lower case, hence the lowered list name. Only values count as
    // a use, compared whole and without regard to case; the component's own section name is a key
    // and does not make it used.
    for (auto a = db.abschnitte().constBegin(); a != db.abschnitte().constEnd(); ++a)
        if (a.key() != liste.toLower())
            for (const QString& wert : a.value())
                if (wert.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
    return false;
}

} // namespace

void TourExport(Tour& t)
{
    const QString gruppe = QStringLiteral("Tarife");
    const QString tarif = QStringLiteral("Day-night tariff_(bib)");
    const QString datei = QDir(t.ablage()).filePath(QStringLiteral("tarif.bib"));
    // The raw bytes are kept beside the parsed form: the bytes prove that nothing was written, the
    // parsed form supplies the expected values.
    const QByteArray unveraendert = t.datenbankDatei();
    const TourDatenbank vorher(unveraendert);
    // The handler is registered before the command that opens the dialog. It captures local
    // variables by reference, so the command has to run within this function.
    t.modal(QStringLiteral("export"), [&](QDialog* d) {
        auto* dlg = static_cast<CDlgExport*>(d);
        // The SQL script and the row rewrite belong to the export mode, not to the maintenance.
        EXPECT_FALSE(dlg->isItemShown(CDlgExport::IDC_VDI4650));
        EXPECT_FALSE(dlg->isItemShown(CDlgExport::IDC_LEISTDATEN));
        auto* gruppen = dlg->item<QComboBox>(CDlgExport::IDC_GRUPPE);
        const int i = gruppen->findText(gruppe);
        // The checks in this handler are EXPECT, not ASSERT, because the lambda returns a value
        // and a fatal assertion can only return from a void function. Steps that need the checked
        // object therefore guard themselves.
        EXPECT_GE(i, 0);
        gruppen->setCurrentIndex(i);
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice. It is emitted by hand so that the dialog reacts as it does to a user.
        emit gruppen->activated(i);
        const auto eintraege =
            dlg->item<QListWidget>(CDlgExport::IDC_OBJEKTE)->findItems(tarif, Qt::MatchExactly);
        EXPECT_EQ(eintraege.size(), 1);
        if (!eintraege.isEmpty())
            eintraege.first()->setSelected(true);
        t.bild(d, QStringLiteral("export-auswahl"));
        // The answer to the file dialog must be in place before OK is clicked, since the click
        // opens that dialog and waits for it.
        testUi().expectSaveFile(datei);
        Klicke(d, fw::IDOK);
        return d->result();
    });
    t.befehl(ID_EXPORT);
    EXPECT_TRUE(t.datenbankDatei() == unveraendert) << "the export changed the database";

    // A library of the one tariff: the store reads it as a library file, with the tariff's list
    // entry and its record as the database holds it, and nothing else.
    CIniFile bibliothek(1);
    bibliothek.Init(CTsmString(datei), 1);
    CTsmStringArray tarife;
    bibliothek.GetValuesFromSection(CTsmString(u"Tarife"), tarife);
    EXPECT_EQ(QStringList(tarife.begin(), tarife.end()), QStringList{tarif});
    CTsmString preis;
    EXPECT_EQ(bibliothek.GetIniString(CTsmString(tarif), CTsmString(u"Preis1"), preis, CTsmString()), 1);
    // Comparing optionals makes a price missing from the database fail, where a comparison of
    // plain strings could take two empty values for equal.
    EXPECT_EQ(std::optional<QString>(preis), vorher.wert(tarif, QStringLiteral("Preis1")));
    const QByteArray bib = Inhalt(datei);
    // The file must start with the UTF-16 little-endian byte order mark. An unreadable file gives
    // no bytes and stops here too, before anything is parsed.
    ASSERT_TRUE(bib.startsWith("\xFF\xFE")) << datei.toStdString();
    const TourDatenbank bibo(bib);
    const QString liste = QStringLiteral("tarife");
    // The lists are compared position by position, so the expected names stand in ascending order:
    // "day-night..." before "tarife".
    EXPECT_EQ(bibo.abschnitte().keys(), (QStringList{tarif.toLower(), liste}));
    // An entry of a list section is keyed by an equals sign and the lowered name, here "=day-night
    // tariff_(bib)".
    EXPECT_EQ(bibo.abschnitte().value(liste).keys(), QStringList{u'=' + tarif.toLower()});
    EXPECT_EQ(bibo.abschnitte().value(tarif.toLower()), vorher.abschnitte().value(tarif.toLower()));
}

void TourExportAufDatenbank(Tour& t)
{
    // The export's file dialog answered with the program's own database: refused, and the
    // database stays as it is byte for byte.
    const QByteArray unveraendert = t.datenbankDatei();
    t.modal(QStringLiteral("export-auf-datenbank"), [&](QDialog* d) {
        auto* dlg = static_cast<CDlgExport*>(d);
        auto* gruppen = dlg->item<QComboBox>(CDlgExport::IDC_GRUPPE);
        const int i = gruppen->findText(QStringLiteral("Wärmepumpen"));
        EXPECT_GE(i, 0);
        gruppen->setCurrentIndex(i);
        emit gruppen->activated(i);
        auto* objekte = dlg->item<QListWidget>(CDlgExport::IDC_OBJEKTE);
        EXPECT_GT(objekte->count(), 0);
        if (objekte->count() > 0)
            objekte->item(0)->setSelected(true);
        testUi().expectSaveFile(GetApp()->GetBiboDateiStart());
        t.box(fw::IDOK, Zeile(txt::ExportNotOverDatabase, 0));
        Klicke(d, fw::IDOK);
        // The refusal leaves the dialog open, so the handler has to close it with Cancel
        // afterwards.
        EXPECT_TRUE(d->isVisible());
        t.bild(d, QStringLiteral("export-verweigert"));
        Klicke(d, fw::IDCANCEL);
        return d->result();
    });
    t.befehl(ID_EXPORT);
    EXPECT_TRUE(t.datenbankDatei() == unveraendert) << "the export replaced the database";
}

void TourKlimaortVerknuepfungen(Tour& t)
{
    // A climate location shows the weather and ground-temperature locations it is linked to; OK
    // without a change asks nothing and writes nothing.
    const QString berlin = QStringLiteral("Berlin 10xxx (D) (bib)");
    const QByteArray unveraendert = t.datenbankDatei();
    const TourDatenbank vorher(unveraendert);
    t.modal(QStringLiteral("klimaort-verknuepfungen"), [&](QDialog* d) {
        auto* dlg = static_cast<CKlimaDlg*>(d);
        auto* orte = dlg->item<QComboBox>(CKlimaDlg::IDC_ORT);
        const int i = orte->findText(berlin);
        EXPECT_GE(i, 0);
        orte->setCurrentIndex(i);
        emit orte->activated(i);
        const struct {
            int liste;
            const char* key;
        } links[] = {{CKlimaDlg::IDC_WETTERORT, "wort"},
                     {CKlimaDlg::IDC_BODENORT, "bort"},
                     {CKlimaDlg::IDC_SONNENORT, "sort"}};
        for (const auto& l : links) {
            // A link is stored under the location's name with the suffix appended directly, as in
            // "Berlin 10xxx (D) (bib)wort".
            const auto gespeichert =
                vorher.wert(QStringLiteral("Klimadaten"), berlin + QString::fromLatin1(l.key));
            // Checked on its own because value_or turns a missing link into an empty string, which
            // an empty combo box would match.
            EXPECT_TRUE(gespeichert.has_value()) << l.key;
            EXPECT_EQ(dlg->item<QComboBox>(l.liste)->currentText(), gespeichert.value_or(QString())) << l.key;
        }
        Klicke(d, fw::IDOK);
        return d->result();
    });
    t.befehl(ID_KLIMAORTE);
    EXPECT_TRUE(t.datenbankDatei() == unveraendert) << "OK without a change wrote the database";
}

void TourKomponentenLoeschen(Tour& t)
{
    // A heat pump of the sample that nothing uses goes; one that projects use stays.
    const QString frei = QStringLiteral("Exhaust air 5 kW_(bib)");
    const QString benutzt = QStringLiteral("Brine-water 8 kW_(bib)");
    const QString liste = QStringLiteral("WPumpen");
    const TourDatenbank vorher = t.datenbank();
    // Both preconditions are taken from the database itself: if the sample data changed so that
    // the roles no longer held, the step would stop here instead of testing the wrong case.
    ASSERT_FALSE(Benutzt(vorher, liste, frei));
    ASSERT_TRUE(Benutzt(vorher, liste, benutzt));
    t.modal(QStringLiteral("komponenten"), [&](QDialog* d) {
        auto* dlg = static_cast<CDelKompDlg*>(d);
        QTreeWidgetItem* item = Komponente(dlg, txt::HeatPump, benutzt);
        EXPECT_NE(item, nullptr);
        dlg->Baum()->setCurrentItem(item);
        // The used pump needs two answers, first Yes to the question and then OK to the notice
        // that it is in use. The unused one below gets only the question, recognised by the pump's
        // name.
        t.box(fw::IDYES, Zeile(txt::DeleteReally, 1));
        t.box(fw::IDOK, Zeile(txt::UsedBy, 1));
        Klicke(d, CDelKompDlg::IDC_LOESCHEN);
        // The entry is looked up again by name, so the check sees the tree as it is after the
        // click and does not rely on the earlier pointer.
        EXPECT_NE(Komponente(dlg, txt::HeatPump, benutzt), nullptr);

        item = Komponente(dlg, txt::HeatPump, frei);
        EXPECT_NE(item, nullptr);
        dlg->Baum()->setCurrentItem(item);
        t.box(fw::IDYES, frei);
        Klicke(d, CDelKompDlg::IDC_LOESCHEN);
        EXPECT_EQ(Komponente(dlg, txt::HeatPump, frei), nullptr);
        t.bild(d, QStringLiteral("komponenten-geloescht"));
        Klicke(d, fw::IDOK);
        return d->result();
    });
    t.befehl(ID_KOMPONENTEN_LOESCHEN);
    t.notiere(QStringLiteral("komponenten"), vorher);
    // A deletion has two parts, the component's own section and its entry in the list; nullopt
    // stands for a key that must be gone.
    t.erwarteAbschnitt(frei, false);
    t.erwarte(liste, u'=' + frei, std::nullopt);
    EXPECT_TRUE(t.datenbank().hat(benutzt));
}

void TourBenutzerdaten(Tour& t)
{
    // The command is in the menu of an open project.
    CKorvexDoc* doc = t.oeffneProjekt(Tour::Beispielprojekte().first());
    ASSERT_NE(doc, nullptr);
    const TourDatenbank vorher = t.datenbank();
    const struct {
        int edit;
        const char* key;
    } felder[] = {
        {CDlgBenutzer::IDC_FIRMA, "Firma"},        {CDlgBenutzer::IDC_BEARBEITER, "BenBearbeiter"},
        {CDlgBenutzer::IDC_STRASSE, "BenStrasse"}, {CDlgBenutzer::IDC_ORT, "BenOrt"},
        {CDlgBenutzer::IDC_TEL, "BenTel"},         {CDlgBenutzer::IDC_FAX, "BenFax"},
        {CDlgBenutzer::IDC_EMAIL, "BenEmail"},     {CDlgBenutzer::IDC_INTERNET, "BenInternet"},
    };
    // OK writes all nine values as the dialog shows them; the user changes the company.
    QStringList werte;
    QString logo;
    t.modal(QStringLiteral("benutzerdaten"), [&](QDialog* d) {
        auto* dlg = static_cast<CDlgBenutzer*>(d);
        dlg->item<QLineEdit>(CDlgBenutzer::IDC_FIRMA)->setText(QStringLiteral("Tour W\u00E4rme GmbH"));
        // Read after the company is set and before OK, so the first value is the new name and the
        // others are what the dialog loaded.
        for (const auto& f : felder)
            werte << dlg->item<QLineEdit>(f.edit)->text();
        Klicke(d, fw::IDOK);
        // The logo has no edit field in the table above, so it is taken from the dialog's member
        // while the dialog still exists.
        logo = dlg->m_strLogo;
        return d->result();
    });
    t.befehl(ID_BENUTZERINFO);
    t.notiere(QStringLiteral("benutzerdaten"), vorher);
    t.schliesseProjekt(doc);
    const QString abschnitt = QStringLiteral("Allgemein");
    // The section must not exist beforehand, because the step expects it to appear as a new one.
    ASSERT_FALSE(vorher.hat(abschnitt));
    // If the handler did not run, the list would be empty and the loop below would index past its
    // end.
    ASSERT_EQ(werte.size(), static_cast<qsizetype>(std::size(felder)));
    t.erwarteAbschnitt(abschnitt, true);
    for (size_t i = 0; i < std::size(felder); ++i)
        t.erwarte(abschnitt, QString::fromLatin1(felder[i].key), werte[static_cast<qsizetype>(i)]);
    t.erwarte(abschnitt, QStringLiteral("BenLogo"), logo);
}

void TourModule(Tour& t)
{
    t.modal(QStringLiteral("info"), [&t](QDialog* about) {
        // The inner handler is registered while the about box is open and before the button that
        // opens the second dialog. That click returns once the inner dialog is closed, and only
        // then is the about box confirmed.
        t.modal(QStringLiteral("module"), [](QDialog* d) {
            EXPECT_NE(qobject_cast<CDlgModule*>(d), nullptr);
            Klicke(d, fw::IDOK);
            return d->result();
        });
        Klicke(about, CAboutDlg::IDC_WEITERE);
        Klicke(about, fw::IDOK);
        return about->result();
    });
    t.befehl(ID_APP_ABOUT);
}

void TourSicherung(Tour& t)
{
    const QString ordner = t.ablage();
    t.modal(QStringLiteral("sicherung"), [&](QDialog* d) {
        testUi().expectFolder(ordner);
        Klicke(d, CDlgSaveDat::IDC_DURCHSUCHEN);
        t.box(fw::IDYES, Zeile(txt::SaveDatabaseInFolder, 0));
        t.box(fw::IDOK, Zeile(txt::DatabaseSaved, 0));
        Klicke(d, CDlgSaveDat::IDC_SICHERN);
        t.bild(d, QStringLiteral("sicherung-gesichert"));
        Klicke(d, fw::IDOK);
        return d->result();
    });
    t.befehl(ID_DATEN_SICHERN);
    const QByteArray kopie = Inhalt(QDir(ordner).filePath(QStringLiteral("tsmdaten.bib")));
    // Two failed reads would compare equal as empty arrays, so the copy must have content before
    // the comparison means anything.
    EXPECT_FALSE(kopie.isEmpty());
    EXPECT_TRUE(kopie == t.datenbankDatei()) << "the backup differs from the database";
}

void TourWiederherstellung(Tour& t)
{
    // This is the same folder that TourSicherung filled, so that step has to come first.
    const QString ordner = t.ablage();
    t.modal(QStringLiteral("wiederherstellung"), [&](QDialog* d) {
        testUi().expectFolder(ordner);
        Klicke(d, CDlgSaveDat::IDC_DURCHSUCHEN);
        t.box(fw::IDYES, Zeile(txt::RestoreDatabaseFromFolder, 0));
        t.box(fw::IDOK, Zeile(txt::DatabaseRestored, 0));
        Klicke(d, CDlgSaveDat::IDC_WIEDERHERSTELLEN);
        return d->result();
    });
    // No close question: the program ends by itself.
    ASSERT_EQ(t.beendeMit(ID_DATEN_SICHERN), 0);
}
