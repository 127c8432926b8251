#include "cogo/loop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cogo/misclosure.h"
#include "cogo_fixture.h"

namespace q2::cogo {
namespace {

using testing::Line;
using testing::TractOf;

TEST(CogoLoop, DefaultRunsFromTheBeginningToTheEndOfTheLastCall) {
  tract::Tract tract = testing::FiveSides();
  std::string error;
  auto loop = FindLoop(tract, "", "", error);
  ASSERT_TRUE(loop) << error;
  EXPECT_EQ(loop->first, 0u);
  EXPECT_EQ(loop->last, 5u);
  EXPECT_EQ(loop->calls, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(CogoLoop, PairTakesOnlyTheChainBetweenAndLeavesBranchesOut) {
  // A to B, then the loop B C D E B with a side shot C to S, then on to F.
  tract::Tract tract = testing::LoopWithBranches();
  std::string error;
  auto loop = FindLoop(tract, "B", "B", error);
  ASSERT_TRUE(loop) << error;
  EXPECT_EQ(loop->first, 1u);
  EXPECT_EQ(loop->last, 6u);
  EXPECT_EQ(loop->calls, (std::vector<std::size_t>{1, 3, 4, 5}));
  auto misclosure = MeasureMisclosure(tract, tract::Reduce(tract), *loop);
  EXPECT_NEAR(misclosure.north, 0.4, 1e-9);
  EXPECT_NEAR(misclosure.perimeter, 400.4, 1e-9);
  EXPECT_NEAR(misclosure.azimuth, 0, 1e-9);
}

TEST(CogoLoop, RefusesWhatIsNoLoop) {
  struct Case {
    const char* first;
    const char* last;
    const char* error;
  };
  const Case cases[] = {
      {"X", "B", "no station is named \"X\""},
      {"B", "A", "no station named \"A\" follows \"B\""},
      {"C", "S2", "\"S2\" does not follow from \"C\" along the calls"},
  };
  tract::Tract tract =
      TractOf("A", {Line("A", "B", 0, 1), Line("B", "C", 0, 1), Line("B", "S2", 90, 1)});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FindLoop(tract, c.first, c.last, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(FindLoop(TractOf("A", {}), "", "", error));
  EXPECT_EQ(error, "the tract has no calls");
}

TEST(CogoMisclosure, FiveSidesAsComputedByHand) {
  tract::Tract tract = testing::FiveSides();
  std::string error;
  auto misclosure = MeasureMisclosure(tract, tract::Reduce(tract), *FindLoop(tract, "", "", error));
  // Sum of latitudes -0.704, of departures +0.533.
  EXPECT_NEAR(misclosure.north, -0.70427, 1e-5);
  EXPECT_NEAR(misclosure.east, 0.53315, 1e-5);
  EXPECT_NEAR(misclosure.length, 0.88332, 1e-5);
  EXPECT_NEAR(misclosure.perimeter, 2466.05, 1e-9);
  EXPECT_NEAR(misclosure.ratio, 2791.8, 0.1);
  EXPECT_NEAR(misclosure.percent, 0.035819, 1e-6);
  EXPECT_NEAR(misclosure.azimuth, 180 - 37.127, 1e-3);  // S 37°08' E
}

TEST(CogoMisclosure, ClosedLoopHasNoMisclosureAndAnEndlessRatio) {
  tract::Tract tract = TractOf("A", {Line("A", "B", 0, 100), Line("B", "C", 90, 100),
                                     Line("C", "D", 180, 100), Line("D", "A", 270, 100)});
  std::string error;
  auto misclosure = MeasureMisclosure(tract, tract::Reduce(tract), *FindLoop(tract, "", "", error));
  EXPECT_EQ(misclosure.length, 0);
  EXPECT_EQ(misclosure.azimuth, 0);
  EXPECT_TRUE(std::isinf(misclosure.ratio));
  EXPECT_EQ(misclosure.percent, 0);
}

}  // namespace
}  // namespace q2::cogo
