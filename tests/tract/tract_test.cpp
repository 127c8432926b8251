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

// A tie runs from its mark to the beginning corner; a witness stands off its corner; both are
// turned by the declination as the calls are.
TEST(TractReduce, TiesEndAtTheBeginningAndWitnessesStandOffTheirCorners) {
  Tract tract;
  tract.beginning = "1";
  tract.declination = Declination{90, "test"};
  tract.calls = {Line("1", "2", 0, 100), Line("2", "1", 180, 100)};
  Tie tie{"the quarter corner", {Line("T1", "T2", 0, 30), Line("T2", "1", 270, 40)}};
  std::vector<Point> tiePoints = TiePoints(tract, tie);
  ASSERT_EQ(tiePoints.size(), 3u);
  EXPECT_EQ(tiePoints[0].name, "T1");
  EXPECT_NEAR(tiePoints[0].north, -40, 1e-12);  // 270 turned to 0: the last call runs north
  EXPECT_NEAR(tiePoints[0].east, -30, 1e-12);   // 0 turned to 90: the first call runs east
  EXPECT_NEAR(tiePoints[2].north, 0, 1e-12);
  Witness oak{"2", "a white oak", 270, 10, "N 90 W", "10 feet", 3, 4, {}, {}};
  Point at = WitnessPoint(tract, oak, Reduce(tract));
  EXPECT_EQ(at.name, "W2");
  EXPECT_NEAR(at.north, 10, 1e-12);
  EXPECT_NEAR(at.east, 100, 1e-12);
}

}  // namespace
}  // namespace q2::tract
