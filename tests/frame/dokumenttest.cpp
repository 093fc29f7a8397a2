/*
 * Drives the application through its own objects and commands and checks how project documents are
 * opened, named, edited, copied, saved and closed. Answers to dialogs and expected message boxes
 * are queued on testUi() first, because a modal dialog or box holds up the call that opens it. The
 * tests then compare three places that must agree: the document with its components, the windows
 * with their titles and pages, and the content of tsmdaten.bib. Two fixtures leave the start of
 * the program to the test body, since the language or the database has to be set before it.
 */
#include "support/appfixture.h"
#include "support/testpage.h"

#include <app/frame/befehlsids.h>
#include <app/frame/childframe.h>
#include <app/frame/korvexview1.h>
#include <app/frame/projektdlg.h>
#include <app/models/wquelle2.h>
#include <app/services/updatehint.h>
#include <datalib/global.h>
#include <datalib/korvexlistid.h>
#include <framework/userexception.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QString kSonden = QStringLiteral("Example new build probes_(bib)");

class DokumentTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // program that did not start.
        ASSERT_TRUE(starte());
    }
    QByteArray datenbank() const { return lies(QStringLiteral("tsmdaten.bib")); }
    QString datenbankText() const
    {
        const QByteArray b = datenbank();
        // The file is UTF-16 behind a two-byte mark. The mark is skipped and the rest counted in
        // 16-bit units: 10 bytes give (10 - 2) / 2 = 4 units.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
    }
    CTsmStringArray liste(TKorvexListID kind)
    {
        CTsmStringArray names;
        CTsmdatenProvider::get().getListe(names, kind, 1, nullptr, 0);
        return names;
    }
    // Answers the next name prompt with the name (or cancels it when empty).
    void antworteName(const QString& name)
    {
        // The handler runs only when the dialog opens, after this method has returned, so it holds
        // its own copy of the name.
        testUi().expectModal([name](QDialog* d) {
            if (name.isEmpty())
                return int(fw::IDCANCEL);
            d->findChild<QLineEdit*>()->setText(name);
            return int(fw::IDOK);
        });
    }
};

TEST_F(DokumentTest, EveryExampleProjectOpensWithoutABox)
{
    for (int i = 0; i < liste(LIST_PROJEKTE).GetSize(); ++i) {
        CKorvexDoc* doc = oeffne(liste(LIST_PROJEKTE).GetAt(i));
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->GetProjekt().IstVollstaendig());
        EXPECT_EQ(doc->GetView1()->windowTitle(), liste(LIST_PROJEKTE).GetAt(i));
    }
    // Checked once after the loop, so a box raised by one project is still seen after later ones
    // have opened.
    EXPECT_TRUE(testUi().boxes().isEmpty());
    EXPECT_TRUE(m_app->GetMainFrame()->ZeigtProjektMenue());
}

TEST_F(DokumentTest, AProjectOpenedTwiceIsOneDocument)
{
    CKorvexDoc* first = oeffne(kSonden);
    CKorvexDoc* second = oeffne(kSonden);
    EXPECT_EQ(first, second);
    EXPECT_EQ(m_app->GetDokumente().size(), 1);
    // Recent projects: the project is first, and opening it again keeps the order.
    oeffne(QStringLiteral("Example water-water_(bib)"));
    oeffne(kSonden);
    // The calls open the probes project twice, then the water project, then the probes project
    // again. The water project stays in front: activating a project that is already open does not
    // move it up the list.
    EXPECT_EQ(m_app->GetZuletztGeoeffnet(), (QStringList{"Example water-water_(bib)", kSonden}));
}

// The main window's title names the active project, also after File, Open of the same project and
// after File, New given up at the name; without a project it is the program's own again.
TEST_F(DokumentTest, TheTitleAlwaysNamesTheActiveProject)
{
    CMainFrame* frame = m_app->GetMainFrame();
    const QString titel = frame->windowTitle();
    // Runs a command by its number and then lets queued events run, so the title is read after any
    // update the command has posted.
    const auto datei = [](int befehl) {
        EXPECT_TRUE(fw::CommandRegistry::instance().execute(befehl));
        QCoreApplication::processEvents();
    };
    // Has to be called before the command that opens the dialog, as it only queues the choice.
    const auto waehle = [](const QString& name) {
        testUi().expectModal([name](QDialog* d) {
            auto* dlg = static_cast<fw::Dialog*>(d);
            auto* liste = dlg->item<QComboBox>(CProjektDlg::IDC_LISTE);
            liste->setCurrentIndex(liste->findText(name));
            // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the
            // signal is sent by hand to let the dialog react as it would to a user.
            emit liste->activated(liste->currentIndex());
            dlg->item<QAbstractButton>(fw::IDOK)->click();
            // The click has already closed the dialog by its own OK handling, so its result is
            // passed on rather than a fixed code.
            return d->result();
        });
    };
    waehle(kSonden);
    datei(ID_FILE_OPEN);
    const QString mitProjekt = titel + QStringLiteral(" - [%1]").arg(kSonden);
    EXPECT_EQ(frame->windowTitle().toStdString(), QString(mitProjekt).toStdString());
    waehle(kSonden);
    datei(ID_FILE_OPEN);
    EXPECT_EQ(frame->windowTitle().toStdString(), QString(mitProjekt).toStdString());
    antworteName(QString());
    datei(ID_FILE_NEW);
    EXPECT_EQ(frame->windowTitle().toStdString(), QString(mitProjekt).toStdString());
    // A second project, and back to the first.
    const QString wasser = QStringLiteral("Example water-water_(bib)");
    waehle(wasser);
    datei(ID_FILE_OPEN);
    EXPECT_EQ(frame->windowTitle().toStdString(),
              QString(titel + QStringLiteral(" - [%1]").arg(wasser)).toStdString());
    waehle(kSonden);
    datei(ID_FILE_OPEN);
    EXPECT_EQ(frame->windowTitle().toStdString(), QString(mitProjekt).toStdString());
    // The project activated again fills the area.
    QCoreApplication::processEvents();
    ASSERT_NE(frame->GetAktivesFenster(), nullptr);
    EXPECT_EQ(frame->GetAktivesFenster()->GetDokument()->GetProjektName(), kSonden);
    EXPECT_TRUE(frame->GetAktivesFenster()->isMaximized());
    for (CKorvexDoc* doc : m_app->GetDokumente()) {
        // The close command carries no document, so the one to be closed is made active first.
        fw::DocumentRegistry::instance().setActive(doc);
        datei(ID_FILE_CLOSE);
        // processEvents does not carry out deleteLater, so the deferred deletions are forced here,
        // before the next document is closed or the final checks are made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(m_app->GetDokumente().isEmpty());
    EXPECT_EQ(frame->windowTitle().toStdString(), QString(titel).toStdString());
}

TEST_F(DokumentTest, ARecentProjectThatIsGoneNamesProjectAndDatabase)
{
    // The failure shows itself twice: a box tells the user, and the exception tells the caller
    // that there is no document.
    testUi().expectBox(fw::IDOK, QStringLiteral("Project 'Villa' not found in"));
    EXPECT_THROW(m_app->OpenDocumentFile(CTsmString(QStringLiteral("Villa"))), fw::UserException);
    EXPECT_TRUE(testUi().boxes().last().text.contains(pfad(QStringLiteral("tsmdaten.bib"))));
}

TEST_F(DokumentTest, NewProjectAsksForTheNameOpensItAndStartsTheDesign)
{
    antworteName(QStringLiteral("Villa"));
    m_app->OnFileNew();
    ASSERT_EQ(m_app->GetDokumente().size(), 1);
    CKorvexDoc* doc = m_app->GetDokumente().first();
    EXPECT_EQ(doc->GetProjektName(), "Villa");
    int designs = 0;
    // The counting handler is attached after OnFileNew has returned. It can count the design only
    // because the command is still queued then, and the expected 1 also rules out a second start.
    doc->onCommand(ID_DIMENSIONIEREN, [&] { ++designs; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(designs, 1);
}

// Derives from AppFixture directly, because each case starts the program with a language of its
// own.
class NamensTest : public AppFixture {};

TEST_F(NamensTest, ANewProjectNameTheDatabaseCannotHoldIsRefusedInTheUsersLanguage)
{
    struct Case {
        const char* sprache;
        QString name;
        QString grund;
    };
    const Case cases[] = {
        {"9", "   ", "Please enter a name: a name must not be empty or consist of blanks only."},
        {"7", "   ",
         "Bitte geben Sie einen Namen ein: Ein Name darf weder leer sein noch nur aus Leerzeichen bestehen."},
        {"16", " ", "Inserire un nome: un nome non può essere vuoto né composto solo da spazi."},
        {"9", "[Villa]", "A name must not begin with '['."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(starte({QStringLiteral("-PL"), QString::fromLatin1(c.sprache)}));
        const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
        testUi().expectModal([&c](QDialog* d) {
            d->findChild<QLineEdit*>()->setText(c.name);
            // Queued from inside the dialog's handler, before Return is pressed, since the box
            // appears while the key is being handled.
            testUi().expectBox(fw::IDOK, c.grund);
            QTest::keyClick(d, Qt::Key_Return);
            EXPECT_EQ(testUi().boxes().last().text, c.grund);
            // A refused name keeps the dialog open for another try, so Escape is needed to end it.
            EXPECT_TRUE(d->isVisible());
            QTest::keyClick(d, Qt::Key_Escape);
            return d->result();
        });
        m_app->OnFileNew();
        // Nothing left pending means that both the prompt and the refusal box really appeared.
        EXPECT_EQ(testUi().pending(), 0u);
        EXPECT_TRUE(m_app->GetDokumente().isEmpty());
        EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
        // Ends the program so that the next case can start it in another language.
        beende();
    }
}

// Starts nothing in SetUp, because the test changes the database file before the program reads it.
class OhneProjekteTest : public AppFixture {};

TEST_F(OhneProjekteTest, OpenWithoutProjectsSaysSo)
{
    schreibe(QStringLiteral("tsmdaten.bib"),
             OhneListe(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("Projekte")));
    ASSERT_TRUE(starte());
    testUi().expectBox(fw::IDOK, QStringLiteral("without any project"));
    m_app->OnFileOpen();
}

TEST_F(DokumentTest, ProjectPagesFollowTheSourcesAndLeaveNoDanglingSlot)
{
    TestPages pages;
    CKorvexDoc* doc = oeffne(kSonden);
    ASSERT_NE(doc, nullptr);
    // Project, house, hot water and the first source's two pages.
    EXPECT_EQ(doc->GetDatenSheet().GetPageCount(), 5);
    EXPECT_NE(doc->m_pProjektPage, nullptr);
    EXPECT_NE(doc->m_pWQ2Page, nullptr);
    EXPECT_EQ(doc->m_pWQ1Page2, nullptr);
    EXPECT_TRUE(doc->GetDatenSheet().hasWindow());
    EXPECT_FALSE(doc->GetDatenSheet().isVisible());

    doc->GetKombiWQuelle().AddWQuelle();
    // The source is added to the model alone. The sheet adapts on this hint: three general pages
    // and two for each of two sources make 7.
    doc->UpdateProjektBearbeiten(TUpdateHint::WQuelleGewechselt);
    EXPECT_EQ(doc->GetDatenSheet().GetPageCount(), 7);
    ASSERT_NE(doc->m_pWQ1Page2, nullptr);
    EXPECT_FALSE(doc->m_pWQ1Page2->IstErsteWQuelle());
    // Showing the page ties the slot to the sheet, and it leaves a page of the second source
    // active when that source is removed below.
    doc->OnEditDatenPage(6);
    EXPECT_EQ(doc->GetDatenSheet().GetActivePage(), doc->m_pWQ1Page2.get());

    // Back to one source: the second source's pages go and their slots are empty.
    CTsmdatenProvider::get().fill(doc->GetKombiWQuelle(), doc->GetKombiWQuelle().getName());
    doc->GetKombiWQuelle().RemoveAll();
    doc->UpdateProjektBearbeiten(TUpdateHint::WQuelleGewechselt);
    EXPECT_EQ(doc->m_pWQ1Page2, nullptr);
    EXPECT_EQ(doc->m_pWQ2Page2, nullptr);
    // 3 + 2 = 5 pages: RemoveAll leaves the first source in place.
    EXPECT_EQ(doc->GetDatenSheet().GetPageCount(), 5);
}

// A project document whose views cannot join it.
class OhneAnsichtDoc : public CKorvexDoc {
public:
    void AddView(fw::View*) override { throw fw::UserException(); }
};

TEST_F(DokumentTest, AWindowThatCannotJoinItsProjectLeavesNothingBehind)
{
    // The document lives on the stack, so the failed opening must not delete it. It is still
    // needed for the checks below.
    OhneAnsichtDoc doc;
    EXPECT_THROW(m_app->OeffneProjektFenster(&doc), fw::UserException);
    // Every widget that exists is listed: neither the view nor its frame is left, and the window
    // area holds no frame with a view that is gone.
    for (QWidget* w : QApplication::allWidgets()) {
        EXPECT_EQ(qobject_cast<CKorvexView1*>(w), nullptr);
        EXPECT_EQ(qobject_cast<CChildFrame*>(w), nullptr);
    }
    EXPECT_TRUE(doc.views().isEmpty());
    EXPECT_EQ(m_app->GetMainFrame()->GetAktivesFenster(), nullptr);
    EXPECT_FALSE(m_app->IstProjektOffen());
}

TEST_F(DokumentTest, ChangingTheProjectsValues)
{
    CKorvexDoc* doc = oeffne(kSonden);
    testUi().expectBox(fw::IDOK, QStringLiteral("(CKorvexDoc::SetProjektDaten(ID_PRW))"));
    EXPECT_FALSE(doc->SetProjektDaten(DID_WPMan, CTsmString(QStringLiteral("x")), true));

    // Records the hints in the order they arrive, so a missing, extra or repeated notification
    // makes the list comparison fail.
    struct Hint : fw::View {
        QList<TUpdateHint> hints;
        void OnUpdate(fw::View*, int hint, const std::any&) override { hints << toUpdateHint(hint); }
    } view;
    doc->AddView(&view);
    // One change has to reach three places: the view gets a single hint, the heat pump counts 3,
    // and the file holds the new value under a lower-case key.
    EXPECT_TRUE(doc->SetProjektDaten2(DID_AnzahlWP, 3, true));
    EXPECT_EQ(view.hints, QList<TUpdateHint>{TUpdateHint::AnzahlWP});
    EXPECT_EQ(doc->GetWPumpe()->GetAnzahl(), 3u);
    EXPECT_TRUE(datenbankText().contains(QStringLiteral("anzahlwp=3")));

    // Another project's heat pump: nothing is reloaded, nothing is calculated, no view is told.
    view.hints.clear();
    const CTsmString other(QStringLiteral("Air-water 11 kW_(bib)"));
    doc->KomponenteGeaendert(TUpdateHint::WPumpe, &other);
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_EQ(doc->GetWPumpe()->getName(), "Brine-water 8 kW_(bib)");
    // The project's own heat pump: reloaded, calculated quietly, the views told.
    const CTsmString own = doc->GetWPumpe()->getName();
    doc->KomponenteGeaendert(TUpdateHint::WPumpe, &own);
    EXPECT_EQ(view.hints, QList<TUpdateHint>{TUpdateHint::WPumpe});
    // The one box is the refusal at the start of the test; the recalculation has added none.
    EXPECT_EQ(testUi().boxes().size(), 1);
    // The view is a local object while the document lives on, so it must be taken out before it
    // goes out of scope.
    doc->RemoveView(&view);
}

TEST_F(DokumentTest, CopyingAProjectWritesItsComponentsAndOpensTheCopy)
{
    CKorvexDoc* doc = oeffne(kSonden);
    const QByteArray vorher = datenbank();
    // A cancelled prompt writes nothing.
    antworteName({});
    doc->OnProjektKopieren();
    EXPECT_EQ(datenbank(), vorher);

    antworteName(QStringLiteral("Villa 2"));
    doc->OnProjektKopieren();
    const QString text = datenbankText();
    EXPECT_TRUE(text.contains(QStringLiteral("[villa 2_hausx]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[villa 2_wqx]")));
    CKorvexDoc* copy = m_app->FindOffenesProjekt(CTsmString(QStringLiteral("Villa 2")));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetWPumpe()->getName(), doc->GetWPumpe()->getName());
    EXPECT_EQ(copy->GetTarif().getName(), doc->GetTarif().getName());
    // The copy refers to the same heat pump and tariff by name but gets a house record of its own,
    // named after the project: "Villa 2" gives "Villa 2_HausX".
    EXPECT_EQ(copy->GetHaus().getName(), "Villa 2_HausX");

    // A derived name that is taken is refused before anything is written.
    const QByteArray vorDemZweiten = datenbank();
    // This name belongs to the house record that the first copy created, so a project name may not
    // repeat a component's name either.
    antworteName(QStringLiteral("Villa 2_HausX"));
    testUi().expectBox(fw::IDOK, QStringLiteral("is already used or not allowed"));
    doc->OnProjektKopieren();
    antworteName(QStringLiteral("Villa"));
    // The entry in the list of houses is enough to make the derived name "Villa_HausX" taken,
    // though "Villa" itself is free.
    CTsmdatenProvider::get().addToListe(LIST_HAEUSER, CTsmString(QStringLiteral("Villa_HausX")));
    // Taken after the entry was added, so the comparison shows only what the refused copy might
    // have written.
    const QByteArray mitHaus = datenbank();
    testUi().expectBox(fw::IDOK, QStringLiteral("Villa_HausX"));
    doc->OnProjektKopieren();
    EXPECT_EQ(datenbank(), mitHaus);
    Q_UNUSED(vorDemZweiten);
}

// A note of several lines, among them lines that read like a section and an entry, typed into the
// project window and left: after a restart the note shows every line, and the project's record
// is as it was.
TEST_F(DokumentTest, ANoteOfSeveralLinesSurvivesARestart)
{
    CKorvexDoc* doc = oeffne(kSonden);
    auto* note = doc->GetView1()->item<QPlainTextEdit>(CKorvexView1::IDC_NOTIZ);
    ASSERT_NE(note, nullptr);
    // Sorted, so that the order of the entries in the file does not matter to the comparison.
    const auto eintraege = [] {
        CTsmStringArray werte;
        IGlobal::GetValuesFromSection(CTsmString(kSonden), werte, 1);
        QStringList l(werte.begin(), werte.end());
        l.sort();
        return l;
    };
    QStringList vorher = eintraege();
    // The note is the one value meant to change, so it is taken out of both lists and the rest
    // must match.
    vorher.removeOne(doc->GetProjekt().getWert(DID_Notiz).GetStringVal());

    note->setFocus();
    note->moveCursor(QTextCursor::End);
    const QString alt = note->toPlainText();
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("[Neue Sektion]"));
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("Haus=kaputt"));
    // Leaving the field is what stores the note. The event is sent directly, so the test does not
    // depend on the focus really moving to another widget.
    QFocusEvent verlassen(QEvent::FocusOut);
    QCoreApplication::sendEvent(note, &verlassen);
    const QString notiz = alt + QStringLiteral("\n[Neue Sektion]\nHaus=kaputt");
    ASSERT_EQ(doc->GetProjekt().getWert(DID_Notiz).GetStringVal(), notiz);

    beende();
    ASSERT_TRUE(starte());
    // The restart makes the old document and note field pointers invalid, so both are fetched
    // again.
    doc = oeffne(kSonden);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetView1()->item<QPlainTextEdit>(CKorvexView1::IDC_NOTIZ)->toPlainText(), notiz);
    EXPECT_EQ(doc->GetProjekt().getWert(DID_Notiz).GetStringVal(), notiz);
    QStringList nachher = eintraege();
    nachher.removeOne(notiz);
    EXPECT_EQ(nachher, vorher);
    EXPECT_TRUE(doc->GetProjekt().IstVollstaendig());
    // Had the typed line been written as it stands, it would appear as a section header of its
    // own, in lower case like the other sections.
    EXPECT_FALSE(datenbankText().contains(QStringLiteral("[neue sektion]")));
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(DokumentTest, TheNoteIsSavedWhenItChanged)
{
    CKorvexDoc* doc = oeffne(kSonden);
    CKorvexView1* view = doc->GetView1();
    auto* note = view->item<QPlainTextEdit>(CKorvexView1::IDC_NOTIZ);
    ASSERT_NE(note, nullptr);
    const QByteArray vorher = datenbank();
    // The second argument is the text to compare with. It equals the field's content here, so
    // nothing is written.
    view->SaveKomponente(456, view->m_strNotiz);
    EXPECT_EQ(datenbank(), vorher);

    // 251 characters are one more than the limit. "old" differs from the field, so the save is
    // attempted and then refused.
    note->setPlainText(QString(251, u'x'));
    testUi().expectBox(fw::IDOK, QStringLiteral("no more than 250 characters"));
    view->SaveKomponente(456, CTsmString(QStringLiteral("old")));
    EXPECT_EQ(datenbank(), vorher);

    note->setPlainText(QString());
    view->SaveKomponente(456, CTsmString(QStringLiteral("old")));
    // An emptied note is a change too and is stored as an entry without a value. The leading line
    // break ties the match to the start of a line, the one behind it proves the value empty, and
    // either style of line end is accepted.
    EXPECT_TRUE(datenbankText().contains(QStringLiteral("\nnotiz=\r\n")) ||
                datenbankText().contains(QStringLiteral("\nnotiz=\n")));
    EXPECT_EQ(doc->GetProjekt().getWert(DID_Notiz).GetStringVal(), "");
}

} // namespace
