#include "model/traverse.h"

#include <gtest/gtest.h>

#include "model/number_text.h"
#include "model/parameter_set.h"
#include "model/shot_table.h"

namespace q2 {
namespace {

class Traverse : public ::testing::Test {
 protected:
  // The survey and the settings the reduction reads, as a run of the program holds them.
  struct {
    ShotTable shots;
    ParameterSet params;
  } p;

  // Rows 1 to count - 1 with the given names, directions and distances.
  void Shot(std::int16_t row, const char* to, const char* from, float direction, float distance) {
    p.shots.To[row] = to;
    p.shots.From[row] = from;
    p.shots.Direction[row] = direction;
    p.shots.Distance[row] = distance;
    if (row >= p.shots.RowCount) p.shots.RowCount = static_cast<std::int16_t>(row + 1);
  }
};

struct ReductionCase {
  float direction;
  const char* north;
  const char* east;
};

TEST_F(Traverse, IncrementsOfAHundredFeetAsPrinted) {
  const ReductionCase cases[] = {
      {0, " 100", " 0"},
      {45, " 70.71068", " 70.71068"},
      {90, " 1.216796E-06", " 100"},
      {180, "-100", " 2.433593E-06"},
      {214.5f, "-82.41262", "-56.64062"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    Shot(2, "01", "00", c.direction, 100);
    ReduceShot(p.shots, p.params.Declination, 2, 1);
    EXPECT_EQ(NumberText(p.shots.NorthIncrement[2]), c.north);
    EXPECT_EQ(NumberText(p.shots.EastInc[2]), c.east);
  }
}

TEST_F(Traverse, DeclinationTurnsTheShot) {
  Shot(2, "01", "00", 10, 100);
  p.params.Declination = 10;
  ReduceShot(p.shots, p.params.Declination, 2, 1);
  EXPECT_EQ(p.shots.NorthIncrement[2], 100);
  EXPECT_EQ(p.shots.EastInc[2], 0);
  EXPECT_EQ(p.shots.Direction[2], 10);  // the stored direction keeps the typed value

  p.params.Declination = -10;
  ReduceShot(p.shots, p.params.Declination, 2, 1);
  Shot(3, "02", "00", 20, 100);
  p.params.Declination = 0;
  ReduceShot(p.shots, p.params.Declination, 3, 1);
  EXPECT_EQ(p.shots.NorthIncrement[2], p.shots.NorthIncrement[3]);
  EXPECT_EQ(p.shots.EastInc[2], p.shots.EastInc[3]);
}

TEST_F(Traverse, SumsAddToTheFromStation) {
  Shot(1, "00", "00", 0, 0);  // finds itself and stays at the origin
  Shot(2, "01", "00", 90, 10);
  Shot(3, "02", "01", 0, 20);
  Shot(4, "03", "01", 180, 30);
  Recalculate(p.shots, p.params.Declination);
  EXPECT_EQ(p.shots.NorthSum[1], 0);
  EXPECT_EQ(NumberText(p.shots.NorthSum[3]), " 20");
  EXPECT_EQ(NumberText(p.shots.EastSum[3]), " 10");
  EXPECT_EQ(NumberText(p.shots.NorthSum[4]), "-30");
  EXPECT_EQ(p.shots.NorthSum[4], p.shots.NorthSum[2] + p.shots.NorthIncrement[4]);
}

TEST_F(Traverse, RecalculationTakesFromRowsAsTheyStand) {
  Shot(1, "00", "00", 0, 0);
  Shot(2, "01", "00", 0, 10);
  Shot(3, "02", "nowhere", 0, 10);  // no such station: starts from the header row
  Shot(4, "03", "05", 0, 10);       // station 05 is defined later, in row 5
  Shot(5, "05", "01", 0, 10);
  p.shots.NorthSum[5] = 1000;  // its old sums
  p.shots.NorthSum[0] = 0;
  p.shots.NorthSum[2] = 555;  // undone by the pass
  Recalculate(p.shots, p.params.Declination);
  EXPECT_EQ(p.shots.NorthSum[2], 10);
  EXPECT_EQ(p.shots.NorthSum[3], 10);
  EXPECT_EQ(p.shots.NorthSum[4], 1010);
  EXPECT_EQ(p.shots.NorthSum[5], 20);
}

TEST_F(Traverse, CoordinatesBeyondTheSingleRangeAreNeverStored) {
  Shot(1, "00", "00", 0, 0);
  Shot(2, "01", "00", 0, 3e38f);
  Shot(3, "02", "01", 0, 3e38f);
  Shot(4, "03", "00", 0, 10);
  p.shots.NorthSum[3] = 7;  // as a file may hold it
  EXPECT_FALSE(Recalculate(p.shots, p.params.Declination));
  EXPECT_EQ(NumberText(p.shots.NorthSum[2]), " 3E+38");
  EXPECT_EQ(p.shots.NorthSum[3], 7);   // kept as it was
  EXPECT_EQ(p.shots.NorthSum[4], 10);  // the rows after it are reduced all the same
  EXPECT_FALSE(ReduceShot(p.shots, p.params.Declination, 3, 2));
  EXPECT_EQ(p.shots.NorthSum[3], 7);
}

}  // namespace
}  // namespace q2
