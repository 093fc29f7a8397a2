#include "stammdatenfixture.h"
#include "support/filesizelimit.h"

#include <app/frame/befehlsids.h>
#include <app/masterdata/dateisicherung.h>
#include <app/masterdata/dlgsavedat.h>
#include <datalib/global.h>
#include <datalib/inifile.h>
#include <framework/frameworktexts.h>

#include <QRadioButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user nobody while it lives, when the tests run as root, for whom file permissions hold;
// the calling user otherwise.
class AlsNiemand {
public:
    AlsNiemand() : m_root(geteuid() == 0)
    {
        if (m_root) {
            EXPECT_EQ(setegid(65534), 0);
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~AlsNiemand()
    {
        if (m_root) {
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
    }
    AlsNiemand(const AlsNiemand&) = delete;
    AlsNiemand& operator=(const AlsNiemand&) = delete;

private:
    bool m_root;
};

QStringList dateienIn(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

class DlgSaveDatTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        ASSERT_TRUE(m_ziel.isValid());
    }
    QString datenbank() const { return pfad(QStringLiteral("tsmdaten.bib")); }
    QString kopie() const { return m_ziel.filePath(QStringLiteral("tsmdaten.bib")); }
    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Chooses the folder through Browse.
    static void ordner(CDlgSaveDat& dlg, const QString& ordner)
    {
        testUi().expectFolder(ordner);
        klicke(dlg, CDlgSaveDat::IDC_DURCHSUCHEN);
    }
    // Saves into the folder with Yes to the question.
    static void sichere(CDlgSaveDat& dlg)
    {
        testUi().expectBox(fw::IDYES, QStringLiteral("Save user database in folder"));
        testUi().expectBox(fw::IDOK, QStringLiteral("User database successfully saved."));
        klicke(dlg, CDlgSaveDat::IDC_SICHERN);
    }

    QTemporaryDir m_ziel;
};

} // namespace

TEST_F(DlgSaveDatTest, OpensOnTheFolderWithoutAFloppyDrive)
{
    ASSERT_TRUE(starte());
    for (const uint8_t keinRestore : {0, 1}) {
        CDlgSaveDat dlg(nullptr, keinRestore);
        zeige(dlg);
        EXPECT_EQ(dlg.windowTitle(), "Save or restore user database file");
        EXPECT_FALSE(dlg.isItemShown(CDlgSaveDat::IDC_DISKETTE));
        EXPECT_TRUE(dlg.item<QRadioButton>(CDlgSaveDat::IDC_ORDNER_WAHL)->isChecked());
        EXPECT_TRUE(dlg.isItemEnabled(CDlgSaveDat::IDC_DURCHSUCHEN));
        EXPECT_TRUE(edit(dlg, CDlgSaveDat::IDC_ORDNER)->isReadOnly());
        EXPECT_EQ(dlg.isItemEnabled(CDlgSaveDat::IDC_WIEDERHERSTELLEN), keinRestore == 0);
        EXPECT_EQ(dlg.itemText(CDlgSaveDat::IDC_RAHMEN), " Location ");
        EXPECT_EQ(dlg.helpTopic(), "savedat");
    }
}

TEST_F(DlgSaveDatTest, WithoutAFolderNothingIsCopied)
{
    ASSERT_TRUE(starte());
    CDlgSaveDat dlg;
    zeige(dlg);
    for (const int knopf : {CDlgSaveDat::IDC_SICHERN, CDlgSaveDat::IDC_WIEDERHERSTELLEN}) {
        testUi().expectBox(fw::IDOK, QStringLiteral("You must select a storage location first."));
        klicke(dlg, knopf);
    }
    // A cancelled Browse keeps the folder shown before.
    ordner(dlg, m_ziel.path());
    ordner(dlg, QString());
    EXPECT_EQ(edit(dlg, CDlgSaveDat::IDC_ORDNER)->text(), m_ziel.path());
    EXPECT_TRUE(QDir(m_ziel.path()).isEmpty());
}

TEST_F(DlgSaveDatTest, ABackupIsTheDatabaseByteForByteAndASecondReplacesIt)
{
    ASSERT_TRUE(starte());
    CDlgSaveDat dlg;
    zeige(dlg);
    // The folder with its closing "/" gets no second one.
    ordner(dlg, m_ziel.path() + u'/');
    sichere(dlg);
    EXPECT_EQ(testUi().boxes().first().text, "Save user database in folder\r\n" + m_ziel.path() + "/ ?");
    EXPECT_EQ(inhalt(kopie()), lies("tsmdaten.bib"));

    IGlobal::WriteIniString(CTsmString(u"Allgemein"), CTsmString(u"Firma"), CTsmString(u"Neu"), 1);
    ASSERT_NE(inhalt(kopie()), lies("tsmdaten.bib"));
    sichere(dlg);
    EXPECT_EQ(inhalt(kopie()), lies("tsmdaten.bib"));
    EXPECT_EQ(QDir(m_ziel.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"tsmdaten.bib"});
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(DlgSaveDatTest, NoCopyGoesIntoTheDatabasesOwnFolderOrOverAFolder)
{
    ASSERT_TRUE(starte());
    const QByteArray vorher = lies("tsmdaten.bib");
    CDlgSaveDat dlg;
    zeige(dlg);
    ordner(dlg, m_dir.path());
    for (const int knopf : {CDlgSaveDat::IDC_SICHERN, CDlgSaveDat::IDC_WIEDERHERSTELLEN}) {
        testUi().expectBox(fw::IDOK, QStringLiteral("cannot be copied into its own folder"));
        klicke(dlg, knopf);
    }
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);

    // A folder in the place of the copy stays what it is; the system's reason follows.
    ASSERT_TRUE(QDir(m_ziel.path()).mkdir("tsmdaten.bib"));
    ordner(dlg, m_ziel.path());
    testUi().expectBox(fw::IDYES, QStringLiteral("Save user database"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error when saving user database"));
    testUi().expectBox(fw::IDOK);
    klicke(dlg, CDlgSaveDat::IDC_SICHERN);
    EXPECT_FALSE(testUi().boxes().last().text.isEmpty());
    EXPECT_TRUE(QFileInfo(kopie()).isDir());
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
}

// A pipe under the copy's name is neither read by a restore nor written by a backup: each says
// what lies there, and nothing waits for the pipe.
TEST_F(DlgSaveDatTest, APipeInThePlaceOfTheCopyIsRefused)
{
    ASSERT_TRUE(starte());
    const QByteArray vorher = lies("tsmdaten.bib");
    ASSERT_EQ(::mkfifo(QFile::encodeName(kopie()).constData(), 0600), 0);
    CDlgSaveDat dlg;
    zeige(dlg);
    ordner(dlg, m_ziel.path());
    const QString pipe = kopie() + QStringLiteral(" is not a file but a device, a pipe or a socket.");
    testUi().expectBox(fw::IDOK, pipe);
    klicke(dlg, CDlgSaveDat::IDC_WIEDERHERSTELLEN);
    testUi().expectBox(fw::IDYES, QStringLiteral("Save user database"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error when saving user database"));
    testUi().expectBox(fw::IDOK, pipe);
    klicke(dlg, CDlgSaveDat::IDC_SICHERN);
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kopie()).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(
        QDir(m_ziel.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"tsmdaten.bib"});
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(DlgSaveDatTest, RestoreWithoutACopyOrWithoutYesChangesNothing)
{
    ASSERT_TRUE(starte());
    const QByteArray vorher = lies("tsmdaten.bib");
    CDlgSaveDat dlg;
    zeige(dlg);
    ordner(dlg, m_ziel.path());
    testUi().expectBox(fw::IDOK, "No user database found in folder\r\n" + m_ziel.path() + "/ !");
    klicke(dlg, CDlgSaveDat::IDC_WIEDERHERSTELLEN);
    EXPECT_EQ(testUi().boxes().size(), 1);

    QFile copy(kopie());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(QByteArray("\xFF\xFE", 2));
    copy.close();
    testUi().expectBox(fw::IDNO, "Restore user database from folder\r\n" + m_ziel.path() + "/ ?");
    klicke(dlg, CDlgSaveDat::IDC_WIEDERHERSTELLEN);
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    EXPECT_TRUE(dlg.isVisible());
}

// The whole road: the command, the restore, and the program's end with code 0 without the close
// question; the restored file is what stays on disk.
TEST_F(DlgSaveDatTest, ARestoreEndsTheProgramWithoutWritingAnything)
{
    ASSERT_TRUE(starte());
    CDlgSaveDat sichern;
    zeige(sichern);
    ordner(sichern, m_ziel.path());
    sichere(sichern);
    sichern.close();
    // The copy differs from the database the program holds.
    QByteArray kopiert = inhalt(kopie());
    kopiert.append(bytes(QStringLiteral("[Wiederhergestellt]\nJa=1\n")).mid(2));
    QFile copy(kopie());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(kopiert);
    copy.close();
    testUi().clear();

    testUi().expectModal([this](QDialog* d) {
        auto* dlg = static_cast<CDlgSaveDat*>(d);
        ordner(*dlg, m_ziel.path());
        testUi().expectBox(fw::IDYES, QStringLiteral("Restore user database"));
        testUi().expectBox(fw::IDOK, QStringLiteral("User database successfully restored."));
        klicke(*dlg, CDlgSaveDat::IDC_WIEDERHERSTELLEN);
        return d->result();
    });
    QTimer::singleShot(0, [] { fw::CommandRegistry::instance().execute(ID_DATEN_SICHERN); });
    // A program that did not end would wait here for ever: the test's own time limit tells.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(testUi().pending(), 0u);
    EXPECT_EQ(lies("tsmdaten.bib"), kopiert);
    beende();
    EXPECT_EQ(lies("tsmdaten.bib"), kopiert);
}

TEST(DateiSicherungTest, CopiesGoThroughANewFileAndNeverOntoThemselves)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.bib"), b = dir.filePath("b.bib");
    QFile fa(a);
    ASSERT_TRUE(fa.open(QIODevice::WriteOnly));
    fa.write(QByteArray(200000, 'a'));
    fa.close();
    QString grund;
    EXPECT_TRUE(KopiereDatei(a, b, grund));
    EXPECT_EQ(QFileInfo(b).size(), 200000);
    EXPECT_FALSE(KopiereDatei(a, a, grund));
    EXPECT_FALSE(KopiereDatei(a, dir.path() + "/./a.bib", grund));
    EXPECT_EQ(QFileInfo(a).size(), 200000);
    // A missing source leaves the target as it was.
    EXPECT_FALSE(KopiereDatei(dir.filePath("fehlt.bib"), b, grund));
    EXPECT_FALSE(grund.isEmpty());
    EXPECT_EQ(QFileInfo(b).size(), 200000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.bib", "b.bib"}));

    EXPECT_EQ(SicherungsOrdner("/x"), "/x/");
    EXPECT_EQ(SicherungsOrdner("/x/"), "/x/");
    EXPECT_TRUE(IstOrdnerDerDatei(dir.path() + "/", a));
    EXPECT_FALSE(IstOrdnerDerDatei(QDir::tempPath() + "/nirgends", a));
}

namespace {

// A copy that is not a database the program starts on is not restored: the store's checks at the
// start and a heat pump, before anything is replaced.
TEST_F(DlgSaveDatTest, ARestoreRefusesWhatIsNotAProgramDatabase)
{
    const QByteArray bib = lies("tsmdaten.bib");
    // Half the database, cut inside a line.
    qsizetype halb = bib.size() / 2 & ~qsizetype(1);
    while (bib[halb - 2] == '\n' || bib[halb - 2] == '\r')
        halb += 2;
    const struct {
        const char* what;
        QByteArray bytes;
        QString grund;
    } cases[] = {
        {"a text", "Dies ist keine Datenbank\n",
         "The file holds no heat pumps: it is not a program database."},
        {"empty", QByteArray(), "The database file is empty."},
        {"cut", bib.left(halb), "The database file is incomplete: it ends in the middle of a line."},
        {"no heat pumps", OhneListe(bib, QStringLiteral("WPumpen")),
         "The file holds no heat pumps: it is not a program database."},
        {"binary", QByteArray("\xFF\xFE\0\0\x01\0", 6), "The database file is not a text file."},
        // A marker line of the file format changes no mode of the program's own database.
        {"a marker", "[CreateMorvaneBib]\n[GetMorvaneBib]\n[Allgemein]\nFirma=X\n",
         "The file holds no heat pumps: it is not a program database."},
    };
    ASSERT_TRUE(starte());
    CDlgSaveDat dlg;
    zeige(dlg);
    ordner(dlg, m_ziel.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile copy(kopie());
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        copy.write(c.bytes);
        copy.close();
        testUi().clear();
        testUi().expectBox(fw::IDYES, QStringLiteral("Restore user database"));
        testUi().expectBox(fw::IDOK, QStringLiteral("Error when restoring user database"));
        testUi().expectBox(fw::IDOK, c.grund + "\n(" + kopie() + ")");
        klicke(dlg, CDlgSaveDat::IDC_WIEDERHERSTELLEN);
        EXPECT_EQ(testUi().pending(), 0u);
        EXPECT_TRUE(lies("tsmdaten.bib") == bib);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(inhalt(kopie()), c.bytes);
    }
    EXPECT_FALSE(CIniFile::IsFirmReadMode() || CIniFile::IsFirmWriteMode());
    // The program goes on with its database.
    CTsmStringArray wpumpen;
    m_app->GetWPumpenListe(wpumpen, 1);
    EXPECT_FALSE(wpumpen.isEmpty());
}

// A copy looked at for a restore leaves the firm modes as the program's own database set them,
// also when it carries the other mode's marker.
TEST_F(DlgSaveDatTest, ACopyLookedAtLeavesTheFirmModesAsTheyWere)
{
    const QString eigene = pfad(QStringLiteral("eigene.bib"));
    QFile f(eigene);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GetMorvaneBib]\n[Allgemein]\nFirma=X\n");
    f.close();
    CIniFile::ResetFirmModes();
    CIniFile datei(1);
    datei.Init(CTsmString(eigene), 1);
    ASSERT_TRUE(CIniFile::IsFirmReadMode());

    QFile copy(kopie());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("[CreateMorvaneBib]\n[Allgemein]\nFirma=X\n");
    copy.close();
    EXPECT_EQ(ProgrammDatenbankMangel(kopie()), txt::NotAProgramDatabase);
    EXPECT_TRUE(CIniFile::IsFirmReadMode());
    EXPECT_FALSE(CIniFile::IsFirmWriteMode());
    CIniFile::ResetFirmModes();
}

// No backup goes over the user data file, which may lie in the chosen folder under the copy's
// name.
TEST_F(DlgSaveDatTest, NoBackupReplacesTheUserDataFile)
{
    ASSERT_TRUE(starte({"-PL", "9", "-DD", kopie()}));
    const QByteArray benutzer = bytes(QStringLiteral("[Allgemein]\nFirma=Wärme GmbH\n"));
    QFile datei(kopie());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(benutzer);
    datei.close();
    const QByteArray bib = lies("tsmdaten.bib");
    CDlgSaveDat dlg;
    zeige(dlg);
    ordner(dlg, m_ziel.path());
    testUi().expectBox(fw::IDOK, "An export cannot replace the program database or the user data file.");
    klicke(dlg, CDlgSaveDat::IDC_SICHERN);
    EXPECT_EQ(testUi().pending(), 0u);
    EXPECT_EQ(inhalt(kopie()), benutzer);
    EXPECT_TRUE(lies("tsmdaten.bib") == bib);
    EXPECT_EQ(dateienIn(m_ziel.path()), QStringList{"tsmdaten.bib"});
}

// A backup onto a full disk says so and keeps the backup before it; nothing is left beside it.
TEST_F(DlgSaveDatTest, ABackupOntoAFullDiskSaysSoAndKeepsTheOldOne)
{
    ASSERT_TRUE(starte());
    const QByteArray alt = bytes(QStringLiteral("[WPumpen]\nAlt=1\n"));
    QFile copy(kopie());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(alt);
    copy.close();
    CDlgSaveDat dlg;
    zeige(dlg);
    ordner(dlg, m_ziel.path());
    testUi().expectBox(fw::IDYES, QStringLiteral("Save user database"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error when saving user database"));
    testUi().expectBox(fw::IDOK, "Disk full while accessing " + kopie() + ".");
    {
        const FileSizeLimit voll(4096);
        klicke(dlg, CDlgSaveDat::IDC_SICHERN);
    }
    EXPECT_EQ(testUi().pending(), 0u);
    EXPECT_EQ(inhalt(kopie()), alt);
    EXPECT_EQ(dateienIn(m_ziel.path()), QStringList{"tsmdaten.bib"});
    EXPECT_TRUE(dlg.isVisible());
}

// A copy that the system refuses names the cause and leaves the target as it was, with nothing
// beside it: a full disk, a folder without write permission, a write-protected file.
TEST(DateiSicherungTest, AFailedCopyNamesItsCauseAndKeepsTheTarget)
{
    fw::setLanguage(fw::Language::English);
    QTemporaryDir dir;
    // Readable by everybody, for the user nobody.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString quelle = dir.filePath("quelle.bib");
    QFile q(quelle);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write(QByteArray(100000, 'q'));
    q.close();
    ASSERT_EQ(::chmod(QFile::encodeName(quelle).constData(), 0644), 0);

    enum Art { Voll, KeinRecht, Schreibgeschuetzt };
    const struct {
        const char* what;
        Art art;
        QString grund; // %1 the target
    } cases[] = {
        {"disk full", Voll, "Disk full while accessing %1."},
        {"no permission", KeinRecht, "Access to %1 was denied."},
        {"write-protected", Schreibgeschuetzt, "%1 cannot be written: the file or its drive is read-only."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ordner = dir.filePath(QStringLiteral("ziel%1").arg(n++));
        ASSERT_TRUE(QDir().mkdir(ordner));
        const QString ziel = ordner + "/tsmdaten.bib";
        QFile z(ziel);
        ASSERT_TRUE(z.open(QIODevice::WriteOnly));
        z.write("alt");
        z.close();
        ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), c.art == Schreibgeschuetzt ? 0444 : 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), c.art == KeinRecht ? 0555 : 0777), 0);
        QString grund;
        bool kopiert = true;
        if (c.art == Voll) {
            const FileSizeLimit voll(4096);
            kopiert = KopiereDatei(quelle, ziel, grund);
        } else {
            const AlsNiemand niemand;
            kopiert = KopiereDatei(quelle, ziel, grund);
        }
        EXPECT_FALSE(kopiert);
        EXPECT_EQ(grund, c.grund.arg(ziel));
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "alt");
        EXPECT_EQ(dateienIn(ordner), QStringList{"tsmdaten.bib"});
    }
}

} // namespace
