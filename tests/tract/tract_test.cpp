#include "tract/tract.h"

#include <gtest/gtest.h>

#include "tract/tract_fixture.h"

namespace q2::tract {
namespace {

using tract::test::Line;

TEST(TractReduce, SquareClosesOnItsBeginning) {
  Tract tract;
  tract.beginning = "A";
  tract.calls = {Line("A", "B", 0, 100), Line("B", "C", 90, 100), Line("C", "D", 180, 100),
                 Line("D", "A", 270, 100)};
  auto points = Reduce(tract);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_NEAR(points[2].north, 100, 1e-12);
  EXPECT_NEAR(points[2].east, 100, 1e-12);
  EXPECT_NEAR(points[4].north, 0, 1e-12);
  EXPECT_NEAR(points[4].east, 0, 1e-12);
}

TEST(TractReduce, DeclinationEastTurnsEveryCallClockwise) {
  Tract tract;
  tract.beginning = "A";
  tract.declination = Declination{90, "test"};
  tract.calls = {Line("A", "B", 0, 10)};
  auto points = Reduce(tract);
  EXPECT_NEAR(points[1].north, 0, 1e-12);
  EXPECT_NEAR(points[1].east, 10, 1e-12);
  EXPECT_DOUBLE_EQ(TrueAzimuth(tract, Line("A", "B", 300, 1)), 30);
}

TEST(TractReduce, BranchStartsAtTheLatestStationOfItsName) {
  Tract tract;
  tract.beginning = "A";
  tract.calls = {Line("A", "B", 0, 10), Line("B", "C", 0, 10), Line("B", "D", 90, 5),
                 Line("unknown", "E", 0, 1)};
  auto points = Reduce(tract);
  EXPECT_NEAR(points[3].north, 10, 1e-12);  // D from B, not from C
  EXPECT_NEAR(points[3].east, 5, 1e-12);
  EXPECT_NEAR(points[4].north, 11, 1e-12);  // an unknown FROM continues from the last point
  EXPECT_EQ(CallStarts(tract), (std::vector<std::size_t>{0, 1, 1, 3}));
}

}  // namespace
}  // namespace q2::tract
