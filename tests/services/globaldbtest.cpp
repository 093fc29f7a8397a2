/*
 * Drives the library store through CGlobalDB and CTsmcompManager and judges the outcome mostly by
 * the file on disk. The fixture writes one sample library, the test changes it through the
 * program's own calls, and written() opens the file anew, so a change that stayed in memory is
 * noticed. Records refer to one another by name, and these links decide what a deletion takes
 * along and what it refuses. Message boxes have to be announced before the call that opens them.
 */
#include "globaldbtestutil.h"
#include "support/filesizelimit.h"

#include <app/services/globaldb.h>
#include <app/services/tsmcompmanager.h>

#include <datalib/global.h>
#include <datalib/korvexdatenid.h>
#include <datalib/tsmvariant.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <functional>

using namespace modtest;

namespace {

// Two projects with their derived records, tariffs, a house, the climate, weather and
// ground-temperature locations that use one another, and kinds of soil that soil layers name.
const QString kBibo =
    QStringLiteral(u"[BiboInfo]\n"
                   u"Version=4.7\n"
                   u"[Projekte]\n"
                   u"Projekt1=P\n"
                   u"Projekt2=Q\n"
                   u"[P]\n"
                   u"Tarif=T1\n"
                   u"WQuelle=P_WQX\n"
                   u"Haus=P_HausX\n"
                   u"[P_Solar]\nA=1\n[P_Kuehl]\nA=1\n[P_Abluft]\nA=1\n[P_PVA]\nA=1\n"
                   u"[P_HausX]\nKlimaort=Hamburg\n"
                   u"[P_WQX]\nA=1\nKQuelle1=P_WQX_(1)\n[P_WQX_(1)]\nA=1\nFSMittel=Glykol\nBoden3=Mergel\n"
                   u"[P_WQX_(2)]\nA=1\n"
                   u"[Q]\nTarif=T1\n[Q_Solar]\nA=2\n[Q_HausX]\nKlimaort=Hamburg\n"
                   u"[Q_WQX]\nA=2\n[Q_WQX_(1)]\nA=2\nBoden1=Lehm\n"
                   u"[SolarAnlagen]\nSolar1=P_Solar\nSolar2=Q_Solar\n"
                   u"[KuehlAnlagen]\nKuehl1=P_Kuehl\n"
                   u"[AbluftAnlagen]\nAbluft1=P_Abluft\n"
                   u"[PvAnlagen]\nPhotoV1=P_PVA\n"
                   u"[Häuser]\nHaus1=P_HausX\nHaus2=Q_HausX\nHaus3=Musterhaus\n"
                   u"[WQuellen]\nWQuelle1=P_WQX\nWQuelle2=Q_WQX\n"
                   u"[Musterhaus]\nKlimaort=Hamburg\n"
                   u"[Tarife]\nTarif1=T1\nTarif2=T2\n"
                   u"[FrostschutzMittel]\nFSM1=Glykol\n[Glykol]\nA=1\n"
                   u"[BodenArten]\nBodenArt1=Mergel\nBodenArt2=Lehm\nBodenArt3=Sand\n"
                   u"[Mergel]\nA=1\n[Lehm]\nA=1\n[Sand]\nA=1\n"
                   u"[T1]\nPreis1=20\n[T2]\nPreis1=25\n"
                   u"[Klimaorte]\nOrt1=Berlin\nOrt2=Hamburg\n"
                   u"[Klimadaten]\n"
                   u"Berlin=1#2#3\nBerlinnat=-12\nBerlinwlf=2\nBerlinsnk=3\nBerlinwort=Potsdam\n"
                   u"Berlinbort=Berlin-Boden\nBerlinsort=Berlin-Sonne\nBerlinanz=12\n"
                   u"Hamburg=4#5#6\nHamburgnat=-10\nHamburgwort=Potsdam\nHamburganz=12\n"
                   u"[Kuehldaten]\nBerlin=5\nHamburg=6\n"
                   u"[Wetterorte]\nWOrt1=Potsdam\nWOrt2=Kiel\n"
                   u"[Wetterdaten]\nPotsdam=1#2\nPotsdamanz=2\nKiel=3#4\nKielanz=2\n");

// Each test gets its own temporary library file holding kBibo as the write target, so one test's
// deletions never reach the next.
class GlobalDBTest : public BiboTest {
protected:
    void SetUp() override
    {
        BiboTest::SetUp();
        start(kBibo);
    }

    // The error box of a raised error, then the exception.
    void expectFehler(const std::function<void()>& call, const QString& text)
    {
        // The box opens inside the call, ahead of the exception, so it has to be announced first.
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(call(), fw::UserException);
        // last() needs a non-empty list. A failed ASSERT leaves only this helper, and the calling
        // test runs on.
        ASSERT_FALSE(testUi().boxes().isEmpty());
        EXPECT_EQ(testUi().boxes().last().text, text);
    }

    CGlobalDB db;
};

TEST_F(GlobalDBTest, BenutzerDatenReadWithDefaultAndLogoPath)
{
    struct Case {
        TKorvexDatenID id;
        const char16_t* stored; // null: no entry
        QString expected;
    };
    const QString folder = m_dir.path();
    // The order matters, because the rows share one store: those without a stored value come
    // first, while kBibo still has no user data. The logo is the special item. A missing entry or
    // the stored placeholder gives an empty path, a relative path is joined to the temporary
    // folder, and absolute ones only have their backslashes turned.
    const Case cases[] = {
        {DID_BenBearbeiter, nullptr, QStringLiteral("(no data provided)")},
        {DID_BenLogo, nullptr, QString()},
        {DID_Firma, u"Wärme & Co", QStringLiteral(u"Wärme & Co")},
        {DID_BenLogo, u"bilder\\logo.bmp", folder + QStringLiteral("/bilder/logo.bmp")},
        {DID_BenLogo, u"C:\\Firma\\logo.bmp", QStringLiteral("C:/Firma/logo.bmp")},
        {DID_BenLogo, u"/opt/firma/logo.png", QStringLiteral("/opt/firma/logo.png")},
        {DID_BenLogo, u"(no data provided)", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.stored)
            db.SetBenutzerDaten(c.id, CTsmVariant(c.stored));
        const CTsmwert wert = db.GetBenutzerDaten(c.id);
        EXPECT_TRUE(wert.IsString());
        EXPECT_EQ(QString(wert.GetStringVal()), c.expected);
        EXPECT_EQ(QString(wert.getDefault().GetStringVal()), QStringLiteral("(no data provided)"));
    }
    // Written at once, under the item's key.
    CTsmString firma;
    // No call between the setter and this fresh read flushes the store, so SetBenutzerDaten must
    // have written the file itself.
    written()->GetIniString(CTsmString(u"Allgemein"), CTsmString(u"Firma"), firma, CTsmString());
    EXPECT_EQ(QString(firma), QStringLiteral(u"Wärme & Co"));
}

TEST_F(GlobalDBTest, IdsAndKindsOutsideTheirTablesAreRefused)
{
    const QString unknown = QStringLiteral("Switch constant wrong\n(%1)");
    expectFehler([&] { db.GetBenutzerDaten(DID_VersionExe); }, unknown.arg("CGlobalDB::GetBenutzerDaten"));
    expectFehler([&] { db.SetBenutzerDaten(DID_VersionResDll, CTsmVariant(u"x")); },
                 unknown.arg("CGlobalDB::SetBenutzerDaten"));
    // Deleting and adding each refuse their own set of kinds: 12 and 21 are tried only here, 14
    // and 17 only with add, and 15 is refused by both.
    for (unsigned kind : {12u, 15u, 21u})
        expectFehler([&] { db.DeleteKvxKomponente(kind, CTsmString(u"P")); },
                     unknown.arg("CGlobalDB::DeleteKvxKomponente"));
    for (unsigned kind : {14u, 15u, 17u})
        expectFehler([&] { CTsmcompManager::add(kind, CTsmString(u"Neu")); },
                     unknown.arg("CTsmcompManager::add()"));
}

TEST_F(GlobalDBTest, AddEntersTheNameIntoTheListOfItsKind)
{
    struct Case {
        unsigned kind;
        const char* list;
    };
    const Case cases[] = {{0, "Häuser"}, {7, "Projekte"}, {16, "PvAnlagen"}, {5, "Klimaorte"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CTsmcompManager::add(c.kind, CTsmString(u"Neu"));
        EXPECT_TRUE(values(*written(), QString::fromUtf8(c.list)).contains(QStringLiteral("Neu")));
    }
}

TEST_F(GlobalDBTest, DeletingAProjectRemovesExactlyItsDerivedRecords)
{
    ASSERT_TRUE(db.DeleteKvxKomponente(LIST_PROJEKTE, CTsmString(u"P")));
    auto store = written();
    // P_WQX_(2) must go as well, though P_WQX names only P_WQX_(1), so following the KQuelle
    // entries alone would leave it behind.
    for (const char* s :
         {"P", "P_Solar", "P_Kuehl", "P_Abluft", "P_PVA", "P_HausX", "P_WQX", "P_WQX_(1)", "P_WQX_(2)"})
        EXPECT_FALSE(hasSection(*store, QString::fromUtf8(s))) << s;
    // T1 is named by P but shared with Q, and Musterhaus belongs to no project, so both stay, as
    // do Q's records with the same endings as P's.
    for (const char* s : {"Q", "Q_Solar", "Q_HausX", "Q_WQX", "Q_WQX_(1)", "Musterhaus", "T1"})
        EXPECT_TRUE(hasSection(*store, QString::fromUtf8(s))) << s;
    EXPECT_EQ(values(*store, "Projekte"), QStringList{"Q"});
    EXPECT_EQ(values(*store, "SolarAnlagen"), QStringList{"Q_Solar"});
    EXPECT_TRUE(values(*store, "KuehlAnlagen").isEmpty());
    EXPECT_TRUE(values(*store, "AbluftAnlagen").isEmpty());
    EXPECT_TRUE(values(*store, "PvAnlagen").isEmpty());
    QStringList haeuser = values(*store, QStringLiteral(u"Häuser"));
    haeuser.sort();
    EXPECT_EQ(haeuser, (QStringList{"Musterhaus", "Q_HausX"}));
    EXPECT_EQ(values(*store, "WQuellen"), QStringList{"Q_WQX"});
}

TEST_F(GlobalDBTest, DeletingLocationsRemovesTheirKeys)
{
    // Both places are free to go: no house has Berlin as its Klimaort, and no climate location
    // names Kiel in its wort key.
    ASSERT_TRUE(db.DeleteKvxKomponente(LIST_KLIMAORTE, CTsmString(u"Berlin")));
    ASSERT_TRUE(db.DeleteKvxKomponente(LIST_WETTERORTE, CTsmString(u"Kiel")));
    auto store = written();
    // A place has no section of its own. Its data are keys made of the place name and an ending,
    // such as Berlin and nat giving Berlinnat, and none may be left behind.
    for (const char* k : {"Berlin", "Berlinnat", "Berlinwlf", "Berlinsnk", "Berlinwort", "Berlinbort",
                          "Berlinsort", "Berlinanz"})
        EXPECT_FALSE(hasKey(*store, "Klimadaten", QString::fromUtf8(k))) << k;
    EXPECT_FALSE(hasKey(*store, "Kuehldaten", "Berlin"));
    for (const char* k : {"Hamburg", "Hamburgnat", "Hamburgwort", "Hamburganz"})
        EXPECT_TRUE(hasKey(*store, "Klimadaten", QString::fromUtf8(k))) << k;
    EXPECT_TRUE(hasKey(*store, "Kuehldaten", "Hamburg"));
    EXPECT_EQ(values(*store, "Klimaorte"), QStringList{"Hamburg"});

    EXPECT_FALSE(hasKey(*store, "Wetterdaten", "Kiel"));
    EXPECT_FALSE(hasKey(*store, "Wetterdaten", "Kielanz"));
    EXPECT_TRUE(hasKey(*store, "Wetterdaten", "Potsdamanz"));
    EXPECT_EQ(values(*store, "Wetterorte"), QStringList{"Potsdam"});
}

TEST_F(GlobalDBTest, AComponentInUseIsRefusedWithItsBox)
{
    struct Case {
        unsigned kind;
        const char16_t* name;
        QString text;
    };
    // T1 has two users, Hamburg three houses and Potsdam two climate locations, yet a box names
    // just one. The soil rows differ through the data: [P] holds WQuelle=P_WQX, so Mergel leads
    // from P_WQX_(1) to P, while [Q] has no WQuelle entry and Lehm stops at Q_WQX_(1).
    const Case cases[] = {
        // The user is named as its list holds it, not as the store's key.
        {LIST_TARIFE, u"T1", QStringLiteral("Tariff 'T1'\r\nis used by Project\r\n'Q'")},
        {LIST_KLIMAORTE, u"Hamburg",
         QStringLiteral("Climate data 'Hamburg'\r\nis used by Building\r\n'Musterhaus'")},
        {LIST_WETTERORTE, u"Potsdam",
         QStringLiteral("Weather data 'Potsdam'\r\nis used by Climate data\r\n'Berlin'")},
        {LIST_FROSTSCHUTZMITTEL, u"Glykol",
         QStringLiteral("Antifreeze 'Glykol'\r\nis used by Heat source\r\n'P_WQX_(1)'")},
        // A soil layer names the project of its heat source; a partial source that no project
        // holds is named itself.
        {LIST_BODENARTEN, u"Mergel", QStringLiteral("Kind of soil 'Mergel'\r\nis used by Project\r\n'P'")},
        {LIST_BODENARTEN, u"Lehm",
         QStringLiteral("Kind of soil 'Lehm'\r\nis used by Heat source\r\n'Q_WQX_(1)'")},
    };
    const QByteArray before = fileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        testUi().expectBox(fw::IDOK);
        // Being in use is an answer and not an error: the call returns false, and the box carries
        // the information icon.
        EXPECT_FALSE(db.DeleteKvxKomponente(c.kind, CTsmString(c.name)));
        const auto& box = testUi().boxes().last();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, QStringLiteral("Tesmar"));
        EXPECT_TRUE(box.style & fw::MB_ICONINFORMATION);
    }
    // A refusal must not write at all, so the bytes are compared and not merely the contents.
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(hasSection(*written(), "T1"));
    // A kind of soil that no layer names goes.
    EXPECT_TRUE(db.DeleteKvxKomponente(LIST_BODENARTEN, CTsmString(u"Sand")));
    EXPECT_EQ(values(*written(), "BodenArten"), (QStringList{"Mergel", "Lehm"}));
}

TEST_F(GlobalDBTest, AFailedDeletionLeavesNothingHalfDeleted)
{
    // A large record besides, so that the whole file is far larger than what the deletion touches.
    QString fuell = QStringLiteral("[Fuell]\n");
    // These entries add 2740 characters, 5480 bytes in UTF-16: 16 characters each besides the
    // number, and 340 digits for the numbers 0 to 149.
    for (int i = 0; i < 150; ++i)
        fuell += QStringLiteral("Wert%1=0123456789\n").arg(i);
    start(kBibo + fuell);
    // A change the store holds and the file does not yet.
    IGlobal::WriteIniString(CTsmString(u"P_Solar"), CTsmString(u"A"), CTsmString(u"5"), 0);
    // Taken after the pending change, so these bytes still hold A=1 in P_Solar while the store
    // holds 5. Half their size is the limit below, which the file would exceed even without P's
    // records.
    const QByteArray before = fileBytes();
    {
        // The file may not be written whole.
        FileSizeLimit limit(static_cast<rlim_t>(before.size() / 2));
        // The failed write, the library's two levels, then the deletion's own error.
        testUi()
            .expectBox(fw::IDOK)
            .expectBox(fw::IDOK)
            .expectBox(fw::IDOK, "(DeleteValueInSection)")
            .expectBox(fw::IDOK, "Error in interface of module 'Global'")
            .expectBox(fw::IDOK, "Error when deleting component\n(P)");
        // After the five boxes the caller gets false and no exception.
        EXPECT_FALSE(db.DeleteKvxKomponente(LIST_PROJEKTE, CTsmString(u"P")));
    }
    // The interrupted write must leave the old file as it was, not a cut-off one.
    EXPECT_EQ(fileBytes(), before);
    // The next write of the file holds the whole project as the store held it.
    IGlobal::WriteIniString(CTsmString(u"Allgemein"), CTsmString(u"Firma"), CTsmString(u"X"), 1);
    auto store = written();
    for (const char* s :
         {"P", "P_Solar", "P_Kuehl", "P_Abluft", "P_PVA", "P_HausX", "P_WQX", "P_WQX_(1)", "P_WQX_(2)"})
        EXPECT_TRUE(hasSection(*store, QString::fromUtf8(s))) << s;
    // 5 and not 1 shows that the records came back as the store held them; rereading the file
    // would have lost the pending change.
    CTsmString a;
    store->GetIniString(CTsmString(u"P_Solar"), CTsmString(u"A"), a, CTsmString());
    EXPECT_EQ(QString(a), QStringLiteral("5"));
    struct Liste {
        const char16_t* section;
        const char* entry;
    };
    for (const Liste& l :
         {Liste{u"Projekte", "P"}, Liste{u"SolarAnlagen", "P_Solar"}, Liste{u"KuehlAnlagen", "P_Kuehl"},
          Liste{u"AbluftAnlagen", "P_Abluft"}, Liste{u"PvAnlagen", "P_PVA"}, Liste{u"Häuser", "P_HausX"},
          Liste{u"WQuellen", "P_WQX"}}) {
        const QStringList list = values(*store, QString::fromUtf16(l.section));
        // A count of one catches both a name that was not put back and a name entered twice.
        EXPECT_EQ(list.count(QString::fromUtf8(l.entry)), 1) << l.entry;
    }
    // Once the file can be written again the deletion goes through.
    EXPECT_TRUE(db.DeleteKvxKomponente(LIST_PROJEKTE, CTsmString(u"P")));
    EXPECT_FALSE(hasSection(*written(), "P_Solar"));
    EXPECT_TRUE(hasSection(*written(), "Fuell"));
}

} // namespace
