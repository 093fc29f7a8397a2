/*
 * Tests a room record that can be set field by field or from a text whose fields each end in "#".
 * The text holds index, persons, window area, direction, shading and ceiling area, in the same
 * order as the parameters of setDaten. Reading is lenient about missing or odd fields and leaves
 * range checks to isValid(), but an index without a name or a number that is not finite is refused
 * with an error. The room's name follows from its index through the language table.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/hausraum.h>

#include <QSet>

namespace {

using HausRaumTest = EnglishTextsTest;

CTsmString datenOf(const CHausRaum& raum)
{
    CTsmString text;
    raum.getDaten(text);
    return text;
}

TEST_F(HausRaumTest, DefaultsAndTheirTextForm)
{
    const CHausRaum raum;
    EXPECT_EQ(raum.getName(), "Living room");
    // The defaults are index 0, 4 persons, a window of 2.0, direction 4, which is south, shading 0
    // and a ceiling of 20.0.
    EXPECT_EQ(datenOf(raum), "0#4#2.0#4#0#20.0#");
    EXPECT_TRUE(raum.isValid());
}

TEST_F(HausRaumTest, TextFormReadsFieldByFieldWithDefaults)
{
    struct Case {
        const char* text;
        const char* daten;
        const char* name;
    };
    // Characters after a number are ignored, so "5x" reads as 5, and areas are written with one
    // decimal, 3.75 as 3.8. Persons are unsigned, so -1 wraps to 4294967295. Direction 9 and
    // shading 5 are out of range, yet they are stored as they stand.
    const Case cases[] = {
        {"3#2#4.5#6#2#15.5#", "3#2#4.5#6#2#15.5#", "Bedroom"},
        {"", "0#4#2.0#4#0#20.0#", "Living room"},
        // An empty direction reads as 0; the other empty fields keep their defaults.
        {"2######", "2#4#2.0#0#0#20.0#", "Kitchen"},
        // Without its "#" a field and all after it keep their defaults.
        {"1#3#5", "1#3#2.0#4#0#20.0#", "Dining room"},
        {"9#1#0.3#7#3", "9#1#0.3#7#0#20.0#", "Hobby room"},
        {"5x#2y#3.75z#1#1#8#", "5#2#3.8#1#1#8.0#", "Bathroom"},
        {"4#-1#-2#9#5#-1#", "4#4294967295#-2.0#9#5#-1.0#", "Children's room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CHausRaum raum;
        // The room first gets other values, so that a skipped field shows whether it returns to
        // its default or keeps what was there before.
        raum.setDaten(7, 1, 9.0f, 1, SonnenschutzAussen, 30.0f);
        raum.setDaten(CTsmString(QString::fromUtf8(c.text)));
        EXPECT_EQ(datenOf(raum), QString::fromUtf8(c.daten));
        EXPECT_EQ(raum.getName(), QString::fromUtf8(c.name));

        // The text form reads back into the same room.
        CHausRaum again;
        again.setDaten(datenOf(raum));
        // The texts are compared, not the fields, because the text form rounds: a window of 3.75
        // comes back as 3.8.
        EXPECT_EQ(datenOf(again), datenOf(raum));
    }
}

TEST_F(HausRaumTest, ValidityOfTheFields)
{
    struct Case {
        int richtung;
        int beschattung;
        float fenster;
        float decke;
        bool valid;
    };
    // Valid are directions 0 to 7, shadings 0 to 3 and areas from 0 upwards, zero included. The
    // refused rows lie just outside these limits.
    const Case cases[] = {
        {0, 0, 0.0f, 0.0f, true},   {7, 3, 1.0f, 1.0f, true},   {8, 0, 1.0f, 1.0f, false},
        {-1, 0, 1.0f, 1.0f, false}, {0, 4, 1.0f, 1.0f, false},  {0, -1, 1.0f, 1.0f, false},
        {0, 0, -0.5f, 1.0f, false}, {0, 0, 1.0f, -0.5f, false},
    };
    for (const auto& c : cases) {
        CHausRaum raum;
        // setDaten takes the bad values without an error and the getters return them unchanged; it
        // is isValid() that reports them. The cast is needed to pass a shading outside the
        // enumeration.
        raum.setDaten(1, 2, c.fenster, c.richtung, static_cast<TSonnenschutz>(c.beschattung), c.decke);
        EXPECT_EQ(raum.isValid(), c.valid) << c.richtung << " " << c.beschattung << " " << c.fenster;
        EXPECT_EQ(raum.getFensterRichtung(), c.richtung);
        EXPECT_EQ(raum.getBeschattung(), c.beschattung);
        EXPECT_EQ(raum.getFensterFlaeche(), c.fenster);
        EXPECT_EQ(raum.getDeckenFlaeche(), c.decke);
        EXPECT_EQ(raum.getIndex(), 1);
        EXPECT_EQ(raum.getPersonen(), 2u);
    }
}

TEST_F(HausRaumTest, RefusedDataChangeNothing)
{
    CHausRaum raum;
    // Index, persons, both areas and direction differ from the defaults, so a reset to the
    // defaults would be noticed as well as a partial change.
    raum.setDaten(2, 3, 4.0f, 5, SonnenschutzInnen, 6.0f);
    const CTsmString before = datenOf(raum);
    // Index 10 is one past the last name, so the name lookup raises the error, in both forms of
    // setDaten.
    expectLibraryError([&] { raum.setDaten(CTsmString(u"10#1#1#1#1#1#")); }, kSwitchWrong,
                       "CHausRaum::getNameIDS");
    expectLibraryError([&] { raum.setDaten(CTsmString(u"-1#")); }, kSwitchWrong, "CHausRaum::getNameIDS");
    expectLibraryError([&] { raum.setDaten(10, 1, 1.0f, 1, SonnenschutzKein, 1.0f); }, kSwitchWrong,
                       "CHausRaum::getNameIDS");
    expectLibraryError([&] { raum.setDaten(CTsmString(u"1#1#1e999#1#1#1#")); }, kDataWrong,
                       "CHausRaum::setDaten");
    // The bad number is in the last field, after five good ones. The room stays as it was, which
    // means that fields must not be stored before the whole text has been accepted.
    expectLibraryError([&] { raum.setDaten(CTsmString(u"1#1#1#1#1#nan#")); }, kDataWrong,
                       "CHausRaum::setDaten");
    EXPECT_EQ(datenOf(raum), before);
    EXPECT_EQ(raum.getName(), "Kitchen");
}

TEST_F(HausRaumTest, EveryNameDirectionAndShadingHasItsOwnText)
{
    struct Table {
        unsigned int (*ids)(int);
        int count;
        const char* name;
    };
    const Table tables[] = {
        {&CHausRaum::getNameIDS, 10, "CHausRaum::getNameIDS"},
        {&CHausRaum::getRichtungIDS, 8, "CHausRaum::getRichtungIDS"},
        {&CHausRaum::getSonnenschutzIDS, 4, "CHausRaum::getSonnenschutzIDS"},
    };
    QSet<QString> texts;
    int total = 0;
    for (const auto& t : tables) {
        for (int i = 0; i < t.count; ++i) {
            CTsmString text;
            EXPECT_TRUE(text.LoadStringW(t.ids(i))) << t.name << " " << i;
            EXPECT_FALSE(text.startsWith(u"Msg:")) << t.name << " " << i;
            texts.insert(text);
            ++total;
        }
        // The first index below and the first above the range must be refused.
        for (const int wrong : {-1, t.count})
            expectLibraryError([&] { t.ids(wrong); }, kSwitchWrong, t.name);
    }
    // The set drops duplicates, so its size reaches 10 + 8 + 4 = 22 only if no two texts are
    // equal, even across the three tables.
    EXPECT_EQ(texts.size(), total);
    CTsmString south;
    south.LoadStringW(CHausRaum::getRichtungIDS(4));
    EXPECT_EQ(south, "South");
}

} // namespace
