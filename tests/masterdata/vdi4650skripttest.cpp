/*
 * Checks the export of heat pumps as an SQL script, from one record to the bytes on disk. The
 * statement builder, the table of test points, the Latin-1 conversion and the file writer are each
 * called directly, with no program or database started. The writer's tests work in a temporary
 * folder and also cover targets it has to refuse.
 */
#include <app/masterdata/vdi4650skript.h>
#include <framework/fileexception.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using W = SVdi4650WPumpe;

QString spalten(const SVdi4650WPumpe& w)
{
    // The sixteen values of the statement's second line.
    const QString zeile = Vdi4650Anweisung(0, w).section(QStringLiteral("\r\n"), 1, 1);
    // Cuts the values out of "  values (ident_start+0,...,0);" by starting after the first bracket
    // and dropping the closing ");". Counted from 0, field 2 is then the quoted name.
    return zeile.mid(zeile.indexOf(u'(') + 1).chopped(2);
}

} // namespace

TEST(Vdi4650SkriptTest, TheStatementHasTwoLinesOfSixteenColumnsWithPoints)
{
    // The fields left unset appear as zeros in the expected text. The set ones show the
    // conversions: type 2 is written as 3, 11.0449 as 11.04, 5.8996 as 5.900 and 249.6 as 250.
    W w;
    w.name = QStringLiteral("Bob's 11 kW");
    w.art = 2;
    w.leistung = 11.0449f;
    w.cop[W::Lz_p10_35] = 5.8996f;
    w.tempDiffVerfluess = 5.0f;
    w.leistungSP = 249.6f;
    EXPECT_EQ(Vdi4650Anweisung(7, w),
              "insert into wpumpen (WPID,FK_HID,WPname,FK_WPtyp,Leistung,GSiegel,Lz_m7_35,Lz_m1_35,Lz_pm0_35,"
              "Lz_p2_35,Lz_p10_35,Lz_p15_50,TdV_m,KLwawa,LdQiW,ZwkWT)\r\n"
              "  values (ident_start+7,hersteller_id,'Bob''s 11 kW',3,11.04,0,0.000,0.000,0.000,0.000,5.900,"
              "0.000,5.0,0,250,0);\r\n");
}

TEST(Vdi4650SkriptTest, NamesKeepEveryQuoteDoubled)
{
    // Only the single quote is doubled, as SQL literals require. A name that is one quote becomes
    // four: the two delimiters around the doubled character. The names hold no comma, since the
    // check splits the values at commas.
    const struct {
        const char* name;
        const char* literal;
    } cases[] = {{"A", "'A'"}, {"'", "''''"}, {"O'Neil's", "'O''Neil''s'"}, {"\"x\"", "'\"x\"'"}};
    for (const auto& c : cases) {
        W w;
        w.name = QString::fromUtf8(c.name);
        EXPECT_EQ(spalten(w).section(u',', 2, 2), QString::fromUtf8(c.literal)) << c.name;
    }
}

TEST(Vdi4650SkriptTest, EachTypeHasItsTestPoints)
{
    // Types 0 to 4 have test points; 5, -1 and 7 stand for values outside that range and must give
    // an empty list, not an error.
    const struct {
        int art;
        std::vector<std::tuple<W::Spalte, float, float>> punkte;
    } cases[] = {
        {0, {{W::Lz_pm0_35, 0.0f, 35.0f}}},
        {1, {{W::Lz_m7_35, -7.0f, 35.0f}, {W::Lz_p2_35, 2.0f, 35.0f}, {W::Lz_p10_35, 10.0f, 35.0f}}},
        {2, {{W::Lz_p10_35, 10.0f, 35.0f}}},
        {3, {{W::Lz_m1_35, -1.0f, 35.0f}}},
        {4, {{W::Lz_p15_50, 15.0f, 50.0f}}},
        {5, {}},
        {-1, {}},
        {7, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::tuple<W::Spalte, float, float>> punkte;
        // Tuples bring a ready comparison, so column, source temperature, flow temperature and the
        // order of the points are all checked at once.
        for (const SVdi4650Punkt& p : Vdi4650Punkte(c.art))
            punkte.emplace_back(p.spalte, p.quellTemp, p.vorlaufTemp);
        EXPECT_EQ(punkte, c.punkte) << c.art;
    }
}

TEST(Vdi4650SkriptTest, TextIsWrittenInLatin1)
{
    // Latin-1 ends at U+00FF: that character is still one byte, while U+0100 and the euro sign
    // beyond it turn into "?".
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Wärme Öl ß\r\n"), QByteArray("W\xE4rme \xD6l \xDF\r\n")},
        {QStringLiteral("5 €"), QByteArray("5 ?")},
        // One character outside the basic plane is one "?".
        {QString::fromUcs4(U"a\U0001F600b"), QByteArray("a?b")},
        {QStringLiteral("\u00FF\u0100"), QByteArray("\xFF?")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vdi4650Bytes(c.text), c.bytes) << c.text.toStdString();
}

TEST(Vdi4650SkriptTest, TheFileIsEmptiedFirstAndAFailureNamesIt)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("wp.sql"));
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    // The old content is longer than the new one, so any of the 100 bytes left behind the four of
    // "kurz" would show up when the file is read back.
    alt.write(QByteArray(100, 'x'));
    alt.close();
    SchreibeVdi4650Skript(pfad, QByteArray("kurz"));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("kurz"));
    alt.close();

    // The folder "fehlt" does not exist, so the file cannot be created and the error must carry
    // the full path.
    const QString fehlt = dir.filePath(QStringLiteral("fehlt/wp.sql"));
    try {
        SchreibeVdi4650Skript(fehlt, QByteArray("x"));
        // Reached only when the call returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.cause(), fw::FileException::fileNotFound);
        EXPECT_EQ(e.fileName(), fehlt);
    }

    // A pipe is never opened (the export would wait for a reader) and stays a pipe; a folder stays
    // a folder.
    const QString pipe = dir.filePath(QStringLiteral("pipe.sql"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString pfad;
        fw::FileException::Cause grund;
    } abgelehnt[] = {{pipe, fw::FileException::notRegularFile}, {dir.path(), fw::FileException::isFolder}};
    for (const auto& a : abgelehnt) {
        try {
            SchreibeVdi4650Skript(a.pfad, QByteArray("x"));
            ADD_FAILURE() << "no exception for " << a.pfad.toStdString();
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), a.grund);
        }
    }
    struct stat st {};
    // Looks the path up again after the refusal, so a plain file put in the pipe's place would be
    // noticed.
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
