/*
 * Drives the running program through a scripted session and checks the database file it leaves
 * behind. The steps use the helpers here: a dialog or box is queued with modal or box first, then
 * befehl runs the command that opens it. Along the way the steps fill two records, m_erwartung
 * with the changes the final comparison must find and m_protokoll with the changes each save
 * really made. laufe ties this together: start, steps, restore of the backup, comparison with the
 * file read at the beginning, then a second start that must leave the meaning of the data
 * unchanged.
 */
#include "tour.h"

#include "tourfenster.h"
#include "tourwartung.h"

#include <app/frame/befehlsids.h>
#include <app/frame/kvxdatenpage.h>
#include <app/frame/kvxdatensheet.h>
#include <app/frame/projektdlg.h>
#include <app/frame/splashwnd.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <framework/commandregistry.h>
#include <framework/documentregistry.h>
#include <framework/propertysheet.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace {

// Section and key names of an expectation go through the same lowering as the names TourDatenbank
// reads, otherwise they would not meet in Abweichungen. The text is copied first because
// MakeStringLower changes its argument.
QString Klein(const QString& text)
{
    CTsmString t(text);
    return MakeStringLower(t);
}

// What a save changed, one line for each key, for the report of a tour that went wrong.
QStringList Unterschiede(const TourDatenbank& vorher, const TourDatenbank& nachher)
{
    // With an empty expectation every change of meaning is a deviation, so the comparison doubles
    // as a plain list of differences.
    return Abweichungen(vorher, nachher, {});
}

} // namespace

const QStringList& Tour::Beispielprojekte()
{
    static const QStringList namen = {
        QStringLiteral("Example new build probes_(bib)"), QStringLiteral("Example new build collector_(bib)"),
        QStringLiteral("Example renovation air-water_(bib)"), QStringLiteral("Example water-water_(bib)")};
    return namen;
}

void Tour::SetUp()
{
    AppFixture::SetUp();
    // The solar stand-in keeps what it is given and yields 5 kWh/m² a month; the report stand-in
    // asks for every data id the templates may hold and makes, saves and shows the report.
    m_solar = std::make_unique<modtest::Standin>(m_dir.path(), modtest::kSolar, "tsmsolar.so");
    m_solar->setStore(true);
    // Twelve equal fields, one for each month.
    m_solar->setAnswer(32, true, modtest::fields(QStringList(12, QStringLiteral("5.0"))));
    m_report = std::make_unique<modtest::Standin>(m_dir.path(), modtest::kReport, "tsmreport.so");
    for (uint32_t befehl : {158u, 161u, 162u})
        m_report->setAnswer(befehl, true);
}

void Tour::befehl(int id)
{
    fw::CommandRegistry& befehle = fw::CommandRegistry::instance();
    // A failed assertion leaves only this method; the calling step runs on until it ends, and
    // laufe then stops the tour.
    ASSERT_TRUE(befehle.state(id).enabled) << "command " << id;
    EXPECT_TRUE(befehle.execute(id)) << "command " << id;
    // Handles what the command posted, so that the caller sees windows and documents in their
    // settled state.
    QCoreApplication::processEvents();
}

QString Tour::ablage() const
{
    const QString ordner = pfad(QStringLiteral("ablage"));
    // mkpath also succeeds when the folder is already there, so steps can call this as often as
    // they like.
    EXPECT_TRUE(QDir().mkpath(ordner));
    return ordner;
}

int Tour::beendeMit(int id)
{
    EXPECT_TRUE(fw::CommandRegistry::instance().state(id).enabled) << "command " << id;
    // The command is queued and not run at once: ending the program has an effect only while exec
    // below is running.
    QTimer::singleShot(
        0, qApp, [id] { EXPECT_TRUE(fw::CommandRegistry::instance().execute(id)) << "command " << id; });
    // A program that does not end is stopped with a code of its own.
    constexpr int kNichtBeendet = 99;
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kNichtBeendet); });
    // After 120000 ms, two minutes, the loop ends with 99. The caller compares the code with 0, so
    // a program that hangs becomes a failed test. The timer is local and dies with this method, so
    // it cannot hit a later event loop.
    notbremse.start(120000);
    return QApplication::exec();
}

void Tour::modal(const QString& name, std::function<int(QDialog*)> driver)
{
    // The lambda runs only when the dialog opens, after this method has returned, so it holds its
    // own copies of name and driver. The picture comes before the driver, which may close the
    // dialog.
    testUi().expectModal([this, name, driver](QDialog* d) {
        bild(d, name);
        return driver(d);
    });
}

void Tour::box(int answer, const QString& textTeil)
{
    testUi().expectBox(answer, textTeil);
}

void Tour::bild(QWidget* fenster, const QString& name)
{
    if (!fenster)
        return;
    QCoreApplication::processEvents();
    // The texts are checked on every run; only the picture depends on the folder being set.
    pruefeTexte(fenster, name);
    if (m_bilder.isEmpty())
        return;
    // The number has three digits and grows with each picture of the run, so files sort in the
    // order they were taken: the first one is "001-start-hauptfenster.png".
    const QString datei = QStringLiteral("%1/%2/%3-%4-%5.png")
                              .arg(m_bilder, sprache())
                              .arg(++m_bildNummer, 3, 10, QLatin1Char('0'))
                              .arg(m_schritt, name);
    EXPECT_TRUE(fenster->grab().save(datei)) << datei.toStdString();
}

CKorvexDoc* Tour::oeffneProjekt(const QString& name)
{
    // The dialog's script has to be queued before the command, because the command opens the
    // dialog and returns only when it is closed.
    modal(QStringLiteral("projektwahl"), [name](QDialog* d) {
        auto* liste = static_cast<fw::Dialog*>(d)->item<QComboBox>(CProjektDlg::IDC_LISTE);
        const int i = liste->findText(name);
        EXPECT_GE(i, 0) << name.toStdString();
        liste->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user,
        // so the signal is emitted by hand.
        emit liste->activated(i);
        static_cast<fw::Dialog*>(d)->item<QAbstractButton>(fw::IDOK)->click();
        return d->result();
    });
    befehl(ID_FILE_OPEN);
    CKorvexDoc* doc = m_app->FindOffenesProjekt(CTsmString(name));
    EXPECT_NE(doc, nullptr) << name.toStdString();
    bild(m_app->GetMainFrame(), QStringLiteral("hauptfenster"));
    return doc;
}

void Tour::schliesseProjekt(CKorvexDoc* doc)
{
    // The close command carries no document, so the one to close is made the active one first.
    fw::DocumentRegistry::instance().setActive(doc);
    befehl(ID_FILE_CLOSE);
    // processEvents alone need not carry out deleteLater, so pending deletions are forced here.
    // Afterwards doc may point to a deleted object; the check below only compares the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fw::DocumentRegistry::instance().documents().contains(doc));
}

CKvxDatenPage* Tour::zeigeSeite(int id, fw::PropertySheet& sheet)
{
    befehl(id);
    // Gives null when the active page is of another type; callers have to expect that after the
    // failed check.
    auto* page = dynamic_cast<CKvxDatenPage*>(sheet.GetActivePage());
    EXPECT_NE(page, nullptr) << "command " << id;
    EXPECT_TRUE(sheet.isVisible()) << "command " << id;
    if (page)
        bild(&sheet, QString::fromLatin1(page->metaObject()->className()).toLower());
    return page;
}

void Tour::speichere(CKvxDatenPage* page, int feld, const QString& text)
{
    auto* edit = page->item<QLineEdit>(feld);
    ASSERT_TRUE(edit && edit->isEnabled()) << "field " << feld;
    // Read before the click, since it is the state the save is compared with. The report is all
    // that notiere fills: the step must still announce the change with erwarte or one of its
    // relatives, or the final comparison fails.
    const TourDatenbank vorher = datenbank();
    edit->setText(text);
    ASSERT_TRUE(page->IsModified()) << "field " << feld;
    page->item<QAbstractButton>(fw::IDOK)->click();
    EXPECT_FALSE(page->IsModified()) << "field " << feld;
    notiere(QStringLiteral("field %1 = %2").arg(feld).arg(text), vorher);
}

void Tour::pruefeTexte(QWidget* fenster, const QString& name)
{
    // A window the tour opens again is reported once for what it cuts.
    QStringList neu;
    for (const QString& fehler : AbgeschnitteneTexte(fenster)) {
        // The class name is part of the entry, so the same cut text in two window classes is
        // reported for both, but only once for each.
        const QString zeile =
            QString::fromLatin1(fenster->metaObject()->className()) + QStringLiteral(": ") + fehler;
        if (!m_abgeschnitten.contains(zeile)) {
            m_abgeschnitten.insert(zeile);
            neu << zeile;
        }
    }
    EXPECT_TRUE(neu.isEmpty()) << m_schritt.toStdString() << ", " << name.toStdString()
                               << ": texts that their controls cut\n"
                               << neu.join(u'\n').toStdString();
}

void Tour::notiere(const QString& was, const TourDatenbank& vorher)
{
    // One heading line with step and action, followed by the indented differences; no indented
    // line means that the save changed nothing in meaning.
    m_protokoll << QStringLiteral("%1, %2:").arg(m_schritt, was);
    for (const QString& zeile : Unterschiede(vorher, datenbank()))
        m_protokoll << QStringLiteral("    ") + zeile;
}

void Tour::erwarte(const QString& abschnitt, const QString& key, const std::optional<QString>& wert)
{
    // The last call for a key wins. The comparison is made once at the end, so a step that changes
    // a key again simply replaces the earlier expectation.
    m_erwartung.werte[Klein(abschnitt)][Klein(key)] = wert;
}

void Tour::erwarteBerechnet(const QString& abschnitt, const QString& key)
{
    // Must have the form "section/key" that Abweichungen builds for its lookup.
    m_erwartung.berechnet.insert(Klein(abschnitt) + u'/' + Klein(key));
}

void Tour::erwarteGanz(const QString& abschnitt)
{
    m_erwartung.ganz.insert(Klein(abschnitt));
}

void Tour::erwarteAbschnitt(const QString& abschnitt, bool da)
{
    m_erwartung.abschnitte[Klein(abschnitt)] = da;
}

void Tour::laufe()
{
    m_bilder = qEnvironmentVariable("TSM_TOUR_BILDER");
    if (!m_bilder.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(m_bilder + u'/' + sprache()));
    }
    // Read before the program starts, so that changes made by the start itself also count in the
    // comparison.
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    const QStringList argumente{QStringLiteral("-PL"), QString::fromLatin1(GetParam().pl),
                                QStringLiteral("-trevka")};
    ASSERT_TRUE(starte(argumente));
    m_schritt = QStringLiteral("start");
    bild(m_app->GetMainFrame(), QStringLiteral("hauptfenster"));
    {
        // The splash picture as start-up shows it.
        CMySplashWnd splash;
        ASSERT_TRUE(splash.Create());
        bild(&splash, QStringLiteral("splash"));
        splash.m_bClosing = true;
        splash.close();
    }

    for (const TourSchritt& schritt : TourSchritte()) {
        SCOPED_TRACE(schritt.name);
        m_schritt = QString::fromLatin1(schritt.name);
        schritt.ausfuehren(*this);
        EXPECT_EQ(testUi().pending(), 0u) << "expected boxes or dialogs that never came";
        EXPECT_TRUE(m_app->GetDokumente().isEmpty()) << "the step left a project open";
        // Later steps build on the state earlier ones left, so a fatal failure ends the tour here;
        // after other failures it goes on and collects more.
        if (HasFatalFailure())
            return;
    }

    // The first run ends with the restore of the backup that the last step made: the program ends
    // without the close question and writes nothing over the restored file.
    m_schritt = QStringLiteral("ende");
    QFile kopie(QDir(ablage()).filePath(QStringLiteral("tsmdaten.bib")));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly)) << "no step made a backup";
    // Kept in memory before the restore, as the reference for both byte comparisons below and for
    // the check after the second start.
    const QByteArray sicherung = kopie.readAll();
    TourWiederherstellung(*this);
    EXPECT_EQ(testUi().pending(), 0u) << "expected boxes or dialogs that never came";
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(datenbankDatei() == sicherung) << "the restored database differs from the backup";
    beende();
    // Checked a second time because ending the program is another moment at which it could write
    // its own data to the file.
    EXPECT_TRUE(datenbankDatei() == sicherung) << "the program wrote over the restored database";

    // The database loads again and holds exactly what the tour changed.
    const QStringList abweichungen = Abweichungen(TourDatenbank(vorher), datenbank(), m_erwartung);
    EXPECT_TRUE(abweichungen.isEmpty())
        << abweichungen.join(u'\n').toStdString() << "\n\nWhat each save changed:\n"
        << m_protokoll.join(u'\n').toStdString();

    // Started again, every example project opens; the user ends the program with File, Exit.
    m_schritt = QStringLiteral("neustart");
    ASSERT_TRUE(starte(argumente));
    for (const QString& projekt : Beispielprojekte())
        EXPECT_NE(oeffneProjekt(projekt), nullptr) << projekt.toStdString();
    // The answer to the closing question is queued first, as the question appears inside
    // beendeMit.
    box(fw::IDYES, CTsmString::languageText(txt::ReallyExit));
    EXPECT_EQ(beendeMit(ID_APP_EXIT), 0);
    EXPECT_EQ(testUi().pending(), 0u) << "expected boxes or dialogs that never came";
    // Closed documents may still wait for their deletion, so this is carried out before the
    // registry is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fw::DocumentRegistry::instance().documents().isEmpty()) << "a project stayed open";
    beende();
    // Opening a project with a solar system stores the temperatures its system takes from the
    // house again, which rewrites the file: its meaning stays.
    const QStringList geaendert = Abweichungen(TourDatenbank(sicherung), datenbank(), {});
    EXPECT_TRUE(geaendert.isEmpty()) << "opening the projects changed the database:\n"
                                     << geaendert.join(u'\n').toStdString();
}
