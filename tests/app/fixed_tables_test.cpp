// The fixed tables as start-up reads them: sizes, printer rows, unit rows, sub-units.
#include "app/fixed_tables.h"

#include "model/number_text.h"
#include "model/unit_tables.h"
#include "test_support.h"

namespace q2::test {
namespace {

TEST(FixedTables, TheUnitTablesHoldTheirRowsInOrder) {
  TestProgram t("");
  t.LoadTables();
  const UnitTables& u = t.P().units;
  ASSERT_EQ(u.DirectionUnitLast, 5);
  ASSERT_EQ(u.DistanceUnitLast, 8);
  const std::pair<float, const char*> direction[] = {
      {1, "Azimuth, 360\xF8 full circle"},
      {1, "Quadrants, i.e. S 34\xF8 W"},
      {.9f, "Gradians, 400 grad full circle"},
      {.05625f, "Mils, 6400 mil full circle"},
      {57.29578f, "Radians, 2\xE3 rad full circle"},
      {1,
       "Semis, \xF1"
       "180\xF8"},
  };
  const std::pair<float, const char*> distance[] = {
      {1, "Feet"},
      {3.2808333f, "Meters"},
      {16.5f, "Poles, perches, or rods"},
      {20, "Ropes"},
      {66, "Gunter's chains of 100 links"},
      {2.7424f, "New Mexico vara"},
      {2.78f, "Texas vara"},
      {3, "Yards"},
      {2.64f, "User defined"},
  };
  ASSERT_EQ(u.direction.size(), std::size(direction));
  ASSERT_EQ(u.distance.size(), std::size(distance));
  for (std::size_t i = 0; i < std::size(direction); ++i) {
    EXPECT_EQ(u.direction[i].factor, direction[i].first) << i;
    EXPECT_EQ(u.direction[i].name, direction[i].second) << i;
  }
  for (std::size_t i = 0; i < std::size(distance); ++i) {
    EXPECT_EQ(u.distance[i].factor, distance[i].first) << i;
    EXPECT_EQ(u.distance[i].name, distance[i].second) << i;
  }
  EXPECT_EQ(u.FindDirection('M'), 3);  // Mils for directions,
  EXPECT_EQ(u.FindDistance('M'), 1);   // Meters for distances
}

TEST(FixedTables, TheUnitFactorsGiveTheReportedValues) {
  TestProgram t("");
  t.LoadTables();
  const UnitTables& u = t.P().units;
  struct Conversion {
    float value;
    float factor;
    const char* text;
  };
  const Conversion cases[] = {
      {90, u.direction[0].factor, " 90"},       {90, u.direction[2].factor, " 100"},
      {90, u.direction[3].factor, " 1600"},     {90, u.direction[4].factor, " 1.570796"},
      {100, u.distance[1].factor, " 30.48006"}, {100, u.distance[4].factor, " 1.515152"},
      {100, u.distance[2].factor, " 6.060606"}, {100, u.distance[7].factor, " 33.33333"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value / c.factor), c.text) << c.text;
}

TEST(FixedTables, TheUserDefinedLengthStartsAtTwoPointSixFourInEveryRun) {
  {
    TestProgram first("");
    first.LoadTables();
    first.P().units.distance[8].factor = 5;
  }
  TestProgram second("");
  second.LoadTables();
  EXPECT_EQ(second.P().units.distance[8].factor, 2.64f);
}

TEST(FixedTables, SubUnitsExistForFeetPolesChainsAndTheTexasVaraOnly) {
  const std::pair<std::int16_t, float> cases[] = {
      {0, 0.0833333358f}, {1, 0}, {2, .04f}, {3, 0},  {4, .01f}, {5, 0},
      {6, 0.0277777780f}, {7, 0}, {8, 0},    {-1, 0}, {9, 0},    {32767, 0},
  };
  for (const auto& [index, fraction] : cases) EXPECT_EQ(SubUnitOf(index), fraction) << index;
  EXPECT_EQ(SubUnitLabel(0), "inches");
  EXPECT_EQ(SubUnitLabel(4), "links");
  EXPECT_EQ(SubUnitLabel(7), "");
}

TEST(FixedTables, PrintersKeepTheDensityOfTheChosenVideoRow) {
  struct PrinterCase {
    Adapter adapter;
    int seikoshaDensity;  // row 0 of the printer table
  };
  const PrinterCase cases[] = {
      {Adapter::kVga, 60},  {Adapter::kEga, -90},  {Adapter::kHercules, -90},
      {Adapter::kCga, -60}, {Adapter::kText, -60},  // no graphics: the first column
  };
  for (const auto& c : cases) {
    TestProgram t("", c.adapter);
    t.LoadTables();
    const PrinterTable& printers = t.P().printers;
    ASSERT_EQ(printers.rows.size(), 7u);
    EXPECT_EQ(printers.rows[0].PrinterDensity, c.seikoshaDensity);
    EXPECT_EQ(printers.rows[0].PrinterName, "Seikosha SP-1000A");
    EXPECT_EQ(printers.rows[2].PrinterVerticalDensity, 60);
    EXPECT_EQ(printers.rows[6].PrinterName, "None of the above");
    EXPECT_EQ(printers.rows[6].PrinterVerticalDensity, 1);
  }
}

}  // namespace
}  // namespace q2::test
