/*
 * Drives the dialog that exports, deletes and converts entries of the program database. The usual
 * path is to choose a group, mark names in its list and click a button; the answers to the file
 * dialog and the message boxes are queued in testUi() before that click. The start arguments
 * decide which buttons exist, so a test prepares tsmdaten.bib, starts the program and only then
 * opens the dialog. Results are compared with golden files or with the database read again from
 * disk.
 */
#include "stammdatenfixture.h"

#include <app/masterdata/dlgexport.h>
#include <app/models/wpumpe2.h>
#include <datalib/global.h>
#include <datalib/globalexports.h>

#include <QListWidget>
#include <QStandardPaths>

namespace {

// Passed as the argument after -trevka. Without it the dialog hides IDC_LEISTDATEN and
// IDC_VDI4650, and clicks on them do nothing.
const QString kExportModus = QStringLiteral("-604832");

class DlgExportTest : public StammdatenTest {
protected:
    bool starteExport()
    {
        return starte({QStringLiteral("-PL"), QStringLiteral("9"), QStringLiteral("-trevka"), kExportModus});
    }

    static void markiere(CDlgExport& dlg, const QStringList& namen)
    {
        auto* liste = dlg.item<QListWidget>(CDlgExport::IDC_OBJEKTE);
        for (const QString& name : namen) {
            const auto found = liste->findItems(name, Qt::MatchExactly);
            // A missing name and an ambiguous one both fail here. ASSERT_EQ leaves only this
            // function, which must therefore return void; the calling test goes on with the names
            // marked so far.
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            // Marking adds to the selection, which works only while the list allows several
            // selected items.
            found.first()->setSelected(true);
        }
    }
    static QStringList objekte(CDlgExport& dlg)
    {
        // The names come in the order shown, on which the sorting tests rely.
        QStringList out;
        auto* liste = dlg.item<QListWidget>(CDlgExport::IDC_OBJEKTE);
        for (int i = 0; i < liste->count(); ++i)
            out << liste->item(i)->text();
        return out;
    }

    // The text of an exported library file; it must start with the byte-order mark.
    static QString bibText(const QString& pfad)
    {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.startsWith("\xFF\xFE"));
        return text(b);
    }
    static QByteArray golden(const QString& name)
    {
        // TSM_FIXTURES_DIR has to be a string literal, because it is joined with "/export/" at
        // compile time.
        QFile f(QStringLiteral(TSM_FIXTURES_DIR "/export/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        // The file is read without text conversion, so a byte comparison also covers line ends.
        return f.readAll();
    }

    // Replaces the heat-pump list of the database before the start and adds sections at its end.
    void wpListe(const QStringList& namen, const QString& sektionen = {})
    {
        // Only the entries of the list may go: the header [WPumpen] must remain, as the insertion
        // below looks for it.
        QString bib = text(OhneListe(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("WPumpen")));
        const qsizetype start = bib.indexOf(QStringLiteral("[WPumpen]"), 0, Qt::CaseInsensitive);
        ASSERT_GE(start, 0);
        // The names go directly behind the header's line. With the header at position 100 and its
        // line feed at 109, they are inserted at 110.
        bib.insert(bib.indexOf(u'\n', start) + 1, namen.join(u'\n') + u'\n');
        // The sections are appended as they are, so they must bring their own header and line
        // ends, as the result of kopie() does.
        schreibe(QStringLiteral("tsmdaten.bib"), bytes(bib + sektionen));
    }
    // A copy of a heat pump's section of the sample database under another name, some of its
    // lines replaced (key=value).
    QString kopie(const QString& von, const QString& name, const QStringList& ersetzt = {}) const
    {
        // This reads the file as it is now. Used as an argument of wpListe(), it runs before that
        // function rewrites the database.
        QStringList zeilen = abschnitt(von);
        for (const QString& neu : ersetzt) {
            // The key is the part before the first equals sign: "MedienTyp=7" replaces the whole
            // line whose key is MedienTyp in any case. A key that the section lacks is not added.
            const QString key = neu.section(u'=', 0, 0);
            for (QString& z : zeilen)
                if (z.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                    z = neu;
        }
        // The name is filled in before the lines are joined on, so a percent sign in a line is not
        // taken for a place marker.
        return QStringLiteral("\n[%1]\n").arg(name) + zeilen.join(u'\n') + u'\n';
    }

    // The performance rows of a heat pump in the database file, keys in lower case.
    QStringList zeilen(const QString& wp) const
    {
        QStringList out;
        // Only the key is put in lower case. Two sets of rows thus compare equal whatever the case
        // of their keys, while any difference in a value still shows.
        for (const QString& z : abschnitt(wp))
            if (z.startsWith(QStringLiteral("leistdaten"), Qt::CaseInsensitive))
                out << z.section(u'=', 0, 0).toLower() + u'=' + z.section(u'=', 1);
        return out;
    }

    static QStringList sortiert(QStringList liste)
    {
        // The list was passed by value, so the caller's own keeps its order.
        liste.sort(Qt::CaseInsensitive);
        return liste;
    }

    // Lies apart from the database folder, so a test can tell from its being empty that nothing
    // was exported.
    QTemporaryDir m_ziel;
};

} // namespace

TEST_F(DlgExportTest, TheGroupsAndTheButtonsOfEachMode)
{
    // The order counts, since it is compared with the entries of the box as they stand.
    const QStringList gruppen = {
        "Klimaorte",         "Tarife",     "Wärmepumpen",   "Material Absorber", "Frostschutzmittel",
        "Bodentemperaturen", "Bodenarten", "Wetterdaten",   "Solaranlagen",      "Solarkollektoren",
        "Sonnenscheindaten", "PV-Anlagen", "PV-Kollektoren"};
    // Without -trevka none of the three buttons is shown, with it only the one for deletion, and
    // with the mode number behind it all of them.
    const struct {
        QStringList argumente;
        bool export_, loeschen;
    } cases[] = {
        {{"-PL", "9"}, false, false},
        {{"-PL", "9", "-trevka"}, false, true},
        {{"-PL", "9", "-trevka", kExportModus}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argumente.join(u' ').toStdString());
        ASSERT_TRUE(starte(c.argumente));
        CDlgExport dlg;
        zeige(dlg);
        EXPECT_EQ(dlg.windowTitle(), "Export data");
        EXPECT_EQ(eintraege(dlg, CDlgExport::IDC_GRUPPE), gruppen);
        // No group is chosen at the start; the user has to pick one before names appear.
        EXPECT_EQ(dlg.item<QComboBox>(CDlgExport::IDC_GRUPPE)->currentIndex(), -1);
        EXPECT_EQ(dlg.isItemShown(CDlgExport::IDC_LEISTDATEN), c.export_);
        EXPECT_EQ(dlg.isItemShown(CDlgExport::IDC_VDI4650), c.export_);
        EXPECT_EQ(dlg.isItemShown(CDlgExport::IDC_LOESCHEN), c.loeschen);
        waehle(dlg, CDlgExport::IDC_GRUPPE, "Bodentemperaturen");
        EXPECT_EQ(objekte(dlg), QStringList{"StandardG_(bib)"});
        // Every place, shown in the lists or not, sorted without regard to case.
        waehle(dlg, CDlgExport::IDC_GRUPPE, "Sonnenscheindaten");
        EXPECT_EQ(objekte(dlg), sortiert(abschnitt("Sonnenorte")));
        waehle(dlg, CDlgExport::IDC_GRUPPE, "Solaranlagen");
        EXPECT_TRUE(objekte(dlg).isEmpty());
        // The dialog object lives until the end of the pass, so it is closed before the program
        // under it ends.
        dlg.close();
        beende();
    }
}

TEST_F(DlgExportTest, TheNamesOfAGroupAreSortedWithoutRegardToCase)
{
    // In the store's order a name of lower case comes first.
    wpListe({"wärme 3 kW_(bib)", "Brine-water 6 kW_(bib)", "Air-water 11 kW_(bib)", "brine 2_(bib)"},
            kopie("Brine-water 6 kW_(bib)", "wärme 3 kW_(bib)") +
                kopie("Brine-water 6 kW_(bib)", "brine 2_(bib)"));
    ASSERT_TRUE(starteWartung());
    CDlgExport dlg;
    zeige(dlg);
    waehle(dlg, CDlgExport::IDC_GRUPPE, "Wärmepumpen");
    // Without regard to case both names begin with "brine", and the space in "brine 2" sorts
    // before the hyphen in "Brine-water". A comparison by case would put "brine 2" behind it.
    EXPECT_EQ(objekte(dlg), (QStringList{"Air-water 11 kW_(bib)", "brine 2_(bib)", "Brine-water 6 kW_(bib)",
                                         "wärme 3 kW_(bib)"}));
}

TEST_F(DlgExportTest, TwoClimateLocationsExportTheirListEntriesAndTheirKeysOnly)
{
    ASSERT_TRUE(starteWartung());
    CDlgExport dlg;
    zeige(dlg);
    waehle(dlg, CDlgExport::IDC_GRUPPE, "Klimaorte");
    markiere(dlg, {"München 80xxx (D) (bib)", "Potsdam 14xxx (D) (bib)"});
    const QString pfad = m_ziel.filePath("orte");
    testUi().expectSaveFile(pfad);
    klicke(dlg, fw::IDOK);
    EXPECT_EQ(dlg.result(), fw::IDOK);
    // A successful export closes the dialog, unlike the script button, which leaves it open.
    EXPECT_FALSE(dlg.isVisible());
    // The default extension is added.
    EXPECT_EQ(bibText(pfad + ".bib"), QString::fromUtf8(golden("klimaorte.bib.txt")));
}

TEST_F(DlgExportTest, AnExportedHeatPumpIsALibraryThatTheModelsRead)
{
    ASSERT_TRUE(starteWartung());
    {
        CDlgExport dlg;
        zeige(dlg);
        waehle(dlg, CDlgExport::IDC_GRUPPE, "Wärmepumpen");
        markiere(dlg, {"Air-water 11 kW_(bib)"});
        testUi().expectSaveFile(m_ziel.filePath("wp.bib"));
        klicke(dlg, fw::IDOK);
    }
    // The export and the golden file have different encodings, so both are decoded and compared as
    // text.
    EXPECT_EQ(bibText(m_ziel.filePath("wp.bib")), QString::fromUtf8(golden("wpumpe.bib.txt")));

    // A library state of its own over the exported file, with the program's texts and options.
    auto vorher = CTsmglobApp::install(std::make_unique<CTsmglobApp>());
    ASSERT_EQ(InitGlobalModul(fw::currentResourceModule(), nullptr, 0), 1);
    // From here on the exported file takes the place of the program database as the library.
    ASSERT_EQ(GlobalSetBiboDatei(CTsmString(m_ziel.filePath("wp.bib")), 1), 1);
    // The provider is cleared after the switch, so that the list and the heat pump below come from
    // the exported file and not from data read before.
    CTsmdatenProvider::get().remove();
    CTsmStringArray namen;
    CTsmdatenProvider::get().getListe(namen, LIST_WPUMPEN, 1, nullptr, 0);
    // The one exported heat pump is the whole list; the others of the database must not have come
    // along.
    EXPECT_EQ(QStringList(namen.begin(), namen.end()), QStringList{"Air-water 11 kW_(bib)"});
    CWPumpe2 wpumpe;
    CTsmdatenProvider::get().fill(wpumpe, namen.GetAt(0));
    EXPECT_EQ(wpumpe.getWert(DID_MedienTyp).GetIntVal(), 1);
    EXPECT_FLOAT_EQ(wpumpe.getTHL(), 10.6f);
    // Starts at a value that differs from the expected 2.55, so a lookup that leaves it alone
    // cannot pass.
    float cop = 0;
    EXPECT_TRUE(wpumpe.GetTabellenCOP(-7, 35, cop));
    EXPECT_FLOAT_EQ(cop, 2.55f);
    // Cleared once more before the former library state returns, so nothing of the exported file
    // stays behind in the provider.
    CTsmdatenProvider::get().remove();
    CTsmglobApp::install(std::move(vorher));
}

TEST_F(DlgExportTest, NothingChosenOrTheFileDialogCancelledKeepsTheDialogOpen)
{
    ASSERT_TRUE(starteWartung());
    CDlgExport dlg;
    zeige(dlg);
    testUi().expectBox(fw::IDOK, "Keine Datengruppe ausgewählt!");
    klicke(dlg, fw::IDOK);
    // With a group but no marked name, the second message takes the place of the first.
    waehle(dlg, CDlgExport::IDC_GRUPPE, "Tarife");
    testUi().expectBox(fw::IDOK, "Keine Daten ausgewählt!");
    klicke(dlg, fw::IDOK);
    markiere(dlg, {"Day-night tariff_(bib)"});
    testUi().expectSaveFile(QString());
    klicke(dlg, fw::IDOK);
    EXPECT_TRUE(dlg.isVisible());
    // The mark survives the cancelled file dialog, so the export can be tried again at once.
    EXPECT_EQ(dlg.item<QListWidget>(CDlgExport::IDC_OBJEKTE)->selectedItems().size(), 1);
    EXPECT_TRUE(QDir(m_ziel.path()).isEmpty());
    for (const auto& box : testUi().boxes())
        EXPECT_EQ(box.caption, "Tesmar");
}

TEST_F(DlgExportTest, NoExportReplacesTheDatabaseOrTheUserDataFile)
{
    // The argument after -DD names the user data file, which the checks below look for beside the
    // database.
    ASSERT_TRUE(starte({"-PL", "9", "-trevka", "-DD", "benutzer.dat"}));
    const QByteArray datenbank = lies("tsmdaten.bib");
    const QString link = m_ziel.filePath("verweis.bib");
    // QFile::link() makes a symbolic link here, so the target has another folder and another name
    // but leads to the database.
    ASSERT_TRUE(QFile::link(pfad("tsmdaten.bib"), link));
    CDlgExport dlg;
    zeige(dlg);
    waehle(dlg, CDlgExport::IDC_GRUPPE, "Wärmepumpen");
    markiere(dlg, {"Air-water 11 kW_(bib)"});
    // The database by its own path, by a relative path, through a link, without its extension;
    // the user data file, which does not exist yet.
    const QStringList ziele = {pfad("tsmdaten.bib"),
                               QDir::current().relativeFilePath(pfad("tsmdaten.bib")),
                               link,
                               pfad("tsmdaten"),
                               pfad("benutzer.dat"),
                               m_dir.path() + "/./tsmdaten.bib"};
    // One dialog with the same marked name serves all targets, so each refusal must also leave the
    // selection usable.
    for (const QString& ziel : ziele) {
        SCOPED_TRACE(ziel.toStdString());
        testUi().expectSaveFile(ziel);
        testUi().expectBox(fw::IDOK, "An export cannot replace the program database or the user data file.");
        klicke(dlg, fw::IDOK);
        EXPECT_TRUE(dlg.isVisible());
        // Compared inside EXPECT_TRUE, so a failure does not print the whole database twice.
        EXPECT_TRUE(lies("tsmdaten.bib") == datenbank);
        EXPECT_FALSE(QFileInfo::exists(pfad("benutzer.dat")));
    }
    // The file dialog starts in the user's documents.
    EXPECT_EQ(testUi().lastDialogFolder(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // A permitted target after the refusals shows that the same dialog can still export.
    testUi().expectSaveFile(m_ziel.filePath("wp.bib"));
    klicke(dlg, fw::IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(lies("tsmdaten.bib") == datenbank);
    // Replacing the file under the link's name would turn the link into a plain file, even with
    // the database untouched.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// The SQL script goes to any file but the program database and the user data file.
TEST_F(DlgExportTest, NoScriptReplacesTheDatabaseOrTheUserDataFile)
{
    // Needs the export mode, since the script button does nothing outside it.
    ASSERT_TRUE(starte({"-PL", "9", "-trevka", kExportModus, "-DD", "benutzer.dat"}));
    const QByteArray datenbank = lies("tsmdaten.bib");
    const QString link = m_ziel.filePath("verweis.bib");
    ASSERT_TRUE(QFile::link(pfad("tsmdaten.bib"), link));
    CDlgExport dlg;
    zeige(dlg);
    for (const QString& ziel : {pfad("tsmdaten.bib"), link, pfad("benutzer.dat")}) {
        SCOPED_TRACE(ziel.toStdString());
        testUi().expectSaveFile(ziel);
        testUi().expectBox(fw::IDOK, "An export cannot replace the program database or the user data file.");
        klicke(dlg, CDlgExport::IDC_VDI4650);
        // Both answers are used up, so the refusal comes after the choice of the file. No name is
        // marked because the script does not depend on the selection.
        EXPECT_EQ(testUi().pending(), 0u);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(lies("tsmdaten.bib") == datenbank);
        EXPECT_FALSE(QFileInfo::exists(pfad("benutzer.dat")));
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(DlgExportTest, DeletionAsksOnceAndDeletesWhatNothingUses)
{
    ASSERT_TRUE(starteWartung());
    const QStringList namen = {"Brine-water 6 kW_(bib)", "Brine-water 8 kW_(bib)"};
    CDlgExport dlg;
    zeige(dlg);
    waehle(dlg, CDlgExport::IDC_GRUPPE, "Wärmepumpen");
    markiere(dlg, namen);
    // The first round answers No and must leave list and dialog as they are.
    testUi().expectBox(fw::IDNO, "Die ausgewählten Objekte wirklich löschen?");
    klicke(dlg, CDlgExport::IDC_LOESCHEN);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(gelistet("WPumpen", namen[0]));
    EXPECT_EQ(testUi().boxes().last().caption, "Löschen von Objekten");

    testUi().expectBox(fw::IDYES, "wirklich löschen");
    // The one a project uses stays, with the reason.
    testUi().expectBox(fw::IDOK, "is used by Project");
    // Two names are marked but a single question is queued; the second box belongs to the heat
    // pump that stays.
    klicke(dlg, CDlgExport::IDC_LOESCHEN);
    // The dialog closes with IDOK although one of the two could not be deleted.
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), fw::IDOK);
    EXPECT_FALSE(gelistet("WPumpen", namen[0]));
    // Deletion takes both the entry in the list and the section that holds the data.
    EXPECT_TRUE(abschnitt(namen[0]).isEmpty());
    EXPECT_TRUE(gelistet("WPumpen", namen[1]));
}

TEST_F(DlgExportTest, TheSqlScriptHasAStatementForEveryHeatPumpOfAKnownType)
{
    // The store hands the list out in its own order: brine, kind 7, water, air.
    const QString wasser = QStringLiteral("Bob's Wärme-Pumpe 5 €_(bib)");
    const QString luft = QStringLiteral("Air-water 10_(bib)");
    // The list is written in another order than the store hands it out. The apostrophe in the
    // first name has to be escaped inside an SQL string, and its umlaut and euro sign make the
    // encoding visible.
    wpListe({wasser, luft, "Brine-water 6 kW_(bib)", "Kind seven_(bib)"},
            kopie("Brine-water 6 kW_(bib)", "Kind seven_(bib)", {"MedienTyp=7"}) +
                kopie("Water-water 11 kW_(bib)", wasser) +
                kopie("Air-water 11 kW_(bib)", luft,
                      {"LeistDaten4=4.349#3.100#10#13.000#12.350#2.989#3.984#10.131#8.525#50#60#0#"}));
    ASSERT_TRUE(starteExport());
    CDlgExport dlg;
    zeige(dlg);
    const QString pfad = m_ziel.filePath("wpumpen.sql");
    testUi().expectSaveFile(pfad);
    klicke(dlg, CDlgExport::IDC_VDI4650);
    EXPECT_TRUE(dlg.isVisible());
    QFile skript(pfad);
    ASSERT_TRUE(skript.open(QIODevice::ReadOnly));
    EXPECT_EQ(skript.readAll(), golden("wpumpen.sql"));
    // Every wait cursor that was set has been taken back.
    EXPECT_EQ(testUi().waitCursorDepth(), 0);
}

TEST_F(DlgExportTest, AHeatPumpThatFailsIsNamedFromTheListAndTheOthersFollow)
{
    // In the store's order: brine, broken, water, air.
    wpListe({"Water-water 11 kW_(bib)", "Air-water 11 kW_(bib)", "Brine-water 6 kW_(bib)", "Broken_(bib)"},
            kopie("Brine-water 6 kW_(bib)", "Broken_(bib)",
                  {"LeistDaten0=", "LeistDaten1=", "LeistDaten2=", "LeistDaten3="}));
    ASSERT_TRUE(starteExport());
    CDlgExport dlg;
    zeige(dlg);
    const QString pfad = m_ziel.filePath("wpumpen.sql");
    testUi().expectSaveFile(pfad);
    // The model's own error, then the box that names the heat pump of the list.
    testUi().expectBox(fw::IDOK, "Heat pump performance data not available");
    testUi().expectBox(fw::IDOK, "Fehler bei WP: Broken_(bib)");
    klicke(dlg, CDlgExport::IDC_VDI4650);
    EXPECT_EQ(testUi().boxes().last().caption, "ExportVDI4650");
    QFile skript(pfad);
    ASSERT_TRUE(skript.open(QIODevice::ReadOnly));
    const QByteArray text = skript.readAll();
    EXPECT_TRUE(text.contains("ident_start+0,hersteller_id,'Brine-water 6 kW_(bib)'"));
    EXPECT_FALSE(text.contains("Broken"));
    // The number is the position in the store's list, not a count of statements. Brine has 0, the
    // failed pump uses up 1, and water follows with 2.
    EXPECT_TRUE(text.contains("ident_start+2,hersteller_id,'Water-water 11 kW_(bib)'"));
}

TEST_F(DlgExportTest, WithoutHeatPumpsOrOutsideTheExportModeTheScriptIsNotWritten)
{
    ASSERT_TRUE(starteWartung());
    {
        CDlgExport dlg;
        zeige(dlg);
        // The buttons of the export mode do nothing, even when they are reached.
        klicke(dlg, CDlgExport::IDC_VDI4650);
        klicke(dlg, CDlgExport::IDC_LEISTDATEN);
    }
    // The first program ends before the second starts with other arguments.
    beende();
    ASSERT_TRUE(starteExport());
    const QByteArray vorher = lies("tsmdaten.bib");
    // The list is removed in the running program only. With 0 as the second argument the file on
    // disk stays as it was, which the last comparison relies on.
    IGlobal::DeleteSection(CTsmString(u"WPumpen"), 0);
    CDlgExport dlg;
    zeige(dlg);
    // No file name is queued, as the click must end before a file dialog is needed.
    klicke(dlg, CDlgExport::IDC_VDI4650);
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
}

TEST_F(DlgExportTest, TheRowRewriteStoresEveryHeatPumpsRowsInTheCurrentForm)
{
    const QString wp = QStringLiteral("Brine-water 6 kW_(bib)");
    const QString alt = QStringLiteral("Old rows_(bib)");
    const QStringList aktuell = zeilen(wp);
    ASSERT_EQ(aktuell.size(), 4);
    // The older form without the two COPs.
    QStringList ersetzt;
    // Drops the first two fields of the value and keeps the rest with its closing separator:
    // "4.349#3.100#10#13.000#" becomes "10#13.000#".
    for (const QString& zeile : aktuell)
        ersetzt << zeile.section(u'=', 0, 0) + u'=' + zeile.section(u'=', 1).section(u'#', 2);
    wpListe({wp, alt}, kopie(wp, alt, ersetzt));
    // Makes sure that the older rows really are in the file; otherwise the equality after the
    // click would prove nothing.
    ASSERT_EQ(zeilen(alt), ersetzt);
    ASSERT_TRUE(starteExport());
    CDlgExport dlg;
    zeige(dlg);
    klicke(dlg, CDlgExport::IDC_LEISTDATEN);
    // The old entry is a copy of the current one, so its two missing values must come out exactly
    // as they stand there.
    EXPECT_EQ(zeilen(alt), aktuell);
    EXPECT_EQ(zeilen(wp), aktuell);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(testUi().waitCursorDepth(), 0);
}
