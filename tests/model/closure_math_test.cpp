#include <gtest/gtest.h>

#include <vector>

#include "closure/closure_test_support.h"
#include "model/distribution.h"
#include "model/misclosure.h"
#include "model/whole_numbers.h"

namespace q2 {
namespace {

using test::ExpectRunningCorrection;
using test::LoopTable;

TEST(WholeNumbers, RoundHalvesToEvenAndPrintEveryDigit) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {0.5, " 0"},
      {1.5, " 2"},
      {2.5, " 2"},
      {359.5, " 360"},
      {358.5, " 358"},
      {-0.5, " 0"},
      {-1.5, "-2"},
      {12.49, " 12"},
      {40000, " 40000"},
      {1e20, " 100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeText(RoundHalfEven(c.value)), c.text) << c.value;
}

TEST(RunLength, RoundsAtEveryAddition) {
  const struct {
    std::vector<float> distances;
    double run;
  } cases[] = {
      {{0.5f, 0.5f, 0.5f, 0.5f}, 0},
      {{1.5f}, 2},
      {{1.5f, 1.5f}, 4},
      {{2.5f}, 2},
      {{100.4f, 100.4f, 100.4f}, 300},
      {{20000, 20000}, 40000},
      {{20000, 3.4999f}, 20004},  // the sum is a single: 20003.5, which rounds to even
      {{}, 0},
  };
  for (const auto& c : cases) {
    ShotTable t = LoopTable({});
    for (float d : c.distances) t.Distance[t.RowCount++] = d;
    EXPECT_EQ(RunLength(t), c.run) << c.distances.size();
  }
}

TEST(Misclosure, DirectionIsAnAzimuthFromTheFirstRowToTheSecond) {
  const float degToRad = 3.14159265f / 180;
  const struct {
    float north, east;
    float error;
    double roundedDirection;
  } cases[] = {
      {0, 0, 0, 0}, {0, 5, 5, 90}, {0, -5, 5, 270},  {-5, 0, 5, 180},
      {5, 0, 5, 0}, {3, 4, 5, 53}, {-3, -4, 5, 233}, {1, -0.0087f, 1, 360},
  };
  for (const auto& c : cases) {
    ShotTable t = LoopTable({{"01", 10, 10}, {"02", c.north - 10, c.east - 10}});
    Misclosure m = MeasureMisclosure(t, 1, 3, degToRad);
    EXPECT_NEAR(m.error, c.error, 1e-3) << c.north << " " << c.east;
    EXPECT_EQ(RoundHalfEven(m.direction), c.roundedDirection) << c.north << " " << c.east;
    EXPECT_GE(m.direction, 0);
  }
}

TEST(Distribution, CrossesTheComponentsAndClosesOnTheBeginningCorner) {
  ShotTable before = LoopTable({{"01", 120, 35},
                                {"02", -20, 140},
                                {"03", -150, 10},
                                {"04", -30, -110},
                                {"05", 81.5f, -73.2f}});
  ShotTable after = before;
  Misclosure m = MeasureMisclosure(before, 1, 6, 1);
  DistributionFallback fallback = DistributeMisclosure(after, m);
  EXPECT_FALSE(fallback.northByLength);
  EXPECT_FALSE(fallback.eastByLength);
  EXPECT_NEAR(after.NorthSum[6], after.NorthSum[1], 1e-4);
  EXPECT_NEAR(after.EastSum[6], after.EastSum[1], 1e-4);
  ExpectRunningCorrection(before, after, m.north, m.east);
  EXPECT_EQ(after.NorthIncrement, before.NorthIncrement);
  EXPECT_EQ(after.EastInc, before.EastInc);
  EXPECT_EQ(after.Distance, before.Distance);
  EXPECT_EQ(after.Direction, before.Direction);
}

TEST(Distribution, AComponentWithoutCrossedIncrementsGoesByLegLengths) {
  const struct {
    ShotTable table;
    bool northByLength, eastByLength;
    float share;  // of the misclosure that the second row takes: its leg over the run
  } cases[] = {
      {LoopTable({{"01", 0, 100}, {"02", 0, 50}, {"03", 0, -149}}), false, true, 100.0f / 299},
      {LoopTable({{"01", 100, 0}, {"02", -50, 0}, {"03", -49, 0}}), true, false, 100.0f / 199},
  };
  for (const auto& c : cases) {
    ShotTable after = c.table;
    Misclosure m = MeasureMisclosure(c.table, 1, 4, 1);
    DistributionFallback fallback = DistributeMisclosure(after, m);
    EXPECT_EQ(fallback.northByLength, c.northByLength);
    EXPECT_EQ(fallback.eastByLength, c.eastByLength);
    EXPECT_NEAR(after.NorthSum[4], 0, 1e-4);
    EXPECT_NEAR(after.EastSum[4], 0, 1e-4);
    EXPECT_NEAR(after.NorthSum[2], c.table.NorthSum[2] - m.north * c.share, 1e-4);
    EXPECT_NEAR(after.EastSum[2], c.table.EastSum[2] - m.east * c.share, 1e-4);
  }
}

}  // namespace
}  // namespace q2
