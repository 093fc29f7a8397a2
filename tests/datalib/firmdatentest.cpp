/*
 * Checks static lookups of four data classes through tables of inputs and expected results: rules
 * on model names, storage kinds and probe types. Each loop streams the input into its checks or
 * names it by position in the table, and no object is created, so the cases do not depend on each
 * other. The last test covers members that return nothing useful and end in the library's error
 * box. The English texts come from the fixture, because that box is compared by its wording.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/lumbrixdaten.h>
#include <datalib/morvanedaten.h>
#include <datalib/ostralondaten.h>
#include <datalib/quandreldaten.h>

#include <functional>

namespace {

using FirmDatenTest = EnglishTextsTest;

TEST_F(FirmDatenTest, ModelNameRules)
{
    struct Case {
        const char* name;
        bool r134a;
        bool soleZwt;
        bool zwt;
        bool hybrid;
    };
    // "WP 8 134A" counts like "WP 8 134a", but "134a-WP" does not match. The final "S" of the kzr
    // names must be upper case, while "kzr" itself may be either. "BW 10 zwt" sets soleZwt and zwt
    // together, whereas "kzr 81/3 S" sets zwt alone.
    const Case cases[] = {
        {"WP 8 134a", true, false, false, false},   {"134a-WP", false, false, false, false},
        {"WP 8 134A", true, false, false, false},   {"kzr 81/3 S", false, false, true, false},
        {"kzr 81/3 s", false, false, false, false}, {"KZR 6 S", false, false, true, false},
        {"BW 10 zwt", false, true, true, false},    {"ZWT 10", false, false, false, false},
        {"LW Hybrid 9", false, false, false, true}, {"hybrid 9", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        const CTsmString name = QString::fromUtf8(c.name);
        EXPECT_EQ(CLumbrixDaten::istWPmit134A(name), c.r134a) << c.name;
        // This rule is the plain negation of the one before, so a name without any hint, even the
        // empty one, counts as 404A/407C.
        EXPECT_EQ(CLumbrixDaten::istWPmit404A_407C(name), !c.r134a) << c.name;
        EXPECT_EQ(CQuandrelDaten::istSoleWPmitZWT(name), c.soleZwt) << c.name;
        EXPECT_EQ(CQuandrelDaten::istWPmitZWT(name), c.zwt) << c.name;
        EXPECT_EQ(CQuandrelDaten::istHybridWP(name), c.hybrid) << c.name;
    }
}

TEST_F(FirmDatenTest, StorageKinds)
{
    struct Case {
        uint32_t kind;
        uint32_t quandrelTyp;
        uint32_t quandrelVerluste;
    };
    // Kinds 2 and 3 share type 2 but differ in the second value, 5 against 3. From 4 upwards both
    // values fall back to 0, up to the largest unsigned number.
    const Case cases[] = {{0, 0, 7}, {1, 1, 3}, {2, 2, 5}, {3, 2, 3}, {4, 0, 0}, {0xFFFFFFFFu, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CQuandrelDaten::getSpTyp(c.kind), c.quandrelTyp) << c.kind;
        EXPECT_EQ(CQuandrelDaten::getSpTverluste(c.kind), c.quandrelVerluste) << c.kind;
        // These two classes hand the kind back unchanged, even 0xFFFFFFFF, where the class above
        // gives 0.
        EXPECT_EQ(CLumbrixDaten::getSpTyp(c.kind), c.kind);
        EXPECT_EQ(COstralonDaten::getSpTyp(c.kind), c.kind);
    }
}

TEST_F(FirmDatenTest, ProbeTypeData)
{
    struct Case {
        uint32_t typ;
        const char* fsm;
        uint32_t fsk;
        float qri;
        float qwa;
        const char* qam;
    };
    // Type 5 stands for a value outside the three constants: its texts are empty and its fsk drops
    // from 33 to 25, while qri and qwa stay at 28.0 and 0.41.
    const Case cases[] = {
        {CQuandrelDaten::kuiSondentypAllgemein, "Monoethylenglycol_(bib)", 33, 28.0f, 0.41f, "PE_(bib)"},
        {CQuandrelDaten::kuiSondentypBSGera, "Monoethylenglycol_(bib)", 33, 26.2f, 0.43f, "PE_(bib)"},
        {CQuandrelDaten::kuiSondentyp1URohr, "Monoethylenglycol_(bib)", 33, 28.0f, 0.41f, "PE_(bib)"},
        {5, "", 25, 28.0f, 0.41f, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CQuandrelDaten::getSondentypFSM(c.typ), QString::fromUtf8(c.fsm)) << c.typ;
        EXPECT_EQ(CQuandrelDaten::getSondentypFSK(c.typ), c.fsk) << c.typ;
        EXPECT_EQ(CQuandrelDaten::getSondentypQRI(c.typ), c.qri) << c.typ;
        EXPECT_EQ(CQuandrelDaten::getSondentypQRA(c.typ), 32.0f) << c.typ;
        EXPECT_EQ(CQuandrelDaten::getSondentypQAM(c.typ), QString::fromUtf8(c.qam)) << c.typ;
        EXPECT_EQ(CQuandrelDaten::getSondentypQWA(c.typ), c.qwa) << c.typ;
    }
    EXPECT_EQ(CMorvaneDaten::getBildOrdner(), "Bilder/");
    EXPECT_EQ(CMorvaneDaten::getTextOrdner(), "Texte/");
}

TEST_F(FirmDatenTest, MembersNotProvidedRaiseTheExceptionBox)
{
    const CTsmString name(u"WP 8");
    // Wrapping the calls in std::function lets one loop run members with different parameters and
    // results; the results are dropped.
    const std::function<void()> calls[] = {
        [&] { CLumbrixDaten::getSpIndex(name); },  [] { CLumbrixDaten::getSpVolumen(0); },
        [] { CLumbrixDaten::getSpTverluste(0); },  [] { CLumbrixDaten::GetIdBitmapWw(1); },
        [&] { COstralonDaten::getSpIndex(name); }, [] { COstralonDaten::getSpVolumen(0); },
        [] { COstralonDaten::getSpTverluste(0); }, [&] { CQuandrelDaten::getSpIndex(name); },
        [] { CQuandrelDaten::getSpVolumen(0); },   [] { CQuandrelDaten::GetIdBitmapWw(1); },
    };
    // "Exception" without a detail is the text the error box shows for text id 0.
    for (const auto& call : calls)
        expectLibraryError(call, QStringLiteral("Exception"), QString());
}

} // namespace
