#include "model/output_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/unit_tables.h"

namespace q2 {
namespace {

class OutputFormat : public ::testing::Test {
 protected:
  UnitTables units = StandardUnitTables();
  ParameterSet params;

  void DistanceOut(std::int16_t unit, bool fraction) {
    params.DistanceOutUnit = unit;
    params.DistanceFractionOutput = fraction ? -1 : 0;
    params.OutSubUnit = fraction ? SubUnitOf(unit) : 0;
  }
};

struct AngleCase {
  float x;
  bool dms;
  const char* text;
};

TEST_F(OutputFormat, AngleTextInDecimalAndDegreesMinutesSeconds) {
  const AngleCase cases[] = {
      {123.5125f, true,
       "123\xF8"
       "30'45\""},
      {5.25f, true,
       "  5\xF8"
       "15' 0\""},
      {0, true, "  0\xF8 0' 0\""},
      {30.99999f, true, " 31\xF8 0' 0\""},  // seconds of 60 carry into minutes, degrees
      {10.999999f, true, " 11\xF8 0' 0\""},
      {-5.25f, true,
       " -5\xF8"
       "15' 0\""},  // the sign once, before the degrees
      {-179.5f, true,
       "-179\xF8"
       "30' 0\""},
      {-0.5f, true,
       " -0\xF8"
       "30' 0\""},
      {-0.0001f, true, "  0\xF8 0' 0\""},  // what rounds to 0" has no sign
      {-0.0001f, false, "-.0001"},
      {-0.0002f, true, " -0\xF8 0' 1\""},
      {1000, true, "1000\xF8 0' 0\""},  // never cut to three digits
      {123.5125f, false, " 123.5125"},
      {-90, false, "-90"},
  };
  for (const auto& c : cases) {
    params.AngleDmsOutput = c.dms ? -1 : 0;
    EXPECT_EQ(AngleText(params, c.x), c.text) << c.x;
  }
}

TEST_F(OutputFormat, QuadrantBearings) {
  const AngleCase cases[] = {
      {214.5f, false, "S 34.5 W"},
      {34.5f, true,
       "N 34\xF8"
       "30' 0\" E"},
      {90, false, "E"},
      {180, false, "S"},
      {270, false, "W"},
      {-45, false, "N 45 W"},
      {720, false, "N"},
      {360, false, "N"},
      {0, false, "N"},
      {800, false, "ERROR"},
      {135, false, "S 45 E"},
      {std::nanf(""), false, "ERROR"},
  };
  for (const auto& c : cases) {
    params.AngleDmsOutput = c.dms ? -1 : 0;
    EXPECT_EQ(QuadrantText(params, c.x), c.text) << c.x;
  }
}

struct DirectionCase {
  std::int16_t unit;
  bool dms;
  float direction;
  float offset;
  const char* text;
};

TEST_F(OutputFormat, DirectionColumnInEveryOutputUnit) {
  const DirectionCase cases[] = {
      {0, false, 90, 0, " 90"},
      {1, false, 90, 0, "E"},
      {2, false, 90, 0, " 100"},
      {2, true, 90, 0, " 100"},  // never DMS in gradians
      {3, false, 90, 0, " 1600"},
      {4, false, 90, 0, " 1.570796"},
      {5, false, 90, 0, " 90"},
      {5, false, 270, 0, "-90"},
      {5, true, 270.5f, 0,
       "-89\xF8"
       "30' 0\""},
      {0, false, 3, 5, " 358"},
      {1, false, 3, 5, "N 2 W"},
      {0, false, 12, 12, " 0"},
      {1, false, 12, 12, "N"},
      {0, true, 214.5f, 0,
       "214\xF8"
       "30' 0\""},
  };
  for (const auto& c : cases) {
    params.DirectionOutUnit = c.unit;
    params.AngleDmsOutput = c.dms ? -1 : 0;
    EXPECT_EQ(DirectionText(params, units, c.direction, c.offset), c.text)
        << c.unit << " " << c.direction;
  }
}

struct DistanceCase {
  std::int16_t unit;
  bool fraction;
  float feet;
  const char* distance;
  const char* coordinate;
};

TEST_F(OutputFormat, DistanceAndCoordinateTexts) {
  const DistanceCase cases[] = {
      {0, true, 10.5f, " 10/ 6", " 10/ 6"},
      {0, true, -10.5f, "-10/-6", "-10/ 6"},
      {0, true, -0.5f, "-0/-6", "-0/ 6"},
      {0, true, -0.001f, " 0/ 0", " 0/ 0"},  // what rounds to no inch has no sign
      {0, true, -0.05f, "-0/-1", "-0/ 1"},
      {0, true, 11.9999f, " 12/ 0", " 12/ 0"},  // 12 inches carry into the feet
      {0, true, -11.9999f, "-12/ 0", "-12/ 0"},
      {4, true, 99, " 1/ 50", " 1/ 50"},  // Gunter's chains with links
      {4, true, 131.9999f, " 2/ 0", " 2/ 0"},
      {2, true, 24.75f, " 1/ 12", " 1/ 12"},  // poles with links
      {6, true, 4.17f, " 1/ 18", " 1/ 18"},   // Texas vara with inches
      {0, false, -10.5f, "-10.5", "-10.5"},
      {1, false, 100, " 30.48006", " 30.48006"},
      {4, false, 100, " 1.515152", " 1.515152"},
      {7, false, 100, " 33.33333", " 33.33333"},
  };
  for (const auto& c : cases) {
    DistanceOut(c.unit, c.fraction);
    EXPECT_EQ(DistanceText(params, units, c.feet), c.distance) << c.unit << " " << c.feet;
    EXPECT_EQ(CoordinateText(params, units, c.feet), c.coordinate) << c.unit << " " << c.feet;
  }
}

TEST_F(OutputFormat, UserDefinedUnitUsesItsInputLengthWhileTheOutputLengthIsZero) {
  DistanceOut(units.DistanceUnitLast, false);
  params.UserOutUnitLength = 0;
  units.distance[units.DistanceUnitLast].factor = 5;  // as the distance dialogue sets it
  EXPECT_EQ(DistanceText(params, units, 50), " 10");
  EXPECT_EQ(CoordinateText(params, units, -50), "-10");
  params.UserOutUnitLength = 3;
  EXPECT_EQ(DistanceText(params, units, 31.5f), " 10.5");
  params.DistanceFractionOutput = -1;  // coordinates in the user's unit stay decimal
  params.OutSubUnit = 0.5f;
  EXPECT_EQ(CoordinateText(params, units, 31.5f), " 10.5");
}

}  // namespace
}  // namespace q2
