/*
 * Tests a record that maps ids to shared values and carries a name. Assignment shares the value
 * objects and takes over the name, whereas copy clones the values and leaves the name alone; both
 * demand a named source. Reading goes through get, which raises errors, or Lookup, which reports
 * absence by its result. The values come from the factory with their defaults, and later
 * expectations such as 6.0 and 4 rest on these.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/tsmwerteliste.h>
#include <datalib/tsmwertfabrik.h>

namespace {

using TsmwerteListeTest = EnglishTextsTest;

// A record named "Haus1" with the values of 179 (float), 206 (text) and 213 (unsigned).
void fillHouse(CTsmwerteListe& record)
{
    record.setName(u"Haus1");
    for (TKorvexDatenID id : {DID_NormwaermeBedarf, DID_Klimaort, DID_WawaPersonen})
        record.SetAt(id, CTsmwertFabrik::createWert(id));
}

TEST_F(TsmwerteListeTest, GetFindsTheValueOrRaises)
{
    CTsmwerteListe record;
    fillHouse(record);
    EXPECT_EQ(record.get(DID_NormwaermeBedarf).GetFloatVal(), 6.0f);
    EXPECT_EQ(record.getName(), "Haus1");
    EXPECT_EQ(record.getSection(), "Haus1");

    // quiet: the user exception alone, no box
    EXPECT_THROW(record.get(DID_KFlaeche, true), fw::UserException);
    // Has to stand before the first expectLibraryError, which leaves a box in the list.
    EXPECT_TRUE(testUi().boxes().isEmpty());

    expectLibraryError([&] { record.get(DID_KFlaeche); }, kSwitchWrong, "CTsmwerteListe::get");
    record.SetAt(DID_KFlaeche, nullptr);
    // An id stored with a null value counts as wrong data, not as a missing id: the box appears
    // even though quiet is set.
    expectLibraryError([&] { record.get(DID_KFlaeche, true); }, kDataWrong, "CTsmwerteListe::get");
    expectLibraryError([&] { record.setName(CTsmString()); }, kDataWrong, "CTsmwerteListe::setName");
    EXPECT_EQ(record.getName(), "Haus1");
}

TEST_F(TsmwerteListeTest, ShallowCopiesShareTheirValuesAndOutliveEachOther)
{
    auto a = std::make_unique<CTsmwerteListe>();
    fillHouse(*a);
    CTsmwerteListe b(u"other");
    b.SetAt(DID_KFlaeche, CTsmwertFabrik::createWert(DID_KFlaeche));
    // The assignment replaces the whole content: the KFlaeche entry goes and three entries remain.
    b = *a;
    EXPECT_EQ(b.getName(), "Haus1");
    EXPECT_EQ(b.GetCount(), 3);
    EXPECT_EQ(&b.get(DID_Klimaort), &a->get(DID_Klimaort));

    b.get(DID_Klimaort) = u"Berlin (D)";
    EXPECT_EQ(a->get(DID_Klimaort).GetStringVal(), "Berlin (D)");

    // Freeing one record leaves the other's values alive.
    b.free();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(a->get(DID_Klimaort).GetStringVal(), "Berlin (D)");
    b = *a;
    // This destroys the whole record through its unique_ptr; it is not the record's own reset,
    // which sets values back.
    a.reset();
    EXPECT_EQ(b.get(DID_Klimaort).GetStringVal(), "Berlin (D)");
    EXPECT_EQ(b.get(DID_WawaPersonen).GetUIntVal(), 4u);
}

TEST_F(TsmwerteListeTest, DeepCopiesOwnTheirValues)
{
    CTsmwerteListe a;
    fillHouse(a);
    a.SetAt(DID_KFlaeche, nullptr);
    CTsmwerteListe b(u"Haus2");
    b.SetAt(DID_Tarif, CTsmwertFabrik::createWert(DID_Tarif));
    b.copy(a);
    EXPECT_EQ(b.getName(), "Haus2");
    EXPECT_EQ(b.GetCount(), 4);
    std::shared_ptr<CTsmwert> empty;
    // Lookup tells a stored null (true) from an id that is not in the record (false); the Tarif
    // entry was dropped by the copy.
    EXPECT_TRUE(b.Lookup(DID_KFlaeche, empty));
    EXPECT_EQ(empty, nullptr);
    EXPECT_FALSE(b.Lookup(DID_Tarif, empty));

    EXPECT_NE(&b.get(DID_NormwaermeBedarf), &a.get(DID_NormwaermeBedarf));
    b.get(DID_NormwaermeBedarf) = 9.0f;
    EXPECT_EQ(a.get(DID_NormwaermeBedarf).GetFloatVal(), 6.0f);
    EXPECT_TRUE(b.get(DID_NormwaermeBedarf).changed());
    EXPECT_FALSE(a.get(DID_NormwaermeBedarf).changed());

    // Copying a record into itself keeps its values.
    b.copy(b);
    // Would fail if copy emptied the target before reading the source, since both are the same
    // record here.
    EXPECT_EQ(b.get(DID_NormwaermeBedarf).GetFloatVal(), 9.0f);
    b = b;
    EXPECT_EQ(b.GetCount(), 4);
}

TEST_F(TsmwerteListeTest, CopiesFromARecordWithoutNameAreRefusedAndChangeNothing)
{
    CTsmwerteListe unnamed;
    unnamed.SetAt(DID_KFlaeche, CTsmwertFabrik::createWert(DID_KFlaeche));
    CTsmwerteListe target;
    fillHouse(target);

    expectLibraryError([&] { target.copy(unnamed); }, kDataWrong, "CTsmwerteListe::copy");
    expectLibraryError([&] { target = unnamed; }, kDataWrong, "CTsmwerteListe::operator=");
    // The name has to be checked before the target is emptied, or these three values would be
    // lost.
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target.getName(), "Haus1");
    EXPECT_EQ(target.get(DID_NormwaermeBedarf).GetFloatVal(), 6.0f);
}

TEST_F(TsmwerteListeTest, ResetAndDefvalReachEveryValue)
{
    CTsmwerteListe record;
    fillHouse(record);
    record.get(DID_NormwaermeBedarf) = 8.0f;
    // Moves the original to 8, so that reset has something other than the default 6 to return to;
    // the 9 after it is the change that reset undoes.
    record.get(DID_NormwaermeBedarf).change();
    record.get(DID_NormwaermeBedarf) = 9.0f;
    record.get(DID_Klimaort) = u"Rom (I)";

    record.reset();
    EXPECT_EQ(record.get(DID_NormwaermeBedarf).GetFloatVal(), 8.0f);
    EXPECT_EQ(record.get(DID_Klimaort).GetStringVal(), "");

    record.defval();
    EXPECT_EQ(record.get(DID_NormwaermeBedarf).GetFloatVal(), 6.0f);
    EXPECT_FALSE(record.get(DID_NormwaermeBedarf).changed());
}

TEST_F(TsmwerteListeTest, DumpListsEveryEntryInIdOrder)
{
    CTsmwerteListe record;
    fillHouse(record);
    record.SetAt(DID_Raum1Personen, CTsmwertFabrik::createWert(DID_Raum1Personen)); // not persistent
    record.SetAt(DID_Haus, nullptr);
    record.get(DID_WawaPersonen) = 3u;

    // Five entries give five lines: the null entry and the non-persistent value both print as
    // NULL. One of them leads although it was added after the three house values, because the ids
    // set the order.
    const QString expected = "Werteliste (Haus1):\n"
                             "<NULL>\n"
                             "NormwaermeBedarf: 6.000000 (Orig: 6.000000)\n"
                             "Klimaort: () (Orig: ())\n"
                             "WawaPersonen: 3 (Orig: 4)\n"
                             "<NULL>\n";
    EXPECT_EQ(record.dump(), expected);
    EXPECT_TRUE(record.dump(u"Haus").startsWith("Haus (Haus1):\n"));
    record.trace(u"Haus");
}

TEST_F(TsmwerteListeTest, GetKeyKnowsOnlyIdsWithAKey)
{
    EXPECT_EQ(CTsmwerteListe::getKey(DID_KFlaeche), "KFlaeche");
    // The same address twice: the key is a reference to a lasting string, not to a temporary.
    EXPECT_EQ(&CTsmwerteListe::getKey(DID_KFlaeche), &CTsmwerteListe::getKey(DID_KFlaeche));
    EXPECT_EQ(CTsmwerteListe::getKey(DID_Waermeleitzahl), QString::fromUtf8("Wärmeleitzahl"));
    for (int id : {48, 27, 0, -1, 1419, 100000})
        expectLibraryError([&] { CTsmwerteListe::getKey(toDatenID(id)); }, kSwitchWrong,
                           QStringLiteral("CTsmwerteListe::getKey: %1").arg(id));
}

} // namespace
