#include <app/controls/numedit.h>
#include <gtest/gtest.h>
TEST(NumEditBuild, Constructs) { CNumEdit e; EXPECT_EQ(e.displayText(), "0.00"); }
