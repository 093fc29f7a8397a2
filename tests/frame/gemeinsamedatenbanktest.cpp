#include "support/appfixture.h"
#include "support/bibdatei.h"

#include <datalib/inifile.h>

#include <QProcess>

#include <functional>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '"' << l.join(QStringLiteral("\", \"")).toStdString() << '"';
}

namespace {

// One database, several programs: each program is a process of its own in one program folder,
// with its own display and runtime folder, as two users on two displays or two logins on a shared
// folder run them. The child programs create tariffs as the keeper of the database does, through
// the command New tariff and its name prompt.
class GemeinsameDatenbankTest : public AppFixture {
protected:
    static QString kind()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/frame_programmkind");
    }

    // A program folder with the program's files.
    QString programmOrdner(const QString& name)
    {
        const QString ordner = pfad(name);
        EXPECT_TRUE(QDir().mkpath(ordner));
        for (const QString& file : ProgrammDateien())
            EXPECT_TRUE(QFile::copy(pfad(file), ordner + u'/' + file));
        return ordner;
    }

    // Starts a program in the folder on the display, with a runtime folder of its own, and waits
    // until it has started.
    void starteProgramm(QProcess& programm, const QString& ordner, const QString& display)
    {
        const QString runtime = ordner + QStringLiteral("/runtime") + display.mid(1);
        ASSERT_TRUE(QDir().mkpath(runtime));
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("DISPLAY"), display);
        programm.setProcessEnvironment(env);
        // In the maintenance mode, where the program database's tariffs are created.
        programm.start(kind(),
                       {ordner, QStringLiteral("-PL"), QStringLiteral("9"), QStringLiteral("-trevka")});
        ASSERT_TRUE(programm.waitForStarted(30000)) << programm.errorString().toStdString();
        const QString antwort = warte(programm, QStringLiteral("bereit"));
        ASSERT_TRUE(antwort.startsWith(QStringLiteral("bereit"))) << antwort.toStdString();
    }

    // The next line of the program that starts with the prefix, the lines before it (its boxes)
    // included; what it printed until it ended otherwise.
    static QString warte(QProcess& programm, const QString& prefix)
    {
        QString gelesen;
        for (;;) {
            while (programm.canReadLine()) {
                const QString line = QString::fromUtf8(programm.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line + (gelesen.isEmpty() ? QString() : QStringLiteral(" after ") + gelesen);
                gelesen += line + u'\n';
            }
            if (!programm.waitForReadyRead(60000))
                return gelesen + QString::fromLocal8Bit(programm.readAllStandardError());
        }
    }

    // Creates the tariff in the program; the names of its tariff list afterwards.
    static QStringList neuerTarif(QProcess& programm, const QString& name)
    {
        programm.write(QStringLiteral("tarif %1\n").arg(name).toUtf8());
        const QString antwort = warte(programm, QStringLiteral("tarife: "));
        EXPECT_TRUE(antwort.startsWith(QStringLiteral("tarife: "))) << antwort.toStdString();
        EXPECT_FALSE(antwort.contains(QStringLiteral(" after "))) << "a box: " << antwort.toStdString();
        return antwort.section(QStringLiteral(" after "), 0, 0).mid(8).split(u'|');
    }

    static void beendeProgramm(QProcess& programm)
    {
        programm.write("ende\n");
        programm.closeWriteChannel();
        EXPECT_TRUE(programm.waitForFinished(60000));
        EXPECT_EQ(programm.exitCode(), 0) << programm.readAllStandardOutput().toStdString();
    }

    // The tariffs of the database file in the folder: listed and with their record.
    static QStringList tarife(const QString& ordner)
    {
        CIniFile datei(1);
        datei.Init(CTsmString(ordner + QStringLiteral("/tsmdaten.bib")), 1);
        CTsmStringArray namen;
        datei.GetValuesFromSection(CTsmString(u"Tarife"), namen);
        QStringList mitSatz;
        for (const CTsmString& name : namen) {
            CTsmString preis;
            if (datei.GetIniString(name, CTsmString(u"Preis1"), preis, CTsmString()))
                mitSatz << name;
        }
        mitSatz.sort();
        return mitSatz;
    }
};

const QStringList kTarife{QStringLiteral("Day-night tariff_(bib)"), QStringLiteral("Heat pump tariff_(bib)"),
                          QStringLiteral("Single-rate tariff_(bib)")};

QStringList mit(QStringList l, const QStringList& dazu)
{
    l += dazu;
    l.sort();
    return l;
}

// Two programs started on one database each create a tariff and save it, one after the other, and
// then again in the other order: the file holds every tariff with its record, and each program's
// list shows the other's tariff after its own save.
TEST_F(GemeinsameDatenbankTest, TwoProgramsOnOneDatabaseKeepEveryTariff)
{
    const QString ordner = programmOrdner(QStringLiteral("gemeinsam"));
    QProcess a, b;
    starteProgramm(a, ordner, QStringLiteral(":71"));
    starteProgramm(b, ordner, QStringLiteral(":72"));
    if (HasFatalFailure())
        return;

    EXPECT_TRUE(neuerTarif(a, QStringLiteral("FromA")).contains(QStringLiteral("FromA")));
    EXPECT_TRUE(neuerTarif(b, QStringLiteral("FromB")).contains(QStringLiteral("FromA")));
    EXPECT_EQ(tarife(ordner), mit(kTarife, {"FromA", "FromB"}));

    EXPECT_TRUE(neuerTarif(b, QStringLiteral("FromB2")).contains(QStringLiteral("FromA")));
    const QStringList vonA = neuerTarif(a, QStringLiteral("FromA2"));
    EXPECT_TRUE(vonA.contains(QStringLiteral("FromB")) && vonA.contains(QStringLiteral("FromB2")));
    EXPECT_EQ(tarife(ordner), mit(kTarife, {"FromA", "FromA2", "FromB", "FromB2"}));

    beendeProgramm(a);
    beendeProgramm(b);
    EXPECT_EQ(tarife(ordner), mit(kTarife, {"FromA", "FromA2", "FromB", "FromB2"}));
}

// The database with a tariff of another process's, a copy of the heat-pump tariff.
QByteArray MitFremdemTarif(const QString& datei)
{
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return BibMitKopien(f.readAll(), QStringLiteral("Tarife"), QStringLiteral("Heat pump tariff_(bib)"),
                        {QStringLiteral("Fremd")});
}

// A plain process rewrites the database in place, appends to it or replaces it while a program
// holds it loaded; the program then creates a tariff: the file holds the other process's tariff
// and the program's.
TEST_F(GemeinsameDatenbankTest, AFileChangedByAnotherProcessKeepsItsWork)
{
    const struct {
        const char* what;
        std::function<void(const QString& datei)> aendere;
    } cases[] = {
        {"rewritten in place",
         [](const QString& datei) {
             const QByteArray neu = MitFremdemTarif(datei);
             QFile f(datei);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             ASSERT_EQ(f.write(neu), neu.size());
         }},
        {"appended to",
         [](const QString& datei) {
             QFile f(datei);
             ASSERT_TRUE(f.open(QIODevice::Append));
             const QByteArray mehr =
                 BibBytes(QStringLiteral("[Tarife]\nFremd\n[Fremd]\nPreis1=12.5\n")).mid(2);
             ASSERT_EQ(f.write(mehr), mehr.size());
         }},
        {"replaced",
         [](const QString& datei) {
             const QByteArray neu = MitFremdemTarif(datei);
             QFile ersatz(datei + QStringLiteral(".neu"));
             ASSERT_TRUE(ersatz.open(QIODevice::WriteOnly));
             ASSERT_EQ(ersatz.write(neu), neu.size());
             ersatz.close();
             ASSERT_EQ(::rename(QFile::encodeName(ersatz.fileName()).constData(),
                                QFile::encodeName(datei).constData()),
                       0);
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ordner = programmOrdner(QStringLiteral("fall%1").arg(n++));
        QProcess programm;
        starteProgramm(programm, ordner, QStringLiteral(":73"));
        if (HasFatalFailure())
            return;
        c.aendere(ordner + QStringLiteral("/tsmdaten.bib"));
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(neuerTarif(programm, QStringLiteral("Eigen")).contains(QStringLiteral("Fremd")));
        EXPECT_EQ(tarife(ordner), mit(kTarife, {"Eigen", "Fremd"}));
        beendeProgramm(programm);
    }
}

} // namespace
