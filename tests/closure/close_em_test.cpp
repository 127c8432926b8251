#include "closure/close_em.h"

#include <gtest/gtest.h>

#include <vector>

#include "closure/closure_test_support.h"
#include "model/unit_tables.h"

namespace q2 {
namespace {

using test::ExpectRunningCorrection;
using test::LineStarting;
using test::LoopTable;
using test::RunClose;

constexpr const char* kNone = "<none>";

// Default pair, accepted; the stations are all on the loop; then `rest`.
std::string Accepted(const std::string& rest) {
  return "YYY" + rest;
}

// A table whose last row lies `north`, `east` from the beginning corner, with one row for
// each of `distances` (increments left at 0).
ShotTable Misclosed(float north, float east, const std::vector<float>& distances) {
  ShotTable t = LoopTable({});
  for (float d : distances) {
    int r = t.RowCount++;
    t.To[r] = "0" + std::to_string(r - 1);
    t.Distance[r] = d;
  }
  t.NorthSum[t.RowCount - 1] = north;
  t.EastSum[t.RowCount - 1] = east;
  return t;
}

ShotTable FiveSidedWithBlunder() {
  return LoopTable({{"01", 120, 35},
                    {"02", -20, 140},
                    {"03", -150, 10},
                    {"04", -30, -110},
                    {"05", 81.5f, -73.2f}});
}

TEST(CloseEm, MisclosureLineHasTwoBlanksAroundEachNumber) {
  const struct {
    float north, east;
    const char* numbers;  // the line from " is "
  } cases[] = {
      {0, 0, " is  0  in the direction  0  from 00 to 02"},
      {0, 5, " is  5  in the direction  90  from 00 to 02"},
      {0, -5, " is  5  in the direction  270  from 00 to 02"},
      {-5, 0, " is  5  in the direction  180  from 00 to 02"},
      {5, 0, " is  5  in the direction  0  from 00 to 02"},
      {1, -0.0087f, " is  1  in the direction  360  from 00 to 02"},
      {0, 2.5f, " is  2  in the direction  90  from 00 to 02"},
      // " to 02" no longer fits in the 80 columns: as a printed item it starts the next line.
      {0, 40000, " is  40000  in the direction  90  from 00"},
  };
  for (const auto& c : cases) {
    auto run = RunClose(LoopTable({{"01", 50, 50}, {"02", c.north - 50, c.east - 50}}), "YYN");
    EXPECT_EQ(LineStarting(run.log, "The closeure"),
              std::string("The closeure error betwixt 00 and 02") + c.numbers)
        << c.north << " " << c.east;
    EXPECT_EQ(LineStarting(run.log, "That's"), kNone);
    EXPECT_FALSE(run.keysRanOut);
  }
}

TEST(CloseEm, RatioLineShowsThePercentageThroughItsTemplateAndTheRoundedRun) {
  const struct {
    float north, east;
    std::vector<float> distances;
    const char* line;
  } cases[] = {
      {0, 0, {100, 100, 100, 100}, "That's   0.0% of a run of  400"},
      {2.3f, 0, {100}, "That's   2.3% of a run of  100"},
      {0, 0.2f, {1.5f, 1.5f}, "That's   5.0% of a run of  4"},
      {3, 0, {20000, 20000}, "That's   0.0% of a run of  40000"},
      {1000, 0, {1}, "That's %100000.0% of a run of  1"},
  };
  for (const auto& c : cases) {
    auto run = RunClose(Misclosed(c.north, c.east, c.distances), Accepted("N"));
    EXPECT_EQ(LineStarting(run.log, "That's"), c.line);
    EXPECT_NE(LineStarting(run.log, "Should I close this loop"), kNone);
    EXPECT_FALSE(run.keysRanOut);
  }
}

TEST(CloseEm, WarnsAboveFivePercentOnly) {
  const struct {
    float east;
    std::vector<float> distances;
    const char* warning;
  } cases[] = {
      {5, {100}, kNone},
      {5.01f, {100}, "You don't really expect me to close a loop with  5 % error? N"},
      {1000, {1}, "You don't really expect me to close a loop with  100000 % error? N"},
  };
  for (const auto& c : cases) {
    ShotTable table = Misclosed(0, c.east, c.distances);
    // The last N declines the warning, or else the area.
    auto run = RunClose(table, Accepted("YN"));
    EXPECT_EQ(LineStarting(run.log, "You don't really"), c.warning);
    bool warned = c.warning != kNone;
    EXPECT_EQ(LineStarting(run.log, "I can calculate") == kNone, warned);
    EXPECT_EQ(run.table.EastSum[2] == table.EastSum[2], warned);
    EXPECT_FALSE(run.keysRanOut);
  }
}

TEST(CloseEm, OnlyYAtTheWarningGoesOnToTheDistribution) {
  auto run = RunClose(Misclosed(0, 10, {100}), Accepted("YYN"));
  EXPECT_NEAR(run.table.EastSum[2], 0, 1e-5);
  EXPECT_NE(LineStarting(run.log, "I can calculate"), kNone);
}

TEST(CloseEm, DistributionOnTheDefaultPairClosesTheLoopByRunningCorrections) {
  ShotTable before = FiveSidedWithBlunder();
  auto run = RunClose(before, Accepted("YN"));
  EXPECT_EQ(LineStarting(run.log, "The closeure"),
            "The closeure error betwixt 00 and 05 is  2  in the direction  50  from 00 to 05");
  // 125, then 266.42 -> 266, 416.33 -> 416, 530.02 -> 530, 639.56 -> 640; 2.34 / 640.
  EXPECT_EQ(LineStarting(run.log, "That's"), "That's   0.4% of a run of  640");
  EXPECT_EQ(run.table.NorthSum[6], run.table.NorthSum[1]);
  EXPECT_NEAR(run.table.NorthSum[6], 0, 1e-4);
  EXPECT_NEAR(run.table.EastSum[6], 0, 1e-4);
  ExpectRunningCorrection(before, run.table, before.NorthSum[6], before.EastSum[6]);
  EXPECT_EQ(LineStarting(run.log, "Every leg"), kNone);
  // The adjusted coordinates are unsaved until W writes them, so Q asks first.
  EXPECT_EQ(run.dataChanged, 1);
  EXPECT_NE(run.log.find("Are you Saved? Y"), std::string::npos);
}

TEST(CloseEm, NamedStationsAreLookedUpExactlyAndTheLaterRowWins) {
  ShotTable table = LoopTable({{"01", 10, 0}, {"A1", 0, 10}, {"01", -10, 0}, {"04", 15, 2}});
  const struct {
    const char* answers;
    const char* misclosure;
    const char* notFound;
  } cases[] = {
      {"N00\r01\rN",
       "The closeure error betwixt 00 and 01 is  10  in the direction  90  from "
       "00 to 01",
       kNone},
      {"NA1\r04\rN",
       "The closeure error betwixt A1 and 04 is  5  in the direction  22  from "
       "A1 to 04",
       kNone},
      {"Na1\r", kNone, "Can't find a1"},
      {"N01\rzz\r", kNone, "Can't find zz"},
  };
  for (const auto& c : cases) {
    auto run = RunClose(table, c.answers);
    EXPECT_EQ(LineStarting(run.log, "The closeure"), c.misclosure) << c.answers;
    EXPECT_EQ(LineStarting(run.log, "Can't find"), c.notFound) << c.answers;
    EXPECT_FALSE(run.keysRanOut) << c.answers;
  }
  auto first = RunClose(table, "Na1\r");
  EXPECT_EQ(LineStarting(first.log, "Second name"), kNone);
}

// A loop from 01 back to the same place, named 01!, between a first leg and a last row:
// 00 -> 01 -> 02 -> 03 -> 01! -> 04, with a side shot S off 02.
ShotTable LoopWithSideShot() {
  ShotTable t = LoopTable({{"01", 100, 0},
                           {"02", 0, 100},
                           {"S", 10, 10},
                           {"03", -100, 0},
                           {"01!", 100.5f, -99.2f},
                           {"04", 50, 0}});
  t.From[5] = "02";  // 03 is shot from 02, not from the side shot
  const int fromOf[] = {0, 0, 1, 2, 3, 3, 5, 6};
  for (int r = 2; r < t.RowCount; ++r) {
    t.NorthSum[r] = t.NorthSum[fromOf[r]] + t.NorthIncrement[r];
    t.EastSum[r] = t.EastSum[fromOf[r]] + t.EastInc[r];
  }
  return t;
}

TEST(CloseEm, ANamedPairClosesItsLoopAndCarriesTheOtherRows) {
  const ShotTable before = LoopWithSideShot();
  const struct {
    const char* pair;
    const char* names;
  } cases[] = {{"01\r01!\r", "01 and 01!"}, {"01!\r01\r", "01! and 01"}};
  for (const auto& [pair, names] : cases) {
    SCOPED_TRACE(pair);
    auto run = RunClose(before, std::string("N") + pair + "YYN");
    const ShotTable& t = run.table;
    EXPECT_NEAR(t.NorthSum[6], t.NorthSum[2], 1e-4);  // 01! lands on 01
    EXPECT_NEAR(t.EastSum[6], t.EastSum[2], 1e-4);
    for (int r : {1, 2}) {  // the corner and the first leg are off the loop, before it
      EXPECT_EQ(t.NorthSum[r], before.NorthSum[r]) << r;
      EXPECT_EQ(t.EastSum[r], before.EastSum[r]) << r;
    }
    for (const auto& [row, from] : {std::pair{4, 3}, std::pair{7, 6}}) {  // S and 04 carried
      EXPECT_NEAR(t.NorthSum[row], t.NorthSum[from] + t.NorthIncrement[row], 1e-4) << row;
      EXPECT_NEAR(t.EastSum[row], t.EastSum[from] + t.EastInc[row], 1e-4) << row;
    }
    EXPECT_EQ(t.NorthIncrement, before.NorthIncrement);
    EXPECT_EQ(t.EastInc, before.EastInc);
    EXPECT_EQ(run.dataChanged, 1);
    auto again = RunClose(t, std::string("N") + pair + "N");
    EXPECT_EQ(LineStarting(again.log, "The closeure").substr(0, 45),
              std::string("The closeure error betwixt ") + names + " is  0  ");
  }
}

TEST(CloseEm, ANamedPairOffOneChainOfShotsClosesNothing) {
  const ShotTable before = LoopWithSideShot();
  auto run = RunClose(before, "NS\r04\rYYY");  // well above the warning percentage
  EXPECT_EQ(LineStarting(run.log, "No chain"),
            "No chain of shots leads from S to 04: nothing is closed.");
  EXPECT_EQ(run.table.NorthSum, before.NorthSum);
  EXPECT_EQ(run.table.EastSum, before.EastSum);
  EXPECT_EQ(run.dataChanged, 0);
  EXPECT_FALSE(run.keysRanOut);
}

TEST(CloseEm, EveryRefusalLeavesTheTableAsItWas) {
  ShotTable table = FiveSidedWithBlunder();
  for (const char* answers : {"YN", "YYN", "YYYN"}) {
    auto run = RunClose(table, answers);
    EXPECT_EQ(run.table.NorthSum, table.NorthSum) << answers;
    EXPECT_EQ(run.table.EastSum, table.EastSum) << answers;
    EXPECT_EQ(run.dataChanged, 0) << answers;
    EXPECT_FALSE(run.keysRanOut) << answers;
  }
  auto declined = RunClose(table, "YN");
  EXPECT_EQ(LineStarting(declined.log, "First closure station "), "First closure station is 00");
  EXPECT_EQ(LineStarting(declined.log, "The closeure"), kNone);
}

// Coordinates near the single range: no misclosure or area that a single cannot hold.
TEST(CloseEm, NothingBeyondTheSingleRangeIsShown) {
  auto apart =
      RunClose(LoopTable({{"01", 3e38f, 0}, {"02", -3e38f, 0}, {"03", -3e38f, 0}}), "N01\r03\r");
  EXPECT_EQ(LineStarting(apart.log, "Value out of range error"), "Value out of range error");
  EXPECT_EQ(LineStarting(apart.log, "The closeure"), kNone);
  EXPECT_FALSE(apart.keysRanOut);
  const ShotTable square =
      LoopTable({{"01", 2e19f, 0}, {"02", 0, 2e19f}, {"03", -2e19f, 0}, {"04", 0, -2e19f}});
  auto area = RunClose(square, Accepted("YYY "));
  EXPECT_EQ(LineStarting(area.log, "Value out of range error"), "Value out of range error");
  EXPECT_EQ(LineStarting(area.log, "The area enclosed"), kNone);
  EXPECT_EQ(area.log.find("INF"), std::string::npos) << area.log;
  EXPECT_FALSE(area.keysRanOut);
}

TEST(CloseEm, WithoutAShotBeyondTheCornerThereIsNoLoop) {
  ShotTable empty;
  for (const ShotTable& table : {empty, LoopTable({})}) {
    auto run = RunClose(table, "");
    EXPECT_NE(LineStarting(run.log, "There is no loop to close"), kNone);
    EXPECT_EQ(LineStarting(run.log, "Do the first"), kNone);
    EXPECT_FALSE(run.keysRanOut);
  }
}

TEST(CloseEm, ARunOfNoLengthHasNoPercentageAndNoDistribution) {
  ShotTable table = Misclosed(0.2f, 0, {0.5f, 0.5f, 0.5f});
  auto run = RunClose(table, Accepted(""));
  EXPECT_NE(LineStarting(run.log, "The run has no length"), kNone);
  EXPECT_EQ(LineStarting(run.log, "That's"), kNone);
  EXPECT_EQ(LineStarting(run.log, "Should I close"), kNone);
  EXPECT_EQ(run.table.NorthSum, table.NorthSum);
  EXPECT_FALSE(run.keysRanOut);
}

TEST(CloseEm, LegsAllAlongOneAxisAreClosedByLegLengthsWithANote) {
  const struct {
    ShotTable table;
    const char* note;
  } cases[] = {
      {LoopTable({{"01", 0, 100}, {"02", 0, 50}, {"03", 0, -149}}),
       "Every leg runs due east or west: the east error goes by leg lengths."},
      {LoopTable({{"01", 100, 0}, {"02", -50, 0}, {"03", -49, 0}}),
       "Every leg runs due north or south: the north error goes by leg lengths."},
  };
  for (const auto& c : cases) {
    auto run = RunClose(c.table, Accepted("YN"));
    EXPECT_EQ(LineStarting(run.log, "Every leg"), c.note);
    EXPECT_NEAR(run.table.NorthSum[4], 0, 1e-4);
    EXPECT_NEAR(run.table.EastSum[4], 0, 1e-4);
  }
}

ShotTable Square(bool clockwise) {
  if (clockwise)
    return LoopTable({{"01", 0, 100}, {"02", -100, 0}, {"03", 0, -100}, {"04", 100, 0}});
  return LoopTable({{"01", -100, 0}, {"02", 0, 100}, {"03", 100, 0}, {"04", 0, -100}});
}

TEST(CloseEm, TheAreaOfTheSquareInEachUnitAndBothSensesOfTravel) {
  const struct {
    std::int16_t unit;
    const char* area;
  } cases[] = {
      {0, "The area enclosed by this loop is   0.23 acres"},
      {kPolesUnit, "The area enclosed by this loop is   0.92 roods"},
      {kMetresUnit, "The area enclosed by this loop is   0.09 hectares"},
  };
  for (const auto& c : cases) {
    for (bool clockwise : {true, false}) {
      auto run = RunClose(Square(clockwise), Accepted("YYY "), c.unit);
      EXPECT_EQ(LineStarting(run.log, "The closeure"),
                "The closeure error betwixt 00 and 04 is  0  in the direction  0  from 00 to 04");
      EXPECT_EQ(LineStarting(run.log, "That's"), "That's   0.0% of a run of  400");
      EXPECT_EQ(LineStarting(run.log, "The area"), c.area) << clockwise;
      EXPECT_EQ(LineStarting(run.log, "But I'm not sure"), kNone);
      EXPECT_NE(LineStarting(run.log, "Stroke my key"), kNone);
      EXPECT_FALSE(run.keysRanOut);
    }
  }
}

TEST(CloseEm, AnyAnswerButYToTheLoopQuestionStillGivesTheArea) {
  for (const char* sure : {"N", "\r", "\x1b", "x"}) {
    auto run = RunClose(Square(true), Accepted("YY") + sure + " ");
    EXPECT_EQ(LineStarting(run.log, "The area"), "The area enclosed by this loop is   0.23 acres");
    EXPECT_EQ(LineStarting(run.log, "But I'm not sure either."), "But I'm not sure either.");
    EXPECT_FALSE(run.keysRanOut);
  }
  auto declined = RunClose(Square(true), Accepted("YN"));
  EXPECT_EQ(LineStarting(declined.log, "Are you sure"), kNone);
  EXPECT_EQ(LineStarting(declined.log, "The area"), kNone);
}

}  // namespace
}  // namespace q2
