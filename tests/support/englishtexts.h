#pragma once

#include "langtexts.h"

#include <gtest/gtest.h>

// A test on the English language table of the source tree; the table is emptied afterwards.
class EnglishTextsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override { CResManager::freeRes(); }
};
