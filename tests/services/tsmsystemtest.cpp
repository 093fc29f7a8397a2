#include "globaldbtestutil.h"

#include <app/services/anwendungsinfo.h>
#include <app/services/erdluft.h>
#include <app/services/globaldb.h>
#include <app/services/pv.h>
#include <app/services/solar.h>
#include <app/services/tsmsystem.h>

#include <datalib/korvexdatenid.h>
#include <datalib/tsmvariant.h>
#include <framework/userexception.h>

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

using namespace modtest;

namespace {

// Registers itself as the one instance for its lifetime and sets null when it goes, so a test has
// application values only while such an object is in scope. The program, resource and client
// versions differ, so that a mix-up between them shows.
class FakeAnwendung : public IAnwendungsInfo {
public:
    FakeAnwendung() { IAnwendungsInfo::setInstance(this); }
    ~FakeAnwendung() override { IAnwendungsInfo::setInstance(nullptr); }

    CTsmString GetDatenbankDatei() const override { return CTsmString(u"/home/anna/Planung.dat"); }
    CTsmString GetBiboDateiStart() const override { return CTsmString(u"/opt/tsm/tsmdaten.bib"); }
    CTsmString GetDatenDatei() const override { return CTsmString(u"/home/anna/Planung.dat"); }
    CTsmString GetExeVersion() const override { return CTsmString(u"4.7.2.0"); }
    CTsmString GetResDllVersion() const override { return CTsmString(u"4.7.1.3"); }
    CTsmString GetClientVersion() const override { return CTsmString(u"4.6.0.0"); }
    CTsmString GetResDllPfad() const override { return CTsmString(u"/opt/tsm/tsmresdeu.so"); }
};

class TsmSystemTest : public BiboTest {
protected:
    void SetUp() override
    {
        BiboTest::SetUp();
        start(QStringLiteral(u"[BiboInfo]\nVersion=4.7.1\n[Allgemein]\nFirma=Wärme GmbH\nBenOrt=Kiel\n"));
    }
    void TearDown() override
    {
        // DateAndTimeFollowTheUserLocale changes the default locale of the whole process; without
        // this, later tests would format in German.
        QLocale::setDefault(QLocale::system());
        BiboTest::TearDown();
    }

    // Starts from a new variant on each call, so no text can carry over from an earlier id.
    QString value(unsigned id)
    {
        CTsmVariant out;
        CTsmSystem::get().GetValue(id, out);
        return out.GetStringVal();
    }
};

TEST_F(TsmSystemTest, ValuesByDataId)
{
    FakeAnwendung app;
    // No module in the program's folder: every module's version is unknown.
    ISolar::LoadModule();
    IPv::LoadModule();
    IErdluft::LoadModule();
    struct Case {
        TKorvexDatenID id;
        QString expected;
    };
    // The database text set in SetUp has Firma and BenOrt but neither of the other two Ben values:
    // a missing BenBearbeiter gives a placeholder text, a missing BenLogo an empty one.
    const Case cases[] = {
        {DID_VersionErdluft, "V ?"},
        {DID_VersionSolar, "V ?"},
        {DID_VersionPv, "V ?"},
        {DID_DatenbankDatei, "/home/anna/Planung.dat"},
        {DID_BiboDateiStart, "/opt/tsm/tsmdaten.bib"},
        {DID_VersionBibo, "V 4.7.1"},
        {DID_Firma, QStringLiteral(u"Wärme GmbH")},
        {DID_BenOrt, "Kiel"},
        {DID_BenBearbeiter, "(no data provided)"},
        {DID_BenLogo, ""},
        {DID_VersionExe, "V 4.7.2.0"},
        {DID_VersionResDll, "V 4.7.1.3"},
        {DID_ResDllPfad, "/opt/tsm/tsmresdeu.so"},
        {DID_VersionClient, "V 4.6.0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(c.id), c.expected) << c.id;

    // An id outside the table leaves the value as it was.
    for (unsigned id : {0u, 667u, 672u, 999u}) {
        // Filled beforehand, because an empty variant could not show whether GetValue left it
        // alone or cleared it.
        CTsmVariant out(CTsmString(u"unverändert"));
        CTsmSystem::get().GetValue(id, out);
        EXPECT_EQ(QString(out.GetStringVal()), QStringLiteral(u"unverändert")) << id;
    }
}

TEST_F(TsmSystemTest, ALoadedModuleGivesItsVersion)
{
    Standin solar(m_dir.path(), kSolar, "tsmsolar.so");
    // Each half of the two numbers is one part of the version: 0x0004, 0x0008, 0x0002 and 0x0001
    // read as 4.8.2.1. It is set before LoadModule.
    solar.setVersion(0x00040008, 0x00020001);
    ISolar::LoadModule();
    // Stops here if loading failed, as the version would then read "V ?".
    ASSERT_TRUE(ISolar::IstGeladen());
    EXPECT_EQ(value(DID_VersionSolar), "V 4.8.2.1");
}

TEST_F(TsmSystemTest, DateAndTimeFollowTheUserLocale)
{
    struct Case {
        QLocale locale;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "^\\d{2}\\.\\d{2}\\.\\d{2,4}$",
         "^\\d{2}:\\d{2}:\\d{2}$"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "^\\d{1,2}/\\d{1,2}/\\d{2,4}$",
         "^\\d{1,2}:\\d{2}:\\d{2}\\s*(AM|PM)$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        const QString date = value(DID_Datum);
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.date)).match(date).hasMatch())
            << date.toStdString();
        // The pattern above checks the shape alone; this pins the actual day and the locale's
        // short format.
        EXPECT_EQ(date, c.locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        const QString time = value(DID_Uhrzeit);
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.time)).match(time).hasMatch())
            << time.toStdString();
    }
    // The day comes first in a German date.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate today = QDate::currentDate();
    // The day is padded to two digits, so the 5th must begin with "05.".
    EXPECT_TRUE(value(DID_Datum).startsWith(QStringLiteral("%1.").arg(today.day(), 2, 10, QLatin1Char('0'))));
}

TEST_F(TsmSystemTest, ApplicationValuesNeedTheApplication)
{
    // No FakeAnwendung lives in this test. The message box is announced before the call that
    // brings it up.
    testUi().expectBox(fw::IDOK, "CTsmSystem::GetValue");
    CTsmVariant out;
    EXPECT_THROW(CTsmSystem::get().GetValue(DID_DatenbankDatei, out), fw::UserException);
}

} // namespace
