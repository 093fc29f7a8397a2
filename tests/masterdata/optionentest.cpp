/*
 * Runs the options sheet of the started program and compares two places where an option lives: the
 * options manager in memory and the options section of tsmdaten.bib. As a rule a test writes
 * option lines into that database, starts the program on it and hands a driver to the modal sheet;
 * the driver edits pages, presses buttons and returns the sheet's result. The checks rest on one
 * division: Apply changes memory, OK also writes the file, and Cancel writes nothing but does not
 * take back what was applied. Answers for message boxes and for file, folder and colour dialogs
 * must be queued on testUi() before the click that raises them. A page takes part in Apply and OK
 * only after it has been shown, so the drivers activate the pages they want stored.
 */
#include "support/appfixture.h"

#include <app/frame/befehlsids.h>
#include <app/frame/splashwnd.h>
#include <app/masterdata/farbfeld.h>
#include <app/masterdata/optspage1.h>
#include <app/masterdata/optspage2.h>
#include <app/masterdata/optspage3.h>
#include <app/masterdata/optspage4.h>
#include <app/masterdata/optspage5.h>
#include <app/masterdata/optspage7.h>
#include <app/models/projekt2.h>
#include <app/services/updatehint.h>
#include <framework/colors.h>
#include <framework/dialog.h>
#include <framework/propertysheet.h>
#include <framework/view.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>
#include <unistd.h>

namespace {

const QString kSonden = QStringLiteral("Example new build probes_(bib)");

// The update hints a project's views receive.
class HintView : public fw::View {
public:
    // Sender and payload are ignored; the hints are kept in the order of arrival, so a test can
    // compare the whole sequence and notice a missing, extra or swapped one.
    void OnUpdate(fw::View*, int hint, const std::any&) override { hints << toUpdateHint(hint); }
    QList<TUpdateHint> hints;
};

// Helpers shared by the tests. gespeichert and anzahlGespeichert read the database file, option
// and roh read the options manager, and a test that tells Apply from OK has to ask both sides.
class OptionenTest : public AppFixture {
protected:
    // Starts the program on the sample database with extra lines in its options section.
    // A key given here replaces the one of the sample database.
    void starteMit(const QStringList& optionen = {}, const QString& sprache = QStringLiteral("9"))
    {
        // Works on the text now in the database, so a test may change other sections with
        // schreibeText first and call this afterwards. The program must not be running yet,
        // because it is started at the end.
        QStringList lines = datenbankText().split(u'\n');
        // Exact and case-sensitive match: a header followed by a carriage return or written in
        // small letters is not found.
        const qsizetype kopf = lines.indexOf(QStringLiteral("[Optionen]"));
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_GE(kopf, 0);
        for (const QString& option : optionen) {
            // The equals sign belongs to the search key, so "RDV=16" removes a line "RDV=..." but
            // not the line of a longer name that begins with RDV.
            const QString key = option.section(u'=', 0, 0) + u'=';
            // Stops at the next section header, so a key of the same name in another section
            // stays. After a removal the following line moves to index i; the i-- makes the loop
            // look at that index again.
            for (qsizetype i = kopf + 1; i < lines.size() && !lines[i].startsWith(u'['); ++i)
                if (lines[i].startsWith(key, Qt::CaseInsensitive))
                    lines.removeAt(i--);
            // Inserting directly below the header keeps the line inside the section whatever
            // follows it. Several options therefore end up in reverse order.
            lines.insert(kopf + 1, option);
        }
        schreibeText(lines.join(u'\n'));
        ASSERT_TRUE(starte({QStringLiteral("-PL"), sprache}));
    }
    QString datenbankText() const
    {
        const QByteArray b = lies(QStringLiteral("tsmdaten.bib"));
        // Skips the two bytes of the byte order mark and halves the rest, as a UTF-16 unit has two
        // bytes: a file of 202 bytes gives 100 units. The file must hold at least the mark.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
    }
    void schreibeText(const QString& text)
    {
        // Puts back the little-endian mark that datenbankText skips. The units follow in the byte
        // order of the machine, so mark and text agree on a little-endian one.
        QByteArray out("\xFF\xFE", 2);
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        schreibe(QStringLiteral("tsmdaten.bib"), out);
    }
    // The value of a key in the options section of the database file.
    std::optional<QString> gespeichert(const QString& key) const
    {
        // Follows the section headers line by line, so that an equal key elsewhere is not taken.
        // The first match wins. A missing key gives nullopt, which differs from a key that is
        // present without text, and the tests rely on that difference.
        bool inOptionen = false;
        for (const QString& line : datenbankText().split(u'\n')) {
            const QString l = line.trimmed();
            if (l.startsWith(u'['))
                inOptionen = l.compare(QLatin1String("[optionen]"), Qt::CaseInsensitive) == 0;
            else if (inOptionen && l.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                return l.section(u'=', 1);
        }
        return std::nullopt;
    }
    int anzahlGespeichert() const
    {
        // Counts equals signs between the section header and the next opening bracket. This is the
        // number of keys only while no value contains either character.
        const QString text = datenbankText();
        const qsizetype start = text.indexOf(QLatin1String("[optionen]"), 0, Qt::CaseInsensitive);
        const qsizetype end = text.indexOf(u'[', start + 1);
        return static_cast<int>(text.mid(start, end - start).count(u'='));
    }
    CTsmString option(uint16_t id)
    {
        // Goes through GetStringOption, which can do work on reading, such as asking the desktop
        // for a program; roh takes the text held by the option object instead. Use roh where the
        // exact list text with its separators matters.
        CTsmString value;
        GetOptionsManager()->GetStringOption(id, value);
        return value;
    }
    // The found option is used without a check, so the id must be one the manager knows.
    QString roh(uint16_t id) { return GetOptionsManager()->FindOption(id)->GetStringWert(); }

    // Opens the options at the page; the driver works the shown sheet and gives its result.
    void zeige(int start, const std::function<int(fw::PropertySheet&)>& driver)
    {
        // The driver has to be queued before the sheet opens, because ShowOptionen returns only
        // after the modal sheet has ended.
        testUi().expectModal([driver](QDialog* d) {
            auto* sheet = qobject_cast<fw::PropertySheet*>(d);
            EXPECT_NE(sheet, nullptr);
            // If the dialog is not a property sheet, the test has already failed; the cancel
            // result still ends the dialog so that the run does not hang in it.
            return sheet ? driver(*sheet) : int(fw::IDCANCEL);
        });
        m_app->ShowOptionen(start);
        // A driver still pending means that no dialog appeared and none of the checks in it ran.
        EXPECT_EQ(testUi().pending(), 0u);
    }
    // Presses a button of the sheet; the sheet's result once it has ended, else -1.
    static int druecke(fw::PropertySheet& sheet, int button)
    {
        sheet.PressButton(button);
        // OK that a page refuses leaves the sheet open and gives -1. Apply gives -1 as well, taken
        // or refused, so after Apply the result alone proves nothing.
        return sheet.isVisible() ? -1 : sheet.result();
    }
    template <class T> static T& seite(fw::PropertySheet& sheet, int index)
    {
        // The page must be activated first: its window, and with it the controls the tests look
        // up, is made when the page is first shown. The index is the position in the sheet and not
        // the number in the class name; COptsPage7 sits at index 4 and COptsPage5 at index 5.
        sheet.SetActivePage(index);
        T* page = dynamic_cast<T*>(sheet.GetPage(index));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static void tippe(fw::PropertyPage& page, int id, const QString& text)
    {
        auto* edit = page.item<QLineEdit>(id);
        ASSERT_NE(edit, nullptr) << id;
        // Key strokes go through the edit as the user's would, so an edit that takes no typing
        // keeps its text, which setText would overwrite. The selection makes the first key replace
        // the old text.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // With no text there are no key strokes to replace the selection, so Delete has to remove
        // it.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
    }
};

TEST_F(OptionenTest, OkWritesEveryOptionOnceAndPagesNeverShownAreNotApplied)
{
    // A placeholder that only the report page would replace.
    starteMit({QStringLiteral("ReportDir={DataDir}berichte")});
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    // First pass: opening and cancelling must leave the file the same byte for byte.
    zeige(0, [](fw::PropertySheet& s) {
        EXPECT_EQ(s.GetTitle(), "Program options");
        EXPECT_EQ(s.GetActiveIndex(), 0);
        return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
    });
    EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);

    // Second pass: only the start page has a window when OK is pressed. The report page at index 2
    // was not shown, so its placeholder must reach the file unreplaced.
    zeige(0, [](fw::PropertySheet& s) {
        for (int i = 0; i < s.GetPageCount(); ++i)
            EXPECT_EQ(s.GetPage(i)->hasWindow(), i == 0) << i;
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    int saved = 0;
    // Walks a range of ids that may have gaps, hence the null check, and counts the options marked
    // for saving.
    for (int id = 1256; id <= 1363; ++id)
        if (COption* o = GetOptionsManager()->FindOption(static_cast<uint16_t>(id)); o && o->GetSaveFlag())
            ++saved;
    // With equal numbers an option written twice would show up as one too many, and a forgotten
    // one as one too few.
    EXPECT_EQ(anzahlGespeichert(), saved);
    EXPECT_EQ(gespeichert(QStringLiteral("ReportDir")), "{DataDir}berichte");
    EXPECT_EQ(gespeichert(QStringLiteral("Wirtschaft")), QString(roh(OPT_Wirtschaft)));
}

TEST_F(OptionenTest, StartPageAndTheHelpButtonOfTheGeneralPage)
{
    starteMit();
    struct Case {
        // The sheet has the pages 0 to 5. Starts 3 and 5 are used as given, while 6, 9 and -1 lie
        // outside and fall back to page 0.
        int start, aktiv;
    } const cases[] = {{3, 3}, {5, 5}, {6, 0}, {9, 0}, {-1, 0}};
    for (const Case& c : cases) {
        zeige(c.start, [&c](fw::PropertySheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), c.aktiv) << c.start;
            // isVisibleTo asks whether the button itself is hidden, regardless of whether the
            // sheet is on screen. The button belongs to the general page only, so a start at page
            // 3 hides it and the change to page 0 brings it back.
            EXPECT_EQ(s.button(fw::IDHELP)->isVisibleTo(&s), c.aktiv == 0) << c.start;
            s.SetActivePage(0);
            EXPECT_TRUE(s.button(fw::IDHELP)->isVisibleTo(&s));
            EXPECT_EQ(s.GetPage(0)->caption(), "General");
            EXPECT_EQ(s.GetPage(5)->caption(), "Colours");
            return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
        });
    }
    // Each page opens its own help topic.
    const QStringList themen = {"opts1", "opts2", "opts3", "opts4", "opts7", "opts5"};
    QDir(pfad(QString())).mkpath(QStringLiteral("help/html"));
    for (const QString& thema : themen)
        schreibe(QStringLiteral("help/html/%1.htm").arg(thema), "<html></html>");
    zeige(0, [&themen](fw::PropertySheet& s) {
        for (int i = 0; i < s.GetPageCount(); ++i) {
            s.SetActivePage(i);
            s.PressButton(fw::PropertySheet::PSBTN_HELP);
            // The i-th press must have added the i-th document, so a page that opened nothing or
            // two documents would shift the list and fail. value(i) gives an empty text instead of
            // stopping when an entry is missing.
            EXPECT_TRUE(testUi().openedDocuments().value(i).endsWith(themen[i] + ".htm")) << i;
        }
        return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
    });
}

TEST_F(OptionenTest, ApplyIsEnabledByTheUsersChangeOnly)
{
    starteMit();
    zeige(0, [](fw::PropertySheet& s) {
        QPushButton* apply = s.button(fw::PropertySheet::ID_APPLY_NOW);
        // Showing a page fills its controls, which sends change signals too. None of that may
        // count as a change by the user.
        for (int i = 0; i < s.GetPageCount(); ++i)
            s.SetActivePage(i);
        EXPECT_FALSE(apply->isEnabled());
        auto& page = seite<COptsPage1>(s, 0);
        page.item<QCheckBox>(COptsPage1::IDC_WARN_QTEMP)->click();
        EXPECT_TRUE(apply->isEnabled());
        // After a taken Apply there is nothing left to store, so the button goes grey again until
        // the next change.
        druecke(s, fw::PropertySheet::PSBTN_APPLYNOW);
        EXPECT_FALSE(apply->isEnabled());
        return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
    });
    // Applied stays in memory after Cancel; the file gets it with the next OK.
    EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_WarnQTemp1), 1);
    // The key is absent from the sample database, so nullopt shows that Apply did not touch the
    // file.
    EXPECT_EQ(gespeichert(QStringLiteral("WarnQTemp1")), std::nullopt);
}

TEST_F(OptionenTest, ResetWritesTheDefaultsAtOnceAndCancelKeepsThem)
{
    // Three values that differ from the defaults and one program path that the reset has to spare.
    // Language 7 makes the row of the primary energy factor visible and the question German.
    starteMit({QStringLiteral("PEFaktor=3.1"), QStringLiteral("GrenzBT=150"), QStringLiteral("WarnQTemp1=1"),
               QStringLiteral("RoderaProg=/opt/haus/rechnen")},
              QStringLiteral("7"));
    zeige(0, [this](fw::PropertySheet& s) {
        auto& page = seite<COptsPage1>(s, 0);
        EXPECT_EQ(page.itemText(COptsPage1::IDC_GRENZE_BT), "150");
        EXPECT_EQ(page.itemText(COptsPage1::IDC_PEFAKTOR), "3.1");
        // No leaves everything as it was.
        testUi().expectBox(fw::IDNO, QStringLiteral("zurückgesetzt"));
        page.item<QPushButton>(COptsPage1::IDC_ZURUECKSETZEN)->click();
        EXPECT_EQ(gespeichert(QStringLiteral("GrenzBT")), "150");
        testUi().expectBox(fw::IDYES, QStringLiteral("zurückgesetzt"));
        page.item<QPushButton>(COptsPage1::IDC_ZURUECKSETZEN)->click();
        // The defaults reach the file as missing keys: the lines for these options disappear
        // instead of being rewritten with 2.4 or 100.
        for (const char* key : {"PEFaktor", "GrenzBT", "WarnQTemp1"})
            EXPECT_EQ(gespeichert(QString::fromLatin1(key)), std::nullopt) << key;
        // The open page must be filled again from the reset options, or a later OK would store the
        // old numbers once more.
        EXPECT_EQ(page.itemText(COptsPage1::IDC_GRENZE_BT), "100");
        EXPECT_EQ(page.itemText(COptsPage1::IDC_PEFAKTOR), "2.4");
        EXPECT_FALSE(page.item<QCheckBox>(COptsPage1::IDC_WARN_QTEMP)->isChecked());
        return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
    });
    EXPECT_EQ(gespeichert(QStringLiteral("GrenzBT")), std::nullopt);
    // The path of the calculation program is not part of the reset.
    EXPECT_EQ(gespeichert(QStringLiteral("RoderaProg")), "/opt/haus/rechnen");
    EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_GrenzBT), 100);
}

TEST_F(OptionenTest, PrimaryEnergyFactorOnlyForTheGermanUserAndRefusedOutsideItsRange)
{
    struct Case {
        const char* sprache;
        const char* eingabe; // empty: the row is hidden and nothing is typed
        bool angenommen;
        // The factor expected in the manager at the end. 0.5 is the value set at the start: it
        // stays both when the input is refused and when the row is hidden.
        float gespeichert;
    } const cases[] = {
        {"7", "5.0", true, 5.0f}, {"7", "5.1", false, 0.5f}, {"7", "0.9", false, 0.5f},
        {"9", "", true, 0.5f},    {"16", "", true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprache) + " " + c.eingabe);
        // A stored factor outside the range does not stop a user who cannot see it.
        kopiere(QStringLiteral("tsmdaten.bib"));
        // 0.5 lies below the permitted range. With language 9 or 16 the row is hidden and OK must
        // still succeed, otherwise that user would be stuck at a field that is not on the page.
        starteMit({QStringLiteral("PEFaktor=0.5")}, QString::fromLatin1(c.sprache));
        const QString eingabe = QString::fromLatin1(c.eingabe);
        zeige(0, [&](fw::PropertySheet& s) {
            auto& page = seite<COptsPage1>(s, 0);
            EXPECT_EQ(page.isItemShown(COptsPage1::IDC_PEFAKTOR), !eingabe.isEmpty());
            EXPECT_EQ(page.isItemShown(COptsPage1::IDC_PEFAKTOR_TEXT), !eingabe.isEmpty());
            // A second, valid change on the same page. When the factor is refused, this one must
            // not be stored either; the check of OPT_WarnVorlauf1 below relies on it.
            page.item<QCheckBox>(COptsPage1::IDC_WARN_VORLAUF)->click();
            if (!eingabe.isEmpty()) {
                s.SetActivePage(0);
                page.item<QLineEdit>(COptsPage1::IDC_PEFAKTOR)->clear();
                tippe(page, COptsPage1::IDC_PEFAKTOR, eingabe);
            }
            // 5.0 is the upper limit and passes; 5.1 and 0.9 are refused with a box that names the
            // limits 1 and 5.
            if (!c.angenommen)
                testUi().expectBox(fw::IDOK, QStringLiteral("1"));
            const int result = druecke(s, fw::PropertySheet::PSBTN_OK);
            if (c.angenommen)
                return result;
            // The sheet stays open at the field and nothing was stored.
            EXPECT_EQ(result, -1);
            EXPECT_TRUE(testUi().boxes().last().text.contains(QStringLiteral("5")));
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(s.focusWidget(), page.GetDlgItem(COptsPage1::IDC_PEFAKTOR));
            EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_WarnVorlauf1), 0);
            return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
        });
        EXPECT_FLOAT_EQ(GetOptionsManager()->GetFloatOption(OPT_PEFaktor), c.gespeichert);
        // Each round starts the program anew with another language, so this one has to be ended
        // first. Clearing also drops the recorded boxes, so that the next round sees only its own.
        beende();
        testUi().clear();
    }
}

TEST_F(OptionenTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    starteMit();
    // Kept to show at the end that none of the refused OKs wrote anything.
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    const struct {
        // Position of the page in the sheet, then the control, the text to type and the complete
        // message. Most inputs lie just past a limit: 401 with 1 to 400, or 8761 where 8760 is 365
        // days of 24 hours.
        int seite;
        int feld;
        QString text;
        QString meldung;
    } cases[] = {
        // No design proposes a probe deeper than a heat source may have.
        {0, COptsPage1::IDC_GRENZE_BT, "401",
         "Field \u201CWarning limit of the drilling depth of a ground probe [m]\u201D:\n"
         "Please enter an integer between 1 and 400."},
        {0, COptsPage1::IDC_GRENZE_BT, "0",
         "Field \u201CWarning limit of the drilling depth of a ground probe [m]\u201D:\n"
         "Please enter an integer between 1 and 400."},
        {0, COptsPage1::IDC_LAUFZEIT, "8761",
         "Field \u201CWarning limit of the heat pump's yearly running time [h/year]\u201D:\n"
         "Please enter an integer between 0 and 8760."},
        {3, COptsPage4::IDC_WIRKUNG_GAS, "101",
         "Field \u201CGas \u2013 Yearly efficiency [%]\u201D:\n"
         "Please enter an integer between 10 and 100."},
        {3, COptsPage4::IDC_PREIS_WP, "1000.5",
         "Field \u201CTariff of the heating circulation pumps \u2013 Energy price [Ct/kWh]\u201D:\n"
         "Please enter a number between 0 and 1000."},
        {3, COptsPage4::IDC_ZUSATZ_OEL, "-1",
         "Field \u201COil \u2013 Additional costs [EUR / year]\u201D:\n"
         "Please enter an integer between 0 and 1000000."},
        {4, COptsPage7::kDauerEdits[3], "0",
         "Field \u201COil heating aggregate \u2013 Lifetime [years]\u201D:\n"
         "Please enter an integer between 1 and 100."},
        {4, COptsPage7::kPreisEdits[8], "10000001",
         "Field \u201CNight storage heater \u2013 Costs [EUR]\u201D:\n"
         "Please enter an integer between 0 and 10000000."},
    };
    zeige(0, [&cases](fw::PropertySheet& s) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.meldung.toStdString());
            s.SetActivePage(c.seite);
            fw::PropertyPage& page = *s.GetPage(c.seite);
            // The valid text is put back at the end of the round. Otherwise the next OK would stop
            // at this field again instead of at the one under test.
            const QString alt = page.itemText(c.feld);
            tippe(page, c.feld, c.text);
            testUi().expectBox(fw::IDOK, c.meldung);
            // The sheet stays open at the field.
            EXPECT_EQ(druecke(s, fw::PropertySheet::PSBTN_OK), -1);
            EXPECT_EQ(testUi().boxes().last().text, c.meldung);
            EXPECT_EQ(s.GetActiveIndex(), c.seite);
            EXPECT_EQ(s.focusWidget(), page.GetDlgItem(c.feld));
            // The refused text stays in the edit, so the user can correct it.
            EXPECT_EQ(page.itemText(c.feld), c.text);
            page.item<QLineEdit>(c.feld)->setText(alt);
        }
        return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
    });
    EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
    EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_GrenzBT), 100);
}

TEST_F(OptionenTest, ProgramPathOnlyThroughBrowseAndTubeDiametersNotListedSurvive)
{
    starteMit(
        {QStringLiteral("RoderaProg=/opt/haus/rechnen"), QStringLiteral("RDV=16"), QStringLiteral("RDF=2")});
    zeige(0, [this](fw::PropertySheet& s) {
        auto& page = seite<COptsPage1>(s, 0);
        EXPECT_EQ(page.itemText(COptsPage1::IDC_RECHENPROGRAMM), "/opt/haus/rechnen");
        // Typing into the path has no effect, so the Apply that follows must leave the stored
        // program alone.
        tippe(page, COptsPage1::IDC_RECHENPROGRAMM, QStringLiteral("/typed"));
        druecke(s, fw::PropertySheet::PSBTN_APPLYNOW);
        EXPECT_EQ(option(OPT_RoderaProg), "/opt/haus/rechnen");
        // Cancelled Browse changes nothing; a chosen program is taken in full.
        testUi().expectOpenFile(QString());
        page.item<QPushButton>(COptsPage1::IDC_DURCHSUCHEN)->click();
        EXPECT_EQ(option(OPT_RoderaProg), "/opt/haus/rechnen");
        testUi().expectOpenFile(QStringLiteral("/usr/local/bin/heizlast"));
        page.item<QPushButton>(COptsPage1::IDC_DURCHSUCHEN)->click();
        EXPECT_EQ(page.itemText(COptsPage1::IDC_RECHENPROGRAMM), "/usr/local/bin/heizlast");
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    EXPECT_EQ(gespeichert(QStringLiteral("RoderaProg")), "/usr/local/bin/heizlast");
    // "16" is not among the diameters and stays; "2" selects 20, the first that begins with it.
    EXPECT_EQ(option(OPT_RDV), "16");
    EXPECT_EQ(option(OPT_RDF), "20");
}

TEST_F(OptionenTest, GeneralPageSendsItsHint)
{
    starteMit();
    CKorvexDoc* doc = oeffne(kSonden);
    ASSERT_NE(doc, nullptr);
    // Registered with the open project before the sheet is used, so it receives the hints that OK
    // sends to the project's views.
    HintView view;
    doc->AddView(&view);
    zeige(0, [](fw::PropertySheet& s) {
        // Only the pages that were shown are applied, each with its hint.
        for (int i : {0, 3, 4, 5})
            s.SetActivePage(i);
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    // The pages at 1 and 2 were not shown, so their hints must be missing. The others come once
    // each, in page order.
    EXPECT_EQ(view.hints,
              (QList<TUpdateHint>{TUpdateHint::OptionenAllgemein, TUpdateHint::OptionenBetriebskosten,
                                  TUpdateHint::OptionenWirtschaft, TUpdateHint::OptionenFarben}));
}

TEST_F(OptionenTest, ClimatePageSelectsStoredValuesAndStoresCountriesInListOrder)
{
    // The name is changed before starteMit, which reads the same file again and adds its options
    // to this text. As "Austria" the country sorts to the front of the list.
    QString text = datenbankText();
    text.replace(QStringLiteral("3#Österreich#A"), QStringLiteral("3#Austria#A"));
    schreibeText(text);
    starteMit({QStringLiteral("DefKlimaort=Atlantis 99xxx (bib)"), QStringLiteral("DefKLand=2"),
               QStringLiteral("KLandAnz=(I)")});
    zeige(1, [this](fw::PropertySheet& s) {
        auto& page = seite<COptsPage2>(s, 1);
        auto* orte = page.item<QComboBox>(COptsPage2::IDC_KLIMAORT);
        // The stored location is not in the list, so nothing is selected rather than the first
        // entry.
        EXPECT_EQ(orte->currentIndex(), -1);
        EXPECT_EQ(orte->itemText(0), "Berlin 10xxx (D) (bib)");
        EXPECT_EQ(page.item<QComboBox>(COptsPage2::IDC_TARIF)->currentText(), "Heat pump tariff_(bib)");
        EXPECT_EQ(page.item<QComboBox>(COptsPage2::IDC_LAND)->currentText(), "Schweiz");
        auto* laender = page.item<QListWidget>(COptsPage2::IDC_LAENDER);
        QStringList namen, gewaehlt;
        for (int i = 0; i < laender->count(); ++i) {
            namen << laender->item(i)->text();
            if (laender->item(i)->isSelected())
                gewaehlt << laender->item(i)->text();
        }
        EXPECT_EQ(namen, (QStringList{"Austria", "Deutschland", "Italia", "Schweiz"}));
        EXPECT_EQ(gewaehlt, QStringList{"Italia"});
        // The user selects Deutschland and Austria; the list's order counts.
        laender->clearSelection();
        // Selected in the order 1, 0, but stored as "(A)(D)": the codes follow the positions in
        // the list and not the order of the clicks.
        laender->item(1)->setSelected(true);
        laender->item(0)->setSelected(true);
        druecke(s, fw::PropertySheet::PSBTN_APPLYNOW);
        EXPECT_EQ(option(OPT_KLandAnz), "(A)(D)");
        // A location the list does not offer stays the default.
        EXPECT_EQ(option(OPT_DefKlimaort), "Atlantis 99xxx (bib)");
        EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_DefKLand), 2);
        laender->clearSelection();
        // Choosing a listed entry is what replaces the unknown location; the Apply before this had
        // to keep it.
        orte->setCurrentIndex(1);
        druecke(s, fw::PropertySheet::PSBTN_APPLYNOW);
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    EXPECT_EQ(gespeichert(QStringLiteral("KLandAnz")), "");
    EXPECT_EQ(gespeichert(QStringLiteral("DefKlimaort")), "Bern 3xxx (CH) (bib)");
}

TEST_F(OptionenTest, ReportFolderIsTakenOnlyWithWriteAccessAndLeavesNoFile)
{
    QTemporaryDir schreibbar, besetzt, gesperrt;
    // This folder is writable but already contains a file of this name. It is to be refused like
    // one without access, and the file must survive.
    QFile belegt(besetzt.filePath(QStringLiteral("rep-604832.tmp")));
    ASSERT_TRUE(belegt.open(QIODevice::WriteOnly));
    belegt.close();
    // Read and enter only, so creating a file in it fails for an ordinary user.
    QFile::setPermissions(gesperrt.path(), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        QString ordner;
        // Whether the folder is to be taken over into the option.
        bool genommen;
    } cases[] = {{QStringLiteral("/proc"), false}, {besetzt.path(), false}, {schreibbar.path(), true}};
    starteMit({QStringLiteral("ReportDir=/alt/berichte")});
    zeige(2, [&](fw::PropertySheet& s) {
        auto& page = seite<COptsPage3>(s, 2);
        std::vector<Case> alle(std::begin(cases), std::end(cases));
        // Root may write into a folder without write permission.
        if (geteuid() != 0)
            alle.insert(alle.begin(), Case{gesperrt.path(), false});
        for (const Case& c : alle) {
            testUi().expectFolder(c.ordner);
            if (!c.genommen)
                testUi().expectBox(fw::IDOK, QStringLiteral("no write access"));
            page.item<QPushButton>(COptsPage3::IDC_REPORTDIR_WAEHLEN)->click();
            // Apply passes the page's text on to the option, so a refused folder left in the edit
            // would show up in the next check.
            druecke(s, fw::PropertySheet::PSBTN_APPLYNOW);
            EXPECT_EQ(option(OPT_ReportDir), c.genommen ? c.ordner : QStringLiteral("/alt/berichte"))
                << c.ordner.toStdString();
        }
        return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
    });
    // The test for write access must clean up after itself in the folder it accepts.
    EXPECT_TRUE(QDir(schreibbar.path()).isEmpty());
    EXPECT_TRUE(belegt.exists());
    // Gives the owner the write permission back before QTemporaryDir removes the folder.
    QFile::setPermissions(gesperrt.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(OptionenTest, ReportPageKeepsFullPathsAndEmptiedEditsEmptyTheirOption)
{
    starteMit({QStringLiteral("VorlagenDir={DataDir}vorlagen"),
               QStringLiteral("StdErgReport=/v/standard.html"), QStringLiteral("ReportApp=/usr/bin/writer"),
               QStringLiteral("ReportBKO=7")});
    // Cuts off the eight letters of "vorlagen" and so leaves the part that stands for the data
    // folder, without knowing the temporary path of this run.
    const QString datenOrdner = option(OPT_VorlagenDir).chopped(8);
    zeige(2, [this, datenOrdner](fw::PropertySheet& s) {
        auto& page = seite<COptsPage3>(s, 2);
        EXPECT_EQ(page.itemText(COptsPage3::IDC_VORLAGENDIR), datenOrdner + "vorlagen");
        // Typed text is not taken; an emptied edit empties its option.
        tippe(page, COptsPage3::IDC_REPORTAPP, QStringLiteral("x"));
        page.item<QLineEdit>(COptsPage3::IDC_STDREPORT)->clear();
        // The ".doc" program is not wanted: a program is chosen in the file dialog.
        testUi().expectBox(fw::IDNO, QStringLiteral("associated with doc"));
        // One click raises two dialogs in turn: after No to the question comes the file dialog,
        // which is cancelled here. ReportApp therefore keeps its old program.
        testUi().expectOpenFile(QString());
        page.item<QPushButton>(COptsPage3::IDC_REPORTAPP_WAEHLEN)->click();
        testUi().expectOpenFile(QStringLiteral("/vorlagen/eigen.htm"));
        page.item<QPushButton>(COptsPage3::IDC_STDREPORT_WAEHLEN)->click();
        // The chosen file has just refilled the edit, so it is emptied once more; the last state
        // before OK is what counts.
        page.item<QLineEdit>(COptsPage3::IDC_STDREPORT)->clear();
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    EXPECT_EQ(gespeichert(QStringLiteral("VorlagenDir")), datenOrdner + "vorlagen");
    EXPECT_EQ(gespeichert(QStringLiteral("ReportApp")), "/usr/bin/writer");
    EXPECT_EQ(gespeichert(QStringLiteral("StdErgReport")), "");
    EXPECT_EQ(gespeichert(QStringLiteral("ReportBKO")), "7");
}

TEST_F(OptionenTest, TheDocProgramComesFromTheDesktopWithoutHoldingThePage)
{
    // The desktop's answer has to be in place before the start, so that the count of queries below
    // covers start-up too.
    testUi().setDefaultProgram(QStringLiteral("application/msword"),
                               QStringLiteral("/opt/writer/bin/writer --view %U"));
    starteMit({QStringLiteral("ReportApp="), QStringLiteral("RMW=1")});
    // Start-up asks nothing; the empty program asks the desktop once, when it is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(testUi().defaultProgramQueries().isEmpty());
    EXPECT_EQ(option(1259), "/opt/writer/bin/writer --view %U");
    // The second read must give the same text from memory; the count of one query after it proves
    // that.
    EXPECT_EQ(option(1259), "/opt/writer/bin/writer --view %U");
    EXPECT_EQ(testUi().defaultProgramQueries().size(), 1);
    zeige(2, [this](fw::PropertySheet& s) {
        auto& page = seite<COptsPage3>(s, 2);
        testUi().expectBox(fw::IDYES, QStringLiteral("associated with doc"));
        page.item<QPushButton>(COptsPage3::IDC_REPORTAPP_WAEHLEN)->click();
        // The page goes on while the desktop answers; the answer, cut to the program, keeps
        // what was typed meanwhile.
        EXPECT_EQ(page.itemText(COptsPage3::IDC_REPORTAPP), "/opt/writer/bin/writer --view %U");
        tippe(page, COptsPage3::IDC_STDREPORT, QStringLiteral("/v/eigen.htm"));
        // The answer to the Yes arrives through the event loop. Until the events are processed the
        // edit shows the old command line, and afterwards only the program, without "--view %U".
        QCoreApplication::processEvents();
        EXPECT_EQ(page.itemText(COptsPage3::IDC_REPORTAPP), "/opt/writer/bin/writer");
        EXPECT_EQ(page.itemText(COptsPage3::IDC_STDREPORT), "/v/eigen.htm");
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    // One query from the first read of the option and one from the button.
    EXPECT_EQ(testUi().defaultProgramQueries().size(), 2);
    EXPECT_EQ(gespeichert(QStringLiteral("ReportApp")), "/opt/writer/bin/writer");
}

TEST_F(OptionenTest, RunningCostsRoundTripThroughThePairTexts)
{
    // The text holds pairs of price and efficiency: 1.5 and 70 for the pumps' tariff, then 2 and
    // 80 for oil. The pairs after that are missing on purpose.
    starteMit({QStringLiteral("BKostenDaten=1.5#70#2#80#"), QStringLiteral("ZKostenOel=0#0#20#0#0#0#0#")});
    zeige(3, [this](fw::PropertySheet& s) {
        auto& page = seite<COptsPage4>(s, 3);
        EXPECT_EQ(page.itemText(COptsPage4::IDC_PREIS_WP), "1.5"); // the pumps' tariff
        EXPECT_EQ(page.itemText(COptsPage4::IDC_PREIS_OEL), "2");
        EXPECT_EQ(page.itemText(COptsPage4::IDC_WIRKUNG_OEL), "80");
        EXPECT_EQ(page.itemText(COptsPage4::IDC_PREIS_GAS), "0");
        EXPECT_EQ(page.itemText(COptsPage4::IDC_ZUSATZ_OEL), "20"); // the sum of the list of seven
        EXPECT_EQ(page.itemText(COptsPage4::IDC_PREIS_EINHEIT), "Ct/kWh");
        // The missing rows read 0, which no efficiency may be.
        testUi().expectBox(fw::IDOK, QStringLiteral("10"));
        // Apply returns -1 in any case; the focus on the gas efficiency and the unchanged raw text
        // show that it was refused.
        EXPECT_EQ(druecke(s, fw::PropertySheet::PSBTN_APPLYNOW), -1);
        EXPECT_EQ(s.focusWidget(), page.GetDlgItem(COptsPage4::IDC_WIRKUNG_GAS));
        EXPECT_EQ(roh(OPT_BKostenDaten), "1.5#70#2#80#");
        // These four rows need a valid efficiency of 10 to 100 before the page can be stored at
        // all.
        for (int id : {COptsPage4::IDC_WIRKUNG_GAS, COptsPage4::IDC_WIRKUNG_ZET,
                       COptsPage4::IDC_WIRKUNG_NSPEICHER, COptsPage4::IDC_WIRKUNG_ELEKTRISCH})
            tippe(page, id, QStringLiteral("90"));
        page.item<QLineEdit>(COptsPage4::IDC_PREIS_OEL)->clear();
        // Typed with a decimal comma, and stored as 7.5 with a point.
        tippe(page, COptsPage4::IDC_PREIS_OEL, QStringLiteral("7,5"));
        page.item<QLineEdit>(COptsPage4::IDC_ZUSATZ_OEL)->clear();
        tippe(page, COptsPage4::IDC_ZUSATZ_OEL, QStringLiteral("350"));
        // The name of the freely named system: emptied, it is "Wood heating" once the edit is left.
        page.item<QLineEdit>(COptsPage4::IDC_NAME_ZET)->setText(QStringLiteral("  "));
        // setText does not move the focus, so the event is sent by hand to make the page check the
        // name as if the user had left the edit.
        QFocusEvent verlassen(QEvent::FocusOut);
        QApplication::sendEvent(page.GetDlgItem(COptsPage4::IDC_NAME_ZET), &verlassen);
        EXPECT_EQ(page.itemText(COptsPage4::IDC_NAME_ZET), "Wood heating");
        page.item<QPushButton>(COptsPage4::IDC_HORIZONTAL)->click();
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    // All six pairs are written, the untouched prices as 0.0. The second number of the first pair
    // comes back as 100, although 70 was loaded.
    EXPECT_EQ(roh(OPT_BKostenDaten), "1.5#100#7.5#80#0.0#90#0.0#90#0.0#90#0.0#90#");
    // The single edit shows the sum of seven parts, so the new amount goes into the sixth place
    // and the others become 0. The 20 that stood in third place must not remain, or the sum would
    // be 370.
    EXPECT_EQ(roh(OPT_ZKostenOel), "0#0#0#0#0#350#0#");
    EXPECT_EQ(gespeichert(QStringLiteral("ZKostenOel")), "0#0#0#0#0#350#0#");
    EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_ZKostenOel), 350);
    EXPECT_EQ(roh(OPT_NameZET), "Wood heating");
    EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_KVhorizontal), 1);
}

TEST_F(OptionenTest, InvestmentPairsAreWrittenAsFourteenByTheirEdits)
{
    // Only the first of the pairs is given; the others have to read as 0.
    starteMit({QStringLiteral("Wirtschaft=900#12#"), QStringLiteral("NameZET=Pellets")});
    zeige(4, [&](fw::PropertySheet& s) {
        auto& page = seite<COptsPage7>(s, 4);
        EXPECT_EQ(page.itemText(COptsPage7::kPreisEdits[0]), "900");
        EXPECT_EQ(page.itemText(COptsPage7::kDauerEdits[0]), "12");
        EXPECT_EQ(page.itemText(COptsPage7::kDauerEdits[12]), "0");
        EXPECT_EQ(page.itemText(COptsPage7::IDC_NAME_ZET), "Pellets");
        // Every edit gets its own number, 1000 to 1012 for the prices and 10 to 22 for the
        // lifetimes, so that a swapped control is noticed. The lifetimes must leave 0 anyway,
        // since the permitted range starts at 1.
        for (int paar = 0; paar < COptsPage7::kPaare; ++paar) {
            page.item<QLineEdit>(COptsPage7::kPreisEdits[paar])->setText(QString::number(1000 + paar));
            page.item<QLineEdit>(COptsPage7::kDauerEdits[paar])->setText(QString::number(10 + paar));
        }
        // The name follows the running-cost page once applied there.
        auto& kosten = seite<COptsPage4>(s, 3);
        kosten.item<QLineEdit>(COptsPage4::IDC_NAME_ZET)->setText(QStringLiteral("Wood chips"));
        druecke(s, fw::PropertySheet::PSBTN_APPLYNOW);
        // Coming back to the page is what makes it read the name again after the Apply.
        s.SetActivePage(4);
        EXPECT_EQ(page.itemText(COptsPage7::IDC_NAME_ZET), "Wood chips");
        return druecke(s, fw::PropertySheet::PSBTN_OK);
    });
    unsigned int paare[14][2];
    CProjekt2::ParseInvestKosten(roh(OPT_Wirtschaft), paare);
    for (int paar = 0; paar < COptsPage7::kPaare; ++paar) {
        EXPECT_EQ(paare[paar][0], 1000u + paar) << paar;
        EXPECT_EQ(paare[paar][1], 10u + paar) << paar;
    }
    // Fourteen pairs with two separators each give 28. The page has edits for thirteen, so the
    // last pair is written as 0 and 0 after 1012 and 22.
    EXPECT_EQ(roh(OPT_Wirtschaft).count(u'#'), 28);
    EXPECT_TRUE(roh(OPT_Wirtschaft).endsWith(QLatin1String("#1012#22#0#0#")));
}

TEST_F(OptionenTest, ColourChosenInTheDialogIsStoredAsColorref)
{
    starteMit({QStringLiteral("ColorBKV=255")});
    zeige(5, [this](fw::PropertySheet& s) {
        auto& page = seite<COptsPage5>(s, 5);
        QPushButton* apply = s.button(fw::PropertySheet::ID_APPLY_NOW);
        auto* feld = page.item<CFarbFeld>(COptsPage5::IDC_FARBE_BKV);
        // A colour value keeps red in the lowest byte, so the stored 255 is pure red.
        EXPECT_EQ(feld->Farbe(), 0xFFu);
        // A cancelled dialog changes nothing; the field without colour opens none.
        testUi().expectColour(std::nullopt);
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::mouseClick(page.item<CFarbFeld>(COptsPage5::IDC_FARBE_WARTUNG), Qt::LeftButton);
        EXPECT_FALSE(apply->isEnabled());
        testUi().expectColour(QColor(0x12, 0x34, 0x56));
        QTest::mouseClick(feld, Qt::LeftButton);
        EXPECT_TRUE(apply->isEnabled());
        // Red 0x12 is the lowest byte, green 0x34 the middle and blue 0x56 the highest, which
        // gives 0x563412.
        EXPECT_EQ(feld->Farbe(), 0x563412u);
        druecke(s, fw::PropertySheet::PSBTN_APPLYNOW);
        EXPECT_EQ(GetOptionsManager()->GetLongOption(OPT_ColorBKV), 0x563412);
        return druecke(s, fw::PropertySheet::PSBTN_CANCEL);
    });
    // Cancel leaves the file as it was.
    EXPECT_EQ(gespeichert(QStringLiteral("ColorBKV")), "255");
    // Opens the sheet again on the colour page, filled from memory with the applied value; OK
    // without any change then brings it into the file.
    zeige(5, [](fw::PropertySheet& s) { return druecke(s, fw::PropertySheet::PSBTN_OK); });
    // The file holds the number in decimal: 86 * 65536 + 52 * 256 + 18 = 5649426.
    EXPECT_EQ(gespeichert(QStringLiteral("ColorBKV")), QString::number(0x563412));
}

TEST_F(OptionenTest, CommandAndStartUpSwitchOpenTheSheet)
{
    // Queued before the start, because the -conf switch opens the sheet while starte is still
    // running.
    testUi().expectModal([](QDialog* d) {
        // The splash has gone before the sheet shows, the main window is there.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<CSplashWnd*>(w) && w->isVisible());
        EXPECT_TRUE(GetMainFrame()->isVisible());
        EXPECT_EQ(d->windowTitle(), "Program options");
        return int(fw::IDCANCEL);
    });
    ASSERT_TRUE(starte({QStringLiteral("-PL"), QStringLiteral("9"), QStringLiteral("-conf")}));
    // Shows that the switch did open the sheet; without it the driver would still be waiting.
    EXPECT_EQ(testUi().pending(), 0u);
    testUi().expectModal([](QDialog* d) {
        EXPECT_EQ(qobject_cast<fw::PropertySheet*>(d)->GetActiveIndex(), 0);
        return int(fw::IDCANCEL);
    });
    // Takes the way of the menu command instead of calling ShowOptionen, so the link between the
    // command id and the sheet is tested too. It must open at the first page.
    fw::CommandRegistry::instance().execute(ID_OPTIONEN);
}

} // namespace
