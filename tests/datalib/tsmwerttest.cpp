/*
 * Tests a value that keeps a current content, an original and a default, and reports a change when
 * current and original differ. Here change moves the current content into the original, reset goes
 * the other way, defval fills both from the default, and init fills both from its argument.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/tsmwert.h>

namespace {

using TsmwertTest = EnglishTextsTest;

TEST_F(TsmwertTest, ConstructorsSetCurrentDefaultAndOriginal)
{
    const CTsmwert w(1.5f);
    EXPECT_EQ(w.GetFloatVal(), 1.5f);
    EXPECT_EQ(w.getDefault(), CTsmVariant(1.5f));
    EXPECT_EQ(w.getOriginal(), CTsmVariant(1.5f));
    EXPECT_TRUE(w.isPersistent());
    EXPECT_FALSE(w.changed());

    const CTsmwert t(TSM_BOOL);
    EXPECT_TRUE(t.IsBool());
    // Built from a tag, the current content and the default know their type but hold no payload.
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.getDefault().IsBool());
    EXPECT_TRUE(t.getDefault().IsEmpty());
    EXPECT_TRUE(t.isPersistent());
}

TEST_F(TsmwertTest, SetDefaultIsRefusedOnlyForAHeldValueOfAnotherTag)
{
    // A new value of tag 3 holds no payload yet: any default is taken.
    CTsmwert fresh(TSM_UINT);
    fresh.setDefault(CTsmVariant(2.85f));
    EXPECT_EQ(fresh.getDefault(), CTsmVariant(2.85f));

    CTsmwert held(5u);
    held.setDefault(CTsmVariant(9u));
    EXPECT_EQ(held.getDefault(), CTsmVariant(9u));
    // The held value is unsigned, so a float default is refused and the 9 stays.
    expectLibraryError([&] { held.setDefault(CTsmVariant(2.85f)); }, kDataWrong, "CTsmwert::setDefault");
    EXPECT_EQ(held.getDefault(), CTsmVariant(9u));
}

TEST_F(TsmwertTest, ChangedFollowsTheOriginal)
{
    CTsmwert w(TSM_FLOAT);
    w.setDefault(CTsmVariant(5.2f));

    w.defval();
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(w.GetFloatVal(), 5.2f);

    w = 6.0f;
    EXPECT_TRUE(w.changed());
    w.change();
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(w.getOriginal(), CTsmVariant(6.0f));

    w = 7.0f;
    w.reset();
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(w.GetFloatVal(), 6.0f);

    w = 8.0f;
    w.init(CTsmVariant(3.0f));
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(w.GetFloatVal(), 3.0f);
    EXPECT_EQ(w.getDefault(), CTsmVariant(5.2f));

    // The same number of another type is a change.
    w = 3;
    EXPECT_TRUE(w.changed());
}

TEST_F(TsmwertTest, CopiesKeepEverythingAndAssignmentsOnlyTheCurrentValue)
{
    CTsmwert source(TSM_INT);
    source.setDefault(CTsmVariant(-1));
    source.defval();
    source = 4;
    source.setPersistent(false);

    const CTsmwert copy(source);
    CTsmwert assigned(u"x");
    // Assigning another CTsmwert takes the default, the original and the persistence flag along;
    // assigning a plain CTsmVariant, as at the end of this test, leaves the default alone.
    assigned = source;
    // The cast gives both elements one type, which the braced list needs for its deduction.
    for (const CTsmwert* w : {&copy, static_cast<const CTsmwert*>(&assigned)}) {
        EXPECT_EQ(w->GetIntVal(), 4);
        EXPECT_EQ(w->getDefault(), CTsmVariant(-1));
        EXPECT_EQ(w->getOriginal(), CTsmVariant(-1));
        EXPECT_FALSE(w->isPersistent());
        EXPECT_TRUE(w->changed());
    }

    // A tag-only value copies as it is.
    CTsmwert target(9u);
    target = CTsmwert(TSM_STRING);
    EXPECT_TRUE(target.IsString());
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_TRUE(target.getDefault().IsEmpty());

    CTsmwert value(9u);
    value = CTsmVariant(u"abc");
    EXPECT_TRUE(value.IsString());
    EXPECT_EQ(value.getDefault(), CTsmVariant(9u));
}

TEST_F(TsmwertTest, DumpShowsValueAndOriginal)
{
    CTsmwert w(1.5f);
    w = 2.5f;
    EXPECT_EQ(w.dump(u"KFlaeche"), "KFlaeche: 2.500000 (Orig: 1.500000)\n");
    // Without a name, the prefix and its colon are left out.
    EXPECT_EQ(w.dump(nullptr), "2.500000 (Orig: 1.500000)\n");
    EXPECT_EQ(CTsmwert(u"Haus").dump(u"Haus"), "Haus: (Haus) (Orig: (Haus))\n");
}

} // namespace
