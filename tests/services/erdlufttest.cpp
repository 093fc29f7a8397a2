/*
 * Tests the IErdluft interface against a Standin module whose answers are set beforehand for each
 * command number. Calls go out as a command with its arguments, which the module logs, and the
 * answer comes back as fields that each end in a separator. For every expected error a box is
 * announced to the test UI before the call; the call must then show it and raise
 * fw::UserException. Output values are preset to markers where a test has to show whether they
 * were written.
 */
#include "modultestutil.h"

#include <app/services/erdluft.h>

#include <framework/userexception.h>
#include <framework/variant.h>

#include <functional>

using namespace modtest;

namespace {

class ErdluftTest : public ModulTest {
protected:
    // The Standin has to exist before LoadModule runs, otherwise nothing is attached, as the first
    // test shows. An ASSERT that fails here leaves this function only, not the test that called
    // it.
    void load()
    {
        module = std::make_unique<Standin>(folder(), kSolar, "tsmerdluft.so");
        IErdluft::LoadModule();
        ASSERT_TRUE(IErdluft::IstGeladen());
        EXPECT_EQ(IErdluft::GetVersion(), "4.7.0.0");
    }
    // Held by the fixture so that the module outlives load() and stays until the end of the test.
    std::unique_ptr<Standin> module;
};

TEST_F(ErdluftTest, NotAttachedRaisesTheBareException)
{
    IErdluft::LoadModule();
    ASSERT_FALSE(IErdluft::IstGeladen());
    float first[12] = {}, second[12] = {}, temps[12] = {};
    uint32_t value = 0;
    // Id 7 is not one of the valid ids 4 to 6, yet the box is the same bare "Exception" as for id
    // 4. The missing module is thus reported ahead of a wrong id, which has its own text once a
    // module is attached.
    const std::function<void()> calls[] = {
        [] {
            IErdluft::GetErdluftLaenge({1000.0f, 200.0f});
        },
        [&] { IErdluft::GetErdluftDaten(4, &value); },
        [&] { IErdluft::GetErdluftDaten(7, &value); },
        [&] { IErdluft::GetMonatsTemps(1.0f, first, second, temps); },
    };
    for (const auto& call : calls) {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(call(), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, "Exception");
    }
    // Ids other than 4 to 6 are no error, attached or not.
    fw::Variant v;
    // A marker: type and value must both come back unchanged from the call with id 3.
    v.setI4(-5);
    IErdluft::GetErdluftWert(3, &v);
    EXPECT_EQ(v.vt(), fw::VT_I4);
    EXPECT_EQ(v.lVal(), -5);
}

TEST_F(ErdluftTest, CommandsAndAnswers)
{
    load();
    // Only the first field is read for the length, so the second must do no harm. The same goes
    // for the "x" after the separator in the answer to command 6.
    module->setAnswer(3, true, fields({"184", "ignored"}));
    module->setAnswer(4, true, fields({"2"}));
    module->setAnswer(5, true, fields({"200"}));
    module->setAnswer(6, true, fields({"-3"}) + "x");

    // The log below shows 14501 as the single argument. That is the sum 14500.7 rounded once;
    // rounding 12000.4 and 2500.3 first would give 14500.
    EXPECT_EQ(IErdluft::GetErdluftLaenge({12000.4f, 2500.3f}), 184u);
    uint32_t value = 0;
    IErdluft::GetErdluftDaten(6, &value);
    EXPECT_EQ(value, 4294967293u); // "-3" read as an unsigned number, as the C library does
    IErdluft::GetErdluftDaten(4, &value);
    EXPECT_EQ(value, 2u);
    fw::Variant v;
    IErdluft::GetErdluftWert(5, &v);
    EXPECT_EQ(v.vt(), fw::VT_UI4);
    EXPECT_EQ(v.ulVal(), 200u);

    testUi().expectBox(fw::IDOK);
    // The wrong id is refused before the module is asked: the log below has no further entry for
    // it.
    EXPECT_THROW(IErdluft::GetErdluftDaten(3, &value), fw::UserException);
    EXPECT_EQ(testUi().boxes().last().text, box("Switch constant wrong", "IErdluft::GetErdluftDaten"));

    QStringList log = module->log();
    // The whole log in call order, command number before arguments. The queries 4 to 6 send none.
    EXPECT_EQ(log.mid(0), (QStringList{"1|3|" + fields({"14501"}), "1|6|", "1|4|", "1|5|"}));
}

TEST_F(ErdluftTest, MonthlyTemperatures)
{
    load();
    float first[12], second[12], temps[12];
    // The call sends 25 fields: the single temperature, then all twelve values of first, then all
    // twelve of second, not month by month.
    QStringList expectedArgs{"-2.5"};
    for (int i = 0; i < 12; ++i) {
        first[i] = static_cast<float>(i) + 0.3f;
        // Gives values that need rounding to one decimal: for i = 1 it is -3.96, which must be
        // sent as "-4.0".
        second[i] = static_cast<float>(i) * 1.04f - 5.0f;
    }
    for (int i = 0; i < 12; ++i)
        expectedArgs << QString::asprintf("%.1f", first[i]);
    for (int i = 0; i < 12; ++i)
        expectedArgs << QString::asprintf("%.1f", second[i]);

    QStringList answer;
    for (int i = 0; i < 12; ++i)
        answer << QString::number(i * 1.5);
    module->setAnswer(7, true, fields(answer));
    IErdluft::GetMonatsTemps(-2.5f, first, second, temps);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(temps[i], static_cast<float>(i) * 1.5f);
    EXPECT_EQ(module->log().last(), "1|7|" + fields(expectedArgs));

    // Eleven fields and a last one without separator: the twelfth is missing, the first eleven
    // are stored already.
    module->setAnswer(7, true, fields(answer.mid(0, 11)).replace("1.5", "9") + "99");
    // Overwrites the results of the first call, so that a stored value can be told from a leftover
    // one.
    for (float& t : temps)
        t = -100.0f;
    testUi().expectBox(fw::IDOK);
    EXPECT_THROW(IErdluft::GetMonatsTemps(-2.5f, first, second, temps), fw::UserException);
    // Parameters count from 1, so number 12 is temps[11]. The box quotes the text left after the
    // eleven complete fields, here "99".
    EXPECT_EQ(testUi().boxes().last().text, "Error with parameter 12 !\r\nmodule Erdluft (99)");
    // "1.5" was replaced by "9" in the second field, which proves that this value comes from the
    // second answer.
    EXPECT_FLOAT_EQ(temps[1], 9.0f);
    EXPECT_FLOAT_EQ(temps[10], 15.0f);
    EXPECT_FLOAT_EQ(temps[11], -100.0f);
}

TEST_F(ErdluftTest, BadAnswers)
{
    load();
    struct Case {
        bool ok;
        QString answer;
        QString box;
    };
    // In the first two cases the module reports success but no separator ends the field, so even
    // "120" counts as missing. In the last two it reports failure; the answer is then shown as the
    // detail, and an empty one adds none.
    const Case cases[] = {
        {true, "120", "Error with parameter 1 !\r\nmodule Erdluft (120)"},
        {true, "", "Error with parameter 1 !\r\nmodule Erdluft ()"},
        {false, "no ground data", box("Error in interface of module 'Air preheating'", "no ground data")},
        {false, "", "Error in interface of module 'Air preheating'"},
    };
    for (const auto& c : cases) {
        module->setAnswer(4, c.ok, c.answer);
        uint32_t value = 77;
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(IErdluft::GetErdluftDaten(4, &value), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, c.box);
        // The marker must survive a failed call.
        EXPECT_EQ(value, 77u);
    }
    // Text that is no number reads as 0.
    module->setAnswer(4, true, fields({"deep"}));
    // Preset to 77 so that the 0 must have been written by the call.
    uint32_t value = 77;
    IErdluft::GetErdluftDaten(4, &value);
    EXPECT_EQ(value, 0u);

    // Field reading itself: n below 1 is a missing field.
    testUi().expectBox(fw::IDOK);
    // Fields count from 1, so asking for field 0 fails although the answer holds one, and the
    // target keeps its 1.0.
    float f = 1.0f;
    EXPECT_THROW(IErdluft::GetFloatParam(fields({"5"}), 0, &f), fw::UserException);
    EXPECT_EQ(testUi().boxes().last().text, "Error with parameter 0 !\r\nmodule Erdluft (5" + kSep + ")");
    EXPECT_EQ(f, 1.0f);
}

} // namespace
