/*
 * Checks that the numbered ISpezSonde functions turn their arguments into text fields, send them
 * under their own command number and return the number found in the module's answer. The number of
 * decimals is fixed per parameter, so the expected strings in the table are the actual contract
 * with the module. A second test covers the three failures: no module, a refusal with a text, and
 * an answer that can't be evaluated.
 */
#include "modultestutil.h"

#include <app/services/spezsonde.h>

#include <framework/userexception.h>

#include <functional>

using namespace modtest;

namespace {

class SpezSondeTest : public ModulTest {};

TEST_F(SpezSondeTest, EveryFunctionSendsItsFormattedArguments)
{
    Standin module(folder(), kSolar, "tsmSpezSonde.so");
    ISpezSonde::LoadModule();
    ASSERT_TRUE(ISpezSonde::IstGeladen());

    struct Case {
        uint32_t command;
        std::function<float()> call;
        QStringList args;
    };
    // The same value can be sent differently depending on its place: in 1375, 0.1234 goes out with
    // three decimals as "0.123" and 0.12346 with four as "0.1235". Values such as 99.6, sent as
    // "100", and -0.26, sent as "-0.3", show that the numbers are rounded, not cut off.
    const Case cases[] = {
        {1367, [] { return ISpezSonde::Funktion1367(12.4f, 1.004f); }, {"12", "1.00"}},
        {1371, [] { return ISpezSonde::Funktion1371(-0.26f); }, {"-0.3"}},
        {1372, [] { return ISpezSonde::Funktion1372(1.0f, 2.0f); }, {"1.0", "2.0"}},
        {1373,
         [] { return ISpezSonde::Funktion1373(1.26f, 99.6f, 100.4f, 0.126f); },
         {"1.3", "100", "100", "0.13"}},
        {1374, [] { return ISpezSonde::Funktion1374(1, 2, 3); }, {"1.0", "2.0", "3.0"}},
        {1375,
         [] { return ISpezSonde::Funktion1375(0.1234f, 0.12346f, 1, 2); },
         {"0.123", "0.1235", "1.00", "2.0"}},
        {1376, [] { return ISpezSonde::Funktion1376(1, 2, 3); }, {"1.0", "2.00", "3.0"}},
        {1377,
         [] { return ISpezSonde::Funktion1377(1, 2, 3, 4, 5, 6); },
         {"1.00", "2.0", "3.0", "4", "5.000", "6.0"}},
        {1378, [] { return ISpezSonde::Funktion1378(7); }, {"7.0"}},
        {1379, [] { return ISpezSonde::Funktion1379(7, 4000000000u); }, {"7", "4000000000"}},
        {1380, [] { return ISpezSonde::Funktion1380(7, 8); }, {"7.0", "8"}},
        {1381, [] { return ISpezSonde::Funktion1381(3, 8); }, {"3", "8.00"}},
        {1382,
         [] { return ISpezSonde::Funktion1382(1, 2, 3, 4, 5, 6, 7, 8, 9, 10); },
         {"1.0", "2.0", "3.00", "4.0", "5.000", "6.000", "7.0000", "8.00", "9.0", "10.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Gives each command its own result, so an answer taken from another command would be
        // noticed. Quarters such as 1367 / 4 = 341.75 are exact in binary and survive the way
        // through text.
        const float result = static_cast<float>(c.command) / 4.0f;
        module.setAnswer(c.command, true, fields({QString::number(result), "1"}));
        EXPECT_FLOAT_EQ(c.call(), result);
        EXPECT_EQ(module.log().last(), "1|" + QString::number(c.command) + "|" + fields(c.args));
    }
}

TEST_F(SpezSondeTest, Failures)
{
    // Without a module the load is silent and the error comes only with the first function call,
    // here as a plain "Exception" that doesn't name the function.
    ISpezSonde::LoadModule();
    testUi().expectBox(fw::IDOK);
    EXPECT_THROW(ISpezSonde::Funktion1371(1.0f), fw::UserException);
    EXPECT_EQ(testUi().boxes().last().text, "Exception");

    // Created only now, so that the first half runs without a module; the second LoadModule call
    // then finds it.
    Standin module(folder(), kSolar, "tsmSpezSonde.so");
    ISpezSonde::LoadModule();
    struct Case {
        bool ok;
        QString answer;
        QString box;
    };
    // In the second case the module reports success, but the answer is a bare "3.5" without the
    // further field that the other test sends. It is rejected, and the box quotes the raw answer.
    const Case cases[] = {
        {false, "out of range", box("Error in interface of module 'EWTS ground collector'", "out of range")},
        {true, "3.5", "Error with parameter 1 !\r\nmodule EWTS ground collector (3.5)"},
    };
    for (const auto& c : cases) {
        module.setAnswer(1378, c.ok, c.answer);
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(ISpezSonde::Funktion1378(1.0f), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, c.box);
    }
}

} // namespace
