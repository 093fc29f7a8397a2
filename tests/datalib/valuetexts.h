#pragma once

#include "support/testui.h"

#include <datalib/resmanager.h>

#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <QString>

// The language texts the value classes format and report with, in English.
inline void enterValueTexts()
{
    const struct {
        unsigned id;
        const char* text;
    } texts[] = {
        {3105, "Required data missing or data wrong"},
        {3162, "Switch constant wrong"},
        {3168, "Tesmar"},
        {3296, "Linear interpolation not possible,\\nbecause the difference between the values is too small "
               "(< 0.1) !"},
        {3357, "%f"},
        {3358, "%i"},
        {3359, "%u"},
        {3364, "(%s)"},
        {3367, "%lu"},
        {3368, "%li"},
        {3598, "yes"},
        {3599, "no"},
        {3620, "gravel (average wet)"},
        {3621, "(bib)"},
        {3695, "%hu"},
    };
    for (const auto& t : texts)
        CResManager::setEntry(t.id, QString::fromUtf8(t.text));
}

// A test whose language table holds the value texts; the table is emptied afterwards.
class ValueTextsTest : public ::testing::Test {
protected:
    void SetUp() override { enterValueTexts(); }
    void TearDown() override { CResManager::freeRes(); }
};

// Runs the call, expecting the library error box with the text of the id and the detail, and the
// user exception after it.
template <class F> void expectLibraryError(F&& call, const QString& text, const QString& detail)
{
    const QString shown =
        detail.isEmpty() ? text : text + QStringLiteral("\n(") + detail + QStringLiteral(")");
    testUi().expectBox(1, shown);
    try {
        call();
        ADD_FAILURE() << "no error for " << detail.toStdString();
    } catch (const fw::UserException& e) {
        EXPECT_EQ(e.text(), shown);
    }
    ASSERT_FALSE(testUi().boxes().isEmpty());
    EXPECT_EQ(testUi().boxes().last().text, shown);
}

inline const QString kDataWrong = QStringLiteral("Required data missing or data wrong");
inline const QString kSwitchWrong = QStringLiteral("Switch constant wrong");
