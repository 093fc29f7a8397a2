#include "tour.h"

namespace {

class TourTest : public Tour {};

// The whole program as a user meets it, in each of its languages.
TEST_P(TourTest, EveryCommandDoesItsJobAndTheDatabaseHoldsExactlyTheChanges)
{
    laufe();
}

INSTANTIATE_TEST_SUITE_P(Sprachen, TourTest,
                         ::testing::Values(TourSprache{"7", "de"}, TourSprache{"9", "en"},
                                           TourSprache{"16", "it"}),
                         [](const ::testing::TestParamInfo<TourSprache>& info) { return info.param.name; });

} // namespace
