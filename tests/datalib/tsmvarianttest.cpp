/*
 * Checks how a variant keeps two things side by side, a tag that names its type and a payload with
 * a framework type code, and how text output, getters, assignment and comparison use them. Many
 * cases sit in tables whose rows build a variant and give the expected tag, code, text or
 * equality. Constructing from a tag alone leaves the payload empty, while assigning such a variant
 * fills it.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/tsmvariant.h>
#include <datalib/tsmwert.h>

#include <bit>

namespace {

using TsmVariantTest = EnglishTextsTest;

TEST_F(TsmVariantTest, ToStringFormatsByTagWithTheLanguageTexts)
{
    CResManager::setEntry(4711, QStringLiteral("%.1f"));
    struct Case {
        CTsmVariant value;
        unsigned formatId;
        QString text;
    };
    // The unsigned rows lie above the signed range of their width: 4000000000 exceeds 2147483647,
    // and 65535 would print as -1 if read as a signed 16-bit number, so a wrong format shows up in
    // the text.
    const Case cases[] = {
        {CTsmVariant(2.5f), 0, "2.500000"},
        {CTsmVariant(u"abc"), 0, "(abc)"},
        {CTsmVariant(CTsmString()), 0, "()"},
        {CTsmVariant(4000000000u), 0, "4000000000"},
        {CTsmVariant(-16), 0, "-16"},
        {CTsmVariant(true), 0, "yes"},
        {CTsmVariant(false), 0, "no"},
        {CTsmVariant(-7L), 0, "-7"},
        {CTsmVariant(uint16_t(65535)), 0, "65535"},
        {CTsmVariant(4294967295UL), 0, "4294967295"},
        // the format id counts for floats only
        {CTsmVariant(2.5f), 4711, "2.5"},
        {CTsmVariant(7), 4711, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toString(c.formatId), c.text) << c.text.toStdString();

    // Tags without a text form are refused.
    int anchor = 0;
    CTsmVariant ptr(static_cast<void*>(&anchor));
    expectLibraryError([&] { ptr.toString(); }, kSwitchWrong, "CTsmVariant::toString");
    expectLibraryError([] { CTsmVariant().toString(); }, kSwitchWrong, "CTsmVariant::toString");
}

TEST_F(TsmVariantTest, AssignmentSetsTagAndTypeCodeOfTheAssignedType)
{
    struct Case {
        CTsmVariant value;
        TTsmDataType tag;
        uint16_t vt;
    };
    int anchor = 0;
    CTsmVariant ptr;
    ptr.set(&anchor);
    // A bool is stored under VT_UI1 and a long under VT_I4. The last row has a tag but no payload,
    // hence VT_EMPTY beside TSM_UINT.
    const Case cases[] = {
        {CTsmVariant(1.5f), TSM_FLOAT, fw::VT_R4},          {CTsmVariant(u"x"), TSM_STRING, fw::VT_BSTR},
        {CTsmVariant(3u), TSM_UINT, fw::VT_UINT},           {CTsmVariant(3), TSM_INT, fw::VT_INT},
        {CTsmVariant(true), TSM_BOOL, fw::VT_UI1},          {CTsmVariant(3L), TSM_LONG, fw::VT_I4},
        {CTsmVariant(uint16_t(3)), TSM_USHORT, fw::VT_UI2}, {CTsmVariant(3UL), TSM_ULONG, fw::VT_UI4},
        {ptr, TSM_PTR, fw::VT_BYREF | fw::VT_UI1},          {CTsmVariant(TSM_UINT), TSM_UINT, fw::VT_EMPTY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.GetTsmType(), c.tag);
        EXPECT_EQ(c.value.variant().vt(), c.vt) << c.tag;
    }

    // A value created as float becomes an int when an int is assigned.
    CTsmwert w(TSM_FLOAT);
    w = 5;
    EXPECT_TRUE(w.IsInt());
    EXPECT_EQ(w.GetIntVal(), 5);
}

TEST_F(TsmVariantTest, TagAndPayloadAreKeptApart)
{
    // IsEmpty asks for the payload alone, IsEmptyVal is false as soon as there is a tag, and
    // IsEmptyStr takes the missing payload of a string as an empty text.
    const CTsmVariant tagged(TSM_STRING);
    EXPECT_TRUE(tagged.IsEmpty());
    EXPECT_FALSE(tagged.IsEmptyVal());
    EXPECT_TRUE(tagged.IsEmptyStr());
    EXPECT_TRUE(tagged.IsString());

    CTsmVariant text(u"");
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_TRUE(text.IsEmptyStr());
    text = u"a";
    EXPECT_FALSE(text.IsEmptyStr());
    // Zero is a value of another type, not an empty text; the null pointer check below makes the
    // same distinction.
    EXPECT_FALSE(CTsmVariant(0).IsEmptyStr());

    CTsmVariant ptr;
    ptr.set(nullptr);
    EXPECT_TRUE(ptr.IsNullPtr());
    EXPECT_FALSE(CTsmVariant(0).IsNullPtr());

    text.Clear();
    EXPECT_TRUE(text.IsEmptyVal());
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(TsmVariantTest, GettersReadThePayloadWithoutConverting)
{
    const CTsmVariant f(2.5f);
    EXPECT_EQ(f.GetIntVal(), 0);
    // The unsigned getters hand out raw bits: 2.5f is 0x40200000, so the 16-bit getter sees
    // 0x0000.
    EXPECT_EQ(f.GetUIntVal(), std::bit_cast<uint32_t>(2.5f));
    EXPECT_EQ(f.GetUShortVal(), static_cast<uint16_t>(std::bit_cast<uint32_t>(2.5f)));
    EXPECT_EQ(f.GetStringVal(), "");
    EXPECT_FLOAT_EQ(static_cast<float>(f), 2.5f);

    const CTsmVariant b(true);
    EXPECT_EQ(b.GetIntVal(), 1);
    EXPECT_TRUE(b.GetBoolVal());
    EXPECT_EQ(CTsmVariant(false).GetIntVal(), 0);

    const CTsmVariant i(-2);
    EXPECT_EQ(i.GetIntVal(), -2);
    EXPECT_EQ(i.GetUIntVal(), 0xFFFFFFFEu);
    EXPECT_EQ(i.GetLongVal(), -2);
    // The int getter yields 0 for a long, although GetLongVal above reads an int as -2.
    EXPECT_EQ(CTsmVariant(-2L).GetIntVal(), 0);
    // The narrower getters look at the low part of the payload: 0x10000 has zeros there and reads
    // as false, 0x12345 loses its leading 1 and becomes 0x2345.
    EXPECT_EQ(CTsmVariant(0x10000u).GetBoolVal(), false);
    EXPECT_EQ(CTsmVariant(0x12345u).GetUShortVal(), 0x2345);
    EXPECT_EQ(static_cast<CTsmString>(CTsmVariant(u"kW")), "kW");
    EXPECT_EQ(CTsmVariant(TSM_STRING).GetStringVal(), "");
}

TEST_F(TsmVariantTest, AssigningAVariantCopiesByItsTag)
{
    CTsmVariant target(7);
    // A source without a tag is ignored: it neither clears the target nor changes its type, so the
    // 7 stays.
    target = CTsmVariant();
    EXPECT_TRUE(target.IsInt());
    EXPECT_EQ(target.GetIntVal(), 7);

    target = CTsmVariant(u"abc");
    EXPECT_TRUE(target.IsString());
    EXPECT_EQ(target.GetStringVal(), "abc");

    // A tag without payload assigns the empty payload of its type.
    target = CTsmVariant(TSM_UINT);
    EXPECT_TRUE(target.IsUInt());
    EXPECT_FALSE(target.IsEmpty());
    EXPECT_EQ(target.GetUIntVal(), 0u);

    CTsmVariant source(1.0f);
    CTsmVariant other(5);
    other.set(source);
    EXPECT_TRUE(other.IsFloat());
    EXPECT_EQ(other, source);
}

TEST_F(TsmVariantTest, EqualityNeedsTypeCodeTagAndPayload)
{
    struct Case {
        CTsmVariant a;
        CTsmVariant b;
        bool equal;
    };
    // Equal numbers do not suffice: 1 as int, as unsigned and as long are three different values.
    // In the last row both sides carry TSM_INT, but one has no payload and so another type code
    // than the stored 0.
    const Case cases[] = {
        {CTsmVariant(1), CTsmVariant(1), true},
        {CTsmVariant(1), CTsmVariant(1u), false},
        {CTsmVariant(1), CTsmVariant(1L), false},
        {CTsmVariant(1.5f), CTsmVariant(1.5f), true},
        {CTsmVariant(1.5f), CTsmVariant(1.25f), false},
        {CTsmVariant(u"a"), CTsmVariant(u"a"), true},
        {CTsmVariant(u"a"), CTsmVariant(u"A"), false},
        {CTsmVariant(true), CTsmVariant(true), true},
        {CTsmVariant(true), CTsmVariant(false), false},
        {CTsmVariant(uint16_t(9)), CTsmVariant(uint16_t(9)), true},
        {CTsmVariant(TSM_INT), CTsmVariant(TSM_INT), true},
        {CTsmVariant(TSM_INT), CTsmVariant(TSM_FLOAT), false},
        {CTsmVariant(TSM_INT), CTsmVariant(0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal ? 1 : 0) << c.a.GetTsmType() << "/" << c.b.GetTsmType();
}

TEST_F(TsmVariantTest, FromAFrameworkVariantTheTagFollowsTheTypeCode)
{
    struct Case {
        fw::Variant v;
        TTsmDataType tag;
    };
    std::vector<Case> cases(10);
    cases[0].v.setI4(-1), cases[0].tag = TSM_LONG;
    cases[1].v.setR4(1.5f), cases[1].tag = TSM_FLOAT;
    cases[2].v.setBstr(QStringLiteral("t")), cases[2].tag = TSM_STRING;
    cases[3].v.setUI1(1), cases[3].tag = TSM_BOOL;
    cases[4].v.setUI2(2), cases[4].tag = TSM_USHORT;
    cases[5].v.setUI4(3), cases[5].tag = TSM_ULONG;
    cases[6].v.setInt(4), cases[6].tag = TSM_INT;
    cases[7].v.setUInt(5), cases[7].tag = TSM_UINT;
    cases[8].v.setByRef(&cases), cases[8].tag = TSM_PTR;
    cases[9].tag = TSM_EMPTY;
    for (const auto& c : cases) {
        // Starting from an int 9 shows that even an empty framework variant replaces the old
        // value, whereas an empty CTsmVariant would leave it.
        CTsmVariant t(9);
        t = c.v;
        EXPECT_EQ(t.GetTsmType(), c.tag);
        EXPECT_EQ(t.variant(), c.v);
    }
    CTsmVariant t(9);
    // The typed null pointer selects the assignment from a variant pointer; null clears the
    // target.
    t = static_cast<const fw::Variant*>(nullptr);
    EXPECT_TRUE(t.IsEmptyVal());
    EXPECT_TRUE(t.IsEmpty());

    // The copy keeps its own text when the source goes away or changes.
    CTsmVariant copy;
    {
        auto source = std::make_unique<fw::Variant>();
        source->setBstr(QStringLiteral("Erdsonde"));
        copy = source.get();
        source->setBstr(QStringLiteral("changed"));
    }
    EXPECT_EQ(copy.GetStringVal(), "Erdsonde");
}

} // namespace
